// The pack list's grid: one tile per pack description (the tile's index is the pack id), each a
// small widget tree showing whether the current profile may play the pack, its stars or the stars
// it needs, and a sign on the last open pack before a locked one, or on the last pack when it is
// open and no locked pack follows an open one. A click opens the pack's level list, explains a
// closed pack, or sells it for currency or through the in-app store. The pager owns its tiles, a
// tile its tree. Built and loaded during the load routine, used on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/KS_POINT2.h"
#include "framework/G_PAGES_ITEM.h"
#include "framework/gPages.h"
#include "gui/KC_GUI_ROOT.h"

namespace game {

class gPackItem : public KOR_GF::G_PAGES_ITEM {
public:
    static constexpr int32_t ID_SIGN = 1;
    static constexpr int32_t ID_LOCKED = 2;
    static constexpr int32_t ID_STARS_NEEDED = 3;
    static constexpr int32_t ID_OPEN = 4;
    static constexpr int32_t ID_PROGRESS = 5;
    static constexpr int32_t ID_HIDDEN = 7;

    gPackItem(pugi::xml_node node, int index);

    int fGetWidth() override { return size.x; }
    int fGetHeight() override { return size.y; }
    void fLoadResources() override;
    void fUnloadResources() override;
    void fDraw() override;
    void fUpdate() override;
    // -109 for a release of any button inside the tile, bounds included.
    int fOnMouseUp(int button) override;

    void fSetImageVisible(int32_t guiId, bool visible);
    bool fIsImageVisible(int32_t guiId);
    void fSetUnlocked(bool value);
    bool fIsUnlocked() const { return unlocked; }
    void fSetStarsNeededText(const std::wstring& text) { fSetLabel(ID_STARS_NEEDED, text); }
    void fSetProgressText(const std::wstring& text) { fSetLabel(ID_PROGRESS, text); }
    std::wstring fGetLabel(int32_t guiId);
    void fHideImage7() { fSetImageVisible(ID_HIDDEN, false); }

    KS_POINT2 size;
    std::unique_ptr<KC_GUI_ROOT> gui;
    bool unlocked = false;

private:
    void fSetLabel(int32_t guiId, const std::wstring& text);
};

class gPages_Pack : public KOR_GF::gPages {
public:
    // Keeps the tile only when a pack description has its index as id.
    KOR::KC_BASE* fCreateItem(pugi::xml_node node, int index) override;
    void fOnItemClicked(KOR::KC_BASE* item) override;
    void fRefresh() override;
    // The base layout, then the tiles of a last row that the packs do not fill move to its middle.
    void fLoadResources() override;

    void fOpenPack(int32_t id);
    void fOnBuyPackConfirm(bool yes);
    void fOnPackLockNeedBuyConfirm(int choice);

    gPackItem* fGetTile(int index) const { return static_cast<gPackItem*>(fGetItem(index)); }

    int32_t chosenPackId = 0;
};

} // namespace game
