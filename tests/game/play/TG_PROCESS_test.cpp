// The board: cells placed from the level file, refused levels, lines, delays and verdicts, the
// solved share, the seeded picks and the level-end sweep.
#include "game/play/TG_PROCESS.h"
#include "tests/game/play/play_test_support.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::TG_ELEMENT;

// Drives the board through levels written as text pictures, where '#' is a filled cell, '.' an
// empty one and 'x' a locked one. A BOARD takes the level text and fLoad builds the cells from it;
// selections then open cells, and the verdicts, sounds and solved checks are read as text from the
// owner's log with fTake. Time passes through fUpdate in steps of kcFRAME_DT, so tests with delays
// set that global first. Random picks are made repeatable by seeding the world's generator just
// before them.
std::vector<std::string> fPicture(int columns, int rows, const char* pattern) {
    std::vector<std::string> picture;
    const std::string cycle(pattern);
    for (int r = 0; r < rows; ++r) {
        std::string row;
        // Cells are counted row by row and the pattern runs on across row ends: with 5 columns and
        // "#.", row 0 is "#.#.#" and row 1 begins with '.', because cell 5 takes character 1. The
        // pattern must not be empty, since its size is the divisor.
        for (int c = 0; c < columns; ++c)
            row += cycle[static_cast<size_t>(r * columns + c) % cycle.size()];
        picture.push_back(row);
    }
    return picture;
}

struct Board : ::testing::Test {
    PLAY_WORLD world;
};

TEST_F(Board, CellsStandWhereTheMouseFindsThem) {
    BOARD ten(fLevelText(fPicture(10, 10, "#..")));
    ASSERT_TRUE(ten.fLoad());
    EXPECT_EQ(ten.board.fCell(0, 0)->fGetPosition(), KS_VECTOR2(375, 247));
    // Five steps of 30 from 375 give 525; the 4 more are the gap between blocks of five cells.
    // Cell 9 has one such gap before it as well: 375 + 270 + 4 = 649.
    EXPECT_EQ(ten.board.fCell(0, 5)->fGetX(), 529.0f);
    EXPECT_EQ(ten.board.fCell(5, 0)->fGetY(), 401.0f);
    EXPECT_EQ(ten.board.fCell(9, 9)->fGetPosition(), KS_VECTOR2(649, 521));
    EXPECT_EQ(ten.board.fCell(0, 0)->size, KS_VECTOR2(30, 30));
    // Sizes that are not square, or not a multiple of the block of five, would show rows and
    // columns being mixed up.
    for (const auto& [columns, rows] : {std::pair{10, 10}, {15, 15}, {7, 5}, {3, 12}}) {
        SCOPED_TRACE(::testing::Message() << columns << " x " << rows);
        BOARD level(fLevelText(fPicture(columns, rows, "#.")));
        ASSERT_TRUE(level.fLoad());
        for (const TG_ELEMENT* cell : level.board.fGetCells()) {
            const int x = static_cast<int>(cell->fGetX()), y = static_cast<int>(cell->fGetY());
            // A cell's position is its centre and its 30 pixels run from -15 to +14, so these are
            // the centre and the two extreme corners that still belong to it.
            for (const KS_POINT2 d : {KS_POINT2(0, 0), KS_POINT2(-15, -15), KS_POINT2(14, 14)}) {
                EXPECT_EQ(level.layout.fMouseToCell(x + d.x, y + d.y), KS_POINT2(cell->col, cell->row));
                EXPECT_TRUE(level.layout.fIsOverBoard(x + d.x, y + d.y));
            }
        }
        // Wherever the mapping finds a cell, the gaps between blocks included, a press hits it.
        const KS_POINT2 from(static_cast<int>(level.layout.origin.x),
                             static_cast<int>(level.layout.origin.y));
        int missed = 0;
        // Both loops include the far edge of the board. A point that maps to no cell gives a null
        // pointer and is passed over.
        for (int my = from.y; my <= from.y + level.layout.boardSize.y; ++my)
            for (int mx = from.x; mx <= from.x + level.layout.boardSize.x; ++mx) {
                const KS_POINT2 mapped = level.layout.fMouseToCell(mx, my);
                // The mapped point holds the column in x and the row in y, while fCell takes the
                // row first.
                const TG_ELEMENT* cell = level.board.fCell(mapped.y, mapped.x);
                *kcMOUSE_POS = KS_POINT2(mx, my);
                // The counter moves on a miss alone, so at most three failures are printed for
                // each board size instead of one for each pixel.
                if (cell != nullptr && cell->fHitTest(1) == 0 && missed++ < 3)
                    ADD_FAILURE() << "a press at " << mx << "," << my << " misses its cell " << mapped.y
                                  << "," << mapped.x;
            }
    }
}

