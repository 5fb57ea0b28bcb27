// Text labels: drawing, font handling and the word label's first-load font build.
#include "gui/KC_GUI_LABEL.h"

#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_HELPERS.h"

namespace KOR {

// Draws narrow or wide strings with a KC_FONT at the widget's transform. KC_GUI_LABEL gets its
// font at construction, from fSetFont or from fLoadFont, and tracks whether it has to delete it.
// KC_GUI_WLABEL can start with names only: the first fLoadResources builds the font through
// fBuildFont, and later loads just put a texture back on it after fFreeResources has swapped in
// the default one.
KC_GUI_LABEL::KC_GUI_LABEL(int32_t id, pugi::xml_node fontNode, KS_TEXTURE* fontTexture,
                           const std::string& text)
    : KC_GUI_OBJECT(id), text(text), font(new KC_FONT(fontNode, fontTexture, 600)), ownsFont(true) {
    kind = GUI_KIND_LABEL;
    font->alignment = HS_MID;
}

KC_GUI_LABEL::KC_GUI_LABEL(int32_t id, KC_FONT* font, const std::string& text)
    : KC_GUI_OBJECT(id), text(text), font(font) {
    kind = GUI_KIND_LABEL;
}

KC_GUI_LABEL::~KC_GUI_LABEL() {
    if (font != nullptr) {
        // The texture is read from the font, so it has to be released before the font is deleted.
        fGuiReleaseResource(font->fGetTexture());
        if (ownsFont) delete font;
    }
}

void KC_GUI_LABEL::fDraw() {
    if (font == nullptr) return;
    const KS_TRANSFORM3 w = transform->fGetWorld(false, false, false);
    // The casts cut the world position toward zero, so text at x 10.7 is drawn at 10.
    font->fDrawText(static_cast<int>(w.position.x), static_cast<int>(w.position.y), text.c_str());
}

void KC_GUI_LABEL::fSetFont(KC_FONT* f) {
    // An owned font is deleted unless it is the very one passed in, which would leave the pointer
    // dangling.
    if (ownsFont && f != font) delete font;
    ownsFont = false;
    font = f;
    if (font == nullptr) return;
    // The glyph quad hangs under this label's transform, so a font follows the label it was last
    // set on.
    font->glyphQuad->fGetTransform()->parent = transform;
    font->alignment = HS_MID;
}

void KC_GUI_LABEL::fSetHotSpot(int32_t anchor) {
    if (font != nullptr) font->alignment = anchor;
}

void KC_GUI_LABEL::fSetScale(float s) {
    if (font != nullptr) font->glyphQuad->fSetScale(s, s, s);
}

int KC_GUI_LABEL::fLoadFont(pugi::xml_node fontNode, KS_TEXTURE* texture) {
    // A font created here is owned by the label, while an existing one is refilled in place and
    // keeps its owner.
    if (font == nullptr) {
        font = new KC_FONT();
        ownsFont = true;
    }
    const int r = font->fLoadFromXml(fontNode, texture);
    if (r == 1) font->glyphQuad->fGetTransform()->parent = transform;
    return r;
}

KC_GUI_WLABEL::KC_GUI_WLABEL(int32_t id, const std::string& fontName, const std::string& fontTextureName,
                             const std::wstring& text)
    : KC_GUI_OBJECT(id), text(text), fontName(fontName), fontTextureName(fontTextureName) {
    kind = GUI_KIND_WLABEL;
}

KC_GUI_WLABEL::KC_GUI_WLABEL(int32_t id, KC_FONT* font, const std::wstring& text)
    : KC_GUI_OBJECT(id), text(text), font(font) {
    kind = GUI_KIND_WLABEL;
}

KC_GUI_WLABEL::KC_GUI_WLABEL(int32_t id) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_WLABEL;
}

KC_GUI_WLABEL::~KC_GUI_WLABEL() {
    // There is no ownership flag here: a font passed to the constructor is deleted too, so the
    // caller must not delete it or share it with another wide label.
    delete font;
}

void KC_GUI_WLABEL::fDraw() {
    if (font != nullptr) font->fPrintAtTransformW(*transform, anchor, text.c_str());
}

float KC_GUI_WLABEL::fGetWidth() {
    return font != nullptr ? static_cast<float>(font->fGetTextWidthW(text.c_str())) : 0.0f;
}

float KC_GUI_WLABEL::fGetHeight() {
    return font != nullptr ? static_cast<float>(font->fGetLineHeight()) : 0.0f;
}

void KC_GUI_WLABEL::fLoadResources() {
    KS_TEXTURE* texture = fGuiGetTexture(fontTextureName);
    // fBuildFont sets loaded and font together, so the font is used here without a null test.
    if (loaded) {
        font->fSetTexture(texture);
    } else if (const KC_XML_RESOURCE description(fontName); description) {
        fBuildFont(description->child("font"), texture);
    } else {
        // No description: no font to hold the texture, so the reference goes back now.
        fGuiReleaseTexture(texture);
    }
    if (font != nullptr) font->glyphQuad->fSetScale(scale, scale, scale);
}

void KC_GUI_WLABEL::fFreeResources() {
    if (font != nullptr) fGuiFreeQuadTexture(font->glyphQuad);
}

void KC_GUI_WLABEL::fBuildFont(pugi::xml_node fontNode, KS_TEXTURE* texture) {
    loaded = true;
    // The last argument is the text's length plus one, 4 for a text of three characters, so an
    // empty text still passes 1.
    font = new KC_FONT(fontNode, texture, static_cast<int>(text.size()) + 1);
    font->fSetColor(color);
    if (applyLetterSpacing) font->letterSpacing = letterSpacing;
    font->lineSpacing = lineSpacing;
}

void KC_GUI_WLABEL::fSetColor(KS_COLOR c) {
    color = c;
    if (font != nullptr) font->fSetColor(c);
}

void KC_GUI_WLABEL::fSetLetterSpace(int32_t s) {
    letterSpacing = s;
    if (font != nullptr) font->letterSpacing = s;
}

void KC_GUI_WLABEL::fSetLineSpace(int32_t s) {
    lineSpacing = s;
    if (font != nullptr) font->lineSpacing = s;
}

} // namespace KOR
