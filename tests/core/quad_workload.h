// The sprite workload of the renderer benchmark and of its screenshot test: a 32 x 32 texture of
// graded colour and alpha, and quads spread over the 1024 x 768 screen that move every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kWorkloadTextureSize = 32;

// 0xAARRGGBB words, top row first: 4 x 4 cells of 8 x 8 texels, each of one colour, opaque and
// half-transparent in a checker.
inline std::vector<uint32_t> fWorkloadPixels() {
    static const uint32_t kColours[4] = {0xE04030u, 0x30C060u, 0x4060F0u, 0xF0E0A0u};
    std::vector<uint32_t> pixels(kWorkloadTextureSize * kWorkloadTextureSize);
    for (int y = 0; y < kWorkloadTextureSize; ++y)
        for (int x = 0; x < kWorkloadTextureSize; ++x) {
            const int cx = x / 8, cy = y / 8;
            const uint32_t a = (cx + cy) % 2 == 0 ? 0xFFu : 0x80u;
            pixels[static_cast<size_t>(y * kWorkloadTextureSize + x)] = a << 24 | kColours[(cx + 2 * cy) % 4];
        }
    return pixels;
}

// Top-left corner of quad i in a frame, on quarter-pixel steps.
inline void fWorkloadPosition(int i, int frame, float& x, float& y) {
    x = static_cast<float>((i * 37 + frame * 3) % 992) + 0.25f * static_cast<float>(i % 4);
    y = static_cast<float>((i * 53 + frame * 2) % 736) + 0.25f * static_cast<float>((i / 4) % 4);
}
