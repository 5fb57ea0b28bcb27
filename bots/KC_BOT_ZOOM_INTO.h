// Zoom bot: scales a transform up and shifts it so that a screen point comes toward the middle,
// then puts the transform back as it was.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KC_EVENT.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR2.h"

namespace KOR {

class KC_BOT_ZOOM_INTO : public KC_BASE {
public:
    // The event is copied when given.
    KC_BOT_ZOOM_INTO(KS_TRANSFORM3* target, KS_VECTOR2 point, float time, const KS_EVENT* event, float delay);
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    float time;
    float delay;
    float elapsed = 0.0f;
    float zoom = 0.0f;   // scale added over the whole time
    float shiftX = 0.0f; // distance added over the whole time
    float shiftY = 0.0f;
    KS_TRANSFORM3 work;
    KS_TRANSFORM3* target; // may be null: then only the end event fires
    KS_TRANSFORM3 saved;
    KS_VECTOR2 point;
    KS_EVENT endEvent;

private:
    void fStartStep();
    void fStep();
    void fEndStep();
};

// A zoom with no end event and no delay.
KC_BOT_ZOOM_INTO* fNewBotZoomInto(KS_TRANSFORM3* target, KS_VECTOR2 point, float time);

} // namespace KOR
