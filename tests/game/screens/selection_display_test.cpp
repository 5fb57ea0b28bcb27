// The pack list and the level list drawn from the real data tree on a window under Xvfb: open
// and locked tiles, the sign on the last open pack, the level tiles' frames, numbers and stars.
#include <gtest/gtest.h>

#include "game/screens/TG_PAGES_PACK.h"
#include "game/screens/TG_WINDOW_PAGERS.h"
#include "gui/KC_GUI_ROOT.h"
#include "tests/game/screens/screens_world.h"
#include "tests/game/screens/shot_pixels.h"

namespace screens_test {
namespace {

constexpr uint32_t kcPAPER = 0xFFFDF8u;
constexpr uint32_t kcCORAL = 0xEE8A6Eu;
constexpr uint32_t kcSUN = 0xF6C85Fu;
constexpr uint32_t kcLOCK_GREY = 0x8D939Bu;

class SelectionDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
        world.fRestart();
        profile = game::fGetController().fCreatePlayer(L"Ann");
        game::fGetController().fSelectPlayer(profile);
        game::fGetController().fCloseTitle();
        world.fMove(1000, 600);
        world.fFrames(6);
    }
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    game::TG_PLAYER* profile = nullptr;
};

TEST_F(SelectionDisplay, ThePackListShowsOpenAndLockedPacks) {
    for (int p = 0; p < 4; ++p)
        for (auto& level : profile->fFindPack(p)->levels)
            level->fSetLocked(p >= 2);
    game::fGetController().fShowPacks();
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("packs");
    // Three tiles of 240 by 280 at x 242, 512 and 782: paper inside their borders.
    for (int x : {242, 512, 782}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(fNear(fAt(shot, x - 108, 384), kcPAPER));
        EXPECT_TRUE(fNear(fAt(shot, x + 108, 384), kcPAPER));
    }
    // The sign on the second pack, the last open one before a locked pack.
    EXPECT_GT(fCountNear(shot, 512 + 72, 384 + 80, 512 + 112, 384 + 120, kcCORAL), 200);
    EXPECT_LT(fCountNear(shot, 242 + 72, 384 + 80, 242 + 112, 384 + 120, kcCORAL), 10);
    // The first page's dot is the current one: the larger teal dot on the left.
    EXPECT_TRUE(fNear(fAt(shot, 512, 384 + 215), 0x4A9BA6u));
    // The third pack is locked: the lock over its picture, the stars and coins it needs below.
    EXPECT_GT(fCountNear(shot, 782 - 30, 384 - 40, 782 + 30, 384 + 20, kcLOCK_GREY), 100);
    EXPECT_LT(fCountNear(shot, 512 - 30, 384 - 40, 512 + 30, 384 + 20, kcLOCK_GREY), 20);
    EXPECT_GT(fCountNear(shot, 782 - 100, 384 + 90, 782 - 70, 384 + 120, kcSUN), 50);
    // The open second pack shows a star before its progress.
    EXPECT_GT(fCountNear(shot, 512 - 55, 384 + 85, 512 - 25, 384 + 115, kcSUN), 50);
}

TEST_F(SelectionDisplay, TheLevelListShowsStatesNumbersAndStars) {
    auto& levels = profile->fFindPack(0)->levels;
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i]->fSetLocked(i >= 3);
    levels[0]->stars = 3;
    levels[1]->stars = 1;
    game::fGetController().fShowLevels(0, false);
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("levels");
    // Tiles of 120 at x 216 + 148 i, rows at y 310 and 458. The first shows three earned stars,
    // the second one; the third is the next tile with a coral border; the fourth is locked.
    const int three = fCountNear(shot, 216 - 48, 310 + 24, 216 + 48, 310 + 52, kcSUN);
    const int one = fCountNear(shot, 364 - 48, 310 + 24, 364 + 48, 310 + 52, kcSUN);
    EXPECT_GT(one, 40);
    EXPECT_LT(one * 2, three);
    EXPECT_GT(fCountNear(shot, 512 - 60, 310 - 60, 512 + 60, 310 - 50, kcCORAL), 100);
    EXPECT_LT(fCountNear(shot, 216 - 60, 310 - 60, 216 + 60, 310 - 50, kcCORAL), 10);
    EXPECT_GT(fCountNear(shot, 660 - 20, 310 - 10, 660 + 20, 310 + 30, kcLOCK_GREY), 100);
    // The level numbers in white over the open tiles' pictures.
    EXPECT_GT(fCountNear(shot, 216 - 20, 310 - 25, 216 + 20, 310 + 5, 0xFFFFFFu), 20);
}

