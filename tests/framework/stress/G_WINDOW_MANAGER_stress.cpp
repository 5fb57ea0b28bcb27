// Loading as the game runs it: the loader thread builds the windows of the scenes list, loads,
// refreshes, opens and closes them while the main thread updates, draws and routes input to the
// open list of the same manager.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/G_WINDOW_FACTORY.h"
#include "tests/framework/window_test_support.h"

namespace {

TEST(WindowManagerStress, TheLoaderThreadBuildsLoadsAndOpensWhileTheMainThreadRuns) {
    ENGINE_WORLD world{fWindowSetup()};
    for (int round = 0; round < 12; ++round) {
        G_WINDOW_MANAGER manager(KOR_GF::fCreateFrameworkWindow);
        // The loading screen's fade, open before the loader starts.
        manager.fAdd(fNewWindow<LOG_WINDOW>(R"(<w _name="Fade" _typeOpen="SH_FADE" layer="20">
            <GUI><BUTTON5 ID="1" TEXTURE="button5.png"/></GUI></w>)"));
        manager.fShow("Fade");
        manager.fUpdate(); // the loading screen's first frame
        std::atomic<bool> done{false};
        std::thread loader([&] {
            manager.fLoadFromFile("win_scenes.xml");
            manager.fLoadWindow("Simple");
            manager.fRefreshAll();
            manager.fShow("Simple");
            manager.fShow("Confirm");
            manager.fHide("Simple");
            manager.fUnloadWindow("Simple");
            {
                // A found window is used under the manager's lock.
                auto hold = manager.fLock();
                if (KOR_GF::G_WINDOW* w = manager.fFind("EditBox")) w->fLoad();
            }
            manager.fShow("EditBox", true);
            done = true;
        });
        int frame = 0;
        for (int after = 0; after < 20; after += done ? 1 : 0) {
            // The input object changes outside the manager's lock, as the message pump changes it.
            world.input.fNextFrame();
            world.input.mouse = {400 + frame % 200, 384};
            manager.fOnMouseMove();
            if (frame % 7 == 0) {
                world.input.keys[kcMOUSE_LEFT] = KC_INPUT::kcKEY_PRESSED;
                manager.fOnMouseDown(kcMOUSE_LEFT);
                world.input.keys[kcMOUSE_LEFT] = KC_INPUT::kcKEY_RELEASED;
                manager.fOnMouseUp(kcMOUSE_LEFT);
            }
            kcFRAME_DT = kcTEST_DT;
            manager.fUpdate();
            manager.fDraw();
            world.device->clearLog();
            ++frame;
        }
        loader.join();
        EXPECT_TRUE(manager.fIsOpen("EditBox"));
        EXPECT_FALSE(manager.fIsOpen("Simple"));
        manager.fHideAll();
        for (int i = 0; i < 8; ++i)
            manager.fUpdate();
        manager.fUnloadAll(true);
    }
    EXPECT_EQ(world.fRefs("button5.png"), 0);
    EXPECT_EQ(world.fRefs("image.png"), 0);
}

} // namespace
