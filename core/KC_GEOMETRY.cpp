// Interpolation, Bezier curves, rotation, point mapping, polygon tests and small parsers.
#include "core/KC_GEOMETRY.h"

#include "core/KC_RANDOM.h"
#include "core/KC_RENDER.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

using KOR::KS_TRANSFORM3;

namespace {

// Radians in one full turn; fDampedWave uses it so that its frequency counts whole cycles per unit
// of t.
constexpr double kTwoPi = 2 * std::numbers::pi;

// The twelve interpolated components of a transform, by index: pivot, rotation, scale, position.
float& fComponent(KS_TRANSFORM3& transform, int index) {
    static constexpr KS_VECTOR3 KS_TRANSFORM3::*kVectors[4] = {
        &KS_TRANSFORM3::pivot, &KS_TRANSFORM3::rotation, &KS_TRANSFORM3::scale, &KS_TRANSFORM3::position};
    static constexpr float KS_VECTOR3::*kAxes[3] = {&KS_VECTOR3::x, &KS_VECTOR3::y, &KS_VECTOR3::z};
    // The quotient picks the vector and the remainder the axis: index 7 gives 2 and 1, which is
    // scale.y. Valid indices run from 0 to 11.
    return transform.*kVectors[index / 3].*kAxes[index % 3];
}
// The cast only reuses the lookup above; the component is read and returned by value, so the const
// transform is not changed.
float fComponent(const KS_TRANSFORM3& transform, int index) {
    return fComponent(const_cast<KS_TRANSFORM3&>(transform), index);
}
// Only the twelve components are copied, so anything else the transform holds in out stays as it
// was.
void fCopyComponents(KS_TRANSFORM3& out, const KS_TRANSFORM3& from) {
    for (int i = 0; i < 12; ++i)
        fComponent(out, i) = fComponent(from, i);
}

// Quadratic Bezier with end values a and c and control value b: 0, 10, 0 at t = 0.5 gives 5. The
// work is done in double, and callers round once to float.
double fQuad(double a, double b, double c, double t) {
    const double u = 1.0 - t;
    return a * u * u + 2.0 * t * u * b + t * t * c;
}
// Cubic Bezier with control values b and c: 0, 0, 10, 10 at t = 0.5 gives 3.75 + 1.25 = 5.
double fCubic(double a, double b, double c, double d, double t) {
    const double u = 1.0 - t;
    return a * u * u * u + 3.0 * t * u * u * b + 3.0 * t * t * u * c + t * t * t * d;
}

// Bernstein sum of the values get(0) ... get(n - 1), n >= 1 and 0 < t < 1.
template <typename Get> double fBernstein(int n, float t, Get get) {
    const double u = 1.0 - double{t};
    double binomial = 1.0;
    // Starts at u to the power n - 1 and loses one factor of u per step. That division is why
    // callers must handle t = 1 first, where u is zero.
    double falling = static_cast<float>(std::pow(u, n - 1));
    double rising = 1.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += binomial * falling * rising * get(i);
        // Steps to the next binomial coefficient without factorials: for n = 4 the values run 1,
        // 3, 3, 1.
        binomial *= static_cast<double>(n - 1 - i) / (i + 1);
        falling /= u;
        rising *= t;
    }
    return sum;
}

template <typename Vec> Vec fBezierVec(const Vec* points, int n, float t);
// No points give a zero vector. The exact comparisons return the end points without rounding and
// keep fBernstein away from t = 1; other values outside 0 to 1 extrapolate.
template <> KS_VECTOR2 fBezierVec(const KS_VECTOR2* p, int n, float t) {
    if (n <= 0 || !p) return {};
    if (t == 0.0f) return p[0];
    if (t == 1.0f) return p[n - 1];
    return {static_cast<float>(fBernstein(n, t, [p](int i) { return double{p[i].x}; })),
            static_cast<float>(fBernstein(n, t, [p](int i) { return double{p[i].y}; }))};
}
template <> KS_VECTOR3 fBezierVec(const KS_VECTOR3* p, int n, float t) {
    if (n <= 0 || !p) return {};
    if (t == 0.0f) return p[0];
    if (t == 1.0f) return p[n - 1];
    return {static_cast<float>(fBernstein(n, t, [p](int i) { return double{p[i].x}; })),
            static_cast<float>(fBernstein(n, t, [p](int i) { return double{p[i].y}; })),
            static_cast<float>(fBernstein(n, t, [p](int i) { return double{p[i].z}; }))};
}

