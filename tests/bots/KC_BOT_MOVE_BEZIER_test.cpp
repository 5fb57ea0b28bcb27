// Curve motion bots: additive steps along the curve, the cubic's missing snap and the quadratic's
// snap, the time taken from the straight distance.
#include "bots/KC_BOT_MOVE_BEZIER.h"

#include "core/KC_GEOMETRY.h"
#include "tests/bots/bot_test_util.h"

#include <memory>

using namespace KOR;

namespace {

using CurveBot = BOT_TEST;

// Three sides of a square. The start equals the position of a fresh transform, so tests without a
// set position begin there.
const KS_VECTOR3 kStart(0, 0, 0), kC1(0, 100, 0), kC2(100, 100, 0), kEnd(100, 0, 0);

// Compares with a small float tolerance, since the bots add up steps and may differ from the
// directly computed point in the last bits.
void fExpectAt(const KS_TRANSFORM3& t, const KS_VECTOR3& p) {
    EXPECT_FLOAT_EQ(t.position.x, p.x);
    EXPECT_FLOAT_EQ(t.position.y, p.y);
    EXPECT_FLOAT_EQ(t.position.z, p.z);
}

TEST_F(CurveBot, CubicStepsThroughTheCurveAndEndsWithoutSnap) {
    KS_TRANSFORM3 target;
    std::unique_ptr<KC_BOT_MOVE_CUBEBEZIER> bot(fNewBotMoveCubeBezier(&target, &kC1, &kC2, &kEnd, 1, 0, 0));
    fListen(*bot);
    EXPECT_EQ(bot->name, "bot_move_cubebezier");
    // The first tick already moves, without a tick at fraction 0. The point at 0.25 is (15.625,
    // 56.25) and at 0.5 it is (50, 75).
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
        EXPECT_EQ(fTick(*bot), 0);
        fExpectAt(target, fCubicBezier3(kStart, kC1, kC2, kEnd, t));
    }
    fExpectAt(target, kEnd);
    EXPECT_EQ(fired, 0);
    // The fourth tick used up the time but returned 0. A fifth is needed to end and fire, and it
    // doesn't move the target.
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 1);
}

TEST_F(CurveBot, QuadraticSnapsOnTheTickThatUsesUpItsTime) {
    KS_TRANSFORM3 target;
    std::unique_ptr<KC_BOT_MOVE_QUADBEZIER> bot(fNewBotMoveQuadBezier(&target, &kC1, &kEnd, 1, 0, 0));
    fListen(*bot);
    for (float t : {0.25f, 0.5f, 0.75f}) {
        EXPECT_EQ(fTick(*bot), 0);
        fExpectAt(target, fQuadBezier3(kStart, kC1, kEnd, t));
    }
    target.position.z = 4; // the snap sets the whole position
    // The quadratic ends on the fourth tick itself, one earlier than the cubic, and writes the end
    // point instead of adding a last step.
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(target.fGetPosition(), kEnd);
    EXPECT_EQ(fired, 1);
}

TEST_F(CurveBot, PointListWithoutControlsRunsTheStraightLine) {
    KS_TRANSFORM3 target;
    target.fSetPosition(10, 20, 0);
    const KS_VECTOR3 end(50, 60, 0);
    std::unique_ptr<KC_BOT_MOVE_BEZIER> bot(fNewBotMoveBezier(&target, {}, &end, 1, 0, 0));
    // With no control points only the start and the end remain, which is a straight line: the
    // first tick gives (10 + 40 * 0.25, 20 + 40 * 0.25) = (20, 30).
    ASSERT_EQ(bot->points.size(), 2u);
    for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) {
        fTick(*bot);
        fExpectAt(target, KS_VECTOR3(10 + 40 * f, 20 + 40 * f, 0));
    }
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
}

TEST_F(CurveBot, PointListFollowsItsControlPoints) {
    KS_TRANSFORM3 target;
    KC_BOT_MOVE_BEZIER bot(&target, {kC1, kC2}, &kEnd, 1, 0, 0);
    fTick(bot);
    fTick(bot);
    // Two control points plus start and end must give the same curve as the cubic bot, here (50,
    // 75) at half time.
    fExpectAt(target, fCubicBezier3(kStart, kC1, kC2, kEnd, 0.5f));
}

