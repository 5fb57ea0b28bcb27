// Sleep bots: the engine's timers, writing a value into a target when their time has run out.
#include "bots/KC_BOT_SLEEP.h"

namespace KOR {

KC_BOT_SLEEP::KC_BOT_SLEEP(int32_t* target, const KS_EVENT* event, float time, int32_t value)
    : target(target), value(value), timeLeft(time) {
    fSetKind("bot_sleep");
    fCopyEndEvent(endEvent, event);
}

void KC_BOT_SLEEP::fEndStep() {
    timeLeft = 0.0f;
    if (target) *target = value;
    fFireEndEvent(endEvent);
}

int KC_BOT_SLEEP::fOnMessage(int code, int, int, int, void* data) {
    const auto tick = [this](float dt) {
        timeLeft -= dt;
        if (timeLeft > 0.0f) return 0;
        fEndStep();
        return RESULT_FINISHED;
    };
    return fBotMessage(code, data, endEvent, tick, [this] { fEndStep(); });
}

KC_BOT_SLEEP* fNewBotSleep(int32_t* target, const KS_EVENT* event, float time, int32_t value) {
    return new KC_BOT_SLEEP(target, event, time, value);
}

} // namespace KOR
