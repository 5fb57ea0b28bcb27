// The time-and-name panel.
#include "game/screens/TG_WINDOW_UP_PANEL.h"

#include "core/KC_FONT.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_GEOMETRY.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"

namespace game {

// Without settings both fonts stay null, and fDraw then adds neither time nor name.
TG_WINDOW_UP_PANEL::TG_WINDOW_UP_PANEL(pugi::xml_node node) : G_WINDOW(node) {
    if (pugi::xml_node settings = node.child("settings")) fLoadSettings(settings);
}

void TG_WINDOW_UP_PANEL::fLoadSettings(pugi::xml_node settings) {
    // Every attribute counts, a missing one as empty text: no font, (0, 0), transparent.
    const KC_FONT_LIBRARY& fonts = fGetFonts();
    timeFont = fonts.fGet(settings.attribute("font_time").value());
    nameFont = fonts.fGet(settings.attribute("font_name").value());
    // Both points are cleared before they are parsed, so that loading settings again cannot keep
    // an old position where the attribute is missing.
    timePosition = KS_VECTOR2{0.0f, 0.0f};
    timePosition.fFromString(settings.attribute("pos_time").value());
    namePosition = KS_VECTOR2{0.0f, 0.0f};
    namePosition.fFromString(settings.attribute("pos_name").value());
    timeColor = fColorFromHex(settings.attribute("fnt_time_color").value());
    nameColor = fColorFromHex(settings.attribute("fnt_name_color").value());
}

void TG_WINDOW_UP_PANEL::fDraw() {
    G_WINDOW::fDraw();
    if (timeFont != nullptr && timeSource != nullptr) {
        const float t = *timeSource;
        // A time of 125.7 gives 2 minutes and 5 seconds, printed as 02:05. There are no hours:
        // 3725 seconds print as 62:05.
        const int minutes = static_cast<int>(t / 60.0f);
        const int seconds = static_cast<int>(t) % 60;
        // The font is shared with the rest of the game, so colour and alignment are set right
        // before each print and not once at loading.
        timeFont->fSetColor(timeColor);
        timeFont->alignment = 3;
        timeFont->fPrint(static_cast<int>(timePosition.x), static_cast<int>(timePosition.y), "%02i:%02i",
                         minutes, seconds);
    }
    if (nameFont != nullptr) {
        nameFont->fSetColor(nameColor);
        nameFont->alignment = 4;
        // The name goes in as an argument and not as the format, so a percent sign in it is not
        // read as a conversion.
        nameFont->fPrintW(static_cast<int>(namePosition.x), static_cast<int>(namePosition.y), L"%s", name);
    }
}

// The counterpart of the pause in fOnCommand: the level stops when the menu opens and goes on when
// this panel becomes active again.
void TG_WINDOW_UP_PANEL::fOnActivated() {
    fGetController().fResumeGameplay();
}

void TG_WINDOW_UP_PANEL::fOnCommand(int32_t id) {
    if (id != ID_PAUSE) return;
    fGetController().fPauseGameplay();
    fGetWindowManager().fShow("GP_Menu");
}

} // namespace game
