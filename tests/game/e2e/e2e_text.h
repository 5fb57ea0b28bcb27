// Text as the end-to-end runs type and read it: letters outside the private X server's keyboard
// map given keys of their own, so that xdotool types them as a keyboard with those letters would
// (for a letter the map lacks it remaps a spare key for a moment, and a client that reads the key
// after the map has changed back gets another letter or none), and the width a text takes in a
// font of the data tree, to tell a drawn text by its ink.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <pugixml.hpp>
#include <string>

#include "tests/game/e2e/e2e_player.h"

namespace e2e {

// Binds every letter the keyboard map of the display lacks to a spare key code (one without
// symbols), the same symbol on both levels; false when the display is not open or the map has
// too few spare keys.
inline bool fAddKeysFor(const std::wstring& letters) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perKey);
    int key = first;
    bool bound = true;
    for (wchar_t letter : letters) {
        // Latin-1 letters are their own key symbols; the others are Unicode symbols.
        const KeySym symbol =
            letter < 0x100 ? static_cast<KeySym>(letter) : 0x01000000 | static_cast<KeySym>(letter);
        if (XKeysymToKeycode(display, symbol) != 0) continue;
        const auto spare = [&](int code) {
            for (int i = 0; i < perKey; ++i)
                if (map[(code - first) * perKey + i] != NoSymbol) return false;
            return true;
        };
        while (key <= last && !spare(key))
            ++key;
        if (key > last) {
            bound = false;
            break;
        }
        KeySym both[2] = {symbol, symbol};
        XChangeKeyboardMapping(display, key++, 2, both, 1);
    }
    XSync(display, False);
    XFree(map);
    XCloseDisplay(display);
    return bound;
}

// The width a text's glyphs cover in a font of the data tree (the description the build baked
// before packing it): from the first glyph's left edge to the last one's right edge, the ones
// between at their advances; 0 when the font is unreadable or has none of the text's letters.
inline int fTextWidth(const std::string& font, const std::wstring& text) {
    pugi::xml_document document;
    const std::string path = std::string(VANTORO_DATA_GEN) + "/fonts/data/share/font/" + font + ".xml";
    if (!document.load_file(path.c_str())) return 0;
    std::map<int, pugi::xml_node> glyphs;
    for (pugi::xml_node glyph : document.child("font").child("chars").children("char"))
        glyphs[glyph.attribute("id").as_int()] = glyph;
    int pen = 0, left = -1, right = 0;
    for (wchar_t c : text) {
        const auto it = glyphs.find(static_cast<int>(c));
        if (it == glyphs.end()) continue;
        const int x = pen + it->second.attribute("xoffset").as_int();
        if (left < 0) left = x;
        right = x + it->second.attribute("width").as_int();
        pen += it->second.attribute("xadvance").as_int();
    }
    return left < 0 ? 0 : right - left;
}

// The width of the ink in a box of the screen: from the leftmost to the rightmost pixel that
// passes the test, 0 when none does.
template <class TEST> int fInkWidth(const SHOT& shot, int left, int top, int right, int bottom, TEST test) {
    int from = right + 1, to = left - 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (test(shot.fAt(x, y))) {
                from = std::min(from, x);
                to = std::max(to, x);
            }
    return to >= from ? to - from + 1 : 0;
}

// Text ink: the dark grey of the game's texts, smoothed at its edges.
inline bool fInk(uint32_t c) {
    return (c >> 16 & 0xFF) < 0x90 && (c >> 8 & 0xFF) < 0x90 && (c & 0xFF) < 0x90;
}
// How far a text's ink may stand from the width its glyphs cover: their smoothed edges, a caret
// behind it. Far less than any letter's advance.
constexpr int kcINK_SLACK = 4;

// The name entry with OK enabled and a message in the error line under the field.
inline bool fLetterRefused(const SHOT& s) {
    int coral = 0;
    for (int x = 400; x <= 624; ++x) {
        const uint32_t c = s.fAt(x, 416);
        if ((c >> 16 & 0xFF) > (c >> 8 & 0xFF) + 40) ++coral;
    }
    return fNameEntry(s, true) && coral > 5;
}

// The middle of the title's link to Players, found by its letters under the greeting; (0, 0)
// when there are none.
inline POINT fLinkText(const SHOT& s) {
    int left = kcWIDTH, right = -1, top = kcHEIGHT, bottom = -1;
    for (int y = 40; y < 72; ++y)
        for (int x = 300; x < 724; ++x)
            if (fNear(s.fAt(x, y), kcDARK_TEAL, 24)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right < 0 ? POINT{0, 0} : POINT{(left + right) / 2, (top + bottom) / 2};
}

// The players: the list with its first row selected, OK at the bottom right.
constexpr POINT kcPLAYERS_OK{712, 569};
inline bool fPlayers(const SHOT& s) {
    return fNearAt(s, {512, 161}, kcHEADER) && fNearAt(s, {650, 294}, 0xBFE0E3u, 12);
}

} // namespace e2e
