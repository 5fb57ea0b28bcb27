// Colour fades: every vertex colour of a mesh, or one colour word, to a target colour.
#include "bots/KC_BOT_COLOR.h"

#include "bots/KC_BOT_COMMON.h"

namespace KOR {

namespace {

template <class BOT> void fStartFade(BOT& bot) {
    bot.startColor = bot.fRead();
    bot.redStep = bot.targetColor.r - bot.startColor.r;
    bot.greenStep = bot.targetColor.g - bot.startColor.g;
    bot.blueStep = bot.targetColor.b - bot.startColor.b;
    bot.alphaStep = bot.targetColor.a - bot.startColor.a;
}

template <class BOT> void fInitFade(BOT& bot) {
    bot.fSetKind("bot_color");
    if (bot.delayLeft <= 0.0f) fStartFade(bot);
}

template <class BOT> void fEndFade(BOT& bot) {
    bot.timeLeft = 0.0f;
    bot.fWrite(bot.targetColor);
    fFireEndEvent(bot.endEvent);
}

// start + elapsed x step / time in floating point, truncated toward zero, low 8 bits.
int32_t fFadeChannel(uint8_t start, int32_t step, float elapsed, float time) {
    return static_cast<int32_t>(static_cast<float>(start) + elapsed * static_cast<float>(step) / time);
}

template <class BOT> int fFadeMessage(BOT& bot, int code, const void* data) {
    switch (code) {
    case KC_BASE::MSG_TICK: {
        const float dt = kcFRAME_DT;
        if (bot.delayLeft > 0.0f) {
            bot.delayLeft -= dt;
            if (bot.delayLeft <= 0.0f) fStartFade(bot);
            return 0;
        }
        if (!(bot.timeLeft > 0.0f)) {
            fEndFade(bot);
            return KC_BASE::RESULT_FINISHED;
        }
        const KS_COLOR& s = bot.startColor;
        bot.fWrite(KS_COLOR(fFadeChannel(s.a, bot.alphaStep, bot.elapsed, bot.time),
                            fFadeChannel(s.r, bot.redStep, bot.elapsed, bot.time),
                            fFadeChannel(s.g, bot.greenStep, bot.elapsed, bot.time),
                            fFadeChannel(s.b, bot.blueStep, bot.elapsed, bot.time)));
        bot.elapsed += dt;
        bot.timeLeft -= dt;
        return 0;
    }
    case KC_BASE::MSG_SET_EVENT:
        fCopyEndEvent(bot.endEvent, data);
        return 0;
    case KC_BASE::MSG_FINISH:
        fEndFade(bot);
        return 0;
    default:
        return 0;
    }
}

} // namespace

KC_BOT_COLOR::KC_BOT_COLOR(KC_MESH* mesh, float time, uint32_t targetArgb, float delay)
    : mesh(mesh), targetColor(targetArgb), time(time), timeLeft(time), delayLeft(delay) {
    fInitFade(*this);
}

int KC_BOT_COLOR::fOnMessage(int code, int, int, int, void* data) {
    return fFadeMessage(*this, code, data);
}

KC_BOT_COLOR_JS::KC_BOT_COLOR_JS(KS_COLOR* word, float time, uint32_t targetArgb, float delay)
    : word(word), targetColor(targetArgb), time(time), timeLeft(time), delayLeft(delay) {
    fInitFade(*this);
}

int KC_BOT_COLOR_JS::fOnMessage(int code, int, int, int, void* data) {
    return fFadeMessage(*this, code, data);
}

KC_BOT_COLOR* fNewBotColor(KC_MESH* mesh, float time, uint32_t targetArgb, float delay) {
    return new KC_BOT_COLOR(mesh, time, targetArgb, delay);
}

KC_BOT_COLOR_JS* fNewBotColorJs(KS_COLOR* word, float time, uint32_t targetArgb, float delay) {
    return new KC_BOT_COLOR_JS(word, time, targetArgb, delay);
}

} // namespace KOR
