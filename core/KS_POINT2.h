// Integer point: arithmetic, comparison by x + y, and the "x y" text form.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

struct KS_POINT2 {
    int32_t x = 0;
    int32_t y = 0;

    KS_POINT2() = default;
    explicit KS_POINT2(int32_t v) : x(v), y(v) {}
    KS_POINT2(int32_t px, int32_t py) : x(px), y(py) {}

    KS_POINT2& operator=(int32_t v) {
        x = y = v;
        return *this;
    }

    KS_POINT2 operator+(KS_POINT2 o) const { return {x + o.x, y + o.y}; }
    KS_POINT2 operator-(KS_POINT2 o) const { return {x - o.x, y - o.y}; }
    KS_POINT2 operator*(KS_POINT2 o) const { return {x * o.x, y * o.y}; }
    KS_POINT2 operator/(KS_POINT2 o) const { return {fDivide(x, o.x), fDivide(y, o.y)}; }
    KS_POINT2 operator+(int32_t s) const { return {x + s, y + s}; }
    KS_POINT2 operator-(int32_t s) const { return {x - s, y - s}; }
    KS_POINT2 operator*(int32_t s) const { return {x * s, y * s}; }
    KS_POINT2 operator/(int32_t s) const { return {fDivide(x, s), fDivide(y, s)}; }
    KS_POINT2 operator-() const { return {-x, -y}; }

    KS_POINT2& operator+=(KS_POINT2 o) { return *this = *this + o; }
    KS_POINT2& operator-=(KS_POINT2 o) { return *this = *this - o; }
    KS_POINT2& operator*=(KS_POINT2 o) { return *this = *this * o; }
    KS_POINT2& operator/=(KS_POINT2 o) { return *this = *this / o; }
    KS_POINT2& operator+=(int32_t s) { return *this = *this + s; }
    KS_POINT2& operator-=(int32_t s) { return *this = *this - s; }
    KS_POINT2& operator*=(int32_t s) { return *this = *this * s; }
    KS_POINT2& operator/=(int32_t s) { return *this = *this / s; }

    // Components by position; 0 for an index out of range.
    int32_t operator[](int index) const { return index == 0 ? x : index == 1 ? y : 0; }

    bool operator==(KS_POINT2 o) const { return x == o.x && y == o.y; }
    bool operator!=(KS_POINT2 o) const { return !(*this == o); }
    // Points are ordered by the sums x + y.
    bool operator<(KS_POINT2 o) const { return fSum() < o.fSum(); }
    bool operator>(KS_POINT2 o) const { return fSum() > o.fSum(); }
    bool operator<=(KS_POINT2 o) const { return fSum() <= o.fSum(); }
    bool operator>=(KS_POINT2 o) const { return fSum() >= o.fSum(); }

    void fSet(int32_t px, int32_t py) { x = px, y = py; }
    void fZero() { x = y = 0; }
    bool fIsZero() const { return x == 0 && y == 0; }

    // Distance to (px, py), the squares summed in integers.
    float fDistanceTo(int32_t px, int32_t py) const {
        const auto dx = static_cast<double>(int64_t{x} - px);
        const auto dy = static_cast<double>(int64_t{y} - py);
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    // sqrt(|x² + y² - the other's length|), truncated.
    int32_t fRootLengthDifference(KS_POINT2 o) const {
        const double other = std::sqrt(double{1.0} * o.x * o.x + double{1.0} * o.y * o.y);
        const double squares = double{1.0} * x * x + double{1.0} * y * y;
        return static_cast<int32_t>(std::sqrt(std::fabs(squares - other)));
    }

    // "%.*i %.*i" with precision 3 in a per-thread buffer that the next call overwrites.
    const char* fToString() const;
    // Reads two blank-separated integers; fewer parts leave the point unchanged.
    void fFromString(std::string_view text);

private:
    int64_t fSum() const { return int64_t{x} + y; }
    // Truncated toward zero; a zero divisor answers 0 and INT32_MIN / -1 wraps to INT32_MIN.
    static int32_t fDivide(int32_t a, int32_t b) {
        if (b == 0) return 0;
        if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
        return a / b;
    }
};
