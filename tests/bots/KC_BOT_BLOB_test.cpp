// Wobble bot: linear growth to the end scale, the damped wave after it, looping and MSG_FINISH.
#include "bots/KC_BOT_BLOB.h"

#include "core/KC_GEOMETRY.h"
#include "tests/bots/bot_test_util.h"

#include <memory>

using namespace KOR;

namespace {

using BlobBot = BOT_TEST;

TEST_F(BlobBot, GrowsToTheEndScaleThenWobblesAroundIt) {
    KS_TRANSFORM3 target;
    std::unique_ptr<KC_BOT_BLOB> bot(fNewBotBlob(&target, 1, 0.3f, 2, 0.5f, 1, 2, 0, false));
    fListen(*bot);
    EXPECT_EQ(bot->name, "bot_blob");
    // The start scale is written during construction, before the first tick, and z is set to 0.
    EXPECT_EQ(target.scale, KS_VECTOR3(1, 1, 0)); // at once
    const float grown[] = {1, 1.5f, 2};
    for (float s : grown) {
        EXPECT_EQ(fTick(*bot), 0);
        EXPECT_EQ(target.scale, KS_VECTOR3(s, s, 0));
    }
    EXPECT_EQ(bot->reached, 1);
    // The wave time does not restart when the growth ends. The end scale is reached on the third
    // tick, at 0.5, and the next tick uses 0.75.
    for (float t : {0.75f, 1.0f}) {
        fTick(*bot);
        EXPECT_FLOAT_EQ(target.scale.x, 2 + fDampedWave(t, 2, 0.3f, 0.5f));
    }
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(fTick(*bot), KC_BASE::RESULT_FINISHED);
    // The last tick writes the end scale exactly, without the wave, and fires in the same call.
    EXPECT_EQ(target.scale, KS_VECTOR3(2, 2, 0));
    EXPECT_EQ(fired, 1);
}

TEST_F(BlobBot, EndScaleNotAboveTheStartIsReachedOnTheFirstTick) {
    KS_TRANSFORM3 target;
    KC_BOT_BLOB bot(&target, 1, 0.2f, 1, 0, 1, 1, 0, false);
    fTick(bot);
    // Start and end are both 1, so there is nothing to grow and the wobble begins on the second
    // tick.
    EXPECT_EQ(target.scale.x, 1);
    EXPECT_EQ(bot.reached, 1);
    fTick(bot);
    EXPECT_FLOAT_EQ(target.scale.x, 1 + fDampedWave(0.25f, 1, 0.2f, 0));
}

TEST_F(BlobBot, FinishSnapsAndFiresThenOneMoreStepAndTheEnd) {
    KS_TRANSFORM3 target;
    KC_BOT_BLOB bot(&target, 1, 0.3f, 1, 0, 1, 2, 0, false);
    fListen(bot);
    fTick(bot);
    // fFinish returns 0 rather than the finished result, so the bot is still ticked afterwards,
    // and its real end fires a second time.
    EXPECT_EQ(fFinish(bot), 0);
    EXPECT_EQ(target.scale, KS_VECTOR3(2, 2, 0));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(fTick(bot), 0); // a step at wave time 1
    EXPECT_EQ(target.scale.x, 2);
    EXPECT_EQ(fTick(bot), KC_BASE::RESULT_FINISHED);
    EXPECT_EQ(fired, 2);
}

TEST_F(BlobBot, LoopingBlobStartsOverAfterItsDelayAndIgnoresFinish) {
    KS_TRANSFORM3 target;
    KC_BOT_BLOB bot(&target, 0.5f, 0.3f, 1, 0, 1, 2, 0.25f, true);
    fListen(bot);
    // A looping bot leaves its scale alone here and fires nothing.
    EXPECT_EQ(fFinish(bot), 0);
    EXPECT_EQ(target.scale.x, 1);
    EXPECT_EQ(fired, 0);
    int restarts = 0;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(fTick(bot), 0);
        // Both conditions are needed to recognise a fresh start: no time elapsed and the whole
        // delay still ahead.
        if (bot.elapsed == 0 && bot.delayLeft == 0.25f) {
            ++restarts;
            EXPECT_EQ(target.scale, KS_VECTOR3(1, 1, 0));
        }
    }
    EXPECT_EQ(restarts, 8); // every 5 ticks: delay, three steps, restart
    EXPECT_EQ(fired, 0);
}

} // namespace
