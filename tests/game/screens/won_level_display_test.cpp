// The first level won on a window under Xvfb from the real data tree: the trophy pop-up over the
// solved board, then the level-finished window with its three stars, each checked at the pixels
// where its window file puts a widget.
#include <gtest/gtest.h>

#include "tests/game/screens/shot_pixels.h"
#include "tests/game/screens/won_level.h"

namespace screens_test {
namespace {

constexpr int kcCX = 512;
constexpr int kcCY = 384;
constexpr uint32_t kcPAPER = 0xFFFDF8u;
constexpr uint32_t kcTEAL = 0x4A9BA6u;
constexpr uint32_t kcTEAL_DARK = 0x2F6E78u;
constexpr uint32_t kcCORAL = 0xEE8A6Eu;
constexpr uint32_t kcSUN = 0xF6C85Fu;
constexpr uint32_t kcGREY = 0xC9CDD2u;

using WonLevelDisplay = WON_LEVEL_TEST<true>;

TEST_F(WonLevelDisplay, TheTrophyPopupThenTheFinishWithThreeStars) {
    ASSERT_TRUE(fPlayFirstLevel());
    ASSERT_TRUE(fAwait([&] { return windows.fIsOpen("Trophy_Get"); }));
    world.fFrames(24);
    world.fMove(1000, 740);
    const std::vector<uint32_t> popup = world.fShot("trophy_get");
    // The panel of 520 by 360 at the centre: paper inside its border below its heading band.
    EXPECT_TRUE(fNear(fAt(popup, kcCX - 240, kcCY), kcPAPER));
    EXPECT_TRUE(fNear(fAt(popup, kcCX + 240, kcCY - 90), kcPAPER));
    // The heading in dark teal above the trophy's own picture (the clock: a teal ring on a paper
    // face), its title in coral, the coin of its reward and the close button in teal.
    EXPECT_GT(fCountNear(popup, kcCX - 100, kcCY - 160, kcCX + 100, kcCY - 126, kcTEAL_DARK), 150);
    EXPECT_GT(fCountNear(popup, kcCX - 30, kcCY - 80, kcCX + 30, kcCY - 20, kcTEAL), 150);
    EXPECT_TRUE(fNear(fAt(popup, kcCX - 10, kcCY - 60), kcPAPER));
    EXPECT_GT(fCountNear(popup, kcCX - 120, kcCY + 8, kcCX + 120, kcCY + 36, kcCORAL), 150);
    EXPECT_GT(fCountNear(popup, kcCX - 70, kcCY + 70, kcCX - 34, kcCY + 106, kcSUN), 300);
    EXPECT_TRUE(fNear(fAt(popup, kcCX - 60, kcCY + 136), kcTEAL));

    world.fClick(kcCX, kcCY + 136, 16);
    ASSERT_TRUE(
        fAwait([&] { return windows.fIsOpen("GP_Finish") && !windows.fFind("GP_Finish")->fIsBusy(); }));
    world.fFrames(96); // three wobbles of 0.6 s
    world.fMove(1000, 740);
    const std::vector<uint32_t> finish = world.fShot("gp_finish");
    // Three earned stars side by side from the window's point plus (-96, -90), 96 pixels apart.
    for (int x : {kcCX - 96, kcCX, kcCX + 96}) {
        SCOPED_TRACE(x);
        EXPECT_GT(fCountNear(finish, x - 30, kcCY - 120, x + 30, kcCY - 60, kcSUN), 600);
        EXPECT_LT(fCountNear(finish, x - 30, kcCY - 120, x + 30, kcCY - 60, kcGREY), 20);
    }
    // The big panel's paper, the numbers' column in dark teal, the three buttons in teal.
    EXPECT_TRUE(fNear(fAt(finish, kcCX - 340, kcCY), kcPAPER));
    EXPECT_GT(fCountNear(finish, kcCX - 120, kcCY + 8, kcCX - 40, kcCY + 32, kcTEAL_DARK), 30);
    for (int x : {kcCX - 220, kcCX, kcCX + 220})
        EXPECT_TRUE(fNear(fAt(finish, x - 60, kcCY + 200), kcTEAL)) << x;
}

} // namespace
} // namespace screens_test
