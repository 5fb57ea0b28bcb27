// The layouts a new player meets first, drawn from the real data tree at 1024 x 768 on a window
// under Xvfb: the pack tiles' figures beside their icons and a lone pack in the middle of its
// page, the trophy texts clear of the page arrows, the second-chance question inside its dialog,
// the training page in the middle of the screen with its picture on its panel, and the note of
// the reset-selection button where its file places it.
#include <gtest/gtest.h>

#include "game/app/TG_PLAYER.h"
#include "game/app/TG_PROGRESS.h"
#include "game/screens/TG_WINDOW_PAGERS.h"
#include "gui/KC_GUI_IMAGE.h"
#include "tests/game/screens/screens_world.h"
#include "tests/game/screens/shot_pixels.h"

namespace screens_test {
namespace {

constexpr uint32_t kcINK = 0x3D4451u; // the texts' dark grey
constexpr uint32_t kcPAPER = 0xFFFDF8u;
constexpr uint32_t kcFRAME = 0xBFE0E3u;
constexpr uint32_t kcPICTURE_PAPER = 0xF7F3EAu; // the training picture's

// The glyphs' solid middles, over paper and pictures alike; the pictures' own dark greys and teals
// are further from it.
constexpr int kcINK_TOLERANCE = 24;
int fCountInk(const std::vector<uint32_t>& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (fNear(fAt(shot, x, y), kcINK, kcINK_TOLERANCE)) ++n;
    return n;
}
// The first column from x towards step (+1 or -1) whose pixel on the row is near the colour; -1 when none.
int fFind(const std::vector<uint32_t>& shot, int y, int x, int step, uint32_t rgb, int tolerance = 8) {
    for (; x >= 0 && x < 1024; x += step)
        if (fNear(fAt(shot, x, y), rgb, tolerance)) return x;
    return -1;
}

class LayoutDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
        world.fRestart();
        profile = controller.fCreatePlayer(L"Ann");
        controller.fSelectPlayer(profile);
        controller.fCloseTitle();
        world.fMove(1000, 600);
        world.fFrames(6);
    }
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    game::TG_PLAYER* profile = nullptr;
};

TEST_F(LayoutDisplay, PackFiguresStandBesideTheirIconsAndALonePackInTheMiddle) {
    for (auto& pack : profile->packs)
        for (auto& level : pack->levels)
            level->fSetLocked(pack != profile->packs.front());
    controller.fShowPacks();
    world.fFrames(8);
    world.fClick(972, 394, 12);
    const std::vector<uint32_t> shot = world.fShot("layout_lone_pack");
    // The fourth pack alone on the second page, in the middle: paper inside both its sides.
    EXPECT_TRUE(fNear(fAt(shot, 512 - 108, 384), kcPAPER));
    EXPECT_TRUE(fNear(fAt(shot, 512 + 108, 384), kcPAPER));
    EXPECT_FALSE(fNear(fAt(shot, 242 - 108, 384), kcPAPER));
    // Its row of what opens it, 110 stars and 300 coins: the star and the coin (the pictures beside
    // the figures in the tile's tree) hold no ink, and each figure has ink right of its icon.
    auto* packs = game::fGetWindowManager().fFind<game::TG_WINDOW_PACK>("Packs");
    ASSERT_NE(packs, nullptr);
    KOR::KC_GUI_OBJECT* needed = packs->pager->fGetTile(3)->gui->fFind(game::gPackItem::ID_STARS_NEEDED);
    ASSERT_NE(needed, nullptr);
    int icons = 0;
    for (KOR::KC_GUI_OBJECT* icon : needed->parent->children) {
        if (dynamic_cast<KOR::KC_GUI_IMAGE*>(icon) == nullptr) continue;
        const KS_VECTOR2 at = icon->transform->fGetWorld().fGetPositionXY();
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        const int w = static_cast<int>(icon->fGetWidth()) / 2, h = static_cast<int>(icon->fGetHeight()) / 2;
        SCOPED_TRACE(testing::Message() << "icon at " << x << " " << y);
        EXPECT_EQ(fCountInk(shot, x - w, y - h, x + w, y + h), 0);
        EXPECT_GT(fCountInk(shot, x + w + 1, y - 10, x + w + 50, y + 10), 40);
        ++icons;
    }
    EXPECT_EQ(icons, 2);
    // Back to the first page for the tests that follow.
    world.fClick(52, 394, 12);
}

