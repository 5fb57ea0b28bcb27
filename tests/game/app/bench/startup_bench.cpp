// Start-up on the assembled data tree, on the null render device without sound: from the init
// handler to the title in the game phase, the splash skipped by a key press on the first frame and
// the frames run unpaced, so the figure is the work of loading, not the splash or the fades. The
// handlers' state lives for the whole process, so the measure is one start.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_TIMER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/TG_ENTRY.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/app/TG_GETTERS.h"
#include "platform/pf_null_device.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

void BM_StartUpToTitle(benchmark::State& state) {
    const ScratchFolder home("vantoro-bench-home-");
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    std::filesystem::current_path(VANTORO_BUILD_DIR);
    KC_INPUT input;
    KC_RENDER render(std::unique_ptr<pf::RenderDevice>(new pf::NullDevice()));
    render.fInit(nullptr, 0.0f, 1.0f);
    KC_RESOURCE_REPOSITORY repository;
    KC_TIMER timer;
    kcGAME = KC_GAME::fGetGame();
    kcRENDER = &render;
    kcRESOURCES = &repository;
    kcTIMER = &timer;
    const std::string resources = std::string(VANTORO_BUILD_DIR) + "/Resources";
    KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesDir(resources + "/");
    std::filesystem::current_path(resources);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (game::fOnEngineInit(nullptr, nullptr) != 1) {
            state.SkipWithError("start-up failed");
            break;
        }
        game::fOnEngineKeyDown(reinterpret_cast<void*>(1), nullptr);
        game::gLoaderScreen->fWaitForRoutine();
        const double routine = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
    kcRESOURCES = nullptr;
    kcRENDER = nullptr;
    kcTIMER = nullptr;
}
BENCHMARK(BM_StartUpToTitle)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

