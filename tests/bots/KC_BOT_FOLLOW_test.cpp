// Follow, joint and zoom bots: the angle helper, distance kept along the current direction,
// offsets taken when the delay ends, stop-near, endless bots and the zoom's shifts.
#include "bots/KC_BOT_FOLLOW.h"
#include "bots/KC_BOT_ZOOM_INTO.h"

#include "tests/bots/bot_test_util.h"

#include <cmath>
#include <memory>

using namespace KOR;

namespace {

using JointBot = BOT_TEST;

// Directions with a negative y come out above pi instead of negative: (1, -1) gives 2 pi - pi/4,
// about 5.498, and not -pi/4. The zero vector has no direction and still has to give 0.
TEST_F(JointBot, AngleCoversTheFullCircle) {
    constexpr float pi = 3.1415927f;
    struct CASE {
        float x, y, angle;
    };
    for (const CASE& c : {CASE{1, 0, 0}, CASE{0, 1, pi / 2}, CASE{-1, 0, pi}, CASE{0, -1, 3 * pi / 2},
                          CASE{1, -1, 2 * pi - pi / 4}, CASE{-1, -1, pi + pi / 4}, CASE{0, 0, 0}})
        EXPECT_NEAR(KC_BOT_DISTANCE_JOINT::fAngle(c.x, c.y), c.angle, 1e-6) << c.x << " " << c.y;
}

// The joint remembers how far the moved transform was from the anchor, here 100, and puts it back
// at that distance along the line that joins them now. With the anchor at (0, 50) that line is
// (100, -50), 111.803 long, so x = 100 * 100 / 111.803 = 89.4427 and y = 50 - 100 * 50 / 111.803 =
// 5.2786.
TEST_F(JointBot, DistanceJointKeepsItsDistanceAlongTheCurrentDirection) {
    struct CASE {
        float anchorX, anchorY, x, y;
    };
    for (const CASE& c : {CASE{50, 0, 150, 0}, CASE{0, 50, 89.4427f, 5.2786f}}) {
        KS_TRANSFORM3 moved, anchor;
        moved.fSetPosition(100, 0, 7);
        // Built before the anchor moves: without a delay the distance comes from where the two
        // stand now.
        std::unique_ptr<KC_BOT_DISTANCE_JOINT> bot(fNewBotDistanceJoint(&moved, &anchor, 0, 0));
        anchor.fSetPosition(c.anchorX, c.anchorY, 0);
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_NEAR(moved.position.x, c.x, 1e-3);
        EXPECT_NEAR(moved.position.y, c.y, 1e-3);
        // The height of 7 set above is lost, while the rigid joint further down keeps its z
        // offset.
        EXPECT_EQ(moved.position.z, 0);
    }
    KS_TRANSFORM3 moved, anchor;
    // Both start in the same place, so the kept distance is 0 and the moved transform has to land
    // exactly on the anchor.
    KC_BOT_DISTANCE_JOINT onTop(&moved, &anchor, 0, 0);
    anchor.fSetPosition(30, 40, 0);
    fTick(onTop);
    EXPECT_EQ(moved.fGetPosition(), KS_VECTOR3(30, 40, 0));
}

TEST_F(JointBot, DistanceJointMeasuresThroughItsDelayAndIgnoresFinish) {
    KS_TRANSFORM3 moved, anchor;
    moved.fSetPosition(10, 0, 0);
    // A time of 0.5 and a delay of 0.25. At a quarter second per tick that is one delay tick, two
    // running ticks that leave the time at 0, and a third that goes below 0 and ends the bot.
    KC_BOT_DISTANCE_JOINT bot(&moved, &anchor, 0.5f, 0.25f);
    fListen(bot);
    moved.fSetPosition(20, 0, 0);
    fTick(bot); // delay: measures 20
    EXPECT_EQ(bot.polar.x, 20);
    // A finish message is swallowed here: no event fires and the bot runs on to the end of its
    // time.
    EXPECT_EQ(fFinish(bot), 0);
    EXPECT_EQ(fired, 0);
    anchor.fSetPosition(0, 5, 0);
    moved.fSetPosition(0, 10, 0);
    fTick(bot);
    // The anchor is at y = 5 and the moved transform straight above it in y, so the measured 20
    // gives 5 + 20 = 25.
    EXPECT_NEAR(moved.position.y, 25, 1e-4);
    EXPECT_EQ(fTick(bot), 0);
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 1);
}

