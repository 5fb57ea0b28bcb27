// The pack and level screens on the real data tree, driven through the controller with scripted
// input on a fixed frame time: the window files, the pack and level tiles' states for mixes of
// open and locked packs and levels, buying a pack, starting a level behind the fade, the no-hearts
// offer, the hearts countdown, the currency labels and the side menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/KC_STRING_TABLE.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "game/app/TG_HEART_TIMER.h"
#include "game/screens/TG_WINDOW_HEALTH.h"
#include "game/screens/TG_WINDOW_PACK_MENU.h"
#include "game/screens/TG_WINDOW_PAGERS.h"
#include "game/screens/TG_WINDOW_SUNIME.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/game/app/controller_test_support.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {
namespace {

using game::fGetController;
using game::fGetPlayerList;
using game::fGetWindowManager;
using game::TG_PAGE_ITEM;

// Screen points: the window centre (512, 384) plus the files' positions.
constexpr int kcPACK_X[] = {242, 512, 782}; // three pack tiles to a page
constexpr int kcLEVEL_X[] = {216, 364, 512, 660, 808};
constexpr int kcLEVEL_Y[] = {310, 458};
const KS_POINT2 kcCONFIRM_YES{417, 466};
const KS_POINT2 kcMENU_PACKS{97, 714};
const KS_POINT2 kcMENU_TROPHIES{263, 714};
const KS_POINT2 kcMENU_TRAINING{429, 714};
const KS_POINT2 kcMENU_BACK{927, 714};

template <class W> W* fWindow(const char* name) {
    return fGetWindowManager().fFind<W>(name);
}
bool fOpen(const char* name) {
    return fGetWindowManager().fIsOpen(name);
}
std::wstring fLabel(KOR_GF::G_WINDOW* window, int id) {
    auto* label = window->fGetGui()->fFind<KOR::KC_GUI_WLABEL>(id);
    return label != nullptr ? label->fGetText() : L"(none)";
}

std::int64_t gClock = 1'000'000;
std::int64_t fFakeClock() {
    return gClock;
}

class SelectionTest : public TitleSideTest {
protected:
    void SetUp() override {
        TitleSideTest::SetUp();
        game::TG_HEART_TIMER::fSetWallClock(&fFakeClock);
        fGetController().fSetGameplay(&level);
        profile = fGetController().fCreatePlayer(L"Ann");
        ASSERT_NE(profile, nullptr);
        fGetController().fSelectPlayer(profile);
        fGetController().fCloseTitle();
        world.fFrames(4);
    }
    void TearDown() override {
        fGetController().fSetGameplay(nullptr);
        game::TG_HEART_TIMER::fSetWallClock(nullptr);
    }
    // Opens (or locks) every level of a pack of the profile.
    void fSetPackOpen(int pack, bool open) {
        for (auto& l : profile->fFindPack(pack)->levels)
            l->fSetLocked(!open);
    }
    void fSetLevels(int pack, const std::vector<bool>& open) {
        game::TG_PACK_PROGRESS* record = profile->fFindPack(pack);
        for (size_t i = 0; i < record->levels.size(); ++i)
            record->levels[i]->fSetLocked(i >= open.size() || !open[i]);
    }
    game::gPages_Pack& fPacks() { return *fWindow<game::TG_WINDOW_PACK>("Packs")->fGetPager(); }
    game::gPages_Level& fLevels() { return *fWindow<game::TG_WINDOW_LEVEL>("Levels")->fGetPager(); }
    void fShowPacks() {
        fGetController().fShowPacks();
        world.fFrames(6);
    }
    void fShowLevels(int pack) {
        fGetController().fShowLevels(pack, true);
        world.fFrames(6);
    }

