// Line box: building, the input area and alignment, focus, editing, typing and drawing.
#include "gui/KC_GUI_LINEBOX.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_TIMER.h"
#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

namespace {
// Edits one line of wide text inside an inset area of a background quad. A box made from names
// stays without font and input area until fLoadResources calls fBuild; until then the setters only
// store insets, alignment and text, and fBuild applies them. A left press decides the focus, and
// later calls of fOnMouseDown turn the key and character held by kcINPUT_LIVE into edits at the
// caret. fUpdate blinks the caret, and fDraw paints the background before text and caret.
constexpr wchar_t kcCARET = L'|';
} // namespace

KC_GUI_LINEBOX::KC_GUI_LINEBOX(int32_t id, const std::string& textureName, const std::string& fontTextureName,
                               const std::string& fontName)
    : KC_GUI_OBJECT(id), background(textureName), fontTextureName(fontTextureName), fontName(fontName),
      textTransform(new KS_TRANSFORM3()), ownsFont(true) {
    fCommonStart();
}

KC_GUI_LINEBOX::KC_GUI_LINEBOX(int32_t id, KS_TEXTURE* backgroundTexture, KC_FONT* font)
    : KC_GUI_OBJECT(id), textTransform(new KS_TRANSFORM3()), ownsFont(false) {
    fCommonStart();
    // Assigned after fCommonStart, whose alignment call therefore only stores the code.
    this->font = font;
    background.fMake(backgroundTexture, transform)->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    inputTransform = new KS_TRANSFORM3();
    inputTransform->parent = transform;
    inputArea =
        new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, inputTransform, background.fWidth(), background.fHeight());
    inputTransform->fSetPivot(inputArea->width * 0.5f, inputArea->height * 0.5f, 0.0f);
    textTransform->parent = inputTransform;
}

void KC_GUI_LINEBOX::fCommonStart() {
    kind = GUI_KIND_LINEBOX;
    fSetBlinkTime(0.5f);
    fSetInputMargin(4.0f);
    // Zero stands for no practical limit and is stored as 2147483647.
    fSetMaxLength(0);
    fSetAlignment(HS_ML);
}

KC_GUI_LINEBOX::~KC_GUI_LINEBOX() {
    delete inputTransform;
    delete inputArea;
    delete textTransform;
    // A font passed in belongs to the caller; only one built from a name is deleted here.
    if (ownsFont) delete font;
}

void KC_GUI_LINEBOX::fBuild(pugi::xml_node fontNode, KS_TEXTURE* backgroundTexture, KS_TEXTURE* fontTexture) {
    font = new KC_FONT(fontNode, fontTexture, 600);
    font->fSetColor(fontColor);
    font->letterSpacing = letterSpacing;
    KC_QUAD_SPRITE* sprite = background.fMake(backgroundTexture, transform);
    sprite->fSetSize(fGuiTextureWidth(backgroundTexture), fGuiTextureHeight(backgroundTexture));
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    inputTransform = new KS_TRANSFORM3(*transform);
    inputTransform->parent = transform;
    inputArea =
        new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, inputTransform, background.fWidth(), background.fHeight());
    textTransform->parent = inputTransform;
    // The font and the input area must both exist by now, or this call and fSetText below would
    // only store their values again.
    fSetAlignment(alignment);
    fSetInputArea(insetLeft, insetTop, insetRight, insetBottom);
    if (!pendingText.empty()) {
        // Copied before the clear, because fSetText takes a reference and would otherwise see an
        // empty string. A text that breaks the limits is dropped here.
        const std::wstring t = pendingText;
        pendingText.clear();
        fSetText(t);
    }
}

void KC_GUI_LINEBOX::fSetInputArea(float left, float top, float right, float bottom) {
    insetLeft = left;
    insetTop = top;
    insetRight = right;
    insetBottom = bottom;
    if (inputArea != nullptr) fApplyInsets();
}

