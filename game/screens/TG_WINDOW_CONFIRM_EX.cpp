// The confirmation window with an extra line.
#include "game/screens/TG_WINDOW_CONFIRM_EX.h"

#include "core/KC_FONT.h"
#include "core/KC_FONT_LIBRARY.h"
#include "game/app/TG_GETTERS.h"

namespace game {

// Draws the opener's line after the base window, in a font whose name is read at construction but
// looked up only in fOnLoaded; without a font or a text, fDraw stops after the base window.
TG_WINDOW_CONFIRM_EX::TG_WINDOW_CONFIRM_EX(pugi::xml_node node) : G_WINDOW_CONFIRM(node) {
    if (pugi::xml_node settings = node.child("SETTINGS"))
        fontName = settings.attribute("font_extra_text").value();
}

void TG_WINDOW_CONFIRM_EX::fOnLoaded() {
    font = fGetFonts().fGet(fontName);
}

void TG_WINDOW_CONFIRM_EX::fDraw() {
    G_WINDOW::fDraw();
    if (font == nullptr || extraText.empty()) return;
    // Alignment belongs to the font object, so it is set before each draw.
    font->alignment = 4; // HS_MID
    font->fDrawTextW(static_cast<int>(windowTransform.position.x + offset.x),
                     static_cast<int>(windowTransform.position.y + offset.y), extraText.c_str());
}

} // namespace game
