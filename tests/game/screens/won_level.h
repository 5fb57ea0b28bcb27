// A first level won on the real level screen through the controller, for the runs that follow a
// win: a fresh profile "Ann" past the tutorial plays level 1 of pack 1 with the mouse, line by
// line, on fixed frames; the level screen is the one the load routine makes.
//
// The heart of level 1:   . # . # .
//                         # # # # #
//                         # # # # #
//                         . # # # .
//                         . . # . .
#pragma once

#include <functional>

#include "core/KC_RANDOM.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/app/TG_PLAYER.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_GAMEPLAY.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {

// Within the engine's cap on a time step, and summing without rounding.
constexpr float kcLEVEL_DT = 1.0f / 32.0f;

template <bool DISPLAY> class WON_LEVEL_TEST : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
        world.fRestart();
        kcRANDOM = &random;
        world.frameTime = kcLEVEL_DT;
        // One level screen for the process: it keeps its textures while the world's renderer lives.
        if (game::gLevelScreen == nullptr) game::gLevelScreen = game::fNewLevelScreen();
        screen = dynamic_cast<game::TG_GAMEPLAY*>(game::gLevelScreen);
        ASSERT_NE(screen, nullptr);
        controller.fSetGameplay(screen);
        player = controller.fCreatePlayer(L"Ann");
        ASSERT_NE(player, nullptr);
        player->passed_tutorial = true;
        controller.fSelectPlayer(player);
        controller.fCloseTitle();
        world.fMove(1000, 740);
        world.fFrames(16);
    }
    void TearDown() override {
        windows.fHideAll();
        world.fFrames(16);
        controller.fUnloadLevel();
        controller.fUnloadGameplayTextures();
        controller.fSetGameplay(nullptr);
        kcRANDOM = nullptr;
        world.frameTime = kcDT;
    }

    // Starts level 1 and fills its picture, one line at a time; false when it does not start.
    bool fPlayFirstLevel() {
        if (!controller.fStartLevel(0, 0)) return false;
        world.fFrames(30);
        const int lines[][3] = {{1, 0, 4}, {0, 1, 1}, {0, 3, 3}, {2, 0, 4}, {3, 1, 3}, {4, 2, 2}};
        for (const auto& line : lines)
            fDragRow(line[0], line[1], line[2]);
        return screen->fIsFinished();
    }
    // Fills the cells of one row from one column to another with the left button.
    void fDragRow(int row, int fromCol, int toCol) {
        fPointAt(row, fromCol);
        world.fPress();
        world.fFrame();
        fPointAt(row, toCol);
        world.fFrame();
        world.fRelease();
        world.fFrames(5);
    }
    // Frames until the condition holds, at most the given number; true when it held.
    bool fAwait(const std::function<bool()>& condition, int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            world.fFrame();
        }
        return condition();
    }

    SCREENS_WORLD& world = SCREENS_WORLD::fGet(DISPLAY);
    KC_RANDOM random{0}; // the engine's generator, seeded: the bonus and hint picks repeat
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
    game::TG_GAMEPLAY* screen = nullptr;
    game::TG_PLAYER* player = nullptr;

private:
    void fPointAt(int row, int col) {
        const KS_VECTOR2 at = screen->fGetBoard().fCell(row, col)->fGetPosition();
        world.fMove(static_cast<int>(at.x), static_cast<int>(at.y));
    }
};

} // namespace screens_test
