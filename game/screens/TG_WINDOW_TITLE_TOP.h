// The title screen's greeting strip, the window "Title_Top": greets the current player by name in
// a large font and shows a link below it that lights up under the mouse; a left click on the lit
// link opens "Players" (or, with no profile yet, asks for a first name and then opens it). Both
// lines are drawn with the game's fonts at the point of widget 1. The styles borrow the fonts of
// the game's font collection. Built by the window factory (loader thread), used on the main thread.
#pragma once

#include <string>

#include "core/KC_FONT_LIBRARY.h"
#include "core/KS_COLOR.h"
#include "core/KS_POINT2.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_WINDOW.h"

namespace game {

class TG_WINDOW_TITLE_TOP : public KOR_GF::G_WINDOW {
public:
    static constexpr int32_t ID_ANCHOR = 1;
    static constexpr int32_t ID_LINK = 2;

    explicit TG_WINDOW_TITLE_TOP(pugi::xml_node node);

    void fDraw() override;
    KOR_GF::G_INPUT_ANSWER fOnMouseUp(int32_t button) override;
    KOR_GF::G_INPUT_ANSWER fOnMouseMove() override;
    void fOnDeactivated() override { linkColor = normalColor; }
    void fRefresh() override;
    void fOnLoaded() override;
    void fOnCommand(int32_t id) override;

    void fOnChangePlayer();
    static void fOnNameEntered(void* user, int32_t ok, const std::wstring& name);
    static bool fIsNameFree(void* user, const std::wstring& name);
    void fReadSettings(pugi::xml_node settings);
    bool fIsLinkLit() const { return linkColor == highlightColor; }

    KS_FONT_STYLE linkStyle;     // font_med
    KS_FONT_STYLE greetingStyle; // font_big
    KS_COLOR highlightColor;
    KS_COLOR normalColor;
    KS_VECTOR2 shift{0.0f, 0.0f};
    KOR::KS_TRANSFORM3* anchor = nullptr; // widget 1's, in the tree
    std::wstring greeting;                // a format with one text conversion for the name
    std::wstring playerName;
    std::wstring linkText;
    KS_COLOR linkColor{0xFFFFFFFFu};

    // Where the link line is printed: one greeting line below the text origin.
    KS_POINT2 fLinkPoint(int greetingLineHeight) const;
    // The greeting font's line height with the greeting style applied; 0 without the font.
    int fGreetingLineHeight();

    // The anchor point plus the shift ((shift) without an anchor widget), each coordinate kept
    // within a million pixels, so a far shift of the window file still counts in whole pixels.
    KS_VECTOR2 fTextOrigin() const;
};

} // namespace game
