// Renderer costs: processor time per quad put into the batch, and frames per second drawing many
// textured, alpha-blended 32 x 32 quads through the OpenGL device (needs a display, e.g. Xvfb).
#include "core/KC_QUAD_SPRITE.h"
#include "platform/pf_null_device.h"
#include "platform/pf_window.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

// The batch path alone: the null device answers locks with plain memory and records nothing.
struct QuietDevice : pf::NullDevice {
    void* lock(pf::RenderBuffer* buffer, int offset, int bytes, pf::LockMode) override {
        return static_cast<pf::NullBuffer*>(buffer)->bytes.data() + offset;
    }
    void drawIndexedPrimitive(pf::Primitive, int, int, int, int, int) override {}
};

void BM_AddQuadToBatch(benchmark::State& state) {
    KC_RENDER render(std::make_unique<QuietDevice>());
    render.fInit(nullptr, 0.1f, 0.0f);
    KS_TEXTURE* texture = render.fCreateTexture(32, 32);
    KC_QUAD_SPRITE quad(texture, nullptr);
    render.fBeginFrame();
    for (auto _ : state) {
        render.fAddToBatch(quad.vertices, texture, &quad.key, 4, quad.indices, 6);
    }
    state.SetItemsProcessed(state.iterations());
    render.fEndFrame();
}
BENCHMARK(BM_AddQuadToBatch);

// The way sprites draw: each quad also makes its own transform the current matrix.
void BM_DrawQuadWithTransform(benchmark::State& state) {
    KC_RENDER render(std::make_unique<QuietDevice>());
    render.fInit(nullptr, 0.1f, 0.0f);
    KS_TEXTURE* texture = render.fCreateTexture(32, 32);
    KC_QUAD_SPRITE quad(texture, nullptr);
    quad.fSetHotSpot(4, 0, 0);
    render.fBeginFrame();
    float x = 0;
    for (auto _ : state) {
        quad.fGetTransform()->fSetPosition(x, 100, 0);
        quad.fGetTransform()->fSetRotationZ(x * 0.01f);
        x = x > 1000 ? 0 : x + 1;
        quad.fDraw();
    }
    state.SetItemsProcessed(state.iterations());
    render.fEndFrame();
}
BENCHMARK(BM_DrawQuadWithTransform);

// Whole frames on the OpenGL device; skipped without a display.
void BM_FramesOfQuads(benchmark::State& state) {
    SDL_Window* window = pf::fCreateWindow("bench", 1024, 768);
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    {
        KC_RENDER render;
        if (render.fInit(window, 0.1f, 0.0f) != 1) {
            state.SkipWithError("no GL device");
        } else {
            KS_TEXTURE* texture = render.fCreateTexture(32, 32);
            std::vector<uint32_t> pixels(32 * 32);
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = (i % 3 == 0 ? 0x80u : 0xFFu) << 24 | 0x00C08040u;
            fUploadTexture(texture, pixels.data());
            std::vector<KC_QUAD_SPRITE> quads;
            const int count = static_cast<int>(state.range(0));
            quads.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                quads.emplace_back(texture, nullptr);
                quads.back().fGetTransform()->fSetPosition(static_cast<float>((i * 37) % 992),
                                                           static_cast<float>((i * 53) % 736), 0);
            }
            for (auto _ : state) {
                render.fBeginFrame();
                for (KC_QUAD_SPRITE& q : quads)
                    q.fDraw();
                render.fEndFrame();
            }
            state.counters["fps"] =
                benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        }
    }
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_FramesOfQuads)->Arg(0)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
