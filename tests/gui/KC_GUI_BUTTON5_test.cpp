// Five-frame and two-frame buttons: size from the strip, hover, press, release, cancel, states.
#include <gtest/gtest.h>

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/counting_handler.h"

using KOR::KC_GUI_BUTTON2;
using KOR::KC_GUI_BUTTON5;

namespace {

// Finds the shown frame from the left texture coordinate of the quad. Frame 3 of 5 starts at u =
// 0.6, and 0.6 * 5 may come out just under 3, so adding 0.5 before the cut to int rounds it to the
// right frame.
int fFrameOf(KC_QUAD_SPRITE* sprite, int columns) {
    return static_cast<int>(sprite->fGetVertex(0)->u * static_cast<float>(columns) + 0.5f);
}

// One button centred at (300, 200) under a root. The script holds on to the world and the root, so
// it is declared after them; the raw pointer is handed to the root and not deleted here.
struct BUTTON5_SCENE {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    KC_GUI_BUTTON5* button = new KC_GUI_BUTTON5(8, "button5.png");
    SCRIPT s{world, root};
    BUTTON5_SCENE() {
        button->fSetPosition(300, 200, 0);
        root.fAdd(button);
        // Loading comes after fAdd so that the root's pass reaches the button; without it the
        // button has no size and no hit area.
        root.fLoadResources();
    }
};

} // namespace

TEST(GuiButton5, OneFrameOfTheStripCentredOnThePosition) {
    BUTTON5_SCENE t;
    EXPECT_FLOAT_EQ(t.button->fGetWidth(), 100.0f);
    EXPECT_FLOAT_EQ(t.button->fGetHeight(), 60.0f);
    // A 100 by 60 frame around (300, 200) covers x 250 to 350 and y 170 to 230. The points lie one
    // pixel inside or outside those edges, at two opposite corners.
    EXPECT_EQ(t.s.fMove(349, 229).code, GUI_RESULT_ENTER);
    EXPECT_EQ(t.s.fMove(351, 229).code, GUI_RESULT_LEAVE);
    EXPECT_EQ(t.s.fMove(251, 171).code, GUI_RESULT_ENTER);
}

TEST(GuiButton5, HoverPressReleaseIsAClick) {
    BUTTON5_SCENE t;
    // The counter is a global shared between tests, so it is reset before use.
    gSenderFirings = 0;
    t.button->onUp = fNewEvent(fCountSenderFirings, "clicked", nullptr);
    const KS_GUI_RESULT enter = t.s.fMove(300, 200);
    EXPECT_EQ(enter.code, GUI_RESULT_ENTER);
    // Frames seen in these tests: 0 at rest, 1 hovered, 2 pressed and 4 disabled.
    EXPECT_EQ(fFrameOf(t.button->quad.sprite, 5), 1);
    EXPECT_EQ(t.s.fPress().code, GUI_RESULT_DOWN);
    EXPECT_EQ(fFrameOf(t.button->quad.sprite, 5), 2);
    const KS_GUI_RESULT up = t.s.fRelease();
    EXPECT_EQ(up.code, GUI_RESULT_UP);
    EXPECT_EQ(up.id, 8);
    EXPECT_EQ(t.root.fGetLastId(), 8);
    EXPECT_EQ(gSenderFirings, 1);
    EXPECT_EQ(t.button->state, 1);
    EXPECT_EQ(fFrameOf(t.button->quad.sprite, 5), 0) << "frame 0 until the next move pass";
    t.s.fMove(301, 200);
    EXPECT_EQ(fFrameOf(t.button->quad.sprite, 5), 1);
}

TEST(GuiButton5, LeavingWhilePressedCancels) {
    BUTTON5_SCENE t;
    t.s.fMove(300, 200);
    t.s.fPress();
    EXPECT_EQ(t.s.fMove(500, 200).code, GUI_RESULT_LEAVE);
    // Coming back does not resume the press. The button starts again from hover, so the release
    // that follows has nothing to complete and no click is reported.
    EXPECT_EQ(t.s.fMove(300, 200).code, GUI_RESULT_ENTER);
    EXPECT_EQ(t.s.fRelease().code, 0);
    EXPECT_EQ(t.button->state, 1);
}

