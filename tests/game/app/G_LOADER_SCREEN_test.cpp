// The loading screen on a fixed frame clock: splash timing and fades, skipping, the back colour,
// and the end of loading through the fade window once the routine reports 100.
#include "game/app/G_LOADER_SCREEN.h"

#include "tests/game/app/app_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr float kDT = 0.125f; // sums exactly: 2.0 s is 16 frames

std::atomic<bool> gRelease{true};

std::int32_t WaitingRoutine(KOR::KC_LOADER* loader) {
    loader->fSetProgress(10);
    while (!gRelease)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    loader->fSetProgress(100);
    return 1;
}

// A splash element for a picture of the tree.
std::string Splash(const std::string& file) {
    return "<splash><FILE>" + file + "</FILE><POS>512 384</POS><HOT_SPOT>HS_MID</HOT_SPOT></splash>";
}

class LoaderScreen : public ::testing::Test {
protected:
    void SetUp() override {
        kcFRAME_DT = kDT;
        gRelease = true;
        for (const char* name : {"a.png", "b.png", "c.png"})
            world.fCopy(APP_WORLD::fFixture("cursor.png"), std::string("splash/") + name);
    }
    void Layout(const std::string& splashes) {
        world.fWrite("data/share/main/other/screen_loading.xml",
                     "<screen_loading>" + splashes + "</screen_loading>");
    }
    // One frame as the draw handler runs it.
    bool Frame(game::G_LOADER_SCREEN& screen) {
        screen.fUpdate();
        screen.fDraw();
        return screen.fIsFinished();
    }
    APP_WORLD world;
};

TEST_F(LoaderScreen, SplashesFollowTheFrameClockAndFadeOut) {
    Layout("<splashes back_color=\"255 0 0 0\">" + Splash("splash/a.png") + Splash("splash/missing.png") +
           Splash("splash/b.png") + Splash("splash/c.png") + "</splashes>");
    game::G_LOADER_SCREEN screen(WaitingRoutine);
    ASSERT_EQ(screen.fGetSplashCount(), 3u) << "a missing picture is skipped";
    EXPECT_FLOAT_EQ(screen.fGetTimePerSplash(), 2.0f);
    EXPECT_FLOAT_EQ(screen.fGetTimeFade(), 0.2f);
    screen.fStart();
    screen.fWaitForRoutine();

    for (int frame = 1; frame <= 47; ++frame) {
        EXPECT_FALSE(Frame(screen)) << frame;
        EXPECT_EQ(screen.fGetCurrentSplash(), static_cast<unsigned>(frame / 16)) << frame;
    }
    // The back rectangle is screen-sized and fades with each splash: drawn last under the first
    // splash, which faded long ago, it is transparent.
    EXPECT_FLOAT_EQ(screen.fGetBackRectangle().fGetWidth(), 1024.0f);
    EXPECT_FLOAT_EQ(screen.fGetBackRectangle().fGetHeight(), 768.0f);
    EXPECT_EQ(screen.fGetSplash(0)->fGetVertexColor(0).a, 0);
    EXPECT_EQ(screen.fGetBackRectangle().fGetColor().a, 0);
    EXPECT_EQ(screen.fGetSplash(2)->fGetVertexColor(0).a, 255);

    Frame(screen); // 6.0 s: every splash has been shown
    EXPECT_EQ(screen.fGetCurrentSplash(), 3u);
    EXPECT_GT(screen.fGetSplash(2)->fGetVertexColor(0).a, 0);
    Frame(screen);
    Frame(screen); // 6.25 s: the fade bot shows a colour one frame after it computes it
    Frame(screen);
    EXPECT_EQ(screen.fGetSplash(2)->fGetVertexColor(0).a, 0);
}

TEST_F(LoaderScreen, EachKeyPressStartsTheNextFade) {
    Layout("<splashes>" + Splash("splash/a.png") + Splash("splash/b.png") + Splash("splash/c.png") +
           "</splashes>");
    game::G_LOADER_SCREEN screen(WaitingRoutine);
    for (int press = 0; press < 3; ++press)
        screen.fSkipSplash();
    EXPECT_EQ(screen.fGetCurrentSplash(), 3u);
    for (int frame = 0; frame < 3; ++frame)
        Frame(screen);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(screen.fGetSplash(i)->fGetVertexColor(0).a, 0) << i;
    screen.fSkipSplash(); // nothing left to fade
    Frame(screen);
}

TEST_F(LoaderScreen, WithoutItsFileOrTheFadeWindowItEndsWithTheRoutine) {
    game::G_LOADER_SCREEN screen(WaitingRoutine);
    EXPECT_EQ(screen.fGetSplashCount(), 0u);
    gRelease = false;
    screen.fStart();
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_FALSE(Frame(screen)) << "the routine has not reported 100";
    gRelease = true;
    screen.fWaitForRoutine();
    EXPECT_EQ(screen.fGetProgress(), 100);
    EXPECT_EQ(screen.fGetExitCode(), 1);
    EXPECT_TRUE(Frame(screen)) << "no window Fade_Transition: finished at once";
}

TEST_F(LoaderScreen, TheFadeWindowMustFinishOpeningFirst) {
    Layout("<splashes time_per_splash=\"0.5\" time_fade=\"0.25\">" + Splash("splash/a.png") + "</splashes>");
    KOR_GF::G_WINDOW* fade = fEnsureGameWindow(
        "Fade_Transition", "_typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\" _timeShow=\"0.5\"");
    game::G_LOADER_SCREEN screen(WaitingRoutine);
    screen.fStart();
    screen.fWaitForRoutine();
    int frames = 0;
    while (!Frame(screen) && frames < 100)
        ++frames;
    // 4 frames of splash, then the fade window opens for 0.5 s (4 frames) and is hidden again.
    EXPECT_EQ(frames, 3 + 4);
    EXPECT_TRUE(fade->fIsShown()) << "its hide plays over the title";
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
    for (int frame = 0; frame < 6; ++frame)
        windows.fUpdate();
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
}

} // namespace
