// Colour fades and blinkers: channel steps truncated toward zero, delayed starts, MSG_FINISH
// firing twice, random periods and levels in their order, series pauses, ends, the lazy blinker.
#include "bots/KC_BOT_BLINK.h"
#include "bots/KC_BOT_COLOR.h"

#include "core/KC_RANDOM.h"
#include "tests/bots/bot_test_util.h"

#include <memory>

using namespace KOR;

namespace {

// A mesh of four vertices of one colour.
struct MESH4 {
    explicit MESH4(uint32_t argb) : mesh(vertices, 4, nullptr, nullptr, nullptr, 0) {
        mesh.fFillColor(KS_COLOR(argb));
    }
    uint32_t fArgb() const { return mesh.fGetColor().fGetArgb(); }
    // fArgb reports one colour for the whole mesh, so this check is what shows that the other
    // vertices follow.
    bool fUniform() const {
        for (const KS_VERTEX& v : vertices)
            if (v.color != vertices[0].color) return false;
        return true;
    }
    // Declared before mesh, and so zeroed before the mesh's constructor receives it.
    KS_VERTEX vertices[4]{};
    KC_MESH mesh;
};

class ColorBot : public BOT_TEST {
protected:
    void SetUp() override {
        BOT_TEST::SetUp();
        random = std::make_unique<KC_RANDOM>(5);
    }
    std::unique_ptr<KC_RANDOM> random;
};

TEST_F(ColorBot, FadeTruncatesEachChannelAndEndsOnTheTarget) {
    MESH4 m(0xFF000000u);
    std::unique_ptr<KC_BOT_COLOR> bot(fNewBotColor(&m.mesh, 1, 0xFF00FF00u, 0));
    fListen(*bot);
    EXPECT_EQ(bot->name, "bot_color");
    // The first tick is at time 0 and repeats the start colour. Green then goes 63.75, 127.5 and
    // 191.25, cut to 3F, 7F and BF; the fifth tick writes the target itself.
    const uint32_t expected[] = {0xFF000000u, 0xFF003F00u, 0xFF007F00u, 0xFF00BF00u};
    for (uint32_t argb : expected) {
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_EQ(m.fArgb(), argb);
        EXPECT_TRUE(m.fUniform());
    }
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(m.fArgb(), 0xFF00FF00u);
    EXPECT_EQ(fired, 1);
}

TEST_F(ColorBot, FadeTowardLowerChannelsStepsDown) {
    KS_COLOR word(0x80FF4000u);
    std::unique_ptr<KC_BOT_COLOR_JS> bot(fNewBotColorJs(&word, 0.5f, 0x00FFFFFFu, 0));
    EXPECT_EQ(bot->name, "bot_color");
    fTick(*bot);
    // This tick is at 0.25 of 0.5 s. Blue is 127.5 cut to 7F, and red stays at FF because both
    // ends are equal.
    fTick(*bot);
    // Halfway: alpha 128 - 64, green 64 + 95.5 truncated.
    EXPECT_EQ(word.fGetArgb(), 0x40FF9F7Fu);
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(word.fGetArgb(), 0x00FFFFFFu);
}

TEST_F(ColorBot, DelayedFadeStartsFromTheColourWhenTheDelayRunsOut) {
    MESH4 m(0xFF000000u);
    KC_BOT_COLOR bot(&m.mesh, 1, 0xFF0000FFu, 0.5f);
    fTick(bot);
    // Painted between the two delay ticks: the fade must start from this 80, not from the black
    // present at construction. The later 11 is overwritten.
    m.mesh.fFillColor(KS_COLOR(0xFF000080u));
    fTick(bot); // takes the start colour, writes nothing
    m.mesh.fFillColor(KS_COLOR(0xFF000011u));
    EXPECT_EQ(m.fArgb(), 0xFF000011u);
    fTick(bot);
    EXPECT_EQ(m.fArgb(), 0xFF000080u);
    fTick(bot);
    EXPECT_EQ(m.fArgb(), 0xFF00009Fu); // 128 + 0.25 x 127
}

TEST_F(ColorBot, FinishFillsTheTargetAndFiresTwice) {
    MESH4 m(0xFFFFFFFFu);
    KC_BOT_COLOR bot(&m.mesh, 1, 0x00000000u, 0);
    fListen(bot);
    fTick(bot);
    // Finishing fills the mesh and fires but returns 0; the tick after it ends the bot and fires
    // again.
    EXPECT_EQ(fFinish(bot), 0);
    EXPECT_EQ(m.fArgb(), 0u);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 2);