// Σ w·p / Σ w with w = u³ for each vertex; false when the weights give no average.
template <typename Point>
bool fWeightedRandomAverage(const std::vector<Point>& polygon, double& x, double& y) {
    if (!kcRANDOM_CURRENT) return false;
    double sumX = 0.0, sumY = 0.0, sumW = 0.0;
    for (const Point& p : polygon) {
        const double u = kcRANDOM_CURRENT->fFloat(0.0f, 1.0f);
        // Cubing pushes most weights towards zero, so often one vertex dominates and results
        // spread towards the corners instead of gathering in the middle. A draw of 0.5 weighs only
        // 0.125.
        const double w = u * u * u;
        sumX += w * p.x;
        sumY += w * p.y;
        sumW += w;
    }
    // Covers an empty polygon as well as draws that are all zero, either of which would divide by
    // zero below.
    if (sumW == 0.0) return false;
    x = sumX / sumW;
    y = sumY / sumW;
    return true;
}

// Widening before the subtraction keeps the difference from being rounded to float. There is no
// clamping here; each caller decides about t outside 0 to 1.
float fLerpRaw(float a, float b, float t) {
    return static_cast<float>(a + double{t} * (double{b} - a));
}

} // namespace

// Does not clamp: from 0 to 10, t = 1.5 gives 15. The exact tests make the ends return a and b
// unrounded.
float fLerp(float a, float b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return fLerpRaw(a, b, t);
}

// Unlike fLerp, this clamps, so t = 1.5 returns b.
KS_VECTOR2 fLerp2(const KS_VECTOR2& a, const KS_VECTOR2& b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return {fLerpRaw(a.x, b.x, t), fLerpRaw(a.y, b.y, t)};
}

KS_VECTOR3 fLerp3(const KS_VECTOR3& a, const KS_VECTOR3& b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return {fLerpRaw(a.x, b.x, t), fLerpRaw(a.y, b.y, t), fLerpRaw(a.z, b.z, t)};
}

// The ends are exact, and t outside 0 to 1 extrapolates along the parabola, as in the vector forms
// below.
float fQuadBezier(float a, float b, float c, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return c;
    return static_cast<float>(fQuad(a, b, c, t));
}

KS_VECTOR2 fQuadBezier2(const KS_VECTOR2& a, const KS_VECTOR2& b, const KS_VECTOR2& c, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return c;
    return {static_cast<float>(fQuad(a.x, b.x, c.x, t)), static_cast<float>(fQuad(a.y, b.y, c.y, t))};
}

KS_VECTOR3 fQuadBezier3(const KS_VECTOR3& a, const KS_VECTOR3& b, const KS_VECTOR3& c, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return c;
    return {static_cast<float>(fQuad(a.x, b.x, c.x, t)), static_cast<float>(fQuad(a.y, b.y, c.y, t)),
            static_cast<float>(fQuad(a.z, b.z, c.z, t))};
}

// Treats t as fQuadBezier does: exact at 0 and 1, not clamped beyond them.
float fCubicBezier(float a, float b, float c, float d, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return d;
    return static_cast<float>(fCubic(a, b, c, d, t));
}

KS_VECTOR2 fCubicBezier2(const KS_VECTOR2& a, const KS_VECTOR2& b, const KS_VECTOR2& c, const KS_VECTOR2& d,
                         float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return d;
    return {static_cast<float>(fCubic(a.x, b.x, c.x, d.x, t)),
            static_cast<float>(fCubic(a.y, b.y, c.y, d.y, t))};
}

KS_VECTOR3 fCubicBezier3(const KS_VECTOR3& a, const KS_VECTOR3& b, const KS_VECTOR3& c, const KS_VECTOR3& d,
                         float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return d;
    return {static_cast<float>(fCubic(a.x, b.x, c.x, d.x, t)),
            static_cast<float>(fCubic(a.y, b.y, c.y, d.y, t)),
            static_cast<float>(fCubic(a.z, b.z, c.z, d.z, t))};
}

// The count is of points, so the degree is n - 1. One point gives a constant, and none gives 0.
float fBezierN(const float* points, int n, float t) {
    if (n <= 0 || !points) return 0.0f;
    if (t == 0.0f) return points[0];
    if (t == 1.0f) return points[n - 1];
    return static_cast<float>(fBernstein(n, t, [points](int i) { return double{points[i]}; }));
}

