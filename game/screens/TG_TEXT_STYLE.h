// Text styles that window files give their own drawn texts: a font element (fntName, fntColor,
// fntHotSpot) with an optional "shift" from the point the text is drawn at. Main thread.
#pragma once

#include <pugixml.hpp>

#include "core/KC_FONT_LIBRARY.h"
#include "core/KS_VECTOR2.h"

namespace game {

// Reads the style from the game's font library and the shift into offset; nothing for a null element.
void fReadTextStyle(pugi::xml_node element, KS_FONT_STYLE& style, KS_VECTOR2& offset);
// The style's font with its colour and anchor set, or null when the style has no font.
KC_FONT* fApplyTextStyle(const KS_FONT_STYLE& style);

} // namespace game