// Each case breaks one thing in a level, and the load must fail with the exact message, leaving an
// empty cell list and null lookups.
TEST_F(Board, RefusedLevelsNameTheFileAndLeaveNoCells) {
    struct CASE {
        std::string text;
        const char* message;
    };
    const std::vector<std::string> five = fPicture(5, 2, "#.");
    std::string thousands = fLevelText(five);
    // This has to match the spelling fLevelText uses for such a cell; if it were not found, the
    // erase below would throw for a position past the end.
    const std::string oneCell = "<e type=\"100\"/>";
    std::string many;
    for (int i = 0; i < 5000; ++i)
        many += oneCell;
    // The 5000 surplus cells must give the same message as a surplus of two, with the grid's own
    // 10 as the limit.
    thousands.insert(thousands.find("</gElements>"), many);
    std::string short9 = fLevelText(five);
    short9.erase(short9.find(oneCell), oneCell.size());
    const CASE cases[] = {
        {short9, "level pack/levelX.xml: 9 cells for a grid of 10"},
        {fLevelText(fPicture(6, 2, "#.")),
         "level pack/levelX.xml: more than 10 cells for the grid"}, // grid 6 2 named 5 2 below
        {thousands, "level pack/levelX.xml: more than 10 cells for the grid"},
        {fLevelText({".....", "....."}), "level pack/levelX.xml: no filled cell"},
        {fLevelText({"#....", "..x.#"}, 3), "level pack/levelX.xml: 3 bonuses for 2 filled cells"},
        {fLevelText(five, 0, {{"grid", "0 0"}}),
         "level pack/levelX.xml: grid 0 by 0 is not 1 to 30 cells a side"},
        {fLevelText(five, 0, {{"position", ""}}),
         "level pack/levelX.xml: settings has no position attribute"},
        {"<level><settings/></level>", "level pack/levelX.xml: settings has no elSize attribute"},
        {"<level/>", "level pack/levelX.xml: no settings element"},
    };
    // The case is copied because the text of one of them is changed below.
    for (CASE c : cases) {
        SCOPED_TRACE(c.message);
        // The 6 by 2 picture holds 12 cells; renaming its grid to 5 2 leaves two more than the 10
        // it allows. The replaced text is 10 characters long.
        if (c.text.find("grid=\"6 2\"") != std::string::npos)
            c.text.replace(c.text.find("grid=\"6 2\""), 10, "grid=\"5 2\"");
        BOARD level(c.text);
        // The message is global, so it is emptied to keep one case's text from standing in for the
        // next one's.
        kcMESSAGE.clear();
        // The space in the name comes out as a slash in the expected messages.
        EXPECT_FALSE(level.fLoad("pack levelX.xml"));
        EXPECT_EQ(kcMESSAGE, c.message);
        EXPECT_TRUE(level.board.fGetCells().empty());
        EXPECT_EQ(level.board.fCell(0, 0), nullptr);
    }
    std::string noCells = fLevelText(five);
    // Everything from the opening tag on gives way to the closing level tag, so the document stays
    // well formed and lacks just the cell list.
    noCells.replace(noCells.find("<gElements>"), noCells.size() - noCells.find("<gElements>"), "</level>");
    BOARD level(noCells);
    EXPECT_FALSE(level.fLoad("a.xml"));
    EXPECT_EQ(kcMESSAGE, "level a.xml: no gElements element");
}

TEST_F(Board, LineShapes) {
    BOARD level(fLevelText(fPicture(10, 10, "#.")));
    ASSERT_TRUE(level.fLoad());
    struct CASE {
        int r0, c0, r1, c1;
        const char* cells;
    };
    // The line follows the axis on which its ends lie farther apart and stays on the start's row
    // or column. From 0,8 to 1,12 the columns differ by 4 and the rows by 1, so it runs along row
    // 0, and columns 10 to 12 fall off the grid.
    const CASE cases[] = {
        {2, 3, 5, 4, "2,3 3,3 4,3 5,3"},     // rows differ more: the start column
        {2, 3, 4, 5, "2,3 2,4 2,5"},         // a tie goes to the start row
        {2, 5, 2, 1, "2,5 2,4 2,3 2,2 2,1"}, // walked from the start
        {7, 2, 3, 2, "7,2 6,2 5,2 4,2 3,2"},
        {4, 4, 4, 4, "4,4"},
        {0, 8, 1, 12, "0,8 0,9"}, // positions beyond the grid are left out
        {-2, 0, 11, 0, "0,0 1,0 2,0 3,0 4,0 5,0 6,0 7,0 8,0 9,0"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.r0 << "," << c.c0 << " to " << c.r1 << "," << c.c1);
        std::string cells;
        // The order of the cells matters as well as the set, because opening delays are handed out
        // along the line.
        for (const TG_ELEMENT* cell : level.board.fLineCells(c.r0, c.c0, c.r1, c.c1))
            cells += (cells.empty() ? "" : " ") + std::to_string(cell->row) + "," + std::to_string(cell->col);
        EXPECT_EQ(cells, c.cells);
    }
}

