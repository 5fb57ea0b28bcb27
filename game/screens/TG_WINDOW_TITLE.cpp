// The title screen's menu.
#include "game/screens/TG_WINDOW_TITLE.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "framework/G_CALLBACK.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "game/screens/TG_NEW_PLAYER.h"

namespace game {

void TG_WINDOW_TITLE::fOnCommand(int32_t id) {
    switch (id) {
    case ID_PLAY:
        fOnPlayButton();
        break;
    case ID_OPTIONS:
        fOnOptionsButton();
        break;
    case ID_EXIT:
        fOnExitButton();
        break;
    default:
        break;
    }
}

// Without a profile the game asks for a name first. The answer arrives later in
// fOnPlayNameEntered, with this window as its user pointer, and play goes on from there.
void TG_WINDOW_TITLE::fOnPlayButton() {
    if (fGetPlayerList().fGetCurrent() != nullptr)
        fStartPlayFade();
    else
        fAskPlayerName(this, fOnPlayNameEntered, fIsNameFree);
}

void TG_WINDOW_TITLE::fOnOptionsButton() {
    if (fGetPlayerList().fGetCurrent() != nullptr)
        fGetController().fShowOptions();
    else
        fAskPlayerName(this, fOnOptionsNameEntered, fIsNameFree);
}

void TG_WINDOW_TITLE::fOnExitButton() {
    auto* confirm = fGetWindowManager().fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_Exit");
    // If the confirm window cannot be had, nothing is asked and the game keeps running.
    if (confirm != nullptr)
        confirm->fSetResultCallback(
            this, KOR_GF::fMemberCallback<TG_WINDOW_TITLE, &TG_WINDOW_TITLE::fOnExitConfirm, bool>);
}

void TG_WINDOW_TITLE::fStartPlayFade() {
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    // The state of the fade has to be read before fShow changes it, since a fade already shown
    // takes the direct way to the packs.
    KOR_GF::G_WINDOW* fade = windows.fFind("Fade_Transition");
    // A fade already up (or on its way out) shows no more, so its show-done would never come.
    if (fade == nullptr || fade->fIsShown()) {
        fOnPlayFaded();
        return;
    }
    windows.fShow("Fade_Transition");
    fade->fSetEventCallback(ON_SHOW_DONE, this,
                            KOR_GF::fMemberCallback<TG_WINDOW_TITLE, &TG_WINDOW_TITLE::fOnPlayFaded>);
}

// Reached from the fade's show-done event or directly from fStartPlayFade. The title is swapped
// for the packs before the fade is hidden, so the change happens behind it.
void TG_WINDOW_TITLE::fOnPlayFaded() {
    TG_GAME_CONTROLLER& controller = fGetController();
    controller.fCloseTitle();
    controller.fShowPacks();
    // The callback is taken off again, otherwise the next use of this shared fade would close the
    // title and open the packs once more.
    if (KOR_GF::G_WINDOW* fade = fGetWindowManager().fHide("Fade_Transition"))
        fade->fSetEventCallback(ON_SHOW_DONE, nullptr, nullptr);
}

void TG_WINDOW_TITLE::fOnExitConfirm(bool yes) {
    // Only the flag is lowered here; nothing is torn down inside the callback.
    if (yes && kcGAME != nullptr) kcGAME->running = 0;
}

// A zero ok or a null user ends the matter. If the profile cannot be created the title simply
// stays up, and play can be pressed again.
void TG_WINDOW_TITLE::fOnPlayNameEntered(void* user, int32_t ok, const std::wstring& name) {
    if (user == nullptr || ok == 0) return;
    if (fCreateAndSelectPlayer(name)) static_cast<TG_WINDOW_TITLE*>(user)->fStartPlayFade();
}

void TG_WINDOW_TITLE::fOnOptionsNameEntered(void* user, int32_t ok, const std::wstring& name) {
    // The user pointer is only checked here, as the options are opened through the controller and
    // not through this window.
    if (user == nullptr || ok == 0) return;
    if (fCreateAndSelectPlayer(name)) fGetController().fShowOptions();
}

bool TG_WINDOW_TITLE::fIsNameFree(void*, const std::wstring& name) {
    return fIsPlayerNameFree(name);
}

} // namespace game
