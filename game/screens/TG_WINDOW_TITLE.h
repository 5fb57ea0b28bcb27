// The title screen's menu, the window "Title": play, options and exit. Play and options first ask
// for a name when there is no profile yet; play fades to the pack screen through
// "Fade_Transition"; exit asks "Confirm_Exit" and then ends the main loop. Built by the window
// factory (loader thread), used on the main thread.
#pragma once

#include <string>

#include "framework/G_WINDOW.h"

namespace game {

class TG_WINDOW_TITLE : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_PLAY = 1;
    static constexpr int32_t ID_OPTIONS = 2;
    static constexpr int32_t ID_EXIT = 3;

    explicit TG_WINDOW_TITLE(pugi::xml_node node) : G_WINDOW(node) {}

    void fOnShowStarted() override {}
    void fOnHideStarted() override {}
    void fOnCommand(int32_t id) override;

    void fOnPlayButton();
    void fOnOptionsButton();
    void fOnExitButton();
    // Opens "Fade_Transition", whose show-done goes on to the pack screen; without that window
    // the pack screen comes at once.
    void fStartPlayFade();
    void fOnPlayFaded();
    void fOnExitConfirm(bool yes);

    static void fOnPlayNameEntered(void* user, int32_t ok, const std::wstring& name);
    static void fOnOptionsNameEntered(void* user, int32_t ok, const std::wstring& name);
    static bool fIsNameFree(void* user, const std::wstring& name);
};

} // namespace game
