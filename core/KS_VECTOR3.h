// Float 3D vector: arithmetic, lengths, cross product, angles and the "x y z" text form.
#pragma once

#include <cmath>
#include <string_view>

struct KS_VECTOR3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    KS_VECTOR3() = default;
    explicit KS_VECTOR3(float v) : x(v), y(v), z(v) {}
    KS_VECTOR3(float px, float py, float pz) : x(px), y(py), z(pz) {}

    KS_VECTOR3& operator=(float v) {
        x = y = z = v;
        return *this;
    }

    KS_VECTOR3 operator+(const KS_VECTOR3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    KS_VECTOR3 operator-(const KS_VECTOR3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    KS_VECTOR3 operator*(const KS_VECTOR3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    KS_VECTOR3 operator/(const KS_VECTOR3& o) const { return {x / o.x, y / o.y, z / o.z}; }
    KS_VECTOR3 operator+(float s) const { return {x + s, y + s, z + s}; }
    KS_VECTOR3 operator-(float s) const { return {x - s, y - s, z - s}; }
    KS_VECTOR3 operator*(float s) const { return {x * s, y * s, z * s}; }
    KS_VECTOR3 operator/(float s) const { return {x / s, y / s, z / s}; }
    KS_VECTOR3 operator-() const { return {-x, -y, -z}; }

    KS_VECTOR3& operator+=(const KS_VECTOR3& o) { return *this = *this + o; }
    KS_VECTOR3& operator-=(const KS_VECTOR3& o) { return *this = *this - o; }
    KS_VECTOR3& operator*=(const KS_VECTOR3& o) { return *this = *this * o; }
    KS_VECTOR3& operator/=(const KS_VECTOR3& o) { return *this = *this / o; }
    KS_VECTOR3& operator+=(float s) { return *this = *this + s; }
    KS_VECTOR3& operator-=(float s) { return *this = *this - s; }
    KS_VECTOR3& operator*=(float s) { return *this = *this * s; }
    KS_VECTOR3& operator/=(float s) { return *this = *this / s; }

    // Components by position; 0 for an index out of range.
    float operator[](int index) const { return index == 0 ? x : index == 1 ? y : index == 2 ? z : 0.0f; }

    bool operator==(const KS_VECTOR3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const KS_VECTOR3& o) const { return !(*this == o); }
    // Vectors are ordered by their lengths.
    bool operator<(const KS_VECTOR3& o) const { return fLength() < o.fLength(); }
    bool operator>(const KS_VECTOR3& o) const { return fLength() > o.fLength(); }
    bool operator<=(const KS_VECTOR3& o) const { return fLength() <= o.fLength(); }
    bool operator>=(const KS_VECTOR3& o) const { return fLength() >= o.fLength(); }
    // Comparisons with an integer compare the length.
    bool operator==(int n) const { return fLength() == static_cast<float>(n); }
    bool operator!=(int n) const { return fLength() != static_cast<float>(n); }
    bool operator<(int n) const { return fLength() < static_cast<float>(n); }
    bool operator>(int n) const { return fLength() > static_cast<float>(n); }
    bool operator<=(int n) const { return fLength() <= static_cast<float>(n); }
    bool operator>=(int n) const { return fLength() >= static_cast<float>(n); }

    void fSet(float px, float py, float pz) { x = px, y = py, z = pz; }
    void fZero() { x = y = z = 0.0f; }
    bool fIsZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }

    float fLengthSquared() const { return static_cast<float>(double{x} * x + double{y} * y + double{z} * z); }
    float fLength() const {
        return static_cast<float>(std::sqrt(double{x} * x + double{y} * y + double{z} * z));
    }
    // Divides by the length unless it is 0; returns the length.
    float fNormalize() {
        const float length = fLength();
        if (length != 0.0f) x /= length, y /= length, z /= length;
        return length;
    }
    float fDot(const KS_VECTOR3& o) const {
        return static_cast<float>(double{x} * o.x + double{y} * o.y + double{z} * o.z);
    }
    KS_VECTOR3 fCross(const KS_VECTOR3& o) const {
        return {static_cast<float>(double{y} * o.z - double{z} * o.y),
                static_cast<float>(double{z} * o.x - double{x} * o.z),
                static_cast<float>(double{x} * o.y - double{y} * o.x)};
    }
    float fMin() const { return x < y ? (x < z ? x : z) : (y < z ? y : z); }
    float fMax() const { return x > y ? (x > z ? x : z) : (y > z ? y : z); }
    KS_VECTOR3 fPerpXY() const { return {-y, x, z}; }
    float fLengthDifference(const KS_VECTOR3& o) const { return std::fabs(fLength() - o.fLength()); }

    // Angle between the vectors, in (0, 2π]; 2π when either is the zero vector.
    float fAngleTo(const KS_VECTOR3& o) const;

    // "%.*f %.*f %.*f" with precision 3 in a per-thread buffer that the next call overwrites.
    const char* fToString() const;
    // Reads three blank-separated numbers; fewer parts leave the vector unchanged.
    void fFromString(std::string_view text);
};
