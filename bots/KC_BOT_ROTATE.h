// Rotation bots: turn a transform by an angle vector or toward given angles at a constant rate.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR3.h"

namespace KOR {

// Turns the target's rotation by (x, y, z); adds a constant step per tick and does not snap.
class KC_BOT_ROTATE_ON : public KC_BASE {
public:
    KC_BOT_ROTATE_ON(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target;
    KS_VECTOR3 turn; // unit vector unless both time and speed were given
    float timeLeft;
    float speed;
    float delay;
    KS_EVENT endEvent;
};

// Turns the target toward the angles (x, y, z), measured from its rotation at construction.
class KC_BOT_ROTATE_TO : public KC_BASE {
public:
    KC_BOT_ROTATE_TO(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target;
    KS_VECTOR3 turn;
    float timeLeft;
    float speed;
    float delay;
    KS_EVENT endEvent;
};

KC_BOT_ROTATE_ON* fNewBotRotateOn(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                                  float delay);
KC_BOT_ROTATE_TO* fNewBotRotateTo(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                                  float delay);

} // namespace KOR
