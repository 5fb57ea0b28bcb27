// The shop on the real data tree: opened from the level screen's store control over a running
// level (the real level screen), from the pause menu and the pack screens, bought from through its
// rows with scripted clicks; and its window file's pairs and input answers on small files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/KC_STORE.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "game/app/TG_HEART_TIMER.h"
#include "game/app/TG_PROGRESS.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "game/play/TG_GAMEPLAY.h"
#include "game/screens/TG_WINDOW_SHOP.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {
namespace {

// Screen points from the window files: the shop stands at the screen centre, its rows one above
// the other from y 252 in steps of 84, each row's buy button 262 pixels right of the centre.
constexpr int kcBUY_X = 512 + 262;
constexpr int kcCLOSE_X = 512 + 318;
constexpr int kcCLOSE_Y = 384 - 221;
enum ROW { START_HINT, REFILL_HINT, ERRORS, HEALTH, REFILL_HEALTH };
int fRowY(ROW row) {
    return 252 + 84 * row - 2;
}

class ShopTest : public TitleSideTest {
protected:
    void SetUp() override {
        TitleSideTest::SetUp();
        profile = controller.fCreatePlayer(L"Ann");
        ASSERT_NE(profile, nullptr);
        profile->passed_tutorial = true;
        controller.fSelectPlayer(profile);
        controller.fCloseTitle();
        world.fFrames(4);
        shop = windows.fFind<game::TG_WINDOW_SHOP>("Shop");
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->pager, nullptr);
    }
    void TearDown() override {
        windows.fHideAll();
        world.fFrames(8);
        controller.fUnloadLevel();
        controller.fSetGameplay(nullptr);
    }

    game::gPages_Shop_Item* fRow(ROW row) {
        return dynamic_cast<game::gPages_Shop_Item*>(shop->pager->fGetItem(row));
    }
    bool fBuyEnabled(ROW row) {
        auto* button = fRow(row)->gui->fFind<KOR::KC_GUI_BUTTON5>(game::gPages_Shop_Item::ID_BUY);
        return button != nullptr && button->state != 4;
    }
    bool fSignShown(ROW row) {
        return fRow(row)->gui->fFind(game::gPages_Shop_Item::ID_UNAVAILABLE)->visible;
    }
    std::wstring fText(KC_GUI_ROOT& gui, int id) {
        auto* label = gui.fFind<KOR::KC_GUI_WLABEL>(id);
        return label != nullptr ? label->fGetText() : L"(none)";
    }
    std::wstring fCurrencyShown() { return fText(shop->gui, game::TG_WINDOW_SHOP::ID_CURRENCY); }
    void fOpenShop() {
        windows.fShow("Shop");
        world.fFrames(6);
    }
    void fBuy(ROW row) { world.fClick(kcBUY_X, fRowY(row)); }
    int fCount(const char* item) const { return profile->fGetItemCount(item); }

    // The real level screen, made once for the process on the world's renderer.
    game::TG_GAMEPLAY* fLevelScreen() {
        static game::TG_LEVEL_SCREEN* screen = game::fNewLevelScreen();
        controller.fSetGameplay(screen);
        return dynamic_cast<game::TG_GAMEPLAY*>(screen);
    }

    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
    game::TG_PLAYER* profile = nullptr;
    game::TG_WINDOW_SHOP* shop = nullptr;
};

