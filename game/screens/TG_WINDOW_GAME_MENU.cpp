// The pause menu of a running level.
#include "game/screens/TG_WINDOW_GAME_MENU.h"

#include "framework/G_CALLBACK.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"

namespace game {

// Turns the pause menu's buttons into calls on the game controller and the window manager. Resume,
// options and shop act at once; restart and leave first open a question whose answer comes back to
// this object as a bool. A confirmed leave goes on through the fade, whose show-done runs
// fOnCloseLevelFaded, and there the level is taken down.
void TG_WINDOW_GAME_MENU::fOnCommand(int32_t id) {
    switch (id) {
    case ID_RESUME:
        fResume();
        break;
    case ID_RESTART:
        fAskRestart();
        break;
    case ID_LEAVE:
        fAskClose();
        break;
    case ID_OPTIONS:
        fShowOptions();
        break;
    case ID_SHOP:
        fGetWindowManager().fShow("Shop");
        break;
    default:
        break;
    }
}

void TG_WINDOW_GAME_MENU::fResume() {
    fGetWindowManager().fHide("GP_Menu");
    fGetController().fResumeGameplay();
}

void TG_WINDOW_GAME_MENU::fAskRestart() {
    auto* confirm = fGetWindowManager().fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_Restart_Level");
    // Without the question there is no restart: a null here drops the request.
    if (confirm != nullptr)
        confirm->fSetResultCallback(
            this,
            KOR_GF::fMemberCallback<TG_WINDOW_GAME_MENU, &TG_WINDOW_GAME_MENU::fOnRestartConfirm, bool>);
}

void TG_WINDOW_GAME_MENU::fAskClose() {
    auto* confirm = fGetWindowManager().fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_Close_Lvl");
    if (confirm != nullptr)
        confirm->fSetResultCallback(
            this,
            KOR_GF::fMemberCallback<TG_WINDOW_GAME_MENU, &TG_WINDOW_GAME_MENU::fOnCloseLevelConfirm, bool>);
}

void TG_WINDOW_GAME_MENU::fShowOptions() {
    fGetController().fShowOptions();
}

void TG_WINDOW_GAME_MENU::fOnRestartConfirm(bool yes) {
    // A no leaves the menu open and takes no heart.
    if (!yes) return;
    TG_GAME_CONTROLLER& controller = fGetController();
    controller.fSpendHeart();
    controller.fRestartLevel();
    fGetWindowManager().fHide("GP_Menu");
}

void TG_WINDOW_GAME_MENU::fOnCloseLevelConfirm(bool yes) {
    if (!yes) return;
    fGetController().fSpendHeart();
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    KOR_GF::G_WINDOW* fade = windows.fFind("Fade_Transition");
    if (fade == nullptr) return;
    // A fade already up shows no more, so its show-done would never come: go on at once.
    if (fade->fIsShown()) {
        fOnCloseLevelFaded();
        return;
    }
    windows.fShow("Fade_Transition");
    fade->fSetEventCallback(
        ON_SHOW_DONE, this,
        KOR_GF::fMemberCallback<TG_WINDOW_GAME_MENU, &TG_WINDOW_GAME_MENU::fOnCloseLevelFaded>);
}

void TG_WINDOW_GAME_MENU::fOnCloseLevelFaded() {
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    TG_GAME_CONTROLLER& controller = fGetController();
    // The menu, the level and its textures go before the level list is shown; the fade is hidden
    // last, so that it covers the change.
    windows.fHide("GP_Menu");
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
    if (const TG_PACK_DESCRIPTION* pack = controller.fGetCurrentPack())
        controller.fShowLevels(pack->fGetId(), true);
    // The finish window leaves through the same fade, so the callback is cleared; otherwise a
    // later showing would run this menu's road again.
    if (KOR_GF::G_WINDOW* fade = windows.fHide("Fade_Transition"))
        fade->fSetEventCallback(ON_SHOW_DONE, nullptr, nullptr);
}

} // namespace game
