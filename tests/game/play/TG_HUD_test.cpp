// HUD on the game's ambient.xml and a real level layout: the error panel's queue, locks and
// pending time, the counter, and the refusal of an incomplete ambient file's pieces.
#include "core/KC_XML_RESOURCE.h"
#include "game/play/TG_BOARD_LAYOUT.h"
#include "game/play/TG_HUD.h"
#include "tests/game/play/level_test_support.h"

#include <gtest/gtest.h>

namespace {

// The layout is loaded before the HUD, which takes it as input, and the textures come last, once
// the pieces exist.
struct Hud : ::testing::Test {
    LEVEL_WORLD world;
    game::TG_BOARD_LAYOUT layout;
    game::TG_HUD hud{&game::fGetFonts()};

    void SetUp() override {
        KC_XML_RESOURCE level("data/share/levels/pack02 level01.xml");
        ASSERT_TRUE(level);
        ASSERT_TRUE(layout.fLoad(level.fRoot().child("settings")));
        ASSERT_TRUE(hud.fLoad(layout));
        hud.fLoadTextures();
    }
    void TearDown() override { hud.fUnloadTextures(); }

    void fFrames(int n) {
        for (int i = 0; i < n; ++i)
            hud.fUpdate();
    }
};

TEST_F(Hud, MarksBeyondTheAllowanceAreNotQueued) {
    game::TG_HUD_ERROR_PANEL& panel = hud.fGetErrorPanel();
    hud.fSetErrorAllowance(3);
    // Four errors against an allowance of three: the last one is dropped, neither counted nor
    // queued.
    for (int i = 0; i < 4; ++i)
        hud.fAddError();
    EXPECT_EQ(panel.fGetCount(), 3);
    // The count rises at once, while the marks wait for their turn to appear. 600 frames, ten
    // seconds at 60 per second, empty the queue.
    EXPECT_EQ(panel.fGetPendingCount(), 3);
    EXPECT_GT(panel.fGetPendingTime(), 0.0f);
    fFrames(600);
    EXPECT_EQ(panel.fGetShownCount(), 3);
    EXPECT_FLOAT_EQ(panel.fGetPendingTime(), 0.0f);
}

TEST_F(Hud, QueuedMarksAppearOnePingApart) {
    game::TG_HUD_ERROR_PANEL& panel = hud.fGetErrorPanel();
    hud.fSetErrorAllowance(8);
    hud.fAddError();
    hud.fAddError();
    const float ping = 0.35f; // ambient.xml
    // 0.35 x 60 = 21 frames, and one more to be past the end, so each wait of 22 lets one mark
    // through and not both.
    const int framesPerPing = static_cast<int>(ping * 60.0f) + 1;
    fFrames(framesPerPing);
    EXPECT_EQ(panel.fGetShownCount(), 1);
    fFrames(framesPerPing);
    EXPECT_EQ(panel.fGetShownCount(), 2);
}

TEST_F(Hud, LockedSlotsFollowTheAllowance) {
    struct CASE {
        int allowance, locked;
    };
    // The panel has eight slots and locks 8 less the allowance, never below zero: 3 leaves 5
    // locked, and 12 locks none.
    for (const CASE c : {CASE{0, 8}, CASE{3, 5}, CASE{8, 0}, CASE{12, 0}}) {
        hud.fSetErrorAllowance(c.allowance);
        EXPECT_EQ(hud.fGetErrorPanel().fGetLockedSlots(), c.locked) << "allowance " << c.allowance;
        world.fClearBatch();
        hud.fDrawErrorPanel();
    }
}

TEST_F(Hud, SecondChanceKeepsTheCounterAndUnloadClearsIt) {
    hud.fSetErrorAllowance(3);
    hud.fAddError();
    hud.fAddCurrency(4);
    // Clears only the marks, as a second chance needs; what was earned stays until the full reset
    // below.
    hud.fResetErrors();
    EXPECT_EQ(hud.fGetErrorPanel().fGetCount(), 0);
    EXPECT_EQ(hud.fGetCounter().value, 4);
    hud.fReset();
    EXPECT_EQ(hud.fGetCounter().value, 0);
}

TEST_F(Hud, HighlightWaitsForTheMouse) {
    EXPECT_FALSE(hud.fGetHighlight().visible);
    // The font is ready while the highlight is still hidden, so showing it needs no further
    // loading.
    EXPECT_NE(hud.fGetHighlight().font, nullptr);
    world.fClearBatch();
    hud.fDrawHighlight();
    EXPECT_EQ(world.fBatchCount(), 0);
    hud.fShowHighlight();
    hud.fDrawHighlight();
    EXPECT_GT(world.fBatchCount(), 0);
}

} // namespace
