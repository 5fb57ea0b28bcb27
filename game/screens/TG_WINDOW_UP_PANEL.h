// The time-and-name panel for the top of the level screen: the level's running time as minutes
// and seconds, a name, and a button that pauses the level and opens the pause menu "GP_Menu".
// The window factory has no type for it; whoever wants it builds it from its window file. The
// fonts are the game's and the time source is another object's float of seconds; the panel owns
// neither. Main thread only.
#pragma once

#include <string>

#include "core/KS_COLOR.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_WINDOW.h"

class KC_FONT;

namespace game {

class TG_WINDOW_UP_PANEL : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_PAUSE = 2;

    explicit TG_WINDOW_UP_PANEL(pugi::xml_node node);

    // The base drawing, then the time (when there is a source) and the name.
    void fDraw() override;
    void fOnShowDone() override {}
    void fOnDeactivated() override {}
    // Active again once a modal window above it has closed: the level goes on.
    void fOnActivated() override;
    void fOnCommand(int32_t id) override;

    void fLoadSettings(pugi::xml_node settings);
    void fSetTimeSource(const float* seconds) { timeSource = seconds; }
    void fSetName(const std::wstring& text) { name = text; }

    KC_FONT* timeFont = nullptr;
    KC_FONT* nameFont = nullptr;
    KS_VECTOR2 timePosition{0.0f, 0.0f};
    KS_VECTOR2 namePosition{0.0f, 0.0f};
    KS_COLOR timeColor;
    KS_COLOR nameColor;
    const float* timeSource = nullptr;
    std::wstring name;
};

} // namespace game
