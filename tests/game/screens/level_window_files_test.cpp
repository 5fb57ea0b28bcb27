// The window files of the level side: each loads as its class with every widget its class reads,
// of its kind, and no wide label reads the string table's fallback.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "game/screens/TG_WINDOW_FINISH.h"
#include "game/screens/TG_WINDOW_GAME_MENU.h"
#include "game/screens/TG_WINDOW_SHOP.h"
#include "game/screens/TG_WINDOW_TROPHY_GET.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {
namespace {

struct LEVEL_WINDOW {
    const char* name;
    std::function<bool(KOR_GF::G_WINDOW*)> isClass;
    std::vector<int> buttons;
    std::vector<int> labels;
    std::vector<int> images;
};
template <class W> std::function<bool(KOR_GF::G_WINDOW*)> fIs() {
    return [](KOR_GF::G_WINDOW* w) { return dynamic_cast<W*>(w) != nullptr; };
}

void fExpectNoFallbackText(KOR::KC_GUI_OBJECT* widget) {
    if (auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(widget)) {
        EXPECT_NE(label->fGetText(), L"etwas");
    }
    for (KOR::KC_GUI_OBJECT* child : widget->children)
        fExpectNoFallbackText(child);
}

TEST(LevelWindowFilesTest, EachWindowHasItsClassAndWidgets) {
    ASSERT_TRUE(SCREENS_WORLD::fGet().fLoaded()) << kcMESSAGE;
    using CONFIRM = KOR_GF::G_WINDOW_CONFIRM;
    const std::vector<LEVEL_WINDOW> windows = {
        {"GP_Menu", fIs<game::TG_WINDOW_GAME_MENU>(), {1, 2, 3, 4, 5}, {}, {}},
        {"GP_Finish", fIs<game::TG_WINDOW_FINISH>(), {1, 2, 3}, {4, 5, 6, 7, 8, 9, 10}, {}},
        {"Confirm_Restart_Level", fIs<CONFIRM>(), {3, 5}, {2}, {}},
        {"Confirm_Close_Lvl", fIs<CONFIRM>(), {3, 5}, {2}, {}},
        {"GP_FeedBack_Reset", fIs<G_WINDOW_SIMPLE>(), {}, {}, {}},
        {"Training", fIs<G_WINDOW_SIMPLE>(), {}, {}, {}},
        {"Shop", fIs<game::TG_WINDOW_SHOP>(), {1, 7}, {2}, {}},
        {"Trophy_Get", fIs<game::TG_WINDOW_TROPHY_GET>(), {1}, {3}, {2}},
    };
    for (const LEVEL_WINDOW& entry : windows) {
        SCOPED_TRACE(entry.name);
        KOR_GF::G_WINDOW* window = game::fGetWindowManager().fFind(entry.name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(entry.isClass(window));
        for (int id : entry.buttons)
            EXPECT_NE(window->gui.fFind<KOR::KC_GUI_BUTTON5>(id), nullptr) << "button " << id;
        for (int id : entry.labels)
            EXPECT_NE(window->gui.fFind<KOR::KC_GUI_WLABEL>(id), nullptr) << "label " << id;
        for (int id : entry.images)
            EXPECT_NE(window->gui.fFind<KOR::KC_GUI_IMAGE>(id), nullptr) << "image " << id;
        fExpectNoFallbackText(window->gui.rootWidget);
    }
    // The pop-up's own texts are drawn with fonts of the game's library.
    auto* popup = game::fGetWindowManager().fFind<game::TG_WINDOW_TROPHY_GET>("Trophy_Get");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->titleFont.font, nullptr);
    EXPECT_NE(popup->descriptionFont.font, nullptr);
    EXPECT_NE(popup->picture, nullptr);
    EXPECT_NE(popup->rewardLabel, nullptr);
}

// The shop is modal, and every row of its one page has the widgets a row reads, of their kind,
// offers an item the catalogue sells to a new player, and shows a caption and a description of
// the string table.
TEST(LevelWindowFilesTest, TheShopRowsAllFitItsPageWithTheirWidgets) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet();
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    controller.fSelectPlayer(controller.fCreatePlayer(L"Ann"));
    game::fGetWindowManager().fRefreshAll();
    auto* shop = game::fGetWindowManager().fShow<game::TG_WINDOW_SHOP>("Shop", true);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->fIsModal());
    ASSERT_NE(shop->pager, nullptr);
    ASSERT_EQ(shop->pager->fGetPageCount(), 1);
    ASSERT_GT(shop->pager->fGetItemCount(), 0);
    for (int i = 0; i < shop->pager->fGetItemCount(); ++i) {
        auto* row = dynamic_cast<game::gPages_Shop_Item*>(shop->pager->fGetItem(i));
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->type);
        ASSERT_NE(row->gui, nullptr);
        EXPECT_NE(row->gui->fFind<KOR::KC_GUI_BUTTON5>(1), nullptr);
        for (int id : {2, 3, 4})
            EXPECT_NE(row->gui->fFind<KOR::KC_GUI_WLABEL>(id), nullptr) << "label " << id;
        for (int id : {5, 6})
            EXPECT_NE(row->gui->fFind<KOR::KC_GUI_IMAGE>(id), nullptr) << "image " << id;
        EXPECT_TRUE(row->available);
        EXPECT_GT(row->price, 0);
        EXPECT_FALSE(row->defaultIcon.empty());
        fExpectNoFallbackText(row->gui->rootWidget);
    }
    game::fGetWindowManager().fHide("Shop", true);
    world.fFrames(2);
}

} // namespace
} // namespace screens_test
