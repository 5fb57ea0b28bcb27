// A 10x10 level part-solved on a window under Xvfb: the clue panels with crossed clues, opened,
// crossed and wrong cells, the hover bars, the card with the counter and the mistake slots, and
// the controls at the right of the board.
#include <gtest/gtest.h>

#include "core/KC_RANDOM.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_GAMEPLAY.h"
#include "tests/game/screens/screens_world.h"
#include "tests/game/screens/shot_pixels.h"

namespace {

using screens_test::SCREENS_WORLD;

using screens_test::fAt;
using screens_test::fNear;
constexpr int kcTOLERANCE = 10;

TEST(LevelDisplay, APartSolvedTenByTenBoardWithItsHudAndControls) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    KC_RANDOM random(0); // the bonus trail's particles draw from it
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    game::TG_PLAYER* player = controller.fCreatePlayer(L"Ann");
    player->passed_tutorial = true;
    controller.fSelectPlayer(player);
    if (game::gLevelScreen == nullptr) game::gLevelScreen = game::fNewLevelScreen();
    controller.fSetGameplay(game::gLevelScreen);
    auto* screen = dynamic_cast<game::TG_GAMEPLAY*>(game::gLevelScreen);
    ASSERT_NE(screen, nullptr);
    game::fGetWindowManager().fHideAll();
    world.fFrames(8);
    ASSERT_TRUE(controller.fStartLevel(0, 1)) << kcMESSAGE;
    ASSERT_EQ(screen->fGetLayout().grid, KS_POINT2(10, 10));
    world.fFrames(4);

    game::TG_PROCESS& board = screen->fGetBoard();
    const auto at = [&](int row, int col) { return board.fCell(row, col)->fGetPosition(); };
    const auto drag = [&](int row, int c0, int c1) {
        world.fDrag(static_cast<int>(at(row, c0).x), static_cast<int>(at(row, c0).y),
                    static_cast<int>(at(row, c1).x), static_cast<int>(at(row, c1).y));
        world.fFrames(2);
    };
    // Rows 0 to 3: every run of filled cells filled; the last row: its empty cells crossed.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 10;) {
            if (!board.fCell(row, col)->fIsFilled()) {
                ++col;
                continue;
            }
            int end = col;
            while (end + 1 < 10 && board.fCell(row, end + 1)->fIsFilled())
                ++end;
            drag(row, col, end);
            col = end + 1;
        }
    }
    screen->fGetControlBar().fGetCheckMode().fSetChecked(false); // crossing with the left button
    world.fFrames(3);
    for (int col = 0; col < 10; ++col)
        if (!board.fCell(9, col)->fIsFilled()) drag(9, col, col);
    int wrong = -1;
    for (int col = 0; col < 10 && wrong < 0; ++col)
        if (board.fCell(6, col)->fIsFilled()) wrong = col;
    ASSERT_GE(wrong, 0);
    drag(6, wrong, wrong); // a cross on a picture cell: one mistake
    screen->fGetControlBar().fGetCheckMode().fSetChecked(true);
    world.fFrames(12);
    world.fMove(static_cast<int>(at(7, 6).x), static_cast<int>(at(7, 6).y));
    world.fFrames(2);
    EXPECT_EQ(screen->fGetResult().errors, 1);

    const std::vector<uint32_t> shot = world.fShot("level_10x10");
    // An opened picture cell is ink; the card at the right is paper; the switch stands at x 937.
    KS_VECTOR2 filled;
    for (int col = 0; col < 10; ++col)
        if (board.fCell(0, col)->fIsFilled()) filled = at(0, col);
    EXPECT_TRUE(fNear(fAt(shot, static_cast<int>(filled.x), static_cast<int>(filled.y)), 0x2F6E78u, 40));
    EXPECT_TRUE(fNear(fAt(shot, 990, 140), 0xFFFDF8u, kcTOLERANCE));
    EXPECT_FALSE(fNear(fAt(shot, 937, 322), 0x444444u, kcTOLERANCE));
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
}

TEST(LevelDisplay, TheFirstLevelOpensWithTheTutorialPanel) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    KC_RANDOM random(0);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    controller.fSelectPlayer(controller.fCreatePlayer(L"Bob"));
    if (game::gLevelScreen == nullptr) game::gLevelScreen = game::fNewLevelScreen();
    controller.fSetGameplay(game::gLevelScreen);
    game::fGetWindowManager().fHideAll();
    world.fFrames(8);
    ASSERT_TRUE(controller.fStartLevel(0, 0)) << kcMESSAGE;
    world.fMove(600, 360);
    world.fFrames(6);
    const std::vector<uint32_t> shot = world.fShot("level_tutorial");
    // The panel's paper under the board, its text in ink.
    EXPECT_TRUE(fNear(fAt(shot, 700, 740), 0xFFFDF8u, kcTOLERANCE));
    int ink = 0;
    for (int x = 292; x < 800; ++x)
        if (fNear(fAt(shot, x, 678), 0x3D4451u, 60)) ++ink;
    EXPECT_GT(ink, 10);
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
}

TEST(LevelDisplay, TheTutorialLocksOnlyTheCellsThePlayerHasNotOpened) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    KC_RANDOM random(0);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    controller.fSelectPlayer(controller.fCreatePlayer(L"Cid"));
    if (game::gLevelScreen == nullptr) game::gLevelScreen = game::fNewLevelScreen();
    controller.fSetGameplay(game::gLevelScreen);
    game::fGetWindowManager().fHideAll();
    world.fFrames(8);
    ASSERT_TRUE(controller.fStartLevel(0, 0)) << kcMESSAGE;
    world.fFrames(4);
    game::TG_PROCESS& board = dynamic_cast<game::TG_GAMEPLAY*>(game::gLevelScreen)->fGetBoard();
    const auto at = [&](int row, int col) {
        const KS_VECTOR2 p = board.fCell(row, col)->fGetPosition();
        return KS_POINT2(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The first step asks for the second row; the next one blocks every cell of the board.
    world.fDrag(at(1, 0).x, at(1, 0).y, at(1, 4).x, at(1, 4).y);
    world.fFrames(12);
    world.fMove(1000, 740);
    world.fFrames(2);
    ASSERT_TRUE(board.fCell(1, 0)->blocked);
    const std::vector<uint32_t> shot = world.fShot("level_tutorial_opened");
    for (int col = 0; col < 5; ++col) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(fNear(fAt(shot, at(1, col).x, at(1, col).y), 0x2F6E78u, 40))
            << "the filled cell, unlocked";
        EXPECT_TRUE(fNear(fAt(shot, at(0, col).x, at(0, col).y + 4), 0x8E939Bu, 40))
            << "a closed cell's lock";
    }
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
}

} // namespace