KS_VECTOR2 fBezierN2(const KS_VECTOR2* points, int n, float t) {
    return fBezierVec(points, n, t);
}
KS_VECTOR2 fBezierN2(const std::vector<KS_VECTOR2>& points, float t) {
    return fBezierVec(points.data(), static_cast<int>(points.size()), t);
}
KS_VECTOR3 fBezierN3Array(const KS_VECTOR3* points, int n, float t) {
    return fBezierVec(points, n, t);
}
KS_VECTOR3 fBezierN3(const std::vector<KS_VECTOR3>& points, float t) {
    return fBezierVec(points.data(), static_cast<int>(points.size()), t);
}

void fLerpTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& from, const KS_TRANSFORM3& to, float t) {
    if (t <= 0.0f) return fCopyComponents(out, from);
    if (t >= 1.0f) return fCopyComponents(out, to);
    for (int i = 0; i < 12; ++i) {
        const float a = fComponent(from, i);
        const float b = fComponent(to, i);
        // A component that is equal in both keys is not written, so out keeps what it held there.
        // The clamped ends above copy all twelve.
        if (a != b) fComponent(out, i) = fLerpRaw(a, b, t);
    }
}

// Clamps t, unlike the scalar fQuadBezier, and writes every component. Each is read from all keys
// before it is written, so out may be one of the keys.
void fQuadBezierTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& k0, const KS_TRANSFORM3& k1,
                          const KS_TRANSFORM3& k2, float t) {
    if (t <= 0.0f) return fCopyComponents(out, k0);
    if (t >= 1.0f) return fCopyComponents(out, k2);
    for (int i = 0; i < 12; ++i)
        fComponent(out, i) =
            static_cast<float>(fQuad(fComponent(k0, i), fComponent(k1, i), fComponent(k2, i), t));
}

// Same clamping and component order as the quadratic form, with k1 and k2 as control keys that the
// curve generally does not pass through.
void fCubicBezierTransform(KS_TRANSFORM3& out, const KS_TRANSFORM3& k0, const KS_TRANSFORM3& k1,
                           const KS_TRANSFORM3& k2, const KS_TRANSFORM3& k3, float t) {
    if (t <= 0.0f) return fCopyComponents(out, k0);
    if (t >= 1.0f) return fCopyComponents(out, k3);
    for (int i = 0; i < 12; ++i)
        fComponent(out, i) = static_cast<float>(
            fCubic(fComponent(k0, i), fComponent(k1, i), fComponent(k2, i), fComponent(k3, i), t));
}

// Acts only at the ends: for t strictly between 0 and 1, or without keys, out is left untouched.
void fSnapKey(KS_TRANSFORM3& out, const KS_TRANSFORM3* keys, int count, float t) {
    if (count <= 0 || !keys) return;
    if (t <= 0.0f)
        fCopyComponents(out, keys[0]);
    else if (t >= 1.0f)
        fCopyComponents(out, keys[count - 1]);
}

// The low bound is tested first and wins if the bounds are swapped: value 5 with low 10 and high 0
// gives 10. A NaN value fails both tests and is returned.
float fClamp(float value, float low, float high) {
    if (low >= value) return low;
    if (value >= high) return high;
    return value;
}

float fDampedWave(float t, float frequency, float amplitude, float damping) {
    // The envelope is a divisor, so positive damping shrinks the wave as t grows. With frequency
    // 1, amplitude 10 and damping 0, t = 0.25 gives the full 10.
    const auto e = static_cast<float>(std::exp(kTwoPi * damping * t));
    // The divisor gets this small once damping times t falls below about -1.1; returning 0 keeps
    // the quotient from growing without bound.
    if (std::fabs(e) < 0.001f) return 0.0f;
    return static_cast<float>(amplitude * std::sin(kTwoPi * frequency * t) / e);
}

