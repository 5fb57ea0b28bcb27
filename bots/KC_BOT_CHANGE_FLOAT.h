// Value bots: a constant rate added to a float for a time, an endless cosine swing, and a
// placeholder that only holds two texts and a number.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"

#include <cstdint>
#include <string>

namespace KOR {

// Adds speed x frame time to the target for a time; the signed total change decides a missing
// time or speed. The target is not set to its total at the end.
class KC_BOT_CHANGE_FLOAT : public KC_BASE {
public:
    KC_BOT_CHANGE_FLOAT(float* target, float totalChange, float time, float speed, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    float* target;
    float speed;
    float timeLeft;
    float totalChange;
    float delayLeft;
    KS_EVENT endEvent;

private:
    void fEndStep();
};

// Adds an endless cosine oscillation of amplitude A and period P to the target.
class KC_BOT_SWING : public KC_BASE {
public:
    KC_BOT_SWING(float* target, float amplitude, float startTime, float period, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    float* target;
    float amplitude;
    float startTime;
    float period;
    float clock; // negative while the delay runs
    float rate;  // amplitude / period
};

// Holds two texts and a number and ends on its first tick.
class KC_BOT_CHART_BOOST : public KC_BASE {
public:
    int fOnMessage(int code, int a, int b, int c, void* data) override;
    // Returns the number.
    int32_t fSet(const char* first, const char* second, int32_t number);

    std::string firstText;
    std::string secondText;
    int32_t number = 0;
};

KC_BOT_CHANGE_FLOAT* fNewBotChangeFloat(float* target, float totalChange, float time, float speed,
                                        float delay);
KC_BOT_SWING* fNewBotSwing(float* target, float amplitude, float startTime, float period, float delay);
KC_BOT_CHART_BOOST* fNewBotChartBoost(const char* first, const char* second, int32_t number);

} // namespace KOR
