// Heart timer on an injected wall clock and fixed frame times.
#include "game/app/TG_HEART_TIMER.h"

#include "core/KC_TIMER.h"
#include "game/app/TG_PLAYER.h"

#include <gtest/gtest.h>

namespace {

using game::TG_HEART_TIMER;
using game::TG_PLAYER;

constexpr int32_t T = 1700000000;
constexpr int32_t kINTERVAL = 1800;

int64_t gNow = T;
int64_t FakeNow() {
    return gNow;
}

// A profile with a heart maximum of 5, full hearts, on the fake clock at T.
class Hearts : public ::testing::Test {
protected:
    void SetUp() override {
        gNow = T;
        TG_HEART_TIMER::fSetWallClock(FakeNow);
        player.fSetItemCount("health", 5);
        hearts().count = 5;
        hearts().time_refill_heart = kINTERVAL;
    }
    void TearDown() override {
        TG_HEART_TIMER::fSetWallClock(nullptr);
        kcFRAME_DT = 0.0f;
    }
    TG_HEART_TIMER& hearts() { return player.fGetHeartTimer(); }
    void Expect(int32_t count, bool running, double countdown, std::deque<int32_t> spends) {
        EXPECT_EQ(hearts().count, count);
        EXPECT_EQ(hearts().increment, running);
        EXPECT_EQ(hearts().countdown, countdown);
        EXPECT_EQ(hearts().spend_times, spends);
    }

