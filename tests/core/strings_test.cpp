// String helpers: splitting, replacing, conversions and locale-free number reading.
#include "core/KC_STRINGS.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Parts = std::vector<std::string>;

// With drop false the separator stays at the end of its part, so "a/b/c" gives "a/", "b/" and "c".
// Empty parts before a separator are kept, but nothing is added after a final one: "//" gives two
// empty parts, not three.
TEST(Strings, SplitTable) {
    struct Case {
        const char* text;
        bool drop;
        Parts parts;
        const char* rest; // what fSplitInto leaves in the text
    } cases[] = {
        {"a/b/c", true, {"a", "b", "c"}, "c"}, {"a/b/c", false, {"a/", "b/", "c"}, "c"},
        {"a//b", true, {"a", "", "b"}, "b"},   {"a/", true, {"a"}, ""},
        {"/a", true, {"", "a"}, "a"},          {"", true, {}, ""},
        {"abc", false, {"abc"}, "abc"},        {"//", true, {"", ""}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fSplit(c.text, '/', c.drop), c.parts) << c.text;
        std::string text = c.text;
        // The entry already in the list must survive, which shows that fSplitInto appends and does
        // not clear its output.
        Parts out{"kept"};
        fSplitInto(text, '/', out, c.drop);
        Parts expected{"kept"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(out, expected) << c.text;
        // The text keeps only what follows the last separator, although that tail is also the last
        // part; it ends up empty when the text ends in a separator.
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(Strings, ReplaceAll) {
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"a.b.c", ".", "::", "a::b::c"},
        {"aaa", "a", "aa", "aaaaaa"}, // a replacement holding the search text is not searched again
        {"aaaa", "aa", "b", "bb"},
        {"abc", "", "x", "abc"},
        {"abc", "abc", "", ""},
        {"C:\\Games\\Data", "\\", "/", "C:/Games/Data"},
    };
    // Matches are taken from left to right without overlap, so "aaaa" with "aa" replaced gives two
    // results and not three. An empty search text changes nothing.
    for (const auto& c : cases) {
        std::string text = c.text;
        fReplaceAll(text, c.search, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.search;
    }
    std::string path = "C:\\Games\\Data";
    fToForwardSlashes(path);
    EXPECT_EQ(path, "C:/Games/Data");
    path = "data/share";
    fToForwardSlashes(path);
    EXPECT_EQ(path, "data/share");
}

TEST(Strings, CountSpaces) {
    EXPECT_EQ(fCountSpaces("data/share/main/GameProcess numbers.xml"), 1);
    EXPECT_EQ(fCountSpaces(""), 0);
    // The text has four characters but the answer is 3, because the tab does not count as a space.
    EXPECT_EQ(fCountSpaces(" \t  "), 3);
}

// Each byte is widened as a signed value to 16 bits: 0x7F stays as it is, while 0x80 becomes
// 0xFF80.
TEST(Strings, NarrowWideSignExtends) {
    const std::string bytes = "A\x7F\x80\xE9\xFF";
    const std::wstring wide = fToWide(bytes);
    ASSERT_EQ(wide.size(), 5u);
    EXPECT_EQ(wide[0], L'A');
    EXPECT_EQ(wide[1], wchar_t{0x7F});
    EXPECT_EQ(wide[2], wchar_t{0xFF80});
    EXPECT_EQ(wide[3], wchar_t{0xFFE9});
    EXPECT_EQ(wide[4], wchar_t{0xFFFF});
    EXPECT_EQ(fToNarrow(wide), bytes);
    // All 256 byte values, the zero byte included, must survive the trip to wide text and back.
    std::string all;
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(fToNarrow(fToWide(all)), all);
    // Narrowing keeps only the low byte, so U+0141 turns into 0x41. The round trip is therefore
    // lossless only when it starts from bytes.
    EXPECT_EQ(fToNarrow(L"\u0141x"), std::string("\x41x"));
}

TEST(Strings, Utf8RoundTrip) {
    // The literal is split before the e because e is a hex digit and would otherwise be read as
    // part of the \x9F escape.
    const std::string text = "Gr\xC3\xBC\xC3\x9F"
                             "e \xE2\x82\xAC \xF0\x9F\x98\x80";
    const std::wstring wide = fUtf8ToWide(text);
    EXPECT_EQ(wide, L"Gr\u00FC\u00DFe \u20AC \U0001F600");
    EXPECT_EQ(fWideToUtf8(wide), text);
    // Truncated, overlong and stray bytes become U+FFFD.
    EXPECT_EQ(fUtf8ToWide("a\xC3"), L"a\uFFFD");
    // The two overlong bytes give one replacement character together, not one each.
    EXPECT_EQ(fUtf8ToWide("\xC0\xAF"), L"\uFFFD");
    EXPECT_EQ(fUtf8ToWide("\x80z"), L"\uFFFDz");
    // The broken sequence ends at the z, which is still read as a character of its own.
    EXPECT_EQ(fUtf8ToWide("\xE2\x82z"), L"\uFFFDz");
}

TEST(Strings, HexAndNumberTexts) {
    EXPECT_EQ(fParseHex("FF444444"), 0xFF444444u);
    // The 0x prefix is accepted, and reading stops at the first character that is no hex digit.
    EXPECT_EQ(fParseHex("0x1fz"), 0x1Fu);
    EXPECT_EQ(fParseHex("  ab"), 0xABu);
    EXPECT_EQ(fParseHex("zz"), 0u);
    EXPECT_EQ(fParseHex(""), 0u);
    // Nine digits do not fit in 32 bits, so the result stays at the largest value and does not
    // wrap.
    EXPECT_EQ(fParseHex("123456789"), 0xFFFFFFFFu);
    EXPECT_EQ(fIntToHexWide(255), L"ff");
    EXPECT_EQ(fIntToHexWide(-1), L"ffffffff");
    EXPECT_EQ(fIntToHexWide(0), L"0");
    EXPECT_EQ(fFloatToWide(0.5f), L"0.5");
    EXPECT_EQ(fFloatToWide(2.0f), L"2");
    // Six significant digits are written, with an exponent for large values and without trailing
    // zeros.
    EXPECT_EQ(fFloatToWide(1234567.0f), L"1.23457e+06");
    EXPECT_EQ(fFloatToWide(0.0001f), L"0.0001");
    EXPECT_EQ(fFloatToWide(-3.25f), L"-3.25");
}

TEST(Strings, CNumberReadingTable) {
    struct Case {
        const char* text;
        double value;
    } doubles[] = {
        {"1.5", 1.5},
        {"  -2.25xyz", -2.25},
        {"+.5", 0.5},
        {"3e2", 300},
        {"abc", 0},
        {"", 0},
        {"--1", 0},
        {"0x10", 16},
        {"0x", 0},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e-400", 0},
        {"0.001e400", HUGE_VAL},
        {"1e99999999999999999999", HUGE_VAL},
        {"1e-99999999999999999999", 0},
        {"0.0001e-99999999999999999999", 0},
        {"7,5", 7},
    };
    // Overflow gives a signed infinity and underflow gives 0, even when the exponent itself has
    // too many digits for an integer. Reading stops at the first character that does not fit:
    // "7,5" gives 7 because the comma is no decimal point, and "0x" gives its leading 0.
    for (const auto& c : doubles)
        EXPECT_EQ(fParseDouble(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(fParseDouble(nullptr), 0.0);
    // NaN is unequal to itself, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(fParseDouble("nan")));

    EXPECT_EQ(fParseInt(" 42px"), 42);
    EXPECT_EQ(fParseInt("-7"), -7);
    EXPECT_EQ(fParseInt("x1"), 0);
    EXPECT_EQ(fParseInt(nullptr), 0);
}

} // namespace