TEST_F(LayoutDisplay, TrophyTextsKeepClearOfThePageArrows) {
    controller.fShowPackBars();
    controller.fShowTrophies();
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("layout_trophies");
    // The arrows (64 by 64 about x 52 and 972, y 394) hold no ink; the top row's descriptions
    // beside them do.
    EXPECT_EQ(fCountInk(shot, 20, 362, 84, 426), 0);
    EXPECT_EQ(fCountInk(shot, 940, 362, 1004, 426), 0);
    EXPECT_GT(fCountInk(shot, 90, 350, 360, 390), 100);
    EXPECT_GT(fCountInk(shot, 664, 350, 936, 390), 100);
}

TEST_F(LayoutDisplay, TheSecondChanceQuestionStaysInsideItsDialog) {
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
    windows.fShow("Confirm_SecondChanceBuy");
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("layout_second_chance");
    // The question's row: the dialog's frame on both sides, the ink well inside them.
    int y = 300;
    while (y < 468 && fCountInk(shot, 300, y, 724, y) == 0)
        ++y;
    ASSERT_LT(y, 468) << "no question drawn";
    const int row = y + 6;
    const int left = fFind(shot, row, 512, -1, kcFRAME);
    const int right = fFind(shot, row, 512, +1, kcFRAME);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    int first = 1024, last = -1;
    for (int x = left; x <= right; ++x)
        if (fCountInk(shot, x, y, x, y + 14) > 0) {
            first = std::min(first, x);
            last = std::max(last, x);
        }
    EXPECT_GE(first - left, 12) << left << " " << first;
    EXPECT_GE(right - last, 12) << last << " " << right;
}

TEST_F(LayoutDisplay, TheTrainingPageSitsInTheMiddleWithItsPictureOnItsPanel) {
    controller.fShowPackBars();
    game::fGetWindowManager().fShow("Training");
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("layout_training");
    // The panel's paper on the row between its text and its picture, from its middle out to the
    // frame on either side: as far left of the screen's middle as right of it.
    int left = 512, right = 512;
    while (left > 0 && fNear(fAt(shot, left - 1, 440), kcPAPER, 4))
        --left;
    while (right < 1023 && fNear(fAt(shot, right + 1, 440), kcPAPER, 4))
        ++right;
    EXPECT_LE(std::abs((left + right) / 2 - 512), 2) << left << " " << right;
    EXPECT_GT(right - left, 600);
    // The picture's own paper about the middle, and the panel's paper between the picture and the
    // panel's right frame.
    int minX = 1024, maxX = -1;
    for (int y = 440; y < 640; ++y)
        for (int x = left; x <= right; ++x)
            if (fNear(fAt(shot, x, y), kcPICTURE_PAPER, 3)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_LE(minX, maxX);
    EXPECT_LE(std::abs((minX + maxX) / 2 - 512), 2) << minX << " " << maxX;
    for (int x = right - 20; x < right - 6; ++x)
        EXPECT_TRUE(fNear(fAt(shot, x, 524), kcPAPER, 4)) << x;
}

TEST_F(LayoutDisplay, TheResetNoteStandsWhereItsFilePutsIt) {
    game::fGetWindowManager().fShow("GP_FeedBack_Reset");
    world.fFrames(4);
    const std::vector<uint32_t> shot = world.fShot("layout_reset_note");
    // Its card's paper about (930, 650), with the text on it; none in the top-left corner.
    EXPECT_GT(fCountNear(shot, 860, 615, 1000, 685, kcPAPER), 6000);
    EXPECT_GT(140 * 70 - fCountNear(shot, 860, 615, 1000, 685, kcPAPER), 300);
    EXPECT_EQ(fCountNear(shot, 0, 0, 100, 60, kcPAPER), 0);
}

} // namespace
} // namespace screens_test
