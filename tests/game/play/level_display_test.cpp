// Levels on the level screen under Xvfb with the real data tree: a 10x10 level part-solved (the
// clue panels with crossed clues, opened, crossed and wrong cells, the hover bars, the card with
// the counter and the mistake slots, the controls at the right of the board), the clue numbers and
// their crossings on 10x10 and 15x15 boards, a press in the gap between two blocks, and the
// tutorial's panel and blocks on the first level.
#include <gtest/gtest.h>

#include "core/KC_FONT.h"
#include "core/KC_RANDOM.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_GAMEPLAY.h"
#include "tests/game/screens/screens_world.h"
#include "tests/game/screens/shot_pixels.h"

#include <algorithm>
#include <set>

namespace {

using screens_test::SCREENS_WORLD;

using screens_test::fAt;
using screens_test::fNear;
constexpr int kcTOLERANCE = 10;

// A first start, a new profile and the level of the pack on screen with every window closed; null
// when the level does not start.
game::TG_GAMEPLAY* fStartLevel(SCREENS_WORLD& world, const wchar_t* name, bool tutorialPassed, int level,
                               int pack) {
    world.fRestart();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    game::TG_PLAYER* player = controller.fCreatePlayer(name);
    player->passed_tutorial = tutorialPassed;
    controller.fSelectPlayer(player);
    if (game::gLevelScreen == nullptr) game::gLevelScreen = game::fNewLevelScreen();
    controller.fSetGameplay(game::gLevelScreen);
    game::fGetWindowManager().fHideAll();
    world.fFrames(8);
    if (!controller.fStartLevel(level, pack)) return nullptr;
    world.fFrames(4);
    return dynamic_cast<game::TG_GAMEPLAY*>(game::gLevelScreen);
}

void fLeaveLevel() {
    game::fGetController().fUnloadLevel();
    game::fGetController().fUnloadGameplayTextures();
}

KS_POINT2 fCentre(const game::TG_PROCESS& board, int row, int col) {
    const KS_VECTOR2 p = board.fCell(row, col)->fGetPosition();
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// Opens every cell of the row with its right action, one cell at a time, as a player's clicks.
void fSolveRow(SCREENS_WORLD& world, game::TG_GAMEPLAY& screen, int row) {
    game::TG_PROCESS& board = screen.fGetBoard();
    game::TG_CHECK_MODE& mode = screen.fGetControlBar().fGetCheckMode();
    for (int col = 0; col < screen.fGetLayout().grid.x; ++col) {
        mode.fSetChecked(board.fCell(row, col)->fIsFilled());
        const KS_POINT2 at = fCentre(board, row, col);
        world.fClick(at.x, at.y, 1);
    }
    mode.fSetChecked(true);
    world.fFrames(12);
}

// The box around the pixels near a colour within a rectangle; empty (right < left) when none is.
struct BOX {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool fEmpty() const { return right < left; }
    bool fWithin(const BOX& outer, int margin) const {
        return left >= outer.left - margin && right <= outer.right + margin && top >= outer.top - margin &&
               bottom <= outer.bottom + margin;
    }
};
template <class TEST>
BOX fBoxOf(const std::vector<uint32_t>& shot, int x0, int y0, int x1, int y1, TEST test) {
    BOX box;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (test(fAt(shot, x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}
constexpr uint32_t kcINK = 0x3D4451u;     // a clue number
constexpr uint32_t kcCROSSED = 0xC9CDD2u; // a crossed clue number
constexpr uint32_t kcFRAME = 0x4A9BA6u;   // the board's frame
bool fIsCoral(uint32_t c) {
    const int red = static_cast<int>(c >> 16), green = static_cast<int>((c >> 8) & 0xFF),
              blue = static_cast<int>(c & 0xFF);
    return red > 0xD0 && red - green > 0x28 && red - blue > 0x40;
}

template <class TEST> int fCount(const std::vector<uint32_t>& shot, const BOX& area, TEST test) {
    int n = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            n += test(fAt(shot, x, y)) ? 1 : 0;
    return n;
}

// The crossings of a panel lie on their numbers: along each line with crossings (a band one cell
// wide across the ear), the coral stays within the box of the line's crossed numbers, and no coral
// of the ear lies outside those bands.
void fExpectCrossingsOnNumbers(const std::vector<uint32_t>& shot, const game::TG_NUMBER_PANEL& panel,
                               bool rows, const BOX& ear, int step) {
    std::set<int> lines;
    for (int i = 0; i < panel.fGetCrossingCount(); ++i) {
        const KS_VECTOR2 p = panel.fGetCrossing(i).fGetTransform()->fGetPositionXY();
        lines.insert(static_cast<int>(rows ? p.y : p.x));
    }
    ASSERT_FALSE(lines.empty());
    int inBands = 0;
    for (int line : lines) {
        SCOPED_TRACE(::testing::Message() << (rows ? "row at y " : "column at x ") << line);
        BOX band = ear;
        (rows ? band.top : band.left) = line - step / 2;
        (rows ? band.bottom : band.right) = line + step / 2 - 1;
        const BOX number = fBoxOf(shot, band.left, band.top, band.right, band.bottom,
                                  [](uint32_t c) { return fNear(c, kcCROSSED, 6); });
        const BOX slash = fBoxOf(shot, band.left, band.top, band.right, band.bottom, fIsCoral);
        ASSERT_FALSE(number.fEmpty());
        ASSERT_FALSE(slash.fEmpty());
        EXPECT_TRUE(slash.fWithin(number, 2))
            << "slash " << slash.left << ".." << slash.right << " x " << slash.top << ".." << slash.bottom
            << ", numbers " << number.left << ".." << number.right << " x " << number.top << ".."
            << number.bottom;
        inBands += fCount(shot, band, fIsCoral);
    }
    EXPECT_EQ(fCount(shot, ear, fIsCoral), inBands) << "coral between the lines";
}

TEST(LevelDisplay, APartSolvedTenByTenBoardWithItsHudAndControls) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    KC_RANDOM random(0); // the bonus trail's particles draw from it
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    game::TG_GAMEPLAY* screen = fStartLevel(world, L"Ann", true, 0, 1);
    ASSERT_NE(screen, nullptr) << kcMESSAGE;
    ASSERT_EQ(screen->fGetLayout().grid, KS_POINT2(10, 10));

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
    fLeaveLevel();
}

// Rows whose clues are two-digit numbers, and crossed clues, on a 10x10 and a 15x15 board.
TEST(LevelDisplay, ClueNumbersStandWholeBesideTheFrameAndCrossingsOnTheirNumbers) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    KC_RANDOM random(0);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    struct CASE {
        int pack, level;
        const char* shot;
    };
    // Countryside's first level has rows of one 10; Big world's twelfth has a row of 10 and 1.
    for (const CASE c : {CASE{1, 0, "clues_10x10"}, CASE{3, 11, "clues_15x15"}}) {
        SCOPED_TRACE(c.shot);
        game::TG_GAMEPLAY* screen = fStartLevel(world, L"Dee", true, c.level, c.pack);
        ASSERT_NE(screen, nullptr) << kcMESSAGE;
        game::TG_PROCESS& board = screen->fGetBoard();
        const game::TG_BOARD_LAYOUT& layout = screen->fGetLayout();
        const auto& rows = board.fGetClues().fGetRows();
        // The rows with a two-digit clue stay open; every other row whose cells lie within the
        // first block is solved, which crosses its clues and those of the columns it completes.
        std::vector<int> wide;
        for (int row = 0; row < layout.grid.y; ++row) {
            const bool twoDigits = std::any_of(rows[row].begin(), rows[row].end(),
                                               [](const game::TG_CLUE* clue) { return clue->length >= 10; });
            if (twoDigits)
                wide.push_back(row);
            else if (row < layout.block.y)
                fSolveRow(world, *screen, row);
        }
        ASSERT_FALSE(wide.empty());
        world.fMove(1000, 740);
        world.fFrames(4);
        const std::vector<uint32_t> shot = world.fShot(c.shot);
        const int corner = static_cast<int>(layout.corner.x);
        for (int row : wide) {
            SCOPED_TRACE(::testing::Message() << "row " << row);
            const int y = fCentre(board, row, 0).y;
            // The frame's line left of the row, then the row's numbers left of it.
            const BOX frame =
                fBoxOf(shot, corner - 16, y, corner, y, [](uint32_t c) { return fNear(c, kcFRAME, 24); });
            ASSERT_FALSE(frame.fEmpty());
            const BOX ink = fBoxOf(shot, corner - 130, y - 10, frame.left - 1, y + 10,
                                   [](uint32_t c) { return fNear(c, kcINK, 40); });
            ASSERT_FALSE(ink.fEmpty());
            EXPECT_LE(ink.right, frame.left - 3) << "the nearest number clear of the frame";
            // Runs of columns without ink between the numbers: one fewer than the row has numbers.
            int gaps = 0;
            bool previous = true;
            for (int x = ink.left; x <= ink.right; ++x) {
                const bool inked = !fBoxOf(shot, x, y - 10, x, y + 10, [](uint32_t c) {
                                        return fNear(c, kcINK, 40);
                                    }).fEmpty();
                if (previous && !inked) ++gaps;
                previous = inked;
            }
            EXPECT_GE(gaps, static_cast<int>(rows[row].size()) - 1) << "numbers apart";
            if (rows[row].size() == 1) {
                EXPECT_GE(ink.right - ink.left + 1, 20) << "both digits";
            }
        }
        // The ears beside and above the board, the board's frame included.
        const int top = static_cast<int>(layout.corner.y);
        const int right = corner + layout.boardSize.x, bottom = top + layout.boardSize.y;
        const int step = static_cast<int>(layout.elSize.x);
        fExpectCrossingsOnNumbers(shot, board.fGetRowPanel(), true,
                                  BOX{corner - 130, top, corner - 1, bottom}, step);
        fExpectCrossingsOnNumbers(shot, board.fGetColumnPanel(), false,
                                  BOX{corner, top - 130, right, top - 1}, step);
        fLeaveLevel();
    }
}

// The highlight takes the last cell of a block while the mouse is in the gap after it; a press
// there opens that cell.
TEST(LevelDisplay, APressInTheGapBetweenBlocksTakesTheHighlightedCell) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    KC_RANDOM random(0);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    game::TG_GAMEPLAY* screen = fStartLevel(world, L"Eve", true, 0, 1);
    ASSERT_NE(screen, nullptr) << kcMESSAGE;
    game::TG_PROCESS& board = screen->fGetBoard();
    const game::TG_BOARD_LAYOUT& layout = screen->fGetLayout();
    const int last = layout.block.x - 1; // the last column of the first block
    int row = 0;
    while (row + 1 < layout.grid.y && !board.fCell(row, last)->fIsFilled())
        ++row;
    ASSERT_TRUE(board.fCell(row, last)->fIsFilled());
    const KS_POINT2 cell = fCentre(board, row, last);
    const int gapX = cell.x + static_cast<int>(layout.elSize.x) / 2 - layout.shiftBlock.x / 2; // mid-gap
    world.fMove(gapX - 1, cell.y);
    world.fMove(gapX, cell.y);
    world.fFrames(2);
    const std::vector<uint32_t> hovered = world.fShot("gap_hover");
    world.fPress();
    world.fRelease();
    world.fFrames(8);
    world.fMove(1000, 740);
    world.fFrames(2);
    const std::vector<uint32_t> shot = world.fShot("gap_click");
    EXPECT_TRUE(board.fCell(row, last)->fIsOpened());
    EXPECT_FALSE(board.fCell(row, last + 1)->fIsOpened());
    EXPECT_TRUE(fNear(fAt(shot, cell.x, cell.y), 0x2F6E78u, 40)) << "the highlighted cell opened";
    EXPECT_FALSE(fNear(fAt(hovered, cell.x, cell.y), 0x2F6E78u, 40));
    fLeaveLevel();
}

TEST(LevelDisplay, TheFirstLevelOpensWithTheTutorialPanel) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    KC_RANDOM random(0);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    ASSERT_NE(fStartLevel(world, L"Bob", false, 0, 0), nullptr) << kcMESSAGE;
    world.fMove(600, 360);
    world.fFrames(6);
    const std::vector<uint32_t> shot = world.fShot("level_tutorial");
    // The panel's paper under the board, its text in ink.
    EXPECT_TRUE(fNear(fAt(shot, 700, 740), 0xFFFDF8u, kcTOLERANCE));
    int ink = 0;
    for (int x = 292; x < 800; ++x)
        if (fNear(fAt(shot, x, 678), kcINK, 60)) ++ink;
    EXPECT_GT(ink, 10);
    fLeaveLevel();
}

TEST(LevelDisplay, TheTutorialLocksOnlyTheCellsThePlayerHasNotOpened) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    KC_RANDOM random(0);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    game::TG_GAMEPLAY* screen = fStartLevel(world, L"Cid", false, 0, 0);
    ASSERT_NE(screen, nullptr) << kcMESSAGE;
    game::TG_PROCESS& board = screen->fGetBoard();
    const auto at = [&](int row, int col) { return fCentre(board, row, col); };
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
    fLeaveLevel();
}