TEST_F(Board, LineOpensClosedCellsOneOpenStepApartAndReportsEachVerdict) {
    // One update lasts exactly one open step, so delays can be counted in frames.
    kcFRAME_DT = 0.05f;
    BOARD level(fLevelText({"##.#.", ".....", "x#..."}));
    ASSERT_TRUE(level.fLoad());
    level.board.openStep = 0.05f;
    // This opens 0,3 ahead of the line, so the next selection has an opened cell in its middle.
    level.board.fApplySelection(0, 3, 0, 3, false); // a wrong cross on a filled cell
    EXPECT_EQ(level.owner.fTake(), "wrong 0 3, sound errorclick, solved");
    // Verdicts are reported at once for the whole line, but just the first cell has delay 0 and
    // sounds immediately. The others keep their sound in delayedSound until their delay has run
    // out.
    level.board.fApplySelection(0, 0, 0, 4, true); // the opened cell is skipped without a step
    EXPECT_EQ(level.owner.fTake(), "right 0 0, sound fulltileclick, right 0 1, wrong 0 2, wrong 0 4, solved");
    // Column 3 keeps the 0 from its own earlier opening. Column 4 gets 0.15, three steps after
    // column 0, because the skipped cell uses up no step.
    const float delays[] = {0.0f, 0.05f, 0.1f, 0.0f, 0.15f};
    for (int c = 0; c < 5; ++c)
        EXPECT_FLOAT_EQ(level.board.fCell(0, c)->openDelay, delays[c]) << "column " << c;
    EXPECT_EQ(level.board.fCell(0, 1)->delayedSound, "fulltileclick");
    EXPECT_EQ(level.board.fCell(0, 2)->delayedSound, "errorclick");
    // Four frames make 0.2 seconds, past the longest delay of 0.15, so the three waiting sounds
    // have been played in line order.
    for (int frame = 0; frame < 4; ++frame)
        level.board.fUpdate();
    EXPECT_EQ(level.owner.fTake(), "sound fulltileclick, sound errorclick, sound errorclick");

    // A line whose first cell is open already gives the next one delay 0 and its sound at once;
    // the locked cell is skipped like an opened one.
    level.board.fApplySelection(2, 0, 2, 2, false);
    EXPECT_EQ(level.owner.fTake(), "wrong 2 1, sound errorclick, right 2 2, solved");
    EXPECT_FLOAT_EQ(level.board.fCell(2, 2)->openDelay, 0.05f);
    // Wrong or right, every filled cell opened counts toward the solved share.
    EXPECT_FLOAT_EQ(level.board.fSolvedFraction(), 1.0f);
    // The four are 0,0, 0,1, 0,3 and 2,1, two of them opened by a wrong cross.
    EXPECT_EQ(level.board.fGetOpenedFilled().size(), 4u);
    level.board.fApplySelection(1, 0, 1, 0, true);
    level.board.fApplySelection(1, 20, 1, 30, true); // no cell on the line: the solved check still runs
    EXPECT_EQ(level.owner.fTake(), "wrong 1 0, sound errorclick, solved, solved");
}

TEST_F(Board, OpenAllFilledOpensThePictureAsRightFills) {
    BOARD level(fLevelText({"#.#", ".#."}));
    ASSERT_TRUE(level.fLoad());
    // The log shows a sound and a solved check for each cell, as if each were a selection of its
    // own, so no opening waits for another.
    level.board.fOpenAllFilled();
    EXPECT_EQ(level.owner.fTake(),
              "right 0 0, sound fulltileclick, solved, right 0 2, sound fulltileclick, solved, "
              "right 1 1, sound fulltileclick, solved");
    EXPECT_FLOAT_EQ(level.board.fSolvedFraction(), 1.0f);
}

