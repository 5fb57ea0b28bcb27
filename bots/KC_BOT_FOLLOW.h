// Follow and joint bots: tie one transform's position to another's.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR2.h"
#include "core/KS_VECTOR3.h"

#include <cstdint>

namespace KOR {

// Pulls the follower toward the followed transform by a fraction of the gap per second; a time
// of 0 makes it endless, stop-near ends it once the gap is below 1.
class KC_BOT_FOLLOW : public KC_BASE {
public:
    KC_BOT_FOLLOW(KS_TRANSFORM3* follower, KS_TRANSFORM3* followed, float stiffness, float time,
                  uint8_t stopNear, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* follower;
    KS_TRANSFORM3* followed;
    float stiffness;
    float delay;
    float timeLeft;
    uint8_t endless;
    uint8_t stopNear;
    KS_EVENT endEvent;
    KS_VECTOR3 lastStep;
};

// Keeps the moved transform at a fixed distance from the anchor in the plane, along the current
// direction from the anchor to it; the distance is the one when the delay ends.
class KC_BOT_DISTANCE_JOINT : public KC_BASE {
public:
    KC_BOT_DISTANCE_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float time, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    // Direction of (x, y) in [0, 2 pi).
    static float fAngle(float x, float y);

    KS_TRANSFORM3* moved;
    KS_TRANSFORM3* anchor;
    float delay;
    float timeLeft;
    uint8_t endless;
    KS_VECTOR2 difference;
    KS_VECTOR2 offset;
    KS_VECTOR2 polar; // (distance, angle) when last measured
    float angle = 0.0f;
    KS_EVENT endEvent;

private:
    void fMeasure();
};

// Keeps the moved transform at a fixed offset from the anchor (the offset when the delay ends).
class KC_BOT_RIGID_JOINT : public KC_BASE {
public:
    KC_BOT_RIGID_JOINT(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float time, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* moved;
    KS_TRANSFORM3* anchor;
    float delay;
    float timeLeft;
    uint8_t endless;
    KS_VECTOR3 offset;
    KS_EVENT endEvent;
};

KC_BOT_FOLLOW* fNewBotFollow(KS_TRANSFORM3* follower, KS_TRANSFORM3* followed, float stiffness, float time,
                             uint8_t stopNear, float delay);
KC_BOT_DISTANCE_JOINT* fNewBotDistanceJoint(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float time,
                                            float delay);
KC_BOT_RIGID_JOINT* fNewBotRigidJoint(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float time, float delay);

} // namespace KOR
