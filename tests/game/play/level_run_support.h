// A whole game around the level screen for scripted runs: the configuration and the controller's
// load routine on the assembled data tree (profiles kept in a scratch folder), the level screen
// the load routine makes, the loss questions as confirmation windows, and a player that moves the
// mouse, presses and releases through the controller with fixed 1/60 s frames, drawing each one.
#pragma once

#include "level_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_RANDOM.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/app/TG_PLAYER.h"
#include "game/app/TG_PROGRESS.h"
#include "game/app/gPlayerList.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_GAMEPLAY.h"
#include "game/play/TG_TUTORIAL.h"

#include <gtest/gtest.h>

#include <string>

class LEVEL_RUN : public ::testing::Test {
protected:
    ScratchFolder home{"vantoro-level-"};
    ScopedEnv dataHome{"XDG_DATA_HOME", home.path().c_str()};
    LEVEL_WORLD world;
    KC_RANDOM random{0}; // the engine's generator, seeded: the bonus and hint picks repeat
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    game::TG_GAMEPLAY* screen = nullptr;

    void SetUp() override {
        kcGAME = KC_GAME::fGetGame();
        game::fResetGameConfig();
        world.repository.fMount("");
        world.repository.fMount("data");
        ASSERT_TRUE(game::fLoadGameConfig("game.xml")) << kcMESSAGE;
        // The loss questions as plain confirmations, made before the scenes list so that its own
        // windows of those names, whose buttons would keep this test's input, are not made.
        for (const char* name : {"Confirm_SecondChance", "Confirm_SecondChanceBuy", "Confirm_Restart_Finish",
                                 "Confirm_Restart_NoHealth", "Confirm_Skip_Tutorial"})
            fAddQuestion(name);
        ASSERT_TRUE(controller.fLoadAll()) << kcMESSAGE;
        delete game::gLevelScreen; // it holds textures of an earlier test's renderer
        game::gLevelScreen = game::fNewLevelScreen();
        controller.fSetGameplay(game::gLevelScreen);
        screen = dynamic_cast<game::TG_GAMEPLAY*>(game::gLevelScreen);
        ASSERT_NE(screen, nullptr);
        controller.fSetSaveEnabled(true);
        static int runs = 0;
        game::TG_PLAYER* profile = controller.fCreatePlayer(L"tester " + std::to_wstring(++runs));
        ASSERT_NE(profile, nullptr);
        controller.fSelectPlayer(profile);
    }
    void TearDown() override {
        // No window of this test stays open into the next, and each gives its textures back while
        // this test's renderer lives.
        G_WINDOW_MANAGER& windows = game::fGetWindowManager();
        for (KOR_GF::G_WINDOW* window : windows.fGetOpenWindows())
            window->fHide(true);
        windows.fUpdate();
        windows.fUnloadAll(true);
        controller.fUnloadLevel();
        controller.fUnloadGameplayTextures();
        controller.fSetSaveEnabled(false);
        controller.fSelectPlayer(nullptr);
        controller.fSetGameplay(nullptr);
        delete game::gLevelScreen;
        game::gLevelScreen = nullptr;
    }

    static void fAddQuestion(const char* name) {
        if (game::fGetWindowManager().fFind(name) != nullptr) return;
        pugi::xml_document document;
        const std::string text = std::string("<window _type=\"G_WINDOW_CONFIRM\" _name=\"") + name +
                                 "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _modal=\"1\" "
                                 "layer=\"10\"><GUI/></window>";
        document.load_string(text.c_str());
        game::fGetWindowManager().fAdd(new KOR_GF::G_WINDOW_CONFIRM(document.document_element()));
    }
    KOR_GF::G_WINDOW_CONFIRM* fQuestion(const char* name) {
        return dynamic_cast<KOR_GF::G_WINDOW_CONFIRM*>(game::fGetWindowManager().fFindOpen(name));
    }

    game::TG_PLAYER& fPlayer() { return *controller.fGetCurrentPlayer(); }
    game::TG_ELEMENT& fCell(int row, int col) { return *screen->fGetBoard().fCell(row, col); }

    void fFrames(int n) {
        for (int i = 0; i < n; ++i) {
            controller.fUpdate();
            controller.fDraw();
            world.fClearBatch();
            // A trophy earned in an earlier run pops up and pauses the level; the player closes it.
            if (game::fGetWindowManager().fIsOpen("Trophy_Get")) {
                game::fGetWindowManager().fHide("Trophy_Get", true);
                controller.fResumeGameplay();
            }
        }
    }
    void fMoveTo(KS_VECTOR2 at) {
        world.input.fNextFrame();
        world.fMouseAt(static_cast<int>(at.x), static_cast<int>(at.y));
        controller.fOnMouseMove();
    }
    // A button goes down or up as the input object and the controller see it (1 left, 2 right).
    void fDown(int button = 1) {
        world.input.fNextFrame();
        world.input.keys[button] = KC_INPUT::kcKEY_PRESSED;
        controller.fOnMouseDown(button);
    }
    void fUp(int button = 1) {
        world.input.fNextFrame();
        world.input.keys[button] = KC_INPUT::kcKEY_RELEASED;
        controller.fOnMouseUp(button);
    }
    // Press on one cell, drag to another, release; a frame between each step.
    void fDrag(int r0, int c0, int r1, int c1, int button = 1) {
        fMoveTo(fCell(r0, c0).fGetPosition());
        fDown(button);
        fFrames(1);
        fMoveTo(fCell(r1, c1).fGetPosition());
        fFrames(1);
        fUp(button);
        fFrames(1);
    }
    void fClick(KS_VECTOR2 at, int button = 1) {
        fMoveTo(at);
        fDown(button);
        fFrames(1);
        fUp(button);
        fFrames(1);
    }
    KS_VECTOR2 fHintButton() {
        const KOR::KS_TRANSFORM3 w =
            screen->fGetControlBar().fGetHint().fGetSprite().fGetTransform()->fGetWorld();
        return {w.position.x, w.position.y};
    }
    int fOpenedFilled() const { return static_cast<int>(screen->fGetBoard().fGetOpenedFilled().size()); }
};
