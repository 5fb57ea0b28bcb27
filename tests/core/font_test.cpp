// Bitmap fonts: loading, widths, alignment tables, drawing positions and the checked formatters.
#include "core/KC_FONT.h"
#include "tests/core/render_null.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Glyphs: 'A' 10 wide advancing 12, 'B' 8 wide advancing 9, '?' and '%', on a 128 x 64 page.
const char* kFont = R"(<font>
  <common lineHeight="20" scaleW="128" scaleH="64"/>
  <pages><page id="0" file="ignored.png"/></pages>
  <chars count="4">
    <char id="65" x="0" y="0" width="10" height="16" xoffset="1" yoffset="2" xadvance="12"/>
    <char id="66" x="16" y="0" width="8" height="16" xoffset="0" yoffset="3" xadvance="9"/>
    <char id="63" x="32" y="0" width="6" height="16" xoffset="0" yoffset="0" xadvance="7"/>
    <char id="37" x="48" y="32" width="9" height="16" xoffset="0" yoffset="0" xadvance="10"/>
  </chars>
</font>)";

// Puts kFont on a 128 x 64 page of the null device and opens a frame, so that a test can draw text
// and read the vertices back. The log is cleared last, which leaves just the test's own draws in
// it.
struct Font : NullRenderTest {
    KS_TEXTURE* page = nullptr;
    pugi::xml_document document;
    std::unique_ptr<KC_FONT> font;

    void SetUp() override {
        // This has to run first, since the lines below already use the inherited render and
        // device.
        NullRenderTest::SetUp();
        page = render->fCreateTexture(128, 64);
        ASSERT_TRUE(document.load_string(kFont));
        font = std::make_unique<KC_FONT>(document.child("font"), page, 100);
        ASSERT_EQ(render->fBeginFrame(), 1);
        device->clearLog();
    }

    // Top-left corners of the glyph quads drawn so far.
    std::vector<std::pair<float, float>> fDrawn() {
        // Quads still waiting in the batch reach the vertex buffer and the log only through this
        // flush.
        render->fFlush();
        std::vector<std::pair<float, float>> corners;
        const auto* v = reinterpret_cast<const KS_VERTEX*>(
            static_cast<pf::NullBuffer*>(render->vertexBuffer)->bytes.data());
        // The count comes from the last logged draw, because the buffer itself doesn't tell how
        // much of it is in use. Each glyph takes four vertices, the first being its top-left
        // corner, and an empty log gives no corners.
        for (int i = 0; i < (device->draws.empty() ? 0 : device->draws.back().vertices); i += 4)
            corners.emplace_back(v[i].x, v[i].y);
        return corners;
    }
};

TEST_F(Font, LoadsGlyphsWithTextureFractions) {
    EXPECT_EQ(font->bufferSize, 600);
    EXPECT_EQ(font->glyphCount, 4);
    EXPECT_EQ(font->fGetLineHeight(), 20);
    EXPECT_EQ(font->defaultWidth, 20);
    EXPECT_EQ(font->alignment, 0);
    const KS_GLYPH* percent = font->fFindGlyph('%');
    ASSERT_NE(percent, nullptr);
    // '%' sits at 48, 32 and is 9 x 16 on the 128 x 64 page: u runs from 48/128 to 57/128, v from
    // 32/64 to 48/64.
    EXPECT_FLOAT_EQ(percent->leftU, 48.0f / 128);
    EXPECT_FLOAT_EQ(percent->topV, 0.5f);
    EXPECT_FLOAT_EQ(percent->rightU, 57.0f / 128);
    EXPECT_FLOAT_EQ(percent->bottomV, 0.75f);
    // The first glyph is the one with the lowest code, 37, although it comes last in the
    // description.
    EXPECT_EQ(font->fGetFirstGlyph()->code, '%');
    EXPECT_EQ(font->fFindGlyph('z')->code, '?');
    // Finding a glyph falls back to '?', but the advance doesn't: 'z' gives 0, not the 7 of '?'.
    EXPECT_EQ(font->fGetAdvance('z'), 0);
    EXPECT_EQ(font->fGetTexture(), page);
}

