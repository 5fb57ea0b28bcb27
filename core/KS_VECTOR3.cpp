// Angle and text form of the 3D vector.
#include "core/KS_VECTOR3.h"

#include "core/KC_STRINGS.h"

#include <numbers>

float KS_VECTOR3::fAngleTo(const KS_VECTOR3& o) const {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    const double product = double{o.fLength()} * fLength();
    if (product == 0.0) return static_cast<float>(kTwoPi);
    const double angle = std::acos((double{x} * o.x + double{y} * o.y + double{z} * o.z) / product);
    const double side = double{x} * o.y * z - double{y} * o.x * o.z;
    return static_cast<float>(side > 0.0 ? angle : kTwoPi - angle);
}

const char* KS_VECTOR3::fToString() const {
    thread_local char text[192];
    char* end = text + sizeof text - 1;
    char* p = fWriteFixed(text, end, x, 3);
    *p++ = ' ';
    p = fWriteFixed(p, end, y, 3);
    *p++ = ' ';
    p = fWriteFixed(p, end, z, 3);
    *p = '\0';
    return text;
}

void KS_VECTOR3::fFromString(std::string_view text) {
    const auto parts = fSplit(std::string(text), ' ', true);
    if (parts.size() < 3) return;
    x = static_cast<float>(fParseDouble(parts[0].c_str()));
    y = static_cast<float>(fParseDouble(parts[1].c_str()));
    z = static_cast<float>(fParseDouble(parts[2].c_str()));
}
