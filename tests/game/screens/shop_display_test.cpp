// The shop drawn from the real data tree on a window under Xvfb, opened from the pack screens'
// side menu: its rows with their pictures, prices and buy buttons, the balance in the header, the
// sign on an item sold out and the grey button of one the player cannot have now.
#include <gtest/gtest.h>

#include "game/screens/TG_WINDOW_SHOP.h"
#include "gui/KC_GUI_LABEL.h"
#include "tests/game/screens/screens_world.h"
#include "tests/game/screens/shot_pixels.h"

namespace screens_test {
namespace {

constexpr uint32_t kcPAPER = 0xFFFDF8u;
constexpr uint32_t kcTEAL = 0x4A9BA6u;
constexpr uint32_t kcCORAL = 0xEE8A6Eu;
constexpr uint32_t kcSUN = 0xF6C85Fu;
constexpr uint32_t kcLEAF = 0x8CC084u;
constexpr uint32_t kcGREY = 0xC9CDD2u;
constexpr uint32_t kcINK = 0x3D4451u;

TEST(ShopDisplay, TheShopShowsItsRowsPricesAndTheBalance) {
    SCREENS_WORLD& world = SCREENS_WORLD::fGet(true);
    ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
    world.fRestart();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    game::TG_PLAYER* profile = controller.fCreatePlayer(L"Ann");
    controller.fSelectPlayer(profile);
    controller.fCloseTitle();
    profile->score = 1234567;
    profile->fSetItemCount(game::kITEM_HEALTH, 7); // every extra heart bought
    controller.fShowPacks();
    world.fFrames(6);
    game::fGetWindowManager().fRefreshAll();
    world.fClick(512 + 83, 384 + 330); // the side menu's shop button
    world.fMove(1000, 700);
    world.fFrames(6);
    auto* shop = dynamic_cast<game::TG_WINDOW_SHOP*>(game::fGetWindowManager().fFindOpen("Shop"));
    ASSERT_NE(shop, nullptr);
    auto* balance = shop->gui.fFind<KOR::KC_GUI_WLABEL>(game::TG_WINDOW_SHOP::ID_CURRENCY);
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->fGetText(), L"1234567");
    const std::vector<uint32_t> shot = world.fShot("shop");

    // The panel's paper beside the rows, the balance's coin and digits in the header.
    EXPECT_TRUE(fNear(fAt(shot, 512 - 345, 420), kcPAPER));
    EXPECT_GT(fCountNear(shot, 512 - 325, 163 - 12, 512 - 295, 163 + 12, kcSUN), 150);
    EXPECT_GT(fCountNear(shot, 512 - 282, 163 - 12, 512 - 160, 163 + 12, kcINK), 100);
    // Five rows from y 250 in steps of 84: paper right of the picture, the picture's disc.
    const int rowY[] = {250, 334, 418, 502, 586};
    for (int y : rowY) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(fNear(fAt(shot, 512 - 40, y + 24), kcPAPER));
    }
    // Pictures: the bulb of the hint rows, the heart of the heart rows.
    EXPECT_GT(fCountNear(shot, 512 - 310, rowY[0] - 20, 512 - 280, rowY[0] + 10, kcSUN), 150);
    EXPECT_GT(fCountNear(shot, 512 - 315, rowY[3] - 20, 512 - 275, rowY[3] + 10, kcCORAL), 200);
    // Buy buttons: usable for the hint, grey for the refill that needs a level and for the heart
    // sold out, over which the green sign stands in place of the price.
    EXPECT_GT(fCountNear(shot, 512 + 215, rowY[0] - 15, 512 + 310, rowY[0] + 15, kcTEAL), 600);
    EXPECT_GT(fCountNear(shot, 512 + 215, rowY[1] - 15, 512 + 310, rowY[1] + 15, kcGREY), 600);
    EXPECT_GT(fCountNear(shot, 512 + 215, rowY[3] - 15, 512 + 310, rowY[3] + 15, kcGREY), 600);
    EXPECT_GT(fCountNear(shot, 512 + 104, rowY[3] - 15, 512 + 200, rowY[3] + 15, kcLEAF), 800);
    EXPECT_LT(fCountNear(shot, 512 + 104, rowY[0] - 15, 512 + 200, rowY[0] + 15, kcLEAF), 10);
    // The price of the hint beside its coin.
    EXPECT_GT(fCountNear(shot, 512 + 107, rowY[0] - 12, 512 + 137, rowY[0] + 12, kcSUN), 150);
    EXPECT_GT(fCountNear(shot, 512 + 146, rowY[0] - 12, 512 + 182, rowY[0] + 12, kcINK), 40);
    game::fGetWindowManager().fHide("Shop", true);
    world.fFrames(4);
}

} // namespace
} // namespace screens_test
