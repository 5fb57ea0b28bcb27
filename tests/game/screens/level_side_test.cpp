// Scripted runs of the level-side windows on the real data tree: the pause menu, with a level
// screen double that logs what the controller asks of it.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/G_WINDOW_CONFIRM.h"
#include "game/app/TG_PROGRESS.h"
#include "game/screens/TG_WINDOW_FINISH.h"
#include "game/screens/TG_WINDOW_GAME_MENU.h"
#include "game/screens/TG_WINDOW_HELP.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/game/app/controller_test_support.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {
namespace {

// Screen points of the widgets, from the window files (windows sit at the screen centre).
constexpr int kcCX = 512;
// Clicks are written as offsets from this centre. The leave button at kcCY + 66 is y 450, and a
// confirmation's yes and no lie at x 417 and 607, y 466. Moving a widget in its window file means
// changing the offsets here.
constexpr int kcCY = 384;

// Each test starts with a fresh player inside the first level of pack 0 and an empty call log.
// Input goes through real clicks on the real windows, and only the level screen is a double, so
// the log shows what the controller asked of it.
class LevelSideTest : public TitleSideTest {
protected:
    void SetUp() override {
        TitleSideTest::SetUp();
        game::TG_GAME_CONTROLLER& controller = game::fGetController();
        // The double has to be in place before fStartLevel, because the controller passes the
        // start on to it.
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
        // Starting the level writes to the log too. Clearing it here means that whatever a test
        // finds was caused by its own clicks.
        log.clear();
    }
    // The controller is reached through a global function, while the level is a member that dies
    // with the fixture, so the pointer is taken back before it dangles.
    void TearDown() override { game::fGetController().fSetGameplay(nullptr); }

    // Matches a whole entry. Load entries also carry the file, so tests look for those by the
    // prefix "load " instead.
    bool fLogged(const std::string& call) const {
        return std::find(log.begin(), log.end(), call) != log.end();
    }
    // The pause control: the level pauses, then the menu opens.
    void fPause() {
        game::fGetController().fPauseGameplay();
        game::fGetWindowManager().fShow("GP_Menu");
        world.fFrames(6);
    }
    int fHearts() const { return player->fGetHeartTimer().count; }
    // The question (label 2) of a confirmation window.
    std::wstring fQuestion(const char* name) const {
        // The window itself must exist. A missing label gives an empty text, so a check that
        // expects a phrase fails instead of crashing.
        auto* label = windows.fFind(name)->gui.fFind<KOR::KC_GUI_WLABEL>(2);
        return label != nullptr ? label->fGetText() : L"";
    }

    // Declared before the level, which is built from it: members are constructed in this order and
    // destroyed in reverse.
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
    EXPECT_NE(fQuestion("Confirm_Close_Lvl").find(L"costs a heart"), std::wstring::npos)
        << "the question says so";
    world.fClick(kcCX + 95, kcCY + 82); // no: nothing, the menu stays
    EXPECT_FALSE(windows.fIsOpen("Confirm_Close_Lvl"));
    EXPECT_TRUE(windows.fIsOpen("GP_Menu"));
    EXPECT_EQ(fHearts(), hearts);

