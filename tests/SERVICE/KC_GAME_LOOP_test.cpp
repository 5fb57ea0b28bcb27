// The update and frame gates of the main loop on a fake clock, and the loop step's answers.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"

#include <gtest/gtest.h>

#include "SERVICE/KC_INPUT.h"
#include "fake_clock.h"
#include "fake_events.h"

namespace {

int gUpdates = 0;

// The service with a fresh timer and input on a fake clock and event source.
class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        kcGAME = KC_GAME::fGetGame();
        kcGAME->pacingTimer = KC_TIMER();
        kcGAME->updateTime = kcGAME->renderTime = 0.0f;
        kcGAME->updatesThisSecond = kcGAME->framesThisSecond = 0;
        kcGAME->updatesPerSecond = kcGAME->framesPerSecond = 0;
        kcGAME->frameRateLimit = kcGAME->updateRateLimit = 60;
        kcFRAME_DT = 0.0f;
        kcTIMER = new KC_TIMER(&kcFRAME_DT);
        kcTIMER->maxStep = 1.0f / 30.0f;
        kcINPUT = new KC_INPUT;
        gUpdates = 0;
        kcEVENT_UPDATE = fNewEvent([](void*, void*) { return ++gUpdates; }, nullptr, nullptr);
    }
    void TearDown() override {
        delete kcTIMER;
        delete kcINPUT;
        delete kcEVENT_UPDATE;
        kcTIMER = nullptr;
        kcINPUT = nullptr;
        kcEVENT_UPDATE = nullptr;
    }

    // One pass: work for the given time, update, then ask the frame gate.
    bool fPass(uint32_t workMs) {
        clock.fAdvance(workMs);
        kcGAME->fUpdate();
        return kcGAME->fRenderGate();
    }

    FakeClock clock;
    FakeEvents events;
};

} // namespace

TEST_F(Loop, GatesAtSixtyPerSecond) {
    // On time: the update runs and the frame follows.
    EXPECT_TRUE(fPass(17));
    EXPECT_EQ(gUpdates, 1);
    EXPECT_FLOAT_EQ(kcFRAME_DT.load(), 0.017f);
    EXPECT_TRUE(clock.fTakeSleeps().empty());

    // Early: the gate sleeps to the next slot (33.3 ms, truncated) and refuses; the frame gate
    // still counts the old step and draws.
    EXPECT_TRUE(fPass(5));
    EXPECT_EQ(gUpdates, 1);
    EXPECT_EQ(clock.fTakeSleeps(), std::vector<uint32_t>{11});
    EXPECT_FLOAT_EQ(kcFRAME_DT.load(), 0.017f);

    // The truncated sleep left it 0.3 ms short: refused again, with a sleep of 0.
    EXPECT_TRUE(fPass(0));
    EXPECT_EQ(gUpdates, 1);
    EXPECT_EQ(clock.fTakeSleeps(), std::vector<uint32_t>{0});

    EXPECT_TRUE(fPass(1));
    EXPECT_EQ(gUpdates, 2);
    EXPECT_FLOAT_EQ(kcFRAME_DT.load(), 0.017f); // 1017 ms to 1034 ms
    EXPECT_EQ(kcGAME->updatesThisSecond, 2);
    EXPECT_FLOAT_EQ(kcGAME->renderTime, 0.068f); // four passes of 0.017 s: four frames for two updates
}

TEST_F(Loop, EarlyByFiveMilliseconds) {
    kcGAME->updatesThisSecond = 2; // the next slot is at 50 ms
    kcGAME->updateTime = 0.040f;
    clock.fAdvance(5); // 45 ms: 5 ms early
    kcGAME->fUpdate();
    EXPECT_EQ(gUpdates, 0);
    EXPECT_EQ(clock.fTakeSleeps(), std::vector<uint32_t>{5});
}

TEST_F(Loop, FrameGateNeverSleepsAndCountsPerSecond) {
    kcFRAME_DT = 1.0f / 64;
    kcGAME->frameRateLimit = 32;         // slots of 1/32 s
    EXPECT_FALSE(kcGAME->fRenderGate()); // 1/64 s
    EXPECT_TRUE(kcGAME->fRenderGate());  // 1/32 s
    EXPECT_TRUE(clock.fTakeSleeps().empty());

    kcGAME->frameRateLimit = 50;
    kcGAME->framesThisSecond = 49;
    kcGAME->renderTime = 0.995f;
    EXPECT_EQ(kcGAME->fRender(), 0);
    EXPECT_EQ(kcGAME->framesPerSecond, 50);
    EXPECT_EQ(kcGAME->framesThisSecond, 0);
    EXPECT_FLOAT_EQ(kcGAME->renderTime, 0.0f);
}

TEST_F(Loop, UnlimitedRatesLetEveryPassThrough) {
    kcGAME->fSetUpdateRate(0);
    kcGAME->fSetFrameRate(0);
    for (int pass = 0; pass < 5; ++pass)
        EXPECT_TRUE(fPass(0));
    EXPECT_EQ(gUpdates, 5);
    EXPECT_TRUE(clock.fTakeSleeps().empty());
}

TEST_F(Loop, UpdateCountRestartsEachSecond) {
    kcGAME->updatesThisSecond = 59;
    kcGAME->updateTime = 0.990f;
    clock.fAdvance(20);
    kcGAME->fUpdate();
    EXPECT_EQ(kcGAME->updatesPerSecond, 60);
    EXPECT_EQ(kcGAME->updatesThisSecond, 0);
    EXPECT_FLOAT_EQ(kcGAME->updateTime, 0.0f);
}

TEST_F(Loop, SetRateResetsItsGate) {
    kcGAME->updateTime = 0.5f;
    kcGAME->updatesThisSecond = 7;
    kcGAME->fSetUpdateRate(30);
    EXPECT_EQ(kcGAME->updateRateLimit, 30);
    EXPECT_EQ(kcGAME->updateTime, 0.0f);
    EXPECT_EQ(kcGAME->updatesThisSecond, 0);
    kcGAME->renderTime = 0.5f;
    kcGAME->framesThisSecond = 7;
    kcGAME->fSetFrameRate(25);
    EXPECT_EQ(kcGAME->frameRateLimit, 25);
    EXPECT_EQ(kcGAME->renderTime, 0.0f);
    EXPECT_EQ(kcGAME->framesThisSecond, 0);
}

TEST_F(Loop, CloseDuringTheUpdateStopsBeforeTheFrame) {
    kcGAME->fSetUpdateRate(0);
    kcGAME->fSetFrameRate(0);
    KS_EVENT* savedExit = kcEVENT_EXIT;
    kcEVENT_EXIT = fNewEvent(
        [](void*, void*) {
            kcGAME->running = 0;
            return 0;
        },
        nullptr, nullptr);
    int draws = 0;
    kcEVENT_DRAW = fNewEvent([](void* t, void*) { return ++*static_cast<int*>(t); }, nullptr, &draws);

    kcGAME->running = 0;
    EXPECT_EQ(KC_GAME::fLoopStep(), -109);
    EXPECT_EQ(gUpdates, 0);

    kcGAME->running = 1;
    events.fPush(pf::MessageKind::close);
    EXPECT_EQ(KC_GAME::fLoopStep(), -109);
    EXPECT_EQ(gUpdates, 1) << "the update of the pass finishes";
    EXPECT_EQ(draws, 0);

    delete kcEVENT_EXIT;
    delete kcEVENT_DRAW;
    kcEVENT_EXIT = savedExit;
    kcEVENT_DRAW = nullptr;
}
