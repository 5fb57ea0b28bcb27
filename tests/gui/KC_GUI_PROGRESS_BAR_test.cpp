// Progress and animation bars: clamping, ranges, FILLED once per rise, the fill and the frame.
#include <gtest/gtest.h>

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_PROGRESS_BAR.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/counting_handler.h"

using KOR::KC_GUI_ANIMATION_BAR;
using KOR::KC_GUI_PROGRESS_BAR;

// Progress values are set on two kinds of bar, and the tests check how each value becomes a ratio
// and how the ratio becomes a picture. The value is held inside the range, and the ratio is its
// share of that range. One bar turns the ratio into the width of a fill quad, the other into a
// cell of a sprite sheet. Reaching the end fires an event once, and the bar must drop below the
// end before it can fire again.
TEST(GuiProgressBar, ClampsAndFiresFilledOncePerRise) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_PROGRESS_BAR bar(1, "progress.png");
    // The counter is global and shared with other tests, so it has to start from 0 here.
    gSenderFirings = 0;
    bar.onFilled = fNewEvent(fCountSenderFirings, "filled", nullptr);
    bar.fLoadResources();
    bar.fSetValue(150);
    EXPECT_FLOAT_EQ(bar.fGetValue(), 100.0f);
    EXPECT_TRUE(bar.complete);
    bar.fSetValue(100);
    EXPECT_EQ(gSenderFirings, 1);
    bar.fSetValue(50);
    bar.fSetValue(100);
    EXPECT_EQ(gSenderFirings, 2);
    bar.fFreeResources();
    EXPECT_EQ(world.fRefs("progress.png"), 0);
}

TEST(GuiProgressBar, RangeAndPercent) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_PROGRESS_BAR bar(1, "progress.png");
    bar.fSetRange(20, 120);
    EXPECT_FLOAT_EQ(bar.fGetPercent(), 0.0f) << "a range alone changes nothing";
    bar.fSetValue(70);
    // The value lies 50 above the minimum in a range of 100, hence 0.5. The other way, 25 percent
    // is 20 + 25 = 45.
    EXPECT_FLOAT_EQ(bar.ratio, 0.5f);
    bar.fSetPercent(25);
    EXPECT_FLOAT_EQ(bar.fGetValue(), 45.0f);
    bar.fSetPercent(0);
    for (int i = 0; i < 3; ++i)
        bar.fAddPercent(10);
    EXPECT_NEAR(bar.ratio, 0.3f, 1e-6f);
    bar.fSetRange(5, 5);
    // The ratio divides by the width of the range, which is 0 here, so this case needs its own
    // answer.
    bar.fSetValue(5);
    EXPECT_EQ(bar.ratio, 0.0f) << "a range of zero width gives ratio 0";
}

TEST(GuiProgressBar, FillCoversTheRatioOfTheRightHalf) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_PROGRESS_BAR bar(1, "progress.png");
    bar.fLoadResources();
    EXPECT_EQ(bar.width, 200);
    bar.fSetValue(25);
    EXPECT_FLOAT_EQ(KOR::fGuiQuadWidth(bar.fill), 50.0f);
    EXPECT_FLOAT_EQ(bar.fill->fGetVertex(0)->u, 0.5f);
    // The fill's picture starts at u = 0.5, and a quarter of the remaining 0.5 is 0.125, so the
    // right edge is at 0.625. Cutting the texture along with the quad keeps the picture from being
    // squeezed.
    EXPECT_FLOAT_EQ(bar.fill->fGetVertex(1)->u, 0.625f);
    EXPECT_FLOAT_EQ(bar.fill->fGetTransform()->pivot.x, 100.0f) << "its left edge on the bar's left edge";
    bar.fFreeResources();
}

TEST(GuiAnimationBar, FramePerRatioAndGuardedGrid) {
    ENGINE_WORLD world{fGuiSetup()};
    KS_TEXTURE* sheet = world.fTexture("anim.png");
    KC_GUI_ANIMATION_BAR bar(2, sheet, 4, 3, 10);
    EXPECT_EQ(bar.width, 32);
    EXPECT_EQ(bar.height, 32);
    const struct {
        float percent;
        // The expected cells fit the ratio times the last index, 9, with the fraction dropped:
        // 0.81 gives 0, 4.5 gives 4, and only a full bar reaches 9.
        int cell;
    } cases[] = {{9, 0}, {50, 4}, {100, 9}};
    for (const auto& c : cases) {
        bar.fSetPercent(c.percent);
        const int column = static_cast<int>(bar.sprite->fGetVertex(0)->u * 4 + 0.5f);
        const int row = static_cast<int>(bar.sprite->fGetVertex(0)->v * 3 + 0.5f);
        // Cell 9 sits in row 2, column 1 of the four-column sheet, since 2 * 4 + 1 = 9.
        EXPECT_EQ(row * 4 + column, c.cell) << c.percent;
    }
    KC_GUI_ANIMATION_BAR empty(3, sheet, 0, 0, 0);
    EXPECT_EQ(empty.width, 128) << "a grid of no columns counts as one";
    // Even a full bar without frames must find a cell to show.
    empty.fSetPercent(100);
    world.repository.fReleaseTexture(sheet);
}