    // With no duration the first tick writes the target and ends.
    KC_BOT_COLOR instant(&m.mesh, 0, 0xFF123456u, 0);
    EXPECT_EQ(fTick(instant), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(m.fArgb(), 0xFF123456u);
}

TEST_F(ColorBot, AnalogBlinkerDrawsPeriodThenLevelAndFadesFromItsFirstTick) {
    MESH4 m(0xFF336699u);
    random->fSetSeed(11);
    std::unique_ptr<KC_BOT_BLINK_ANALOG> bot(
        fNewBotBlinkAnalog(&m.mesh, 0, 256, 0.5f, 1.5f, 0, 0, false, 0, 0));
    EXPECT_EQ(bot->name, "bot_blink_analog");
    // A second generator with the same seed predicts the bot's draws, provided they are made in
    // the same order: the period, then the level.
    KC_RANDOM reference(11);
    kcRANDOM_CURRENT = random.get(); // a new generator makes itself the current one
    const float period = reference.fFloat(0.5f, 1.5f);
    const float level = static_cast<float>(reference.fInt(0, 256));
    fTick(*bot);
    EXPECT_EQ(bot->series.periodLeft, period - 0.25f);
    EXPECT_EQ(bot->toAlpha, level);
    // Compared exactly, so the expression has to keep this order of operations: the gap divided by
    // the period, then multiplied by the frame time.
    EXPECT_EQ(bot->currentAlpha, 255 + (level - 255) / period * 0.25f);
    EXPECT_EQ(m.fArgb() & 0x00FFFFFFu, 0x336699u);
    EXPECT_EQ(m.mesh.fGetColor().a, static_cast<uint8_t>(bot->currentAlpha));
}

TEST_F(ColorBot, BlinkersWithSeriesLengthZeroNeverEndOrPause) {
    MESH4 m(0xFFFFFFFFu);
    KC_BOT_BLINK_ANALOG analog(&m.mesh, 10, 200, 0.25f, 0.5f, 0, 5, false, 0.5f, 0);
    KC_BOT_BLINK_PULSE pulse(&m.mesh, 10, 200, 0.25f, 0.5f, 0, 5, false, 0.5f, 0);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(fTick(analog), 0);
        ASSERT_EQ(fTick(pulse), 0);
    }
    // After 100 ticks the pause is still at its full 5, so it was never started.
    EXPECT_EQ(analog.series.pauseLeft, 5);
    EXPECT_EQ(pulse.series.pauseLeft, 5);
}

TEST_F(ColorBot, AnalogAlphaStaysWithinAByteWhereItsStepsOvershoot) {
    MESH4 m(0xFAFFFFFFu);
    // Periods of 0.3 s at 0.25 s frames: the second step of each period overshoots its level, and
    // the overshoots add up toward 250 + 5/3 x 5.
    KC_BOT_BLINK_ANALOG bot(&m.mesh, 250, 256, 0.3f, 0.3f, 0, 0, true, 0, 0);
    for (int i = 0; i < 400; ++i) {
        fTick(bot);
        ASSERT_GE(bot.currentAlpha, 0.0f);
        ASSERT_LE(bot.currentAlpha, 255.0f);
        ASSERT_GE(m.mesh.fGetColor().a, 200) << i; // never wraps to a flash of near 0
    }
}

TEST_F(ColorBot, AnalogSeriesPausesOnTheTickAfterItsLastPeriodBegan) {
    MESH4 m(0xFFFFFFFFu);
    KC_BOT_BLINK_ANALOG bot(&m.mesh, 0, 256, 0.5f, 0.5f, 3, 0.5f, true, 0, 0);
    int ticks = 0;
    // The count rises when a period begins, not when it ends. The pause therefore splits the third
    // period: one step on tick 5, two paused ticks, then the second step on tick 8, where the
    // count returns to 0.
    while (bot.series.count < 3) {
        fTick(bot);
        ++ticks;
    }
    EXPECT_EQ(ticks, 5); // periods begin on ticks 1, 3 and 5
    const uint8_t held = m.mesh.fGetColor().a;
    fTick(bot);
    fTick(bot);
    EXPECT_EQ(m.mesh.fGetColor().a, held); // paused
    EXPECT_EQ(bot.series.pauseLeft, 0.0f);
    fTick(bot); // the rest of the third period
    EXPECT_EQ(bot.series.count, 0);
    EXPECT_NE(m.mesh.fGetColor().a, held);
    fTick(bot);
    EXPECT_EQ(bot.series.count, 1);
}

