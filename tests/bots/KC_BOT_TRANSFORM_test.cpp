// Rotation, scale, transform and switch bots: constant steps and their overshoot, the scale
// rule's unnormalised rows, snaps, world end transforms and reversing switch runs.
#include "bots/KC_BOT_ROTATE.h"
#include "bots/KC_BOT_SCALE.h"
#include "bots/KC_BOT_TRANSFORM.h"

#include "tests/bots/bot_test_util.h"

#include <memory>

using namespace KOR;

namespace {

using TransformBot = BOT_TEST;

// Counts the ticks that answer 0, so the finishing tick is left out: a bot of 1 s gives 4. It
// would loop forever on a bot that never finishes by itself, such as a switch at rest.
int fRunToEnd(KC_BASE& bot) {
    int ticks = 0;
    while (bot.fOnMessage(KC_BASE::MSG_TICK, 0, 0, 0, nullptr) == 0)
        ++ticks;
    return ticks;
}

TEST_F(TransformBot, RotateByTurnsItsAngleOverItsTime) {
    struct CASE {
        float time, speed, expectedZ;
        int ticks;
    };
    // Neither given: 1 s at the turn's length per second; both given: turn x speed per second.
    for (const CASE& c :
         {CASE{0, 0, 3.0f, 4}, CASE{2, 0.5f, 3.0f, 8}, CASE{0, 6, 3.0f, 2}, CASE{1.5f, 0, 3.0f, 6}}) {
        KS_TRANSFORM3 target;
        // The turn is 3 about z. A speed of 6 alone gives 3 / 6 = 0.5 s, or 2 steps; a time of 1.5
        // alone gives 2 per second, or 6 steps of 0.5. With both given the total is 3 x 0.5 x 2,
        // which is 3 only because speed x time is 1.
        std::unique_ptr<KC_BOT_ROTATE_ON> bot(fNewBotRotateOn(&target, c.time, c.speed, 0, 0, 3, 0));
        EXPECT_EQ(fRunToEnd(*bot), c.ticks) << c.time << " " << c.speed;
        EXPECT_FLOAT_EQ(target.rotation.z, c.expectedZ) << c.time << " " << c.speed;
        EXPECT_EQ(bot->name, "bot_rotate");
    }
}

TEST_F(TransformBot, RotateToMeasuresFromConstructionAndOvershootsByUpToOneStep) {
    KS_TRANSFORM3 target;
    target.fSetRotationZ(1);
    // The bot reads the present angle of 1 when it is built, so the way to 3 is 2 and the speed 2
    // / 0.5 = 4. The angle must therefore be set before construction.
    std::unique_ptr<KC_BOT_ROTATE_TO> bot(fNewBotRotateTo(&target, 0.5f, 0, 0, 0, 3, 0));
    EXPECT_EQ(bot->speed, 4.0f);
    EXPECT_EQ(fRunToEnd(*bot), 2);
    EXPECT_FLOAT_EQ(target.rotation.z, 3);
    // A time that is no whole number of frames: one more step than the time holds.
    target.fSetRotationZ(0);
    // The speed is 1.2 / 0.6 = 2, or 0.5 a tick. The time left runs 0.35, 0.1, -0.15, so a third
    // step is taken and the angle ends at 1.5. Rotation does not snap to its goal.
    KC_BOT_ROTATE_TO uneven(&target, 0.6f, 0, 0, 0, 1.2f, 0);
    fListen(uneven);
    EXPECT_EQ(fRunToEnd(uneven), 3);
    EXPECT_FLOAT_EQ(target.rotation.z, 1.5f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TransformBot, RotateWithZeroTurnAndASpeedEndsOnTheFirstTickAfterTheDelay) {
    KS_TRANSFORM3 target;
    // No turn at speed 2 needs 0 / 2 = 0 s, so only the delay of two ticks is left to wait out
    // before the bot ends.
    KC_BOT_ROTATE_ON bot(&target, 0, 2, 0, 0, 0, 0.5f);
    fListen(bot);
    EXPECT_EQ(fTick(bot), 0);
    EXPECT_EQ(fTick(bot), 0);
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 1);
}

TEST_F(TransformBot, ScaleReachesItsScaleAndSnaps) {
    struct CASE {
        float time, speed;
        int ticks;
        float afterFirst;
    };
    // x from 1 to 3: neither given keeps the direction (2) at speed 1; speed 4 alone gives 0.5 s.
    for (const CASE& c :
         {CASE{0, 0, 4, 1.5f}, CASE{0, 4, 2, 2.0f}, CASE{1, 0, 4, 1.5f}, CASE{1, 1, 4, 1.5f}}) {
        KS_TRANSFORM3 target;
        // With time 1 and speed 1 both given the direction stays (2, 0, 0), so the first tick adds
        // 2 x 1 x 0.25 = 0.5; a normalised direction would add 0.25 and reach only 2 before the
        // snap.
        std::unique_ptr<KC_BOT_SCALE> bot(fNewBotScale(&target, c.time, c.speed, 3, 1, 1, 0));
        EXPECT_EQ(bot->name, "bot_scale");
        fTick(*bot);
        EXPECT_FLOAT_EQ(target.scale.x, c.afterFirst) << c.time << " " << c.speed;
        // The one added is the tick already spent on the check of the first step.
        EXPECT_EQ(fRunToEnd(*bot) + 1, c.ticks) << c.time << " " << c.speed;
        EXPECT_EQ(target.scale, KS_VECTOR3(3, 1, 1));
    }
    // Normalised direction (1, 1, 0): speed about 1.414, and the scale ends exactly on (2, 2, 1).
    KS_TRANSFORM3 target;
    KC_BOT_SCALE bot(&target, 1, 0, 2, 2, 1, 0);
    EXPECT_NEAR(bot.speed, 1.41421f, 1e-5);
    EXPECT_NEAR(bot.direction.x, 0.70711f, 1e-5);
    fRunToEnd(bot);
    EXPECT_EQ(target.scale, KS_VECTOR3(2, 2, 1));
}

TEST_F(TransformBot, ScaleFinishedDuringItsDelayRunsAgainFromItsStartStep) {
    KS_TRANSFORM3 target;
    KC_BOT_SCALE bot(&target, 1, 0, 2, 2, 2, 0.5f);
    fListen(bot);
    // During the delay a finish snaps the scale and fires, but neither the delay nor the run is
    // cancelled.
    fFinish(bot);
    EXPECT_EQ(target.scale, KS_VECTOR3(2, 2, 2));
    EXPECT_EQ(fired, 1);
    // Reset so that the last check rests on the second run; the snap above would otherwise have
    // met it already.
    target.fSetScale(1, 1, 1);
    fTick(bot);
    fTick(bot); // start step from (1, 1, 1)
    // The start step only sets the run up, so the full second of four steps still lies ahead.
    EXPECT_EQ(fRunToEnd(bot), 4);
    EXPECT_EQ(target.scale, KS_VECTOR3(2, 2, 2));
    EXPECT_EQ(fired, 2);
}

TEST_F(TransformBot, TransformInterpolatesFromTheFirstTickAndSnapsOnTheFifth) {
    KS_TRANSFORM3 target, end;
    end.fSetPosition(100, 40, 0);
    end.fSetScale(3, 3, 1);
    end.fSetRotation(0, 0, 2);
    target.fSetPivot(7, 7, 7);
    std::unique_ptr<KC_BOT_TRANSFORM> bot(fNewBotTransform(&target, end, 1, 0));
    fListen(*bot);
    // The fraction is elapsed time over run time, and the first tick already counts: 0.25 of the
    // way after one tick, all of it after four. The fifth tick moves nothing further and reports
    // the end.
    for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_FLOAT_EQ(target.position.x, 100 * f);
        EXPECT_FLOAT_EQ(target.scale.x, 1 + 2 * f);
        EXPECT_FLOAT_EQ(target.rotation.z, 2 * f);
    }
    // The end transform has its own pivot, and interpolation must not bring it over. The check
    // stands before the finishing tick, so it speaks only for the interpolated ones.
    EXPECT_EQ(target.pivot, KS_VECTOR3(7, 7, 7));
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(100, 40, 0));
}

