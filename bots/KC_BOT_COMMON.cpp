// Timing rules and end-event handling that every bot kind shares.
#include "bots/KC_BOT_COMMON.h"

#include "SERVICE/KC_GAME.h"
#include "core/KS_SCREEN.h"

namespace KOR {

// Exactly 0 means not given. For d = 100, a speed of 50 gives time 2, and a time of 4 gives speed
// 25.
GIVEN fTimeOrSpeed(float& time, float& speed, float d) {
    // Tested first, because the next branch would otherwise divide by a speed of 0.
    if (time == 0.0f && speed == 0.0f) {
        time = 1.0f;
        speed = d;
        return GIVEN::NONE;
    }
    if (time == 0.0f) {
        time = d / speed;
        return GIVEN::SPEED;
    }
    if (speed == 0.0f) {
        speed = d / time;
        return GIVEN::TIME;
    }
    return GIVEN::BOTH;
}

void fCopyEndEvent(KS_EVENT& endEvent, const void* data) {
    if (data) endEvent = *static_cast<const KS_EVENT*>(data);
}

KS_POINT2 fWindowSize() {
    return kcGAME ? kcGAME->windowSize : KS_POINT2(kcSCREEN_WIDTH, kcSCREEN_HEIGHT);
}

void fFireEndEvent(KS_EVENT& endEvent) {
    fFireEvent(&endEvent, nullptr);
}

} // namespace KOR
