// Text labels: the narrow label with a font built at construction and the wide word label.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "core/KS_COLOR.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KS_HOT_SPOT.h"

// Declares two text widgets that differ in when their font exists and in who deletes it. The
// narrow one can borrow a font, while the wide one deletes whatever font it holds and keeps its
// settings in fields, so that they can reach a font built later.
class KC_FONT;

namespace KOR {

class KC_GUI_LABEL : public KC_GUI_OBJECT {
public:
    KC_GUI_LABEL(int32_t id, pugi::xml_node fontNode, KS_TEXTURE* fontTexture, const std::string& text);
    KC_GUI_LABEL(int32_t id, KC_FONT* font, const std::string& text);
    ~KC_GUI_LABEL() override;

    void fDraw() override;

    void fSetFont(KC_FONT* font);
    KC_FONT* fGetFont() const { return font; }
    void fSetHotSpot(int32_t anchor);
    void fSetScale(float s);
    int fLoadFont(pugi::xml_node fontNode, KS_TEXTURE* texture);

    std::string text;
    KC_FONT* font = nullptr;

private:
    // Set for a font the label made itself and cleared by fSetFont; the destructor deletes the
    // font only while this is true.
    bool ownsFont = false;
};

class KC_GUI_WLABEL : public KC_GUI_OBJECT {
public:
    KC_GUI_WLABEL(int32_t id, const std::string& fontName, const std::string& fontTextureName,
                  const std::wstring& text);
    KC_GUI_WLABEL(int32_t id, KC_FONT* font, const std::wstring& text);
    explicit KC_GUI_WLABEL(int32_t id);
    ~KC_GUI_WLABEL() override;

    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;

    void fSetText(const std::wstring& t) { text = t; }
    const std::wstring& fGetText() const { return text; }
    void fSetColor(KS_COLOR c);
    void fSetLetterSpace(int32_t s);
    void fSetLineSpace(int32_t s);
    void fSetHotSpot(int32_t a) { anchor = a; }
    int32_t fGetHotSpot() const { return anchor; }
    KC_FONT* fGetFont() const { return font; }

    std::wstring text;
    std::string fontName;
    std::string fontTextureName;
    KS_COLOR color{0xFFFFFFFFu};
    int32_t anchor = HS_MID;
    int32_t textId = 0;
    // Null until the first load when the label is made from names, and still null if no
    // description was found.
    KC_FONT* font = nullptr;
    // Reaches the glyph quad at the next fLoadResources, not when it is written.
    float scale = 1.0f;
    // fFreeResources leaves this set, so the next load reuses the font instead of building
    // another.
    bool loaded = false;
    int32_t letterSpacing = 0;
    int32_t reserved = 4;
    int32_t lineSpacing = 0;
    // While false, a newly built font keeps its own letter spacing and letterSpacing is not copied
    // to it.
    bool applyLetterSpacing = false;

private:
    void fBuildFont(pugi::xml_node fontNode, KS_TEXTURE* texture);
};

} // namespace KOR
