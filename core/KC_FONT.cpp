// Bitmap font loading, measuring, alignment and drawing.
#include "core/KC_FONT.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Reads glyph boxes from an XML font description and uses them to measure, align and draw text
// with one quad sprite. The load methods set the page size and then call fReadGlyphs, which needs
// it for the texture coordinates. Printing formats into a buffer owned by the font; the draw
// methods then take an alignment offset per line and place glyph after glyph. Buffers, quad and
// alignment are shared by all printing through one font, so two threads must not print with it at
// once.
constexpr int kMinimumBuffer = 600;

int fReadInt(pugi::xml_node node, const char* name) {
    return static_cast<int>(std::strtol(node.attribute(name).value(), nullptr, 10));
}

int fHorizontalOffset(int align, int width, bool wide) {
    // Centred codes move text left by half its width, right-hand codes by all of it: a width of 15
    // gives -7 or -15, and other codes give 0.
    switch (align) {
    case 1:
    case 4:
    case 7:
        return wide ? -width / 2 : static_cast<int>(static_cast<float>(width) * -0.5f);
    case 2:
    case 5:
    case 8:
        return -width;
    default:
        return 0;
    }
}

template <class CHAR> int fLines(const CHAR* text) {
    if (!text) return 1;
    // The count is of lines, not line feeds: an empty text has 1, and a feed at the very end adds
    // an empty line.
    int n = 1;
    for (; *text; ++text)
        if (*text == 10) ++n;
    return n;
}

} // namespace

KC_FONT::KC_FONT(pugi::xml_node font, KS_TEXTURE* page, int size) {
    fSetBufferSize(size);
    fLoadFromXml(font, page);
    letterSpacing = 0;
    lineSpacing = 0;
}

KC_FONT::KC_FONT() : glyphQuad(new KC_QUAD_SPRITE) {}

KC_FONT::~KC_FONT() {
    delete[] narrowBuffer;
    delete[] wideBuffer;
    delete glyphQuad;
    fDeleteGlyphs();
}

void KC_FONT::fDeleteGlyphs() {
    for (auto& [code, glyph] : glyphs)
        delete glyph;
    glyphs.clear();
    glyphCount = 0;
}

void KC_FONT::fReadGlyphs(pugi::xml_node font) {
    fDeleteGlyphs();
    pugi::xml_node chars = font.child("chars");
    for (pugi::xml_node c = chars.first_child(); c; c = c.next_sibling("char")) {
        auto* g = new KS_GLYPH;
        g->code = fReadInt(c, "id");
        const int x = fReadInt(c, "x"), y = fReadInt(c, "y");
        g->width = fReadInt(c, "width");
        g->height = fReadInt(c, "height");
        g->xOffset = fReadInt(c, "xoffset");
        g->yOffset = fReadInt(c, "yoffset");
        g->xAdvance = fReadInt(c, "xadvance");
        // Without a page size the texture coordinates are left as they are, which avoids a
        // division by zero. With x 64, width 16 and a page 256 wide, u runs from 0.25 to 0.3125.
        if (pageWidth > 0 && pageHeight > 0) {
            g->leftU = static_cast<float>(x) / pageWidth;
            g->topV = static_cast<float>(y) / pageHeight;
            g->rightU = static_cast<float>(x + g->width) / pageWidth;
            g->bottomV = static_cast<float>(y + g->height) / pageHeight;
        }
        auto [it, inserted] = glyphs.emplace(g->code, g);
        // A repeated code replaces the earlier glyph, whose record must be freed here because the
        // map is about to lose its pointer.
        if (!inserted) {
            delete it->second;
            it->second = g;
        }
        ++glyphCount;
    }
}

int KC_FONT::fLoadFromXml(pugi::xml_node font, KS_TEXTURE* page) {
    lineHeight = fReadInt(font.child("common"), "lineHeight");
    letterSpacing = 0;
    delete glyphQuad;
    glyphQuad = new KC_QUAD_SPRITE;
    glyphQuad->fAssignTexture(page, nullptr);
    if (!glyphQuad->fGetTransform()) glyphQuad->fSetTransform(nullptr);
    pageWidth = page ? static_cast<float>(page->size.x) : 0.0f;
    pageHeight = page ? static_cast<float>(page->size.y) : 0.0f;
    defaultWidth = 0;
    fReadGlyphs(font);
    if (glyphs.empty()) return -1;
    defaultWidth = 20;
    glyphQuad->fSetHotSpotExtent(4, 0, 0);
    alignment = 0;
    return 1;
}

int KC_FONT::fLoadFromXmlScaled(pugi::xml_node font) {
    pugi::xml_node common = font.child("common");
    lineHeight = fReadInt(common, "lineHeight");
    letterSpacing = 0;
    // The description's own page size is used, not the texture's, so the fractions also hold for a
    // page stored at another size.
    pageWidth = static_cast<float>(fReadInt(common, "scaleW"));
    pageHeight = static_cast<float>(fReadInt(common, "scaleH"));
    fReadGlyphs(font);
    if (glyphs.empty()) return -1;
    defaultWidth = glyphs.begin()->second->width;
    if (glyphQuad) glyphQuad->fSetHotSpotExtent(4, 0, 0);
    return 1;
}