    CALL_LOG log;
    FAKE_LEVEL level{log};
    game::TG_PLAYER* profile = nullptr;
};

// Every window of these screens is of its class and has the widgets its class reads.
TEST_F(SelectionTest, WindowFilesBuildTheirClassesWithTheirWidgets) {
    struct CASE {
        const char* name;
        bool (*isKind)(KOR_GF::G_WINDOW*);
        std::vector<std::pair<int, int>> widgets; // id, kind
    };
    const auto confirm = [](KOR_GF::G_WINDOW* w) {
        return dynamic_cast<KOR_GF::G_WINDOW_CONFIRM*>(w) != nullptr;
    };
    const auto simple = [](KOR_GF::G_WINDOW* w) { return dynamic_cast<G_WINDOW_SIMPLE*>(w) != nullptr; };
    const std::vector<std::pair<int, int>> pageButtons{{1, GUI_KIND_BUTTON}, {2, GUI_KIND_BUTTON}};
    const std::vector<std::pair<int, int>> yesNo{
        {2, GUI_KIND_WLABEL}, {3, GUI_KIND_BUTTON}, {5, GUI_KIND_BUTTON}};
    const CASE cases[] = {
        {"Packs", [](KOR_GF::G_WINDOW* w) { return dynamic_cast<game::TG_WINDOW_PACK*>(w) != nullptr; },
         pageButtons},
        {"Levels", [](KOR_GF::G_WINDOW* w) { return dynamic_cast<game::TG_WINDOW_LEVEL*>(w) != nullptr; },
         pageButtons},
        {"Trophy", [](KOR_GF::G_WINDOW* w) { return dynamic_cast<game::TG_WINDOW_TROPHY*>(w) != nullptr; },
         pageButtons},
        {"Packs_Menu",
         [](KOR_GF::G_WINDOW* w) { return dynamic_cast<game::TG_WINDOW_PACK_MENU*>(w) != nullptr; },
         {{2, GUI_KIND_BUTTON},
          {3, GUI_KIND_BUTTON},
          {4, GUI_KIND_BUTTON},
          {5, GUI_KIND_BUTTON},
          {6, GUI_KIND_BUTTON},
          {8, GUI_KIND_BUTTON}}},
        {"Heart",
         [](KOR_GF::G_WINDOW* w) { return dynamic_cast<game::TG_WINDOW_HEALTH*>(w) != nullptr; },
         {{1, GUI_KIND_WLABEL}, {2, GUI_KIND_WLABEL}, {3, GUI_KIND_BUTTON}}},
        {"Sumie",
         [](KOR_GF::G_WINDOW* w) { return dynamic_cast<game::TG_WINDOW_SUNIME*>(w) != nullptr; },
         {{2, GUI_KIND_WLABEL}}},
        {"Stars",
         [](KOR_GF::G_WINDOW* w) { return dynamic_cast<game::TG_WINDOW_SUNIME*>(w) != nullptr; },
         {{1, GUI_KIND_WLABEL}}},
        {"Pack_Title", simple, {}},
        {"Level_Title", simple, {}},
        {"Trophy_Title", simple, {}},
        {"FeedBack_Heart", simple, {}},
        {"Confirm_NoMoney", confirm, yesNo},
        {"Confirm_NoHealth", confirm, yesNo},
        {"Confirm_PackLock", confirm, yesNo},
        {"Confirm_Buy_Pack", confirm, yesNo},
        {"Confirm_PackLockNeedBuy",
         confirm,
         {{2, GUI_KIND_WLABEL}, {3, GUI_KIND_BUTTON}, {4, GUI_KIND_BUTTON}, {5, GUI_KIND_BUTTON}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        KOR_GF::G_WINDOW* window = fGetWindowManager().fFind(c.name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(c.isKind(window));
        for (auto [id, kind] : c.widgets) {
            KOR::KC_GUI_OBJECT* widget = window->fGetGui()->fFind(id);
            ASSERT_NE(widget, nullptr) << "id " << id;
            EXPECT_EQ(widget->kind, kind) << "id " << id;
        }
    }
}

// The paged lists: a pack tile per description with every widget it reads, a level tile for each
// level of the largest pack, a trophy tile per trophy; the prices the tiles print are the packs'.
TEST_F(SelectionTest, PagedListsCoverThePacksLevelsAndTrophies) {
    const auto& packs = fGetController().fGetPackDescriptions().fGetAll();
    ASSERT_EQ(fPacks().fGetItemCount(), static_cast<int>(packs.size()));
    size_t largest = 0;
    for (const auto& record : fGetController().fGetTemplatePlayer().packs)
        largest = std::max(largest, record->levels.size());
    EXPECT_GE(fLevels().fGetItemCount(), static_cast<int>(largest));
    EXPECT_EQ(fWindow<game::TG_WINDOW_TROPHY>("Trophy")->fGetPager()->fGetItemCount(),
              game::fGetTrophies().fCount());
    for (int i = 0; i < fPacks().fGetItemCount(); ++i) {
        SCOPED_TRACE(i);
        game::gPackItem* tile = fPacks().fGetTile(i);
        for (int id : {1, 2, 4, 7})
            EXPECT_NE(tile->gui->fFind<KOR::KC_GUI_IMAGE>(id), nullptr) << id;
        for (int id : {3, 5})
            EXPECT_NE(tile->gui->fFind<KOR::KC_GUI_WLABEL>(id), nullptr) << id;
        EXPECT_EQ(game::fGetStrings().fGetW("pack_price_" + std::to_string(i + 1)),
                  std::to_wstring(packs[i]->price));
    }
}

// Sign, open and locked looks and the star texts for mixes of open and locked packs.
TEST_F(SelectionTest, PackTilesShowSignAndStarsForOpenAndLockedMixes) {
    struct CASE {
        std::vector<bool> open;
        int sign; // -1: none
    };
    // With every pack open the sign stands on the last one.
    const CASE cases[] = {{{true, true, false, false}, 1},
                          {{true, true, true, true}, 3},
                          {{false, true, false, true}, 1},
                          {{true, false, true, false}, 0}};
    for (const CASE& c : cases) {
        for (int p = 0; p < 4; ++p)
            fSetPackOpen(p, c.open[p]);
        profile->fFindPack(1)->levels[0]->stars = 2;
        fGetWindowManager().fRefreshAll();
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE(testing::Message() << "case sign " << c.sign << " tile " << p);
            game::gPackItem* tile = fPacks().fGetTile(p);
            EXPECT_EQ(tile->fIsUnlocked(), c.open[p]);
            EXPECT_EQ(tile->fIsImageVisible(4), c.open[p]);
            EXPECT_EQ(tile->fIsImageVisible(2), !c.open[p]);
            EXPECT_EQ(tile->fIsImageVisible(1), p == c.sign);
            EXPECT_FALSE(tile->fIsImageVisible(7));
            const int levels = static_cast<int>(profile->fFindPack(p)->levels.size());
            const int stars = c.open[p] && p == 1 ? 2 : 0;
            if (c.open[p])
                EXPECT_EQ(tile->fGetLabel(5), std::to_wstring(stars) + L"/" + std::to_wstring(3 * levels));
            else
                EXPECT_EQ(tile->fGetLabel(3), std::to_wstring(fGetController().fFindPack(p)->stars2pass));
        }
    }
}

// A locked pack bought for coins: too few coins are refused, enough open the pack and save; a
// pack whose record has no levels charges nothing.
TEST_F(SelectionTest, BuyingALockedPackForCoins) {
    fSetPackOpen(1, false);
    const std::int32_t price = fGetController().fFindPack(1)->price;
    ASSERT_GT(price, 0);
    profile->score = static_cast<std::uint32_t>(price - 1);
    fShowPacks();
    world.fClick(kcPACK_X[1], 384);
    auto* offer = fWindow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_Buy_Pack");
    ASSERT_TRUE(fOpen("Confirm_Buy_Pack"));
    EXPECT_NE(fLabel(offer, 2).find(std::to_wstring(price) + L" coins"), std::wstring::npos)
        << fLabel(offer, 2);
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_TRUE(fOpen("Confirm_NoMoney"));
    EXPECT_EQ(profile->score, static_cast<std::uint32_t>(price - 1));
    EXPECT_FALSE(profile->fPackHasOpenLevel(1));
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_FALSE(fOpen("Confirm_NoMoney"));

    profile->score = static_cast<std::uint32_t>(price);
    const std::filesystem::path saved = std::filesystem::path(world.fSettingsFolder()) / "players.save";
    std::filesystem::remove(saved);
    world.fClick(kcPACK_X[1], 384);
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_EQ(profile->score, 0u);
    EXPECT_TRUE(profile->fFindPack(1)->levels[0]->fIsOpen());
    EXPECT_TRUE(fPacks().fGetTile(1)->fIsUnlocked());
    EXPECT_TRUE(std::filesystem::exists(saved));

    // A record without levels: nothing to open, nothing paid.
    fSetPackOpen(2, false);
    profile->fFindPack(2)->levels.clear();
    profile->score = 1000;
    fGetWindowManager().fRefreshAll();
    world.fClick(kcPACK_X[2], 384);
    ASSERT_TRUE(fOpen("Confirm_Buy_Pack"));
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_EQ(profile->score, 1000u);
}

// An open pack's tile opens its level list; the level tiles take their states and stars.
TEST_F(SelectionTest, LevelTilesTakeStatesAndStarsFromThePack) {
    struct CASE {
        std::vector<bool> open;
        std::vector<int> states; // of the first tiles; the rest are locked
    };
    const CASE cases[] = {{{true, true, true, false, false}, {1, 1, 2, 0, 0}},
                          {{false, true, false}, {0, 2, 0}},
                          {std::vector<bool>(20, true), {1, 1, 1, 1, 1}}};
    fShowPacks();
    world.fClick(kcPACK_X[0], 384, 8);
    ASSERT_TRUE(fOpen("Levels"));
    EXPECT_TRUE(fOpen("Level_Title"));
    EXPECT_FALSE(fOpen("Packs"));
    for (const CASE& c : cases) {
        fSetLevels(0, c.open);
        profile->fFindPack(0)->levels[1]->stars = 5;
        fShowLevels(0);
        const size_t levels = profile->fFindPack(0)->levels.size();
        for (int i = 0; i < fLevels().fGetItemCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "tile " << i);
            const int expected =
                static_cast<size_t>(i) < c.states.size() ? c.states[i]
                : static_cast<size_t>(i) < c.open.size() && c.open[i] && i < static_cast<int>(levels) ? 1
                                                                                                      : 0;
            EXPECT_EQ(fLevels().fGetTile(i)->fGetState(), expected);
        }
        EXPECT_EQ(fLevels().fGetTile(1)->fGetStars(), c.open[1] ? 5 : 0);
    }
    world.fFrames(2); // draws stars above three as three, without a fault
}

// A pack's level list opens on the page of the pack's first open level, whatever page another
// pack's list was left on; the same pack's list keeps its page.
TEST_F(SelectionTest, ALevelListOpensOnThePageOfItsPacksFirstOpenLevel) {
    auto* window = fWindow<game::TG_WINDOW_LEVEL>("Levels");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->fGetIndicator(), nullptr);
    const int perPage = fLevels().itemsPerPage;
    ASSERT_GT(perPage, 0);
    ASSERT_GT(fLevels().fGetPageCount(), 1);
    const auto turnNext = [&] {
        window->fOnCommand(game::TG_WINDOW_LEVEL::ID_NEXT);
        world.fFrames(6);
    };
    const auto buttonDisabled = [&](int32_t id) {
        auto* button = window->fGetGui()->fFind<KOR::KC_GUI_BUTTON5>(id);
        return button != nullptr && button->fIsDisabled();
    };
    fSetLevels(1, {true}); // just bought: its first level alone
    std::vector<bool> pastFirstPage(profile->fFindPack(2)->levels.size(), true);
    std::fill_n(pastFirstPage.begin(), perPage, false);
    fSetLevels(2, pastFirstPage);
    struct CASE {
        int pack, page;
    };
    fShowLevels(0);
    turnNext();
    ASSERT_EQ(fLevels().fGetCurrentPage(), 1);
    for (const CASE c : {CASE{1, 0}, CASE{2, 1}, CASE{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "pack " << c.pack);
        fShowLevels(c.pack);
        EXPECT_EQ(fLevels().fGetCurrentPage(), c.page);
        EXPECT_EQ(window->fGetIndicator()->fGetCurrentPage(), c.page);
        EXPECT_EQ(buttonDisabled(game::TG_WINDOW_LEVEL::ID_PREV), c.page == 0);
        EXPECT_EQ(buttonDisabled(game::TG_WINDOW_LEVEL::ID_NEXT), c.page + 1 == fLevels().fGetPageCount());
        EXPECT_NE(fLevels().fGetTile(c.page * perPage)->fGetState(), TG_PAGE_ITEM::STATE_LOCKED);
    }
    turnNext();
    fShowLevels(0);
    EXPECT_EQ(fLevels().fGetCurrentPage(), 1) << "the same pack keeps its page";
    window->fOnCommand(game::TG_WINDOW_LEVEL::ID_PREV); // the later tests' tiles are on the first page
    world.fFrames(6);
}

// An open tile starts its level behind the fade, the menus unloaded; a start that fails returns
// to the level list with the fade gone; without hearts the shop is offered instead.
TEST_F(SelectionTest, LevelTileStartsItsLevelBehindTheFade) {
    fSetLevels(0, {true, true});
    fShowLevels(0);
    world.fClick(kcLEVEL_X[1], kcLEVEL_Y[0], 1);
    EXPECT_TRUE(fOpen("Fade_Transition"));
    world.fFrames(12);
    EXPECT_EQ(fGetController().fGetCurrentLevel(),
              fGetController().fGetTemplatePlayer().fFindPack(0)->fGetLevel(1));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(
        std::find_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("load ", 0) == 0; }),
        log.end());
    for (const char* name : {"Fade_Transition", "Levels", "Packs_Menu", "Heart", "Sumie", "Stars"})
        EXPECT_FALSE(fOpen(name)) << name;
    EXPECT_FALSE(fGetWindowManager().fFind("Levels")->fIsLoaded());

