// The frame timer on the platform's millisecond clock.
#include "core/KC_TIMER.h"

#include "platform/pf_system.h"

KC_TIMER* kcTIMER = nullptr;

std::atomic<float> kcFRAME_DT{0.0f};

KC_TIMER::KC_TIMER(std::atomic<float>* out) : output(out) {
    start = now = previous = pf::fTickMs();
}

float KC_TIMER::fTick() {
    now = pf::fTickMs();
    // Unsigned subtraction keeps the span right when the counter wraps: from 4294967290 to 4 gives
    // 10.
    const uint32_t elapsed = now - previous;
    stepMs = static_cast<int32_t>(elapsed);
    step = static_cast<float>(static_cast<double>(elapsed) / 1000.0);
    previous = now;
    // With a cap of 0.1, a 250 ms stall counts as 0.1 s; total then falls behind now - start.
    if (maxStep != 0.0f && step > maxStep) {
        step = maxStep;
        stepMs = static_cast<int32_t>(static_cast<double>(maxStep) * 1000.0);
    }
    if (output) output->store(step);
    total += step;
    return step;
}