// With no hint left the store button stands in the hint button's place and shows the shop's cart
// (its basket's handle at the top left, two wheels with the button's teal between them), not a
// padlock.
TEST(LevelDisplay, WithNoHintLeftTheStoreButtonShowsTheShopsCart) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    game::TG_PLAYER* player = controller.fCreatePlayer(L"Ann");
    player->passed_tutorial = true;
    player->fSetItemCount(game::kITEM_START_HINT, 0);
    controller.fSelectPlayer(player);
    if (game::gLevelScreen == nullptr) game::gLevelScreen = game::fNewLevelScreen();
    controller.fSetGameplay(game::gLevelScreen);
    game::fGetWindowManager().fHideAll();
    world.fFrames(8);
    ASSERT_TRUE(controller.fStartLevel(0, 0)) << kcMESSAGE;
    world.fMove(1000, 740);
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("store_button");
    // The button's cell of 64 pixels is centred at (937, 424).
    constexpr int kcLEFT = 937 - 32, kcTOP = 424 - 32;
    constexpr uint32_t kcWHITE = 0xFFFFFFu, kcTEAL = 0x4A9BA6u;
    EXPECT_TRUE(fNear(fAt(shot, kcLEFT + 16, kcTOP + 19), kcWHITE, 40)) << "the handle";
    EXPECT_TRUE(fNear(fAt(shot, kcLEFT + 28, kcTOP + 41), kcWHITE, 40)) << "a wheel";
    EXPECT_TRUE(fNear(fAt(shot, kcLEFT + 42, kcTOP + 41), kcWHITE, 40)) << "a wheel";
    EXPECT_TRUE(fNear(fAt(shot, kcLEFT + 35, kcTOP + 41), kcTEAL, 24)) << "between the wheels";
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
}

} // namespace
