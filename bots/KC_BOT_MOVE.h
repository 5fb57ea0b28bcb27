// Straight-line motion bots: move to a point, move on by an offset, swing between two points.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR3.h"

namespace KOR {

// Moves the target's position from where it is at the start to the end point; snaps at the end.
class KC_BOT_MOVE : public KC_BASE {
public:
    KC_BOT_MOVE(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target; // null once the end step has run
    KS_VECTOR3 start;
    KS_VECTOR3 end;
    float delay;
    float elapsed = 0.0f;
    float time;
    float inverseTime;
    KS_EVENT endEvent;

private:
    int fTick(float dt);
    void fStartStep();
    void fEndStep();
};

// Adds an offset to the target's position at a constant rate, without start value or snap.
class KC_BOT_MOVE_ON : public KC_BASE {
public:
    // The last two numbers have no effect.
    KC_BOT_MOVE_ON(KS_TRANSFORM3* target, float time, float speed, float x, float y, float, float);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target;
    KS_VECTOR3 offset;
    float timeLeft;
    float speed;
    KS_EVENT endEvent;
    float totalTime;
};

// Swings the target between A and B for ever through a move bot that it renews at every turn.
class KC_BOT_MOVE_LOOP : public KC_BASE {
public:
    KC_BOT_MOVE_LOOP(KS_TRANSFORM3* target, float time, float speed, float ax, float ay, float az, float bx,
                     float by, float bz, float delay);
    ~KC_BOT_MOVE_LOOP() override;
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target;
    KC_BOT_MOVE* inner; // owned; null after the end step
    KS_VECTOR3 pointA;
    KS_VECTOR3 pointB;
    float time;
    float speed;
    KS_EVENT endEvent;
    float delay;
};

KC_BOT_MOVE* fNewBotMove(KS_TRANSFORM3* target, float time, float speed, float x, float y, float z,
                         float delay);
KC_BOT_MOVE_ON* fNewBotMoveOn(KS_TRANSFORM3* target, float time, float speed, float x, float y,
                              float unused6 = 0, float unused7 = 0);
KC_BOT_MOVE_LOOP* fNewBotMoveLoop(KS_TRANSFORM3* target, float time, float speed, float ax, float ay,
                                  float az, float bx, float by, float bz, float delay);
// Swings the target between where it is and the point at the distance along its turned upward
// direction (negative y); null for a null target.
KC_BOT_MOVE_LOOP* fNewBotMoveLoopUp(KS_TRANSFORM3* target, float time, float speed, float distance,
                                    float delay);

} // namespace KOR
