// The trophy pop-up: filled from a trophy on its own, and in scripted runs of a won level on the
// real data tree, where a trophy the win earns pops up over the level-finished window, is closed
// by its button and stays earned once saved, while a win that earns none opens no pop-up.
#include <gtest/gtest.h>

#include <set>

#include "core/KC_STRING_TABLE.h"
#include "framework/G_TROPHY_LIST.h"
#include "game/app/gPlayerList.h"
#include "game/screens/TG_PAGES_TROPHY.h"
#include "game/screens/TG_WINDOW_FACTORY.h"
#include "game/screens/TG_WINDOW_FINISH.h"
#include "game/screens/TG_WINDOW_PAGERS.h"
#include "game/screens/TG_WINDOW_TROPHY_GET.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/game/screens/won_level.h"

namespace screens_test {
namespace {

constexpr int kcCX = 512;
constexpr int kcCY = 384;
constexpr const char* kcQUICK = "m_tr_time"; // a level solved in less than five minutes

game::TG_WINDOW_TROPHY_GET* fPopup() {
    return game::fGetWindowManager().fFind<game::TG_WINDOW_TROPHY_GET>("Trophy_Get");
}

std::unique_ptr<KOR_GF::G_TROPHY> fTrophy(const char* name, int bonus) {
    pugi::xml_document document;
    const std::string text = std::string("<trophy name=\"") + name + "\" desc=\"" + name +
                             "_desc\" image_open=\"data/share/image/gui trophy_gold.png\" bonus=\"" +
                             std::to_string(bonus) + "\"/>";
    document.load_string(text.c_str());
    return std::make_unique<KOR_GF::G_TROPHY>(document.document_element());
}

class TrophyPopupWindowTest : public TitleSideTest {};

TEST_F(TrophyPopupWindowTest, FillsFromTheTrophyAndKeepsTheRewardFormat) {
    game::TG_WINDOW_TROPHY_GET* popup = fPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->picture, nullptr);
    ASSERT_NE(popup->rewardLabel, nullptr);
    const std::unique_ptr<KOR_GF::G_TROPHY> first = fTrophy("tr_pack_1", 500);
    const std::unique_ptr<KOR_GF::G_TROPHY> second = fTrophy("tr_gold_coin", 1234567);
    popup->fSetTrophy(first.get());
    EXPECT_EQ(popup->title, L"First steps done");
    EXPECT_EQ(popup->description, L"Play every level of the first pack");
    EXPECT_EQ(popup->picture->quad.textureName, "data/share/image/gui trophy_gold.png");
    EXPECT_EQ(popup->rewardLabel->fGetText(), L"+500");
    // The second trophy writes its reward with the caption's format, not the first reward's text.
    popup->fSetTrophy(second.get());
    EXPECT_EQ(popup->title, L"Golden purse");
    EXPECT_EQ(popup->rewardLabel->fGetText(), L"+1234567");
    popup->fSetTrophy(nullptr);
    EXPECT_EQ(popup->title, L"Golden purse");
}

// Each trophy of the edition shows a picture of its own, never the default texture.
TEST_F(TrophyPopupWindowTest, EveryTrophyShowsItsOwnPicture) {
    game::TG_WINDOW_TROPHY_GET* popup = fPopup();
    ASSERT_NE(popup, nullptr);
    game::fGetWindowManager().fLoadWindow("Trophy_Get");
    std::set<std::string> pictures;
    for (const auto& trophy : game::fGetTrophies().fGetTrophies()) {
        SCOPED_TRACE(trophy->fGetName());
        popup->fSetTrophy(trophy.get());
        EXPECT_NE(popup->title, L"etwas");
        EXPECT_NE(popup->description, L"etwas");
        EXPECT_TRUE(pictures.insert(popup->picture->quad.textureName).second) << "shared picture";
        ASSERT_NE(popup->picture->quad.sprite, nullptr);
        EXPECT_NE(popup->picture->quad.sprite->fGetTexture(), world.fDefault());
    }
    EXPECT_GT(pictures.size(), 10u);
    game::fGetWindowManager().fUnloadWindow("Trophy_Get");
}

TEST_F(TrophyPopupWindowTest, WithoutItsWidgetsOrFontsOnlyTheTextsAreKept) {
    pugi::xml_document document;
    document.load_string("<window _type=\"TG_WINDOW_TROPHY_GET\" _name=\"Trophy_Get\"><GUI>"
                         "<WLABEL ID=\"2\" FONT=\"data/share/font text.xml\" TEXT=\"button_ok\"/></GUI>"
                         "<settings><fontTitle fntName=\"no such font\"/></settings></window>");
    std::unique_ptr<KOR_GF::G_WINDOW> window(game::fCreateGameWindow(&document));
    auto* popup = dynamic_cast<game::TG_WINDOW_TROPHY_GET*>(window.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->picture, nullptr) << "widget 2 is not a picture";
    EXPECT_EQ(popup->rewardLabel, nullptr);
    EXPECT_EQ(popup->titleFont.font, nullptr);
    const std::unique_ptr<KOR_GF::G_TROPHY> trophy = fTrophy("no_such_key", 5);
    popup->fSetTrophy(trophy.get());
    EXPECT_EQ(popup->title, L"etwas");
    popup->fDraw();
}

using TrophyPopupTest = WON_LEVEL_TEST<false>;

TEST_F(TrophyPopupTest, AWonTrophyPopsUpBeforeTheFinishIsClosedAndStaysEarned) {
    ASSERT_FALSE(game::fGetTrophies().fIsGot(kcQUICK));
    const std::uint32_t scoreBefore = player->score;
    ASSERT_TRUE(fPlayFirstLevel());
    // The pop-up comes just before the winning sweep ends and pauses the level, so the
    // level-finished window waits for it.
    ASSERT_TRUE(fAwait([&] { return windows.fIsOpen("Trophy_Get"); }));
    world.fFrames(16);
    EXPECT_FALSE(windows.fIsOpen("GP_Finish"));
    EXPECT_TRUE(screen->paused);
    game::TG_WINDOW_TROPHY_GET* popup = fPopup();
    const KOR_GF::G_TROPHY* quick = game::fGetTrophies().fFind(kcQUICK);
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->fIsGot());
    EXPECT_EQ(popup->title, game::fGetStrings().fGetW(kcQUICK));
    EXPECT_EQ(popup->title, L"Quick solver");
    EXPECT_EQ(popup->picture->quad.textureName, quick->fGetImageOpen());
    EXPECT_EQ(popup->rewardLabel->fGetText(), L"+" + std::to_wstring(quick->fGetBonus()));
    EXPECT_EQ(player->score, scoreBefore + screen->fGetResult().currency + quick->fGetBonus());
    EXPECT_EQ(windows.fGetOpenWindows().front(), popup);

