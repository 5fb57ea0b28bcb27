// Zoom bot: scales a transform up and shifts it so that a screen point comes toward the middle.
#include "bots/KC_BOT_ZOOM_INTO.h"

#include "bots/KC_BOT_COMMON.h"

#include <algorithm>
#include <cmath>

namespace KOR {

// Enlarges and shifts the target step by step, then restores its saved position and scale and
// fires the event. The start step saves the transform and derives the full zoom and shifts from
// the window size; each later step applies the elapsed share of them.
KC_BOT_ZOOM_INTO::KC_BOT_ZOOM_INTO(KS_TRANSFORM3* target, KS_VECTOR2 point, float time, const KS_EVENT* event,
                                   float delay)
    : time(time), delay(delay), target(target), point(point) {
    fCopyEndEvent(endEvent, event);
    if (delay <= 0.0f) fStartStep();
}

void KC_BOT_ZOOM_INTO::fStartStep() {
    if (!target) return;
    saved = *target;
    const KS_POINT2 screen = fWindowSize();
    const float w = static_cast<float>(screen.x);
    const float h = static_cast<float>(screen.y);
    shiftX = w / 2.0f - point.x;
    shiftY = h / 2.0f - point.y;
    // Taken before the shifts are cleared below, so a point left of or above the middle still adds
    // zoom. In an 800 by 600 window, point (700, 150) gives shifts -300 and 150 and a zoom of
    // 0.375; then shiftY becomes 0.
    zoom = std::max(std::fabs(shiftY) / h, std::fabs(shiftX) / w);
    if (point.x <= w / 2.0f) shiftX = 0.0f;
    if (point.y <= h / 2.0f) shiftY = 0.0f;
}

void KC_BOT_ZOOM_INTO::fStep() {
    const float p = elapsed / time;
    // Grows from 1, not from the saved scale.
    const float s = 1.0f + zoom * p;
    work.fSetScale(s, s, 0.0f);
    work.fSetPosition(saved.position.x + shiftX * p, saved.position.y + shiftY * p, 0.0f);
    if (target) {
        target->fSetPositionXY(work.fGetPositionXY());
        target->fSetScale(s, s, 0.0f);
    }
}

void KC_BOT_ZOOM_INTO::fEndStep() {
    elapsed = time;
    // Leaves the full zoom in work; the target is put back right after.
    fStep();
    if (target) {
        target->pivot.x = saved.pivot.x;
        target->pivot.y = saved.pivot.y;
        target->fSetPositionXY(saved.fGetPositionXY());
        target->fSetScale(saved.scale.x, saved.scale.y, 0.0f);
    }
    fFireEndEvent(endEvent);
}

int KC_BOT_ZOOM_INTO::fOnMessage(int code, int, int, int, void* data) {
    const auto tick = [this](float dt) {
        if (fDelayTick(delay, dt, [this] { fStartStep(); })) return 0;
        if (elapsed >= time) {
            fEndStep();
            return RESULT_FINISHED;
        }
        // Steps before adding dt, so the first step shows the unzoomed state.
        fStep();
        elapsed += dt;
        return 0;
    };
    return fBotMessage(code, data, endEvent, tick, [this] { fEndStep(); });
}

KC_BOT_ZOOM_INTO* fNewBotZoomInto(KS_TRANSFORM3* target, KS_VECTOR2 point, float time) {
    return new KC_BOT_ZOOM_INTO(target, point, time, nullptr, 0.0f);
}

} // namespace KOR
