// Timing rules and end-event handling that every bot kind shares.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KC_TIMER.h"
#include "core/KS_POINT2.h"

namespace KOR {

// Which of time and speed a bot was given; decides whether its step vector is normalised.
enum class GIVEN { NONE, SPEED, TIME, BOTH };

// Derives the missing one of time and speed from the distance d: neither given gives time 1 and
// speed d, a speed alone time d / speed, a time alone speed d / time; both given stay as they are.
GIVEN fTimeOrSpeed(float& time, float& speed, float d);

// MSG_SET_EVENT: copies the record that data points to (nothing for null).
void fCopyEndEvent(KS_EVENT& endEvent, const void* data);

// The logical screen of the service (kcSCREEN_WIDTH x kcSCREEN_HEIGHT while there is none).
KS_POINT2 fWindowSize();

// Fires the end event with no sender; an empty event does nothing.
void fFireEndEvent(KS_EVENT& endEvent);

// The message protocol of a bot with an end event: MSG_TICK answers tick(frame time), MSG_SET_EVENT
// copies the record, every other code answers 0 and changes nothing.
template <class TICK> int fBotMessage(int code, const void* data, KS_EVENT& endEvent, TICK tick) {
    if (code == KC_BASE::MSG_TICK) return tick(static_cast<float>(kcFRAME_DT));
    if (code == KC_BASE::MSG_SET_EVENT) fCopyEndEvent(endEvent, data);
    return 0;
}

// The same for a bot that honours MSG_FINISH by running finish.
template <class TICK, class FINISH>
int fBotMessage(int code, const void* data, KS_EVENT& endEvent, TICK tick, FINISH finish) {
    if (code == KC_BASE::MSG_FINISH) finish();
    return fBotMessage(code, data, endEvent, tick);
}

// One tick of a delay: true when the tick belongs to the delay, which it counts down; the start
// step runs on the tick that takes the delay to 0 or below.
template <class START> bool fDelayTick(float& delay, float dt, START start) {
    if (!(delay > 0.0f)) return false;
    delay -= dt;
    if (delay <= 0.0f) start();
    return true;
}

inline bool fDelayTick(float& delay, float dt) {
    return fDelayTick(delay, dt, [] {});
}

} // namespace KOR
