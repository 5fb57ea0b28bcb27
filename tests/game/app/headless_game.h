// Test helper: the game driven by its engine handlers without window or sound, on the null render
// device and a fixed frame clock, in a test process started in a folder that holds Resources (the
// handlers' state lives for the whole process, so each run is a child process of its own).
#pragma once

#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/TG_ENTRY.h"
#include "game/app/TG_GAME_STATE.h"
#include "tests/support/engine_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

constexpr float kHEADLESS_DT = 0.125f;

// The engine objects the service would make, without window or sound, for the game's handlers in
// the working folder's Resources.
struct HEADLESS_ENGINE : ENGINE_WORLD {
    HEADLESS_ENGINE() : ENGINE_WORLD(fServiceSetup(std::filesystem::current_path().string() + "/Resources")) {
        kcGAME->running = 1;
    }
};

// One update and one drawn frame of the engine's loop.
inline void Frame() {
    kcFRAME_DT = kHEADLESS_DT;
    game::fOnEngineUpdate(nullptr, nullptr);
    game::fOnEngineDraw(nullptr, nullptr);
}

// Skips the splash and runs frames until the game phase.
inline void StartGame() {
    game::fOnEngineKeyDown(reinterpret_cast<void*>(1), nullptr);
    game::gLoaderScreen->fWaitForRoutine();
    for (int frame = 0; frame < 100 && game::gGameState == 0; ++frame)
        Frame();
    ASSERT_EQ(game::gGameState, 1);
}
