// The options dialog.
#include "game/screens/TG_WINDOW_OPTIONS.h"

#include "SERVICE/KC_PLATFORM.h"
#include "core/KS_SCREEN.h"
#include "framework/G_CALLBACK.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "gui/KC_GUI_CHECKBOX.h"
#include "gui/KC_GUI_SIMPLE_SLIDER.h"

namespace game {

// Lets the player change volumes, cursor and full screen with immediate effect and still take it
// all back. Opening the window copies the current profile and loads its values into the controls.
// After that a click or a slider drag writes the controls into the live profile and selects it
// again in the controller. OK only has to save, while cancel writes the copy back. With no current
// profile, applying and restoring do nothing.
TG_WINDOW_OPTIONS::TG_WINDOW_OPTIONS(pugi::xml_node node) : G_WINDOW(node) {
    fSetSliderValue(0.5f, ID_SOUND);
    fSetSliderValue(0.5f, ID_MUSIC);
    fSetFullscreenChecked(false, true);
    fSetCursorChecked(true, true);
}

KOR_GF::G_INPUT_ANSWER TG_WINDOW_OPTIONS::fOnMouseDown(int32_t button) {
    G_WINDOW::fOnMouseDown(button);
    return {};
}

KOR_GF::G_INPUT_ANSWER TG_WINDOW_OPTIONS::fOnMouseUp(int32_t button) {
    G_WINDOW::fOnMouseUp(button);
    return {};
}

// Dragging a slider sends its change through the mouse move answer, so the answer is checked here
// for the two slider ids and a code other than 0 before it is dropped.
KOR_GF::G_INPUT_ANSWER TG_WINDOW_OPTIONS::fOnMouseMove() {
    const KOR_GF::G_INPUT_ANSWER answer = G_WINDOW::fOnMouseMove();
    if (answer.result != nullptr && (answer.result->id == ID_SOUND || answer.result->id == ID_MUSIC) &&
        answer.result->code != 0)
        fApplyControls();
    return {};
}

void TG_WINDOW_OPTIONS::fTakeSnapshot() {
    // Never the profile of an earlier opening: it may have been deleted since.
    player = fGetPlayerList().fGetCurrent();
    snapshot.reset();
    if (player == nullptr) return;
    // The copy is taken before any control can change the profile, so cancel has the old values to
    // return to.
    snapshot = std::make_unique<TG_PLAYER>(*player);
    // Full screen is read from the running program and not from the profile, so it is kept beside
    // the copy.
    savedFullscreen = fIsFullscreen();
    // The profile holds percent and the slider a fraction: 70 becomes 0.7 here, and
    // fGetSliderValue turns 0.7 back into 70.
    fSetSliderValue(player->fGetMusicVolume() / 100.0f, ID_MUSIC);
    fSetSliderValue(player->fGetSoundVolume() / 100.0f, ID_SOUND);
    if (fIsMobile()) return;
    fSetCursorChecked(player->fGetGameCursor(), true);
    const KS_POINT2 desktop = fGetDesktopSize();
    // Both sides of the desktop must hold the game's screen. If either is too small, the switch
    // and its caption are hidden and the switch disabled.
    if (desktop.x >= kcSCREEN_WIDTH && desktop.y >= kcSCREEN_HEIGHT) {
        fSetFullscreenChecked(savedFullscreen, true);
        return;
    }
    KOR::KC_GUI_OBJECT* caption = gui.fFind(ID_FULLSCREEN_CAPTION);
    KOR::KC_GUI_OBJECT* box = gui.fFind(ID_FULLSCREEN);
    if (caption != nullptr && box != nullptr) {
        box->fSetEnabled(false);
        box->fSetVisible(false);
        caption->fSetVisible(false);
    }
}

// Writes every control, whichever one changed, so a volume drag also sets the cursor and full
// screen again. On mobile only the volumes are written.
void TG_WINDOW_OPTIONS::fApplyControls() {
    if (player == nullptr) return;
    if (!fIsMobile()) {
        player->fSetGameCursor(fIsCursorChecked());
        fSetFullscreen(fIsFullscreenChecked());
    }
    player->fSetMusicVolume(fGetSliderValue(ID_MUSIC));
    player->fSetSoundVolume(fGetSliderValue(ID_SOUND));
    // Selecting comes after the setters, so the controller is handed a profile that already has
    // the new values.
    fGetController().fSelectPlayer(player);
}

// Puts back the profile and the screen mode but leaves the controls alone; the next opening loads
// them from the profile.
void TG_WINDOW_OPTIONS::fRestoreSnapshot() {
    if (player == nullptr || snapshot == nullptr) return;
    if (!fIsMobile()) {
        player->fSetGameCursor(snapshot->fGetGameCursor());
        fSetFullscreen(savedFullscreen);
    }
    player->fSetMusicVolume(snapshot->fGetMusicVolume());
    player->fSetSoundVolume(snapshot->fGetSoundVolume());
    fGetController().fSelectPlayer(player);
}

void TG_WINDOW_OPTIONS::fOnCommand(int32_t id) {
    switch (id) {
    case ID_OK:
        // The changes are already in the profile by now, so saving is all that remains.
        fGetController().fSave();
        fGetWindowManager().fHide(_name);
        break;
    case ID_CANCEL:
        fRestoreSnapshot();
        fGetWindowManager().fHide(_name);
        break;
    case ID_HELP:
        fGetWindowManager().fShow("Help");
        break;
    case ID_CREDITS:
        fOpenCredits();
        break;
    case ID_FULLSCREEN:
    case ID_CURSOR:
    case ID_SOUND:
    case ID_MUSIC:
        fApplyControls();
        break;
    default:
        break;
    }
}

void TG_WINDOW_OPTIONS::fOpenCredits() {
    // The credits window reports its commands to this one, which closes it. The callback is set at
    // each opening, and only if the window could be shown.
    if (KOR_GF::G_WINDOW* credits = fGetWindowManager().fShow("Credits"))
        credits->fSetCommandCallback(
            ON_COMMAND, this,
            KOR_GF::fMemberCallback<TG_WINDOW_OPTIONS, &TG_WINDOW_OPTIONS::fOnCreditsButton, int>);
}

void TG_WINDOW_OPTIONS::fOnCreditsButton(int id) {
    if (id == ID_CREDITS_CLOSE) fGetWindowManager().fHide("Credits");
}

float TG_WINDOW_OPTIONS::fGetSliderValue(int32_t id) {
    auto* slider = gui.fFind<KOR::KC_GUI_SIMPLE_SLIDER>(id);
    return slider != nullptr ? slider->value * 100.0f : 0.0f;
}

void TG_WINDOW_OPTIONS::fSetSliderValue(float value, int32_t id) {
    if (auto* slider = gui.fFind<KOR::KC_GUI_SIMPLE_SLIDER>(id)) slider->fSetValue(value);
}

// A missing box reads as unchecked.
bool TG_WINDOW_OPTIONS::fIsChecked(int32_t id) {
    auto* box = gui.fFind<KOR::KC_GUI_CHECKBOX_INTERFACE>(id);
    return box != nullptr && box->fIsChecked();
}

void TG_WINDOW_OPTIONS::fSetChecked(int32_t id, bool checked, bool instant) {
    if (auto* box = gui.fFind<KOR::KC_GUI_CHECKBOX_INTERFACE>(id)) box->fSetChecked(checked, instant);
}

bool TG_WINDOW_OPTIONS::fIsFullscreenChecked() {
    return fIsChecked(ID_FULLSCREEN);
}

bool TG_WINDOW_OPTIONS::fIsCursorChecked() {
    return fIsChecked(ID_CURSOR);
}

void TG_WINDOW_OPTIONS::fSetFullscreenChecked(bool checked, bool instant) {
    fSetChecked(ID_FULLSCREEN, checked, instant);
}

void TG_WINDOW_OPTIONS::fSetCursorChecked(bool checked, bool instant) {
    fSetChecked(ID_CURSOR, checked, instant);
}

} // namespace game