TEST_F(ShopTest, TheStoreControlOpensTheShopOverTheLevelWhichBuysAHintAndGivesTheLevelBack) {
    game::TG_GAMEPLAY* level = fLevelScreen();
    ASSERT_NE(level, nullptr);
    profile->fSetItemCount(game::kITEM_START_HINT, 0); // no hint: the store control stands in its place
    profile->score = 100;
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    world.fFrames(8);
    const KOR::KC_GUI_BUTTON5* store = level->fGetControlBar().fGetStore().fGetButton();
    ASSERT_NE(store, nullptr);
    const KOR::KS_TRANSFORM3 at = store->transform->fGetWorld();
    world.fClick(static_cast<int>(at.position.x), static_cast<int>(at.position.y));
    ASSERT_TRUE(windows.fIsOpen("Shop"));
    EXPECT_TRUE(level->paused);
    EXPECT_EQ(fCurrencyShown(), L"100");
    EXPECT_FALSE(fBuyEnabled(REFILL_HINT)) << "no hint to refill";

    const std::filesystem::path saved = std::filesystem::path(world.fSettingsFolder()) / "players.save";
    std::filesystem::remove(saved);
    fBuy(START_HINT);
    EXPECT_EQ(fCount(game::kITEM_START_HINT), 1);
    EXPECT_EQ(profile->score, 60u);
    EXPECT_EQ(fCurrencyShown(), L"60");
    ASSERT_TRUE(std::filesystem::exists(saved));
    KOR_GF::gPlayerList reread;
    ASSERT_TRUE(reread.fLoad(world.fSettingsFolder()));
    ASSERT_NE(reread.fFind(L"Ann"), nullptr);
    EXPECT_EQ(reread.fFind(L"Ann")->fGetItemCount(game::kITEM_START_HINT), 1);
    EXPECT_EQ(reread.fFind(L"Ann")->score, 60u);

    // A second click without moving the pointer buys again.
    world.fPress();
    world.fRelease();
    world.fFrames(2);
    EXPECT_EQ(fCount(game::kITEM_START_HINT), 2);
    EXPECT_EQ(profile->score, 20u);

    // The hints bought count from the next level on; this one may now refill its hints with them.
    profile->score = 60;
    windows.fRefreshAll();
    EXPECT_TRUE(fBuyEnabled(REFILL_HINT));
    fBuy(REFILL_HINT);
    EXPECT_EQ(level->fGetResult().hintsAvailable, 2);
    EXPECT_EQ(profile->score, 0u);

    // Too dear: the button is disabled and a click buys nothing.
    EXPECT_FALSE(fBuyEnabled(ERRORS));
    fBuy(ERRORS);
    EXPECT_EQ(fCount(game::kITEM_ERRORS), 3);
    EXPECT_EQ(profile->score, 0u);

    // Modal: the board under the shop takes no click.
    const game::TG_ELEMENT* filled = level->fGetBoard().fCell(1, 0);
    const KS_VECTOR2 cell = filled->fGetPosition();
    world.fClick(static_cast<int>(cell.x), static_cast<int>(cell.y), 30);
    EXPECT_TRUE(level->fGetBoard().fGetOpenedFilled().empty());

    world.fClick(kcCLOSE_X, kcCLOSE_Y);
    EXPECT_FALSE(windows.fIsOpen("Shop"));
    EXPECT_FALSE(level->paused);
    EXPECT_EQ(fCount(game::kITEM_REFILL_HINT), 0) << "the refill ends with the shop";
    world.fClick(static_cast<int>(cell.x), static_cast<int>(cell.y), 30);
    EXPECT_EQ(level->fGetBoard().fGetOpenedFilled().size(), 1u) << "the level has the input again";
}

TEST_F(ShopTest, OpenedFromThePauseMenuTheLevelStaysPaused) {
    game::TG_GAMEPLAY* level = fLevelScreen();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    world.fFrames(4);
    controller.fPauseGameplay();
    windows.fShow("GP_Menu");
    world.fFrames(6);
    world.fClick(512 + 90, 384 + 140); // the menu's shop button
    ASSERT_TRUE(windows.fIsOpen("Shop"));
    world.fClick(kcCLOSE_X, kcCLOSE_Y);
    EXPECT_FALSE(windows.fIsOpen("Shop"));
    EXPECT_TRUE(windows.fIsOpen("GP_Menu"));
    EXPECT_TRUE(level->paused);
}