TEST_F(Font, DescriptionEdgeCases) {
    pugi::xml_document d;
    // Missing attributes read as 0; the first child of chars counts whatever its name; later ones
    // only as "char"; a second char of an id replaces the first.
    ASSERT_TRUE(d.load_string(R"(<font><chars>
        <glyph id="65" width="7"/>
        <other id="66" width="5"/>
        <char id="67"/>
        <char id="67" xadvance="4"/>
        <char id="x12" width="3"/>
      </chars></font>)"));
    KC_FONT f(d.child("font"), page, 0);
    EXPECT_EQ(f.fGetLineHeight(), 0);
    // Four entries are counted, ids 65, 67, 67 and "x12", but the repeated 67 shares one place,
    // which leaves three glyphs.
    EXPECT_EQ(f.glyphCount, 4);
    EXPECT_EQ(f.glyphs.size(), 3u);
    EXPECT_EQ(f.fFindGlyph('A')->width, 7);
    EXPECT_EQ(f.fGetAdvance('B'), 0);
    EXPECT_EQ(f.fFindGlyph('B'), nullptr); // no '?' either
    EXPECT_EQ(f.fGetAdvance('C'), 4);
    EXPECT_EQ(f.fFindGlyph('C')->height, 0);
    EXPECT_EQ(f.fFindGlyph(0)->width, 3); // "x12" is no number

    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string("<font><common lineHeight='9'/><chars/></font>"));
    KC_FONT none(empty.child("font"), page, 0);
    // A description without glyphs is reported as -1, even though its line height is present.
    // Measuring and printing with such a font must still be harmless.
    EXPECT_EQ(none.fLoadFromXml(empty.child("font"), page), -1);
    EXPECT_EQ(none.fGetTextWidthW(L"AB"), 0);
    none.fPrintW(0, 0, L"AB");
    none.fDrawText(0, 0, "AB");
    EXPECT_TRUE(fDrawn().empty());

    KC_FONT blank; // no buffers: printing does nothing
    EXPECT_EQ(blank.fPrintW(0, 0, L"%i", 5), 0);
    blank.fPrint(0, 0, "%d", 5);
    EXPECT_EQ(blank.fGetFixedWidthW(L"abc"), 0);
}

TEST_F(Font, Widths) {
    // The wide form adds advances, 12 + 9 = 21, where the narrow form below adds widths, 10 + 8 =
    // 18.
    EXPECT_EQ(font->fGetTextWidthW(L"AB"), 21);
    EXPECT_EQ(font->fGetTextWidthW(L"AzB"), 21); // drawn as '?' but measured as nothing
    // Measuring ends at the first line break; the second line alone would be 4 x 12 = 48.
    EXPECT_EQ(font->fGetTextWidthW(L"AB\nAAAA"), 21);
    EXPECT_EQ(font->fGetTextWidth("AB"), 18); // picture widths
    // One character without a glyph turns the whole narrow result into 0 instead of being skipped.
    EXPECT_EQ(font->fGetTextWidth("AzB"), 0);
    EXPECT_EQ(font->glyphs.size(), 4u); // looking up added nothing
    // Each character counts 20 here, whether or not it has a glyph.
    EXPECT_EQ(font->fGetFixedWidthW(L"abc"), 60);
    font->letterSpacing = 2;
    // Spacing is added after every character, the last included: 21 + 2 x 2 = 25.
    EXPECT_EQ(font->fGetTextWidthW(L"AB"), 25);
    EXPECT_EQ(font->fGetTextWidth("AB"), 22);
    font->glyphQuad->fGetTransform()->fSetScale(2, 2, 1);
    // The quad's scale applies to advances and spacing together: 25 x 2 = 50.
    EXPECT_EQ(font->fGetTextWidthW(L"AB"), 50);
    // Lines are breaks plus one, so a trailing break opens an empty third line and an empty text
    // still has one.
    EXPECT_EQ(font->fCountLinesW(L"a\nb\n"), 3);
    EXPECT_EQ(font->fCountLines(""), 1);
}

