// One frame (update and draw) of the busiest selection screen on the null render device: the
// level list of a pack whose pager slides between its pages all the time, with the hearts, stars
// and coins windows and the side menu open, on the real data tree.
#include <benchmark/benchmark.h>

#include "game/screens/TG_WINDOW_PAGERS.h"
#include "tests/game/screens/screens_world.h"

namespace {

void BM_LevelListSlidingFrame(benchmark::State& state) {
    screens_test::SCREENS_WORLD& world = screens_test::SCREENS_WORLD::fGet();
    if (!world.fLoaded()) {
        state.SkipWithError("the data tree did not load");
        return;
    }
    world.fRestart();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    game::TG_PLAYER* profile = controller.fCreatePlayer(L"Ann");
    controller.fSelectPlayer(profile);
    controller.fCloseTitle();
    for (auto& level : profile->fFindPack(0)->levels)
        level->fSetLocked(false);
    controller.fShowLevels(0, true);
    world.fFrames(8);
    auto* levels = game::fGetWindowManager().fFind<game::TG_WINDOW_LEVEL>("Levels");
    // The benchmark library runs this function more than once: the pager may start on any page.
    if (levels == nullptr || levels->fGetPager()->fGetPageCount() < 2 ||
        !game::fGetWindowManager().fIsOpen("Heart") || !game::fGetWindowManager().fIsOpen("Sumie")) {
        state.SkipWithError("the level list is not the screen measured");
        return;
    }
    game::gPages_Level& pager = *levels->fGetPager();
    int turns = 0;
    for (auto _ : state) {
        if (!pager.fIsTurning()) {
            levels->fOnCommand(pager.fCanTurnNext() ? game::TG_WINDOW_LEVEL::ID_NEXT
                                                    : game::TG_WINDOW_LEVEL::ID_PREV);
            ++turns;
        }
        world.fFrame();
    }
    state.counters["turns"] = turns;
}
BENCHMARK(BM_LevelListSlidingFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

} // namespace
