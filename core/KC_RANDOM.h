// The engine's linear congruential random generator and its derived draws.
#pragma once

#include <cstdint>

#include "core/KS_POINT2.h"

class KC_RANDOM;

// The generator constructed last; bots and particles draw from it. Null once it is destroyed.
extern KC_RANDOM* kcRANDOM_CURRENT;

class KC_RANDOM {
public:
    // state = seed, and this generator becomes kcRANDOM_CURRENT.
    explicit KC_RANDOM(uint32_t seed = 0);
    ~KC_RANDOM();
    KC_RANDOM(const KC_RANDOM&) = delete;
    KC_RANDOM& operator=(const KC_RANDOM&) = delete;

    // state = seed; kcRANDOM_CURRENT is left alone.
    void fSetSeed(uint32_t seed) { state = seed; }

    // The next state's low 31 bits.
    int32_t fNext();
    // A float in [-10000, 10000].
    float fSigned();
    // From lo up to but not including hi; lo (without a draw) when lo = hi. For hi < lo the
    // result lies from lo up to lo + |hi - lo| - 1.
    int32_t fInt(int32_t lo, int32_t hi);
    bool fBool();
    // From a to b, both ends included.
    float fFloat(float a, float b);
    // x = fInt (x0, x1) drawn first, then y = fInt (y0, y1).
    KS_POINT2 fPointInRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1);

    uint32_t state = 0;

private:
    uint32_t fAdvance();
    // The top 16 bits of the next state scaled to [0, 1].
    double fUnit();
};

// The service's generator, set by KC_GAME::fInit.
extern KC_RANDOM* kcRANDOM;
