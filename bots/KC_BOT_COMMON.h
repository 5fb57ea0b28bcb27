// Timing rules and end-event handling that every bot kind shares.
#pragma once

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KS_POINT2.h"

namespace KOR {

// Which of time and speed a bot was given; decides whether its step vector is normalised.
enum class GIVEN { NONE, SPEED, TIME, BOTH };

// Derives the missing one of time and speed from the distance d: neither given gives time 1 and
// speed d, a speed alone time d / speed, a time alone speed d / time; both given stay as they are.
GIVEN fTimeOrSpeed(float& time, float& speed, float d);

// MSG_SET_EVENT: copies the record that data points to (nothing for null).
void fCopyEndEvent(KS_EVENT& endEvent, const void* data);

// The logical screen of the service (1024 x 768 while there is none).
KS_POINT2 fWindowSize();

// Fires the end event with no sender; an empty event does nothing.
void fFireEndEvent(KS_EVENT& endEvent);

} // namespace KOR
