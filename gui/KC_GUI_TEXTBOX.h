// Text box: a fixed-cell one-line wide-text edit box that does its input in the update pass.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "gui/KC_GUI_OBJECT.h"

class KC_FONT;
class KC_QUAD_SPRITE;

namespace KOR {

class KC_GUI_TEXTBOX : public KC_GUI_OBJECT {
public:
    KC_GUI_TEXTBOX(int32_t id, pugi::xml_node fontNode, KS_TEXTURE* fontTexture, KS_TEXTURE* background);
    // Without a font only the text and the blink are set up; such a box neither reacts nor draws.
    KC_GUI_TEXTBOX(int32_t id, KC_FONT* font, KS_TEXTURE* background);
    ~KC_GUI_TEXTBOX() override;

    KS_GUI_RESULT* fUpdate() override;
    void fDraw() override;
    void fSetSize(int32_t w, int32_t h) override;
    float fGetWidth() override;
    float fGetHeight() override;

    void fSetLetterSpacing(int32_t s);
    void fSetMarginDivisor(int32_t d) { marginDivisor = d; }
    void fSetFont(KC_FONT* f);
    KC_FONT* fGetFont() const { return font; }
    void fSetFontScale(float s);
    // 1 when the text already holds the maximum length (nothing changes), else 0.
    int fAppendChar(wchar_t c);
    int fInsertChar(wchar_t c, size_t index);
    // 1 when nothing was removed, else 0.
    int fDeleteChar(bool before);
    void fTrimRight();
    void fClearText() {
        caret = 0;
        text.clear();
    }
    void fSetTextA(const std::string& narrow);
    // The text as UTF-8 in one buffer shared by every text box, or null for an empty text.
    const char* fGetTextA() const;
    // A copy in one slot shared by every text box, or null for an empty text.
    const wchar_t* fGetTextW() const;

    std::wstring text;
    KC_FONT* font = nullptr;
    KC_QUAD_SPRITE* background = nullptr;
    KS_HOT_SPOT* hotSpot = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t cellWidth = 0;
    int32_t letterSpacing = 0;
    int32_t maxLength = 0;
    int32_t marginDivisor = 20;
    bool caretShown = true;
    uint32_t caret = 0;
    float blinkClock = 0.0f;

private:
    void fSetUp(KS_TEXTURE* background);
    void fComputeMaxLength();
    bool ownsFont = false;
};

} // namespace KOR