TEST_F(ColorBot, BlinkerEndsOpaqueInItsLastColourWithoutFiring) {
    MESH4 m(0xFF102030u);
    KC_BOT_BLINK_PULSE bot(&m.mesh, 0, 100, 0.25f, 0.25f, 2, 0, false, 1, 0);
    fListen(bot);
    // Repainted after construction, so the final 405060 shows that the blinker takes its colour
    // from the mesh while it runs.
    m.mesh.fFillColor(KS_COLOR(0x10405060u));
    // Starts at 1 because the tick that ends the loop is not counted inside it: four ticks return
    // 0 and the fifth finishes.
    int ticks = 1;
    while (fTick(bot) == 0)
        ++ticks;
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(m.fArgb(), 0xFF405060u);
    EXPECT_EQ(fired, 0);

    MESH4 never(0x10405060u);
    KC_BOT_BLINK_ANALOG unblinked(&never.mesh, 0, 100, 1, 1, 1, 0, false, 0, 0);
    // This one ends before it has blinked once, so it never took the mesh's colour and leaves
    // opaque white.
    EXPECT_EQ(fTick(unblinked), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(never.fArgb(), 0xFFFFFFFFu);
}

TEST_F(ColorBot, PulseJumpsOnlyWhenItsFirstPeriodRunsOut) {
    MESH4 m(0xFFFFFFFFu);
    random->fSetSeed(3);
    KC_RANDOM reference(3);
    // Has to come before the bot is built, since its constructor already draws the first period.
    kcRANDOM_CURRENT = random.get();
    KC_BOT_BLINK_PULSE bot(&m.mesh, 0, 100, 0.5f, 0.5f, 0, 0, false, 0, 0);
    EXPECT_EQ(bot.name, "bot_blink_pulse");
    // Thrown away only to keep the reference in step with the bot; without it the level below
    // would come from the wrong draw.
    reference.fFloat(0.5f, 0.5f); // drawn at construction
    fTick(bot);
    fTick(bot);
    EXPECT_EQ(m.fArgb(), 0xFFFFFFFFu);
    // The period of 0.5 s lasts two ticks. The third draws the next period and then the level,
    // which becomes the alpha at once, with no fade.
    fTick(bot);
    reference.fFloat(0.5f, 0.5f);
    const int32_t level = reference.fInt(0, 100);
    EXPECT_EQ(bot.alpha, level);
    EXPECT_EQ(m.fArgb(), static_cast<uint32_t>(level) << 24 | 0xFFFFFFu);
}

TEST_F(ColorBot, LazyBlinkerFadesOnDemandStoppingOneStepShort) {
    MESH4 m(0xFF808080u);
    std::unique_ptr<KC_BOT_LAZY_BLINKER> bot(fNewBotLazyBlinker(&m.mesh, 0, 1, 0.5f));
    EXPECT_EQ(bot->name, "bot_lazy_blinker");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(fTick(*bot), 0);
    EXPECT_EQ(m.fArgb(), 0xFF808080u); // never given a count

    bot->fSetFlag(1, 0);
    // Alpha is rounded to the nearest value here, not truncated as in the colour fade: 191.25,
    // 127.5 and 63.75 become 191, 128 and 64. The fade stops at 64 because the step to 0 is never
    // written.
    const uint8_t alphas[] = {255, 191, 128, 64, 64, 64, 64, 64};
    for (uint8_t a : alphas) {
        fTick(*bot);
        EXPECT_EQ(m.mesh.fGetColor().a, a);
        EXPECT_EQ(m.fArgb() & 0xFFFFFFu, 0x808080u);
    }
    EXPECT_EQ(bot->fadeOut, 0); // inverted after the hold, then idle
    EXPECT_EQ(bot->fadesLeft, 0);
}

TEST_F(ColorBot, LazyBlinkerBeginsWhenItsDelayRunsOutAndAtOnceForNoDelay) {
    MESH4 m(0x00FF0000u);
    KC_BOT_LAZY_BLINKER bot(&m.mesh, 0, 0.5f, 0, 0);
    bot.fRunOnce(0.25f);
    fTick(bot); // the delay runs out: begins from transparent red
    m.mesh.fFillColor(KS_COLOR(0x000000FFu));
    fTick(bot);
    // The blue painted in between is lost: the fade goes on from the red it took when the delay
    // ran out.
    EXPECT_EQ(m.fArgb(), 0x00FF0000u);
    fTick(bot);
    // Halfway through 0.5 s the alpha is 127.5, rounded to 80 in hexadecimal.
    EXPECT_EQ(m.fArgb(), 0x80FF0000u);

    // A negative delay begins at once too, so the fade starts from the mesh, not from nothing.
    MESH4 n(0x00FF0000u);
    KC_BOT_LAZY_BLINKER late(&n.mesh, 0, 0.5f, 0, 0);
    late.fRunOnce(-1);
    fTick(late);
    // The first tick writes the start colour at time 0 and the second the halfway one, with no
    // tick spent on a delay.
    fTick(late);
    EXPECT_EQ(n.fArgb(), 0x80FF0000u);
}

TEST_F(ColorBot, EndlessLazyBlinkerAlternates) {
    MESH4 m(0xFFFFFFFFu);
    KC_BOT_LAZY_BLINKER bot(&m.mesh, 1, 0.5f, 0, 0);
    bot.fRun(0, 0);
    // Fades of two steps (t = 0 and 0.5), each followed by the tick that turns the flag.
    fTick(bot);
    fTick(bot);
    EXPECT_EQ(m.mesh.fGetColor().a, 128);
    fTick(bot);
    EXPECT_EQ(bot.fadeOut, 0);
    fTick(bot);
    fTick(bot);
    const uint8_t risen = m.mesh.fGetColor().a;
    // Only the direction is checked from here on: the alpha rises after the first turn and falls
    // again after the second.
    EXPECT_GT(risen, 128);
    fTick(bot);
    EXPECT_EQ(bot.fadeOut, 1);
    fTick(bot);
    fTick(bot);
    EXPECT_LT(m.mesh.fGetColor().a, risen);
}

} // namespace