// Every pack open, Big world bought last: its tile, alone on the second page, carries the sign.
TEST_F(SelectionDisplay, TheLastPackOpenCarriesTheSign) {
    for (int p = 0; p < 4; ++p)
        for (auto& level : profile->fFindPack(p)->levels)
            level->fSetLocked(level->index != 0);
    game::fGetController().fShowPacks();
    world.fFrames(8);
    auto* packs = game::fGetWindowManager().fFind<game::TG_WINDOW_PACK>("Packs");
    ASSERT_NE(packs, nullptr);
    packs->fOnCommand(game::TG_WINDOW_PACK::ID_NEXT);
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("packs_all_open");
    game::gPages_Pack& pager = *packs->fGetPager();
    ASSERT_EQ(pager.fGetCurrentPage(), 1);
    KOR::KC_GUI_OBJECT* sign = pager.fGetTile(3)->gui->fFind(game::gPackItem::ID_SIGN);
    ASSERT_NE(sign, nullptr);
    const KS_VECTOR2 at = sign->transform->fGetWorld().fGetPositionXY();
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_GT(fCountNear(shot, x - 20, y - 20, x + 20, y + 20, kcCORAL), 200);
    packs->fOnCommand(game::TG_WINDOW_PACK::ID_PREV); // the later tests' tiles are on the first page
    world.fFrames(8);
}

// A pack just bought opens its level list on the first page, where its open level is, after
// another pack's list was left on its second page.
TEST_F(SelectionDisplay, ABoughtPackListsItsOpenLevelFirst) {
    profile->fFindPack(1)->levels[0]->fSetLocked(false);
    game::fGetController().fShowLevels(0, false);
    world.fFrames(8);
    auto* levels = game::fGetWindowManager().fFind<game::TG_WINDOW_LEVEL>("Levels");
    ASSERT_NE(levels, nullptr);
    levels->fOnCommand(game::TG_WINDOW_LEVEL::ID_NEXT);
    world.fFrames(8);
    game::fGetController().fShowPacks();
    world.fFrames(8);
    auto* packs = game::fGetWindowManager().fFind<game::TG_WINDOW_PACK>("Packs");
    ASSERT_NE(packs, nullptr);
    packs->fGetPager()->fOpenPack(1); // as its tile does
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("levels_bought_pack");
    // The first tile, the pack's one open level, is the next tile: a coral border, no lock.
    EXPECT_GT(fCountNear(shot, 216 - 60, 310 - 60, 216 + 60, 310 - 50, kcCORAL), 100);
    EXPECT_LT(fCountNear(shot, 216 - 20, 310 - 10, 216 + 20, 310 + 30, kcLOCK_GREY), 20);
    // The first page's dot is the current one.
    EXPECT_TRUE(fNear(fAt(shot, 512, 384 + 215), 0x4A9BA6u));
}

TEST_F(SelectionDisplay, TheTrophyListShowsPicturesCoinsAndTexts) {
    game::fGetController().fShowPackBars();
    game::fGetController().fShowTrophies();
    world.fFrames(8);
    const std::vector<uint32_t> shot = world.fShot("trophies");
    // Six tiles to a page, three across (x 224, 512, 800) in two rows (y 276, 492): the closed
    // picture's grey, the coin above its right half and the title below it in dark teal.
    for (int x : {224, 512, 800})
        for (int y : {276, 492}) {
            SCOPED_TRACE(testing::Message() << x << " " << y);
            EXPECT_GT(fCountNear(shot, x - 40, y - 40, x + 40, y + 40, 0xC9CDD2u), 300);
            EXPECT_GT(fCountNear(shot, x - 36, y - 76, x + 4, y - 36, kcSUN), 100);
            EXPECT_GT(fCountNear(shot, x - 100, y + 56, x + 100, y + 76, 0x2F6E78u), 20);
        }
}

} // namespace
} // namespace screens_test
