// Blinkers: random alpha fades or jumps in series with pauses, and the two-state lazy blinker.
#include "bots/KC_BOT_BLINK.h"

#include "bots/KC_BOT_COMMON.h"
#include "core/KC_RANDOM.h"

#include <algorithm>

namespace KOR {

// Drives a mesh's alpha in three ways from frame ticks. The analog and pulse blinkers share a
// series object: each tick first passes its prologue, which deals with the start delay, the end
// and the pause between series and tells the caller whether to stop there. Only then does the
// blinker run down its random period and pick a new level when it is over. The lazy blinker stands
// apart: it waits for a run request, then alternates fades and holds, turning round after each
// phase.
bool KS_BLINK_SERIES::fPrologue(float dt, int& answer) {
    answer = 0;
    if (fDelayTick(delayLeft, dt)) return true;
    // This check stands before the pause, so a duration that runs out during a pause ends the bot
    // without waiting for the rest of it. The start delay does not use up the duration.
    if (durationLeft <= 0.0f && !endless && seriesLength != 0) {
        workColor.a = 255;
        mesh->fFillColor(workColor);
        answer = KC_BASE::RESULT_FINISHED;
        return true;
    }
    // The count rises when a period begins. With a series length of 3, the pause therefore starts
    // on the tick after the third period has begun, and what is left of that period runs after the
    // pause.
    if (count == seriesLength && count != 0) {
        if (pauseLeft > 0.0f) {
            pauseLeft -= dt;
            durationLeft -= dt;
            return true;
        }
        // Once the pause is used up, the tick goes on into the blinker's own step, with the next
        // pause already wound up.
        count = 0;
        pauseLeft = pause;
    }
    return false;
}

void KS_BLINK_SERIES::fShow(int32_t alpha) {
    // The colour is read afresh, so red, green and blue set elsewhere in the meantime are kept.
    // The cast keeps only the low eight bits, so alpha has to lie within 0 to 255.
    workColor = mesh->fGetColor();
    workColor.a = static_cast<uint8_t>(alpha);
    mesh->fFillColor(workColor);
}

KC_BOT_BLINK_ANALOG::KC_BOT_BLINK_ANALOG(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin,
                                         float periodMax, int32_t seriesLength, float pause, bool endless,
                                         float duration, float delay)
    : series(mesh, alphaMin, alphaMax, periodMin, periodMax, seriesLength, pause, endless, duration, delay) {
    fSetKind("bot_blink_analog");
    // All three start at the mesh's present alpha, so the first fade sets out from what is on
    // screen. The period left is 0, which makes the first working tick choose a target.
    fromAlpha = toAlpha = currentAlpha = mesh->fGetColor().a;
}

int KC_BOT_BLINK_ANALOG::fOnMessage(int code, int, int, int, void* data) {
    return fBotMessage(code, data, series.endEvent, [this](float dt) {
        int answer = 0;
        if (series.fPrologue(dt, answer)) return answer;
        if (series.periodLeft <= 0.0f) {
            series.periodLeft = kcRANDOM_CURRENT->fFloat(series.periodMin, series.periodMax);
            fromAlpha = toAlpha;
            toAlpha = static_cast<float>(kcRANDOM_CURRENT->fInt(series.alphaMin, series.alphaMax));
            // Going from 200 to 50 over 0.5 seconds gives -300 per second. The period drawn is the
            // divisor, so periodMin has to be above 0.
            alphaSpeed = (toAlpha - fromAlpha) / series.periodLeft;
            ++series.count;
        }
        // Held within a byte: the last step of a period may pass the level it aims at.
        currentAlpha = std::clamp(currentAlpha + alphaSpeed * dt, 0.0f, 255.0f);
        series.fShow(static_cast<int32_t>(currentAlpha));
        series.durationLeft -= dt;
        series.periodLeft -= dt;
        return 0;
    });
}

KC_BOT_BLINK_PULSE::KC_BOT_BLINK_PULSE(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin,
                                       float periodMax, int32_t seriesLength, float pause, bool endless,
                                       float duration, float delay)
    : series(mesh, alphaMin, alphaMax, periodMin, periodMax, seriesLength, pause, endless, duration, delay) {
    fSetKind("bot_blink_pulse");
    // Unlike the analog kind, a first period is drawn here, so the mesh keeps its own alpha until
    // that period is over.
    series.periodLeft = kcRANDOM_CURRENT->fFloat(periodMin, periodMax);
}

int KC_BOT_BLINK_PULSE::fOnMessage(int code, int, int, int, void* data) {
    return fBotMessage(code, data, series.endEvent, [this](float dt) {
        int answer = 0;
        if (series.fPrologue(dt, answer)) return answer;
        // The mesh is filled only at a jump; between jumps the tick merely counts down.
        if (series.periodLeft <= 0.0f) {
            series.periodLeft = kcRANDOM_CURRENT->fFloat(series.periodMin, series.periodMax);
            alpha = kcRANDOM_CURRENT->fInt(series.alphaMin, series.alphaMax);
            series.fShow(alpha);
            ++series.count;
        }
        series.durationLeft -= dt;
        series.periodLeft -= dt;
        return 0;
    });
}

KC_BOT_LAZY_BLINKER::KC_BOT_LAZY_BLINKER(KC_MESH* mesh, int32_t fadeOut, float fadeTime, float holdTime,
                                         int32_t)
    : mesh(mesh), fadeTime(fadeTime), holdTime(holdTime), fadeOut(fadeOut), fadeLeft(fadeTime),
      holdLeft(holdTime) {
    fSetKind("bot_lazy_blinker");
}

// Takes the mesh's present colour as the start of the fade. The target differs from it in alpha
// alone, so the change in red, green and blue is 0; for an opaque mesh fading out, the change in
// alpha is -1.
void KC_BOT_LAZY_BLINKER::fBegin() {
    fromColor = KS_COLOR4F(mesh->fGetColor().fGetArgb());
    KS_COLOR4F target = fromColor;
    target.a = fadeOut ? 0.0f : 1.0f;
    colorChange = target - fromColor;
}

void KC_BOT_LAZY_BLINKER::fRun(int32_t count, float delay) {
    fadesLeft = count;
    delayLeft = delay;
    endless = count == 0;
    // A delay of 0 or less begins at once (a negative one would otherwise fade from stale colours).
    if (delay <= 0.0f) fBegin();
}

void KC_BOT_LAZY_BLINKER::fSetFlag(int32_t flag, float delay) {
    fadeOut = flag;
    fRun(1, delay);
}

void KC_BOT_LAZY_BLINKER::fToggle(float delay) {
    fadeOut = !fadeOut;
    fRun(1, delay);
}

// Each finished phase leaves fadeOut flipped, so calling this again after each one fades out and
// in by turns.
void KC_BOT_LAZY_BLINKER::fRunOnce(float delay) {
    fRun(1, delay);
}

int KC_BOT_LAZY_BLINKER::fOnMessage(int code, int, int, int, void*) {
    if (code != MSG_TICK) return 0;
    const float dt = kcFRAME_DT;
    if (delayLeft > 0.0f) {
        delayLeft -= dt;
        // The colours are taken only when the delay ends, so changes made to the mesh while
        // waiting count. The fade itself starts on the next tick.
        if (delayLeft <= 0.0f) fBegin();
        return 0;
    }
    if (fadesLeft > 0 || endless) {
        if (fadeLeft > 0.0f) {
            // With a fade time of 2 and 1.5 left, t is 0.25. A fade time of 0 leaves fadeLeft at
            // 0, so this division is not reached.
            const float t = (fadeTime - fadeLeft) / fadeTime;
            mesh->fFillColor(KS_COLOR((fromColor + colorChange * t).fToArgb()));
            fadeLeft -= dt;
        } else if (holdLeft > 0.0f) {
            holdLeft -= dt;
        } else {
            fadeOut = !fadeOut;
            fBegin();
            fadeLeft = fadeTime;
            holdLeft = holdTime;
            // In an endless run this falls below zero, and the endless flag alone keeps the phases
            // going.
            --fadesLeft;
        }
    }
    return 0;
}

KC_BOT_BLINK_ANALOG* fNewBotBlinkAnalog(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin,
                                        float periodMax, int32_t seriesLength, float pause, bool endless,
                                        float duration, float delay) {
    return new KC_BOT_BLINK_ANALOG(mesh, alphaMin, alphaMax, periodMin, periodMax, seriesLength, pause,
                                   endless, duration, delay);
}

KC_BOT_BLINK_PULSE* fNewBotBlinkPulse(KC_MESH* mesh, int32_t alphaMin, int32_t alphaMax, float periodMin,
                                      float periodMax, int32_t seriesLength, float pause, bool endless,
                                      float duration, float delay) {
    return new KC_BOT_BLINK_PULSE(mesh, alphaMin, alphaMax, periodMin, periodMax, seriesLength, pause,
                                  endless, duration, delay);
}

KC_BOT_LAZY_BLINKER* fNewBotLazyBlinker(KC_MESH* mesh, int32_t fadeOut, float fadeTime, float holdTime,
                                        int32_t spare) {
    return new KC_BOT_LAZY_BLINKER(mesh, fadeOut, fadeTime, holdTime, spare);
}

} // namespace KOR