    // A level file the level screen refuses: back to the list, not left under the fade.
    fGetController().fUnloadLevel();
    level.acceptLevels = false;
    fShowLevels(0);
    world.fClick(kcLEVEL_X[0], kcLEVEL_Y[0], 16);
    EXPECT_FALSE(fOpen("Fade_Transition"));
    EXPECT_TRUE(fOpen("Levels"));
    EXPECT_TRUE(fOpen("Packs_Menu"));

    // A locked tile starts nothing; with no hearts even a locked tile offers the shop.
    world.fClick(kcLEVEL_X[4], kcLEVEL_Y[0]);
    EXPECT_FALSE(fOpen("Fade_Transition"));
    profile->fGetHeartTimer().count = 0;
    world.fClick(kcLEVEL_X[4], kcLEVEL_Y[0]);
    EXPECT_TRUE(fOpen("Confirm_NoHealth"));
    EXPECT_FALSE(fOpen("Fade_Transition"));
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_TRUE(fOpen("Shop"));
    EXPECT_TRUE(fOpen("Levels"));
}

// With none of the bars open that the start waits for, the level still starts and the fade goes.
TEST_F(SelectionTest, ALevelStartsBehindTheFadeWithNoBarOpen) {
    fSetLevels(0, {true});
    fShowLevels(0);
    for (const char* bar : {"Sumie", "Stars", "Heart", "Packs_Menu"})
        fGetWindowManager().fHide(bar, true);
    world.fFrames(4);
    world.fClick(kcLEVEL_X[0], kcLEVEL_Y[0], 16);
    EXPECT_EQ(fGetController().fGetCurrentLevel(),
              fGetController().fGetTemplatePlayer().fFindPack(0)->fGetLevel(0));
    EXPECT_FALSE(fOpen("Fade_Transition"));
    EXPECT_FALSE(fOpen("Levels"));
}