// The centre moves by half the difference of opposite insets. A background 200 wide with insets of
// 20 left and 10 right gives an area 170 wide centred at 5, so it spans -80 to 90.
void KC_GUI_LINEBOX::fApplyInsets() {
    inputArea->fSetHeight(background.fHeight() - insetTop - insetBottom);
    inputArea->fSetWidth(background.fWidth() - insetLeft - insetRight);
    inputTransform->position.x = (insetLeft - insetRight) * 0.5f;
    inputTransform->position.y = (insetTop - insetBottom) * 0.5f;
    // The area is the background less the insets, centred on the input transform.
    inputTransform->fSetPivot(inputArea->width * 0.5f, inputArea->height * 0.5f, inputTransform->pivot.z);
    // The start of the text depends on the width of the area, so it has to be placed again.
    fSetAlignment(alignment);
}

// Only the column of the code counts: any left code is stored as HS_ML, any right one as HS_MR and
// the rest as HS_MID. Codes out of range change nothing. With an area 192 wide and a defaultWidth
// of 10, left alignment puts the text transform at -96 + 5 = -91.
void KC_GUI_LINEBOX::fSetAlignment(int32_t code) {
    if (code < HS_UL || code > HS_DR) return;
    const int32_t column = code % 3;
    const int32_t stored = column == 0 ? HS_ML : column == 2 ? HS_MR : HS_MID;
    if (font == nullptr) {
        alignment = stored;
        return;
    }
    const float w = inputArea != nullptr ? inputArea->width : 0.0f;
    const int32_t halfD = font->defaultWidth / 2;
    float x = 0.0f;
    if (stored == HS_ML) x = -0.5f * w + static_cast<float>(halfD);
    if (stored == HS_MR) x = 0.5f * w + static_cast<float>(halfD);
    textTransform->fSetPosition(x, 0.0f, 0.0f);
    alignment = stored;
}

void KC_GUI_LINEBOX::fSetText(const std::wstring& t) {
    if (font == nullptr || inputArea == nullptr) {
        pendingText = t;
        return;
    }
    // A text that is too long or too wide is refused whole, not cut, and the old text and caret
    // stay. One exactly as wide as the area still fits.
    if (t.size() > maxLength) return;
    if (static_cast<float>(font->fGetTextWidthW(t.c_str())) > inputArea->width) return;
    text = t;
    caret = 0;
}

// The caret is the index of the character it stands before, and the text's size means after the
// last one. For five characters, -1 becomes 0 and 9 becomes 5.
void KC_GUI_LINEBOX::fSetCaret(int64_t i) {
    if (i < 0) i = 0;
    if (i > static_cast<int64_t>(text.size())) i = static_cast<int64_t>(text.size());
    caret = static_cast<uint32_t>(i);
}

KS_GUI_RESULT* KC_GUI_LINEBOX::fUpdate() {
    if (!active) {
        caretShown = false;
        return nullptr;
    }
    // The caret flips each time the countdown runs out. With a blink time of 0 it flips at every
    // update.
    if (blinkCountdown > 0.0f) blinkCountdown -= kcFRAME_DT;
    if (blinkCountdown <= 0.0f) {
        blinkCountdown = blinkTime;
        caretShown = !caretShown;
    }
    return nullptr;
}

KS_GUI_RESULT* KC_GUI_LINEBOX::fOnMouseMove() {
    result.code = 0;
    if (!focusOnHover) return nullptr;
    active = true;
    result.code = GUI_RESULT_FOCUS;
    return &result;
}

