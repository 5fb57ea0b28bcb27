// Blinkers: random alpha fades or jumps in series with pauses, and the two-state lazy blinker.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KC_MESH.h"
#include "core/KS_COLOR.h"

#include <cstdint>

namespace KOR {

// The settings and the series state the two random blinkers share.
struct KS_BLINK_SERIES {
    KS_BLINK_SERIES(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin, float periodMax,
                    int32_t seriesLength, float pause, bool endless, float duration, float delay)
        : mesh(mesh), alphaMin(alphaMin), alphaMax(alphaMax), periodMin(periodMin), periodMax(periodMax),
          seriesLength(seriesLength), pause(pause), durationLeft(duration), endless(endless),
          delayLeft(delay), pauseLeft(pause) {}

    // The delay, the end and the pause after a series: true when the tick ends there, its answer
    // in answer.
    bool fPrologue(float dt, int& answer);
    // Fills the mesh with its own colour at another alpha.
    void fShow(int32_t alpha);

    KC_MESH* mesh;
    int32_t alphaMin;
    int32_t alphaMax;
    float periodMin;
    float periodMax;
    int32_t seriesLength; // 0: no pauses and no end
    float pause;
    float durationLeft;
    uint8_t endless;
    float delayLeft;
    KS_EVENT endEvent; // kept, never fired
    float periodLeft = 0.0f;
    int32_t count = 0; // periods begun in the current series
    float pauseLeft;
    KS_COLOR workColor; // the last colour shown
};

// Fades the mesh's alpha to random levels over random periods; after every series of periods
// it pauses. Ends (opaque, firing nothing) once its duration is over, unless it is endless or
// its series length is 0.
class KC_BOT_BLINK_ANALOG : public KC_BASE {
public:
    KC_BOT_BLINK_ANALOG(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin, float periodMax,
                        int32_t seriesLength, float pause, bool endless, float duration, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_BLINK_SERIES series;
    float fromAlpha;
    float toAlpha;
    float currentAlpha;
    float alphaSpeed = 0.0f; // alpha units per second
};

// Jumps the mesh's alpha to a random level at the end of every random period.
class KC_BOT_BLINK_PULSE : public KC_BASE {
public:
    KC_BOT_BLINK_PULSE(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin, float periodMax,
                       int32_t seriesLength, float pause, bool endless, float duration, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_BLINK_SERIES series;
    int32_t alpha = 0; // the last level drawn
};

// Fades the mesh in or out on demand, a given number of times or endlessly; never ends by itself.
class KC_BOT_LAZY_BLINKER : public KC_BASE {
public:
    // The last argument has no effect.
    KC_BOT_LAZY_BLINKER(KC_MESH* mesh, int32_t fadeOut, float fadeTime, float holdTime, int32_t spare = 0);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    // Plays count fade-and-hold phases (0: endlessly) after the delay.
    void fRun(int32_t count, float delay);
    void fSetFlag(int32_t flag, float delay);
    void fToggle(float delay);
    void fRunOnce(float delay);

    KC_MESH* mesh;
    float fadeTime;
    float holdTime;
    int32_t fadeOut; // set: the next fade goes to alpha 0; clear: to alpha 1
    float fadeLeft;
    float holdLeft;
    int32_t fadesLeft = 0;
    float delayLeft = 0.0f;
    uint8_t endless = 0;
    KS_COLOR4F fromColor;
    KS_COLOR4F colorChange; // target - from

private:
    void fBegin();
};

KC_BOT_BLINK_ANALOG* fNewBotBlinkAnalog(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin,
                                        float periodMax, int32_t seriesLength, float pause, bool endless,
                                        float duration, float delay);
KC_BOT_BLINK_PULSE* fNewBotBlinkPulse(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin,
                                      float periodMax, int32_t seriesLength, float pause, bool endless,
                                      float duration, float delay);
KC_BOT_LAZY_BLINKER* fNewBotLazyBlinker(KC_MESH* mesh, int32_t fadeOut, float fadeTime, float holdTime,
                                        int32_t spare = 0);

} // namespace KOR
