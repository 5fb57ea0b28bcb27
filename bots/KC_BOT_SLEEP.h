// Sleep bots: the engine's timers, writing a value into a target when their time has run out.
#pragma once

#include "bots/KC_BASE.h"
#include "bots/KC_BOT_COMMON.h"
#include "core/KC_EVENT.h"

#include <cstdint>
#include <cstring>

namespace KOR {

// Writes an integer into the target (when there is one) and fires its event when the time is up.
class KC_BOT_SLEEP : public KC_BASE {
public:
    KC_BOT_SLEEP(int32_t* target, const KS_EVENT* event, float time, int32_t value);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    int32_t* target;
    int32_t value;
    float timeLeft;
    KS_EVENT endEvent;

private:
    void fEndStep();
};

// The same for a value of any copyable type; the value is copied into the target as raw memory
// over the whole size of T (for transforms the tag and the parent link included).
template <class T> class KT_BOT_SLEEP : public KC_BASE {
public:
    KT_BOT_SLEEP(T* target, const KS_EVENT* event, float time, T value)
        : target(target), value(value), timeLeft(time) {
        fSetKind("bot_sleep_template");
        fCopyEndEvent(endEvent, event);
    }

    int fOnMessage(int code, int, int, int, void* data) override {
        return fBotMessage(code, data, endEvent, [this](float dt) {
            timeLeft -= dt;
            if (timeLeft > 0.0f) return 0;
            if (target) std::memcpy(static_cast<void*>(target), static_cast<const void*>(&value), sizeof(T));
            fFireEndEvent(endEvent);
            return RESULT_FINISHED;
        });
    }

    T* target;
    T value;
    float timeLeft;
    KS_EVENT endEvent;
};

KC_BOT_SLEEP* fNewBotSleep(int32_t* target, const KS_EVENT* event, float time, int32_t value);

template <class T>
KT_BOT_SLEEP<T>* fNewBotSleepTemplate(T* target, const KS_EVENT* event, float time, T value) {
    return new KT_BOT_SLEEP<T>(target, event, time, value);
}

} // namespace KOR
