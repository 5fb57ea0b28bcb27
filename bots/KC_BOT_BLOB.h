// Wobble bot: grows a transform's scale from a start to an end value, then wobbles it by a damped
// wave.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KS_TRANSFORM3.h"

#include <cstdint>

namespace KOR {

class KC_BOT_BLOB : public KC_BASE {
public:
    // Sets the transform's scale to (start scale, start scale, 0) at once.
    KC_BOT_BLOB(KS_TRANSFORM3* transform, float duration, float amplitude, float frequency, float decay,
                float startScale, float endScale, float delay, bool loop);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    float duration;
    float frequency;
    float amplitude;
    float decay;
    float startScale;
    float endScale;
    float delay;
    uint8_t loop;
    uint8_t reached = 0; // the growth has reached the end scale
    KS_EVENT endEvent;
    KS_TRANSFORM3* transform;
    float elapsed = 0.0f;
    float delayLeft;

private:
    int fTick(float dt);
    void fEndStep();
};

KC_BOT_BLOB* fNewBotBlob(KS_TRANSFORM3* transform, float duration, float amplitude, float frequency,
                         float decay, float startScale, float endScale, float delay, bool loop);

} // namespace KOR