void fRotateAboutInt(float cx, float cy, KS_POINT2& point, float angle) {
    // Leaving early also spares the point the trip through float, which cannot hold every integer
    // above 2^24.
    if (angle == 0.0f) return;
    auto x = static_cast<float>(point.x);
    auto y = static_cast<float>(point.y);
    fRotateAbout(cx, cy, x, y, angle);
    // The casts cut towards zero instead of rounding, so 9.99 becomes 9, and repeated small
    // rotations can drift.
    point.fSet(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

KS_VECTOR2 fRotatePoint(float cx, float cy, float x, float y, float angle) {
    fRotateAbout(cx, cy, x, y, angle);
    return {x, y};
}

// Turns the point back about the position first, then takes position minus point plus pivot and
// multiplies by the scale. Without rotation, at position 100, pivot 10 and scale 1, an x of 90
// becomes 20.
void fToLocal(float& x, float& y, const KS_TRANSFORM3& t) {
    fRotateAbout(t.position.x, t.position.y, x, y, -t.rotation.z);
    x = static_cast<float>((double{t.position.x} - x + t.pivot.x) * t.scale.x);
    y = static_cast<float>((double{t.position.y} - y + t.pivot.y) * t.scale.y);
}

// Takes point minus position plus pivot and leaves the scale out. Both the rotation and the final
// offset cut fractions towards zero.
void fToLocalInt(KS_POINT2& point, const KS_TRANSFORM3& t) {
    fRotateAboutInt(t.position.x, t.position.y, point, -t.rotation.z);
    point.x = static_cast<int32_t>(static_cast<double>(point.x) - t.position.x + t.pivot.x);
    point.y = static_cast<int32_t>(static_cast<double>(point.y) - t.position.y + t.pivot.y);
}

// All four comparisons are strict, so a point on an edge is outside and a rectangle without width
// or height contains nothing.
bool fPointInRect(KS_POINT2 point, float left, float top, float right, float bottom) {
    return left < point.x && point.x < right && top < point.y && point.y < bottom;
}

// Counts the edges crossed to the left of the point, on its own height; an odd number means
// inside.
bool fPointInPolygon(const std::vector<KS_VECTOR2>& polygon, float x, float y) {
    bool inside = false;
    // Starting j at the last vertex closes the outline. For an empty polygon the subtraction
    // wraps, but the loop never runs and the result is false.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const KS_VECTOR2& a = polygon[i];
        const KS_VECTOR2& b = polygon[j];
        // Each edge includes its upper y value but not its lower one, so a corner shared by a
        // rising and a further rising edge counts once. A horizontal edge never passes, which
        // keeps the division below from a zero divisor.
        if (((y > a.y && y <= b.y) || (y > b.y && y <= a.y)) &&
            x > a.x + (double{b.x} - a.x) * (double{y} - a.y) / (double{b.y} - a.y))
            inside = !inside;
    }
    return inside;
}

bool fPointInPolygonInt(const std::vector<KS_POINT2>& polygon, int32_t x, int32_t y) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const KS_POINT2& a = polygon[i];
        const KS_POINT2& b = polygon[j];
        // The product needs 64 bits: differences of 50000 already multiply to 2500000000, beyond
        // int32. The division cuts towards zero, so for an edge from (0, 0) to (10, 3) at y = 1
        // the crossing is 3 and x must be at least 4.
        if (((y > a.y && y <= b.y) || (y > b.y && y <= a.y)) &&
            a.x + ((int64_t{y} - a.y) * (int64_t{b.x} - a.x)) / (int64_t{b.y} - a.y) < x)
            inside = !inside;
    }
    return inside;
}

bool fPointInPlacedPolygon(const std::vector<KS_VECTOR2>& polygon, float x, float y,
                           const KS_TRANSFORM3& transform) {
    const KS_TRANSFORM3 world = transform.fGetWorld();
    // Only the world position is applied, so the vertices are taken as offsets from it, without
    // its rotation or scale.
    return fPointInPolygon(polygon, x - world.position.x, y - world.position.y);
}

bool fPointInPlacedPolygon(const std::vector<KS_POINT2>& polygon, int32_t x, int32_t y,
                           const KS_TRANSFORM3& transform) {
    const KS_TRANSFORM3 world = transform.fGetWorld();
    // The position is cut to whole numbers before the subtraction, so 10.9 counts as 10.
    return fPointInPolygonInt(polygon, x - static_cast<int32_t>(world.position.x),
                              y - static_cast<int32_t>(world.position.y));
}

// An average with weights of zero or more stays within a convex polygon but can fall outside a
// concave one. Without a random source or a usable weight sum the first vertex is returned.
KS_VECTOR2 fRandomPointInPolygon(const std::vector<KS_VECTOR2>& polygon) {
    if (polygon.empty()) return {};
    double x = 0.0, y = 0.0;
    if (!fWeightedRandomAverage(polygon, x, y)) return polygon[0];
    return {static_cast<float>(x), static_cast<float>(y)};
}

