// Start-up on the assembled data tree, on the null render device without sound: from the init
// handler to the title in the game phase, the splash skipped by a key press on the first frame and
// the frames run unpaced, so the figure is the work of loading, not the splash or the fades. The
// handlers' state lives for the whole process, so the measure is one start.
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/TG_ENTRY.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/app/TG_GETTERS.h"
#include "tests/support/engine_world.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

void BM_StartUpToTitle(benchmark::State& state) {
    const ScratchFolder home("vantoro-bench-home-");
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const ENGINE_WORLD world(fServiceSetup(std::string(VANTORO_BUILD_DIR) + "/Resources"));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (game::fOnEngineInit(nullptr, nullptr) != 1) {
            state.SkipWithError("start-up failed");
            break;
        }
        game::fOnEngineKeyDown(reinterpret_cast<void*>(1), nullptr);
        game::gLoaderScreen->fWaitForRoutine();
        const double routine =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        int frames = 0;
        kcFRAME_DT = 1.0f / 60.0f;
        while (game::gGameState == 0 && frames < 1000) {
            game::fOnEngineDraw(nullptr, nullptr);
            ++frames;
        }
        state.counters["load_routine_ms"] = routine;
        state.counters["frames"] = frames;
        state.counters["title_open"] = game::fGetWindowManager().fIsOpen("Title") ? 1 : 0;
    }
    kcGAME->running = 0;
    game::fOnEngineLoopEnd(nullptr, nullptr);
}
BENCHMARK(BM_StartUpToTitle)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
