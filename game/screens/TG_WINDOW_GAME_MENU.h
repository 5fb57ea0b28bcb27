// The pause menu of a running level, the window "GP_Menu": resume, restart (asked first), leave
// for the level list (asked first, through "Fade_Transition"), options and the shop. Restarting
// and leaving each cost a heart in editions with hearts. Whoever opens it has paused the level.
// Built by the window factory (loader thread), used on the main thread; keeps no state.
#pragma once

#include "framework/G_WINDOW.h"

namespace game {

class TG_WINDOW_GAME_MENU : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_RESUME = 1;
    static constexpr int32_t ID_RESTART = 2;
    static constexpr int32_t ID_LEAVE = 3;
    static constexpr int32_t ID_OPTIONS = 4;
    static constexpr int32_t ID_SHOP = 5;

    explicit TG_WINDOW_GAME_MENU(pugi::xml_node node) : G_WINDOW(node) {}

    void fOnShowStarted() override {}
    void fOnHideStarted() override {}
    void fOnCommand(int32_t id) override;

    void fResume();
    void fAskRestart();
    void fAskClose();
    void fShowOptions();
    void fOnRestartConfirm(bool yes);
    void fOnCloseLevelConfirm(bool yes);
    void fOnCloseLevelFaded();
};

} // namespace game