// Pins the offsets of all nine alignment codes, and of 9, which moves nothing. The wide and narrow
// forms have separate tables that differ in most Y entries, so a change to one must not be carried
// over to the other.
TEST_F(Font, AlignmentOffsetTables) {
    const wchar_t* wide = L"AB\nA\nA";
    const char* narrow = "AB\nA\nA";
    //                          code: 0    1    2    3    4    5    6    7    8    9
    const int wideX[] = {0, -10, -21, 0, -10, -21, 0, -10, -21, 0};
    // X repeats every three codes: none, half the first line, the whole of it. Half of 21 is cut
    // to 10 in the wide table; the narrow width is 18, giving 9.
    const int narrowX[] = {0, -9, -18, 0, -9, -18, 0, -9, -18, 0};
    // The block is 3 x 20 = 60 high, so -30 lifts it by half its height, and the -60 in the narrow
    // table by all of it.
    const int wideY[] = {0, 30, 0, -30, -30, -30, 29, 29, 29, 0};
    const int narrowY[] = {30, 30, 0, -60, -60, -60, 0, 0, -60, 0};
    for (int code = 0; code < 10; ++code) {
        font->alignment = code;
        EXPECT_EQ(font->fGetAlignOffsetXW(wide), wideX[code]) << code;
        EXPECT_EQ(font->fGetAlignOffsetX(narrow), narrowX[code]) << code;
        EXPECT_EQ(font->fGetAlignOffsetYW(wide), wideY[code]) << code;
        EXPECT_EQ(font->fGetAlignOffsetY(narrow), narrowY[code]) << code;
    }
}

TEST_F(Font, CentredThreeLineBlock) {
    font->alignment = 4;
    font->fDrawTextW(500, 300, L"AB\nA\nAAB");
    const auto drawn = fDrawn();
    ASSERT_EQ(drawn.size(), 6u);
    // 30 above the anchor; each line centred on x 500 (widths 21, 12, 33); plus the glyph offsets.
    EXPECT_EQ(drawn[0], std::make_pair(500.0f - 10 + 1, 300.0f - 30 + 2));
    // The pen has moved by the 12 that 'A' advances; 'B' itself has offsets 0 and 3.
    EXPECT_EQ(drawn[1], std::make_pair(500.0f - 10 + 12, 300.0f - 30 + 3));
    EXPECT_EQ(drawn[2], std::make_pair(500.0f - 6 + 1, 300.0f - 10 + 2));
    // 33 / 2 is cut to 16, and the third line lies 2 x 20 below the first: -30 + 40 = 10.
    EXPECT_EQ(drawn[3], std::make_pair(500.0f - 16 + 1, 300.0f + 10 + 2));
}

TEST_F(Font, PenAdvanceWithSpacingAndScale) {
    font->letterSpacing = 2;
    font->glyphQuad->fGetTransform()->fSetScale(2, 2, 1);
    // Both glyphs have an xoffset of 0, so the left corner is the pen position itself.
    font->fDrawTextW(0, 0, L"?B");
    const auto drawn = fDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    // '?' advances 7: the pen moves (7 + 2) x 2 = 18.
    EXPECT_FLOAT_EQ(drawn[1].first, 18.0f);
}

TEST_F(Font, NarrowTextDrawsHighBytesAsQuestionMarks) {
    font->fDrawText(0, 0, "A\xE9");
    const auto drawn = fDrawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[1].first, 12.0f); // after 'A''s advance
    const KS_VERTEX* v = fVertices();
    // Vertex 4 opens the second quad, and 32/128 is the left edge of '?' on the page.
    EXPECT_FLOAT_EQ(v[4].u, 32.0f / 128); // the '?' glyph
}

TEST_F(Font, TextFromDataPrintsUnmatchedConversionsLiterally) {
    // "%%" is one percent sign; "%s" and "%i" have no argument and stay as they are: no crash, no
    // argument read.
    KOR::KS_TRANSFORM3 at;
    at.fSetPosition(100, 50, 0);
    font->fPrintAtTransformW(at, 0, L"A%%B");
    EXPECT_EQ(fDrawn().size(), 3u);
    // Without this, the glyphs of the first print could be taken for those of the second.
    device->clearLog();
    font->fPrintAtTransformW(at, 0, L"A%s%iB");
    const auto drawn = fDrawn();
    EXPECT_EQ(drawn.size(), 6u); // A % s % i B
    EXPECT_FLOAT_EQ(drawn[0].first, 100 + 1);
    EXPECT_FLOAT_EQ(drawn[0].second, 50 + 2);
    EXPECT_EQ(font->alignment, 0);
    // The transform passed in is a local, so the font must not keep a pointer to it after
    // printing.
    EXPECT_EQ(font->glyphQuad->fGetTransform()->parent, nullptr);
    device->clearLog();
    font->fPrint(0, 0, "%s and %d", 42); // 42 fits no %s, then %d takes it
    EXPECT_STREQ(font->narrowBuffer, "%s and 42");
}

