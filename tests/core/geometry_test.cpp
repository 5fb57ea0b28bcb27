// Interpolation, Bezier curves, rotation, point mapping, polygons, anchors, times and platform names.
#include "core/KC_GEOMETRY.h"

#include "core/KC_RANDOM.h"
#include "core/KC_RENDER.h"
#include "core/KS_MATRIX4.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using KOR::KS_TRANSFORM3;

// The nearest float to π/2 lies slightly above it, so its cosine comes out near -4.4e-8 rather
// than 0. That is why the quarter turns in floats below are compared with a tolerance.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

TEST(Geometry, LerpAndBezierEnds) {
    EXPECT_EQ(fLerp(2, 4, 0.5f), 3.0f);
    // a + (b - a) would round 0.1 + (0.7 - 0.1) away from 0.7.
    EXPECT_EQ(fLerp(0.1f, 0.7f, 1.0f), 0.7f);
    // Floats near 1e8 are 8 apart, so b - a would round to -1e8 and a + (b - a) would give 0
    // instead of 1.
    EXPECT_EQ(fLerp(1e8f, 1.0f, 1.0f), 1.0f);
    // The scalar form extrapolates: t = 2 gives 20. The vector forms in the next lines clamp t to
    // 0..1, so 2 gives the end point and -1 the start point.
    EXPECT_EQ(fLerp(0, 10, 2), 20.0f);
    EXPECT_EQ(fLerp2({0, 0}, {10, 20}, 2), KS_VECTOR2(10, 20));
    EXPECT_EQ(fLerp3({1, 2, 3}, {5, 6, 7}, -1), KS_VECTOR3(1, 2, 3));
    EXPECT_EQ(fLerp3({0, 0, 0}, {4, 8, 12}, 0.25f), KS_VECTOR3(1, 2, 3));

    // Quadratic weights at 0.5 are 1/4, 1/2, 1/4, so the control value 1 alone contributes 0.5.
    // The cubic weights 1/8, 3/8, 3/8, 1/8 give (3 + 1) / 8 = 0.5.
    EXPECT_EQ(fQuadBezier(0, 1, 0, 0.5f), 0.5f);
    EXPECT_EQ(fCubicBezier(0, 0, 1, 1, 0.5f), 0.5f);
    // At t = 1 the end value must come back bit for bit, with nothing left over from the large
    // control values.
    EXPECT_EQ(fQuadBezier(0.1f, 5, 0.7f, 1), 0.7f);
    EXPECT_EQ(fCubicBezier(0.1f, 5, 6, 0.7f, 1), 0.7f);
    EXPECT_EQ(fQuadBezier2({0, 0}, {1, 2}, {2, 0}, 0.5f), KS_VECTOR2(1, 1));
    // x is 3/8 * 3 + 1/8 * 3 = 1.5, and z is 3/8 * 3 twice = 2.25.
    EXPECT_EQ(fCubicBezier3({0, 0, 0}, {0, 0, 3}, {3, 0, 3}, {3, 0, 0}, 0.5f), KS_VECTOR3(1.5f, 0, 2.25f));
}

// Checks the general n-point sum against the fixed formulas for two and three points. Results may
// differ in the last bits because the terms are computed in another way, hence EXPECT_FLOAT_EQ.
TEST(Geometry, BernsteinMatchesTheClosedForms) {
    const float two[] = {2, 6};
    const float three[] = {1, -4, 9};
    const std::vector<KS_VECTOR3> quad = {{0, 0, 0}, {1, 2, 3}, {4, -1, 2}};
    const std::vector<KS_VECTOR2> line = {{0, 0}, {8, 4}};
    // 0 and 1 are in the list because there all weights but one vanish, and the remaining one
    // contains a zeroth power that must count as 1.
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_FLOAT_EQ(fBezierN(two, 2, t), fLerp(2, 6, t)) << t;
        EXPECT_FLOAT_EQ(fBezierN(three, 3, t), fQuadBezier(1, -4, 9, t)) << t;
        const KS_VECTOR3 n = fBezierN3(quad, t);
        const KS_VECTOR3 q = fQuadBezier3(quad[0], quad[1], quad[2], t);
        EXPECT_FLOAT_EQ(n.x, q.x) << t;
        EXPECT_FLOAT_EQ(n.y, q.y) << t;
        EXPECT_FLOAT_EQ(n.z, q.z) << t;
        // The pointer form must agree exactly with the vector form, not just closely.
        EXPECT_EQ(fBezierN3Array(quad.data(), 3, t), n) << t;
        const KS_VECTOR2 l = fBezierN2(line, t);
        EXPECT_FLOAT_EQ(l.x, 8 * t);
        EXPECT_FLOAT_EQ(l.y, 4 * t);
    }
    // No points give zero, in the scalar and in the vector form, and a single point gives that
    // point for a t in the middle.
    EXPECT_EQ(fBezierN(three, 0, 0.5f), 0.0f);
    EXPECT_EQ(fBezierN3({}, 0.5f), KS_VECTOR3());
    const float single[] = {7};
    EXPECT_EQ(fBezierN(single, 1, 0.5f), 7.0f);
}