TEST_F(Board, BonusPicksAreDistinctAndTheSameForTheSameSeed) {
    const std::vector<std::string> picture = fPicture(10, 10, "#.##.");
    const auto bonusCells = [&](uint32_t seed, unsigned bonuses) {
        // The seed is set before the load because the bonus cells are picked while the board is
        // built.
        world.random.fSetSeed(seed);
        BOARD level(fLevelText(picture, bonuses));
        EXPECT_TRUE(level.fLoad());
        std::vector<std::pair<int, int>> cells;
        for (const TG_ELEMENT* cell : level.board.fGetCells())
            if (cell->fIsBonus()) {
                EXPECT_TRUE(cell->fIsFilled());
                cells.emplace_back(cell->row, cell->col);
            }
        return cells;
    };
    // Fixed picks pin the link between seed and cells; a change in the generator or in the number
    // of draws made before the picks would show here.
    EXPECT_EQ(bonusCells(0, 3), (std::vector<std::pair<int, int>>{{2, 3}, {6, 7}, {7, 2}}));
    EXPECT_EQ(bonusCells(0, 3), bonusCells(0, 3));
    EXPECT_NE(bonusCells(7, 3), bonusCells(0, 3));
    EXPECT_EQ(bonusCells(5, 0).size(), 0u);
    // Three of every five cells are filled, 60 in the 100. Asking for all of them works out just
    // if no cell is picked twice.
    EXPECT_EQ(bonusCells(5, 60).size(), 60u); // every filled cell
}

TEST_F(Board, HintAndTutorialPicks) {
    BOARD level(fLevelText({"#.#", "##."}));
    ASSERT_TRUE(level.fLoad());
    // With 0,0 blocked and 1,0 opened, two of the four filled cells are left for a hint.
    level.board.fCell(0, 0)->blocked = true;
    level.board.fApplySelection(1, 0, 1, 0, true);
    std::set<TG_ELEMENT*> picked;
    // Fifty picks between two candidates give both a chance to turn up, while a blocked or opened
    // cell in the set would fail the comparison.
    for (int i = 0; i < 50; ++i)
        picked.insert(level.board.fPickHintCell());
    EXPECT_EQ(picked, (std::set<TG_ELEMENT*>{level.board.fCell(0, 2), level.board.fCell(1, 1)}));
    world.random.fSetSeed(3);
    TG_ELEMENT* first = level.board.fPickHintCell();
    world.random.fSetSeed(3);
    EXPECT_EQ(level.board.fPickHintCell(), first);

    // The tutorial pick goes to the blocked cell that hints avoid, and also marks it as a bonus.
    const game::TG_CELL_POS bonus = level.board.fPickTutorialBonus(); // the blocked one is not opened
    EXPECT_EQ(bonus.row, 0);
    EXPECT_EQ(bonus.col, 0);
    EXPECT_TRUE(level.board.fCell(0, 0)->fIsBonus());

    level.board.fOpenAllFilled();
    EXPECT_EQ(level.board.fPickHintCell(), nullptr);
    // With no cell to pick, the position comes back as -1, -1, so a caller must check it before
    // using it as an index.
    const game::TG_CELL_POS none = level.board.fPickTutorialBonus();
    EXPECT_EQ(none.row, -1);
    EXPECT_EQ(none.col, -1);
    level.board.fBlockAll(true);
    for (const TG_ELEMENT* cell : level.board.fGetCells())
        EXPECT_TRUE(cell->blocked);
}

