// Control bar and its buttons on the game's own control files: which control takes a press, what
// the delegates hear, the hint button's slide (one hint per press, its own block kept apart from
// the tutorial's), and the reset-selection button dropping a dragged line.
#include "game/play/TG_CONTROL_BAR.h"
#include "tests/game/play/level_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each callback adds one word in the order it comes, so a test can compare the whole list and
// catch a missing, doubled or misplaced call.
struct RECORDER : cControlDelegate {
    void fOnStoreClicked() override { heard.push_back("store"); }
    void fOnHintClicked() override { heard.push_back("hint"); }
    void fOnCheckModeClicked() override { heard.push_back("mode"); }
    void fOnPauseClicked() override { heard.push_back("pause"); }
    void fOnResetUsed() override { heard.push_back("reset"); }
    std::vector<std::string> heard;
};

// Members are built in the order they are declared, so the world stands before the bar is made and
// outlives it.
struct ControlBar : ::testing::Test {
    LEVEL_WORLD world;
    int hintsAsked = 0;
    int resets = 0;
    game::TG_CONTROL_BAR bar{this, &fHint, &fReset};
    RECORDER recorder;

    // The bar hands back the pointer it got in its constructor, here the fixture itself, so a
    // static function can reach the counters.
    static void fHint(void* user) { ++static_cast<ControlBar*>(user)->hintsAsked; }
    static void fReset(void* user) { ++static_cast<ControlBar*>(user)->resets; }

    void SetUp() override {
        ASSERT_TRUE(bar.fLoad());
        bar.fShow();
        bar.fAddDelegate(&recorder);
        bar.fResetCheckMode();
    }
    void TearDown() override { bar.fHide(); }

    void fFrames(int n) {
        for (int i = 0; i < n; ++i)
            bar.fUpdate();
    }
    // The bar must see the mouse move before the press, as hovering is worked out there. The
    // answer is -109 when a control took the press and 0 when it passes on.
    int fPressAt(KS_VECTOR2 at, int button = 1) {
        world.fMouseAt(static_cast<int>(at.x), static_cast<int>(at.y));
        bar.fOnMouseMove();
        return bar.fOnMouseDown(button);
    }
    // Read from the sprite's world position at the moment of the call, because the button moves
    // while it slides; a stored point could miss it.
    KS_VECTOR2 fHintAt() {
        const KOR::KS_TRANSFORM3 w = bar.fGetHint().fGetSprite().fGetTransform()->fGetWorld();
        return {w.position.x, w.position.y};
    }
    KS_VECTOR2 fSwitchAt() { return {937, 322}; }
};

TEST_F(ControlBar, OnePressUsesOneHintAfterTheSlide) {
    bar.fSetHintCount(2);
    fFrames(30);
    EXPECT_EQ(fPressAt(fHintAt()), -109);
    EXPECT_EQ(fPressAt(fHintAt()), 0) << "a second press while the button slides away";
    EXPECT_EQ(hintsAsked, 0) << "the hint comes only when the slide has ended";
    // The slide's seconds become frames at 60 per second, cut to a whole number, with two spare:
    // 0.5 s would give 30 + 2 = 32.
    fFrames(static_cast<int>(bar.fGetHint().fGetSpeed() * 60.0f) + 2);
    EXPECT_EQ(hintsAsked, 1);
    EXPECT_EQ(recorder.heard, std::vector<std::string>({"hint"}));
}

TEST_F(ControlBar, HintPressesThatAreRefused) {
    bar.fSetHintCount(0);
    fFrames(30);
    EXPECT_EQ(fPressAt({937, 424}), 0) << "no hints";
    bar.fSetHintCount(1);
    fFrames(30);
    EXPECT_EQ(fPressAt(fHintAt(), 2), 0) << "right button";
    // The four flags act separately: the first holds the hint button here, and the tests below use
    // the second for the switch and the fourth for the reset button.
    bar.fBlock(true, false, false, false);
    // A new count normally wakes the button, so this shows that it must not lift a block set from
    // outside.
    bar.fSetHintCount(2);
    fFrames(30);
    EXPECT_EQ(fPressAt(fHintAt()), 0) << "the tutorial's block outlives a new count";
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(ControlBar, HintButtonTakesPressesAgainOnceHintsComeBackAfterZero) {
    bar.fSetHintCount(0); // a level that starts without hints
    fFrames(30);
    bar.fSetHintCount(1); // a hint earned
    fFrames(30);
    EXPECT_EQ(fPressAt(fHintAt()), -109);
}

TEST_F(ControlBar, SwitchTakesThePressFirstAndFlipsTheMode) {
    ASSERT_TRUE(bar.fGetCheckMode().fHasWidget());
    EXPECT_TRUE(bar.fIsFillMode());
    EXPECT_EQ(fPressAt(fSwitchAt()), -109);
    EXPECT_FALSE(bar.fIsFillMode());
    EXPECT_EQ(recorder.heard, std::vector<std::string>({"mode"}));
    fFrames(30);
    bar.fResetCheckMode();
    fFrames(30);
    EXPECT_TRUE(bar.fIsFillMode()) << "each level starts in fill mode";
}

TEST_F(ControlBar, BlockedSwitchPassesThePressOn) {
    bar.fBlock(false, true, false, false);
    EXPECT_EQ(fPressAt(fSwitchAt()), 0);
    EXPECT_TRUE(bar.fIsFillMode());
    EXPECT_TRUE(recorder.heard.empty());
}

TEST_F(ControlBar, ReleaseOverTheArmedResetButtonDropsTheLine) {
    // A release counts only when the button was armed first and the mouse is over it; the move
    // before the release sets the hover.
    bar.fArmReset();
    world.fMouseAt(937, 528);
    bar.fOnMouseMove();
    EXPECT_TRUE(bar.fGetReset().fIsHovered());
    EXPECT_EQ(bar.fOnMouseUp(1), 0) << "the level screen goes on with its release";
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(recorder.heard, std::vector<std::string>({"reset"}));

    // Armed again, so only the place of the release can explain why the count stays at 1.
    bar.fArmReset();
    world.fMouseAt(600, 400);
    bar.fOnMouseMove();
    bar.fOnMouseUp(1);
    EXPECT_EQ(resets, 1) << "released elsewhere";
}

TEST_F(ControlBar, BlockedResetButtonIgnoresReleases) {
    bar.fBlock(false, false, false, true);
    bar.fArmReset();
    world.fMouseAt(937, 528);
    bar.fOnMouseMove();
    bar.fOnMouseUp(1);
    EXPECT_EQ(resets, 0);
}

TEST_F(ControlBar, DelegatesAreKeptOnceAndNullIsIgnored) {
    bar.fAddDelegate(&recorder);
    bar.fAddDelegate(nullptr);
    // SetUp has already added this recorder once. Were the second add kept, one press would be
    // heard twice and the size would be 2.
    fPressAt(fSwitchAt());
    EXPECT_EQ(recorder.heard.size(), 1u);
}

TEST_F(ControlBar, StoreButtonShowsOnlyWithoutHints) {
    game::TG_STORE_BUTTON& store = bar.fGetStore();
    bar.fSetHintCount(3);
    EXPECT_EQ(store.fGetHintCount(), 3);
    fFrames(30);
    world.fMouseAt(937, 424);
    // Asked directly instead of through the bar, so no other control can answer for it.
    EXPECT_EQ(store.fOnMouseDown(1), 0) << "hints left: the store button is away";
}

} // namespace