TEST(Geometry, TransformInterpolation) {
    KS_TRANSFORM3 from, to, other;
    from.fSetPosition(0, 10, 0);
    to.fSetPosition(100, 10, 0);
    from.fSetScale(2, 2, 2);
    to.fSetScale(2, 2, 2);
    // out starts with values found in neither key, so a component that the interpolation leaves
    // alone can be told from one that it writes.
    KS_TRANSFORM3 out;
    out.tag = 9;
    out.parent = &other;
    out.fSetScale(5, 6, 7);
    out.fSetPosition(-1, -2, -3);

    fLerpTransform(out, from, to, 0.5f);
    EXPECT_EQ(out.position, KS_VECTOR3(50, -2, -3)); // y and z equal in both keys: kept
    EXPECT_EQ(out.scale, KS_VECTOR3(5, 6, 7));
    // Past the end the last key's position and scale are copied whole, including the components
    // equal in both keys that the call at 0.5 kept. The tag and the parent belong to out and
    // survive both calls.
    fLerpTransform(out, from, to, 1.5f);
    EXPECT_EQ(out.position, KS_VECTOR3(100, 10, 0));
    EXPECT_EQ(out.scale, KS_VECTOR3(2, 2, 2));
    EXPECT_EQ(out.tag, 9u);
    EXPECT_EQ(out.parent, &other);

    KS_TRANSFORM3 mid;
    mid.fSetPosition(50, 110, 0);
    // y is 10/4 + 110/2 + 10/4 = 60, so the curve reaches only halfway from the keys at 10 to the
    // control point at 110.
    fQuadBezierTransform(out, from, mid, to, 0.5f);
    EXPECT_EQ(out.position, KS_VECTOR3(50, 60, 0));
    fCubicBezierTransform(out, from, mid, mid, to, 0);
    EXPECT_EQ(out.position, from.position);

    const KS_TRANSFORM3 keys[] = {from, mid, to};
    fSnapKey(out, keys, 3, 1);
    EXPECT_EQ(out.position, to.position);
    // The middle key is not picked at 0.5: out holds the last key from the call before and must
    // still hold it.
    fSnapKey(out, keys, 3, 0.5f);
    EXPECT_EQ(out.position, to.position);
    fSnapKey(out, keys, 3, -1);
    EXPECT_EQ(out.position, from.position);
    EXPECT_EQ(out.parent, &other);
}

TEST(Geometry, ClampAndWave) {
    EXPECT_EQ(fClamp(5, 0, 3), 3.0f);
    EXPECT_EQ(fClamp(-1, 0, 3), 0.0f);
    EXPECT_EQ(fClamp(2, 0, 3), 2.0f);
    // The low bound is tested first: 2 < 3 returns 3. Testing the high bound first would return 0.
    EXPECT_EQ(fClamp(2, 3, 0), 3.0f); // low wins when the bounds are swapped
    EXPECT_NEAR(fDampedWave(0.25f, 1, 2, 0), 2.0f, 1e-6);
    // A quarter of the wave is the angle π/2, where the sine is 1. Damping 1 divides the amplitude
    // 2 by e^(π/2), about 4.81, which leaves about 0.416.
    EXPECT_NEAR(fDampedWave(0.25f, 1, 2, 1), 2.0f / std::exp(std::numbers::pi_v<float> / 2), 1e-5);
    // Negative damping makes the divisor shrink: e^(-4π) is about 3.5e-6. Below the limit the wave
    // is 0 instead of a huge value.
    EXPECT_EQ(fDampedWave(2, 1, 2, -1), 0.0f); // divisor below 0.001
}

