// Straight-line motion bots: move to a point, move on by an offset, swing between two points.
#include "bots/KC_BOT_MOVE.h"

#include "bots/KC_BOT_COMMON.h"
#include "core/KC_GEOMETRY.h"

namespace KOR {

// Speed counts only when time is 0, and the distance is measured now, even if a delay follows: 100
// units at speed 50 give time 2 and inverseTime 0.5.
KC_BOT_MOVE::KC_BOT_MOVE(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                         float delay)
    : target(target), end(x, y, z), delay(delay), time(time) {
    fSetKind("bot_move");
    if (this->time == 0.0f)
        this->time = speed == 0.0f ? 1.0f : (end - target->fGetPosition()).fLength() / speed;
    inverseTime = 1.0f / this->time;
    if (delay <= 0.0f) fStartStep();
}

// Run when the delay ends, so the path begins where the target stands then.
void KC_BOT_MOVE::fStartStep() {
    if (target) start = target->fGetPosition();
}

void KC_BOT_MOVE::fEndStep() {
    // Puts the bot past its time, so after MSG_FINISH the next tick once the delay is over
    // finishes instead of using the null target.
    elapsed = time + 1.0f;
    if (target) {
        // Sets the exact end, since the last interpolated step may fall short of it.
        target->fSetPosition(end.x, end.y, end.z);
        target = nullptr;
    }
    fFireEndEvent(endEvent);
}

int KC_BOT_MOVE::fOnMessage(int code, int, int, int, void* data) {
    return fBotMessage(
        code, data, endEvent, [this](float dt) { return fTick(dt); }, [this] { fEndStep(); });
}

int KC_BOT_MOVE::fTick(float dt) {
    if (fDelayTick(delay, dt, [this] { fStartStep(); })) return 0;
    // The test is strict: with time 1 and ticks of 0.25 the factors are 0, 0.25, 0.5, 0.75 and 1,
    // and the sixth tick finishes.
    if (elapsed > time) {
        fEndStep();
        return RESULT_FINISHED;
    }
    // Time is 0 when a speed was given but there was no distance to cover. inverseTime is then
    // infinite, and 0 times infinity would give NaN.
    const float f = time == 0.0f ? 1.0f : elapsed * inverseTime;
    target->fSetPositionVec3(fLerp3(start, end, f));
    elapsed += dt;
    return 0;
}

// The last two parameters are ignored, so this bot has no delay and leaves z alone.
KC_BOT_MOVE_ON::KC_BOT_MOVE_ON(KS_TRANSFORM3* target, float time, float speed, float x, float y, float, float)
    : target(target), offset(x, y, 0.0f), timeLeft(time), speed(speed) {
    fTimeOrSpeed(timeLeft, this->speed, offset.fLength());
    totalTime = timeLeft;
}

int KC_BOT_MOVE_ON::fOnMessage(int code, int, int, int, void* data) {
    return fBotMessage(code, data, endEvent, [this](float dt) {
        // Time is taken off first, and the tick that drops below 0 moves nothing: time 1 with
        // ticks of 0.25 gives four moves of a quarter offset each.
        timeLeft -= dt;
        if (timeLeft < 0.0f) {
            fFireEndEvent(endEvent);
            return RESULT_FINISHED;
        }
        // Adds to the position instead of setting it, so other movement of the target during the
        // run is kept.
        target->position.x += dt * offset.x / totalTime;
        target->position.y += dt * offset.y / totalTime;
        return 0;
    });
}

// The first leg runs from wherever the target stands to B; A is first reached on the second leg.
KC_BOT_MOVE_LOOP::KC_BOT_MOVE_LOOP(KS_TRANSFORM3* target, float time, float speed, float ax, float ay,
                                   float az, float bx, float by, float bz, float delay)
    : target(target), inner(new KC_BOT_MOVE(target, time, speed, bx, by, bz, delay)), pointA(ax, ay, az),
      pointB(bx, by, bz), time(time), speed(speed), delay(delay) {
    fSetKind("bot_move_loop");
}

KC_BOT_MOVE_LOOP::~KC_BOT_MOVE_LOOP() {
    delete inner;
}

int KC_BOT_MOVE_LOOP::fOnMessage(int code, int, int, int, void* data) {
    return fBotMessage(
        code, data, endEvent,
        [this](float) {
            // After MSG_FINISH inner is null, so the tick finishes without firing the event again.
            if (!inner) return RESULT_FINISHED;
            if (inner->fOnMessage(MSG_TICK, 0, 0, 0, nullptr) == RESULT_FINISHED) {
                // Relies on the inner bot's end step having put the target exactly on its end
                // point. Each new leg waits out the delay again.
                const KS_VECTOR3 next = target->fGetPosition() == pointA ? pointB : pointA;
                delete inner;
                inner = new KC_BOT_MOVE(target, time, speed, next.x, next.y, next.z, delay);
            }
            return 0;
        },
        [this] {
            // A repeated MSG_FINISH stops here, so the event fires once. The inner bot is dropped
            // without its own end step, which leaves the target where it is.
            if (!inner) return;
            delete inner;
            inner = nullptr;
            fFireEndEvent(endEvent);
        });
}

KC_BOT_MOVE* fNewBotMove(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                         float delay) {
    return new KC_BOT_MOVE(target, time, speed, x, y, z, delay);
}

KC_BOT_MOVE_ON* fNewBotMoveOn(KS_TRANSFORM3* target, float time, float speed, float x, float y, float unused6,
                              float unused7) {
    return new KC_BOT_MOVE_ON(target, time, speed, x, y, unused6, unused7);
}

KC_BOT_MOVE_LOOP* fNewBotMoveLoop(KS_TRANSFORM3* target, float time, float speed, float ax, float ay,
                                  float az, float bx, float by, float bz, float delay) {
    return new KC_BOT_MOVE_LOOP(target, time, speed, ax, ay, az, bx, by, bz, delay);
}

KC_BOT_MOVE_LOOP* fNewBotMoveLoopUp(KS_TRANSFORM3* target, float time, float speed, float distance,
                                    float delay) {
    if (!target) return nullptr;
    const KS_VECTOR2 v = fRotatePoint(0.0f, 0.0f, 0.0f, -1.0f, target->rotation.z) * distance;
    // A is the target's present place in the plane, with z 0. The direction comes from its
    // rotation at this call, so turning it later does not bend the path.
    const KS_VECTOR3 a(target->position.x, target->position.y, 0.0f);
    const KS_VECTOR3 b = a + KS_VECTOR3(v.x, v.y, 0.0f);
    return new KC_BOT_MOVE_LOOP(target, time, speed, a.x, a.y, a.z, b.x, b.y, b.z, delay);
}

} // namespace KOR