// The tutorial's panel stands beside the shop: its skip button takes no click while the shop is
// open over the level, and takes one again once the shop is closed.
TEST_F(ShopTest, TheTutorialUnderTheShopTakesNoInput) {
    ASSERT_NE(fLevelScreen(), nullptr);
    profile->passed_tutorial = false;
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    world.fFrames(8);
    controller.fPauseGameplay(); // as the store control opens it
    fOpenShop();
    const KS_POINT2 skip{888, 704};
    world.fClick(skip.x, skip.y);
    EXPECT_FALSE(windows.fIsOpen("Confirm_Skip_Tutorial"));
    world.fClick(kcCLOSE_X, kcCLOSE_Y);
    ASSERT_FALSE(windows.fIsOpen("Shop"));
    world.fClick(skip.x, skip.y);
    auto* question = dynamic_cast<KOR_GF::G_WINDOW_CONFIRM*>(windows.fFindOpen("Confirm_Skip_Tutorial"));
    ASSERT_NE(question, nullptr);
    question->fOnCommand(KOR_GF::G_WINDOW_CONFIRM::ID_YES); // no tutorial left for the next test
}

// On the pack screens, without a level: the side menu opens the shop; a price equal to the balance
// leaves 0; stepped items run out; the gameplay-only row stays disabled.
TEST_F(ShopTest, OnThePackScreensStepsRunOutAndTheLevelOnlyRowIsDisabled) {
    controller.fShowPacks();
    world.fFrames(6);
    profile->score = 400;
    world.fClick(512 + 83, 384 + 330); // the side menu's shop button
    ASSERT_TRUE(windows.fIsOpen("Shop"));
    EXPECT_EQ(fText(*fRow(HEALTH)->gui, 2), L"Extra heart");
    EXPECT_EQ(fText(*fRow(HEALTH)->gui, 4), L"400");
    EXPECT_FALSE(fBuyEnabled(REFILL_HINT));
    EXPECT_FALSE(fBuyEnabled(REFILL_HEALTH)) << "hearts are full";

    fBuy(HEALTH); // 5 -> 6: the next step costs 800
    EXPECT_EQ(fCount(game::kITEM_HEALTH), 6);
    EXPECT_EQ(profile->score, 0u);
    EXPECT_EQ(fCurrencyShown(), L"0");
    EXPECT_EQ(fText(*fRow(HEALTH)->gui, 4), L"800");
    EXPECT_FALSE(fSignShown(HEALTH));

    profile->score = 800;
    game::fGetWindowManager().fRefreshAll();
    fBuy(HEALTH); // 6 -> 7: nothing more is sold
    EXPECT_EQ(fCount(game::kITEM_HEALTH), 7);
    EXPECT_TRUE(fSignShown(HEALTH));
    EXPECT_FALSE(fBuyEnabled(HEALTH));
    EXPECT_EQ(fText(*fRow(HEALTH)->gui, 3), L"You have them all.");
    EXPECT_FALSE(fSignShown(START_HINT));

    // Closing outside a level leaves a refill counter alone.
    profile->fSetItemCount(game::kITEM_REFILL_HINT, 2);
    world.fClick(kcCLOSE_X, kcCLOSE_Y);
    EXPECT_FALSE(windows.fIsOpen("Shop"));
    EXPECT_EQ(fCount(game::kITEM_REFILL_HINT), 2);
    EXPECT_TRUE(windows.fIsOpen("Packs"));
}