TEST(Geometry, Rotation) {
    float x = 0.1f, y = -7.3f;
    // Angle 0 must return the input unchanged. Subtracting the centre and adding it again could
    // already lose the last bits of 0.1.
    fRotateAbout(3, 4, x, y, 0);
    EXPECT_EQ(x, 0.1f);
    EXPECT_EQ(y, -7.3f);
    // An assignment is an lvalue in C++, so x and y are set first and then passed by reference.
    // The offset (10, 0) turns to (0, 10): a positive angle takes +x to +y.
    fRotateAbout(100, 50, x = 110, y = 50, kHalfPi);
    EXPECT_NEAR(x, 100, 1e-5);
    EXPECT_NEAR(y, 60, 1e-5);
    const KS_VECTOR2 r = fRotatePoint(0, 0, 1, 0, -kHalfPi);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, -1, 1e-6);
    KS_POINT2 p(110, 50);
    fRotateAboutInt(100, 50, p, kHalfPi);
    EXPECT_EQ(p, KS_POINT2(100, 60));
}

TEST(Geometry, ToLocal) {
    KS_TRANSFORM3 t;
    t.fSetPosition(100, 50, 0);
    t.fSetPivot(20, 10, 0);
    t.fSetScale(2, 3, 1);
    float x = 90, y = 45;
    // Takes position minus point plus pivot, times scale: x = (100 - 90 + 20) * 2 = 60 and y = (50
    // - 45 + 10) * 3 = 45. The integer form below uses point minus position and no scale, giving
    // (10, 5), so the two are not interchangeable.
    fToLocal(x, y, t);
    EXPECT_EQ(x, (100 - 90 + 20) * 2.0f);
    EXPECT_EQ(y, (50 - 45 + 10) * 3.0f);

    KS_POINT2 p(90, 45);
    fToLocalInt(p, t);
    EXPECT_EQ(p, KS_POINT2(90 - 100 + 20, 45 - 50 + 10)); // no scale
    t.fSetRotationZ(kHalfPi);
    p.fSet(100, 60); // rotated back by -π/2 about (100, 50): (110, 50)
    fToLocalInt(p, t);
    EXPECT_EQ(p, KS_POINT2(30, 10));
}