// The hearts window with a fake wall clock: the count, the countdown with and without hours, and
// the "full" text when no heart is on its way; a click blinks the feedback window once.
TEST_F(SelectionTest, HeartReadsTheCountdown) {
    game::TG_HEART_TIMER& hearts = profile->fGetHeartTimer();
    hearts.time_refill_heart = 1200;
    ASSERT_TRUE(hearts.fSpend());
    gClock += 1200 - 125;
    hearts.fRefresh();
    fGetController().fShowLevels(0, true);
    auto* heart = fGetWindowManager().fFind("Heart");
    ASSERT_TRUE(fOpen("Heart"));
    EXPECT_EQ(fLabel(heart, 1), std::to_wstring(hearts.count));
    EXPECT_EQ(fLabel(heart, 2), L"02:05");

    // Within the next second of frames (eight of them) the label follows the countdown.
    hearts.countdown = 3726.0;
    world.fFrames(8);
    EXPECT_EQ(fLabel(heart, 2), L"01:02:05");
    hearts.countdown = 0.0;
    world.fFrames(8);
    EXPECT_EQ(fLabel(heart, 2), L"Full");

    world.fClick(57, 34, 0);
    world.fClick(57, 34, 0);
    EXPECT_TRUE(fOpen("FeedBack_Heart"));
    world.fFrames(8);
    EXPECT_FALSE(fOpen("FeedBack_Heart"));
}

