// The sprite workload (textured, alpha-blended 32 x 32 quads that move every frame) drawn through
// the engine, one KC_QUAD_SPRITE each with its default state, and in the same run through SFML's
// vertex array on the same GL. The two take turns in rounds; each side's figure is the median of
// its rounds, and "ratio" is the engine's median frame time over SFML's. Both windows are shown
// side by side, so give the server room for them:
//   VANTORO_XVFB_SCREEN=2080x800x24 tools/with-xvfb.sh build/bin/core_tests_bench --benchmark_filter=Sfml
#include "core/KC_QUAD_SPRITE.h"
#include "platform/pf_window.h"
#include "tests/core/quad_workload.h"

#include <SDL.h>
#include <SFML/Graphics.hpp>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kRounds = 15;

double fMedian(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct EngineSide {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<KC_RENDER> render;
    std::vector<KC_QUAD_SPRITE> quads;
    int frame = 0;

    bool fOpen(int count) {
        window = pf::fCreateWindow("engine", kWidth, kHeight);
        if (!window) return false;
        SDL_SetWindowPosition(window, 0, 0);
        SDL_ShowWindow(window);
        render = std::make_unique<KC_RENDER>();
        if (render->fInit(window, 0.1f, 0.0f) != 1) return false;
        context = SDL_GL_GetCurrentContext();
        render->fSetClearColor(KS_COLOR(0xFF000000u));
        KS_TEXTURE* texture = render->fCreateTexture(kWorkloadTextureSize, kWorkloadTextureSize);
        fUploadTexture(texture, fWorkloadPixels().data());
        quads.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            quads.emplace_back(texture, nullptr);
        return true;
    }
    ~EngineSide() {
        if (context) fActivate();
        quads.clear();
        render.reset();
        if (window) SDL_DestroyWindow(window);
    }
    // SDL keeps its own idea of the current context: let go first so that the next call binds.
    void fActivate() {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, context);
    }
    void fFrame() {
        render->fBeginFrame();
        for (size_t i = 0; i < quads.size(); ++i) {
            float x = 0, y = 0;
            fWorkloadPosition(static_cast<int>(i), frame, x, y);
            quads[i].fGetTransform()->fSetPosition(x, y, 0);
            quads[i].fDraw();
        }
        render->fEndFrame();
        ++frame;
    }
};

struct SfmlSide {
    sf::RenderWindow window;
    sf::Texture texture;
    sf::VertexArray quads{sf::Quads};
    int frame = 0;

    bool fOpen(int count) {
        window.create(sf::VideoMode(kWidth, kHeight), "sfml", sf::Style::None);
        if (!window.isOpen()) return false;
        window.setPosition(sf::Vector2i(kWidth + 8, 0));
        const std::vector<uint32_t> argb = fWorkloadPixels();
        std::vector<sf::Uint8> rgba;
        for (uint32_t p : argb)
            for (int shift : {16, 8, 0, 24})
                rgba.push_back(static_cast<sf::Uint8>(p >> shift));
        sf::Image image;
        image.create(kWorkloadTextureSize, kWorkloadTextureSize, rgba.data());
        if (!texture.loadFromImage(image)) return false;
        texture.setSmooth(true);
        quads.resize(static_cast<size_t>(count) * 4);
        const float s = static_cast<float>(kWorkloadTextureSize);
        const sf::Vector2f corners[4] = {{0, 0}, {s, 0}, {s, s}, {0, s}};
        for (size_t i = 0; i < quads.getVertexCount(); ++i)
            quads[i].texCoords = corners[i % 4];
        return true;
    }
    // SFML, too, skips binding a context it believes current.
    void fActivate() {
        window.setActive(false);
        window.setActive(true);
    }
    void fFrame() {
        const float s = static_cast<float>(kWorkloadTextureSize);
        const sf::Vector2f corners[4] = {{0, 0}, {s, 0}, {s, s}, {0, s}};
        for (size_t i = 0; i < quads.getVertexCount() / 4; ++i) {
            float x = 0, y = 0;
            fWorkloadPosition(static_cast<int>(i), frame, x, y);
            for (int k = 0; k < 4; ++k)
                quads[i * 4 + static_cast<size_t>(k)].position = sf::Vector2f(x, y) + corners[k];
        }
        window.clear(sf::Color::Black);
        window.draw(quads, sf::RenderStates(&texture));
        window.display();
        ++frame;
    }
};

double fProcessMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Milliseconds per frame over so many frames, the drawing finished: real time, and the processor
// time of the whole process (the software rasteriser's threads included).
struct RoundTimes {
    std::vector<double> real, processor;
};

template <class SIDE> void fRound(SIDE& side, int frames, RoundTimes& times) {
    side.fActivate();
    glFinish();
    const double cpu = fProcessMs();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        side.fFrame();
    glFinish();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    times.real.push_back(spent.count() / frames);
    times.processor.push_back((fProcessMs() - cpu) / frames);
}

void BM_QuadsAgainstSfml(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EngineSide engine;
    SfmlSide sfml;
    if (!engine.fOpen(count) || !sfml.fOpen(count)) {
        state.SkipWithError("no display or no GL");
        return;
    }
    // After a warm-up, short rounds size the rounds to about a tenth of a second each.
    RoundTimes warmUp;
    for (int i = 0; i < 2; ++i) {
        fRound(engine, 5, warmUp);
        fRound(sfml, 5, warmUp);
    }
    const double estimate = std::max(warmUp.real[2], warmUp.real[3]);
    const int frames = std::clamp(static_cast<int>(100.0 / std::max(estimate, 0.01)), 3, 1000);
    RoundTimes engineTimes, sfmlTimes;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            if (round % 2 == 0) {
                fRound(engine, frames, engineTimes);
                fRound(sfml, frames, sfmlTimes);
            } else {
                fRound(sfml, frames, sfmlTimes);
                fRound(engine, frames, engineTimes);
            }
        }
        state.SetIterationTime(fMedian(engineTimes.real) / 1000.0);
    }
    state.counters["engine_ms"] = fMedian(engineTimes.real);
    state.counters["sfml_ms"] = fMedian(sfmlTimes.real);
    state.counters["ratio"] = fMedian(engineTimes.real) / fMedian(sfmlTimes.real);
    state.counters["cpu_ratio"] = fMedian(engineTimes.processor) / fMedian(sfmlTimes.processor);
}
BENCHMARK(BM_QuadsAgainstSfml)
    ->Arg(0)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
