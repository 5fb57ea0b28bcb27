// Transform and switch bots: interpolate rotation, scale and position toward whole transforms.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KS_TRANSFORM3.h"

#include <cstdint>

namespace KOR {

// Interpolates the target toward an end transform (taken in world form) and snaps at the end.
class KC_BOT_TRANSFORM : public KC_BASE {
public:
    KC_BOT_TRANSFORM(KS_TRANSFORM3* target, KS_TRANSFORM3 end, float time, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target; // null once the end step has run
    KS_TRANSFORM3 start;
    KS_TRANSFORM3 end;
    float delay;
    float elapsed = 0.0f;
    float time;
    KS_EVENT endEvent;

private:
    void fStartStep();
    void fEndStep();
};

// Holds two states and, each time it is told, interpolates the target from where it is to one
// of them. Never ends; its active byte is its running flag.
class KC_BOT_SWITCH : public KC_BASE {
public:
    KC_BOT_SWITCH(KS_TRANSFORM3* target, float time, KS_TRANSFORM3 stateA, KS_TRANSFORM3 stateB, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    // Starts a run toward state B when the flag is set, toward state A otherwise.
    void fSwitch(uint8_t toB);
    // Starts a run toward the state that is not the current goal.
    void fToggle();

    KS_TRANSFORM3* target;
    KS_TRANSFORM3 stateA;
    KS_TRANSFORM3 stateB;
    KS_TRANSFORM3 from;
    const KS_TRANSFORM3* goal = &stateA;
    float time;
    float elapsed = 0.0f;
    float runTime;
    float delay;
    float delayLeft;
    KS_EVENT endEvent; // stored, never fired

private:
    void fRunTo(const KS_TRANSFORM3* newGoal);
};

KC_BOT_TRANSFORM* fNewBotTransform(KS_TRANSFORM3* target, KS_TRANSFORM3 end, float time, float delay);
KC_BOT_SWITCH* fNewBotSwitch(KS_TRANSFORM3* target, float time, KS_TRANSFORM3 stateA, KS_TRANSFORM3 stateB,
                             float delay);

} // namespace KOR
