// Scale bot: changes a transform's scale toward a given scale and snaps to it at the end.
#include "bots/KC_BOT_SCALE.h"

#include "bots/KC_BOT_COMMON.h"

namespace KOR {

// Adds a constant scale step per tick, then sets the exact scale when the time is used up. The
// start step measures the way and settles the rate, either in the constructor or, with a delay,
// once that is over, so it starts from the scale the target has then.
KC_BOT_SCALE::KC_BOT_SCALE(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                           float delay)
    : target(target), speed(speed), scaleToReach(x, y, z), delay(delay), time(time) {
    fSetKind("bot_scale");
    if (delay <= 0.0f) fStartStep();
}

void KC_BOT_SCALE::fStartStep() {
    direction = scaleToReach - target->scale;
    timeLeft = time;
    switch (fTimeOrSpeed(timeLeft, speed, direction.fLength())) {
    case GIVEN::NONE: // a second per run, the direction itself as the rate
        speed = 1.0f;
        break;
    // The direction keeps its full length and speed multiplies it: a difference of 2 with time 2
    // and speed 0.5 adds exactly 2.
    case GIVEN::BOTH:
        break;
    default:
        // The length was needed above to derive the missing value, so the direction becomes a unit
        // vector only now.
        direction.fNormalize();
        break;
    }
}

void KC_BOT_SCALE::fEndStep() {
    timeLeft = 0.0f;
    target->fSetScale(scaleToReach.x, scaleToReach.y, scaleToReach.z);
    fFireEndEvent(endEvent);
}

int KC_BOT_SCALE::fOnMessage(int code, int, int, int, void* data) {
    const auto tick = [this](float dt) {
        if (fDelayTick(delay, dt, [this] { fStartStep(); })) return 0;
        if (!(timeLeft > 0.0f)) {
            fEndStep();
            return RESULT_FINISHED;
        }
        target->scale += direction * (speed * dt);
        timeLeft -= dt;
        return 0;
    };
    return fBotMessage(code, data, endEvent, tick, [this] { fEndStep(); });
}

KC_BOT_SCALE* fNewBotScale(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                           float delay) {
    return new KC_BOT_SCALE(target, time, speed, x, y, z, delay);
}

} // namespace KOR
