// The random generator: state = state * 1664525 + 1013904223 (mod 2^32).
#include "core/KC_RANDOM.h"

// Derives integers, floats, flags and points from a single 32-bit state, which fAdvance steps
// before a value is taken from it. Results therefore depend on the seed and the order of draws;
// adding one shifts those that follow.
KC_RANDOM* kcRANDOM = nullptr;

KC_RANDOM* kcRANDOM_CURRENT = nullptr;

namespace {
// 1/65535 rounded to a 32-bit float.
constexpr double kUnitScale = static_cast<double>(1.0f / 65535.0f);
} // namespace

KC_RANDOM::KC_RANDOM(uint32_t seed) : state(seed) {
    kcRANDOM_CURRENT = this;
}

KC_RANDOM::~KC_RANDOM() {
    // A newer generator stays current when an older one is destroyed.
    if (kcRANDOM_CURRENT == this) kcRANDOM_CURRENT = nullptr;
}

uint32_t KC_RANDOM::fAdvance() {
    state = state * 1664525u + 1013904223u;
    return state;
}

double KC_RANDOM::fUnit() {
    return static_cast<double>(fAdvance() >> 16) * kUnitScale;
}

int32_t KC_RANDOM::fNext() {
    return static_cast<int32_t>(fAdvance() & 0x7FFFFFFFu);
}

float KC_RANDOM::fSigned() {
    return static_cast<float>(fUnit() * 20000.0 - 10000.0);
}

int32_t KC_RANDOM::fInt(int32_t lo, int32_t hi) {
    if (lo == hi) return lo;
    // The span wraps as 32-bit arithmetic does; it is never 0 for lo != hi.
    const auto span = static_cast<int32_t>(static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo));
    const int64_t draw = static_cast<int64_t>(fAdvance() & 0x7FFFFFFFu);
    // The remainder takes the sign of draw, which is never negative. For lo = 5, hi = 2 the span
    // is -3, and a draw of 7 gives 5 + 1 = 6.
    const auto remainder = static_cast<uint32_t>(draw % span);
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + remainder);
}

bool KC_RANDOM::fBool() {
    // Bit 0 would merely alternate, as both constants are odd.
    return (fAdvance() & 0x80000000u) != 0;
}

float KC_RANDOM::fFloat(float a, float b) {
    const double u = fUnit();
    return static_cast<float>(a + u * (static_cast<double>(b) - a));
}

KS_POINT2 KC_RANDOM::fPointInRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const int32_t x = fInt(x0, x1);
    const int32_t y = fInt(y0, y1);
    return {x, y};
}
