// The level list's grid: one numbered tile per level of a pack with three star slots, set from
// the current profile's record of the pack; a click on an open or next tile starts that level
// behind "Fade_Transition", and without hearts "Confirm_NoHealth" offers the shop instead. The
// pager owns its tiles, a tile its star sprite. Built and loaded during the load routine, used on
// the main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/gPages.h"
#include "game/screens/TG_PAGE_ITEM.h"

namespace game {

class TG_PACK_PROGRESS;

class gLevel_Item : public TG_PAGE_ITEM {
public:
    static constexpr int kSTAR_SLOTS = 3;

    gLevel_Item(pugi::xml_node node, int index);

    void fDraw() override;
    void fLoadResources() override;
    void fUnloadResources() override;

    void fSetStars(int32_t number) { stars = static_cast<uint8_t>(number); }
    uint8_t fGetStars() const { return stars; }
    void fDrawStars(const KS_VECTOR2& origin);

    std::unique_ptr<KOR_GF::G_SPRITE> starSprite;
    uint8_t stars = 0;
    int32_t starShiftX = 0;
    int32_t starShiftY = 0;
};

class gPages_Level : public KOR_GF::gPages {
public:
    KOR::KC_BASE* fCreateItem(pugi::xml_node node, int index) override;
    void fOnItemClicked(KOR::KC_BASE* item) override;

    // States and stars of every tile from the record; a null record locks every tile. Another
    // pack than the one shown turns the grid at once to the page of its first open level.
    void fSetPack(const TG_PACK_PROGRESS* progress);
    virtual void fOnFadeShown();
    void fStartChosenLevel();
    void fOnNoHealthConfirm(bool yes);
    // A start that failed: once every level screen has finished closing, the pack's level list
    // opens again and the fade uncovers it.
    void fOnLevelScreenClosed();

    gLevel_Item* fGetTile(int index) const { return static_cast<gLevel_Item*>(fGetItem(index)); }

    int32_t packId = -1;
    int32_t chosenLevel = -1;
};

} // namespace game