int KC_FONT::fInitFromTexture(pugi::xml_node font, KS_TEXTURE* page, int size) {
    if (!glyphQuad) glyphQuad = new KC_QUAD_SPRITE;
    glyphQuad->fAssignTexture(page, nullptr);
    fSetBufferSize(size);
    fLoadFromXmlScaled(font);
    return 1;
}

int KC_FONT::fInitFromRegion(pugi::xml_node font, const KS_IMAGE_REGION& region, int size) {
    if (!glyphQuad) glyphQuad = new KC_QUAD_SPRITE;
    glyphQuad->fSetImage(&region, nullptr);
    fSetBufferSize(size);
    fLoadFromXmlScaled(font);
    return 1;
}

int KC_FONT::fSetBufferSize(int size) {
    // Counted in characters for both buffers: 100 becomes 600, 1000 stays.
    bufferSize = size > kMinimumBuffer ? size : kMinimumBuffer;
    delete[] narrowBuffer;
    delete[] wideBuffer;
    narrowBuffer = new char[static_cast<size_t>(bufferSize)]();
    wideBuffer = new wchar_t[static_cast<size_t>(bufferSize)]();
    return 1;
}

KS_GLYPH* KC_FONT::fGetFirstGlyph() const {
    return glyphs.empty() ? nullptr : glyphs.begin()->second;
}

KS_GLYPH* KC_FONT::fFindGlyph(int code) const {
    if (glyphs.empty()) return nullptr;
    auto it = glyphs.find(code);
    // Unknown codes fall back to the question mark, and to null if the font has none.
    if (it == glyphs.end()) it = glyphs.find('?');
    return it == glyphs.end() ? nullptr : it->second;
}

int KC_FONT::fGetAdvance(int code) const {
    auto it = glyphs.find(code);
    return it == glyphs.end() ? 0 : it->second->xAdvance;
}

int KC_FONT::fCountLines(const char* text) const {
    return fLines(text);
}
int KC_FONT::fCountLinesW(const wchar_t* text) const {
    return fLines(text);
}

float KC_FONT::fQuadScaleX() const {
    return glyphQuad && glyphQuad->fGetTransform() ? glyphQuad->fGetTransform()->scale.x : 1.0f;
}

float KC_FONT::fQuadScaleY() const {
    return glyphQuad && glyphQuad->fGetTransform() ? glyphQuad->fGetTransform()->scale.y : 1.0f;
}

int KC_FONT::fGetTextWidthW(const wchar_t* text) const {
    if (glyphs.empty() || !text) return 0;
    const float scale = fQuadScaleX();
    int width = 0;
    for (; *text && *text != 10; ++text) {
        const int a = fGetAdvance(static_cast<int>(*text));
        // The running width is cut to an integer after each glyph: without letter spacing, two
        // advances of 5 at scale 1.5 give 7, then 14, not 15.
        if (a > 0)
            width =
                static_cast<int>(static_cast<float>(width) + static_cast<float>(a + letterSpacing) * scale);
    }
    return width;
}

int KC_FONT::fGetTextWidth(const char* text) const {
    if (!text) return 0;
    int width = 0;
    for (; *text && *text != 10; ++text) {
        // Bytes from 128 up become negative codes here and in fDrawText, so both look up the same
        // glyph.
        auto it = glyphs.find(static_cast<signed char>(*text));
        if (it == glyphs.end()) return 0;
        width += letterSpacing + it->second->width;
    }
    return width;
}

int KC_FONT::fGetFixedWidthW(const wchar_t* text) const {
    if (glyphs.empty() || !text) return 0;
    return static_cast<int>(std::wcslen(text)) * (letterSpacing + defaultWidth);
}

int KC_FONT::fGetAlignOffsetXW(const wchar_t* text) const {
    return fHorizontalOffset(alignment, fGetTextWidthW(text), true);
}

int KC_FONT::fGetAlignOffsetX(const char* text) const {
    return fHorizontalOffset(alignment, fGetTextWidth(text), false);
}

int KC_FONT::fGetAlignOffsetYW(const wchar_t* text) const {
    // lineSpacing is not part of the block. Two lines of height 20 make 40, giving 20 for code 1,
    // -20 for 3 to 5 and 19 for 6 to 8.
    const int block = fCountLinesW(text) * lineHeight;
    switch (alignment) {
    case 1:
        return block / 2;
    case 3:
    case 4:
    case 5:
        return -(block / 2);
    case 6:
    case 7:
    case 8:
        return block / 2 - 1;
    default:
        return 0;
    }
}

