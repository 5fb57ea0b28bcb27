// Board cells: verdicts, the delayed opening, the hit rectangle and the draw layers.
#include "game/play/TG_ELEMENT.h"
#include "tests/game/play/play_test_support.h"

#include <gtest/gtest.h>

namespace {

using game::TG_ELEMENT;

struct Element : ::testing::Test {
    PLAY_WORLD world;
};

TEST_F(Element, VerdictsOfBothActionsOnEveryContent) {
    struct CASE {
        int type;
        bool fill;
        int verdict;
        int shownAfter;
    };
    // What is shown follows the cell's type and not the player's action, so a wrong guess still
    // reveals the right content.
    const CASE cases[] = {
        {game::kcCELL_FILLED, true, game::kcOPEN_RIGHT, game::kcCELL_FILLED},
        {game::kcCELL_FILLED, false, game::kcOPEN_WRONG, game::kcCELL_FILLED}, // still shows the fill
        {game::kcCELL_EMPTY, false, game::kcOPEN_RIGHT, game::kcCELL_EMPTY},
        {game::kcCELL_EMPTY, true, game::kcOPEN_WRONG, game::kcCELL_EMPTY}, // still shows the cross
        {game::kcCELL_LOCKED, true, game::kcOPEN_NOTHING, game::kcCELL_LOCKED},
        {game::kcCELL_LOCKED, false, game::kcOPEN_NOTHING, game::kcCELL_LOCKED},
        {0, true, game::kcOPEN_WRONG, 0}, // a type the file got wrong: neither action is right
        {0, false, game::kcOPEN_WRONG, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " fill " << c.fill);
        TG_ELEMENT cell(c.type, 0, 0);
        // A locked cell counts as opened from the start, which is why both actions on it answer
        // kcOPEN_NOTHING.
        EXPECT_EQ(cell.fIsOpened(), c.type == game::kcCELL_LOCKED);
        // With no delay the animation starts inside the call, so it can be checked without an
        // update.
        EXPECT_EQ(c.fill ? cell.fOpenAsFill(0.0f) : cell.fOpenAsCross(0.0f), c.verdict);
        EXPECT_EQ(cell.shown, c.shownAfter);
        EXPECT_TRUE(cell.fIsOpened());
        EXPECT_EQ(cell.fillAnimation.fIsPlaying(), c.type == game::kcCELL_FILLED);
        EXPECT_EQ(cell.crossAnimation.fIsPlaying(), c.type == game::kcCELL_EMPTY);
    }
}

TEST_F(Element, SecondOpenChangesNothing) {
    TG_ELEMENT cell(game::kcCELL_EMPTY, 0, 0);
    EXPECT_EQ(cell.fOpenAsCross(0.2f), game::kcOPEN_RIGHT);
    EXPECT_EQ(cell.fOpenAsFill(0.0f), game::kcOPEN_NOTHING);
    EXPECT_EQ(cell.fOpenAsCross(0.5f), game::kcOPEN_NOTHING);
    // The first call's delay must survive; taking over 0.5 would put off an opening that is
    // already under way.
    EXPECT_FLOAT_EQ(cell.openDelay, 0.2f);
    EXPECT_EQ(cell.shown, game::kcCELL_EMPTY);
}

TEST_F(Element, DelayedOpeningCountsAtOnceAndShowsWhenTheDelayRunsOut) {
    kcFRAME_DT = 0.05f;
    TG_ELEMENT cell(game::kcCELL_FILLED, 0, 0);
    cell.fSetPosition(KS_VECTOR2(300.0f, 200.0f));
    // The verdict and the opened state come at once, so the rules never wait for the picture; only
    // the animation is held back.
    EXPECT_EQ(cell.fOpenAsFill(0.12f), game::kcOPEN_RIGHT);
    EXPECT_TRUE(cell.fIsOpened());
    EXPECT_FALSE(cell.fillAnimation.fIsPlaying());
    EXPECT_EQ(cell.fillAnimation.fGetTransform()->fGetWorld().position.x, 300.0f - 1000.0f); // parked
    EXPECT_EQ(cell.fUpdate(), 0);
    EXPECT_EQ(cell.fUpdate(), 0);
    EXPECT_FALSE(cell.fillAnimation.fIsPlaying());
    EXPECT_EQ(cell.fUpdate(), 1); // 0.12 - 3 x 0.05 <= 0: shown now, the sound is due
    EXPECT_TRUE(cell.fillAnimation.fIsPlaying());
    EXPECT_EQ(cell.fillAnimation.fGetTransform()->fGetWorld().position.x, 300.0f);
    // The answer 1 comes in a single frame. A repeat would start the sound again.
    EXPECT_EQ(cell.fUpdate(), 0); // once only
}

TEST_F(Element, HitRectangleIncludesItsBordersAndOnlyTheTwoButtons) {
    TG_ELEMENT cell(game::kcCELL_EMPTY, 0, 0);
    cell.fSetSize(KS_VECTOR2(30.0f, 30.0f));
    cell.fSetPosition(KS_VECTOR2(100.7f, 50.2f));
    // Half the size is taken off the centre and the fraction dropped: 100.7 - 15 gives 85 and 50.2
    // - 15 gives 35. Adding 30 puts the far corner at (115, 65).
    EXPECT_EQ(cell.hitCorner, KS_POINT2(85, 35));
    struct CASE {
        int x, y, button, answer;
    };
    // The second row steps one pixel outside each side in turn, at 84, 116, 34 and 66; the third
    // keeps to the inside and varies only the button.
    const CASE cases[] = {
        {85, 35, 1, -109}, {115, 65, 2, -109}, // both corners, borders included
        {84, 40, 1, 0},    {116, 40, 1, 0},    {100, 34, 1, 0}, {100, 66, 1, 0},
        {100, 50, 4, 0},   {100, 50, 3, 0},    {100, 50, 0, 0}, // no other button hits
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " button " << c.button);
        *kcMOUSE_POS = KS_POINT2(c.x, c.y);
        EXPECT_EQ(cell.fHitTest(c.button), c.answer);
        EXPECT_EQ(cell.fContainsMouse(c.button), c.answer);
    }
    *kcMOUSE_POS = KS_POINT2(100, 50);
    // The mouse is inside the rectangle with a valid button, so the block alone turns the answer
    // to 0.
    cell.blocked = true;
    EXPECT_EQ(cell.fHitTest(1), 0);
}

