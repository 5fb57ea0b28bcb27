// The options dialog, the window "Options": music and sound volume, the game's own cursor and the
// full-screen switch of the current profile, applied at once while the player changes them; OK
// keeps and saves them, cancel puts back what was in force when the window opened. It also opens
// "Help" and "Credits". Owns the snapshot of the profile taken at opening; the profile itself is
// the player list's. Built by the window factory (loader thread), used on the main thread.
#pragma once

#include <memory>

#include "framework/G_WINDOW.h"
#include "game/app/TG_PLAYER.h"

namespace game {

class TG_WINDOW_OPTIONS : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_OK = 3;
    static constexpr int32_t ID_CANCEL = 4;
    static constexpr int32_t ID_HELP = 5;
    static constexpr int32_t ID_CREDITS = 6;
    static constexpr int32_t ID_FULLSCREEN = 7;
    static constexpr int32_t ID_CURSOR = 8;
    static constexpr int32_t ID_SOUND = 9;
    static constexpr int32_t ID_MUSIC = 10;
    static constexpr int32_t ID_FULLSCREEN_CAPTION = 11;
    static constexpr int32_t ID_CREDITS_CLOSE = 1;

    explicit TG_WINDOW_OPTIONS(pugi::xml_node node);

    // The window's passes; the answer is always empty, so windows below get the event unless the
    // window is modal.
    KOR_GF::G_INPUT_ANSWER fOnMouseDown(int32_t button) override;
    KOR_GF::G_INPUT_ANSWER fOnMouseUp(int32_t button) override;
    // A dragged volume slider applies the controls at once.
    KOR_GF::G_INPUT_ANSWER fOnMouseMove() override;
    void fOnShowBegin() override { fTakeSnapshot(); }
    void fOnLoaded() override {}
    void fOnUnloaded() override {}
    void fOnCommand(int32_t id) override;

    void fTakeSnapshot();
    void fApplyControls();
    void fRestoreSnapshot();
    void fOpenCredits();
    void fOnCreditsButton(int id);
    // Volume percent: the slider's value times 100; 0 without the slider.
    float fGetSliderValue(int32_t id);
    void fSetSliderValue(float value, int32_t id);
    bool fIsFullscreenChecked();
    bool fIsCursorChecked();
    void fSetFullscreenChecked(bool checked, bool instant);
    void fSetCursorChecked(bool checked, bool instant);

    TG_PLAYER* player = nullptr; // the list's
    std::unique_ptr<TG_PLAYER> snapshot;
    bool savedFullscreen = false;

private:
    bool fIsChecked(int32_t id);
    void fSetChecked(int32_t id, bool checked, bool instant);
};

} // namespace game