KS_GUI_RESULT* KC_GUI_LINEBOX::fOnMouseDown() {
    result.code = 0;
    if (fGuiIsPressed(kcMOUSE_LEFT)) {
        // The press both gives and takes the focus: one outside the area drops it and reports
        // nothing. No editing happens in a call that sees the left button.
        active = fMouseIn(inputArea);
        if (!active) return nullptr;
        result.code = GUI_RESULT_DOWN;
        return &result;
    }
    if (!active || kcINPUT_LIVE == nullptr || font == nullptr || inputArea == nullptr) return nullptr;
    const int32_t key = static_cast<int32_t>(kcINPUT_LIVE->lastKey);
    const wchar_t c = kcINPUT_LIVE->typed[0];
    if (key != 0) {
        // Restarting the blink keeps the caret visible while keys move it.
        fRestartBlink();
        switch (key) {
        case kcVK_BACKSPACE:
            // The caret steps back first, so the character before it goes: in "abcd" with the
            // caret at 2, "b" is removed and the caret ends at 1.
            if (caret > 0) text.erase(--caret, 1);
            return nullptr;
        case kcVK_LEFT:
            if (caret > 0) --caret;
            return nullptr;
        case kcVK_RIGHT:
            if (caret < text.size()) ++caret;
            return nullptr;
        case kcVK_DELETE:
            // Removes the character after the caret, which keeps its index.
            if (caret < text.size()) text.erase(caret, 1);
            return nullptr;
        default:
            break;
        }
    }
    if (c == 0 || c == L'\t' || text.size() >= maxLength || KC_INPUT::fIsSpecialKey(key) ||
        !fIsAllowedChar(c))
        return nullptr;
    if (!font->fHasGlyph(static_cast<int>(c))) {
        // Remembered so that the owner can learn of it through fTakeUndrawnRefusal.
        undrawnRefused = true;
        return nullptr;
    }
    // Room is asked for two of the new character, one for itself and one to spare. With a text 100
    // wide, an advance of 8 and no letter spacing, the area must be wider than 116.
    const float room = static_cast<float>(font->fGetTextWidthW(text.c_str()) +
                                          2 * (font->fGetAdvance(static_cast<int>(c)) + letterSpacing));
    // Written as a negated test so that a NaN width is refused as well. The caret is checked
    // because inserting past the end would be undefined.
    if (!(inputArea->width > room) || caret > text.size()) return nullptr;
    text.insert(text.begin() + caret, c);
    ++caret;
    result.code = GUI_RESULT_VALUE_CHANGED;
    return &result;
}

void KC_GUI_LINEBOX::fDraw() {
    background.fDraw();
    if (font != nullptr) fDrawText();
}

void KC_GUI_LINEBOX::fDrawText() {
    KS_TRANSFORM3 world = textTransform->fGetWorld(false, false, false);
    // The world transform already includes the parents, so leaving one set would apply them twice.
    world.parent = nullptr;
    KS_TRANSFORM3* glyphTransform = font->glyphQuad->fGetTransform();
    KS_TRANSFORM3* oldParent = glyphTransform->parent;
    const int oldAlignment = font->alignment;
    const KS_COLOR oldColor = font->glyphQuad->fGetColor();
    // The font may be shared, so its parent, alignment and colour are borrowed for this draw and
    // restored below. The parent points to a local variable and must not outlive the call.
    glyphTransform->parent = &world;
    font->alignment = alignment;
    font->fSetColor(fontColor);
    const int start = font->fGetAlignOffsetXW(text.c_str());
    const int y = -static_cast<int>(insetBottom);
    int pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The caret is drawn 2 units left of the glyph it stands before. If the first glyph
        // returns 8 and letter spacing is 1, the pen is at 9 and a caret at index 1 lands at start
        // + 7.
        if (i == caret && caretShown) font->fDrawGlyph(kcCARET, start + pen - 2, y);
        pen += font->fDrawGlyph(static_cast<int>(text[i]), start + pen, y) + font->letterSpacing;
    }
    // The loop ends before this index, so a caret after the last character, or in an empty text,
    // is drawn here.
    if (caret == text.size() && caretShown) font->fDrawGlyph(kcCARET, start + pen - 2, y);
    font->fSetColor(oldColor);
    font->alignment = oldAlignment;
    glyphTransform->parent = oldParent;
}

float KC_GUI_LINEBOX::fGetWidth() {
    return background.fWidth();
}
float KC_GUI_LINEBOX::fGetHeight() {
    return background.fHeight();
}

void KC_GUI_LINEBOX::fLoadResources() {
    KS_TEXTURE* backgroundTexture = background.fFetch();
    KS_TEXTURE* fontTexture = fGuiGetTexture(fontTextureName);
    // A repeated load only puts the textures back; the font, the input area and the typed text are
    // kept.
    if (background.loaded) {
        background.fShow(backgroundTexture);
        if (font != nullptr) font->fSetTexture(fontTexture);
        return;
    }
    // Without a description the font has no glyphs: the box still takes the focus but shows no text.
    const KC_XML_RESOURCE description(fontName);
    fBuild(description ? description->child("font") : pugi::xml_node(), backgroundTexture, fontTexture);
}

void KC_GUI_LINEBOX::fFreeResources() {
    // Only textures are given up here, so the box can still be measured and edited until the next
    // load.
    if (font != nullptr) fGuiFreeQuadTexture(font->glyphQuad);
    background.fFree();
}

} // namespace KOR
