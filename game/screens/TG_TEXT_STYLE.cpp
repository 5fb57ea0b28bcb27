// Text styles of window files.
#include "game/screens/TG_TEXT_STYLE.h"

#include "core/KC_FONT.h"
#include "game/app/TG_GETTERS.h"

namespace game {

// Reads a window file's font element into a style and sets up that font for drawing; a missing
// shift leaves offset as it was.
void fReadTextStyle(pugi::xml_node element, KS_FONT_STYLE& style, KS_VECTOR2& offset) {
    if (!element) return;
    style.fLoadFromXml(element, &fGetFonts());
    if (pugi::xml_attribute shift = element.attribute("shift")) offset.fFromString(shift.value());
}

KC_FONT* fApplyTextStyle(const KS_FONT_STYLE& style) {
    if (style.font == nullptr) return nullptr;
    // Colour and anchor stay in the font object until set again.
    style.font->fSetColor(style.color);
    style.font->alignment = style.anchor;
    return style.font;
}

} // namespace game
