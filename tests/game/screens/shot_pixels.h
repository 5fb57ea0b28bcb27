// Pixel checks on a screenshot of the 1024 x 768 game window (0xAARRGGBB words, top row first), as
// the screens' drawing tests read them back.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace screens_test {

inline uint32_t fAt(const std::vector<uint32_t>& shot, int x, int y) {
    return shot[static_cast<size_t>(y) * 1024 + static_cast<size_t>(x)] & 0xFFFFFFu;
}
// Whether the colour is within tolerance steps of the expected one in every channel.
inline bool fNear(uint32_t rgb, uint32_t expected, int tolerance = 8) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((rgb >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}
// How many pixels of the rectangle from (x0, y0) to (x1, y1), both included, are near the colour.
inline int fCountNear(const std::vector<uint32_t>& shot, int x0, int y0, int x1, int y1, uint32_t rgb) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (fNear(fAt(shot, x, y), rgb)) ++n;
    return n;
}

} // namespace screens_test
