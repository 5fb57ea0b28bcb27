// Angle and text form of the 3D vector.
#include "core/KS_VECTOR3.h"

#include "core/KC_STRINGS.h"

#include <algorithm>
#include <numbers>

// Derives an angle from the dot product over the lengths, and passes the components through local
// arrays to the KC_STRINGS helpers for text.
float KS_VECTOR3::fAngleTo(const KS_VECTOR3& o) const {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const double product = double{o.fLength()} * fLength();
    // A zero length would make the division below 0/0.
    if (product == 0.0) return static_cast<float>(kTwoPi);
    const double angle =
        std::acos(std::clamp((double{x} * o.x + double{y} * o.y + double{z} * o.z) / product, -1.0, 1.0));
    const double side = double{x} * o.y * z - double{y} * o.x * o.z;
    return static_cast<float>(side > 0.0 ? angle : kTwoPi - angle);
}

const char* KS_VECTOR3::fToString() const {
    thread_local char text[192];
    const float values[] = {x, y, z};
    return fWriteFixed3(text, sizeof text, values, 3);
}

void KS_VECTOR3::fFromString(std::string_view text) {
    // The local array keeps a failed read from leaving the vector half changed.
    float values[3];
    if (fReadFloats(text, values, 3)) fSet(values[0], values[1], values[2]);
}