// While a heart is on its way the refill is offered whatever the balance; bought, it brings every
// heart back at once.
TEST_F(ShopTest, AHeartRefillIsOfferedWhileHeartsComeBackAndRefillsThem) {
    game::TG_HEART_TIMER& hearts = profile->fGetHeartTimer();
    ASSERT_TRUE(hearts.fSpend());
    ASSERT_TRUE(hearts.fSpend());
    const int full = hearts.fGetMaximum();
    profile->score = 50;
    fOpenShop();
    EXPECT_TRUE(fBuyEnabled(REFILL_HEALTH));
    fBuy(REFILL_HEALTH);
    EXPECT_EQ(hearts.count, full - 2) << "too dear: nothing bought";
    EXPECT_EQ(profile->score, 50u);

    profile->score = 150;
    windows.fRefreshAll();
    fBuy(REFILL_HEALTH);
    EXPECT_EQ(hearts.count, full);
    EXPECT_TRUE(hearts.spend_times.empty());
    EXPECT_EQ(profile->score, 30u);
    EXPECT_FALSE(fBuyEnabled(REFILL_HEALTH));
}

std::int64_t fFixedClock() {
    return 1'700'000'000;
}

// An extra heart bought for coins raises the maximum: the bar no longer says "Full" but counts
// down to the new heart, and the heart refill is offered at once.
TEST_F(ShopTest, AnExtraHeartBoughtForCoinsIsOneToWaitForOrToRefill) {
    game::TG_HEART_TIMER::fSetWallClock(&fFixedClock);
    game::TG_HEART_TIMER& hearts = profile->fGetHeartTimer();
    controller.fShowPacks();
    world.fFrames(6);
    KOR_GF::G_WINDOW* bar = windows.fFindOpen("Heart");
    ASSERT_NE(bar, nullptr);
    const auto fBarText = [&](int id) { return fText(*bar->fGetGui(), id); };
    EXPECT_EQ(fBarText(2), L"Full");
    profile->score = 400 + 120;
    fOpenShop();
    fBuy(HEALTH);
    ASSERT_EQ(fCount(game::kITEM_HEALTH), 6);
    world.fFrames(8); // the bar reads the hearts once a second
    EXPECT_EQ(fBarText(1), L"5");
    // The bar read the countdown at some frame of the last second, under two seconds after the
    // new heart set off.
    EXPECT_EQ(fBarText(2).substr(0, 4), L"19:5") << fBarText(2);
    EXPECT_TRUE(fBuyEnabled(REFILL_HEALTH));
    fBuy(REFILL_HEALTH);
    EXPECT_EQ(hearts.count, 6);
    EXPECT_EQ(profile->score, 0u);
    world.fFrames(8);
    EXPECT_EQ(fBarText(1), L"6");
    EXPECT_EQ(fBarText(2), L"Full");
    EXPECT_FALSE(fBuyEnabled(REFILL_HEALTH));
    game::TG_HEART_TIMER::fSetWallClock(nullptr);
}

// In an edition with an in-app store the rows show the products' prices, every row the store
// sells can be pressed whatever the balance, and a press asks the store for the item's product
// without spending a coin; restoring purchases is offered.
TEST_F(ShopTest, InAnInAppEditionTheRowsAskTheStoreAndSpendNoCoins) {
    KC_STORE& store = game::fGetPurchaseManager();
    const std::vector<KS_STORE_PRODUCT> products = store.products;
    const auto grant = store.grantCallback;
    std::vector<std::string> asked;
    game::fSetHasInAppStore(true);
    pugi::xml_document file;
    file.load_string(R"(<inapp><product name="start_hint" product_id="hints"/></inapp>)");
    store.fLoadProducts(file.document_element());
    store.fFindProduct("start_hint")->price = "0,99 \xE2\x82\xAC"; // the store's text, UTF-8
    store.grantCallback = [&asked](KS_STORE_PRODUCT* product, int32_t) { asked.push_back(product->name); };
    profile->score = 0;
    windows.fRefreshAll();
    fOpenShop();
    EXPECT_EQ(fText(*fRow(START_HINT)->gui, game::gPages_Shop_Item::ID_PRICE), L"0,99 \u20AC");
    EXPECT_EQ(fText(*fRow(ERRORS)->gui, game::gPages_Shop_Item::ID_PRICE), L"")
        << "a product the store lacks";
    EXPECT_TRUE(fBuyEnabled(START_HINT));
    EXPECT_TRUE(shop->gui.fFind(game::TG_WINDOW_SHOP::ID_RESTORE)->visible);
    fBuy(START_HINT);
    fBuy(ERRORS);
    EXPECT_EQ(asked, std::vector<std::string>{"start_hint"});
    EXPECT_EQ(profile->score, 0u);
    EXPECT_EQ(fCount(game::kITEM_START_HINT), 3);

    game::fSetHasInAppStore(false);
    store.products = products;
    store.grantCallback = grant;
    windows.fRefreshAll();
    EXPECT_EQ(fText(*fRow(START_HINT)->gui, game::gPages_Shop_Item::ID_PRICE), L"40");
}

