// Check boxes: the five-frame box's press, release and hover rules, and the iOS switch's knob.
#include <gtest/gtest.h>

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_CHECKBOX.h"
#include "tests/gui/gui_test_support.h"

using KOR::KC_GUI_CHECKBOX5;
using KOR::KC_GUI_CHECKBOX_INTERFACE;
using KOR::KC_GUI_CHECKBOX_IOS;

namespace {
// Turns the left texture coordinate into one of five cells, each 0.2 wide; the added 0.5 rounds
// away float error before the cut to int.
int fCellOf(KC_QUAD_SPRITE* sprite) {
    return static_cast<int>(sprite->fGetVertex(0)->u * 5.0f + 0.5f);
}
} // namespace

// The rule depends on the state: an unchecked box is checked by a release anywhere, while a
// checked box is unchecked only by a release over it. The three rounds below run on the same box,
// so their order matters.
TEST(GuiCheckbox5, PressAndReleaseChecksEvenOffTheBox) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    auto* box = new KC_GUI_CHECKBOX5(7, "checkbox.png");
    root.fAdd(box);
    root.fLoadResources();
    SCRIPT s(world, root);
    EXPECT_FLOAT_EQ(box->fGetWidth(), 30.0f);
    EXPECT_FALSE(box->fIsChecked());
    EXPECT_EQ(fCellOf(box->quad.sprite), 0);

    // The box is 30 wide around the origin, so x = 5 is inside its edge at 15 and (200, 200) is
    // well outside.
    EXPECT_EQ(s.fMove(5, 5).code, GUI_RESULT_ENTER);
    EXPECT_EQ(s.fPress().code, GUI_RESULT_DOWN);
    EXPECT_EQ(s.fMove(200, 200).code, 0) << "no LEAVE while pressed";
    const KS_GUI_RESULT up = s.fRelease();
    EXPECT_EQ(up.code, GUI_RESULT_UP);
    EXPECT_EQ(up.id, 7);
    EXPECT_TRUE(box->fIsChecked());

    // Checked: a press that leaves the box is dropped, the box stays checked.
    s.fMove(5, 5);
    EXPECT_EQ(s.fPress().code, GUI_RESULT_DOWN);
    s.fMove(200, 200);
    // Code 0 means the whole press was dropped, so the owner is told nothing and the state needs
    // no correction.
    EXPECT_EQ(s.fRelease().code, 0);
    EXPECT_TRUE(box->fIsChecked());

    // Checked: press and release over it unchecks (hovered).
    s.fMove(5, 5);
    s.fPress();
    EXPECT_EQ(s.fRelease().code, GUI_RESULT_UP);
    EXPECT_FALSE(box->fIsChecked());
    EXPECT_EQ(box->state, 1);
    root.fFreeResources();
}

TEST(GuiCheckbox5, SetCheckedIsSilentAndTheTickDrawsOverTheHoverCell) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_CHECKBOX5 box(7, "checkbox.png");
    // Size and state are both set before any sprite exists. They have to be remembered and applied
    // by the load, or the box would come up 30 wide and unchecked.
    box.fSetSize(40, 40);
    box.fSetChecked(true, false);
    box.fLoadResources();
    EXPECT_FLOAT_EQ(box.fGetWidth(), 40.0f) << "a size set before the build is applied by it";
    // Setting the state from code leaves no result behind, so a caller that reads codes cannot
    // mistake it for a click.
    EXPECT_EQ(box.fGetCode(), 0);
    EXPECT_EQ(fCellOf(box.quad.sprite), 3);
    SCRIPT s(world, &box);
    s.fMove(0, 0);
    // Submissions are a running total, so only the difference across one draw tells how many quads
    // it sent.
    const int before = world.render.submissions;
    box.fDraw();
    EXPECT_EQ(world.render.submissions - before, 2) << "hover cell, then the tick";
    box.fFreeResources();
}

