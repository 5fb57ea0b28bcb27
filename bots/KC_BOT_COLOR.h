// Colour fades: every vertex colour of a mesh, or one colour word, to a target colour channel by
// channel.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KC_MESH.h"
#include "core/KS_COLOR.h"

#include <cstdint>

namespace KOR {

// The state of a fade from the colour at its start to a target colour.
struct KS_COLOR_FADE {
    KS_COLOR_FADE(float time, uint32_t targetArgb, float delay)
        : targetColor(targetArgb), time(time), timeLeft(time), delayLeft(delay) {}

    // The start step: the steps from the colour the target has now.
    void fBegin(KS_COLOR current);
    // The colour at elapsed: each channel start + elapsed x step / time in floating point,
    // truncated toward zero, its low 8 bits.
    KS_COLOR fAt() const;

    KS_COLOR targetColor;
    int32_t redStep = 0; // target channel - start channel
    int32_t greenStep = 0;
    int32_t blueStep = 0;
    int32_t alphaStep = 0;
    KS_COLOR startColor;
    float elapsed = 0.0f;
    float time;
    float timeLeft;
    float delayLeft;
    KS_EVENT endEvent;
};

class KC_BOT_COLOR : public KC_BASE {
public:
    KC_BOT_COLOR(KC_MESH* mesh, float time, uint32_t targetArgb, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KC_MESH* mesh;
    KS_COLOR_FADE fade;
};

// The same fade applied to a 32-bit colour word.
class KC_BOT_COLOR_JS : public KC_BASE {
public:
    KC_BOT_COLOR_JS(KS_COLOR* word, float time, uint32_t targetArgb, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_COLOR* word;
    KS_COLOR_FADE fade;
};

KC_BOT_COLOR* fNewBotColor(KC_MESH* mesh, float time, uint32_t targetArgb, float delay);
KC_BOT_COLOR_JS* fNewBotColorJs(KS_COLOR* word, float time, uint32_t targetArgb, float delay);

} // namespace KOR