// A shop of its own with the real rows over a plain window with a button at the same point: a
// click on the shop's close button is the shop's answer even though no row took it, and the
// window under it hears nothing. The pairs of its settings: from the first pair on, whatever the
// element's name, a later id replacing an earlier one.
TEST_F(ShopTest, ItsOwnWidgetsAnswerAndNothingUnderItTakesInput) {
    pugi::xml_document file;
    file.load_string(R"(<window _type="TG_WINDOW_SHOP" _name="Shop_Probe" _typeOpen="SH_MOMENTAL"
        _typeClose="SH_MOMENTAL" _modal="1" layer="50">
      <gPages file="data/share/main/other shop_pages.xml"/>
      <settings><item id="9" item="ignored"/><pair id="3" item="health"/><pair id="3" item="errors"/>
        <other id="4" item="start_hint"/></settings>
      <GUI><BUTTON5 ID="1" TEXTURE="data/share/image/gui btn_close.png"><POSITION>-400 -300</POSITION></BUTTON5></GUI>
    </window>)");
    auto* probe = new game::TG_WINDOW_SHOP(file.document_element());
    ASSERT_NE(probe->pager, nullptr);
    EXPECT_EQ(probe->pager->fGetItemCount(), 5);
    EXPECT_EQ(probe->items, (std::map<int32_t, std::string>{{3, "errors"}, {4, "start_hint"}}));

    pugi::xml_document under;
    under.load_string(R"(<window _type="G_WINDOW_SIMPLE" _name="Under_Probe" _typeOpen="SH_MOMENTAL"
        _typeClose="SH_MOMENTAL" layer="49"><GUI><BUTTON5 ID="1" TEXTURE="data/share/image/gui btn_close.png">
        <POSITION>-400 -300</POSITION></BUTTON5></GUI></window>)");
    auto* below = new G_WINDOW_SIMPLE(under.document_element());
    int heard = 0;
    below->fSetCommandCallback(KOR_GF::G_WINDOW::ON_COMMAND, &heard,
                               [](void* user, int) { ++*static_cast<int*>(user); });
    windows.fAdd(below);
    windows.fAdd(probe);
    windows.fShow("Under_Probe", true);
    windows.fShow("Shop_Probe", true);
    world.fFrames(2);
    world.fMove(111, 84);
    world.fMove(112, 84);
    world.input.fNextFrame();
    world.input.keys[kcMOUSE_LEFT] = KC_INPUT::kcKEY_PRESSED;
    EXPECT_TRUE(probe->fOnMouseDown(kcMOUSE_LEFT));
    world.input.fNextFrame();
    world.input.keys[kcMOUSE_LEFT] = KC_INPUT::kcKEY_RELEASED;
    EXPECT_TRUE(probe->fOnMouseUp(kcMOUSE_LEFT));
    world.fFrames(2);
    EXPECT_FALSE(windows.fIsOpen("Shop_Probe"));

    windows.fShow("Shop_Probe", true);
    world.fFrames(2);
    world.fClick(112, 84, 2);
    EXPECT_FALSE(windows.fIsOpen("Shop_Probe"));
    EXPECT_EQ(heard, 0);
    windows.fHide("Under_Probe", true);
    world.fFrames(2);
}

} // namespace
} // namespace screens_test
