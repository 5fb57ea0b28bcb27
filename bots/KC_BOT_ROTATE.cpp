// Rotation bots: turn a transform by an angle vector or toward given angles at a constant rate.
#include "bots/KC_BOT_ROTATE.h"

#include "bots/KC_BOT_COMMON.h"

namespace KOR {

namespace {

// Turns a rotation by adding turn * speed * dt each tick until the time is used up. The
// constructors differ only in how they get the turn; both then settle time and speed here, and
// their messages go through one shared template that relies on equal field names, not on a common
// base. With both values given the turn stays unscaled: (0, 0, 90) for time 2 at speed 0.5 adds
// 90. With only time 2 given, the speed becomes 45 along a unit vector, again 90.
template <class BOT> void fPrepareTurn(BOT& bot) {
    bot.fSetKind("bot_rotate");
    if (fTimeOrSpeed(bot.timeLeft, bot.speed, bot.turn.fLength()) != GIVEN::BOTH) bot.turn.fNormalize();
}

template <class BOT> int fRotateMessage(BOT& bot, int code, const void* data) {
    const auto end = [&bot] {
        bot.timeLeft = 0.0f;
        fFireEndEvent(bot.endEvent);
    };
    const auto tick = [&](float dt) {
        // No start step is passed: the turn and its rate were fixed at construction, and a delay
        // only postpones them.
        if (fDelayTick(bot.delay, dt)) return 0;
        if (!(bot.timeLeft > 0.0f)) {
            end();
            return KC_BASE::RESULT_FINISHED;
        }
        bot.target->rotation += bot.turn * dt * bot.speed;
        bot.timeLeft -= dt;
        return 0;
    };
    return fBotMessage(code, data, bot.endEvent, tick, end);
}

} // namespace

KC_BOT_ROTATE_ON::KC_BOT_ROTATE_ON(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                                   float delay)
    : target(target), turn(x, y, z), timeLeft(time), speed(speed), delay(delay) {
    fPrepareTurn(*this);
}

int KC_BOT_ROTATE_ON::fOnMessage(int code, int, int, int, void* data) {
    return fRotateMessage(*this, code, data);
}

// Reads the target's rotation, so it must not be null here. The plain difference is used, with no
// search for a shorter way round: from 350 to 10 turns by -340.
KC_BOT_ROTATE_TO::KC_BOT_ROTATE_TO(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                                   float delay)
    : target(target), turn(KS_VECTOR3(x, y, z) - target->rotation), timeLeft(time), speed(speed),
      delay(delay) {
    fPrepareTurn(*this);
}

int KC_BOT_ROTATE_TO::fOnMessage(int code, int, int, int, void* data) {
    return fRotateMessage(*this, code, data);
}

KC_BOT_ROTATE_ON* fNewBotRotateOn(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                                  float delay) {
    return new KC_BOT_ROTATE_ON(target, time, speed, x, y, z, delay);
}

KC_BOT_ROTATE_TO* fNewBotRotateTo(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                                  float delay) {
    return new KC_BOT_ROTATE_TO(target, time, speed, x, y, z, delay);
}

} // namespace KOR