    // Asking a second time also proves that the menu still takes clicks after a refusal.
    world.fClick(kcCX, kcCY + 66);
    world.fClick(kcCX - 95, kcCY + 82); // yes
    world.fFrames(12);
    EXPECT_EQ(fHearts(), hearts - 1);
    EXPECT_TRUE(fLogged("unload"));
    EXPECT_TRUE(fLogged("untextures"));
    EXPECT_FALSE(windows.fIsOpen("GP_Menu"));
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
    EXPECT_TRUE(windows.fIsOpen("Back"));
    // The level list is checked only if the window manager has such a window.
    if (windows.fFind("Levels") != nullptr) {
        EXPECT_TRUE(windows.fIsOpen("Levels"));
    }
    // The fade window is found by name and used for other changes of screen, so a callback left on
    // it would run again at the end of the next fade's show.
    EXPECT_FALSE(windows.fFind("Fade_Transition")->eventCallbacks[KOR_GF::G_WINDOW::ON_SHOW_DONE].function);
}

TEST_F(LevelSideTest, PauseMenuRestartsWithOrWithoutHeartsAndResumes) {
    // Restarting is allowed with no hearts left: 3 goes down to 2, while 0 stays at 0 and the
    // level still restarts.
    for (int hearts : {3, 0}) {
        SCOPED_TRACE(hearts);
        player->fGetHeartTimer().count = hearts;
        // Without this, the first round's "restart" entry would satisfy the check in the second.
        log.clear();
        fPause();
        world.fClick(kcCX, kcCY - 2); // restart
        ASSERT_TRUE(windows.fIsOpen("Confirm_Restart_Level"));
        EXPECT_NE(fQuestion("Confirm_Restart_Level").find(L"costs a heart"), std::wstring::npos);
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
    // Closing the options must not count as closing the menu: the level stays paused, so no
    // "resume" may be logged.
    windows.fHide("Options");
    world.fFrames(6);
    EXPECT_TRUE(windows.fIsOpen("GP_Menu"));
    EXPECT_FALSE(fLogged("resume"));
}

// The level screen's part of a win: the result goes to GP_Finish, which then opens.
class FinishTest : public LevelSideTest {
protected:
    // Fills the window directly, without playing, so the controller's current level is still
    // whichever one was last started. The result is set before the show so that the window opens
    // with it. A gtest ASSERT cannot be used in a function that returns a value, hence the EXPECT
    // and the null return that callers check.
    game::TG_WINDOW_FINISH* fWin(int errors, int levelId) {
        auto* finish = windows.fFind<game::TG_WINDOW_FINISH>("GP_Finish");
        EXPECT_NE(finish, nullptr);
        if (finish == nullptr) return nullptr;
        game::TG_LEVEL_RESULT result;
        result.packId = 0;
        result.levelId = levelId;
        result.time = 125.7f;
        result.errors = errors;
        result.hintsUsed = 12;
        result.currency = 12345;
        finish->fSetResult(result);
        windows.fShow("GP_Finish");
        return finish;
    }
    std::wstring fText(game::TG_WINDOW_FINISH* finish, int id) {
        auto* label = finish->gui.fFind<KOR::KC_GUI_WLABEL>(id);
        // The placeholder keeps a missing label apart from one that is merely empty.
        return label != nullptr ? label->fGetText() : L"(none)";
    }
};

TEST_F(FinishTest, ShowsEveryNumberInFull) {
    player->score = 1234567;
    game::TG_WINDOW_FINISH* finish = fWin(0, firstLevel);
    ASSERT_NE(finish, nullptr);
    // 125.7 s is two minutes and 5.7 seconds, and the fraction is dropped, not rounded up.
    EXPECT_EQ(fText(finish, 4), L"02:05");
    EXPECT_EQ(fText(finish, 5), L"12");
    EXPECT_EQ(fText(finish, 6), L"0");
    EXPECT_EQ(fText(finish, 7), L"12345");
    // The player's score appears as it stands. The 12345 coins of the result are not added,
    // because the result was handed straight to the window.
    EXPECT_EQ(fText(finish, 10), L"1234567");
    EXPECT_EQ(fText(finish, 8), L"00:00");
    EXPECT_EQ(fText(finish, 9), L"Level 1");
}

// Stars shown after each frame past the show: each earned star wobbles for the effect time; the
// first unearned one follows at once with a one-second pause, and more wobble again.
TEST_F(FinishTest, StarChainsFollowTheErrors) {
    struct CASE {
        int errors;
        std::vector<int> earnedCells;
    };
    for (const CASE& c : {CASE{0, {1, 1, 1}}, CASE{1, {1, 1, 0}}, CASE{4, {1, 0, 0}}}) {
        SCOPED_TRACE(c.errors);
        game::TG_WINDOW_FINISH* finish = fWin(c.errors, firstLevel);
        ASSERT_NE(finish, nullptr);
        ASSERT_EQ(finish->waitingStars.size() + finish->shownStars.size(), 3u);
        world.fFrames(4); // the 0.35 s show
        ASSERT_EQ(finish->shownStars.size(), 1u);
        // Taken from the window, so the expected moments follow the length of the effect if it
        // changes.
        const float wobble = finish->starTime;
        std::vector<float> revealedAt;
        float t = 0.0f;
        size_t shown = 1;
        // The time limit ends the loop even if the chain stalls, and the count after it then
        // fails.
        while (t < 6.0f) {
            world.fFrame();
            t += kcDT;
            if (finish->shownStars.size() != shown) {
                shown = finish->shownStars.size();
                revealedAt.push_back(t);
            }
        }
        ASSERT_EQ(shown, 3u);
        EXPECT_TRUE(finish->starBots.fIsEmpty()) << "the chain ends";
        // The second star always comes one wobble after the first. With one error it is earned, so
        // the third waits for its wobble. With four errors it is the first unearned one, so the
        // third waits the one-second pause.
        const float pause = c.errors == 0 ? wobble : c.errors == 1 ? wobble : 1.0f;
        // A reveal is noticed only at the end of a frame, so the times may be off by up to one
        // frame.
        EXPECT_NEAR(revealedAt[0], wobble, kcDT);
        EXPECT_NEAR(revealedAt[1] - revealedAt[0], pause, kcDT);
        // Stars stand side by side, half the sheet wide, from the window's point plus the offset.
        const float width = finish->starTemplate.fGetWidth();
        EXPECT_EQ(width, 96.0f);
        // At a width of 96 the stars stand at x 416, 512 and 608, all at y 294.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(finish->shownStars[i]->transform->position.x, kcCX - 96.0f + width * i);
            EXPECT_FLOAT_EQ(finish->shownStars[i]->transform->position.y, kcCY - 90.0f);
        }
        // The same window serves every case, so it is closed before the next result is set.
        windows.fHide("GP_Finish");
        world.fFrames(4);
    }
}

TEST_F(FinishTest, NextStartsTheFollowingLevelAndTheLastLeadsToThePacks) {
    game::TG_PACK_PROGRESS* pack = player->fFindPack(0);
    ASSERT_NE(pack, nullptr);
    game::TG_LEVEL_PROGRESS* second = pack->fGetLevel(1);
    ASSERT_NE(second, nullptr);
    game::TG_WINDOW_FINISH* finish = fWin(0, firstLevel);
    world.fFrames(6);
    world.fClick(kcCX + 220, kcCY + 200);
    world.fFrames(6);
    EXPECT_TRUE(fLogged("unload"));
    // The entry must name the second level's file, since any other load would also begin with
    // "load ".
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& call) {
        return call.find("load ") == 0 && call.find(second->fGetFile()) != std::string::npos;
    }));
    EXPECT_EQ(game::fGetController().fGetCurrentLevel()->fGetId(), second->fGetId());
    EXPECT_FALSE(windows.fIsOpen("GP_Finish"));
    EXPECT_TRUE(finish->starBots.fIsEmpty());

    // The last level of the pack: the fade, then the pack screen.
    const game::TG_LEVEL_PROGRESS* last = pack->fGetLevel(static_cast<int>(pack->levels.size()) - 1);
    // Started by id, so the levels between need not be won first.
    ASSERT_TRUE(game::fGetController().fStartLevel(last->fGetId(), 0));
    // The start just made logged a load of its own, which the check below for no further load
    // would otherwise find.
    log.clear();
    fWin(0, last->fGetId());
    world.fFrames(6);
    world.fClick(kcCX + 220, kcCY + 200);
    world.fFrames(12);
    EXPECT_TRUE(fLogged("unload"));
    EXPECT_FALSE(
        std::any_of(log.begin(), log.end(), [](const std::string& call) { return call.find("load ") == 0; }));
    EXPECT_FALSE(windows.fIsOpen("GP_Finish"));
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
    if (windows.fFind("Packs") != nullptr) {
        EXPECT_TRUE(windows.fIsOpen("Packs"));
    }
}