TEST(WideFormat, Conversions) {
    // The returned length is checked apart from the text, because a missing text returns 0
    // although earlier characters stay in the buffer.
    struct Case {
        const wchar_t* expected;
        int result;
        int capacity;
        std::function<int(wchar_t*, int)> format;
    };
    // Capacity includes the terminator, so 57 in 2 cells leaves "5" and a result of 1. The rules
    // differ from printf: "%-3i" and "%x" lose their percent sign and the rest is copied, without
    // using up an argument, so in "%-3i%i" the 7 goes to the second conversion. A conversion cut
    // off by the end of the format, as in "ab%05", writes nothing.
    const Case cases[] = {
        {L"5", 1, 2, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%i", 57); }},
        {L"00042", 5, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%05i", 42); }},
        {L"   42", 5, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%5i", 42); }},
        {L"-3i7", 4, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%-3i%i", 7); }},
        {L"-7", 2, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%i", -7); }},
        {L"-0042", 5, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%05d", -42); }},
        {L"   ab", 5, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%5s", L"ab"); }},
        {L"x", 1, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%x", 255); }},
        {L"1.50", 4, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%.2f", 1.5); }},
        {L"1.5", 3, 4, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%.2f", 1.5); }},
        {L"100% done", 9, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"100%% done"); }},
        {L"ab", 2, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"ab%05"); }},
        {L"4294967295", 10, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%u", -1); }},
        {L"7 of 9", 6, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%li of %d", 7L, 9); }},
        // Widths and precisions past the buffer (and past int) are cut to the buffer's size.
        {L"               ", 15, 16,
         [](wchar_t* d, int c) { return fWideFormat(d, c, L"%99999999999i", 5); }},
        {L"5.0000000000000", 15, 16,
         [](wchar_t* d, int c) { return fWideFormat(d, c, L"%99999999999.99999f", 5.0); }},
        // Conversions without a fitting argument are written as they stand.
        {L"%i and %s", 9, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%i and %s"); }},
        {L"%s=3", 4, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%s=%i", 3); }},
        {L"%d", 2, 16, [](wchar_t* d, int c) { return fWideFormat(d, c, L"%d", 2.5); }},
        // A missing text ends the call with 0; what was written stays terminated.
        {L"x", 0, 16,
         [](wchar_t* d, int c) { return fWideFormat(d, c, L"x%sy", static_cast<const wchar_t*>(nullptr)); }},
    };
    for (const Case& c : cases) {
        // 16 is the largest capacity in the table; a case with a larger one needs a larger buffer
        // here.
        wchar_t buffer[16];
        // Filling with '#' makes a missing terminator show up, which a zeroed buffer would hide.
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(c.format(buffer, c.capacity), c.result) << c.expected;
        EXPECT_STREQ(buffer, c.expected);
    }
    wchar_t untouched[2] = {L'#', L'#'};
    // With no capacity not even a terminator may be written, and a null format leaves the buffer
    // alone as well.
    EXPECT_EQ(fWideFormat(untouched, 0, L"%i", 5), 0);
    EXPECT_EQ(untouched[0], L'#');
    EXPECT_EQ(fWideFormat(untouched, 2, static_cast<const wchar_t*>(nullptr)), 0);
    EXPECT_EQ(untouched[0], L'#');
}

TEST(NarrowFormat, CheckedConversions) {
    char buffer[64];
    fNarrowFormatArgs(buffer, sizeof buffer, "%d items", nullptr, 0);
    EXPECT_STREQ(buffer, "%d items");
    const KS_FORMAT_ARG args[] = {fFormatArg("a"), fFormatArg(3), fFormatArg(3.14159), fFormatArg(255u),
                                  fFormatArg('Z')};
    // Arguments are taken in order. The l in "%lx" doesn't get in the way of the unsigned 255, and
    // the sixth conversion finds nothing left, so "%d" stays in the text.
    fNarrowFormatArgs(buffer, sizeof buffer, "%s %03d %5.1f %lx %c %d", args, 5);
    EXPECT_STREQ(buffer, "a 003   3.1 ff Z %d");
    // args + 2 is 3.14159. The huge width and precision are limited by the buffer, where 7
    // characters and the terminator fit.
    EXPECT_EQ(fNarrowFormatArgs(buffer, 8, "%99999999999.99999999f", args + 2, 1), 7);
    EXPECT_STREQ(buffer, "3.14159");
    // The result is the number of characters written, 3, and not the 6 the full text would need as
    // with snprintf.
    EXPECT_EQ(fNarrowFormatArgs(buffer, 4, "abcdef", nullptr, 0), 3);
    EXPECT_STREQ(buffer, "abc");
}

} // namespace
