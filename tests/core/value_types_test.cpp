// Value types: text forms, orderings, angles and colour packing.
#include "core/KS_COLOR.h"
#include "core/KS_POINT2.h"
#include "core/KS_VECTOR2.h"
#include "core/KS_VECTOR3.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(ValueTypes, PointFromStringTable) {
    struct Case {
        const char* text;
        KS_POINT2 expected;
    } cases[] = {
        {"1024 768", {1024, 768}}, {"1024", {7, 9}},     {"", {7, 9}},       {"1  2", {1, 0}},
        {"3 4 5", {3, 4}},         {"x 12abc", {0, 12}}, {"-5 +6", {-5, 6}}, {"9 ", {7, 9}},
    };
    // Each point starts at (7, 9) to show when nothing is written. One part is not enough, and "9
    // " counts as one because nothing follows its separator. An empty or unreadable part reads as
    // 0, so "1  2" gives (1, 0).
    for (const auto& c : cases) {
        KS_POINT2 p(7, 9);
        p.fFromString(c.text);
        EXPECT_EQ(p, c.expected) << '"' << c.text << '"';
    }
}

TEST(ValueTypes, TextFormsWrite) {
    EXPECT_STREQ(KS_POINT2(1024, 768).fToString(), "1024 768");
    // Numbers are padded with zeros to at least three digits, with the minus sign not counted;
    // longer ones such as 1024 are written in full.
    EXPECT_STREQ(KS_POINT2(5, -5).fToString(), "005 -005");
    EXPECT_STREQ(KS_VECTOR2(0.5f, -2.0f).fToString(), "0.500 -2.000");
    EXPECT_STREQ(KS_VECTOR3(1, 2, 3).fToString(), "1.000 2.000 3.000");
}

TEST(ValueTypes, VectorFromString) {
    KS_VECTOR3 v(1, 2, 3);
    // Too few numbers leave the whole vector as it was, while a surplus one, like the 9 below, is
    // ignored.
    v.fFromString("4 5");
    EXPECT_EQ(v, KS_VECTOR3(1, 2, 3));
    v.fFromString("4.5 -1e2 .25 9");
    EXPECT_EQ(v, KS_VECTOR3(4.5f, -100.0f, 0.25f));
    KS_VECTOR2 w(1, 1);
    w.fFromString("abc 2");
    EXPECT_EQ(w, KS_VECTOR2(0, 2));
}

TEST(ValueTypes, ColorFromString) {
    KS_COLOR c;
    EXPECT_EQ(c.fGetArgb(), 0xFFFFFFFFu);
    c.fFromString("255 255 0 0");
    EXPECT_EQ(c.fGetArgb(), 0xFFFF0000u);
    // Three parts are too few, so the red from the previous text must remain.
    c.fFromString("128 0 0");
    EXPECT_EQ(c.fGetArgb(), 0xFFFF0000u);
    // The parts are alpha, red, green and blue, each cut to its low byte: 256 becomes 00 and -1
    // becomes FF.
    c.fFromString("256 -1 1 2");
    EXPECT_EQ(c.fGetArgb(), 0x00FF0102u);
}

TEST(ValueTypes, ColorBytesWrap) {
    const KS_COLOR a(0xF0102030u);
    // Each byte wraps without a carry into its neighbour: alpha F0 + 20 gives 10, and red 10 + F0
    // gives 00.
    EXPECT_EQ((a + KS_COLOR(0x20F00001u)).fGetArgb(), 0x10002031u);
    EXPECT_EQ((KS_COLOR(0x00000010u) - KS_COLOR(0x01000020u)).fGetArgb(), 0xFF0000F0u);
    EXPECT_EQ((a * 2u).fGetArgb(), 0xE0204060u);
    EXPECT_EQ((a / uint8_t{16}).fGetArgb(), 0x0F010203u);
    // Memory order blue, green, red, alpha.
    EXPECT_EQ(a.b, 0x30);
    EXPECT_EQ(a.a, 0xF0);
}

