// Curve motion bots: each tick adds the step between two points of a Bezier curve.
#include "bots/KC_BOT_MOVE_BEZIER.h"

#include "bots/KC_BOT_COMMON.h"
#include "core/KC_GEOMETRY.h"

namespace KOR {

namespace {

// The start step the three kinds share: the curve begins at the target's position, and the
// straight distance to the end point decides a missing time or speed.
template <class BOT> void fBeginCurve(BOT& bot) {
    bot.start = bot.target->fGetPosition();
    bot.difference = bot.endPoint - bot.start;
    fTimeOrSpeed(bot.time, bot.speed, bot.difference.fLength());
    bot.timeLeft = bot.time;
}

// The tick of the bots that do not snap: a step along the curve while time is left.
template <class BOT, class CURVE> int fTickUnsnapped(BOT& bot, void (BOT::*startStep)(), CURVE curve) {
    const float dt = kcFRAME_DT;
    if (bot.delay > 0.0f) {
        bot.delay -= dt;
        if (bot.delay <= 0.0f) (bot.*startStep)();
        return 0;
    }
    if (!(bot.timeLeft > 0.0f)) {
        bot.timeLeft = 0.0f;
        fFireEndEvent(bot.endEvent);
        return KC_BASE::RESULT_FINISHED;
    }
    const float u = dt / bot.time;
    bot.lastStep = curve(bot.t + u) - curve(bot.t);
    bot.target->position += bot.lastStep;
    bot.t += u;
    bot.timeLeft -= dt;
    return 0;
}

} // namespace

KC_BOT_MOVE_BEZIER::KC_BOT_MOVE_BEZIER(KS_TRANSFORM3* target, const std::vector<KS_VECTOR3>& controls,
                                       const KS_VECTOR3* endPoint, float time, float speed, float delay)
    : target(target), points(controls), endPoint(*endPoint), time(time), speed(speed), delay(delay) {
    fSetKind("bot_move_bezier");
    if (delay <= 0.0f) fStartStep();
}

void KC_BOT_MOVE_BEZIER::fStartStep() {
    fBeginCurve(*this);
    points.insert(points.begin(), start);
    points.push_back(endPoint);
}

int KC_BOT_MOVE_BEZIER::fOnMessage(int code, int, int, int, void* data) {
    switch (code) {
    case MSG_TICK:
        return fTickUnsnapped(*this, &KC_BOT_MOVE_BEZIER::fStartStep,
                              [this](float s) { return fBezierN3(points, s); });
    case MSG_SET_EVENT:
        fCopyEndEvent(endEvent, data);
        return 0;
    case MSG_FINISH:
        timeLeft = 0.0f;
        fFireEndEvent(endEvent);
        return 0;
    default:
        return 0;
    }
}

KC_BOT_MOVE_QUADBEZIER::KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3* control,
                                               const KS_VECTOR3* endPoint, float time, float speed,
                                               float delay)
    : target(target), endPoint(*endPoint), control(*control), time(time), speed(speed), delay(delay) {
    fSetKind("bot_move_quadbezier");
    if (delay <= 0.0f) fStartStep();
}

void KC_BOT_MOVE_QUADBEZIER::fStartStep() {
    fBeginCurve(*this);
}

void KC_BOT_MOVE_QUADBEZIER::fEndStep() {
    timeLeft = 0.0f;
    target->fSetPositionVec3(endPoint);
    fFireEndEvent(endEvent);
}

int KC_BOT_MOVE_QUADBEZIER::fOnMessage(int code, int, int, int, void* data) {
    switch (code) {
    case MSG_TICK: {
        const float dt = kcFRAME_DT;
        if (delay > 0.0f) {
            delay -= dt;
            if (delay <= 0.0f) fStartStep();
            return 0;
        }
        if (timeLeft > 0.0f) {
            timeLeft -= dt;
            if (timeLeft > 0.0f) {
                const float u = dt / time;
                lastStep =
                    fQuadBezier3(start, control, endPoint, t + u) - fQuadBezier3(start, control, endPoint, t);
                target->position += lastStep;
                t += u;
                return 0;
            }
        }
        fEndStep();
        return RESULT_FINISHED;
    }
    case MSG_SET_EVENT:
        fCopyEndEvent(endEvent, data);
        return 0;
    case MSG_FINISH:
        fEndStep();
        return 0;
    default:
        return 0;
    }
}

KC_BOT_MOVE_CUBEBEZIER::KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3* control1,
                                               const KS_VECTOR3* control2, const KS_VECTOR3* endPoint,
                                               float time, float speed, float delay)
    : target(target), control1(*control1), control2(*control2), endPoint(*endPoint), time(time), speed(speed),
      delay(delay) {
    fSetKind("bot_move_cubebezier");
    if (delay <= 0.0f) fStartStep();
}

void KC_BOT_MOVE_CUBEBEZIER::fStartStep() {
    fBeginCurve(*this);
}

int KC_BOT_MOVE_CUBEBEZIER::fOnMessage(int code, int, int, int, void* data) {
    switch (code) {
    case MSG_TICK:
        return fTickUnsnapped(*this, &KC_BOT_MOVE_CUBEBEZIER::fStartStep, [this](float s) {
            return fCubicBezier3(start, control1, control2, endPoint, s);
        });
    case MSG_SET_EVENT:
        fCopyEndEvent(endEvent, data);
        return 0;
    case MSG_FINISH:
        timeLeft = 0.0f;
        fFireEndEvent(endEvent);
        return 0;
    default:
        return 0;
    }
}

KC_BOT_MOVE_BEZIER* fNewBotMoveBezier(KS_TRANSFORM3* target, const std::vector<KS_VECTOR3>& controls,
                                      const KS_VECTOR3* endPoint, float time, float speed, float delay) {
    return new KC_BOT_MOVE_BEZIER(target, controls, endPoint, time, speed, delay);
}

KC_BOT_MOVE_QUADBEZIER* fNewBotMoveQuadBezier(KS_TRANSFORM3* target, const KS_VECTOR3* control,
                                              const KS_VECTOR3* endPoint, float time, float speed,
                                              float delay) {
    return new KC_BOT_MOVE_QUADBEZIER(target, control, endPoint, time, speed, delay);
}

KC_BOT_MOVE_CUBEBEZIER* fNewBotMoveCubeBezier(KS_TRANSFORM3* target, const KS_VECTOR3* control1,
                                              const KS_VECTOR3* control2, const KS_VECTOR3* endPoint,
                                              float time, float speed, float delay) {
    return new KC_BOT_MOVE_CUBEBEZIER(target, control1, control2, endPoint, time, speed, delay);
}

} // namespace KOR
