// Straight-line motion bots and the shared timing rules: delay tick, first running tick, snap,
// time-or-speed, MSG_FINISH firing twice, the end event record.
#include "bots/KC_BOT_MOVE.h"

#include "tests/bots/bot_test_util.h"

#include <memory>

using namespace KOR;

namespace {

using MoveBot = BOT_TEST;

TEST_F(MoveBot, RunsByFractionOfElapsedTimeAndSnapsOnTheTickAfter) {
    KS_TRANSFORM3 target;
    target.fSetPosition(0, 0, 0);
    std::unique_ptr<KC_BOT_MOVE> bot(fNewBotMove(&target, 1.0f, 0.0f, 100.0f, 200.0f, 8.0f, 0.0f));
    fListen(*bot);
    EXPECT_EQ(bot->name, "bot_move");
    EXPECT_EQ(bot->sortKey, KC_BASE::BOT_SORT_KEY);
    EXPECT_EQ(bot->visible, 0);
    // The first tick stands at fraction 0 and the fifth at fraction 1, still returning 0. The snap
    // and the event come on a sixth.
    const float expected[] = {0, 25, 50, 75, 100};
    for (float x : expected) {
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_FLOAT_EQ(target.position.x, x);
        EXPECT_FLOAT_EQ(target.position.y, 2 * x);
    }
    target.fSetPosition(1, 1, 1); // the snap overwrites whatever is there
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(100, 200, 8));
    EXPECT_EQ(fired, 1);
}

TEST_F(MoveBot, DelayTickTakesTheStartAndTheNextTickBeginsAtIt) {
    KS_TRANSFORM3 target;
    // A delay of 0.5 is two ticks, and the second of them takes the start position without moving
    // the target.
    std::unique_ptr<KC_BOT_MOVE> bot(fNewBotMove(&target, 1.0f, 0.0f, 100.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(fTick(*bot), 0); // delay 0.25
    target.fSetPosition(40, 0, 0);
    EXPECT_EQ(fTick(*bot), 0); // delay 0: start step only
    EXPECT_EQ(target.position.x, 40);
    target.fSetPosition(60, 0, 0);
    fTick(*bot); // fraction 0 at the start taken
    EXPECT_EQ(target.position.x, 40);
    fTick(*bot);
    // From 40 to 100 the way is 60, so fraction 0.25 gives 55 and the next tick, at 0.5, gives 70.
    // The position is computed from the start each time, which is why a nudge doesn't last.
    EXPECT_EQ(target.position.x, 55);
    // Nudged off the line, the next tick puts it back on.
    target.fSetPosition(0, 30, 0);
    fTick(*bot);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(70, 0, 0));
}

TEST_F(MoveBot, TimeFollowsTheTimeOrSpeedRule) {
    struct CASE {
        float time, speed, delay, expectedTime;
    };
    // The distance to (300, 400) is 500, so a speed of 100 gives 5 seconds. A given time wins over
    // the speed, and with neither the time is 1. A delay doesn't put off the measurement.
    for (const CASE& c : {CASE{0.5f, 0, 0, 0.5f}, CASE{0.5f, 100, 0, 0.5f}, CASE{0, 100, 0, 5.0f},
                          CASE{0, 0, 0, 1.0f}, CASE{0, 100, 1.0f, 5.0f}}) {
        KS_TRANSFORM3 target;
        KC_BOT_MOVE bot(&target, c.time, c.speed, 300, 400, 0, c.delay);
        target.fSetPosition(300, 400, 0); // measured at construction, not at the start
        EXPECT_EQ(bot.time, c.expectedTime) << c.time << " " << c.speed << " " << c.delay;
    }
    // A distance of 0 with a speed: the first tick puts the target on the end point, the second ends.
    KS_TRANSFORM3 target;
    target.fSetPosition(5, 5, 0);
    // The distance of 0 makes the time 0 as well. This must neither hang nor leave the target
    // where it was moved to before the first tick.
    KC_BOT_MOVE still(&target, 0, 100, 5, 5, 0, 0);
    target.fSetPosition(0, 0, 0);
    EXPECT_EQ(fTick(still), 0);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(5, 5, 0));
    EXPECT_EQ(fTick(still), KC_BASE::RESULT_FINISHED);
}

