// The game's bitmap fonts by name, read from a fonts file, and the font styles screens refer to.
#pragma once

#include "core/KC_FONT.h"

#include <map>
#include <pugixml.hpp>
#include <string>

class KC_FONT_LIBRARY {
public:
    KC_FONT_LIBRARY() = default;
    ~KC_FONT_LIBRARY();
    KC_FONT_LIBRARY(const KC_FONT_LIBRARY&) = delete;
    KC_FONT_LIBRARY& operator=(const KC_FONT_LIBRARY&) = delete;

    // Reads the fonts file through the resource repository; the first entry of a name wins.
    bool fLoadFromXml(const std::string& fileName);
    KC_FONT* fGet(const std::string& name) const;
    bool fContains(const std::string& name) const { return fonts.count(name) != 0; }
    // Gives every page texture back to the repository; the fonts keep the default texture.
    void fReleaseTextures();

    std::map<std::string, KC_FONT*> fonts;
};

struct KS_FONT_STYLE {
    KC_FONT* font = nullptr; // the library's, not owned
    std::string fontName;
    KS_COLOR color;
    int anchor = 4;

    KS_FONT_STYLE() = default;
    KS_FONT_STYLE(pugi::xml_node element, KC_FONT_LIBRARY* library);
    ~KS_FONT_STYLE() = default;

    // Reads fntName (required), fntColor and fntHotSpot; true when the library has the font.
    bool fLoadFromXml(pugi::xml_node element, KC_FONT_LIBRARY* library);
};