KS_POINT2 fRandomPointInPolygon(const std::vector<KS_POINT2>& polygon) {
    if (polygon.empty()) return {};
    double x = 0.0, y = 0.0;
    if (!fWeightedRandomAverage(polygon, x, y)) return polygon[0];
    // Cutting the fractions moves the point by less than one unit on each axis, towards zero.
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

float fDistance(float x1, float y1, float x2, float y2) {
    const double dx = double{x1} - x2;
    const double dy = double{y1} - y2;
    // Squaring in double keeps large float differences from overflowing: 1e30 squared would not
    // fit in a float.
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float fDistanceInt(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Exact for every int32 difference below 2^26, and never overflowing.
    const auto dx = static_cast<double>(int64_t{x1} - x2);
    const auto dy = static_cast<double>(int64_t{y1} - y2);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

KS_VECTOR3 fVector3Zero() {
    return {};
}

KS_COLOR fColorFromHex(std::string_view text) {
    // strtoul needs a terminated text, which a view does not promise. Parsing stops at the first
    // character that is no hex digit, and a text without digits gives 0.
    const std::string copy(text);
    return KS_COLOR(static_cast<uint32_t>(std::strtoul(copy.c_str(), nullptr, 16)));
}

int32_t fHotSpotFromName(std::string_view name) {
    static constexpr std::string_view kNames[9] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                                   "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    // The table index is the code: "HS_UR" gives 2 and "HS_MR" gives 5. Names must match exactly,
    // and an unknown one gets 4, the same as "HS_MID".
    for (int32_t code = 0; code < 9; ++code)
        if (name == kNames[code]) return code;
    return 4;
}

void fSplitTime(float seconds, int32_t& hours, int32_t& minutes, int32_t& secs) {
    hours = static_cast<int32_t>(seconds / 3600.0f);
    // The fraction is dropped before the split: 3725.9 gives 1 hour, a rest of 125, and so 2
    // minutes and 5 seconds.
    const int32_t rest = static_cast<int32_t>(seconds) % 3600;
    minutes = rest / 60;
    secs = rest % 60;
}

std::wstring fFormatTime(float seconds) {
    int32_t hours = 0, minutes = 0, secs = 0;
    fSplitTime(seconds, hours, minutes, secs);
    char text[48];
    // Hours appear only when there are some: 125 seconds give "02:05" and 3725 give "01:02:05".
    // The width of 2 is a minimum, so 100 hours print all three digits.
    if (hours > 0)
        std::snprintf(text, sizeof text, "%0*i:%0*i:%0*i", 2, hours, 2, minutes, 2, secs);
    else
        std::snprintf(text, sizeof text, "%0*i:%0*i", 2, minutes, 2, secs);
    // The text holds only digits, colons and possibly a minus sign, so widening each char is a
    // sufficient conversion.
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// Pairs with fPlatformFromLetter: feeding a returned name back in yields the same code for 0 to 3.
// Codes beyond those fall back to "win".
const char* fPlatformName(int32_t platform) {
    switch (platform) {
    case 1:
        return "osx";
    case 2:
        return "ios";
    case 3:
        return "and";
    default:
        return "win";
    }
}

int32_t fPlatformFromLetter(std::string_view text) {
    // Only the first letter counts, in either case. Empty or unknown text gives 0, the code that
    // fPlatformName turns into "win".
    if (text.empty()) return 0;
    switch (text[0]) {
    case 'A':
    case 'a':
        return 3;
    case 'I':
    case 'i':
        return 2;
    case 'O':
    case 'o':
        return 1;
    default:
        return 0;
    }
}

uint32_t fFloatBits(float value) {
    // Keeps the bit pattern instead of converting the number: 1.0f gives 0x3F800000, not 1.
    return std::bit_cast<uint32_t>(value);
}

void fSetVertexPosition(KS_VERTEX& vertex, float x, float y, float z) {
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
}

void fSetVertexColor(KS_VERTEX& vertex, uint32_t argb) {
    vertex.color.fSetArgb(argb);
}

void fSetVertexUV(KS_VERTEX& vertex, float u, float v) {
    vertex.u = u;
    vertex.v = v;
}

void fTransformPoint(float& x, float& y, float& z, const float* m) {
    // The inputs are copied first because x is overwritten before y and z are computed from it.
    // The point is a row vector, so the translation sits in m[12] to m[14]; the fourth column is
    // not read and no perspective division takes place.
    const double px = x, py = y, pz = z;
    x = static_cast<float>(px * m[0] + py * m[4] + pz * m[8] + m[12]);
    y = static_cast<float>(px * m[1] + py * m[5] + pz * m[9] + m[13]);
    z = static_cast<float>(px * m[2] + py * m[6] + pz * m[10] + m[14]);
}
