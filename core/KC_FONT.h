// Bitmap fonts: one texture page and its glyph description, text drawn glyph by glyph with one
// quad, alignment by anchor code, and the engine's checked formatters.
#pragma once

#include "core/KC_QUAD_SPRITE.h"

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <type_traits>

struct KS_GLYPH {
    int code = 0;
    float leftU = 0, topV = 0;
    float rightU = 0, bottomV = 0;
    int width = 0, height = 0;
    int xOffset = 0, yOffset = 0;
    int xAdvance = 0;
};

// One argument of the formatters; the conversions are checked against its kind.
struct KS_FORMAT_ARG {
    enum KIND { NONE, INTEGER, REAL, WIDE_TEXT, TEXT } kind = NONE;
    long long integer = 0;
    double real = 0;
    const wchar_t* wideText = nullptr;
    const char* text = nullptr;
};

template <class T> KS_FORMAT_ARG fFormatArg(T value) {
    KS_FORMAT_ARG a;
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        a.kind = KS_FORMAT_ARG::INTEGER;
        a.integer = static_cast<long long>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        a.kind = KS_FORMAT_ARG::REAL;
        a.real = static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<T, const wchar_t*>) {
        a.kind = KS_FORMAT_ARG::WIDE_TEXT;
        a.wideText = value;
    } else {
        static_assert(std::is_convertible_v<T, const char*>, "formatters take numbers and texts");
        a.kind = KS_FORMAT_ARG::TEXT;
        a.text = value;
    }
    return a;
}
inline KS_FORMAT_ARG fFormatArg(const std::wstring& value) {
    return fFormatArg(value.c_str());
}
inline KS_FORMAT_ARG fFormatArg(const std::string& value) {
    return fFormatArg(value.c_str());
}

// The engine's wide formatter over a checked argument list: "%%", and "%" [0] [width] [.precision]
// [l] then d, i, u, s or f. A conversion without a fitting argument is written as it stands.
int fWideFormatArgs(wchar_t* destination, int capacity, const wchar_t* format, const KS_FORMAT_ARG* args,
                    int count);
// The C formatter's conversions, each checked against its argument the same way.
int fNarrowFormatArgs(char* destination, int capacity, const char* format, const KS_FORMAT_ARG* args,
                      int count);

template <class... A>
int fWideFormat(wchar_t* destination, int capacity, const wchar_t* format, const A&... args) {
    const KS_FORMAT_ARG list[] = {fFormatArg(args)..., KS_FORMAT_ARG{}};
    return fWideFormatArgs(destination, capacity, format, list, static_cast<int>(sizeof...(A)));
}

class KC_FONT {
public:
    KC_FONT(pugi::xml_node font, KS_TEXTURE* page, int bufferSize);
    KC_FONT();
    ~KC_FONT();
    KC_FONT(const KC_FONT&) = delete;
    KC_FONT& operator=(const KC_FONT&) = delete;

    int fLoadFromXml(pugi::xml_node font, KS_TEXTURE* page);
    int fLoadFromXmlScaled(pugi::xml_node font);
    int fInitFromTexture(pugi::xml_node font, KS_TEXTURE* page, int bufferSize);
    int fInitFromRegion(pugi::xml_node font, const KS_IMAGE_REGION& region, int bufferSize);
    int fSetBufferSize(int size);

    int fGetLineHeight() const { return lineHeight; }
    KS_GLYPH* fGetFirstGlyph() const;
    // The glyph of the code, else the font's '?' (null without either).
    KS_GLYPH* fFindGlyph(int code) const;
    // The font has a glyph of the code's own.
    bool fHasGlyph(int code) const { return glyphs.count(code) != 0; }
    int fGetAdvance(int code) const;
    int fCountLines(const char* text) const;
    int fCountLinesW(const wchar_t* text) const;
    int fGetTextWidthW(const wchar_t* text) const;
    int fGetTextWidth(const char* text) const;
    int fGetFixedWidthW(const wchar_t* text) const;
    int fGetAlignOffsetXW(const wchar_t* text) const;
    int fGetAlignOffsetX(const char* text) const;
    int fGetAlignOffsetYW(const wchar_t* text) const;
    int fGetAlignOffsetY(const char* text) const;
    KS_TEXTURE* fGetTexture() const { return glyphQuad ? glyphQuad->fGetTexture() : nullptr; }

    void fSetColor(KS_COLOR color);
    void fSetTexture(KS_TEXTURE* texture);
    void fSetQuadHotSpot(int code);
    void fDrawPage();
    int fDrawGlyph(int code, int x, int y);
    void fDrawTextW(int x, int y, const wchar_t* text);
    void fDrawText(int x, int y, const char* text);

    template <class... A> int fPrintW(int x, int y, const wchar_t* format, const A&... args) {
        const KS_FORMAT_ARG list[] = {fFormatArg(args)..., KS_FORMAT_ARG{}};
        return fPrintArgsW(x, y, format, list, static_cast<int>(sizeof...(A)));
    }
    template <class... A> void fPrint(int x, int y, const char* format, const A&... args) {
        const KS_FORMAT_ARG list[] = {fFormatArg(args)..., KS_FORMAT_ARG{}};
        fPrintArgs(x, y, format, list, static_cast<int>(sizeof...(A)));
    }
    void fPrintAtTransformW(const KOR::KS_TRANSFORM3& t, int align, const wchar_t* text);

    KC_QUAD_SPRITE* glyphQuad = nullptr;
    int glyphCount = 0;
    int letterSpacing = 0;
    int lineSpacing = 0;
    int lineHeight = 0;
    int defaultWidth = 0;
    std::map<int, KS_GLYPH*> glyphs;
    char* narrowBuffer = nullptr;
    wchar_t* wideBuffer = nullptr;
    float pageWidth = 0;
    float pageHeight = 0;
    int alignment = 0;
    int bufferSize = 0;

private:
    int fPrintArgsW(int x, int y, const wchar_t* format, const KS_FORMAT_ARG* args, int count);
    void fPrintArgs(int x, int y, const char* format, const KS_FORMAT_ARG* args, int count);
    void fReadGlyphs(pugi::xml_node font);
    void fDeleteGlyphs();
    float fQuadScaleX() const;
    float fQuadScaleY() const;
};
