// A confirmation window that draws one more line, set by its opener, in a font the window file
// names (SETTINGS@font_extra_text): "Players_Confirm_Del" shows the name of the profile to delete.
// The font is the game's font collection's. Built by the window factory (loader thread), used on
// the main thread.
#pragma once

#include <string>

#include "core/KS_VECTOR2.h"
#include "framework/G_WINDOW_CONFIRM.h"

class KC_FONT;

namespace game {

class TG_WINDOW_CONFIRM_EX : public KOR_GF::G_WINDOW_CONFIRM {
public:
    explicit TG_WINDOW_CONFIRM_EX(pugi::xml_node node);

    void fSetExtraText(const std::wstring& text) { extraText = text; }
    void fSetExtraTextOffset(int x, int y) {
        offset = KS_VECTOR2(static_cast<float>(x), static_cast<float>(y));
    }
    // The confirmation, then the line centred on the window's position plus the offset.
    void fDraw() override;
    void fOnLoaded() override;

    std::wstring extraText;
    KS_VECTOR2 offset{0.0f, 0.0f};
    std::string fontName;
    KC_FONT* font = nullptr;
};

} // namespace game
