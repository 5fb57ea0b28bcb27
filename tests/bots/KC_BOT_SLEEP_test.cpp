// Sleep and value bots: the end boundary, MSG_FINISH writing twice, raw template copies, the
// float change's rule and delay tick, the swing's 0.85 step and the placeholder's single tick.
#include "bots/KC_BOT_CHANGE_FLOAT.h"
#include "bots/KC_BOT_LIST.h"
#include "bots/KC_BOT_SLEEP.h"
#include "core/KS_TRANSFORM3.h"

#include "tests/bots/bot_test_util.h"

#include <cmath>
#include <memory>

using namespace KOR;

namespace {

using SleepBot = BOT_TEST;

TEST_F(SleepBot, EndsOnTheTickThatTakesItsTimeToZeroOrBelow) {
    struct CASE {
        float time;
        int ticks; // ticks until it ends, that one included
    };
    for (const CASE& c : {CASE{0, 1}, CASE{-1, 1}, CASE{0.25f, 1}, CASE{0.5f, 2}, CASE{0.5001f, 3}}) {
        int32_t target = 0;
        KS_EVENT event(&fCountInto, "slept", &fired);
        fired = 0;
        std::unique_ptr<KC_BOT_SLEEP> bot(fNewBotSleep(&target, &event, c.time, 42));
        EXPECT_EQ(bot->name, "bot_sleep");
        // Starts at 1 because the loop condition runs the tick before the body counts it, so the
        // finishing tick is included.
        int ticks = 1;
        while (fTick(*bot) == 0)
            ++ticks;
        EXPECT_EQ(ticks, c.ticks) << c.time;
        EXPECT_EQ(target, 42);
        EXPECT_EQ(fired, 1);
    }
    // Without target only the event fires; without either it only waits.
    KC_BOT_SLEEP untargeted(nullptr, nullptr, 0.25f, 1);
    EXPECT_EQ(fTick(untargeted), KC_BASE::RESULT_FINISHED);
}

TEST_F(SleepBot, FinishWritesAndFiresNowAndAgainOnTheNextTick) {
    int32_t target = 0;
    // Ten seconds is forty ticks, so an end on the next tick can only come from the finish
    // message.
    KC_BOT_SLEEP bot(&target, nullptr, 10, 7);
    fListen(bot);
    // The finish message answers 0, not RESULT_FINISHED, so whoever drives the bot must tick it
    // once more to see it end. That tick repeats the write and the event, so a listener has to
    // bear being called twice.
    EXPECT_EQ(fFinish(bot), 0);
    EXPECT_EQ(target, 7);
    EXPECT_EQ(fired, 1);
    target = 0;
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(target, 7);
    EXPECT_EQ(fired, 2);
}

TEST_F(SleepBot, TemplateCopiesTheWholeRecordAndIgnoresFinish) {
    KS_TRANSFORM3 parent, value, target;
    // The tags differ on purpose: 9 in the value and 4 in the target show which kind of copy took
    // place.
    value.tag = 9;
    value.parent = &parent;
    value.fSetPosition(1, 2, 3);
    target.tag = 4;
    std::unique_ptr<KT_BOT_SLEEP<KS_TRANSFORM3>> bot(fNewBotSleepTemplate(&target, nullptr, 0.5f, value));
    fListen(*bot);
    EXPECT_EQ(bot->name, "bot_sleep_template");
    EXPECT_EQ(bot->sortKey, KC_BASE::BOT_SORT_KEY);
    // Unlike the plain sleep, the finish message here neither writes nor fires nor shortens the
    // wait: the 0.5 s still take two ticks.
    EXPECT_EQ(fFinish(*bot), 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(fTick(*bot), 0);
    EXPECT_EQ(target.tag, 4u);
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(target.tag, 9u); // a raw copy, not the assignment that keeps the tag
    // The parent pointer is copied as it stands, so the parent must live as long as the target
    // uses it.
    EXPECT_EQ(target.parent, &parent);
    EXPECT_EQ(target.position, KS_VECTOR3(1, 2, 3));
    EXPECT_EQ(fired, 1);

    bool flag = false;
    KT_BOT_SLEEP<bool> boolBot(&flag, nullptr, 0.25f, true);
    EXPECT_EQ(fTick(boolBot), KC_BASE::RESULT_FINISHED);
    EXPECT_TRUE(flag);
    // The type is spelled out because a null target gives the compiler nothing to deduce it from.
    std::unique_ptr<KT_BOT_SLEEP<int32_t>> untargeted(fNewBotSleepTemplate<int32_t>(nullptr, nullptr, 0, 3));
    EXPECT_EQ(fTick(*untargeted), KC_BASE::RESULT_FINISHED);
}

TEST_F(SleepBot, FloatChangeFollowsTheSignedRule) {
    struct CASE {
        float time, speed, expectedSpeed, expectedTime;
        int steps;
    };
    // The change is 10. With neither value given it takes 1 s at speed 10; a time of 2 gives speed
    // 10 / 2 = 5; a speed of -5 gives time 10 / -5 = -2, which is over before the first step.
    for (const CASE& c :
         {CASE{0, 0, 10, 1, 4}, CASE{2, 0, 5, 2, 8}, CASE{0, -5, -5, -2, 0}, CASE{1, 3, 3, 1, 4}}) {
        float value = 0;
        std::unique_ptr<KC_BOT_CHANGE_FLOAT> bot(fNewBotChangeFloat(&value, 10, c.time, c.speed, 0));
        EXPECT_EQ(bot->speed, c.expectedSpeed);
        EXPECT_EQ(bot->timeLeft, c.expectedTime);
        int steps = 0;
        while (fTick(*bot) == 0)
            ++steps;
        EXPECT_EQ(steps, c.steps) << c.time << " " << c.speed;
        // The finishing tick adds nothing, so the value is speed x 0.25 x steps. With both time 1
        // and speed 3 given it stops at 3, not at 10.
        EXPECT_FLOAT_EQ(value, c.expectedSpeed * 0.25f * static_cast<float>(c.steps));
    }
}

TEST_F(SleepBot, FloatChangeSpendsAWholeTickOnItsDelayAndMayPassItsTotal) {
    float value = 0;
    // The speed is 1 / 0.6, about 1.667, or 0.417 a tick. The time left runs 0.35, 0.1, -0.15, so
    // three steps are taken and the value ends at 1.25 with no snap back to 1.
    KC_BOT_CHANGE_FLOAT bot(&value, 1, 0.6f, 0, 0.25f);
    fListen(bot);
    EXPECT_EQ(bot.name, "bot_blink_change_float");
    fTick(bot); // the delay runs out: nothing else
    EXPECT_EQ(value, 0);
    int steps = 0;
    while (fTick(bot) == 0)
        ++steps;
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(value, 1.25f, 1e-5);
    EXPECT_EQ(fired, 1);
    // A finish after the end fires once more: the bot keeps no record that it has already
    // reported.
    fFinish(bot);
    EXPECT_EQ(fired, 2);
}

TEST_F(SleepBot, SwingStepsOnceBy085AfterItsDelayThenFollowsTheCosine) {
    float value = 0;
    std::unique_ptr<KC_BOT_SWING> bot(fNewBotSwing(&value, 10, 0.5f, 2, 1));
    EXPECT_EQ(bot->name, "bot_swing");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_EQ(value, 0);
    }
    // The fourth tick uses up the 1 s delay and also takes the one fixed step, 10 x 0.85 x 0.25 =
    // 2.125. The clock is set to the start time of 0.5 here.
    fTick(*bot);
    EXPECT_FLOAT_EQ(value, 2.125f);
    EXPECT_EQ(bot->clock, 0.5f);
    float expected = 2.125f;
    for (float clock : {0.75f, 1.0f, 1.25f}) {
        fTick(*bot);
        // The clock advances before the step, so the first cosine is taken at 0.75. Each step adds
        // the slope of 10 x sin(clock / 2) times the frame; the value is summed up and never
        // computed afresh from the clock.
        expected += static_cast<float>(std::cos(clock / 2.0) * 5 * 0.25);
        EXPECT_FLOAT_EQ(value, expected);
    }
    EXPECT_EQ(fFinish(*bot), 0);

    // Without a delay the clock starts at one frame and the start time is not used.
    float plain = 0;
    KC_BOT_SWING now(&plain, 10, 0.5f, 2, 0);
    fTick(now);
    // The clock is 0.25 on the first tick, and 0.25 / 2 gives the 0.125.
    EXPECT_FLOAT_EQ(plain, static_cast<float>(std::cos(0.125) * 5 * 0.25));
}

TEST_F(SleepBot, PlaceholderHoldsItsTextsAndIsGoneAfterOneTick) {
    KC_BOT_LIST list;
    KC_BOT_CHART_BOOST* bot = fNewBotChartBoost("first", "second", 12);
    EXPECT_EQ(bot->firstText, "first");
    EXPECT_EQ(bot->secondText, "second");
    EXPECT_EQ(bot->number, 12);
    EXPECT_EQ(bot->fSet("a", "b", 5), 5);
    EXPECT_EQ(bot->name, "nonamed");
    // The list has the bot from here on, and the pointer must not be used after the tick that
    // drops it.
    list.fPush(bot);
    list.fTick();
    EXPECT_EQ(list.fGetCount(), 0);
}

} // namespace