// A next level that does not start leaves the player on the level list, out from under the fade.
TEST_F(FinishTest, ANextLevelThatFailsToStartLeadsToTheLevelList) {
    fWin(0, firstLevel);
    world.fFrames(6);
    // Refused only from here on: the fixture's own start had to succeed for there to be a level to
    // finish.
    level.acceptLevels = false;
    world.fClick(kcCX + 220, kcCY + 200);
    world.fFrames(16);
    EXPECT_FALSE(windows.fIsOpen("GP_Finish"));
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
    EXPECT_TRUE(windows.fIsOpen("Levels"));
    EXPECT_TRUE(fLogged("untextures"));
}

TEST_F(FinishTest, BackGoesToTheLevelListAndPlayAgainAsksFirst) {
    fWin(2, firstLevel);
    world.fFrames(6);
    const int hearts = fHearts();
    world.fClick(kcCX, kcCY + 200); // play again
    ASSERT_TRUE(windows.fIsOpen("Confirm_Play_Again"));
    // Unlike a restart from the pause menu, replaying a finished level costs nothing, so the
    // question must not mention hearts and the count must stay the same.
    EXPECT_EQ(fQuestion("Confirm_Play_Again").find(L"heart"), std::wstring::npos)
        << "a free play asks of no heart";
    world.fClick(kcCX - 95, kcCY + 82);
    world.fFrames(4);
    EXPECT_TRUE(fLogged("restart"));
    EXPECT_EQ(fHearts(), hearts);
    EXPECT_FALSE(windows.fIsOpen("GP_Finish"));

    log.clear();
    // Playing again closed the window, so it is opened once more to try the way back.
    fWin(2, firstLevel);
    world.fFrames(6);
    world.fClick(kcCX - 220, kcCY + 200); // back to the level list
    world.fFrames(12);
    EXPECT_TRUE(fLogged("unload"));
    EXPECT_TRUE(fLogged("untextures"));
    EXPECT_FALSE(windows.fIsOpen("GP_Finish"));
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
    EXPECT_TRUE(windows.fIsOpen("Back"));
}

