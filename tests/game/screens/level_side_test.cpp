// Scripted runs of the level-side windows on the real data tree: the pause menu, with a level
// screen double that logs what the controller asks of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/G_WINDOW_CONFIRM.h"
#include "game/app/TG_PROGRESS.h"
#include "game/screens/TG_WINDOW_GAME_MENU.h"
#include "tests/game/app/controller_test_support.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {
namespace {

// Screen points of the widgets, from the window files (windows sit at the screen centre).
constexpr int kcCX = 512;
constexpr int kcCY = 384;

class LevelSideTest : public TitleSideTest {
protected:
    void SetUp() override {
        TitleSideTest::SetUp();
        game::TG_GAME_CONTROLLER& controller = game::fGetController();
        controller.fSetGameplay(&level);
        player = controller.fCreatePlayer(L"Ann");
        ASSERT_NE(player, nullptr);
        controller.fSelectPlayer(player);
        controller.fCloseTitle();
        game::TG_PACK_PROGRESS* pack = controller.fGetTemplatePlayer().fFindPack(0);
        ASSERT_NE(pack, nullptr);
        firstLevel = pack->fGetLevel(0)->fGetId();
        ASSERT_TRUE(controller.fStartLevel(firstLevel, 0));
        world.fFrames(4);
        log.clear();
    }
    void TearDown() override { game::fGetController().fSetGameplay(nullptr); }

    bool fLogged(const std::string& call) const { return std::find(log.begin(), log.end(), call) != log.end(); }
    // The pause control: the level pauses, then the menu opens.
    void fPause() {
        game::fGetController().fPauseGameplay();
        game::fGetWindowManager().fShow("GP_Menu");
        world.fFrames(6);
    }
    int fHearts() const { return player->fGetHeartTimer().count; }

    CALL_LOG log;
    FAKE_LEVEL level{log};
    game::TG_PLAYER* player = nullptr;
    std::int32_t firstLevel = 0;
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
};

TEST_F(LevelSideTest, PauseMenuLeaveCostsAHeartAndReturnsToTheLevelListThroughTheFade) {
    fPause();
    ASSERT_TRUE(windows.fIsOpen("GP_Menu"));
    const int hearts = fHearts();
    world.fClick(kcCX, kcCY + 66); // leave
    ASSERT_TRUE(windows.fIsOpen("Confirm_Close_Lvl"));
    world.fClick(kcCX + 95, kcCY + 82); // no: nothing, the menu stays
    EXPECT_FALSE(windows.fIsOpen("Confirm_Close_Lvl"));
    EXPECT_TRUE(windows.fIsOpen("GP_Menu"));
    EXPECT_EQ(fHearts(), hearts);

    world.fClick(kcCX, kcCY + 66);
    world.fClick(kcCX - 95, kcCY + 82); // yes
    world.fFrames(12);
    EXPECT_EQ(fHearts(), hearts - 1);
    EXPECT_TRUE(fLogged("unload"));
    EXPECT_TRUE(fLogged("untextures"));
    EXPECT_FALSE(windows.fIsOpen("GP_Menu"));
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
    EXPECT_TRUE(windows.fIsOpen("Back"));
    if (windows.fFind("Levels") != nullptr) EXPECT_TRUE(windows.fIsOpen("Levels"));
    EXPECT_FALSE(windows.fFind("Fade_Transition")->eventCallbacks[KOR_GF::G_WINDOW::ON_SHOW_DONE].function);
}

TEST_F(LevelSideTest, PauseMenuRestartsWithOrWithoutHeartsAndResumes) {
    for (int hearts : {3, 0}) {
        SCOPED_TRACE(hearts);
        player->fGetHeartTimer().count = hearts;
        log.clear();
        fPause();
        world.fClick(kcCX, kcCY - 2); // restart
        ASSERT_TRUE(windows.fIsOpen("Confirm_Restart_Level"));
        world.fClick(kcCX - 95, kcCY + 82);
        world.fFrames(4);
        EXPECT_TRUE(fLogged("restart"));
        EXPECT_EQ(fHearts(), std::max(0, hearts - 1));
        EXPECT_FALSE(windows.fIsOpen("GP_Menu"));
    }
    log.clear();
    fPause();
    world.fClick(kcCX, kcCY - 70); // resume
    EXPECT_TRUE(fLogged("resume"));
    EXPECT_FALSE(windows.fIsOpen("GP_Menu"));
}

TEST_F(LevelSideTest, OptionsOpenOverThePauseMenuAndLeaveItOpen) {
    fPause();
    world.fClick(kcCX - 90, kcCY + 140);
    EXPECT_TRUE(windows.fIsOpen("Options"));
    EXPECT_TRUE(windows.fIsOpen("GP_Menu"));
    windows.fHide("Options");
    world.fFrames(6);
    EXPECT_TRUE(windows.fIsOpen("GP_Menu"));
    EXPECT_FALSE(fLogged("resume"));
}

} // namespace
} // namespace screens_test
