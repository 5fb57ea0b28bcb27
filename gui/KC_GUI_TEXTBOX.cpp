// Text box: capacity, caret placement by click, editing keys, typing and the fixed-cell drawing.
#include "gui/KC_GUI_TEXTBOX.h"

#include <algorithm>

#include "SERVICE/KC_INPUT.h"
#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_STRINGS.h"
#include "core/KC_TIMER.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Edits and draws one line of wide text over a background sprite. Each update advances the caret
// blink, then handles a click or release on the box, and only an active box goes on to the editing
// keys and the typed character. The capacity follows from width, margin and cell size, and is
// worked out again when font, spacing or size changes. Drawing uses the glyphs' own advances. A
// font created here from a node belongs to the box, while one passed in stays the caller's.
KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int32_t id, pugi::xml_node fontNode, KS_TEXTURE* fontTexture,
                               KS_TEXTURE* background)
    : KC_GUI_OBJECT(id), font(new KC_FONT(fontNode, fontTexture, 600)), ownsFont(true) {
    kind = GUI_KIND_TEXTBOX;
    fSetUp(background);
}

KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int32_t id, KC_FONT* font, KS_TEXTURE* background)
    : KC_GUI_OBJECT(id), font(font) {
    kind = GUI_KIND_TEXTBOX;
    if (font != nullptr) fSetUp(background);
}

KC_GUI_TEXTBOX::~KC_GUI_TEXTBOX() {
    if (ownsFont) delete font;
    delete background;
    delete hotSpot;
}

// The order matters: the background sprite yields the box size, the font's line height serves as
// cell width, and both must be known before the capacity is computed.
void KC_GUI_TEXTBOX::fSetUp(KS_TEXTURE* backgroundTexture) {
    background = new KC_QUAD_SPRITE(backgroundTexture, transform);
    background->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    width = static_cast<int32_t>(fGuiQuadWidth(background));
    height = static_cast<int32_t>(fGuiQuadHeight(background));
    cellWidth = font->fGetLineHeight();
    fComputeMaxLength();
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, static_cast<float>(width),
                              static_cast<float>(height));
}

// With width 200, divisor 20 and a cell of 18 + 2, the margin is 10 and the capacity (200 - 20) /
// 20 = 9. A zero divisor means no margin; a cell of zero or less gives capacity 0, so no character
// is accepted.
void KC_GUI_TEXTBOX::fComputeMaxLength() {
    const int32_t margin = marginDivisor != 0 ? width / marginDivisor : 0;
    const int32_t cell = cellWidth + letterSpacing;
    maxLength = cell > 0 ? (width - 2 * margin) / cell : 0;
}

void KC_GUI_TEXTBOX::fSetLetterSpacing(int32_t s) {
    letterSpacing = s;
    fComputeMaxLength();
}

// An owned font is deleted unless the same one is passed again, and the new font is only borrowed.
// Text longer than the new capacity is kept; only further input is refused.
void KC_GUI_TEXTBOX::fSetFont(KC_FONT* f) {
    if (ownsFont && f != font) delete font;
    ownsFont = false;
    font = f;
    cellWidth = font != nullptr ? font->fGetLineHeight() : 0;
    fComputeMaxLength();
}

// The scale is set on the font's own quad, so it also affects whatever else draws with a shared
// font. The cell width and capacity do not change.
void KC_GUI_TEXTBOX::fSetFontScale(float s) {
    if (font != nullptr) font->glyphQuad->fSetScale(s, s, s);
}

int KC_GUI_TEXTBOX::fAppendChar(wchar_t c) {
    return fInsertChar(c, text.size());
}

// An index past the end appends. The caret does not move; typing in fUpdate advances it
// separately.
int KC_GUI_TEXTBOX::fInsertChar(wchar_t c, size_t index) {
    if (static_cast<int64_t>(text.size()) >= maxLength) return 1;
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(std::min(index, text.size())), c);
    return 0;
}

// Deleting backwards moves the caret first and erases at its new place: in "abc" with caret 2, the
// caret becomes 1 and "b" goes. Deleting forwards leaves the caret where it is.
int KC_GUI_TEXTBOX::fDeleteChar(bool before) {
    if (before) {
        if (caret == 0) return 1;
        --caret;
        if (caret < text.size()) text.erase(caret, 1);
        return 0;
    }
    if (text.empty() || caret >= text.size()) return 1;
    text.erase(caret, 1);
    return 0;
}

void KC_GUI_TEXTBOX::fTrimRight() {
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
}

// Each byte becomes one character, without UTF-8 decoding, so non-ASCII text from fGetTextA does
// not survive the way back. Neither the capacity nor the caret is applied or adjusted.
void KC_GUI_TEXTBOX::fSetTextA(const std::string& narrow) {
    text.clear();
    for (unsigned char b : narrow)
        text.push_back(static_cast<wchar_t>(b));
}

// The pointer holds only until the next call on any text box that has text, so callers copy what
// they want to keep.
const char* KC_GUI_TEXTBOX::fGetTextA() const {
    static std::string shared;
    if (text.empty()) return nullptr;
    shared = fWideToUtf8(text);
    return shared.c_str();
}

