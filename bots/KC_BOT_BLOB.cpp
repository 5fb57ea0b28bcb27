// Wobble bot: grows a transform's scale, then wobbles it by a damped wave.
#include "bots/KC_BOT_BLOB.h"

#include "bots/KC_BOT_COMMON.h"
#include "core/KC_GEOMETRY.h"

namespace KOR {

// Scales a transform's x and y together, in two stages per pass: a straight growth from the start
// scale, then a damped wave around the end scale. The constructor shows the start scale at once,
// even while a delay is pending. Each tick computes the scale from the elapsed time, not from the
// previous scale. A pass that is over either starts again, delay included, or settles and fires
// the end event.
KC_BOT_BLOB::KC_BOT_BLOB(KS_TRANSFORM3* transform, float duration, float amplitude, float frequency,
                         float decay, float startScale, float endScale, float delay, bool loop)
    : duration(duration), frequency(frequency), amplitude(amplitude), decay(decay), startScale(startScale),
      endScale(endScale), delay(delay), loop(loop), transform(transform), delayLeft(delay) {
    fSetKind("bot_blob");
    transform->fSetScale(startScale, startScale, 0.0f);
}

void KC_BOT_BLOB::fEndStep() {
    // A looping bot has no final state, so it neither settles nor fires the event.
    if (loop) return;
    elapsed = duration;
    // Setting the end scale outright removes whatever the wave still added.
    transform->fSetScale(endScale, endScale, 0.0f);
    fFireEndEvent(endEvent);
}

int KC_BOT_BLOB::fOnMessage(int code, int, int, int, void* data) {
    return fBotMessage(
        code, data, endEvent, [this](float dt) { return fTick(dt); }, [this] { fEndStep(); });
}

int KC_BOT_BLOB::fTick(float dt) {
    if (fDelayTick(delayLeft, dt)) return 0;
    if (elapsed > duration) {
        if (!loop) {
            fEndStep();
            return RESULT_FINISHED;
        }
        reached = 0;
        elapsed = 0.0f;
        delayLeft = delay;
        transform->fSetScale(startScale, startScale, 0.0f);
        return 0;
    }
    const float wave = fDampedWave(elapsed / duration, frequency, amplitude, decay);
    float s;
    if (reached) {
        s = endScale + wave;
    } else {
        // Frequency also speeds up the growth, which takes duration / frequency: from 0 to 1 with
        // duration 2 and frequency 4, the end scale is reached after 0.5 seconds.
        s = startScale + (endScale - startScale) * elapsed / duration * frequency;
        if (s >= endScale) reached = 1;
    }
    transform->fSetScale(s, s, 0.0f);
    elapsed += dt;
    return 0;
}

KC_BOT_BLOB* fNewBotBlob(KS_TRANSFORM3* transform, float duration, float amplitude, float frequency,
                         float decay, float startScale, float endScale, float delay, bool loop) {
    return new KC_BOT_BLOB(transform, duration, amplitude, frequency, decay, startScale, endScale, delay,
                           loop);
}

} // namespace KOR