TEST_F(JointBot, RigidJointKeepsTheOffsetWhenItsDelayRunsOut) {
    KS_TRANSFORM3 moved, anchor;
    moved.fSetPosition(10, 0, 0);
    // The delay of 1 lasts four ticks: three in the loop and one after the position changes. The
    // offset of (10, 0, 0) at construction must therefore not be the one used.
    std::unique_ptr<KC_BOT_RIGID_JOINT> bot(fNewBotRigidJoint(&moved, &anchor, 0.5f, 1));
    fListen(*bot);
    for (int i = 0; i < 3; ++i)
        fTick(*bot);
    moved.fSetPosition(5, 6, 7);
    fTick(*bot); // the delay's last tick measures (5, 6, 7)
    anchor.fSetPosition(100, 100, 100);
    fTick(*bot);
    // Anchor (100, 100, 100) plus the offset (5, 6, 7). All three axes are carried over.
    EXPECT_EQ(moved.fGetPosition(), KS_VECTOR3(105, 106, 107));
    // Unlike the distance joint, this one obeys the finish message when it has a time. The event
    // fires at once, and once more on the next tick, which is the one that reports the end.
    EXPECT_EQ(fFinish(*bot), 0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 2);

    fired = 0;
    // A time of 0 means no end. Then even the finish message is ignored, and 20 ticks, five
    // seconds, fire nothing.
    KC_BOT_RIGID_JOINT endless(&moved, &anchor, 0, 0);
    fListen(endless);
    fFinish(endless);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(fTick(endless), 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(JointBot, FollowClosesAFractionOfTheGapAndStopsNearWhenAsked) {
    KS_TRANSFORM3 follower, followed;
    followed.fSetPosition(8, 0, 0);
    // Stiffness 2 at a quarter second closes half the gap per tick.
    std::unique_ptr<KC_BOT_FOLLOW> bot(fNewBotFollow(&follower, &followed, 2, 0, 1, 0));
    fListen(*bot);
    // The gap halves from 8 to 4, 2, 1 and 0.5. These values are exact in binary, so the positions
    // can be compared without a tolerance.
    const float xs[] = {4, 6, 7, 7.5f};
    for (float x : xs) {
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_EQ(follower.position.x, x);
    }
    EXPECT_EQ(fired, 0);
    // The gap is measured before the step. The fourth tick still saw a gap of exactly 1, which is
    // not below the limit of 1. This tick sees 0.5 but only notes it, and the next one ends the
    // bot.
    EXPECT_EQ(fTick(*bot), 0); // gap 0.5, measured below 1
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 1);
}

TEST_F(JointBot, EndlessFollowIgnoresFinishAndTimedFollowFiresTwice) {
    KS_TRANSFORM3 follower, followed;
    // Neither a time nor a near distance is set, so nothing can end this bot. The two transforms
    // also stand in the same place, which shows that a gap of 0 does not count as near when the
    // limit is 0.
    KC_BOT_FOLLOW endless(&follower, &followed, 1, 0, 0, 0);
    fListen(endless);
    fFinish(endless);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(fTick(endless), 0);
    EXPECT_EQ(fired, 0);

    // Time 0.5 and delay 0.25: one delay tick, two ticks down to a time of 0, then the tick that
    // ends it.
    KC_BOT_FOLLOW timed(&follower, &followed, 1, 0.5f, 0, 0.25f);
    fListen(timed);
    EXPECT_EQ(timed.name, "bot_follow");
    EXPECT_EQ(fTick(timed), 0); // delay
    EXPECT_EQ(fTick(timed), 0);
    EXPECT_EQ(fTick(timed), 0);
    EXPECT_EQ(fTick(timed), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 1);
    // Finish has no memory of an event already fired, so an owner that sends it after the end gets
    // a second call.
    fFinish(timed);
    EXPECT_EQ(fired, 2);
}

using ZoomBot = BOT_TEST;

TEST_F(ZoomBot, ZoomsTowardThePointAndRestoresTheTarget) {
    KS_TRANSFORM3 target;
    target.fSetPivot(3, 4, 5);
    target.fSetPosition(10, 20, 30);
    target.fSetScale(1, 1, 1);
    KS_EVENT event(&fCountInto, "zoomed", &fired);
    // The point lies 256 right of 512 and 192 below 384. The shifts are those distances negated,
    // and the zoom of 0.25 equals 256 / 1024.
    KC_BOT_ZOOM_INTO bot(&target, KS_VECTOR2(768, 576), 1, &event, 0);
    EXPECT_EQ(bot.name, "nonamed");
    EXPECT_EQ(bot.zoom, 0.25f);
    EXPECT_EQ(bot.shiftX, -256);
    EXPECT_EQ(bot.shiftY, -192);
    // The first tick draws fraction 0, so the motion shows up on the second. At 0.5 the scale is
    // 1.125 and the position (10 - 128, 20 - 96). The z scale is set to 0 throughout.
    for (float p : {0.0f, 0.25f, 0.5f, 0.75f}) {
        EXPECT_EQ(fTick(bot), 0);
        EXPECT_EQ(target.scale, KS_VECTOR3(1 + 0.25f * p, 1 + 0.25f * p, 0));
        EXPECT_EQ(target.position, KS_VECTOR3(10 - 256 * p, 20 - 192 * p, 30));
    }
    // Changed in mid-run to show which part of the pivot is restored: x and y return to 3 and 4,
    // while z keeps the new 9.
    target.fSetPivot(0, 0, 9);
    // The tick that reaches fraction 1 is also the last. The full zoom is left only in the bot's
    // working copy, and the target already has its saved position and x and y scale back.
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(bot.work.scale, KS_VECTOR3(1.25f, 1.25f, 0));
    EXPECT_EQ(target.pivot, KS_VECTOR3(3, 4, 9));
    EXPECT_EQ(target.position, KS_VECTOR3(10, 20, 30));
    EXPECT_EQ(target.scale, KS_VECTOR3(1, 1, 0));
    EXPECT_EQ(fired, 1);
}

TEST_F(ZoomBot, ShiftsOnlyTowardThePointsRightAndLowerHalves) {
    struct CASE {
        float x, y, zoom, shiftX, shiftY;
    };
    // Left of 512 the shift stays 0 although the zoom is still 0.25. The exact middle gives
    // neither zoom nor shift. At x = 1024 the zoom is 512 / 1024 = 0.5 and the shift 512 - 1024 =
    // -512.
    for (const CASE& c :
         {CASE{256, 192, 0.25f, 0, 0}, CASE{512, 384, 0, 0, 0}, CASE{1024, 384, 0.5f, -512, 0}}) {
        KS_TRANSFORM3 target;
        std::unique_ptr<KC_BOT_ZOOM_INTO> bot(fNewBotZoomInto(&target, KS_VECTOR2(c.x, c.y), 1));
        EXPECT_EQ(bot->zoom, c.zoom);
        EXPECT_EQ(bot->shiftX, c.shiftX);
        EXPECT_EQ(bot->shiftY, c.shiftY);
        EXPECT_TRUE(bot->endEvent.function == nullptr);
    }
}

TEST_F(ZoomBot, WithoutTargetOnlyFiresAndFinishFiresTwice) {
    // A null target is allowed: the bot then works as a timer that fires its event. A time of 0.25
    // takes two ticks, one at fraction 0 and one at fraction 1.
    KC_BOT_ZOOM_INTO lonely(nullptr, KS_VECTOR2(0, 0), 0.25f, nullptr, 0);
    fListen(lonely);
    fTick(lonely);
    EXPECT_EQ(fTick(lonely), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 1);

    fired = 0;
    KS_TRANSFORM3 target;
    KC_BOT_ZOOM_INTO bot(&target, KS_VECTOR2(768, 576), 1, nullptr, 0.25f);
    fListen(bot);
    target.fSetPosition(1, 1, 0); // saved when the delay runs out
    fTick(bot);
    fTick(bot);
    // Now at fraction 0.25, so x is 1 - 256 * 0.25 = -63, and the restore below has something to
    // undo.
    fTick(bot);
    // Finish puts the saved position back and fires at once. The bot itself ends on the next tick,
    // which fires again.
    EXPECT_EQ(fFinish(bot), 0);
    EXPECT_EQ(target.position, KS_VECTOR3(1, 1, 0));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 2);
}

} // namespace