TEST(ValueTypes, Color4fPacking) {
    const KS_COLOR4F c(0xFF8000FFu);
    EXPECT_FLOAT_EQ(c.r, 128.0f / 255.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_EQ(c.a, 1.0f);
    EXPECT_EQ(c.fToArgb(), 0xFF8000FFu);
    // Channels are limited to the range 0 to 1 before packing, and 0.5 × 255 = 127.5 rounds up to
    // 0x80.
    EXPECT_EQ(KS_COLOR4F(1.5f, -0.2f, 0.5f, 1.0f).fToArgb(), 0xFFFF0080u);
    // A channel that is not a number packs as 0.
    EXPECT_EQ(KS_COLOR4F(NAN, 0, 0, 1).fToArgb(), 0xFF000000u);
}

TEST(ValueTypes, PointOrderingBySums) {
    EXPECT_TRUE(KS_POINT2(3, 1) < KS_POINT2(1, 4));
    // Ordering compares the sums of x and y, 4 and 4 here, while equality compares the components.
    // Two points can thus satisfy <= both ways and still be unequal.
    EXPECT_TRUE(KS_POINT2(2, 2) <= KS_POINT2(4, 0));
    EXPECT_FALSE(KS_POINT2(2, 2) == KS_POINT2(4, 0));
    EXPECT_EQ(KS_POINT2(-7, 7) / 2, KS_POINT2(-3, 3));
    EXPECT_EQ(KS_POINT2(1, 2)[1], 2);
    // An index past y answers 0.
    EXPECT_EQ(KS_POINT2(1, 2)[2], 0);
    EXPECT_EQ(KS_POINT2(3, 4).fDistanceTo(0, 0), 5.0f);
    EXPECT_EQ(KS_POINT2(3, 4).fRootLengthDifference(KS_POINT2(0, 9)), 4); // sqrt(25 - 9)
}

TEST(ValueTypes, IntegerDivisionByZeroAnswersZero) {
    EXPECT_EQ(KS_POINT2(7, -7) / 0, KS_POINT2(0, 0));
    // Only the component with the zero divisor becomes 0; the other is divided as usual.
    EXPECT_EQ(KS_POINT2(7, 9) / KS_POINT2(0, 3), KS_POINT2(0, 3));
    // The true quotient does not fit in 32 bits, and dividing these two in plain C++ is undefined,
    // so the result is fixed at INT32_MIN.
    EXPECT_EQ(KS_POINT2(INT32_MIN, 6) / -1, KS_POINT2(INT32_MIN, -6));
    KS_POINT2 p(5, 5);
    p /= KS_POINT2(2, 0);
    EXPECT_EQ(p, KS_POINT2(2, 0));
    EXPECT_EQ((KS_COLOR(0xF0102030u) / uint8_t{0}).fGetArgb(), 0u);
}

TEST(ValueTypes, VectorLengthsAndOrdering) {
    KS_VECTOR2 zero;
    EXPECT_EQ(zero.fNormalize(), 0.0f);
    EXPECT_TRUE(zero.fIsZero());
    KS_VECTOR2 v(3, 4);
    // fNormalize answers the length from before the call and changes the vector in place; a zero
    // vector stays zero and answers 0.
    EXPECT_EQ(v.fNormalize(), 5.0f);
    EXPECT_EQ(v, KS_VECTOR2(0.6f, 0.8f));
    // Comparing a vector with a number compares its length, and vectors are ordered by length too:
    // 6 is greater than √32, about 5.66.
    EXPECT_TRUE(KS_VECTOR2(3, 4) == 5);
    EXPECT_TRUE(KS_VECTOR2(0, -6) > KS_VECTOR2(4, 4));
    EXPECT_TRUE(KS_VECTOR3(1, 2, 2) == 3);
    EXPECT_EQ(KS_VECTOR3(1, 0, 0).fCross(KS_VECTOR3(0, 1, 0)), KS_VECTOR3(0, 0, 1));
    // This is the plain difference of the lengths, 5 - 3 = 2, unlike the root of the squared
    // difference that the point type answers.
    EXPECT_EQ(KS_VECTOR3(1, 2, 2).fLengthDifference(KS_VECTOR3(0, 5, 0)), 2.0f);
    EXPECT_EQ(KS_VECTOR3(4, -1, 2).fMin(), -1.0f);
    EXPECT_EQ(KS_VECTOR3(4, -1, 2).fMax(), 4.0f);
}

TEST(ValueTypes, Angles) {
    struct Case {
        KS_VECTOR2 v;
        float angle;
    } polar[] = {{{1, 0}, 0},           {{0, 1}, kPi / 2},      {{-1, 0}, kPi},
                 {{0, -1}, 1.5f * kPi}, {{1, -1}, 1.75f * kPi}, {{0, 0}, 0}};
    // Angles run from 0 up to but not including 2π, so directions with negative y come out above
    // π. The zero vector answers 0.
    for (const auto& c : polar)
        EXPECT_FLOAT_EQ(c.v.fAngle(), c.angle) << c.v.fToString();

    EXPECT_FLOAT_EQ(KS_VECTOR2(1, 0).fAngleTo({0, 1}), kPi / 2);
    // The angle has a direction: swapping the vectors turns π/2 into 2π - π/2. In the cases below,
    // equal directions and zero vectors answer 2π and not 0.
    EXPECT_FLOAT_EQ(KS_VECTOR2(0, 1).fAngleTo({1, 0}), 1.5f * kPi);
    EXPECT_FLOAT_EQ(KS_VECTOR2(1, 0).fAngleTo({0, 0}), 2 * kPi);
    EXPECT_FLOAT_EQ(KS_VECTOR2(2, 0).fAngleTo({1, 0}), 2 * kPi); // same direction
    EXPECT_FLOAT_EQ(KS_VECTOR3(1, 0, 0).fAngleTo({0, 0, 0}), 2 * kPi);
    // Rounded lengths put dot / (|a| |b|) just above 1 for these; the angle stays a number.
    EXPECT_FLOAT_EQ(KS_VECTOR2(0.0137f, 0.291f).fAngleTo({0.0137f, 0.291f}), 2 * kPi);
    EXPECT_FLOAT_EQ(KS_VECTOR3(0.0137f, 0.291f, 0.3f).fAngleTo({0.0137f, 0.291f, 0.3f}), 2 * kPi);
    EXPECT_NEAR(KS_VECTOR3(1, 0, 1).fAngleTo({0, 1, 0}), kPi / 2, 1e-6); // x·oy·z > 0
}

} // namespace
