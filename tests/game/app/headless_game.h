// Test helper: the game driven by its engine handlers without window or sound, on the null render
// device and a fixed frame clock, in a test process started in a folder that holds Resources (the
// handlers' state lives for the whole process, so each run is a child process of its own).
#pragma once

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_TIMER.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/TG_ENTRY.h"
#include "game/app/TG_GAME_STATE.h"
#include "platform/pf_null_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

constexpr float kHEADLESS_DT = 0.125f;

// The engine objects the service would make, without window or sound.
struct HEADLESS_ENGINE {
    HEADLESS_ENGINE() : render(std::unique_ptr<pf::RenderDevice>(new pf::NullDevice())) {
        // The service makes the working folder's Resources the current folder, as for the game.
        const std::string resources = std::filesystem::current_path().string() + "/Resources";
        render.fInit(nullptr, 0.0f, 1.0f);
        kcGAME = KC_GAME::fGetGame();
        kcRENDER = &render;
        kcRESOURCES = &repository;
        kcTIMER = &timer;
        kcGAME->running = 1;
        KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesDir(resources + "/");
        std::filesystem::current_path(resources);
    }
    ~HEADLESS_ENGINE() {
        kcRESOURCES = nullptr;
        kcRENDER = nullptr;
        kcTIMER = nullptr;
    }
    KC_INPUT input;
    KC_RENDER render;
    KC_RESOURCE_REPOSITORY repository;
    KC_TIMER timer;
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
