// Follow and joint bots: tie one transform's position to another's.
#include "bots/KC_BOT_FOLLOW.h"

#include "bots/KC_BOT_COMMON.h"

#include <cmath>

namespace KOR {

namespace {

// The end step of the timed follow and joint bots; an endless one fires nothing.
template <class BOT> void fEndTimed(BOT& bot) {
    // Because of this return, MSG_FINISH leaves an endless bot running.
    if (bot.endless) return;
    bot.timeLeft = 0.0f;
    fFireEndEvent(bot.endEvent);
}

// The tick of the follow and joint bots: each delay tick measures, then each tick holds until
// the time is up (never when endless).
template <class BOT, class MEASURE, class HOLD>
int fHoldTick(BOT& bot, float dt, MEASURE measure, HOLD hold) {
    // Measuring on each delay tick lets both transforms move freely until the delay is over; the
    // last measurement is the one that holds. Delay ticks use up none of timeLeft.
    if (bot.delay > 0.0f) {
        bot.delay -= dt;
        measure();
        return 0;
    }
    // With time 0.5 and ticks of 0.25 the bot holds twice, and the third tick ends it.
    if (!(bot.timeLeft > 0.0f) && !bot.endless) {
        fEndTimed(bot);
        return KC_BASE::RESULT_FINISHED;
    }
    hold();
    bot.timeLeft -= dt;
    return 0;
}

} // namespace

// A time of exactly 0 sets endless. A negative time does not, so such a bot ends on its first tick
// after the delay.
KC_BOT_FOLLOW::KC_BOT_FOLLOW(KS_TRANSFORM3* follower, KS_TRANSFORM3* followed, float stiffness, float time,
                             uint8_t stopNear, float delay)
    : follower(follower), followed(followed), stiffness(stiffness), delay(delay), timeLeft(time),
      endless(time == 0.0f), stopNear(stopNear) {
    fSetKind("bot_follow");
}

int KC_BOT_FOLLOW::fOnMessage(int code, int, int, int, void* data) {
    const auto tick = [this](float dt) {
        return fHoldTick(
            *this, dt, [] {},
            [this, dt] {
                const KS_VECTOR3 gap = followed->position - follower->position;
                // The step is a share of the remaining gap, so the follower slows as it closes in:
                // with stiffness 2 and dt 0.05 a gap of 100 shrinks to 90, then 81. If dt x
                // stiffness exceeds 1, the follower overshoots.
                lastStep = gap * dt * stiffness;
                follower->position += lastStep;
                // The gap is the one from before this step. Both fields must change: while endless
                // is set, the hold tick neither ends nor fires the event. The bot finishes on the
                // next tick.
                if (stopNear && gap.fLength() < 1.0f) {
                    timeLeft = 0.0f;
                    endless = 0;
                }
            });
    };
    return fBotMessage(code, data, endEvent, tick, [this] { fEndTimed(*this); });
}

// atan covers only the right half plane, so pi is added on the left and 2 pi at the lower right:
// (-1, -1) gives pi/4 + pi = 5 pi/4. An x of 0 is handled apart to avoid the division, and (0, 0)
// gives 0.
float KC_BOT_DISTANCE_JOINT::fAngle(float x, float y) {
    constexpr float pi = 3.1415927f;
    if (x > 0.0f) return y >= 0.0f ? std::atan(y / x) : std::atan(y / x) + 2.0f * pi;
    if (x < 0.0f) return std::atan(y / x) + pi;
    if (y > 0.0f) return pi / 2.0f;
    if (y < 0.0f) return 3.0f * pi * 0.5f;
    return 0.0f;
}

KC_BOT_DISTANCE_JOINT::KC_BOT_DISTANCE_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float time,
                                             float delay)
    : moved(moved), anchor(anchor), delay(delay), timeLeft(time), endless(time == 0.0f) {
    fSetKind("bot_distance_joint");
    // Without a delay the tick never measures, so the distance has to be taken here.
    fMeasure();
}

void KC_BOT_DISTANCE_JOINT::fMeasure() {
    difference = KS_VECTOR2(moved->position.x - anchor->position.x, moved->position.y - anchor->position.y);
    polar = KS_VECTOR2(difference.fLength(), fAngle(difference.x, difference.y));
}

int KC_BOT_DISTANCE_JOINT::fOnMessage(int code, int, int, int, void* data) {
    // No finish step is passed, so MSG_FINISH has no effect on this joint, unlike the other two
    // bots.
    return fBotMessage(code, data, endEvent, [this](float dt) {
        return fHoldTick(
            *this, dt, [this] { fMeasure(); },
            [this] {
                angle =
                    fAngle(moved->position.x - anchor->position.x, moved->position.y - anchor->position.y);
                // Only the measured distance polar.x is kept; the direction is taken afresh. With
                // distance 10 and the moved transform at (30, 40) from the anchor, the offset
                // becomes (6, 8).
                offset = KS_VECTOR2(std::cos(angle) * polar.x, std::sin(angle) * polar.x);
                moved->fSetPosition(anchor->position.x + offset.x, anchor->position.y + offset.y, 0.0f);
            });
    });
}

KC_BOT_RIGID_JOINT::KC_BOT_RIGID_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float time, float delay)
    : moved(moved), anchor(anchor), delay(delay), timeLeft(time), endless(time == 0.0f),
      offset(moved->position - anchor->position) {
    fSetKind("bot_rigid_joint");
}

int KC_BOT_RIGID_JOINT::fOnMessage(int code, int, int, int, void* data) {
    const auto tick = [this](float dt) {
        return fHoldTick(
            *this, dt, [this] { offset = moved->position - anchor->position; },
            [this] {
                // The offset covers all three axes and ignores the anchor's rotation, so turning
                // the anchor does not swing the moved transform around it.
                const KS_VECTOR3 p = anchor->position + offset;
                moved->fSetPosition(p.x, p.y, p.z);
            });
    };
    return fBotMessage(code, data, endEvent, tick, [this] { fEndTimed(*this); });
}

KC_BOT_FOLLOW* fNewBotFollow(KS_TRANSFORM3* follower, KS_TRANSFORM3* followed, float stiffness, float time,
                             uint8_t stopNear, float delay) {
    return new KC_BOT_FOLLOW(follower, followed, stiffness, time, stopNear, delay);
}

KC_BOT_DISTANCE_JOINT* fNewBotDistanceJoint(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float time,
                                            float delay) {
    return new KC_BOT_DISTANCE_JOINT(moved, anchor, time, delay);
}

KC_BOT_RIGID_JOINT* fNewBotRigidJoint(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float time, float delay) {
    return new KC_BOT_RIGID_JOINT(moved, anchor, time, delay);
}

} // namespace KOR
