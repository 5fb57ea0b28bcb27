// Curve motion bots: each tick adds the step between two points of a Bezier curve that starts
// where the target is when the bot starts.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR3.h"

#include <vector>

namespace KOR {

// The timing and stepping state the three curve bots share.
struct KS_CURVE_RUN {
    KS_CURVE_RUN(float time, float speed, float delay) : time(time), speed(speed), delay(delay) {}

    // The start step: the curve begins at the target's position, and the straight distance to the
    // end point decides a missing time or speed.
    void fBegin(const KS_TRANSFORM3& target, const KS_VECTOR3& endPoint);

    float time;
    float speed;
    float delay;
    KS_VECTOR3 start;
    KS_VECTOR3 difference; // end point - start
    KS_VECTOR3 lastStep;
    KS_EVENT endEvent;
    float t = 0.0f; // curve parameter
    float timeLeft = 0.0f;
};

// A curve of any degree through a list of control points; does not snap.
class KC_BOT_MOVE_BEZIER : public KC_BASE {
public:
    KC_BOT_MOVE_BEZIER(KS_TRANSFORM3* target, const std::vector<KS_VECTOR3>& controls,
                       const KS_VECTOR3* endPoint, float time, float speed, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target;
    std::vector<KS_VECTOR3> points; // start, control points..., end once started
    KS_VECTOR3 endPoint;
    KS_CURVE_RUN run;

private:
    void fStartStep();
};

// A quadratic curve; its last partial step is replaced by a snap to the end point.
class KC_BOT_MOVE_QUADBEZIER : public KC_BASE {
public:
    KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3* control, const KS_VECTOR3* endPoint,
                           float time, float speed, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target;
    KS_VECTOR3 endPoint;
    KS_VECTOR3 control;
    KS_CURVE_RUN run;

private:
    int fTick(float dt);
    void fEndStep();
};

// A cubic curve with two control points; does not snap.
class KC_BOT_MOVE_CUBEBEZIER : public KC_BASE {
public:
    KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3* control1, const KS_VECTOR3* control2,
                           const KS_VECTOR3* endPoint, float time, float speed, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_TRANSFORM3* target;
    KS_VECTOR3 control1;
    KS_VECTOR3 control2;
    KS_VECTOR3 endPoint;
    KS_CURVE_RUN run;
};

KC_BOT_MOVE_BEZIER* fNewBotMoveBezier(KS_TRANSFORM3* target, const std::vector<KS_VECTOR3>& controls,
                                      const KS_VECTOR3* endPoint, float time, float speed, float delay);
KC_BOT_MOVE_QUADBEZIER* fNewBotMoveQuadBezier(KS_TRANSFORM3* target, const KS_VECTOR3* control,
                                              const KS_VECTOR3* endPoint, float time, float speed,
                                              float delay);
KC_BOT_MOVE_CUBEBEZIER* fNewBotMoveCubeBezier(KS_TRANSFORM3* target, const KS_VECTOR3* control1,
                                              const KS_VECTOR3* control2, const KS_VECTOR3* endPoint,
                                              float time, float speed, float delay);

} // namespace KOR