TEST_F(Board, SweepCrossesTheBoardInItsDurationPingingEveryFilledCellOnce) {
    kcFRAME_DT = 1.0f / 60.0f;
    BOARD level(fLevelText(fPicture(10, 10, "##."), 0, {{"elSize", "30 24"}}));
    ASSERT_TRUE(level.fLoad());
    // The width is ten cells of 30 plus three gaps of 4: one at each side and one between the
    // blocks. The height is 240 + 12.
    ASSERT_EQ(level.layout.boardSize, KS_POINT2(312, 252));
    KOR_GF::G_ANIMATION ping;
    ping.loop = false;
    ping.fps = 60.0f;
    ping.frames = 3;
    level.board.fSetPings(ping);

    int fired = 0;
    // The event counts its calls in fired, which lets the test tell one call from several.
    const KS_EVENT done([](void* data, void*) -> int32_t { return ++*static_cast<int*>(data); }, "", &fired);
    const float duration = level.board.fStartFinishSweep(600.0f, &done);
    // The sweep covers the diagonal of a square on the longer side: 312 * 1.414 is about 441
    // pixels, which takes 0.735 seconds at 600 a second, or 45 frames rounded up.
    EXPECT_NEAR(duration, 312.0f * 1.41421356f / 600.0f, 1e-5f);
    const KS_VECTOR2 origin = level.layout.origin;
    // The two points lie half of 312 to either side of the board's top left corner, so the line
    // between them starts across that corner and at right angles to the diagonal.
    EXPECT_EQ(level.board.fGetSweepPointA().fGetPositionXY(), KS_VECTOR2(origin.x + 156, origin.y - 156));
    EXPECT_EQ(level.board.fGetSweepPointB().fGetPositionXY(), KS_VECTOR2(origin.x - 156, origin.y + 156));

    const TG_ELEMENT* topLeft = level.board.fCell(0, 0);
    const TG_ELEMENT* bottomRight = level.board.fCell(9, 9);
    ASSERT_TRUE(bottomRight->fIsFilled());
    int frames = 0;
    // The limit of 600 frames turns an event that does not come into a failure instead of an
    // endless loop.
    while (fired == 0 && frames < 600) {
        level.board.fUpdate();
        ++frames;
        // After 22 frames the line has gone 220 pixels. The first cell's centre lies about 25
        // along the diagonal and the last one's about 374, so just the first has been passed.
        if (frames == 22) { // half way
            EXPECT_TRUE(topLeft->pingStarted);
            EXPECT_FALSE(bottomRight->pingStarted);
        }
    }
    EXPECT_EQ(frames, static_cast<int>(std::ceil(duration * 60.0f)));
    for (const TG_ELEMENT* cell : level.board.fGetFilled())
        EXPECT_TRUE(cell->pingStarted) << cell->row << "," << cell->col;
    // Another second is ample for pings of 3 frames at 60 a second to end, and for a second call
    // of the event to show up.
    for (int i = 0; i < 60; ++i)
        level.board.fUpdate();
    EXPECT_EQ(fired, 1);
    for (const TG_ELEMENT* cell : level.board.fGetFilled())
        EXPECT_FALSE(cell->ping.fIsPlaying());

    // After the sweep a playing ping lies twice: over the cells and on top of them.
    level.board.fOpenAllFilled();
    level.board.fCell(0, 0)->ping.fPlay(0.0f);
    world.fClearBatch();
    level.board.fDrawCells();
    // A quad has 4 vertices: one quad for each of the 67 opened filled cells and two for the ping.
    // The closed empty cells add nothing.
    EXPECT_EQ(world.fBatchCount(), 4 * (static_cast<int>(level.board.fGetFilled().size()) + 2));
}

TEST_F(Board, TexturesTakenForTheCellsAreAllGivenBack) {
    BOARD level(fLevelText({"#.x", ".#."}));
    ASSERT_TRUE(level.fLoad());
    // One file serves the tiles, the cross, the fill and the ping, so a single reference count
    // covers what the cells take.
    const std::string texture = "data/share/image/game corner16.png";
    level.layout.yes.fSetFile(texture);
    level.layout.no.fSetFile(texture);
    level.layout.locked.fSetFile(texture);
    level.layout.yes.fLoadTexture();
    level.layout.no.fLoadTexture();
    level.layout.locked.fLoadTexture();
    KOR_GF::G_ANIMATION ping(texture);
    level.board.fSetPings(ping);
    // Counted after the layout and the ping hold their own references, so the difference is what
    // the cells take and must return.
    const int before = world.fRefs(texture);
    level.board.fLoadTextures(world.fonts);
    EXPECT_GT(world.fRefs(texture), before);
    EXPECT_EQ(level.board.fCell(0, 2)->lockedTile.fGetTexture(), level.layout.locked.fGetTexture());
    // The 16-pixel pictures are drawn the size of the 30-pixel cells.
    const TG_ELEMENT* cell = level.board.fCell(0, 0);
    EXPECT_EQ(cell->fillAnimation.fGetWidth(), 30.0f);
    EXPECT_EQ(cell->crossAnimation.fGetHeight(), 30.0f);
    EXPECT_EQ(cell->lockedTile.fGetWidth(), 30.0f);
    EXPECT_EQ(cell->ping.fGetWidth(), 30.0f);
    level.board.fUnloadTextures();
    EXPECT_EQ(world.fRefs(texture), before);
    // After unloading, an animation falls back to the default texture and does not keep a pointer
    // to the one given back.
    EXPECT_EQ(level.board.fCell(0, 0)->fillAnimation.fGetTexture(), world.fDefault());
}

} // namespace
