// Benchmarks: a hot-spot test under a parent chain, and the move pass over a tree of buttons.
#include <benchmark/benchmark.h>

#include <memory>

#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_ROOT.h"
#include "gui/KS_HOT_SPOT.h"
#include "tests/gui/gui_test_support.h"

// Times one hit test and one whole-tree move pass, with setup kept outside the timed loops. Here
// the three offsets add up to (60, 30), so the probe starts on the rectangle's pivot and walks
// right by up to 51 pixels before starting over.
static void BM_HitTestRectUnderThreeParents(benchmark::State& state) {
    KOR::KS_TRANSFORM3 chain[4];
    for (int i = 1; i < 4; ++i) {
        chain[i].parent = &chain[i - 1];
        chain[i].fSetPosition(10.0f * i, 5.0f * i, 0);
    }
    chain[3].fSetPivot(50, 20, 0);
    chain[3].fSetRotationZ(0.3f);
    const KS_HOT_SPOT spot(KS_HOT_SPOT::SHAPE_RECT, &chain[3], 100, 40);
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spot.fHitTest(60.0f + x, 30.0f));
        x = x > 50 ? 0 : x + 1;
    }
}
BENCHMARK(BM_HitTestRectUnderThreeParents);

// The argument is the number of buttons, laid out ten to a row: button 37 goes to (700, 180). The
// pointer moves one pixel right per step and one down every seven.
static void BM_MovePassOverButtons(benchmark::State& state) {
    ENGINE_WORLD world(fGuiSetup());
    KS_TEXTURE* strip = world.render.fCreateTexture(500, 60);
    KC_GUI_ROOT root;
    for (int i = 0; i < state.range(0); ++i) {
        auto* button = new KOR::KC_GUI_BUTTON5(i, strip);
        button->fSetPosition(static_cast<float>(i % 10) * 100.0f, static_cast<float>(i / 10) * 60.0f, 0);
        root.fAdd(button);
    }
    int step = 0;
    for (auto _ : state) {
        world.input.mouse = {step % 1000, (step / 7) % 700};
        benchmark::DoNotOptimize(root.fOnMouseMove());
        ++step;
    }
    // The buttons were built on the strip, so the tree goes before the texture.
    root.fClear();
    world.render.fReleaseTexture(strip);
}
BENCHMARK(BM_MovePassOverButtons)->Arg(10)->Arg(100);