TEST(GuiButton5, NeedsTheActiveFlagAndIgnoresInputWhileDisabledOrSelected) {
    BUTTON5_SCENE t;
    t.s.fMove(300, 200);
    // The pointer already hovers, so only the cleared active flag can stop this press.
    t.root.rootWidget->fTreeSetActive(false);
    EXPECT_EQ(t.s.fPress().code, 0);

    t.button->fSetDisabled();
    EXPECT_EQ(fFrameOf(t.button->quad.sprite, 5), 4);
    // Leaving and entering again shows that a disabled button keeps frame 4 and does not slip back
    // to the hover frame.
    t.s.fMove(600, 600);
    t.s.fMove(300, 200);
    EXPECT_EQ(t.s.fPress().code, 0);
    EXPECT_EQ(fFrameOf(t.button->quad.sprite, 5), 4);
    t.button->fSetNormal();
    EXPECT_EQ(fFrameOf(t.button->quad.sprite, 5), 0);
    // The pointer was already over the button, yet a move of one pixel reports ENTER: going back
    // to normal starts hover detection afresh.
    EXPECT_EQ(t.s.fMove(300, 201).code, GUI_RESULT_ENTER);
}

TEST(GuiButton5, UnloadedDoesNothingAndFreeGivesTheTextureBack) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_BUTTON5 button(1, "button5.png");
    SCRIPT s(world, &button);
    // The button stands at the origin, right under the pointer, so the silence comes from the
    // missing load and not from a miss.
    EXPECT_EQ(s.fMove(0, 0).code, 0);
    EXPECT_FLOAT_EQ(button.fGetWidth(), 0.0f);
    button.fLoadResources();
    EXPECT_EQ(world.fRefs("button5.png"), 1);
    button.fFreeResources();
    EXPECT_EQ(world.fRefs("button5.png"), 0);
    // Freeing keeps the sprite and points it at the default texture, so the object can still be
    // used and loaded again.
    EXPECT_EQ(button.quad.sprite->fGetTexture(), world.render.fGetDefaultTexture());
    button.fFreeResources();
    EXPECT_EQ(world.fRefs("button5.png"), 0) << "a second free gives nothing back";
    button.fLoadResources();
    EXPECT_EQ(world.fRefs("button5.png"), 1);
    button.fFreeResources();
}

TEST(GuiButton2, HalfTheStripAndUpdatePassClicks) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_BUTTON2 odd(2, "button2_odd.png");
    odd.fLoadResources();
    EXPECT_FLOAT_EQ(odd.fGetWidth(), 100.0f) << "201 / 2 in integers";

    KC_GUI_ROOT root;
    auto* button = new KC_GUI_BUTTON2(3, "button2.png");
    root.fAdd(button);
    root.fLoadResources();
    EXPECT_FLOAT_EQ(button->fGetWidth(), 100.0f);
    EXPECT_FLOAT_EQ(button->fGetHeight(), 50.0f);
    SCRIPT s(world, root);
    s.fMove(10, 10);
    // The key is set by hand and the root updated directly, because this button answers in the
    // update pass and that pass's own result is wanted.
    world.input.keys[kcMOUSE_LEFT] = KC_INPUT::kcKEY_PRESSED;
    EXPECT_EQ(root.fUpdate()->code, GUI_RESULT_DOWN);
    EXPECT_EQ(fFrameOf(button->quad.sprite, 2), 1);
    // The button is 100 wide around x = 0, so 200 is far outside its edge at 50. No release is
    // scripted before the update.
    s.fMove(200, 10);
    EXPECT_EQ(s.fUpdate().code, GUI_RESULT_UP) << "dragging off counts as the release";
    EXPECT_EQ(fFrameOf(button->quad.sprite, 2), 0);
    root.fFreeResources();
    odd.fFreeResources();
}
