// The three windows that show a paged grid of tiles: the pack list ("Packs"), the level list
// ("Levels") and the trophy list ("Trophy"). Each owns its pager (from the file's "gPages") and a
// page indicator (from "settings"), forwards drawing, input, resources and updates to them and
// turns the pages with its buttons 1 (back) and 2 (forward). The pack and level windows open and
// close their title window with themselves. Built on the loader thread, used on the main one.
#pragma once

#include <memory>

#include "framework/G_CURSOR.h"
#include "framework/G_WINDOW.h"
#include "game/app/TG_SEAMS.h"
#include "game/screens/TG_PAGES_LEVEL.h"
#include "game/screens/TG_PAGES_PACK.h"
#include "game/screens/TG_PAGES_TROPHY.h"

namespace game {

// What the three windows share; PAGER is the window's own kind of paged list.
template <class PAGER> class TG_WINDOW_PAGER : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_PREV = 1;
    static constexpr int32_t ID_NEXT = 2;

    explicit TG_WINDOW_PAGER(pugi::xml_node node);

    KOR_GF::G_INPUT_ANSWER fOnMouseDown(int32_t button) override;
    KOR_GF::G_INPUT_ANSWER fOnMouseUp(int32_t button) override;
    void fOnLoaded() override;
    void fOnUnloaded() override;
    void fOnUpdate() override;

    PAGER* fGetPager() const { return pager.get(); }
    G_PAGE_INDICATOR* fGetIndicator() const { return indicator.get(); }

    std::unique_ptr<PAGER> pager;
    std::unique_ptr<G_PAGE_INDICATOR> indicator;

protected:
    // The turn, when the pager is idle; true when it turned.
    bool fTurn(int32_t id);
    // Buttons 1 and 2 normal when that turn is possible, else disabled.
    void fSetPageButtonStates(bool rehover);
    // Pack and level windows: both buttons vanish for good when no turn is possible.
    void fUpdatePageButtons();
    void fDrawPager();
};

class TG_WINDOW_PACK : public TG_WINDOW_PAGER<gPages_Pack> {
public:
    explicit TG_WINDOW_PACK(pugi::xml_node node) : TG_WINDOW_PAGER(node) {}
    void fDraw() override;
    void fOnShowBegin() override;
    void fOnHideBegin() override;
    void fRefresh() override;
    void fOnCommand(int32_t id) override;
};

class TG_WINDOW_LEVEL : public TG_WINDOW_PAGER<gPages_Level>, public TG_LEVEL_LIST {
public:
    explicit TG_WINDOW_LEVEL(pugi::xml_node node) : TG_WINDOW_PAGER(node) {}
    void fDraw() override;
    void fOnShowBegin() override;
    void fOnHideBegin() override;
    void fOnCommand(int32_t id) override;
    void fSetPack(TG_PACK_PROGRESS* pack) override;
};

class TG_WINDOW_TROPHY : public TG_WINDOW_PAGER<gPages_Trophy> {
public:
    explicit TG_WINDOW_TROPHY(pugi::xml_node node) : TG_WINDOW_PAGER(node) {}
    void fOnDraw() override { fDrawPager(); }
    void fOnShowBegin() override;
    void fRefresh() override;
    void fOnCommand(int32_t id) override;
};

} // namespace game