TEST_F(Element, LayersDrawWhatTheCellShows) {
    TG_ELEMENT filled(game::kcCELL_FILLED, 0, 0), locked(game::kcCELL_LOCKED, 0, 1);
    // The batch is emptied before each drawing, so the count belongs to the layers named in that
    // call; one tile is four vertices.
    const auto drawn = [&](auto draw) {
        world.fClearBatch();
        draw();
        return world.fBatchCount();
    };
    EXPECT_EQ(drawn([&] {
                  filled.fDrawFill();
                  filled.fDrawCross();
                  filled.fDrawLocked();
              }),
              0);
    EXPECT_EQ(drawn([&] { locked.fDrawLocked(); }), 4);
    filled.blocked = true; // the tutorial's block shows the locked tile over a closed cell
    EXPECT_EQ(drawn([&] { filled.fDrawLocked(); }), 4);
    // A cross on a filled cell is wrong, yet the fill layer is the one that draws. The block is
    // still set, so this also shows that opening outranks it.
    filled.fOpenAsCross(0.0f);
    EXPECT_EQ(drawn([&] { filled.fDrawFill(); }), 4);
    EXPECT_EQ(drawn([&] { filled.fDrawLocked(); }), 0) << "a cell the player opened shows no lock";
    EXPECT_EQ(drawn([&] {
                  filled.fDrawCross();
                  filled.fDrawPing();
              }),
              0);
    // The ping layer stayed empty until now, since it draws only once its animation has been
    // played.
    filled.ping.fPlay(0.0f);
    EXPECT_EQ(drawn([&] { filled.fDrawPing(); }), 4);
}

} // namespace