// The currency windows: stars when shown, the balance within a second, in full.
TEST_F(SelectionTest, StarsAndCoinsShowTheProfile) {
    profile->score = 1234567;
    profile->fFindPack(0)->levels[0]->stars = 3;
    fShowPacks();
    EXPECT_EQ(fLabel(fGetWindowManager().fFind("Sumie"), 2), L"1234567");
    EXPECT_EQ(fLabel(fGetWindowManager().fFind("Stars"), 1), std::to_wstring(profile->fTotalStars()));
    profile->score = 40;
    world.fFrames(9);
    EXPECT_EQ(fLabel(fGetWindowManager().fFind("Sumie"), 2), L"40");
}

// The trophy tiles take their trophy's texts, reward and pictures when loaded, are as large as
// the larger picture, and turn to the owned look when the windows are refreshed after a win.
TEST_F(SelectionTest, TrophyTilesFollowTheTrophyList) {
    game::gPages_Trophy& pager = *fWindow<game::TG_WINDOW_TROPHY>("Trophy")->fGetPager();
    KOR_GF::G_TROPHY* first = game::fGetTrophies().fGetTrophies().front().get();
    first->fResetGot();
    fGetController().fShowTrophies();
    world.fFrames(6);
    auto* tile = static_cast<game::gItem_Trophy*>(pager.fGetItem(0));
    EXPECT_EQ(tile->name, first->fGetName());
    EXPECT_EQ(tile->title, game::fGetStrings().fGetW(first->fGetName()));
    EXPECT_EQ(tile->description, game::fGetStrings().fGetW(first->fGetDesc()));
    EXPECT_EQ(tile->reward, first->fGetBonus());
    EXPECT_EQ(tile->fGetWidth(), 96);
    EXPECT_EQ(tile->fGetHeight(), 96);
    EXPECT_FALSE(tile->owned);
    ASSERT_TRUE(first->fUpdate(KOR_GF::G_TROPHY_VALUE::fFloat(1.0f)));
    fGetWindowManager().fRefreshAll();
    EXPECT_TRUE(tile->owned);
    world.fFrames(2);
    first->fResetGot();
}

