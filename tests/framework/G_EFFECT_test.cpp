// Effect queues at a fixed frame time: step order and handler timing, handlers that add a step
// or an effect, and effects that end in the same frame. Also the level-screen base's callbacks.
#include "framework/G_EFFECT.h"
#include "framework/G_GAMEPLAY.h"

#include "bots/KC_BOT_SLEEP.h"
#include "core/KC_TIMER.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using KOR_GF::G_EFFECT_LIST;
using KOR_GF::G_EFFECT_T;

// A bot that counts its ticks into a shared counter and finishes after `life` of them.
class COUNTING_BOT : public KOR::KC_BASE {
public:
    COUNTING_BOT(int life, int& ticks) : life(life), ticks(ticks) {}
    int fOnMessage(int code, int, int, int, void*) override {
        if (code != MSG_TICK) return 0;
        ++ticks;
        return --life <= 0 ? RESULT_FINISHED : 0;
    }
    int life;
    int& ticks;
};

// A level screen that logs the frame of every handler.
struct SCREEN {
    int frame = 0;
    std::vector<std::string> log;
    G_EFFECT_LIST effects;
    int counted = 0;

    void fOnStep(const char* element) { log.push_back(std::to_string(frame) + ":" + element); }
    void fOnStepAddsStep(const char* element) {
        fOnStep(element);
        pending->fAddHandledStep(this, &KOR_GF::fMemberCallback<SCREEN, &SCREEN::fOnStep>, "added");
        pending->fNewestStep().fPush(new COUNTING_BOT(2, counted));
    }
    void fOnStepAddsEffect(const char* element) {
        fOnStep(element);
        auto* next = new G_EFFECT_T<const char*>;
        next->fAddHandledStep(this, &KOR_GF::fMemberCallback<SCREEN, &SCREEN::fOnStep>, "new effect");
        effects.fAdd(next); // an empty step: ends at its first update, which is in this same pass
    }
    void fRun(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            effects.fUpdate();
        }
    }
    G_EFFECT_T<const char*>* pending = nullptr;
};

const G_EFFECT_T<const char*>::HANDLER_FN kStep = &KOR_GF::fMemberCallback<SCREEN, &SCREEN::fOnStep>;

struct Effects : ::testing::Test {
    void SetUp() override { kcFRAME_DT = 1.0f / 60.0f; }
    SCREEN screen;
};

TEST_F(Effects, StepsRunInTurnWithTheirHandlersInTheFrameTheirLastBotEnds) {
    auto* effect = new G_EFFECT_T<const char*>;
    for (const char* name : {"first", "second", "third"}) {
        effect->fAddHandledStep(&screen, kStep, name);
        effect->fNewestStep().fPush(KOR::fNewBotSleep(nullptr, nullptr, 0.5f, 0));
    }
    screen.effects.fAdd(effect);
    screen.fRun(89);
    ASSERT_EQ(screen.log.size(), 2u);
    EXPECT_EQ(screen.effects.fGetCount(), 1);
    screen.fRun(1);
    // About 0.5 s apart; the next step's bot first ticks in the frame after a handler.
    EXPECT_EQ(screen.log, (std::vector<std::string>{"30:first", "60:second", "90:third"}));
    EXPECT_EQ(screen.effects.fGetCount(), 0); // deleted in the frame of the last handler
}

TEST_F(Effects, AStepWithoutBotsEndsAtOnceAndAnEffectWithoutStepsNever) {
    auto* stepless = new G_EFFECT_T<const char*>;
    EXPECT_FALSE(stepless->fUpdate());
    screen.effects.fAdd(stepless);
    screen.effects.fAdd(nullptr);
    auto* empty = new G_EFFECT_T<const char*>;
    empty->fAddStep(); // no handler
    empty->fAddHandledStep(&screen, kStep, "empty");
    screen.effects.fAdd(empty);
    screen.fRun(1);
    EXPECT_EQ(screen.log.size(), 0u);
    screen.fRun(1);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"2:empty"}));
    screen.fRun(100);
    EXPECT_EQ(screen.effects.fGetCount(), 1); // the stepless one stays
}