TEST_F(CurveBot, TimeComesFromTheStraightDistanceWhenOnlyASpeedIsGiven) {
    struct CASE {
        float time, speed, expectedTime;
    };
    const KS_VECTOR3 far(400, 0, 0), control(200, 300, 0);
    // The ends are 400 apart, so a speed of 200 gives 2 seconds; the detour through the control
    // point is not counted. A given time wins over a speed, and with neither the time is 1.
    for (const CASE& c : {CASE{0, 200, 2}, CASE{1, 200, 1}, CASE{0, 0, 1}, CASE{0.5f, 0, 0.5f}}) {
        KS_TRANSFORM3 target;
        KC_BOT_MOVE_QUADBEZIER quad(&target, &control, &far, c.time, c.speed, 0);
        KC_BOT_MOVE_CUBEBEZIER cubic(&target, &control, &control, &far, c.time, c.speed, 0);
        EXPECT_EQ(quad.run.time, c.expectedTime);
        EXPECT_EQ(cubic.run.time, c.expectedTime);
        int ticks = 0;
        while (fTick(cubic) == 0)
            ++ticks;
        // The cubic returns 0 for the whole of its time and ends on the tick after, so 2 seconds
        // give 8 counted ticks.
        EXPECT_EQ(ticks, static_cast<int>(c.expectedTime * 4));
    }
}

TEST_F(CurveBot, StepsAddToMotionsFromElsewhere) {
    KS_TRANSFORM3 target;
    KC_BOT_MOVE_CUBEBEZIER bot(&target, &kC1, &kC2, &kEnd, 1, 0, 0);
    fTick(bot);
    // The bot adds the difference between two curve points, so a shift made by something else
    // stays. The target ends at (105, 0, 0).
    target.position.x += 5;
    while (fTick(bot) == 0) {
    }
    fExpectAt(target, kEnd + KS_VECTOR3(5, 0, 0));
}

TEST_F(CurveBot, DelayedStartTakesThePositionWhenTheDelayRunsOut) {
    KS_TRANSFORM3 target;
    KC_BOT_MOVE_QUADBEZIER bot(&target, &kC1, &kEnd, 1, 0, 0.25f);
    target.fSetPosition(20, 0, 0);
    EXPECT_EQ(fTick(bot), 0); // the start step only
    EXPECT_EQ(bot.run.start, KS_VECTOR3(20, 0, 0));
    fTick(bot);
    // From the start (20, 0, 0), a quarter of the way along the curve is (17.5, 37.5).
    fExpectAt(target, fQuadBezier3(bot.run.start, kC1, kEnd, 0.25f));
}

TEST_F(CurveBot, FinishFiresAtOnceAndTheNextTickFiresAgain) {
    KS_TRANSFORM3 target;
    KC_BOT_MOVE_CUBEBEZIER cubic(&target, &kC1, &kC2, &kEnd, 1, 0, 0);
    fListen(cubic);
    fTick(cubic);
    const KS_VECTOR3 at = target.fGetPosition();
    EXPECT_EQ(fFinish(cubic), 0);
    EXPECT_EQ(fired, 1);
    // The cubic stops where it is when told to finish; only the event fires.
    EXPECT_EQ(target.fGetPosition(), at); // no snap
    EXPECT_EQ(fTick(cubic), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 2);

    fired = 0;
    KC_BOT_MOVE_QUADBEZIER quad(&target, &kC1, &kEnd, 1, 0, 0);
    fListen(quad);
    fFinish(quad);
    EXPECT_EQ(target.fGetPosition(), kEnd);
    // Moved away to show that the quadratic snaps twice, on the finish message and again on the
    // tick that ends it.
    target.fSetPosition(0, 0, 0);
    EXPECT_EQ(fTick(quad), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(target.fGetPosition(), kEnd);
    EXPECT_EQ(fired, 2);
}

} // namespace