// The side menu: back from the level list to the packs without a fade; back from the packs
// through the fade to the title; the trophy list and back to the packs.
TEST_F(SelectionTest, PackMenuSwitchesScreens) {
    fShowLevels(0);
    world.fClick(kcMENU_BACK.x, kcMENU_BACK.y, 1);
    EXPECT_FALSE(fOpen("Fade_Transition"));
    world.fFrames(8);
    EXPECT_TRUE(fOpen("Packs"));
    EXPECT_TRUE(fOpen("Pack_Title"));
    EXPECT_FALSE(fOpen("Levels"));
    EXPECT_FALSE(fOpen("Level_Title"));

    world.fClick(kcMENU_PACKS.x, kcMENU_PACKS.y);
    EXPECT_TRUE(fOpen("Packs"));
    world.fClick(kcMENU_TRAINING.x, kcMENU_TRAINING.y, 8);
    EXPECT_TRUE(fOpen("Training"));
    EXPECT_FALSE(fOpen("Packs"));
    world.fClick(kcMENU_TROPHIES.x, kcMENU_TROPHIES.y, 8);
    EXPECT_TRUE(fOpen("Trophy"));
    EXPECT_TRUE(fOpen("Trophy_Title"));
    EXPECT_FALSE(fOpen("Packs"));
    world.fClick(kcMENU_BACK.x, kcMENU_BACK.y, 16);
    for (const char* name : {"Fade_Transition", "Trophy", "Packs_Menu", "Sumie", "Heart"})
        EXPECT_FALSE(fOpen(name)) << name;
    EXPECT_TRUE(fOpen("Title"));
}

} // namespace
} // namespace screens_test
