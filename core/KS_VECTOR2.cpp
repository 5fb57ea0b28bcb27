// Angles and text form of the 2D vector.
#include "core/KS_VECTOR2.h"

#include "core/KC_STRINGS.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Computes angles in double precision and narrows them to float, rotates points in place, and
// turns a vector into text and back through the KC_STRINGS helpers.
float KS_VECTOR2::fAngle() const {
    constexpr double kPi = std::numbers::pi;
    if (x == 0.0f)
        return y > 0.0f ? static_cast<float>(kPi / 2) : y < 0.0f ? static_cast<float>(kPi * 1.5) : 0.0f;
    // atan covers half a turn, so the quadrant is corrected below: (-1, 1) gives -π/4 + π = 3π/4,
    // and (1, -1) gives -π/4 + 2π = 7π/4.
    const double theta = std::atan(double{y} / x);
    if (x < 0.0f) return static_cast<float>(theta + kPi);
    return static_cast<float>(y >= 0.0f ? theta : theta + 2 * kPi);
}

float KS_VECTOR2::fAngleTo(KS_VECTOR2 o) const {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const double product = double{fLength()} * o.fLength();
    if (product == 0.0) return static_cast<float>(kTwoPi);
    // Rounding can push the quotient just past 1, where acos returns NaN; hence the clamp.
    const auto angle =
        static_cast<float>(std::acos(std::clamp((double{x} * o.x + double{y} * o.y) / product, -1.0, 1.0)));
    const auto cross = static_cast<float>(double{x} * o.y - double{y} * o.x);
    // The cross product's sign picks the side: (1, 0) to (0, 1) gives π/2, the reverse 3π/2.
    return cross > 0.0f ? angle : static_cast<float>(kTwoPi - angle);
}

const char* KS_VECTOR2::fToString() const {
    thread_local char text[128];
    const float values[] = {x, y};
    return fWriteFixed3(text, sizeof text, values, 2);
}

void KS_VECTOR2::fFromString(std::string_view text) {
    float values[2];
    if (fReadFloats(text, values, 2)) fSet(values[0], values[1]);
}

void fRotateAbout(float cx, float cy, float& x, float& y, float angle) {
    if (angle == 0.0f) return;
    // Both offsets are taken before x is overwritten, because the new y needs the old x.
    const float dx = x - cx;
    const float dy = y - cy;
    const double s = std::sin(double{angle});
    const double c = static_cast<float>(std::cos(double{angle}));
    x = static_cast<float>(cx + dx * c - dy * s);
    y = static_cast<float>(cy + dy * c + dx * s);
}
