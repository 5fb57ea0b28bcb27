// Float 2D vector: arithmetic, lengths, angles and the "x y" text form.
#pragma once

#include <cmath>
#include <string_view>

struct KS_VECTOR2 {
    float x = 0.0f;
    float y = 0.0f;

    KS_VECTOR2() = default;
    explicit KS_VECTOR2(float v) : x(v), y(v) {}
    KS_VECTOR2(float px, float py) : x(px), y(py) {}

    KS_VECTOR2& operator=(float v) {
        x = y = v;
        return *this;
    }

    KS_VECTOR2 operator+(KS_VECTOR2 o) const { return {x + o.x, y + o.y}; }
    KS_VECTOR2 operator-(KS_VECTOR2 o) const { return {x - o.x, y - o.y}; }
    KS_VECTOR2 operator*(KS_VECTOR2 o) const { return {x * o.x, y * o.y}; }
    KS_VECTOR2 operator/(KS_VECTOR2 o) const { return {x / o.x, y / o.y}; }
    KS_VECTOR2 operator+(float s) const { return {x + s, y + s}; }
    KS_VECTOR2 operator-(float s) const { return {x - s, y - s}; }
    KS_VECTOR2 operator*(float s) const { return {x * s, y * s}; }
    KS_VECTOR2 operator/(float s) const { return {x / s, y / s}; }
    KS_VECTOR2 operator-() const { return {-x, -y}; }

    KS_VECTOR2& operator+=(KS_VECTOR2 o) { return *this = *this + o; }
    KS_VECTOR2& operator-=(KS_VECTOR2 o) { return *this = *this - o; }
    KS_VECTOR2& operator*=(KS_VECTOR2 o) { return *this = *this * o; }
    KS_VECTOR2& operator/=(KS_VECTOR2 o) { return *this = *this / o; }
    KS_VECTOR2& operator+=(float s) { return *this = *this + s; }
    KS_VECTOR2& operator-=(float s) { return *this = *this - s; }
    KS_VECTOR2& operator*=(float s) { return *this = *this * s; }
    KS_VECTOR2& operator/=(float s) { return *this = *this / s; }

    // Components by position; 0 for an index out of range.
    float operator[](int index) const { return index == 0 ? x : index == 1 ? y : 0.0f; }

    bool operator==(KS_VECTOR2 o) const { return x == o.x && y == o.y; }
    bool operator!=(KS_VECTOR2 o) const { return !(*this == o); }
    // Vectors are ordered by their lengths.
    bool operator<(KS_VECTOR2 o) const { return fLength() < o.fLength(); }
    bool operator>(KS_VECTOR2 o) const { return fLength() > o.fLength(); }
    bool operator<=(KS_VECTOR2 o) const { return fLength() <= o.fLength(); }
    bool operator>=(KS_VECTOR2 o) const { return fLength() >= o.fLength(); }
    // Comparisons with an integer compare the length.
    bool operator==(int n) const { return fLength() == static_cast<float>(n); }
    bool operator!=(int n) const { return fLength() != static_cast<float>(n); }
    bool operator<(int n) const { return fLength() < static_cast<float>(n); }
    bool operator>(int n) const { return fLength() > static_cast<float>(n); }
    bool operator<=(int n) const { return fLength() <= static_cast<float>(n); }
    bool operator>=(int n) const { return fLength() >= static_cast<float>(n); }

    void fSet(float px, float py) { x = px, y = py; }
    void fZero() { x = y = 0.0f; }
    bool fIsZero() const { return x == 0.0f && y == 0.0f; }

    float fLengthSquared() const { return static_cast<float>(double{x} * x + double{y} * y); }
    float fLength() const { return static_cast<float>(std::sqrt(double{x} * x + double{y} * y)); }
    // Divides by the length unless it is 0; returns the length.
    float fNormalize() {
        const float length = fLength();
        if (length != 0.0f) x /= length, y /= length;
        return length;
    }
    float fDot(KS_VECTOR2 o) const { return static_cast<float>(double{x} * o.x + double{y} * o.y); }
    float fMin() const { return x < y ? x : y; }
    float fMax() const { return x > y ? x : y; }
    KS_VECTOR2 fPerp() const { return {-y, x}; }
    float fDistance(KS_VECTOR2 o) const { return (*this - o).fLength(); }

    // Polar angle in [0, 2π).
    float fAngle() const;
    // Angle from this vector to the other, in (0, 2π]: the same direction gives 2π, and so does
    // a zero vector.
    float fAngleTo(KS_VECTOR2 o) const;

    // "%.*f %.*f" with precision 3 in a per-thread buffer that the next call overwrites.
    const char* fToString() const;
    // Reads two blank-separated numbers; fewer parts leave the vector unchanged.
    void fFromString(std::string_view text);
};

// Rotation of (x, y) about (cx, cy) by the angle in radians; a positive angle turns +x toward +y.
void fRotateAbout(float cx, float cy, float& x, float& y, float angle);