TEST_F(Effects, HandlersThatAddAStepOrAnEffect) {
    auto* effect = new G_EFFECT_T<const char*>;
    screen.pending = effect;
    effect->fAddHandledStep(&screen, &KOR_GF::fMemberCallback<SCREEN, &SCREEN::fOnStepAddsStep>, "grows");
    effect->fNewestStep().fPush(new COUNTING_BOT(1, screen.counted));
    effect->fAddHandledStep(&screen, &KOR_GF::fMemberCallback<SCREEN, &SCREEN::fOnStepAddsEffect>, "spawns");
    effect->fNewestStep().fPush(new COUNTING_BOT(1, screen.counted));
    screen.effects.fAdd(effect);
    screen.fRun(5);
    // The added step runs after the remaining one; the new effect updates in the pass that made it.
    EXPECT_EQ(screen.log, (std::vector<std::string>{"1:grows", "2:spawns", "2:new effect", "4:added"}));
    EXPECT_EQ(screen.effects.fGetCount(), 0);
}

TEST_F(Effects, TwoEffectsEndingInOneFrameAreBothRemovedAndNoOtherMissesItsUpdate) {
    int before = 0, between = 0, after = 0;
    auto fEffect = [&](int life, int& ticks, const char* name) {
        auto* e = new G_EFFECT_T<const char*>;
        e->fAddHandledStep(&screen, kStep, name);
        e->fNewestStep().fPush(new COUNTING_BOT(life, ticks));
        screen.effects.fAdd(e);
    };
    fEffect(100, before, "before");
    int ends1 = 0, ends2 = 0;
    fEffect(3, ends1, "a");
    fEffect(100, between, "between");
    fEffect(3, ends2, "b");
    fEffect(100, after, "after");
    screen.fRun(3);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"3:a", "3:b"}));
    EXPECT_EQ(screen.effects.fGetCount(), 3);
    EXPECT_EQ(before, 3);
    EXPECT_EQ(between, 3);
    EXPECT_EQ(after, 3);
}

TEST_F(Effects, UnfinishedEffectsAreDeletedWithTheListWithoutTheirHandlers) {
    {
        G_EFFECT_LIST list;
        auto* effect = new G_EFFECT_T<const char*>;
        effect->fAddHandledStep(&screen, kStep, "never");
        effect->fNewestStep().fPush(KOR::fNewBotSleep(nullptr, nullptr, 10.0f, 0));
        list.fAdd(effect);
        list.fUpdate();
    } // LeakSanitizer checks that the bot went with it
    EXPECT_TRUE(screen.log.empty());
}

// A level screen on the base: callbacks bound to the base's virtual members reach it.
class LEVEL : public KOR_GF::G_GAMEPLAY {
public:
    bool fLoadLevel(const std::string&) override { return loaded = true; }
    bool fUnloadLevel() override {
        const bool was = loaded;
        loaded = false;
        return was;
    }
    int fUpdate() override { return loaded && !paused ? 0 : -1; }
    void fDraw() override {}
    int fOnMouseUp(int) override { return 0; }
    int fOnMouseDown(int) override { return 0; }
    int fOnMouseMove() override { return 0; }
    void fOnEvent(const std::string&, const std::string&) override {}
    void fSpareHook() override {}
    void fPause() override { paused = true; }
    void fResume() override {
        if (loaded) paused = false;
    }
    void fRestart() override {}
    void fLoadTextures() override {}
    void fUnloadTextures() override {}
};

TEST(Gameplay, PauseAndResumeCallbacksReachTheLevelScreen) {
    LEVEL level;
    KOR_GF::G_GAMEPLAY* base = &level;
    KOR_GF::G_CALLBACK<KOR_GF::G_CALLBACK_FN> pause, resume;
    pause.fSet(base, &KOR_GF::fMemberCallback<KOR_GF::G_GAMEPLAY, &KOR_GF::G_GAMEPLAY::fPause>);
    resume.fSet(base, &KOR_GF::fMemberCallback<KOR_GF::G_GAMEPLAY, &KOR_GF::G_GAMEPLAY::fResume>);
    EXPECT_TRUE(base->fLoadLevel("level"));
    pause.fCall();
    EXPECT_EQ(base->fUpdate(), -1);
    resume.fCall();
    EXPECT_EQ(base->fUpdate(), 0);
    base->fUnloadLevel();
    pause.fCall();
    resume.fCall(); // no level: stays paused
    EXPECT_TRUE(level.paused);
}

} // namespace
