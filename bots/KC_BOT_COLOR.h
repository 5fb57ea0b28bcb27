// Colour fades: every vertex colour of a mesh, or one colour word, to a target colour channel by
// channel.
#pragma once

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/KC_BASE.h"
#include "core/KC_MESH.h"
#include "core/KS_COLOR.h"

#include <cstdint>

namespace KOR {

class KC_BOT_COLOR : public KC_BASE {
public:
    KC_BOT_COLOR(KC_MESH* mesh, float time, uint32_t targetArgb, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KC_MESH* mesh;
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

    KS_COLOR fRead() const { return mesh->fGetColor(); }
    void fWrite(KS_COLOR color) { mesh->fFillColor(color); }
};

// The same fade applied to a 32-bit colour word.
class KC_BOT_COLOR_JS : public KC_BASE {
public:
    KC_BOT_COLOR_JS(KS_COLOR* word, float time, uint32_t targetArgb, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    KS_COLOR* word;
    KS_COLOR targetColor;
    int32_t redStep = 0;
    int32_t greenStep = 0;
    int32_t blueStep = 0;
    int32_t alphaStep = 0;
    KS_COLOR startColor;
    float elapsed = 0.0f;
    float time;
    float timeLeft;
    float delayLeft;
    KS_EVENT endEvent;

    KS_COLOR fRead() const { return *word; }
    void fWrite(KS_COLOR color) { *word = color; }
};

KC_BOT_COLOR* fNewBotColor(KC_MESH* mesh, float time, uint32_t targetArgb, float delay);
KC_BOT_COLOR_JS* fNewBotColorJs(KS_COLOR* word, float time, uint32_t targetArgb, float delay);

} // namespace KOR
