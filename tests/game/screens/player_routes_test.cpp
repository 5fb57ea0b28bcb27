// Scripted runs of what a player is promised, on the real data tree with the level screen the
// load routine makes, the controller and the windows as the game builds them, on fixed frames: a
// pack bought for coins stays open after a win; the second chance after a lost level is sold for
// coins at its price, or not offered, never asked again and again; a hint still sliding when the
// level is left is not spent in the next; the tutorial runs only on the level it was written for;
// a lost level without hearts leads to the shop when the player says so; a heart given back by a
// second chance moves no pending heart; a coin trophy once won stays won and is paid once.
#include <gtest/gtest.h>

#include "framework/G_SHOP_CATALOGUE.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/app/TG_HEART_TIMER.h"
#include "game/app/TG_PLAYER.h"
#include "game/app/TG_PROGRESS.h"
#include "game/app/gPlayerList.h"
#include "game/play/TG_TUTORIAL.h"
#include "game/screens/TG_PAGES_PACK.h"
#include "game/screens/TG_PAGES_SHOP.h"
#include "game/screens/TG_WINDOW_GAME_MENU.h"
#include "game/screens/TG_WINDOW_PAGERS.h"
#include "game/screens/TG_WINDOW_SHOP.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/game/screens/won_level.h"

namespace screens_test {
namespace {

// Screen points: the window centre (512, 384) plus the files' positions.
constexpr int kcCY = 384;
constexpr int kcSECOND_PACK_X = 512; // the middle of three pack tiles to a page

class PlayerRouteTest : public WON_LEVEL_TEST<false> {
protected:
    void SetUp() override {
        WON_LEVEL_TEST<false>::SetUp();
        fCloseTrophyPopups(); // those an earlier test's win queued
    }
    // Closes every trophy pop-up until none is queued, as a player clicking OK would.
    void fCloseTrophyPopups() {
        for (int frame = 0; frame < 600; ++frame) {
            if (windows.fIsOpen("Trophy_Get"))
                windows.fHide("Trophy_Get", true);
            else if (controller.fGetTrophyQueue().empty())
                break;
            world.fFrame();
        }
    }
    // Three fills on empty cells of level 1's top row: the allowance of a new player.
    void fLoseFirstLevel() {
        ASSERT_TRUE(controller.fStartLevel(0, 0));
        world.fFrames(30);
        ASSERT_EQ(screen->fGetErrorAllowance(), 3);
        for (int col : {0, 2, 4})
            fDragRow(0, col, col);
        ASSERT_TRUE(screen->fIsFinished());
    }
    void fClickAt(KS_VECTOR2 at, int frames) {
        world.fClick(static_cast<int>(at.x), static_cast<int>(at.y), frames);
    }
    // A click, then the frames of a window's 0.35 s transition at this fixture's frame time.
    void fTap(KS_POINT2 at) { world.fClick(at.x, at.y, 16); }
    // A click on a widget of an open window, where the window has put it.
    void fTapWidget(const char* window, int id) {
        KOR_GF::G_WINDOW* open = windows.fFindOpen(window);
        ASSERT_NE(open, nullptr) << window;
        KOR::KC_GUI_OBJECT* widget = open->fGetGui()->fFind(id);
        ASSERT_NE(widget, nullptr) << window << " " << id;
        const KS_VECTOR2 at = widget->transform->fGetWorld().fGetPositionXY();
        fTap({static_cast<int>(at.x), static_cast<int>(at.y)});
    }
    bool fAwaitOpen(const char* name) {
        return fAwait([&] { return windows.fIsOpen(name) && !windows.fFind(name)->fIsBusy(); });
    }
    // Opens the shop and clicks the buy button of the row that sells the item.
    void fBuyInShop(const std::string& item) {
        windows.fShow("Shop");
        world.fFrames(16);
        auto* shop = windows.fFind<game::TG_WINDOW_SHOP>("Shop");
        ASSERT_NE(shop, nullptr);
        for (int i = 0; i < shop->pager->fGetItemCount(); ++i) {
            auto* row = dynamic_cast<game::gPages_Shop_Item*>(shop->pager->fGetItem(i));
            if (row == nullptr || row->type != item) continue;
            const KS_VECTOR2 at =
                row->gui->fFind(game::gPages_Shop_Item::ID_BUY)->transform->fGetWorld().fGetPositionXY();
            fTap({static_cast<int>(at.x), static_cast<int>(at.y)});
            windows.fHide("Shop");
            world.fFrames(16);
            return;
        }
        FAIL() << "no row sells " << item;
    }
    bool fAnyLossQuestionOpen() const {
        for (const char* name : {"Confirm_SecondChance", "Confirm_SecondChanceBuy", "Confirm_Restart_Finish",
                                 "Confirm_Restart_NoHealth"})
            if (windows.fIsOpen(name)) return true;
        return false;
    }
};

// A new player's coins buy the second pack; winning a level of the first, which sums the stars
// anew, leaves it open, in play and in players.save.
TEST_F(PlayerRouteTest, APackBoughtForCoinsStaysOpenAfterAWin) {
    const game::TG_PACK_DESCRIPTION* countryside = controller.fFindPack(1);
    ASSERT_NE(countryside, nullptr);
    ASSERT_EQ(player->score, static_cast<std::uint32_t>(countryside->price)) << "a new player's coins";
    ASSERT_FALSE(player->fPackHasOpenLevel(1));
    controller.fShowPacks();
    world.fFrames(6);
    fTap({kcSECOND_PACK_X, kcCY});
    fTapWidget("Confirm_Buy_Pack", KOR_GF::G_WINDOW_CONFIRM::ID_YES);
    ASSERT_TRUE(player->fPackHasOpenLevel(1));
    EXPECT_EQ(player->score, 0u);
    windows.fHideAll();
    world.fFrames(6);

    ASSERT_TRUE(fPlayFirstLevel());
    EXPECT_TRUE(player->fPackHasOpenLevel(1));
    auto* packs = windows.fFind<game::TG_WINDOW_PACK>("Packs");
    ASSERT_NE(packs, nullptr);
    windows.fRefreshAll();
    EXPECT_TRUE(packs->fGetPager()->fGetTile(1)->fIsUnlocked());
    KOR_GF::gPlayerList saved;
    ASSERT_TRUE(saved.fLoad(world.fSettingsFolder()));
    ASSERT_NE(saved.fFind(L"Ann"), nullptr);
    EXPECT_TRUE(saved.fFind(L"Ann")->fPackHasOpenLevel(1));
}

// "Go on" asks for the catalogue's price, takes it and gives the board back with the heart the loss
// spent; nothing asks again.
TEST_F(PlayerRouteTest, GoOnAfterALossIsPaidWithCoinsAndGivesTheBoardBack) {
    const KOR_GF::G_SHOP_ENTRY* item = controller.fFindStoreItem(game::kITEM_SECOND_CHANCE);
    ASSERT_NE(item, nullptr) << "the shop catalogue sells the second chance";
    const std::uint32_t coins = player->score;
    ASSERT_GE(coins, static_cast<std::uint32_t>(item->price));
    const int hearts = player->fGetHeartTimer().count;
    fLoseFirstLevel();
    EXPECT_EQ(player->fGetHeartTimer().count, hearts - 1);
    ASSERT_TRUE(fAwaitOpen("Confirm_SecondChance"));
    fTapWidget("Confirm_SecondChance", KOR_GF::G_WINDOW_CONFIRM::ID_THIRD);
    ASSERT_TRUE(fAwaitOpen("Confirm_SecondChanceBuy"));
    auto* buy = windows.fFind<KOR_GF::G_WINDOW_CONFIRM>("Confirm_SecondChanceBuy");
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(buy->message, nullptr);
    EXPECT_EQ(buy->message->fGetText(),
              L"Go on with this board for " + std::to_wstring(item->price) + L" coins?");
    fTapWidget("Confirm_SecondChanceBuy", KOR_GF::G_WINDOW_CONFIRM::ID_YES);
    world.fFrames(60);
    EXPECT_FALSE(fAnyLossQuestionOpen());
    EXPECT_EQ(player->score, coins - static_cast<std::uint32_t>(item->price));
    EXPECT_EQ(player->fGetHeartTimer().count, hearts);
    EXPECT_FALSE(screen->fIsFinished());
    EXPECT_FALSE(screen->fIsLocked());
    EXPECT_FALSE(screen->paused);
    EXPECT_EQ(screen->fGetResult().errors, 0);
    fDragRow(1, 0, 4); // the board goes on
    EXPECT_EQ(screen->fGetResult().errors, 0);
    EXPECT_TRUE(screen->fGetBoard().fCell(1, 4)->fIsOpened());
}

// A player who cannot pay is not offered the second chance: the loss asks to play again.
TEST_F(PlayerRouteTest, ASecondChanceThePlayerCannotPayIsNotOffered) {
    const KOR_GF::G_SHOP_ENTRY* item = controller.fFindStoreItem(game::kITEM_SECOND_CHANCE);
    ASSERT_NE(item, nullptr);
    player->score = static_cast<std::uint32_t>(item->price - 1);
    fLoseFirstLevel();
    ASSERT_TRUE(fAwaitOpen("Confirm_Restart_Finish"));
    EXPECT_FALSE(windows.fIsOpen("Confirm_SecondChance"));
    EXPECT_EQ(player->score, static_cast<std::uint32_t>(item->price - 1));
}

// The hint button slides for 0.3 s before it uses the hint; paused within the slide, the level is
// restarted or left from the pause menu, and the next board opens nothing by itself.
TEST_F(PlayerRouteTest, AHintStillSlidingWhenTheLevelEndsIsNotSpentInTheNext) {
    struct CASE {
        const char* name;
        int menuButton;
        const char* question;
    };
    for (const CASE& c : {CASE{"restart", game::TG_WINDOW_GAME_MENU::ID_RESTART, "Confirm_Restart_Level"},
                          CASE{"leave", game::TG_WINDOW_GAME_MENU::ID_LEAVE, "Confirm_Close_Lvl"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(controller.fStartLevel(0, 0));
        world.fFrames(30);
        const int hints = screen->fGetResult().hintsAvailable;
        ASSERT_GT(hints, 0);
        const std::uint32_t used = player->hint_use;
        game::TG_HINT_BUTTON& button = screen->fGetControlBar().fGetHint();
        fClickAt(button.fGetSprite().fGetTransform()->fGetWorld().fGetPositionXY(), 1);
        ASSERT_TRUE(button.fIsSliding());
        controller.fPauseGameplay();
        windows.fShow("GP_Menu");
        world.fFrames(12);
        fTapWidget("GP_Menu", c.menuButton);
        fTapWidget(c.question, KOR_GF::G_WINDOW_CONFIRM::ID_YES);
        world.fFrames(8);
        if (!screen->loaded) {
            ASSERT_TRUE(controller.fStartLevel(0, 0)) << "back from the level list";
        }
        world.fFrames(60);
        EXPECT_FALSE(button.fIsSliding());
        EXPECT_EQ(screen->fGetResult().hintsUsed, 0);
        EXPECT_EQ(screen->fGetResult().hintsAvailable, hints);
        EXPECT_TRUE(screen->fGetBoard().fGetOpenedFilled().empty());
        EXPECT_EQ(player->hint_use, used);
        windows.fHideAll();
        world.fFrames(8);
        controller.fUnloadLevel();
        controller.fUnloadGameplayTextures();
    }
}

// Level ids restart in each pack: the first level of the second pack, a 10x10 board, starts
// without the first pack's 5x5 tutorial and every cell takes input.
TEST_F(PlayerRouteTest, TheTutorialRunsOnlyOnTheLevelItWasWrittenFor) {
    player->passed_tutorial = false;
    player->fFindPack(1)->fGetLevel(0)->fSetLocked(false);
    auto* tutorial = dynamic_cast<game::TG_TUTORIAL*>(controller.fGetTutorial());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(controller.fStartLevel(0, 1));
    world.fFrames(30);
    EXPECT_FALSE(tutorial->fIsActive());
    for (const game::TG_ELEMENT* cell : screen->fGetBoard().fGetCells())
        EXPECT_FALSE(cell->blocked) << cell->row << " " << cell->col;
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();

    ASSERT_TRUE(controller.fStartLevel(0, 0));
    world.fFrames(30);
    EXPECT_TRUE(tutorial->fIsActive()) << "the level it was written for";
    // Left half done, it goes on on no other level, whoever plays next.
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
    EXPECT_FALSE(tutorial->fIsActive());
}

// Out of hearts, "Visit the shop?" yes leaves the level for the level list with the shop over it.
TEST_F(PlayerRouteTest, WithoutHeartsYesLeadsToTheShopOverTheLevelList) {
    player->score = 0; // no second chance to offer
    player->fGetHeartTimer().count = 1;
    fLoseFirstLevel();
    ASSERT_EQ(player->fGetHeartTimer().count, 0);
    ASSERT_TRUE(fAwaitOpen("Confirm_Restart_NoHealth"));
    fTapWidget("Confirm_Restart_NoHealth", KOR_GF::G_WINDOW_CONFIRM::ID_YES);
    ASSERT_TRUE(fAwaitOpen("Shop"));
    EXPECT_TRUE(windows.fIsOpen("Levels"));
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
    EXPECT_FALSE(screen->loaded);
}

std::int64_t gWallClock = 1'700'000'000;
std::int64_t fWallClock() {
    return gWallClock;
}

// Lost at T, played again, lost at T + 30 and gone on with a second chance: the heart given back
// ends the one on its way, and the next keeps its own spend time; nothing takes it for a clock set
// back and brings it sooner.
TEST_F(PlayerRouteTest, AHeartGivenBackByASecondChanceMovesNoPendingHeart) {
    constexpr std::int64_t T = 1'700'000'000;
    gWallClock = T;
    game::TG_HEART_TIMER::fSetWallClock(&fWallClock);
    game::TG_HEART_TIMER& hearts = player->fGetHeartTimer();
    const std::int32_t interval = hearts.time_refill_heart;
    ASSERT_GT(interval, 60);
    fLoseFirstLevel();
    ASSERT_TRUE(fAwaitOpen("Confirm_SecondChance"));
    fTapWidget("Confirm_SecondChance", KOR_GF::G_WINDOW_CONFIRM::ID_YES); // play again
    world.fFrames(16);
    ASSERT_TRUE(screen->loaded);
    ASSERT_FALSE(screen->fIsFinished());
    gWallClock = T + 30;
    for (int col : {0, 2, 4})
        fDragRow(0, col, col);
    ASSERT_EQ(hearts.spend_times, (std::deque<std::int32_t>{static_cast<std::int32_t>(T),
                                                            static_cast<std::int32_t>(T + interval)}));
    ASSERT_TRUE(fAwaitOpen("Confirm_SecondChance"));
    fTapWidget("Confirm_SecondChance", KOR_GF::G_WINDOW_CONFIRM::ID_THIRD);
    ASSERT_TRUE(fAwaitOpen("Confirm_SecondChanceBuy"));
    fTapWidget("Confirm_SecondChanceBuy", KOR_GF::G_WINDOW_CONFIRM::ID_YES);
    EXPECT_FALSE(screen->fIsFinished());
    EXPECT_EQ(hearts.spend_times, (std::deque<std::int32_t>{static_cast<std::int32_t>(T + interval)}));
    EXPECT_TRUE(hearts.fRefresh());
    EXPECT_EQ(hearts.countdown, 2.0 * interval - 30);
    game::TG_HEART_TIMER::fSetWallClock(nullptr);
}

// 490 coins and a won level pass the 500 of the bronze purse: it pays once. Spent in the shop
// below the figure, the profile read back from players.save still holds it; earned back over
// the figure, it pays nothing more.
TEST_F(PlayerRouteTest, ACoinTrophyOnceWonStaysWonAndPaysOnce) {
    constexpr const char* kcBRONZE = "tr_bronze_coin";
    KOR_GF::G_TROPHY_LIST& trophies = game::fGetTrophies();
    const KOR_GF::G_TROPHY* bronze = trophies.fFind(kcBRONZE);
    ASSERT_NE(bronze, nullptr);
    ASSERT_FALSE(bronze->fIsGot());
    player->score = 490;
    ASSERT_TRUE(fPlayFirstLevel());
    EXPECT_TRUE(bronze->fIsGot());
    fCloseTrophyPopups();
    windows.fHideAll();
    world.fFrames(16);
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();

    fBuyInShop(game::kITEM_HEALTH);
    ASSERT_LT(player->score, 500u) << "spent below the figure";
    ASSERT_TRUE(controller.fSave());
    KOR_GF::gPlayerList saved;
    ASSERT_TRUE(saved.fLoad(world.fSettingsFolder()));
    game::TG_PLAYER* reread = saved.fFind(L"Ann");
    ASSERT_NE(reread, nullptr);
    controller.fEvaluateTrophies(reread); // as at the next start
    EXPECT_TRUE(bronze->fIsGot());

    controller.fEvaluateTrophies(player);
    player->score = 490;
    ASSERT_TRUE(fPlayFirstLevel());
    EXPECT_EQ(player->score, 490u + static_cast<std::uint32_t>(screen->fGetResult().currency))
        << "no second payment";
}

} // namespace
} // namespace screens_test
