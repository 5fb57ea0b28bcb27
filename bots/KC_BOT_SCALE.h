// Scale bot: changes a transform's scale toward a given scale and snaps to it at the end.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR3.h"

namespace KOR {

class KC_BOT_SCALE : public KC_BASE {
public:
    KC_BOT_SCALE(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target;
    KS_VECTOR3 direction; // scale to reach - scale at start; a unit vector where only time or speed was given
    float timeLeft = 0.0f;
    float speed;
    KS_VECTOR3 scaleToReach;
    KS_EVENT endEvent;
    float delay;
    float time; // as given; the start step derives the run from it

private:
    void fStartStep();
    void fEndStep();
};

KC_BOT_SCALE* fNewBotScale(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                           float delay);

} // namespace KOR