// All four edges count as outside, one case for each, and (1, 9) shows that the last whole pixel
// before an edge is still inside.
TEST(Geometry, PointInRectExcludesEdges) {
    struct Case {
        KS_POINT2 p;
        bool inside;
    } cases[] = {{{5, 5}, true},  {{0, 5}, false},  {{10, 5}, false},
                 {{5, 0}, false}, {{5, 10}, false}, {{1, 9}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(fPointInRect(c.p, 0, 0, 10, 10), c.inside) << c.p.fToString();
}

TEST(Geometry, PointInPolygonTable) {
    const std::vector<KS_VECTOR2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<KS_POINT2> squareInt = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // An L shape, to catch a convex-only test.
    const std::vector<KS_POINT2> ell = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    // (5, 5) and (8, 8) lie in the notch of the L, inside its bounding square but outside the
    // shape. No point lies on an edge, so the table fixes no rule for edges.
    struct Case {
        int x, y;
        bool inSquare, inEll;
    } cases[] = {
        {5, 5, true, false},   {15, 5, false, false}, {2, 8, true, true},  {8, 2, true, true},
        {-1, 5, false, false}, {5, -1, false, false}, {8, 8, true, false}, {3, 3, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fPointInPolygon(square, c.x, c.y), c.inSquare) << c.x << "," << c.y;
        EXPECT_EQ(fPointInPolygonInt(squareInt, c.x, c.y), c.inSquare) << c.x << "," << c.y;
        EXPECT_EQ(fPointInPolygonInt(ell, c.x, c.y), c.inEll) << c.x << "," << c.y;
    }
    EXPECT_FALSE(fPointInPolygon({}, 0, 0));
    EXPECT_FALSE(fPointInPolygonInt({}, 0, 0));

    // The parent's position is added to the child's: the polygon stands at (100.9, 200). In floats
    // (105, 205) becomes (4.1, 5), which is inside.
    KS_TRANSFORM3 parent, t;
    parent.fSetPosition(100, 0, 0);
    t.fSetPosition(0.9f, 200, 0);
    t.parent = &parent;
    EXPECT_TRUE(fPointInPlacedPolygon(square, 105, 205, t));
    EXPECT_FALSE(fPointInPlacedPolygon(square, 5, 5, t));
    EXPECT_TRUE(fPointInPlacedPolygon(squareInt, 101, 201, t)); // position x truncated to 100
    // With the position truncated to 100 the local point is (0, 1), on the left edge, which counts
    // as outside here.
    EXPECT_FALSE(fPointInPlacedPolygon(squareInt, 100, 201, t));
}

TEST(Geometry, RandomPointInPolygon) {
    const std::vector<KS_VECTOR2> triangle = {{0, 0}, {100, 0}, {0, 100}};
    // Same seed as current, so reference can replay the draws. It must be built first, because the
    // generator built last becomes the current one.
    KC_RANDOM reference(5);
    KC_RANDOM current(5); // the newest generator is kcRANDOM_CURRENT
    ASSERT_EQ(kcRANDOM_CURRENT, &current);

    // One fFloat (0, 1) per vertex, in vertex order, weighted by its cube.
    const KS_VECTOR2 p = fRandomPointInPolygon(triangle);
    double w[3], sum = 0;
    // The inner assignment stores the weight before the sum takes it up.
    for (double& wi : w)
        sum += wi = std::pow(reference.fFloat(0, 1), 3);
    // Equal states after three draws prove that the function drew exactly once per vertex.
    EXPECT_EQ(current.state, reference.state);
    // Only the second vertex has x other than 0 and only the third has y other than 0, so the
    // weighted mean shrinks to one term on each axis.
    EXPECT_FLOAT_EQ(p.x, static_cast<float>(100 * w[1] / sum));
    EXPECT_FLOAT_EQ(p.y, static_cast<float>(100 * w[2] / sum));

    const std::vector<KS_POINT2> square = {{0, 0}, {9, 0}, {9, 9}, {0, 9}};
    for (int i = 0; i < 200; ++i) {
        const KS_VECTOR2 v = fRandomPointInPolygon(triangle);
        // The three bounds are the sides of the triangle. The small allowance covers rounding near
        // the slanted side.
        EXPECT_TRUE(v.x >= 0 && v.y >= 0 && v.x + v.y <= 100.001f) << v.fToString();
        const KS_POINT2 q = fRandomPointInPolygon(square);
        EXPECT_TRUE(q.x >= 0 && q.x <= 9 && q.y >= 0 && q.y <= 9) << q.fToString();
    }
    const KS_VECTOR2 single = fRandomPointInPolygon(std::vector<KS_VECTOR2>{{3, 4}});
    EXPECT_FLOAT_EQ(single.x, 3);
    EXPECT_FLOAT_EQ(single.y, 4);
    EXPECT_EQ(fRandomPointInPolygon(std::vector<KS_VECTOR2>{}), KS_VECTOR2());

    // Without a generator the first vertex is the answer. The pointer is put back afterwards, and
    // EXPECT rather than ASSERT lets that happen even when the check fails.
    KC_RANDOM* saved = kcRANDOM_CURRENT;
    kcRANDOM_CURRENT = nullptr;
    EXPECT_EQ(fRandomPointInPolygon(triangle), triangle[0]);
    kcRANDOM_CURRENT = saved;
}

TEST(Geometry, Distances) {
    EXPECT_EQ(fDistance(1, 1, 4, 5), 5.0f);
    EXPECT_EQ(fDistanceInt(-3, 0, 0, 4), 5.0f);
    // The difference of 4,000,000,000 does not fit a signed 32-bit int, so it must be taken in a
    // wider or floating type.
    EXPECT_EQ(fDistanceInt(-2000000000, 0, 2000000000, 0), 4e9f); // no integer overflow
    EXPECT_EQ(fVector3Zero(), KS_VECTOR3(0, 0, 0));
}

// Parsing skips leading blanks and an optional 0x and stops at the first character that is no hex
// digit. Six digits leave alpha at 0, as no opaque default is filled in.
TEST(Geometry, ColorFromHex) {
    struct Case {
        const char* text;
        uint32_t argb;
    } cases[] = {{"FF00FF00", 0xFF00FF00u},
                 {"0x80ff0000", 0x80FF0000u},
                 {"  ffffff", 0x00FFFFFFu},
                 {"12zz", 0x12u},
                 {"", 0u},
                 {"zz", 0u}};
    for (const auto& c : cases)
        EXPECT_EQ(fColorFromHex(c.text).fGetArgb(), c.argb) << c.text;
}

// The array index is the expected code. Matching is exact in case and length, and code 4 is both
// HS_MID and the answer for unknown names, so a caller cannot tell the two apart.
TEST(Geometry, HotSpotNames) {
    const char* names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID", "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int code = 0; code < 9; ++code)
        EXPECT_EQ(fHotSpotFromName(names[code]), code) << names[code];
    for (const char* other : {"hs_ul", "HS_UL ", "", "HS_MIDDLE", "HS"})
        EXPECT_EQ(fHotSpotFromName(other), 4);
}

// Fractions are cut, not rounded: 3599.9 stays 59:59. The hours appear in the text once they are
// above 0 and do not wrap at a day: 90061 = 25 * 3600 + 60 + 1.
TEST(Geometry, TimesTable) {
    struct Case {
        float seconds;
        int h, m, s;
        const wchar_t* text;
    } cases[] = {
        {3725, 1, 2, 5, L"01:02:05"},   {65, 0, 1, 5, L"01:05"},        {0, 0, 0, 0, L"00:00"},
        {59.9f, 0, 0, 59, L"00:59"},    {3599.9f, 0, 59, 59, L"59:59"}, {3600, 1, 0, 0, L"01:00:00"},
        {90061, 25, 1, 1, L"25:01:01"},
    };
    for (const auto& c : cases) {
        // Starting at -1 exposes an output that fSplitTime fails to write.
        int h = -1, m = -1, s = -1;
        fSplitTime(c.seconds, h, m, s);
        EXPECT_EQ(h, c.h) << c.seconds;
        EXPECT_EQ(m, c.m) << c.seconds;
        EXPECT_EQ(s, c.s) << c.seconds;
        EXPECT_EQ(fFormatTime(c.seconds), c.text) << c.seconds;
    }
}

TEST(Geometry, PlatformNamesAndBits) {
    EXPECT_STREQ(fPlatformName(0), "win");
    EXPECT_STREQ(fPlatformName(1), "osx");
    EXPECT_STREQ(fPlatformName(2), "ios");
    EXPECT_STREQ(fPlatformName(3), "and");
    EXPECT_STREQ(fPlatformName(-1), "win");
    struct Case {
        const char* text;
        int code;
    } letters[] = {{"Android", 3}, {"a", 3}, {"iOS", 2}, {"I", 2}, {"osx", 1}, {"O", 1}, {"win", 0}, {"", 0}};
    // The first letter decides, in either case. Empty text gives 0, the code of "win", just as
    // fPlatformName(-1) gives "win".
    for (const auto& c : letters)
        EXPECT_EQ(fPlatformFromLetter(c.text), c.code) << c.text;
    EXPECT_EQ(fFloatBits(1.0f), 0x3F800000u);
    // -0.0f equals 0.0f in a comparison, but its bits keep the sign.
    EXPECT_EQ(fFloatBits(-0.0f), 0x80000000u);
}

TEST(Geometry, VertexAccessors) {
    // Zeroed first, so the last check can show that the setters leave the normal alone.
    KS_VERTEX v{};
    fSetVertexPosition(v, 1, 2, 3);
    fSetVertexColor(v, 0x80FF0010u);
    fSetVertexUV(v, 0.25f, 0.75f);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.z, 3.0f);
    EXPECT_EQ(v.color.fGetArgb(), 0x80FF0010u);
    EXPECT_EQ(v.color.b, 0x10); // bytes B, G, R, A as the device reads them
    EXPECT_EQ(v.u, 0.25f);
    EXPECT_EQ(v.v, 0.75f);
    EXPECT_EQ(v.nx, 0.0f);
}

