// Benchmarks of the board on the null render device: one frame (update and draw) of a 15x15
// level with both clue panels, cells opening, crossings and a bonus in flight; and a level load
// (the document parsed, the board built, its textures taken and given back).
#include "tests/game/play/play_test_support.h"

#include "core/KC_STRING_TABLE.h"
#include "game/play/TG_EFFECT_BONUS.h"

#include <benchmark/benchmark.h>

namespace {

// Times two costs on a dense 15x15 picture: a running frame and a whole level load. The frame
// benchmark prepares the board, the half-opened rows and the first bonus before its loop, then
// updates and draws them together, launching a new bonus whenever the effect list has run empty.
// The load benchmark repeats everything from parsing to giving the textures back.
std::vector<std::string> fPicture15() {
    std::vector<std::string> rows;
    for (int r = 0; r < 15; ++r) {
        std::string row;
        // Along a row the remainder takes each value from 0 to 4 once in five columns, so 9 of 15
        // cells are filled; row 0 repeats "#.#.#". The 7 shifts the pattern from row to row.
        for (int c = 0; c < 15; ++c)
            row += (r * 7 + c * 3) % 5 < 3 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

const char* const kBonus = R"(<bonus_effect speed="600" deflection="-80" endpos="900 60">
    <sprite_sunime><FILE>data/share/image/game corner16.png</FILE>
        <ANIMATION loop="false" grid="1 1" frames="1" fps="8"/></sprite_sunime>
    <font fntName="numbers" fntColor="FF102030"><motion time="0.4" start="900 60" endoffset="0 -30"/></font>
    <particles_follow/></bonus_effect>)";

// Stand in for the game screen at the three stages of a flight, so that the trail and the amount
// text are part of the measured work.
struct SCREEN {
    static void fShown(void*, game::TG_EFFECT_BONUS* bonus) { bonus->fStartTrail(); }
    static void fArrived(void*, game::TG_EFFECT_BONUS* bonus) { bonus->fSetAmount(5); }
    static void fFinished(void*, game::TG_EFFECT_BONUS*) {}
};

void BM_BoardFrame15x15(benchmark::State& state) {
    PLAY_WORLD world;
    BOARD level(fLevelText(fPicture15(), 3, {{"elSize", "28 28"}, {"position", "560 410"}}));
    if (!level.fLoad()) {
        state.SkipWithError("the level did not load");
        // SkipWithError does not leave the function, so the return is needed to keep from running
        // on without a board.
        return;
    }
    level.board.openStep = 0.03f;
    level.board.fSetPings(level.layout.yes);
    level.board.fLoadTextures(world.fonts);
    // Eight rows are selected. The last cell of each waits 14 steps of 0.03, or 0.42 seconds, so
    // cells are still opening in the first frames.
    for (int r = 0; r < 15; r += 2)
        level.board.fApplySelection(r, 0, r, 14, true); // half the rows open
    XML_TEXT bonusXml(kBonus);
    KC_STRING_TABLE strings;
    game::TG_EFFECT_BONUS bonusTemplate;
    bonusTemplate.fLoad(bonusXml.fRoot(), world.fonts, strings);
    KOR_GF::G_EFFECT_LIST effects;
    std::unique_ptr<game::TG_EFFECT_BONUS> bonus;
    const auto launch = [&] {
        // The template is loaded once and copied for each launch, so a relaunch parses nothing.
        bonus = std::make_unique<game::TG_EFFECT_BONUS>(bonusTemplate);
        bonus->fLoadTextures();
        effects.fAdd(bonus->fLaunch(level.board.fCell(7, 7)->fGetPosition(), nullptr, SCREEN::fShown,
                                    SCREEN::fArrived, SCREEN::fFinished));
    };
    launch();
    for (auto _ : state) {
        // Replacing the bonus waits until the list is empty, so no running effect is left behind
        // by the bonus it came from.
        if (effects.fGetCount() == 0) launch();
        level.board.fUpdate();
        effects.fUpdate();
        bonus->fUpdate();
        world.render.fBeginFrame();
        level.board.fDraw();
        bonus->fDraw();
        world.render.fEndFrame();
    }
}
BENCHMARK(BM_BoardFrame15x15)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_LevelLoad15x15(benchmark::State& state) {
    PLAY_WORLD world;
    // The text is made once, outside the timed loop; parsing it is inside.
    const std::string text = fLevelText(fPicture15(), 3, {{"elSize", "28 28"}, {"position", "560 410"}});
    for (auto _ : state) {
        BOARD level(text);
        if (!level.fLoad()) {
            state.SkipWithError("the level did not load");
            return;
        }
        level.board.fSetPings(level.layout.yes);
        level.board.fLoadTextures(world.fonts);
        level.board.fUnloadTextures();
    }
}
BENCHMARK(BM_LevelLoad15x15)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace
