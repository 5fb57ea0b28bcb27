// The update and frame gates of the main loop on a fake clock, and the loop step's answers.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"

#include <gtest/gtest.h>

#include "SERVICE/KC_INPUT.h"
#include "SERVICE/KC_WINDOW.h"
#include "core/KC_RENDER.h"
#include "platform/pf_null_device.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_events.h"

namespace {

int gUpdates = 0;
int gDraws = 0;

// The service with a fresh timer and input on a fake clock and event source.
class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        kcGAME = KC_GAME::fGetGame();
        kcGAME->pacingTimer = KC_TIMER();
        kcGAME->frameTimer = KC_TIMER();
        kcGAME->updateTime = kcGAME->renderTime = 0.0f;
        kcGAME->updatesThisSecond = kcGAME->framesThisSecond = 0;
        kcGAME->updatesPerSecond = kcGAME->framesPerSecond = 0;
        kcGAME->frameRateLimit = kcGAME->updateRateLimit = 60;
        kcFRAME_DT = 0.0f;
        kcTIMER = new KC_TIMER(&kcFRAME_DT);
        kcTIMER->maxStep = 1.0f / 30.0f;
        kcINPUT = new KC_INPUT;
        gUpdates = gDraws = 0;
        kcEVENT_UPDATE = fNewEvent([](void*, void*) { return ++gUpdates; }, nullptr, nullptr);
        kcEVENT_DRAW = fNewEvent([](void*, void*) { return ++gDraws; }, nullptr, nullptr);
        auto recording = std::make_unique<pf::NullDevice>();
        device = recording.get();
        kcRENDER = new KC_RENDER(std::move(recording));
        ASSERT_EQ(kcRENDER->fInit(nullptr, 0.1f, 0.0f), 1);
    }
    void TearDown() override {
        delete kcTIMER;
        delete kcINPUT;
        delete kcEVENT_UPDATE;
        delete kcEVENT_DRAW;
        delete kcRENDER;
        kcTIMER = nullptr;
        kcINPUT = nullptr;
        kcRENDER = nullptr;
        kcEVENT_UPDATE = kcEVENT_DRAW = nullptr;
    }

    // One pass: work for the given time, update, then render; true when a frame was drawn.
    bool fPass(uint32_t workMs) {
        clock.fAdvance(workMs);
        kcGAME->fUpdate();
        const int drawn = gDraws;
        kcGAME->fRender();
        return gDraws != drawn;
    }

    FakeClock clock;
    FakeEvents events;
    pf::NullDevice* device = nullptr;
};

} // namespace

TEST_F(Loop, GatesAtSixtyPerSecond) {
    // On time: the update runs and the frame follows.
    EXPECT_TRUE(fPass(17));
    EXPECT_EQ(gUpdates, 1);
    EXPECT_FLOAT_EQ(kcFRAME_DT.load(), 0.017f);
    EXPECT_TRUE(clock.fTakeSleeps().empty());

    // Early: the gate sleeps to the next slot (33.3 ms, truncated) and refuses; the frame gate
    // counts the 33 ms that passed and falls short of its slot too.
    EXPECT_FALSE(fPass(5));
    EXPECT_EQ(gUpdates, 1);
    EXPECT_EQ(clock.fTakeSleeps(), std::vector<uint32_t>{11});
    EXPECT_FLOAT_EQ(kcFRAME_DT.load(), 0.017f);

    // The truncated sleep left it 0.3 ms short: refused again, with a sleep of 0.
    EXPECT_FALSE(fPass(0));
    EXPECT_EQ(gUpdates, 1);
    EXPECT_EQ(clock.fTakeSleeps(), std::vector<uint32_t>{0});

    EXPECT_TRUE(fPass(1));
    EXPECT_EQ(gUpdates, 2);
    EXPECT_FLOAT_EQ(kcFRAME_DT.load(), 0.017f); // 1017 ms to 1034 ms
    EXPECT_EQ(kcGAME->updatesThisSecond, 2);
    EXPECT_FLOAT_EQ(kcGAME->renderTime, 0.034f); // the time that passed, not a step per pass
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
    kcFRAME_DT = 1.0f / 30;      // the last update's step counts for nothing here
    kcGAME->frameRateLimit = 32; // slots of 31.25 ms
    clock.fAdvance(16);
    EXPECT_FALSE(kcGAME->fRenderGate());
    EXPECT_FALSE(kcGAME->fRenderGate()); // no time passed
    clock.fAdvance(16);
    EXPECT_TRUE(kcGAME->fRenderGate());
    EXPECT_TRUE(clock.fTakeSleeps().empty());

    kcGAME->frameRateLimit = 50;
    kcGAME->framesThisSecond = 49;
    kcGAME->renderTime = 0.995f;
    clock.fAdvance(5);
    EXPECT_EQ(kcGAME->fRender(), 0);
    EXPECT_EQ(gDraws, 1);
    EXPECT_EQ(device->presents, 1);
    EXPECT_EQ(kcGAME->framesPerSecond, 50);
    EXPECT_EQ(kcGAME->framesThisSecond, 0);
    EXPECT_FLOAT_EQ(kcGAME->renderTime, 0.0f);
}

TEST_F(Loop, NoDrawAndNoCountWhenTheFrameCannotBegin) {
    kcGAME->frameRateLimit = 0;
    for (pf::CooperativeLevel level : {pf::CooperativeLevel::lost, pf::CooperativeLevel::notReset}) {
        device->level = level;
        EXPECT_EQ(kcGAME->fRender(), 0);
        EXPECT_EQ(gDraws, 0);
        EXPECT_EQ(kcGAME->framesThisSecond, 0);
    }
    device->level = pf::CooperativeLevel::ok;
    device->beginSceneResult = false;
    kcGAME->fRender();
    EXPECT_EQ(gDraws, 0);
    device->beginSceneResult = true;
    kcGAME->fRender();
    EXPECT_EQ(gDraws, 1);
    EXPECT_EQ(kcGAME->framesThisSecond, 1);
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

    kcGAME->running = 0;
    EXPECT_EQ(KC_GAME::fLoopStep(), -109);
    EXPECT_EQ(gUpdates, 0);

    kcGAME->running = 1;
    events.fPush(pf::MessageKind::close);
    EXPECT_EQ(KC_GAME::fLoopStep(), -109);
    EXPECT_EQ(gUpdates, 1) << "the update of the pass finishes";
    EXPECT_EQ(gDraws, 0);

    kcGAME->running = 1;
    EXPECT_EQ(KC_GAME::fLoopStep(), 1);
    EXPECT_EQ(gDraws, 1);

    delete kcEVENT_EXIT;
    kcEVENT_EXIT = savedExit;
}

TEST_F(Loop, DisplayModeChangesOnlyWhenAValueDiffers) {
    kcWINDOW = new KC_WINDOW;
    kcGAME->windowSize = KS_POINT2(1024, 768);
    kcGAME->fullscreen = kcGAME->keepAspect = 0;
    kcWINDOW->width = 1; // shows whether the window was asked
    const size_t resets = device->resets.size();
    kcGAME->fSetDisplayMode(1024, 768, false, false);
    EXPECT_EQ(kcWINDOW->width, 1);
    EXPECT_EQ(device->resets.size(), resets);

    kcGAME->fSetDisplayMode(1024, 768, false, true);
    EXPECT_EQ(kcWINDOW->width, 1024);
    EXPECT_EQ(kcWINDOW->keepAspect, 1);
    EXPECT_EQ(kcGAME->keepAspect, 1);
    kcGAME->fSetDisplayMode(800, 600, false, true);
    EXPECT_EQ(kcGAME->windowSize, KS_POINT2(800, 600));
    EXPECT_EQ(kcWINDOW->height, 600);
    ASSERT_GT(device->resets.size(), resets);
    EXPECT_EQ(device->resets.back().width, 800);
    delete kcWINDOW;
    kcWINDOW = nullptr;
}

namespace {
float gDrawTime = 0.0f;
}

// The time the draw handler sees (kcFRAME_DT summed over drawn frames) adds up to the time that
// passed, whether the present returns at once or waits for a 60 Hz or a 144 Hz display.
TEST_F(Loop, DrawTimeFollowsRealTimeAtAnyRefreshRate) {
    for (int refresh : {0, 60, 144}) {
        TearDown();
        SetUp();
        kcGAME->running = 1;
        gDrawTime = 0.0f;
        delete kcEVENT_DRAW;
        kcEVENT_DRAW = fNewEvent(
            [](void*, void*) {
                gDrawTime += kcFRAME_DT.load();
                return ++gDraws;
            },
            nullptr, nullptr);
        const uint32_t start = clock.now.load();
        double vblank = start;
        while (clock.now.load() - start < 3000) {
            clock.fAdvance(1); // the pass's own work
            const int drawn = gDraws;
            KC_GAME::fLoopStep();
            if (refresh != 0 && gDraws != drawn) { // the present waits for the next vertical blank
                while (vblank <= clock.now.load())
                    vblank += 1000.0 / refresh;
                clock.now = static_cast<uint32_t>(std::ceil(vblank));
            }
        }
        EXPECT_NEAR(gDrawTime, 3.0f, 0.1f) << refresh << " Hz";
        EXPECT_NEAR(gUpdates, 180, 3) << refresh << " Hz";
        EXPECT_NEAR(gDraws, 180, 3) << refresh << " Hz";
    }
    kcGAME->running = 0;
}
