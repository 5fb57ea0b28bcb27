// Curve motion bots: each tick adds the step between two points of a Bezier curve.
#include "bots/KC_BOT_MOVE_BEZIER.h"

#include "bots/KC_BOT_COMMON.h"
#include "core/KC_GEOMETRY.h"

namespace KOR {

namespace {

// The message protocol of the bots that do not snap: a step along the curve while time is left,
// and an end step that only fires.
template <class START, class CURVE>
int fUnsnappedMessage(int code, const void* data, KS_TRANSFORM3& target, KS_CURVE_RUN& run, START start,
                      CURVE curve) {
    // Leaves the target where the last step put it. Clearing the time left makes a further tick
    // end at once instead of stepping on.
    const auto end = [&run] {
        run.timeLeft = 0.0f;
        fFireEndEvent(run.endEvent);
    };
    const auto tick = [&](float dt) {
        // The start step has to run before the first counted tick: until then timeLeft is 0, which
        // the next test takes for a run that is over.
        if (fDelayTick(run.delay, dt, start)) return 0;
        if (!(run.timeLeft > 0.0f)) {
            end();
            return KC_BASE::RESULT_FINISHED;
        }
        const float u = dt / run.time;
        // Only the difference of two curve points is added, so shifts made to the position by
        // other code in the meantime are kept. dt is not cut to the time left: with time 1 and
        // ticks of 0.4, t goes 0, 0.4, 0.8, 1.2, and the fourth tick ends the run there.
        run.lastStep = curve(run.t + u) - curve(run.t);
        target.position += run.lastStep;
        run.t += u;
        run.timeLeft -= dt;
        return 0;
    };
    return fBotMessage(code, data, run.endEvent, tick, end);
}

} // namespace

void KS_CURVE_RUN::fBegin(const KS_TRANSFORM3& target, const KS_VECTOR3& endPoint) {
    start = target.fGetPosition();
    difference = endPoint - start;
    // Must come before the copy into timeLeft, because a missing time is filled in here. The
    // length is that of the straight line, not of the curve.
    fTimeOrSpeed(time, speed, difference.fLength());
    timeLeft = time;
}

// Both the controls and the end point are copied, so the caller's objects need not outlive the
// call, but endPoint must not be null. With a positive delay the target's position is read only
// when the delay is over.
KC_BOT_MOVE_BEZIER::KC_BOT_MOVE_BEZIER(KS_TRANSFORM3* target, const std::vector<KS_VECTOR3>& controls,
                                       const KS_VECTOR3* endPoint, float time, float speed, float delay)
    : target(target), points(controls), endPoint(*endPoint), run(time, speed, delay) {
    fSetKind("bot_move_bezier");
    if (delay <= 0.0f) fStartStep();
}

// May run only once per bot, since each call would add another start and end to the list. Two
// controls give four points, a cubic; an empty list leaves start and end, a straight line.
void KC_BOT_MOVE_BEZIER::fStartStep() {
    run.fBegin(*target, endPoint);
    points.insert(points.begin(), run.start);
    points.push_back(endPoint);
}

// The target is dereferenced for every message, not just for ticks, so it must not be null.
int KC_BOT_MOVE_BEZIER::fOnMessage(int code, int, int, int, void* data) {
    return fUnsnappedMessage(
        code, data, *target, run, [this] { fStartStep(); }, [this](float s) { return fBezierN3(points, s); });
}

KC_BOT_MOVE_QUADBEZIER::KC_BOT_MOVE_QUADBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3* control,
                                               const KS_VECTOR3* endPoint, float time, float speed,
                                               float delay)
    : target(target), endPoint(*endPoint), control(*control), run(time, speed, delay) {
    fSetKind("bot_move_quadbezier");
    // The parameter endPoint is a pointer that hides the member, hence the explicit this.
    if (delay <= 0.0f) run.fBegin(*target, this->endPoint);
}

void KC_BOT_MOVE_QUADBEZIER::fEndStep() {
    run.timeLeft = 0.0f;
    // Sets the position outright, which drops whatever other code added to it during the run.
    target->fSetPositionVec3(endPoint);
    fFireEndEvent(run.endEvent);
}

int KC_BOT_MOVE_QUADBEZIER::fTick(float dt) {
    if (fDelayTick(run.delay, dt, [this] { run.fBegin(*target, endPoint); })) return 0;
    if (run.timeLeft > 0.0f) {
        // Time is taken off before the second test, so a step that would reach or pass the end is
        // never made. With time 1 and ticks of 0.4, two steps bring t to 0.8 and the third tick
        // snaps, one tick sooner than in the unsnapped bots.
        run.timeLeft -= dt;
        if (run.timeLeft > 0.0f) {
            const float u = dt / run.time;
            run.lastStep = fQuadBezier3(run.start, control, endPoint, run.t + u) -
                           fQuadBezier3(run.start, control, endPoint, run.t);
            target->position += run.lastStep;
            run.t += u;
            return 0;
        }
    }
    fEndStep();
    return RESULT_FINISHED;
}

int KC_BOT_MOVE_QUADBEZIER::fOnMessage(int code, int, int, int, void* data) {
    return fBotMessage(
        code, data, run.endEvent, [this](float dt) { return fTick(dt); }, [this] { fEndStep(); });
}

KC_BOT_MOVE_CUBEBEZIER::KC_BOT_MOVE_CUBEBEZIER(KS_TRANSFORM3* target, const KS_VECTOR3* control1,
                                               const KS_VECTOR3* control2, const KS_VECTOR3* endPoint,
                                               float time, float speed, float delay)
    : target(target), control1(*control1), control2(*control2), endPoint(*endPoint), run(time, speed, delay) {
    fSetKind("bot_move_cubebezier");
    if (delay <= 0.0f) run.fBegin(*target, this->endPoint);
}

// The control points stay in their own members, so starting needs no more than fBegin; the curve
// reads run.start afresh at each call.
int KC_BOT_MOVE_CUBEBEZIER::fOnMessage(int code, int, int, int, void* data) {
    return fUnsnappedMessage(
        code, data, *target, run, [this] { run.fBegin(*target, endPoint); },
        [this](float s) { return fCubicBezier3(run.start, control1, control2, endPoint, s); });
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
