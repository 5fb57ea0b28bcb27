// Start-up under ThreadSanitizer: the main thread runs frames of the loading screen, key presses
// and focus changes while the loader thread runs the load routine on the assembled data tree, with
// the edition's default profile made for a first start, until the title is up; then the loop ends
// as after a close. Null render device, no sound.
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/TG_ENTRY.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/app/TG_GETTERS.h"
#include "tests/game/app/edited_tree.h"
#include "tests/support/engine_world.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

TEST(StartupStress, FramesInputAndFocusWhileTheLoaderRuns) {
    const ScratchFolder home("vantoro-startup-stress-");
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const ScratchFolder tree("vantoro-startup-stress-tree-");
    fCopyTreeWithEdition(tree, {{"<default_player param=\"false\"/>", "<default_player param=\"true\"/>"}});
    const ENGINE_WORLD world(fServiceSetup(tree / "Resources"));

    ASSERT_EQ(game::fOnEngineInit(nullptr, nullptr), 1) << kcMESSAGE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    long frames = 0;
    while (game::gGameState == 0 && std::chrono::steady_clock::now() < deadline) {
        kcFRAME_DT = 1.0f / 60.0f;
        game::fOnEngineUpdate(nullptr, nullptr);
        game::fOnEngineDraw(nullptr, nullptr);
        if (frames % 7 == 0) game::fOnEngineKeyDown(reinterpret_cast<void*>(1), nullptr);
        if (frames % 11 == 0) {
            game::fOnEngineDeactivate(nullptr, nullptr);
            game::fOnEngineActivate(nullptr, nullptr);
        }
        game::fOnEngineMouseMove(nullptr, nullptr);
        ++frames;
    }
    ASSERT_EQ(game::gGameState, 1);
    EXPECT_FALSE(game::fLoadingFailed());
    for (int i = 0; i < 60; ++i)
        game::fOnEngineDraw(nullptr, nullptr);
    EXPECT_TRUE(game::fGetWindowManager().fIsOpen("Title"));
    EXPECT_NE(game::fGetController().fGetCurrentPlayer(), nullptr) << "the default profile";
    game::fOnEngineClose(nullptr, nullptr);
    game::fOnEngineLoopEnd(nullptr, nullptr);
}