TEST_F(MoveBot, FinishSnapsAndFiresAtOnceThenAgainOnTheNextTick) {
    KS_TRANSFORM3 target;
    KC_BOT_MOVE bot(&target, 1, 0, 10, 20, 30, 0);
    fListen(bot);
    fTick(bot);
    fTick(bot);
    // The message itself returns 0 even though the target has been snapped and the event fired.
    // Only a tick reports the end, so the owner must tick once more before the bot can go.
    EXPECT_EQ(fFinish(bot), 0);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(10, 20, 30));
    EXPECT_EQ(fired, 1);
    target.fSetPosition(0, 0, 0); // released: never touched again
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(0, 0, 0));
}

TEST_F(MoveBot, FinishDuringTheDelaySnapsAndTheDelayStillRuns) {
    KS_TRANSFORM3 target;
    KC_BOT_MOVE bot(&target, 1, 0, 10, 0, 0, 0.5f);
    fListen(bot);
    // The snap and the first event don't wait for the delay. The delay's two ticks still pass, and
    // the third tick ends the bot and fires again without touching the target.
    fFinish(bot);
    EXPECT_EQ(target.position.x, 10);
    target.fSetPosition(0, 0, 0);
    EXPECT_EQ(fTick(bot), 0);
    EXPECT_EQ(fTick(bot), 0);
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(target.position.x, 0);
}

TEST_F(MoveBot, EndEventRecordIsCopiedAndReplaced) {
    KS_TRANSFORM3 target;
    int other = 0;
    {
        KC_BOT_MOVE bot(&target, 0.25f, 0, 1, 0, 0, 0);
        // A null record is accepted and leaves the bot without an event.
        EXPECT_EQ(bot.fOnMessage(KC_BASE::MSG_SET_EVENT, 0, 0, 0, nullptr), 0);
        EXPECT_EQ(bot.fOnMessage(99, 1, 2, 3, &other), 0); // unhandled codes change nothing
        fTick(bot);
        fTick(bot);
        EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED); // ends without calling anything
    }
    KC_BOT_MOVE bot(&target, 0.25f, 0, 1, 0, 0, 0);
    {
        KS_EVENT first(&fCountInto, "first", &other);
        bot.fOnMessage(KC_BASE::MSG_SET_EVENT, 0, 0, 0, &first);
    } // the bot keeps its own copy
    // A second record replaces the first. The finish below therefore raises only the test's own
    // counter, and the other one stays at 0.
    fListen(bot);
    EXPECT_EQ(bot.endEvent.name, "count");
    fFinish(bot);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(MoveBot, MoveOnAddsEqualStepsAndEndsOnTheFirstTickBelowZero) {
    KS_TRANSFORM3 target;
    target.fSetPosition(7, 0, 3);
    // Takes an offset and not an end point: over four ticks (100, -40) becomes steps of (25, -10)
    // from wherever the target stands.
    std::unique_ptr<KC_BOT_MOVE_ON> bot(fNewBotMoveOn(&target, 1.0f, 0.0f, 100.0f, -40.0f, 5.0f, 6.0f));
    fListen(*bot);
    EXPECT_EQ(bot->name, "nonamed");
    EXPECT_EQ(bot->sortKey, 0.0f);
    EXPECT_EQ(bot->visible, 1);
    EXPECT_EQ(fFinish(*bot), 0); // ignored
    EXPECT_EQ(fired, 0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_EQ(target.position.x, 7 + 25 * i);
    }
    // A time of exactly 0 doesn't end the bot. The fifth tick takes it below 0, adds no further
    // step and fires.
    EXPECT_EQ(bot->timeLeft, 0.0f);
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(107, -40, 3));
    EXPECT_EQ(fired, 1);
}