TEST_F(TransformBot, TransformEndIsTakenInWorldForm) {
    KS_TRANSFORM3 parent, end, target;
    parent.fSetPosition(100, 0, 0);
    end.fSetPosition(10, 20, 0);
    end.parent = &parent;
    // The end is (10, 20, 0) under a parent at (100, 0, 0), so its world position (110, 20, 0) is
    // stored now. Read later, after the parent has moved, it would come out as (510, 20, 0).
    KC_BOT_TRANSFORM bot(&target, end, 0.5f, 0);
    parent.fSetPosition(500, 0, 0); // taken at construction
    fRunToEnd(bot);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(110, 20, 0));
}

TEST_F(TransformBot, TransformFinishedDuringTheDelaySnapsAndReleasesItsTarget) {
    KS_TRANSFORM3 target, end;
    end.fSetPosition(5, 5, 5);
    KC_BOT_TRANSFORM bot(&target, end, 1, 0.25f);
    fListen(bot);
    fFinish(bot);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(5, 5, 5));
    // Moved away after the snap to show that the remaining ticks no longer write to the target.
    // They still use up the delay, end the bot and fire a second time.
    target.fSetPosition(0, 0, 0);
    EXPECT_EQ(fTick(bot), 0);
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(target.fGetPosition(), KS_VECTOR3(0, 0, 0));
    EXPECT_EQ(fired, 2);
}

