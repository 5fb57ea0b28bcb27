// Value bots: float change, swing and the placeholder.
#include "bots/KC_BOT_CHANGE_FLOAT.h"

#include "bots/KC_BOT_COMMON.h"

#include <cmath>

namespace KOR {

// Changes a float owned elsewhere by small steps on each tick, so the target must outlive the bot.
// Both moving bots add to the current value instead of setting it, which lets other code change
// the same float meanwhile. One adds at a steady speed until its time is up and then fires its end
// event; the other swings without end. The third kind only stores two texts and a number, and
// finishes on its first tick.
KC_BOT_CHANGE_FLOAT::KC_BOT_CHANGE_FLOAT(float* target, float totalChange, float time, float speed,
                                         float delay)
    : target(target), speed(speed), timeLeft(time), totalChange(totalChange), delayLeft(delay) {
    fSetKind("bot_blink_change_float");
    // A plain speed would name the parameter here; this-> passes the member that the ticks use.
    fTimeOrSpeed(timeLeft, this->speed, totalChange);
}

void KC_BOT_CHANGE_FLOAT::fEndStep() {
    timeLeft = 0.0f;
    fFireEndEvent(endEvent);
}

int KC_BOT_CHANGE_FLOAT::fOnMessage(int code, int, int, int, void* data) {
    const auto tick = [this](float dt) {
        if (fDelayTick(delayLeft, dt)) return 0;
        // Written as a negation, the test also ends the bot when the time left is not a number.
        if (!(timeLeft > 0.0f)) {
            fEndStep();
            return RESULT_FINISHED;
        }
        *target += speed * dt;
        timeLeft -= dt;
        return 0;
    };
    return fBotMessage(code, data, endEvent, tick, [this] { fEndStep(); });
}

// The clock starts at minus the delay, so a negative clock means waiting. Adding cos(clock /
// period) * amplitude / period per second sums up to about amplitude * sin(clock / period); a full
// swing thus takes about 6.28 periods. The period must not be 0.
KC_BOT_SWING::KC_BOT_SWING(float* target, float amplitude, float startTime, float period, float delay)
    : target(target), amplitude(amplitude), startTime(startTime), period(period), clock(-delay),
      rate(amplitude / period) {
    fSetKind("bot_swing");
}

int KC_BOT_SWING::fOnMessage(int code, int, int, int, void*) {
    if (code != MSG_TICK) return 0;
    const float dt = kcFRAME_DT;
    if (clock < 0.0f) {
        clock += dt;
        if (clock < 0.0f) return 0;
        // The delay has just run out: one step of 0.85 of the start time's share.
        clock = startTime;
        *target = static_cast<float>(*target + 0.85 * amplitude * startTime / period);
        // With amplitude 10, start time 1 and period 2, this single step adds 4.25.
        return 0;
    }
    clock += dt;
    *target = static_cast<float>(*target + std::cos(double{clock} / period) * rate * dt);
    return 0;
}

int KC_BOT_CHART_BOOST::fOnMessage(int code, int, int, int, void*) {
    return code == MSG_TICK ? RESULT_FINISHED : 0;
}

int32_t KC_BOT_CHART_BOOST::fSet(const char* first, const char* second, int32_t value) {
    // A std::string must not be built from a null pointer, so null is stored as empty text.
    firstText = first ? first : "";
    secondText = second ? second : "";
    number = value;
    return number;
}

KC_BOT_CHANGE_FLOAT* fNewBotChangeFloat(float* target, float totalChange, float time, float speed,
                                        float delay) {
    return new KC_BOT_CHANGE_FLOAT(target, totalChange, time, speed, delay);
}

KC_BOT_SWING* fNewBotSwing(float* target, float amplitude, float startTime, float period, float delay) {
    return new KC_BOT_SWING(target, amplitude, startTime, period, delay);
}

KC_BOT_CHART_BOOST* fNewBotChartBoost(const char* first, const char* second, int32_t number) {
    auto* bot = new KC_BOT_CHART_BOOST;
    bot->fSet(first, second, number);
    return bot;
}

} // namespace KOR
