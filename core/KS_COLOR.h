// Colours: the packed 32-bit KS_COLOR (bytes b, g, r, a; reads 0xAARRGGBB) and the float KS_COLOR4F.
#pragma once

#include <cstdint>
#include <string_view>

struct KS_COLOR {
    uint8_t b = 255;
    uint8_t g = 255;
    uint8_t r = 255;
    uint8_t a = 255;

    KS_COLOR() = default;
    explicit KS_COLOR(uint32_t argb) { fSetArgb(argb); }
    // Each component is stored as a byte (its low 8 bits).
    KS_COLOR(int32_t pa, int32_t pr, int32_t pg, int32_t pb)
        : b(static_cast<uint8_t>(pb)), g(static_cast<uint8_t>(pg)), r(static_cast<uint8_t>(pr)),
          a(static_cast<uint8_t>(pa)) {}

    void fSetArgb(uint32_t argb) {
        a = static_cast<uint8_t>(argb >> 24);
        r = static_cast<uint8_t>(argb >> 16);
        g = static_cast<uint8_t>(argb >> 8);
        b = static_cast<uint8_t>(argb);
    }
    uint32_t fGetArgb() const {
        return uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | uint32_t{b};
    }

    // Byte by byte, wrapping modulo 256.
    KS_COLOR operator+(KS_COLOR o) const { return {a + o.a, r + o.r, g + o.g, b + o.b}; }
    KS_COLOR operator-(KS_COLOR o) const { return {a - o.a, r - o.r, g - o.g, b - o.b}; }
    KS_COLOR operator*(uint32_t s) const {
        return KS_COLOR(static_cast<int32_t>(a * s), static_cast<int32_t>(r * s), static_cast<int32_t>(g * s),
                        static_cast<int32_t>(b * s));
    }
    // A zero divisor answers 0 in every byte.
    KS_COLOR operator/(uint8_t s) const {
        if (s == 0) return KS_COLOR(0u);
        return {a / s, r / s, g / s, b / s};
    }

    bool operator==(KS_COLOR o) const { return fGetArgb() == o.fGetArgb(); }
    bool operator!=(KS_COLOR o) const { return !(*this == o); }

    // Reads four blank-separated integers in the order alpha, red, green, blue; fewer parts
    // leave the colour unchanged.
    void fFromString(std::string_view text);
};

struct KS_COLOR4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    KS_COLOR4F() = default;
    KS_COLOR4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    explicit KS_COLOR4F(uint32_t argb) {
        constexpr float kInv = 1.0f / 255.0f;
        a = static_cast<float>((argb >> 24) & 0xFF) * kInv;
        r = static_cast<float>((argb >> 16) & 0xFF) * kInv;
        g = static_cast<float>((argb >> 8) & 0xFF) * kInv;
        b = static_cast<float>(argb & 0xFF) * kInv;
    }

    KS_COLOR4F operator+(const KS_COLOR4F& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    KS_COLOR4F operator-(const KS_COLOR4F& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    KS_COLOR4F operator*(const KS_COLOR4F& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    KS_COLOR4F operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    KS_COLOR4F operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    KS_COLOR4F& operator+=(const KS_COLOR4F& o) { return *this = *this + o; }
    KS_COLOR4F& operator-=(const KS_COLOR4F& o) { return *this = *this - o; }
    KS_COLOR4F& operator*=(float s) { return *this = *this * s; }

    bool operator==(const KS_COLOR4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const KS_COLOR4F& o) const { return !(*this == o); }

    // 0xAARRGGBB with each channel clamped to [0, 1] and rounded to a byte.
    uint32_t fToArgb() const;
};