TEST_F(TransformBot, SwitchRunsToAStateAndReversesInTheTimeSoFar) {
    KS_TRANSFORM3 target, a, b;
    a.fSetPosition(0, 0, 0);
    b.fSetPosition(100, 0, 0);
    std::unique_ptr<KC_BOT_SWITCH> bot(fNewBotSwitch(&target, 1, a, b, 0));
    fListen(*bot);
    EXPECT_EQ(bot->active, 0);
    EXPECT_EQ(fTick(*bot), 0); // at rest: nothing
    EXPECT_EQ(target.position.x, 0);
    // State 1 is the second transform. The way of 100 in 1 s makes 25 a tick.
    bot->fSwitch(1);
    EXPECT_EQ(bot->active, 1);
    fTick(*bot);
    EXPECT_EQ(target.position.x, 25);
    fTick(*bot);
    EXPECT_EQ(target.position.x, 50);
    // The way back takes as long as the way out has taken, so an early reversal keeps its pace: 50
    // in 0.5 s is again 25 a tick.
    bot->fToggle(); // back to A from 50 in the 0.5 s run so far
    EXPECT_EQ(bot->runTime, 0.5f);
    fTick(*bot);
    EXPECT_EQ(target.position.x, 25);
    fTick(*bot);
    EXPECT_EQ(target.position.x, 0);
    EXPECT_EQ(bot->active, 0);
    // A switch that has arrived stays at rest and keeps answering 0, so it can be switched again.
    // It does not end by itself, and neither an arrival nor a finish message fires the event.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fTick(*bot), 0);
    EXPECT_EQ(fFinish(*bot), 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(TransformBot, SwitchRestartedDuringItsDelayJumpsToTheNewGoal) {
    KS_TRANSFORM3 target, a, b;
    b.fSetPosition(100, 0, 0);
    KC_BOT_SWITCH bot(&target, 1, a, b, 0.5f);
    bot.fSwitch(1);
    fTick(bot);
    // Switching again also starts the 0.5 s delay anew, which is why two more ticks leave the
    // target at 0.
    bot.fSwitch(1); // has not moved yet: run time 0
    EXPECT_EQ(bot.runTime, 0.0f);
    fTick(bot);
    fTick(bot);
    EXPECT_EQ(target.position.x, 0);
    fTick(bot);
    // A run time of 0 leaves nothing to interpolate over, so the first tick after the delay goes
    // straight to the goal and puts the switch at rest.
    EXPECT_EQ(target.position.x, 100);
    EXPECT_EQ(bot.active, 0);
}

} // namespace