const wchar_t* KC_GUI_TEXTBOX::fGetTextW() const {
    static std::wstring shared;
    if (text.empty()) return nullptr;
    shared = text;
    return shared.c_str();
}

KS_GUI_RESULT* KC_GUI_TEXTBOX::fUpdate() {
    result.code = 0;
    blinkClock += kcFRAME_DT;
    // The caret is shown for half a second and hidden for the next half, whether or not the box is
    // active.
    if (blinkClock < 0.5f)
        caretShown = true;
    else if (blinkClock < 1.0f)
        caretShown = false;
    else
        blinkClock = 0.0f;
    if (font == nullptr || hotSpot == nullptr) return nullptr;
    const bool over = fMouseIn(hotSpot);
    if (over && fGuiIsPressed(kcMOUSE_LEFT)) {
        active = true;
        const int32_t worldX = static_cast<int32_t>(transform->fGetWorld(false, false, false).position.x);
        const int32_t cell = cellWidth + letterSpacing;
        // The transform is the box's centre, so half the width is added to count from the left
        // edge: width 200, centre 300, mouse 245 and cell 20 give 45 / 20 = 2. The result is then
        // clamped to the text.
        const int64_t at = cell > 0 ? (width / 2 + *mouseX - worldX) / cell : 0;
        caret = static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(at, text.size())));
        result.code = GUI_RESULT_DOWN;
        return &result;
    }
    if (over && fGuiIsReleased(kcMOUSE_LEFT)) {
        if (!active) return nullptr;
        result.code = GUI_RESULT_UP;
        return &result;
    }
    // A press elsewhere ends editing but keeps text and caret.
    if (!over && fGuiIsPressed(kcMOUSE_LEFT)) {
        active = false;
        return nullptr;
    }
    if (!active || kcINPUT_LIVE == nullptr) return nullptr;
    if (fGuiKeyState(kcVK_RIGHT) == KC_INPUT::kcKEY_PRESSED && caret < text.size() &&
        static_cast<int64_t>(caret) < maxLength)
        ++caret;
    if (fGuiKeyState(kcVK_LEFT) == KC_INPUT::kcKEY_PRESSED && caret > 0) --caret;
    if (fGuiKeyState(kcVK_BACKSPACE) == KC_INPUT::kcKEY_PRESSED) fDeleteChar(true);
    if (fGuiKeyState(kcVK_DELETE) == KC_INPUT::kcKEY_PRESSED) fDeleteChar(false);
    const int32_t key = static_cast<int32_t>(kcINPUT_LIVE->lastKey);
    const wchar_t c = kcINPUT_LIVE->typed[0];
    // At most one character is taken per update. Edits report no result: the function returns null
    // after them.
    if (static_cast<int64_t>(text.size()) < maxLength && key != 0 && !KC_INPUT::fIsSpecialKey(key) &&
        !fGuiIsPressed(kcMOUSE_LEFT) && !fGuiIsPressed(kcMOUSE_RIGHT) && c != 0) {
        // The caret can lie beyond the text after it was replaced by a shorter one, hence the
        // clamp.
        text.insert(text.begin() + std::min<size_t>(caret, text.size()), c);
        ++caret;
    }
    return nullptr;
}

void KC_GUI_TEXTBOX::fDraw() {
    if (font == nullptr || background == nullptr) return;
    background->fDrawWorld();
    const KS_TRANSFORM3 w = transform->fGetWorld(false, false, false);
    const int y = static_cast<int>(w.position.y);
    const int32_t margin = marginDivisor != 0 ? width / marginDivisor : 0;
    const int x0 = static_cast<int>(w.position.x - static_cast<float>(width / 2 - margin));
    const int oldAlignment = font->alignment;
    // The font may be shared, so its alignment is changed only for this drawing and put back at
    // the end.
    font->alignment = HS_UL;
    const bool showCaret = active && caretShown;
    int pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int advance = font->fDrawGlyph(static_cast<int>(text[i]), x0 + pen, y);
        if (showCaret && i == caret) font->fDrawText(x0 + pen - 5, y, "|");
        pen += advance + letterSpacing;
    }
    // The loop draws the caret only in front of a glyph; behind the last one, or in an empty box,
    // it is drawn here.
    if (showCaret && caret == text.size()) font->fDrawText(x0 + pen - 5, y, "|");
    font->alignment = oldAlignment;
}

// A zero keeps that dimension, so width or height can be changed alone.
void KC_GUI_TEXTBOX::fSetSize(int32_t w, int32_t h) {
    if (w != 0) width = w;
    if (h != 0) height = h;
    fComputeMaxLength();
    if (background != nullptr) {
        background->fSetSize(width, height);
        background->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    }
}

float KC_GUI_TEXTBOX::fGetWidth() {
    return fGuiQuadWidth(background);
}
float KC_GUI_TEXTBOX::fGetHeight() {
    return fGuiQuadHeight(background);
}

} // namespace KOR
