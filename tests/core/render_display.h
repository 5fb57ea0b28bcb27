// Test fixture for drawing tests: an SDL window with a GL renderer on it and pixel read-back.
#pragma once

#include "core/KC_RENDER.h"
#include "platform/pf_image.h"
#include "platform/pf_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/source_dir.h"
#include <cstdlib>
#include <string>
#include <vector>

struct RenderDisplayFixture : ::testing::Test {
    SDL_Window* window = nullptr;
    std::unique_ptr<KC_RENDER> render;

    void SetUp() override {
        window = pf::fCreateWindow("render test", 1024, 768);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        render = std::make_unique<KC_RENDER>();
        ASSERT_EQ(render->fInit(window, 0.1f, 0.0f), 1);
    }

    void TearDown() override {
        render.reset();
        if (window) SDL_DestroyWindow(window);
    }

    // The current render target's pixels as 0xAARRGGBB, top row first.
    std::vector<uint32_t> fRead(int x, int y, int w, int h) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        EXPECT_TRUE(render->fGetDevice()->readPixels(x, y, w, h, pixels.data()));
        return pixels;
    }
    uint32_t fPixel(int x, int y) { return fRead(x, y, 1, 1)[0] | 0xFF000000u; }

    // Writes the whole back buffer to a PNG when VANTORO_SCREENSHOTS names a folder.
    void fScreenshot(const std::string& name) {
        const char* folder = std::getenv("VANTORO_SCREENSHOTS");
        if (!folder) return;
        const int w = render->backBufferWidth, h = render->backBufferHeight;
        const std::vector<uint32_t> pixels = fRead(0, 0, w, h);
        pf::writePng(std::string(folder) + "/" + name + ".png", w, h, pixels.data());
    }
};

// A path below the source tree's test data folder.
inline std::string fTestData(const std::string& name) {
    return fSourceDir() + "/tests/core/data/" + name;
}
