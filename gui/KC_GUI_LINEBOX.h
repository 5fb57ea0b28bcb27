// Line box: one-line wide-text entry with caret, focus, editing keys and typing filters. It owns
// its background, its input area and the font it builds from a name (not a font it was given).
#pragma once

#include <string>

#include <pugixml.hpp>

#include "core/KS_COLOR.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KS_HOT_SPOT.h"
#include "gui/KS_TEXTURED_QUAD.h"

class KC_FONT;

namespace KOR {

class KC_GUI_LINEBOX : public KC_GUI_OBJECT {
public:
    KC_GUI_LINEBOX(int32_t id, const std::string& textureName, const std::string& fontTextureName,
                   const std::string& fontName);
    KC_GUI_LINEBOX(int32_t id, KS_TEXTURE* background, KC_FONT* font);
    ~KC_GUI_LINEBOX() override;

    KS_GUI_RESULT* fUpdate() override;
    // A left press takes or drops the focus; with the focus, the input object's key and typed
    // character of this update edit the text. A character the font has no glyph of is refused
    // and remembered (fTakeUndrawnRefusal).
    KS_GUI_RESULT* fOnMouseDown() override;
    KS_GUI_RESULT* fOnMouseMove() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;

    std::wstring fGetText() const { return text; }
    // Before the first build the text is kept for the build, which applies the same limits.
    void fSetText(const std::wstring& t);
    void fClearText() {
        text.clear();
        caret = 0;
        undrawnRefused = false;
    }
    bool fIsEmpty() const { return text.empty(); }
    void fSetMaxLength(uint32_t n) { maxLength = n == 0 ? 2147483647u : n; }
    void fSetForbiddenChars(const std::wstring& chars) { forbidden = chars; }
    std::wstring fGetForbiddenChars() const { return forbidden; }
    bool fIsAllowedChar(wchar_t c) const { return forbidden.find(c) == std::wstring::npos; }
    void fSetCaret(int64_t i);
    void fSetCaretVisible(bool on) { caretShown = on; }
    void fRestartBlink() {
        blinkCountdown = blinkTime;
        caretShown = true;
    }
    void fSetBlinkTime(float seconds) {
        blinkTime = blinkCountdown = seconds;
        caretShown = true;
    }
    void fSetFocusOnHover(bool on) { focusOnHover = on; }
    void fSetFont(KC_FONT* f) { font = f; }
    KC_FONT* fGetFont() const { return font; }
    // Before the first build the code is kept for the build.
    void fSetAlignment(int32_t code);
    int32_t fGetAlignment() const { return alignment; }
    void fSetInputArea(float left, float top, float right, float bottom);
    void fSetInputMargin(float m) { fSetInputArea(m, m, m, m); }
    // Whether a character was refused for want of a glyph since the last call.
    bool fTakeUndrawnRefusal() {
        const bool refused = undrawnRefused;
        undrawnRefused = false;
        return refused;
    }

    float insetLeft = 4.0f;
    float insetTop = 4.0f;
    float insetRight = 4.0f;
    float insetBottom = 4.0f;
    int32_t letterSpacing = 0;
    std::wstring text;
    std::wstring forbidden;
    KS_HOT_SPOT* inputArea = nullptr;
    KC_FONT* font = nullptr;
    KS_TEXTURED_QUAD background;
    std::string fontTextureName;
    std::string fontName;
    KS_COLOR fontColor{0xFFFFFFFFu}; // the text colour, applied at every draw
    KS_TRANSFORM3* textTransform;
    int32_t alignment = HS_ML; // HS_ML left, HS_MID centre, HS_MR right
    uint32_t caret = 0;
    uint32_t maxLength = 2147483647u;
    bool caretShown = true;
    bool focusOnHover = false;
    float blinkTime = 0.5f;
    float blinkCountdown = 0.5f;
    bool ownsFont;
    bool undrawnRefused = false;

private:
    void fCommonStart();
    void fBuild(pugi::xml_node fontNode, KS_TEXTURE* backgroundTexture, KS_TEXTURE* fontTexture);
    void fApplyInsets();
    void fDrawText();
    KS_TRANSFORM3* inputTransform = nullptr;
    std::wstring pendingText;
};

} // namespace KOR