TEST(Geometry, TransformPointByRowVector) {
    // Scale 2, a 90° turn about z and a translation (10, 20, 30), row by row.
    const float m[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1};
    float x = 1, y = 2, z = 3;
    // Each result needs the original x, y and z although they are overwritten in place: y is 1 * 2
    // + 20 = 22, but would be 32 if it used the new x of 6.
    fTransformPoint(x, y, z, m);
    EXPECT_EQ(x, 1 * 0 + 2 * -2 + 10.0f);
    EXPECT_EQ(y, 1 * 2 + 2 * 0 + 20.0f);
    EXPECT_EQ(z, 3 * 2 + 30.0f);

    // The renderer's matrix layout agrees.
    KS_MATRIX4 matrix;
    matrix.fSetRotationZ(0.7f);
    matrix.fTranslate(5, -6, 7);
    matrix.fScale(2, 3, 4);
    KS_VECTOR3 v(1.5f, -2.5f, 0.5f);
    // Copied before the matrix transforms v in place, so both functions start from the same point.
    x = v.x, y = v.y, z = v.z;
    matrix.fTransformPoint(v);
    fTransformPoint(x, y, z, matrix.fGetFloats());
    EXPECT_NEAR(x, v.x, 1e-5);
    EXPECT_NEAR(y, v.y, 1e-5);
    EXPECT_NEAR(z, v.z, 1e-5);
}

} // namespace