// The state flips at the press, and the knob follows in later updates. The ends are 25 to each
// side of the centre: checked at -25, unchecked at +25.
TEST(GuiCheckboxIos, KnobSlidesAndDropsPressesWhileMoving) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    auto* box = new KC_GUI_CHECKBOX_IOS(8, "ios_panel.png", "ios_knob.png");
    root.fAdd(box);
    root.fLoadResources();
    SCRIPT s(world, root);
    KOR::KS_TRANSFORM3* knob = box->knob.sprite->fGetTransform();
    EXPECT_TRUE(box->fIsChecked());
    EXPECT_FLOAT_EQ(knob->position.x, -25.0f) << "checked: the left end, (80 - 30) / 2";

    s.fMove(0, 0);
    // The switch answers UP already on the press, so no release is needed to toggle it.
    EXPECT_EQ(s.fPress().code, GUI_RESULT_UP);
    EXPECT_FALSE(box->fIsChecked());
    // Two steps of 0.1 leave the knob strictly between its ends, which is the condition the next
    // press needs.
    s.fUpdate(0.1f);
    s.fUpdate(0.1f);
    EXPECT_GT(knob->position.x, -25.0f);
    EXPECT_LT(knob->position.x, 25.0f);
    EXPECT_EQ(s.fPress().code, GUI_RESULT_UP) << "a press while the knob moves answers";
    EXPECT_FALSE(box->fIsChecked()) << "and changes nothing";
    // Four more steps make 0.6 in all, enough for the knob to arrive; it stops exactly on the end
    // and does not overshoot.
    for (int i = 0; i < 4; ++i)
        s.fUpdate(0.1f);
    EXPECT_FLOAT_EQ(knob->position.x, 25.0f);
    EXPECT_EQ(box->knobIdle, 1u);

    // The call goes through the shared interface, as code that does not know the kind of check box
    // would make it. The second argument true places the knob at once, so no update is run before
    // the check.
    KC_GUI_CHECKBOX_INTERFACE* any = box;
    any->fSetChecked(true, true);
    EXPECT_FLOAT_EQ(knob->position.x, -25.0f);
    root.fFreeResources();
}

TEST(GuiCheckboxIos, StateSetBeforeTheBuildIsKept) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_CHECKBOX_IOS box(8, "ios_panel.png", "ios_knob.png");
    box.fSetChecked(false, false);
    box.fLoadResources();
    EXPECT_FALSE(box.fIsChecked());
    // No update has run, so the knob was placed at the unchecked end by the build itself, although
    // the state was set without the instant flag.
    EXPECT_FLOAT_EQ(box.knob.sprite->fGetTransform()->position.x, 25.0f);
    box.fFreeResources();
    // Both pictures are counted together; the sum shows that the panel and the knob each gave back
    // their reference.
    EXPECT_EQ(world.fRefs("ios_panel.png") + world.fRefs("ios_knob.png"), 0);
}

TEST(GuiCheckboxIos, TheLastStateSetWinsWhileTheKnobMoves) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    auto* box = new KC_GUI_CHECKBOX_IOS(8, "ios_panel.png", "ios_knob.png");
    root.fAdd(box);
    root.fLoadResources();
    SCRIPT s(world, root);
    KOR::KS_TRANSFORM3* knob = box->knob.sprite->fGetTransform();
    box->fSetChecked(false, false);
    // One step takes the knob off the checked end, so the next call has to turn round a slide in
    // progress.
    s.fUpdate(0.1f);
    box->fSetChecked(true, false); // a window reopened with the stored state
    // The state follows the last call immediately, while the knob is still on its way.
    EXPECT_TRUE(box->fIsChecked());
    for (int i = 0; i < 5; ++i)
        s.fUpdate(0.1f);
    EXPECT_FLOAT_EQ(knob->position.x, -25.0f) << "back at the checked end";
    EXPECT_EQ(box->knobIdle, 1u);

    box->fSetChecked(false, false);
    s.fUpdate(0.1f);
    // An instant change also has to drop the slide towards +25. If that move survived, the five
    // updates below would carry the knob away from -25 while the box says checked.
    box->fSetChecked(true, true);
    EXPECT_FLOAT_EQ(knob->position.x, -25.0f) << "instant";
    for (int i = 0; i < 5; ++i)
        s.fUpdate(0.1f);
    EXPECT_FLOAT_EQ(knob->position.x, -25.0f) << "the old move is gone";
    EXPECT_EQ(box->knobIdle, 1u);
    root.fFreeResources();
}
