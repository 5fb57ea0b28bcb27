// The shop window "Shop": a grid of economy items bought for the game's currency (or through the
// in-app store in editions that have one), the current profile's balance, a close button and a
// restore-purchases button. The pager is never ticked and never turned: the shop shows the
// first page only. Closing resumes the level unless the pause menu is open, and ends a hint refill
// bought during the level. The window owns its pager (which owns its tiles). Built by the window
// factory (loader thread), used on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/G_WINDOW.h"
#include "game/screens/TG_PAGES_SHOP.h"

namespace game {

class TG_WINDOW_SHOP : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_CLOSE = 1;
    static constexpr int32_t ID_CURRENCY = 2;
    static constexpr int32_t ID_RESTORE = 7;

    explicit TG_WINDOW_SHOP(pugi::xml_node node);

    void fDraw() override;
    // The window's own pass, then (unless it is in a transition) the pager's; the answer is the
    // window's when its widgets took the input, else the pager's.
    KOR_GF::G_INPUT_ANSWER fOnMouseDown(int32_t button) override;
    KOR_GF::G_INPUT_ANSWER fOnMouseUp(int32_t button) override;
    KOR_GF::G_INPUT_ANSWER fOnMouseMove() override;
    void fOnShowBegin() override;
    void fOnHideDone() override;
    void fRefresh() override;
    void fOnLoaded() override;
    void fOnUnloaded() override;
    void fOnCommand(int32_t id) override;

    void fUpdateCurrencyLabel();
    // GUI id to item name from every element of `settings` from its first `pair` on.
    void fReadPairs(pugi::xml_node settings);

    std::unique_ptr<gPagesShop> pager;
    std::map<int32_t, std::string> items;
};

} // namespace game
