// The level screen on the null render device with the real data tree: one update and draw of a
// 15x15 level with its HUD, clue panels, controls and a bonus in flight, as the controller runs a
// frame of play; and the start of the largest level as the game reads it, from its ZIP pack.
#include "tests/game/play/level_test_support.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_RANDOM.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_GAMEPLAY.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The game on the real data tree in an empty data home, the level screen made the controller's,
// and a fresh profile past the tutorial made current; taken down again at the end.
struct LEVEL_BENCH {
    explicit LEVEL_BENCH(const wchar_t* name) {
        kcGAME = KC_GAME::fGetGame();
        game::fResetGameConfig();
        world.repository.fMount("");
        world.repository.fMount("data");
        loaded = game::fLoadGameConfig("game.xml") && controller.fLoadAll();
        if (!loaded) return;
        screen = std::make_unique<game::TG_GAMEPLAY>(&game::fGetFonts());
        controller.fSetGameplay(screen.get());
        static int runs = 0; // the benchmarks run more than once in one process
        game::TG_PLAYER* player = controller.fCreatePlayer(name + std::to_wstring(++runs));
        player->passed_tutorial = true;
        controller.fSelectPlayer(player);
    }
    ~LEVEL_BENCH() {
        if (!loaded) return;
        controller.fUnloadLevel();
        controller.fUnloadGameplayTextures();
        controller.fSetGameplay(nullptr);
        controller.fSelectPlayer(nullptr);
    }
    // Starts the first level of the last pack, which holds the 15x15 pictures, the largest of the
    // tree; skips the benchmark, with the reason, where the tree or the level fails.
    bool fStartLargest(benchmark::State& state) {
        if (!loaded) {
            state.SkipWithError("the data tree did not load");
            return false;
        }
        const bool started = controller.fStartLevel(0, 3) && screen->fGetLayout().grid.x == 15 &&
                             screen->fGetLayout().grid.y == 15;
        if (!started) state.SkipWithError("the 15x15 level did not start");
        return started;
    }

    ScratchFolder home{"vantoro-level-bench-"};
    ScopedEnv dataHome{"XDG_DATA_HOME", home.path().c_str()};
    LEVEL_WORLD world;
    KC_RANDOM random{0};
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    bool loaded = false;
    std::unique_ptr<game::TG_GAMEPLAY> screen;
};

void BM_LevelScreenFrame15x15(benchmark::State& state) {
    LEVEL_BENCH bench(L"bench ");
    if (!bench.fStartLargest(state)) return;
    game::TG_GAMEPLAY& screen = *bench.screen;
    game::TG_PROCESS& board = screen.fGetBoard();
    for (int row = 0; row < 15; row += 3)
        for (int col = 0; col < 15; ++col)
            if (board.fCell(row, col)->fIsFilled()) board.fApplySelection(row, col, row, col, true);
    screen.fGetHud().fShowHighlight();
    game::TG_ELEMENT* coinCell = board.fGetFilled().back();
    for (auto _ : state) {
        if (screen.fGetLiveBonuses() == 0) screen.fLaunchBonus(coinCell);
        screen.fUpdate();
        screen.fDraw();
        bench.world.fClearBatch();
    }
}
BENCHMARK(BM_LevelScreenFrame15x15)->Unit(benchmark::kMicrosecond);

// The controller starts the level (the document read from its pack and parsed, the board, clue
// panels and HUD built, their textures taken) and leaves it; the repository then drops the unused
// document, so every start reads and inflates the file again.
void BM_LargestLevelStart(benchmark::State& state) {
    LEVEL_BENCH bench(L"bench load ");
    if (!bench.fStartLargest(state)) return;
    bench.controller.fUnloadLevel();
    for (auto _ : state) {
        if (!bench.controller.fStartLevel(0, 3)) {
            state.SkipWithError("the level did not start");
            break;
        }
        bench.controller.fUnloadLevel();
        state.PauseTiming();
        bench.world.repository.fUnloadUnused();
        bench.world.fClearBatch();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LargestLevelStart)->Unit(benchmark::kMicrosecond);

} // namespace