int KC_FONT::fGetAlignOffsetY(const char* text) const {
    // This table differs from the wide one, so the two aren't interchangeable: for a block of 40,
    // codes 0 and 1 give 20, and 3, 4, 5 and 8 give -40.
    const int block = fCountLines(text) * lineHeight;
    switch (alignment) {
    case 0:
    case 1:
        return block / 2;
    case 3:
    case 4:
    case 5:
    case 8:
        return -block;
    default:
        return 0;
    }
}

void KC_FONT::fSetColor(KS_COLOR color) {
    if (glyphQuad) glyphQuad->fSetColor(color);
}

void KC_FONT::fSetTexture(KS_TEXTURE* texture) {
    // The qualified name calls the KC_MESH version directly, past any override. Glyph coordinates
    // aren't recalculated, so the new page needs the same layout.
    if (glyphQuad) glyphQuad->KOR::KC_MESH::fSetTexture(texture);
}

void KC_FONT::fSetQuadHotSpot(int code) {
    if (glyphQuad) glyphQuad->fSetHotSpotExtent(code, 0, 0);
}

void KC_FONT::fDrawPage() {
    if (!glyphQuad) return;
    glyphQuad->fSetUv(0, 0, 1, 1);
    glyphQuad->fDrawWorld();
}

int KC_FONT::fDrawGlyph(int code, int x, int y) {
    const KS_GLYPH* g = fFindGlyph(code);
    if (!g || !glyphQuad) return 0;
    glyphQuad->fDrawRegion(static_cast<float>(x + g->xOffset),
                           static_cast<float>(y) + static_cast<float>(g->yOffset) * fQuadScaleY(), g->leftU,
                           g->topV, g->rightU, g->bottomV, g->width, g->height);
    return g->xAdvance;
}

void KC_FONT::fDrawTextW(int x, int y, const wchar_t* text) {
    if (!text) return;
    int ox = fGetAlignOffsetXW(text);
    const int oy = fGetAlignOffsetYW(text);
    const float scale = fQuadScaleX();
    int line = 0;
    float pen = 0;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == 10) {
            ++line;
            // Each line gets its own horizontal offset, while the vertical one was fixed for the
            // whole block.
            ox = fGetAlignOffsetXW(c + 1);
            pen = 0;
            continue;
        }
        const int a = fDrawGlyph(static_cast<int>(*c), static_cast<int>(pen + static_cast<float>(x + ox)),
                                 y + oy + line * (lineSpacing + lineHeight));
        // pen keeps its fraction, so rounding doesn't build up along a line; a zero advance adds
        // no letter spacing either.
        if (a != 0) pen += static_cast<float>(a + letterSpacing) * scale;
    }
}

void KC_FONT::fDrawText(int x, int y, const char* text) {
    if (!text) return;
    int ox = fGetAlignOffsetX(text);
    const int oy = fGetAlignOffsetY(text);
    int line = 0;
    int pen = 0;
    for (const char* c = text; *c; ++c) {
        if (*c == 10) {
            ++line;
            ox = fGetAlignOffsetX(c + 1);
            pen = 0;
            continue;
        }
        // The glyph is drawn at the old pen, then its unscaled advance is added; letter spacing
        // counts even for a missing glyph.
        pen += letterSpacing + fDrawGlyph(static_cast<signed char>(*c), pen + x + ox,
                                          y + oy + line * (lineSpacing + lineHeight));
    }
}

int KC_FONT::fPrintArgsW(int x, int y, const wchar_t* format, const KS_FORMAT_ARG* args, int count) {
    if (!wideBuffer) return 0;
    if (fWideFormatArgs(wideBuffer, bufferSize, format, args, count) < 1) return 0;
    fDrawTextW(x, y, wideBuffer);
    return 1;
}

void KC_FONT::fPrintArgs(int x, int y, const char* format, const KS_FORMAT_ARG* args, int count) {
    if (!narrowBuffer) return;
    fNarrowFormatArgs(narrowBuffer, bufferSize - 4, format, args, count);
    fDrawText(x, y, narrowBuffer);
}

void KC_FONT::fPrintAtTransformW(const KOR::KS_TRANSFORM3& t, int align, const wchar_t* text) {
    if (!glyphQuad || !glyphQuad->fGetTransform()) return;
    KOR::KS_TRANSFORM3* own = glyphQuad->fGetTransform();
    KOR::KS_TRANSFORM3* parent = own->parent;
    const int previous = alignment;
    KOR::KS_TRANSFORM3 world = t.fGetWorld();
    // The copy's parent is cleared so that the parents of t aren't applied a second time on top of
    // its world values.
    world.parent = nullptr;
    own->parent = &world;
    alignment = align;
    fPrintW(0, 0, text);
    alignment = previous;
    // world lives on this stack frame, so the old parent must be back before returning, or the
    // quad would keep a dangling pointer.
    own->parent = parent;
}
