// fontbake: renders a TrueType font at one pixel size into a PNG glyph page (white, alpha =
// coverage) and the XML font description the engine reads.
// Usage: fontbake FONT.ttf PIXELS OUT_BASE [FIRST-LAST ...]   (default ranges 32-126 160-255)
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One rendered character, measured in whole pixels. left and top lead from the pen position on the
// baseline to the bitmap's upper left corner, top counting upwards. coverage holds width * height
// bytes with no gaps between rows; x and y are set by pack.
struct Glyph {
    unsigned code;
    int width, height, left, top, advance;
    std::vector<unsigned char> coverage;
    int x = 0, y = 0;
};

// Takes decimal text such as 65-90. A lone 65 fails at the missing dash, 90-65 on the order and
// 65-90x on the trailing character; the upper bound is the last Unicode code point.
bool parseRange(const char* text, unsigned& first, unsigned& last) {
    char* end = nullptr;
    first = static_cast<unsigned>(std::strtoul(text, &end, 10));
    if (*end != '-') return false;
    last = static_cast<unsigned>(std::strtoul(end + 1, &end, 10));
    return *end == 0 && first <= last && last <= 0x10FFFF;
}

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Packs the glyphs in rows into a page of the given width; answers the height used.
int pack(std::vector<Glyph>& glyphs, int width, int padding) {
    int x = padding, y = padding, row = 0;
    // With width 64, padding 2 and glyphs 20 wide and 10 high, the first two go to x 2 and 24; the
    // third would need 46 + 20 + 2 = 68, so it starts a new row at x 2, y 14. The answer is then
    // 14 + 10 + 2 = 26.
    for (Glyph& g : glyphs) {
        if (x + g.width + padding > width) {
            x = padding;
            y += row + padding;
            row = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + padding;
        row = std::max(row, g.height);
    }
    return y + row + padding;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: fontbake FONT.ttf PIXELS OUT_BASE [FIRST-LAST ...]\n");
        return 2;
    }
    const char* fontPath = argv[1];
    const int pixels = std::atoi(argv[2]);
    const std::string out = argv[3];
    // atoi gives 0 for text that is not a number, so this check refuses that too.
    if (pixels < 4 || pixels > 256) {
        std::fprintf(stderr, "fontbake: pixel size must be 4 to 256\n");
        return 2;
    }
    std::vector<std::pair<unsigned, unsigned>> ranges;
    for (int i = 4; i < argc; ++i) {
        unsigned first, last;
        if (!parseRange(argv[i], first, last)) {
            std::fprintf(stderr, "fontbake: bad range %s\n", argv[i]);
            return 2;
        }
        ranges.emplace_back(first, last);
    }
    if (ranges.empty()) ranges = {{32, 126}, {160, 255}};

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, fontPath, 0, &face)) {
        std::fprintf(stderr, "fontbake: cannot open %s\n", fontPath);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    // FreeType gives these in 64ths of a pixel, so 1216 >> 6 is 19 pixels.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);

    std::vector<Glyph> glyphs;
    for (auto [first, last] : ranges)
        for (unsigned code = first; code <= last; ++code) {
            // Index 0 means the font has no glyph for the code, which is then left out. The
            // question mark is tried regardless, and takes the font's missing-glyph shape if it
            // has none of its own.
            if (code != '?' && FT_Get_Char_Index(face, code) == 0) continue;
            if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bitmap = slot->bitmap;
            Glyph g{code,
                    static_cast<int>(bitmap.width),
                    static_cast<int>(bitmap.rows),
                    slot->bitmap_left,
                    slot->bitmap_top,
                    static_cast<int>(slot->advance.x >> 6),
                    {}};
            // The next load reuses the slot, so the pixels are copied out, row by row because
            // pitch may exceed width. A space has no pixels but stays in the list for its advance.
            g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
            for (int row = 0; row < g.height; ++row)
                std::memcpy(g.coverage.data() + static_cast<size_t>(row) * g.width,
                            bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch,
                            static_cast<size_t>(g.width));
            glyphs.push_back(std::move(g));
        }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // The narrowest power-of-two square-ish page that holds everything.
    int width = 64, height = 0;
    // Each turn places the glyphs afresh, so x and y match the final width. At 4096 the search
    // ends even if the height is greater.
    for (;; width *= 2) {
        height = pack(glyphs, width, 2);
        if (height <= width || width >= 4096) break;
    }
    int pageHeight = 1;
    while (pageHeight < height)
        pageHeight *= 2;

    // Grey and alpha: white everywhere, the coverage as alpha, so the text takes the vertex colour.
    std::vector<unsigned char> page(static_cast<size_t>(width) * static_cast<size_t>(pageHeight) * 2, 0);
    for (size_t i = 0; i < page.size(); i += 2)
        page[i] = 255;
    // Two bytes per pixel, alpha second: on a page 128 wide, column 5 of row 3 has its alpha at (3
    // * 128 + 5) * 2 + 1 = 779.
    for (const Glyph& g : glyphs)
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                page[(static_cast<size_t>(g.y + row) * width + g.x + col) * 2 + 1] =
                    g.coverage[static_cast<size_t>(row) * g.width + col];
    const std::string pngPath = out + ".png";
    if (!stbi_write_png(pngPath.c_str(), width, pageHeight, 2, page.data(), width * 2)) {
        std::fprintf(stderr, "fontbake: cannot write %s\n", pngPath.c_str());
        return 1;
    }

    std::ofstream xml(out + ".xml");
    xml << "<?xml version=\"1.0\"?>\n<font>\n";
    xml << "  <info face=\"" << baseName(fontPath) << "\" size=\"" << pixels << "\"/>\n";
    xml << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << ascender << "\" scaleW=\"" << width
        << "\" scaleH=\"" << pageHeight << "\" pages=\"1\"/>\n";
    xml << "  <pages><page id=\"0\" file=\"" << baseName(pngPath) << "\"/></pages>\n";
    xml << "  <chars count=\"" << glyphs.size() << "\">\n";
    // yoffset runs down from the ascender line: with ascender 19 and top 14 the glyph starts 5
    // pixels below it.
    for (const Glyph& g : glyphs)
        xml << "    <char id=\"" << g.code << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.width
            << "\" height=\"" << g.height << "\" xoffset=\"" << g.left << "\" yoffset=\"" << ascender - g.top
            << "\" xadvance=\"" << g.advance << "\" page=\"0\" chnl=\"15\"/>\n";
    xml << "  </chars>\n</font>\n";
    // A failed open leaves the stream failed and the writes above without effect, so it shows up
    // here.
    if (!xml) {
        std::fprintf(stderr, "fontbake: cannot write %s.xml\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu glyphs on a %d x %d page\n", out.c_str(), glyphs.size(), width, pageHeight);
    return 0;
}