    // Its other widgets and whatever lies below take nothing while it is open.
    world.fClick(kcCX, kcCY - 50, 16);        // the trophy's picture
    world.fClick(kcCX - 220, kcCY + 200, 16); // outside it
    EXPECT_TRUE(windows.fIsOpen("Trophy_Get"));

    world.fClick(kcCX, kcCY + 136, 16); // close
    EXPECT_FALSE(windows.fIsOpen("Trophy_Get"));
    ASSERT_TRUE(
        fAwait([&] { return windows.fIsOpen("GP_Finish") && !windows.fFind("GP_Finish")->fIsBusy(); }));
    EXPECT_TRUE(windows.fFindOpen("GP_Finish")->fIsActive());
    // Its figures agree with the level's: the coins earned are what flew into the counter, and
    // the player's coins are the balance with the trophy's reward in it.
    const auto label = [&](int id) {
        auto* widget = windows.fFind("GP_Finish")->gui.fFind<KOR::KC_GUI_WLABEL>(id);
        return widget != nullptr ? widget->fGetText() : L"";
    };
    EXPECT_EQ(label(game::TG_WINDOW_FINISH::ID_CURRENCY),
              std::to_wstring(screen->fGetHud().fGetCounter().value));
    EXPECT_EQ(label(game::TG_WINDOW_FINISH::ID_BALANCE), std::to_wstring(player->score));
    world.fClick(kcCX - 220, kcCY + 200, 16); // back to the level list
    world.fFrames(24);
    EXPECT_FALSE(windows.fIsOpen("GP_Finish"));
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
    EXPECT_TRUE(windows.fIsOpen("Levels"));

    // players.save holds what earns it again when the profile is chosen, and the trophy list
    // shows it earned.
    KOR_GF::gPlayerList saved;
    ASSERT_TRUE(saved.fLoad(world.fSettingsFolder()));
    game::TG_PLAYER* ann = saved.fFind(L"Ann");
    ASSERT_NE(ann, nullptr);
    game::fGetTrophies().fResetGot();
    controller.fEvaluateTrophies(ann);
    EXPECT_TRUE(game::fGetTrophies().fIsGot(kcQUICK));
    windows.fHide("Levels", true);
    windows.fHide("Level_Title", true);
    controller.fShowTrophies();
    world.fFrames(16);
    auto* list = dynamic_cast<game::TG_WINDOW_TROPHY*>(windows.fFindOpen("Trophy"));
    ASSERT_NE(list, nullptr);
    const game::gItem_Trophy* tile = nullptr;
    for (int i = 0; i < list->pager->fGetItemCount(); ++i) {
        auto* item = dynamic_cast<game::gItem_Trophy*>(list->pager->fGetItem(i));
        if (item != nullptr && item->name == kcQUICK) tile = item;
    }
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->owned);
}

TEST_F(TrophyPopupTest, AWinThatEarnsNoTrophyOpensNoPopup) {
    player->min_level_time = 10.0f; // the quick trophy is earned already
    controller.fSelectPlayer(player);
    ASSERT_TRUE(game::fGetTrophies().fIsGot(kcQUICK));
    ASSERT_TRUE(fPlayFirstLevel());
    bool popped = false;
    EXPECT_TRUE(fAwait([&] {
        popped = popped || windows.fIsOpen("Trophy_Get");
        return windows.fIsOpen("GP_Finish");
    }));
    for (int i = 0; i < 40; ++i) {
        world.fFrame();
        popped = popped || windows.fIsOpen("Trophy_Get");
    }
    EXPECT_FALSE(popped);
    EXPECT_TRUE(windows.fFindOpen("GP_Finish")->fIsActive());
}

} // namespace
} // namespace screens_test
