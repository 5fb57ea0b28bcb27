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

namespace {

void BM_LevelScreenFrame15x15(benchmark::State& state) {
    ScratchFolder home{"vantoro-level-bench-"};
    ScopedEnv dataHome{"XDG_DATA_HOME", home.path().c_str()};
    LEVEL_WORLD world;
    KC_RANDOM random(0);
    kcGAME = KC_GAME::fGetGame();
    game::fResetGameConfig();
    world.repository.fMount("");
    world.repository.fMount("data");
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    if (!game::fLoadGameConfig("game.xml") || !controller.fLoadAll()) {
        state.SkipWithError("the data tree did not load");
        return;
    }
    game::TG_GAMEPLAY screen(&game::fGetFonts());
    controller.fSetGameplay(&screen);
    static int runs = 0; // the benchmark runs this function more than once in one process
    game::TG_PLAYER* player = controller.fCreatePlayer(L"bench " + std::to_wstring(++runs));
    player->passed_tutorial = true;
    controller.fSelectPlayer(player);
    if (!controller.fStartLevel(0, 3) || screen.fGetLayout().grid.x != 15) {
        state.SkipWithError("the 15x15 level did not start");
        return;
    }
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
        world.fClearBatch();
    }
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
    controller.fSetGameplay(nullptr);
    controller.fSelectPlayer(nullptr);
}
BENCHMARK(BM_LevelScreenFrame15x15)->Unit(benchmark::kMicrosecond);

// The controller starts the level (the document read from its pack and parsed, the board, clue
// panels and HUD built, their textures taken) and leaves it; the repository then drops the unused
// document, so every start reads and inflates the file again.
void BM_LargestLevelStart(benchmark::State& state) {
    ScratchFolder home{"vantoro-level-bench-"};
    ScopedEnv dataHome{"XDG_DATA_HOME", home.path().c_str()};
    LEVEL_WORLD world;
    KC_RANDOM random(0);
    kcGAME = KC_GAME::fGetGame();
    game::fResetGameConfig();
    world.repository.fMount("");
    world.repository.fMount("data");
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    if (!game::fLoadGameConfig("game.xml") || !controller.fLoadAll()) {
        state.SkipWithError("the data tree did not load");
        return;
    }
    game::TG_GAMEPLAY screen(&game::fGetFonts());
    controller.fSetGameplay(&screen);
    static int runs = 0;
    game::TG_PLAYER* player = controller.fCreatePlayer(L"bench load " + std::to_wstring(++runs));
    player->passed_tutorial = true;
    controller.fSelectPlayer(player);
    // The last pack holds the 15x15 pictures, the largest of the tree.
    if (!controller.fStartLevel(0, 3) || screen.fGetLayout().grid.x != 15 || screen.fGetLayout().grid.y != 15) {
        state.SkipWithError("the 15x15 level did not start");
        return;
    }
    controller.fUnloadLevel();
    for (auto _ : state) {
        if (!controller.fStartLevel(0, 3)) {
            state.SkipWithError("the level did not start");
            break;
        }
        controller.fUnloadLevel();
        state.PauseTiming();
        world.repository.fUnloadUnused();
        world.fClearBatch();
        state.ResumeTiming();
    }
    controller.fUnloadGameplayTextures();
    controller.fSetGameplay(nullptr);
    controller.fSelectPlayer(nullptr);
}
BENCHMARK(BM_LargestLevelStart)->Unit(benchmark::kMicrosecond);

} // namespace