// Help's hearts page names every way a heart goes: a lost level, leaving and restarting.
TEST(LevelSideHelp, TheHeartsPageNamesEveryWayAHeartGoes) {
    // This test has no fixture to set up the world, so it checks for itself that the data tree has
    // loaded.
    ASSERT_TRUE(SCREENS_WORLD::fGet().fLoaded()) << kcMESSAGE;
    auto* help = game::fGetWindowManager().fFind<game::TG_WINDOW_HELP>("Help");
    ASSERT_NE(help, nullptr);
    std::wstring hearts;
    for (int i = 0; i < help->pager->fGetItemCount(); ++i) {
        auto* page = dynamic_cast<game::gHelpItem*>(help->pager->fGetItem(i));
        // Gathers the text of each label that mentions a heart, over all the help items. Only
        // direct children of an item's root are looked at, so a label nested deeper would be
        // missed.
        for (KOR::KC_GUI_OBJECT* widget : page->gui->rootWidget->children)
            if (auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(widget);
                label && label->fGetText().find(L"heart") != std::wstring::npos)
                hearts += label->fGetText();
    }
    // The phrases are sought in the joined text and may come from different labels, but a label
    // that never says "heart" does not count.
    for (const wchar_t* way : {L"lost level", L"leaving", L"restarting"})
        EXPECT_NE(hearts.find(way), std::wstring::npos) << way;
}

} // namespace
} // namespace screens_test
