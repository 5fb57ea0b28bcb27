// Colour fades: every vertex colour of a mesh, or one colour word, to a target colour.
#include "bots/KC_BOT_COLOR.h"

#include "bots/KC_BOT_COMMON.h"

namespace KOR {

namespace {

// Floating point lets a negative step fade downwards: start 200 with step -100 gives 150 at half
// the time. The fade tick calls this only while timeLeft, which starts equal to time, is above 0,
// so a time of 0 does not reach the division.
int32_t fFadeChannel(uint8_t start, int32_t step, float elapsed, float time) {
    return static_cast<int32_t>(static_cast<float>(start) + elapsed * static_cast<float>(step) / time);
}

// The message protocol of both fades, reading and writing their target through read and write.
template <class READ, class WRITE>
int fFadeMessage(int code, const void* data, KS_COLOR_FADE& fade, READ read, WRITE write) {
    const auto end = [&] {
        fade.timeLeft = 0.0f;
        write(fade.targetColor);
        fFireEndEvent(fade.endEvent);
    };
    // The colour is written before elapsed advances, so the first write is the start colour
    // itself. With time 1 and ticks of 0.25 the writes fall at 0, 0.25, 0.5 and 0.75, and the
    // fifth tick writes the exact target and finishes.
    const auto tick = [&](float dt) {
        // Reading the colour on the tick that ends the delay makes the fade start from whatever
        // was set meanwhile.
        if (fDelayTick(fade.delayLeft, dt, [&] { fade.fBegin(read()); })) return 0;
        if (!(fade.timeLeft > 0.0f)) {
            end();
            return KC_BASE::RESULT_FINISHED;
        }
        write(fade.fAt());
        fade.elapsed += dt;
        fade.timeLeft -= dt;
        return 0;
    };
    return fBotMessage(code, data, fade.endEvent, tick, end);
}

} // namespace

// Steps are signed, so 200 to 50 gives -150.
void KS_COLOR_FADE::fBegin(KS_COLOR current) {
    startColor = current;
    redStep = targetColor.r - startColor.r;
    greenStep = targetColor.g - startColor.g;
    blueStep = targetColor.b - startColor.b;
    alphaStep = targetColor.a - startColor.a;
}

KS_COLOR KS_COLOR_FADE::fAt() const {
    return KS_COLOR(fFadeChannel(startColor.a, alphaStep, elapsed, time),
                    fFadeChannel(startColor.r, redStep, elapsed, time),
                    fFadeChannel(startColor.g, greenStep, elapsed, time),
                    fFadeChannel(startColor.b, blueStep, elapsed, time));
}

KC_BOT_COLOR::KC_BOT_COLOR(KC_MESH* mesh, float time, uint32_t targetArgb, float delay)
    : mesh(mesh), fade(time, targetArgb, delay) {
    // A delay of 0 or less never reaches the start step in the tick, so the start colour is taken
    // here.
    fSetKind("bot_color");
    if (delay <= 0.0f) fade.fBegin(mesh->fGetColor());
}

int KC_BOT_COLOR::fOnMessage(int code, int, int, int, void* data) {
    return fFadeMessage(
        code, data, fade, [this] { return mesh->fGetColor(); }, [this](KS_COLOR c) { mesh->fFillColor(c); });
}

KC_BOT_COLOR_JS::KC_BOT_COLOR_JS(KS_COLOR* word, float time, uint32_t targetArgb, float delay)
    : word(word), fade(time, targetArgb, delay) {
    fSetKind("bot_color");
    if (delay <= 0.0f) fade.fBegin(*word);
}

int KC_BOT_COLOR_JS::fOnMessage(int code, int, int, int, void* data) {
    // The word is read and written through the pointer, so it must outlive the bot.
    return fFadeMessage(
        code, data, fade, [this] { return *word; }, [this](KS_COLOR c) { *word = c; });
}

KC_BOT_COLOR* fNewBotColor(KC_MESH* mesh, float time, uint32_t targetArgb, float delay) {
    return new KC_BOT_COLOR(mesh, time, targetArgb, delay);
}

KC_BOT_COLOR_JS* fNewBotColorJs(KS_COLOR* word, float time, uint32_t targetArgb, float delay) {
    return new KC_BOT_COLOR_JS(word, time, targetArgb, delay);
}

} // namespace KOR