    TG_PLAYER player;
};

TEST_F(Hearts, SpendsComeBackOneIntervalApartByTheWallClock) {
    ASSERT_TRUE(hearts().fSpend());
    Expect(4, true, kINTERVAL, {T});
    gNow = T + 10;
    ASSERT_TRUE(hearts().fSpend());
    Expect(3, true, kINTERVAL - 10, {T, T + kINTERVAL});

    gNow = T + kINTERVAL - 1;
    EXPECT_TRUE(hearts().fRefresh());
    Expect(3, true, 1, {T, T + kINTERVAL});
    gNow = T + kINTERVAL;
    EXPECT_TRUE(hearts().fRefresh());
    Expect(4, true, kINTERVAL, {T + kINTERVAL});
    gNow = T + 2 * kINTERVAL;
    EXPECT_FALSE(hearts().fRefresh());
    Expect(5, false, 0.0, {});
}

TEST_F(Hearts, ThreeIntervalsClosedBringEveryMissingHeartAtOnce) {
    hearts().fSpend();
    hearts().fSpend();
    gNow = T + 3 * kINTERVAL;
    EXPECT_FALSE(hearts().fRefresh());
    Expect(5, false, 0.0, {});
}

TEST_F(Hearts, NoHeartNoSpendAndAtTheMaximumNoAdd) {
    EXPECT_FALSE(hearts().fAddHeart());
    Expect(5, false, 0.0, {});
    hearts().count = 0;
    EXPECT_FALSE(hearts().fSpend());
    Expect(0, false, 0.0, {});
}

TEST_F(Hearts, ALowerMaximumNeverCutsTheCountAndStopsTheTimer) {
    hearts().fSpend();
    player.fSetItemCount("health", 3);
    EXPECT_FALSE(hearts().fRefresh());
    Expect(4, false, 0.0, {T});
}

TEST_F(Hearts, TheFrameCountdownBringsTheHeartEvenBeforeTheWallClock) {
    hearts().fSpend();
    hearts().fSpend();
    kcFRAME_DT = 0.5f;
    // The wall clock keeps about a second behind the frames.
    for (int frame = 0; frame < 2 * kINTERVAL - 1; ++frame) {
        gNow = T + (frame - 1) / 2;
        hearts().fTick();
    }
    EXPECT_EQ(hearts().count, 3);
    EXPECT_EQ(hearts().countdown, 0.5);
    hearts().fTick();
    // The next heart's interval counts from its own spend time, by the wall clock.
    Expect(4, true, kINTERVAL + 2, {T + kINTERVAL});
}

// A heart given back early (a second chance) drops the oldest spend time: the next one, still in
// the future, is no clock set back and stays where it is.
TEST_F(Hearts, AHeartGivenBackEarlyMovesNoPendingHeart) {
    hearts().fSpend();
    gNow = T + 30;
    hearts().fSpend();
    ASSERT_TRUE(hearts().fAddHeart());
    Expect(4, true, 2 * kINTERVAL - 30, {T + kINTERVAL});
    gNow = T + 60;
    EXPECT_TRUE(hearts().fRefresh());
    Expect(4, true, 2 * kINTERVAL - 60, {T + kINTERVAL});
    gNow = T + 2 * kINTERVAL;
    EXPECT_FALSE(hearts().fRefresh());
    Expect(5, false, 0.0, {});
}

// A raised maximum (an extra heart bought) leaves a heart missing: it sets off at once.
TEST_F(Hearts, AHeartMissingWithNoneOnItsWaySetsOff) {
    player.fSetItemCount("health", 6);
    EXPECT_TRUE(hearts().fRefresh());
    Expect(5, true, kINTERVAL, {T});
    gNow = T + kINTERVAL;
    EXPECT_FALSE(hearts().fRefresh());
    Expect(6, false, 0.0, {});
}

TEST_F(Hearts, AClockSetBackNeverGivesTwiceNorWaitsLongerThanOneInterval) {
    hearts().fSpend();
    hearts().fSpend();
    gNow = T - 3600;
    EXPECT_TRUE(hearts().fRefresh());
    Expect(3, true, kINTERVAL, {T - 3600, T - 3600 + kINTERVAL});
    // Set right again: the shifted hearts are due at once, each only once.
    gNow = T + 10;
    EXPECT_FALSE(hearts().fRefresh());
    Expect(5, false, 0.0, {});
    gNow = T - 7200;
    EXPECT_FALSE(hearts().fRefresh());
    EXPECT_FALSE(hearts().fAddHeart());
    EXPECT_EQ(hearts().count, 5);
}

TEST_F(Hearts, ARefillEmptiesTheSpendTimesAndAddsUpToTheMaximum) {
    hearts().fSpend();
    hearts().fSpend();
    hearts().fSpend();
    hearts().spend_times.clear();
    int added = 0;
    while (hearts().fAddHeart())
        ++added;
    EXPECT_EQ(added, 3);
    Expect(5, false, 0.0, {});
}

TEST_F(Hearts, ACorruptSpendListEndsWithoutOverflowOrDeepRecursion) {
    hearts().count = 1;
    player.fSetItemCount("health", 1000000);
    hearts().time_refill_heart = 0x7FFFFFFF;
    hearts().spend_times.assign(200000, 0x7FFFFFF0);
    gNow = 0x7FFFFFFF;
    EXPECT_TRUE(hearts().fSpend());
    EXPECT_EQ(hearts().spend_times.back(), 0x7FFFFFFF);
    hearts().time_refill_heart = 0;
    hearts().fRefresh();
    EXPECT_TRUE(hearts().spend_times.empty());
    EXPECT_EQ(hearts().count, 200001);
}

TEST(HeartsXml, AbsentAttributesReadZeroAndTheIntervalIsCut) {
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<p><health increment='t' count='4' countdown='12.5' time_refill_heart='1800.9'/>"
                        "<huge time_refill_heart='1e30'/></p>"));
    TG_PLAYER owner;
    TG_HEART_TIMER read(&owner);
    read.fLoadFromNode(doc.child("p").child("health"));
    EXPECT_TRUE(read.increment);
    EXPECT_EQ(read.count, 4);
    EXPECT_EQ(read.countdown, 12.5);
    EXPECT_EQ(read.time_refill_heart, 1800);
    read.fLoadFromNode(doc.child("p").child("huge"));
    EXPECT_EQ(read.time_refill_heart, 0x7FFFFFFF);
    read.fLoadFromNode(doc.child("p").child("missing"));
    EXPECT_FALSE(read.increment);
    EXPECT_EQ(read.count, 0);
    EXPECT_EQ(read.countdown, 0.0);
    EXPECT_EQ(read.time_refill_heart, 0);
}

} // namespace
