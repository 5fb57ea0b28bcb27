// Transform and switch bots: interpolate rotation, scale and position toward whole transforms.
#include "bots/KC_BOT_TRANSFORM.h"

#include "bots/KC_BOT_COMMON.h"
#include "core/KC_GEOMETRY.h"

namespace KOR {

namespace {

// Blends a transform's fields between a stored beginning and a goal, by the share of the run time
// that has passed. One bot makes a single run to a fixed end, then lets go of its target and
// finishes. The other idles until fSwitch or fToggle starts a run, and can be sent back and forth
// without end. Both write blended values rather than adding steps, so changes made to those fields
// by other code during a run are overwritten.
KS_VECTOR3 fLerpEach(const KS_VECTOR3& a, const KS_VECTOR3& b, float f) {
    return {fLerp(a.x, b.x, f), fLerp(a.y, b.y, f), fLerp(a.z, b.z, f)};
}

} // namespace

KC_BOT_TRANSFORM::KC_BOT_TRANSFORM(KS_TRANSFORM3* target, KS_TRANSFORM3 end, float time, float delay)
    : target(target), end(end.fGetWorld()), delay(delay), time(time) {
    fSetKind("bot_transform");
    if (delay <= 0.0f) fStartStep();
}

void KC_BOT_TRANSFORM::fStartStep() {
    if (target) start = *target;
}

void KC_BOT_TRANSFORM::fEndStep() {
    if (target) {
        target->fSetPosition(end.position.x, end.position.y, end.position.z);
        target->fSetRotation(end.rotation.x, end.rotation.y, end.rotation.z);
        target->fSetScale(end.scale.x, end.scale.y, end.scale.z);
        // Letting go of the target keeps a repeated end step, or a start step that comes after it,
        // from touching the transform again.
        target = nullptr;
    }
    fFireEndEvent(endEvent);
    // Puts the clock past the end, so a further tick takes the end branch and does not reach the
    // writes through the null target.
    elapsed = time + 1.0f;
}

int KC_BOT_TRANSFORM::fOnMessage(int code, int, int, int, void* data) {
    const auto tick = [this](float dt) {
        if (fDelayTick(delay, dt, [this] { fStartStep(); })) return 0;
        elapsed += dt;
        const float f = elapsed / time;
        // A tick that lands exactly on the time still blends, with f = 1; the end step then
        // follows in the next tick.
        if (elapsed > time) {
            fEndStep();
            return RESULT_FINISHED;
        }
        target->position = fLerpEach(start.position, end.position, f);
        target->scale = fLerpEach(start.scale, end.scale, f);
        target->rotation = fLerpEach(start.rotation, end.rotation, f);
        return 0;
    };
    return fBotMessage(code, data, endEvent, tick, [this] { fEndStep(); });
}

KC_BOT_SWITCH::KC_BOT_SWITCH(KS_TRANSFORM3* target, float time, KS_TRANSFORM3 stateA, KS_TRANSFORM3 stateB,
                             float delay)
    : target(target), stateA(stateA), stateB(stateB), time(time), runTime(time), delay(delay),
      delayLeft(delay) {
    fSetKind("bot_switch");
    active = 0;
}

void KC_BOT_SWITCH::fSwitch(uint8_t toB) {
    fRunTo(toB ? &stateB : &stateA);
}

// The goal is state A from construction, so a first toggle runs to state B.
void KC_BOT_SWITCH::fToggle() {
    fRunTo(goal == &stateA ? &stateB : &stateA);
}

void KC_BOT_SWITCH::fRunTo(const KS_TRANSFORM3* newGoal) {
    // Points into this object, so a copy of the bot would still aim at the original's state.
    goal = newGoal;
    from.pivot = target->pivot;
    from.rotation = target->rotation;
    from.scale = target->scale;
    from.position = target->position;
    // Reversing a run under way takes as long as the way so far.
    runTime = active == 1 ? elapsed : time;
    // Reset only after runTime has been taken from it: with time 2, a toggle after 0.5 gives a way
    // back of 0.5.
    elapsed = 0.0f;
    delayLeft = delay;
    active = 1;
}

int KC_BOT_SWITCH::fOnMessage(int code, int, int, int, void* data) {
    return fBotMessage(code, data, endEvent, [this](float dt) {
        // The delay counts down only while a run is active, and each run waits for it anew.
        if (active != 1 || fDelayTick(delayLeft, dt)) return 0;
        elapsed += dt;
        float f = 1.0f;
        // Also catches a runTime of 0, left by a switch made before any run time was counted, so
        // the division below has no zero divisor.
        if (elapsed >= runTime)
            active = 0;
        else
            f = elapsed / runTime;
        fLerpTransform(*target, from, *goal, f);
        return 0;
    });
}

KC_BOT_TRANSFORM* fNewBotTransform(KS_TRANSFORM3* target, KS_TRANSFORM3 end, float time, float delay) {
    return new KC_BOT_TRANSFORM(target, end, time, delay);
}

KC_BOT_SWITCH* fNewBotSwitch(KS_TRANSFORM3* target, float time, KS_TRANSFORM3 stateA, KS_TRANSFORM3 stateB,
                             float delay) {
    return new KC_BOT_SWITCH(target, time, stateA, stateB, delay);
}

} // namespace KOR