TEST_F(MoveBot, MoveOnDerivesItsTimeFromTheOffset) {
    KS_TRANSFORM3 target;
    // The offset (30, 40) is 50 long, so a speed of 50 takes 1 second. Given neither value, the
    // time becomes 1 and the speed follows from it as 50 / 1.
    KC_BOT_MOVE_ON bySpeed(&target, 0, 50, 30, 40, 0, 0);
    EXPECT_EQ(bySpeed.totalTime, 1.0f);
    KC_BOT_MOVE_ON neither(&target, 0, 0, 30, 40, 0, 0);
    EXPECT_EQ(neither.totalTime, 1.0f);
    EXPECT_EQ(neither.speed, 50.0f);
}

TEST_F(MoveBot, LoopSwingsBetweenItsPointsAndEndsOnlyThroughFinish) {
    KS_TRANSFORM3 target;
    // A time of 0.5 for each leg, from A at (0, 0, 0) to B at (10, 0, 0), with no delay.
    std::unique_ptr<KC_BOT_MOVE_LOOP> bot(fNewBotMoveLoop(&target, 0.5f, 0, 0, 0, 0, 10, 0, 0, 0));
    fListen(*bot);
    EXPECT_EQ(bot->name, "bot_move_loop");
    // A leg of 0.5 s: fractions 0, 0.5, 1, then the snap that turns it.
    const float legs[] = {0, 5, 10, 10, /* back */ 10, 5, 0, 0, /* again */ 0, 5, 10, 10};
    for (float x : legs) {
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_EQ(target.position.x, x);
    }
    // Nudged off A while going there: the leg still ends on A and the next one goes to B.
    fTick(*bot);
    fTick(*bot);
    // This is halfway through a leg towards A. The last running tick computes the position from
    // the leg's ends, so the nudge is gone when the bot turns.
    target.fSetPosition(3, 1, 0);
    fTick(*bot);
    fTick(*bot);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(0, 0, 0));
    fTick(*bot);
    fTick(*bot);
    EXPECT_EQ(target.position.x, 5);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(fFinish(*bot), 0);
    EXPECT_EQ(fired, 1);
    // The loop fires once in all: neither a second finish nor the tick that ends it calls the
    // event again, unlike the straight move above.
    EXPECT_EQ(fFinish(*bot), 0);
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 1);
}

TEST_F(MoveBot, LoopWaitsItsDelayAtEveryEnd) {
    KS_TRANSFORM3 target;
    KC_BOT_MOVE_LOOP bot(&target, 0.25f, 0, 0, 0, 0, 10, 0, 0, 0.5f);
    // Each leg takes five ticks: two of delay, one at fraction 0, one at fraction 1 and one for
    // the snap that turns it. The last two values are the delay of the third leg.
    const float xs[] = {0, 0, 0, 10, 10, /* turn */ 10, 10, 10, 0, 0, 0, 0};
    for (float x : xs) {
        fTick(bot);
        EXPECT_EQ(target.position.x, x);
    }
}

TEST_F(MoveBot, LoopUpSwingsAlongTheTurnedUpwardDirection) {
    KS_TRANSFORM3 target;
    target.fSetPosition(100, 200, 9);
    // Point A is the target's own place with z set to 0. Up means towards smaller y, so a distance
    // of 50 puts B at 200 - 50 = 150.
    std::unique_ptr<KC_BOT_MOVE_LOOP> bot(fNewBotMoveLoopUp(&target, 0, 0, 50, 0));
    EXPECT_EQ(bot->pointA, KS_VECTOR3(100, 200, 0));
    EXPECT_EQ(bot->pointB, KS_VECTOR3(100, 150, 0));
    // Without a target there is no position to start from, so no bot is made and the caller must
    // expect null.
    EXPECT_EQ(fNewBotMoveLoopUp(nullptr, 0, 0, 50, 0), nullptr);
    // A quarter turn takes up, (0, -1), to (1, 0), so B lies at x = 100 + 50. The rounded angle
    // makes a tolerance necessary.
    target.fSetRotationZ(3.14159265f / 2);
    std::unique_ptr<KC_BOT_MOVE_LOOP> turned(fNewBotMoveLoopUp(&target, 0, 0, 50, 0));
    EXPECT_NEAR(turned->pointB.x, 150, 1e-3);
    EXPECT_NEAR(turned->pointB.y, 200, 1e-3);
}

} // namespace
