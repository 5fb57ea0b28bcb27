// The frame timer: each tick measures the time since the previous one, capped, in seconds.
#pragma once

#include <atomic>
#include <cstdint>

// Seconds of the last update step, written by every tick of the service's timer (kcTIMER).
// Atomic because the sound thread reads it too; it reads and assigns like a float.
extern std::atomic<float> kcFRAME_DT;

class KC_TIMER {
public:
    // Runs from construction; each tick writes its step to output when output is set.
    explicit KC_TIMER(std::atomic<float>* output = nullptr);

    // Advances the timer; answers the step in seconds.
    float fTick();

    std::atomic<float>* output = nullptr;
    uint32_t start = 0;    // milliseconds, clock at construction
    uint32_t now = 0;      // clock at the last tick
    uint32_t previous = 0; // clock at the tick before
    float total = 0.0f;    // seconds, sum of all steps
    float step = 0.0f;     // seconds, the last step
    float maxStep = 0.0f;  // seconds, cap of one step; 0 = no cap
    int32_t stepMs = 0;    // the last step in whole milliseconds
};

// The service's frame timer, set by KC_GAME::fInit; its output is kcFRAME_DT.
extern KC_TIMER* kcTIMER;
