// Sliders: the base slider's value model, geometry, step buttons and drag; the cell sliders'
// layout, cells and fill; the simple slider's thumb.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_BASESLIDER.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_SIMPLE_SLIDER.h"
#include "gui/KC_GUI_SLIDER12.h"
#include "gui/KC_GUI_SLIDER13.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/counting_handler.h"

using KOR::KC_BASESLIDER;
using KOR::KC_GUI_SIMPLE_SLIDER;
using KOR::KC_GUI_SLIDER12;
using KOR::KC_GUI_SLIDER13;

namespace {

// Buttons at screen (100, 100) and (300, 100): radius 20, button distance 1.5, so the travel
// starts 30 px after the minus button and one unit is 1.4 px for the range 0 to 100.
struct SLIDER_SCENE {
    // Members are destroyed in reverse order, so the script and the tree go while the engine world
    // still stands. The script also needs both of them built before it.
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    KC_BASESLIDER* slider;
    SCRIPT s{world, root};
    SLIDER_SCENE(float min = 0, float max = 100, float step = 5) {
        // The scene keeps a plain pointer for the tests and never deletes the slider. It starts at
        // its minimum, so the thumb is at the start of the travel.
        slider = new KC_BASESLIDER(9, {90, 100}, {310, 100}, 20, 15, 1.5f, min, max, step, min);
        root.fAdd(slider);
        slider->fSetRange(min, max);
    }
    // Offsets are counted from the minus button at screen x 100, so the travel's start, offset 30,
    // is at screen x 130.
    float fScreenX(float offset) { return 100.0f + offset; }
    // The thumb's position is relative to the widget's centre at x 200, which is 100 px right of
    // the minus button. At value 50 the position is 0 and the offset 100.
    float fThumbOffset() { return slider->thumbTransform->position.x + 100.0f; }
    // Presses on the thumb where it is and drags the pointer to screen x.
    KS_GUI_RESULT fDragTo(float x) {
        // The pointer has whole pixels only, so the grip may be up to half a pixel off the thumb's
        // centre.
        const int at = static_cast<int>(std::lround(fScreenX(fThumbOffset())));
        // The move has to come first: a press is ignored until a move pass has found the pointer
        // over the slider.
        s.fMove(at, 100);
        EXPECT_EQ(s.fPress().code, GUI_RESULT_DOWN);
        return s.fMove(static_cast<int>(std::lround(x)), 100);
    }
};

} // namespace

TEST(GuiBaseSlider, GeometryAndValue) {
    SLIDER_SCENE t;
    // The centre lies halfway between the given ends, (90 + 310) / 2 = 200.
    EXPECT_EQ(t.slider->transform->fGetPositionXY(), KS_VECTOR2(200, 100)) << "centring moves the widget";
    // The button distance times the radius: 1.5 * 20. Taking it off both ends of the 200 px
    // between the buttons leaves 140 px of travel, hence 1.4 px for each of the 100 units.
    EXPECT_FLOAT_EQ(t.slider->buttonOffset, 30.0f);
    EXPECT_FLOAT_EQ(t.slider->valueVector.fLength(), 1.4f);
    t.slider->fSetValue(50);
    // 30 + 50 * 1.4 = 100, the middle between the buttons.
    EXPECT_FLOAT_EQ(t.fThumbOffset(), 100.0f);
    // Beyond the maximum, so both value and thumb stop at the end: 30 + 100 * 1.4 = 170.
    t.slider->fSetValue(250);
    EXPECT_FLOAT_EQ(t.slider->fGetValue(), 100.0f);
    EXPECT_FLOAT_EQ(t.fThumbOffset(), 170.0f);
    const int before = t.world.render.submissions;
    t.slider->fDrawDebug();
    EXPECT_EQ(t.world.render.submissions - before, 3 * 90 + 4) << "three dotted circles and the box";
    // The same 140 px now carry 10 units. The thumb's place counts from the minimum and not from
    // zero, so value 10 is at offset 30.
    t.slider->fSetRange(10, 20);
    t.slider->fSetValue(10);
    EXPECT_FLOAT_EQ(t.fThumbOffset(), 30.0f);
    t.slider->fSetValue(20);
    EXPECT_FLOAT_EQ(t.fThumbOffset(), 170.0f);
}

TEST(GuiBaseSlider, DragSnapsTowardsZeroThenMeetsTheEnds) {
    const struct {
        float min, max, step, wanted, value;
        // Whether the thumb follows the pointer between steps during the drag; it does not when
        // the value has met an end of the range.
        bool underPointer;
    } cases[] = {
        {0, 100, 5, 37, 35, true},    {0, 100, 5, 98, 95, true}, {0, 100, 5, 100, 100, false},
        {0, 100, 5, 3, 0, false},     {0, 100, 5, 5, 5, true},   {-50, 50, 10, -37, -30, true},
        {0, 100, 0.5f, 37, 37, true},
    };
    for (const auto& c : cases) {
        SLIDER_SCENE t(c.min, c.max, c.step);
        // Pixels per unit. Every case spans 100 units, so this is 1.4 throughout.
        const float k = 140.0f / (c.max - c.min);
        // The extra 0.4 units outweigh the rounding to a pixel, at most 0.5 / 1.4 = 0.36 units, so
        // the pointer is never short of the wanted value. For 37 it lands on 182, which reads as
        // 52 / 1.4 = 37.1 and snaps to 35; for -37 it reads as about -36.4 and snaps up to -30.
        const float x = std::round(t.fScreenX(30.0f + k * (c.wanted - c.min + 0.4f)));
        // The code comes even when the value stays what it was, as in the case that wants 3 and
        // ends on the starting 0.
        EXPECT_EQ(t.fDragTo(x).code, GUI_RESULT_VALUE_CHANGED) << c.wanted;
        EXPECT_FLOAT_EQ(t.slider->fGetValue(), c.value) << c.wanted;
        EXPECT_EQ(std::fabs(t.fScreenX(t.fThumbOffset()) - x) < 0.01f, c.underPointer) << c.wanted;
        EXPECT_EQ(t.s.fRelease().code, GUI_RESULT_VALUE_CHANGED) << c.wanted;
        // The free-running thumb jumps to its snapped value on the release: for 35 that is 30 + 49
        // = 79.
        EXPECT_FLOAT_EQ(t.fThumbOffset(), 30.0f + k * (c.value - c.min))
            << "the release puts it on its value";
    }
}

TEST(GuiBaseSlider, StepButtonsActOnTheRelease) {
    SLIDER_SCENE t;
    int changes = 0;
    t.slider->onValueChanged = fNewEvent(fCountInto, "changed", nullptr);
    t.slider->onValueChanged->data = &changes;
    // A set value is not snapped to the step, so 97 stays 97. The plus button then makes 102 of
    // it, which is clamped to 100.
    t.slider->fSetValue(97);
    EXPECT_EQ(t.s.fMove(300, 100).code, GUI_RESULT_ENTER);
    EXPECT_EQ(t.s.fPress().code, GUI_RESULT_DOWN);
    EXPECT_FLOAT_EQ(t.slider->fGetValue(), 97.0f) << "nothing while held";
    EXPECT_EQ(t.s.fRelease().code, GUI_RESULT_VALUE_CHANGED);
    EXPECT_FLOAT_EQ(t.slider->fGetValue(), 100.0f);
    t.s.fPress();
    t.s.fRelease();
    // The three are the set to 97, the step to 100 and the step at the maximum that changes
    // nothing.
    EXPECT_EQ(changes, 3) << "once per set, also when the value stays";
    t.s.fMove(100, 100);
    t.s.fPress();
    // The pointer leaves the minus button while it is held, and the release still takes one step,
    // from 100 to 95.
    t.s.fMove(190, 101);
    t.s.fRelease();
    EXPECT_FLOAT_EQ(t.slider->fGetValue(), 95.0f) << "a release anywhere steps";
}

TEST(GuiBaseSlider, PressesNeedAMoveOverTheSliderAndLeavingEndsADrag) {
    SLIDER_SCENE t;
    // Sets the position directly instead of through the script's move, so the slider has not yet
    // seen the pointer.
    t.world.input.mouse = {200, 100};
    EXPECT_EQ(t.s.fPress().code, 0) << "no move pass has armed it";
    t.fDragTo(200);
    // Leaving ends the drag and reports the change with the button still down. Coming back must
    // not take the thumb up again, so the value read below stays.
    EXPECT_EQ(t.s.fMove(200, 160).code, GUI_RESULT_VALUE_CHANGED) << "out of the ellipse";
    EXPECT_EQ(t.slider->thumbState, 1);
    const float value = t.slider->fGetValue();
    EXPECT_NE(t.s.fMove(150, 100).code, GUI_RESULT_VALUE_CHANGED) << "the drag is over";
    EXPECT_FLOAT_EQ(t.slider->fGetValue(), value);
}

TEST(GuiBaseSlider, AnEmptyRangeKeepsItsValueUnderADrag) {
    SLIDER_SCENE t(0, 0, 1);
    // Dividing 140 px by a range of zero would give no usable unit, so the vector is zero. A drag
    // that divided by its length could then make the thumb's position not a number, which is
    // checked below.
    EXPECT_FLOAT_EQ(t.slider->valueVector.fLength(), 0.0f);
    t.fDragTo(250);
    EXPECT_FLOAT_EQ(t.slider->fGetValue(), 0.0f);
    EXPECT_FALSE(std::isnan(t.slider->thumbTransform->position.x));
    t.s.fRelease();
    EXPECT_FLOAT_EQ(t.fThumbOffset(), 30.0f);
}

TEST(GuiCellSlider, TwelveCellLayoutAndCells) {
    ENGINE_WORLD world{fGuiSetup()};
    KS_TEXTURE* texture = world.fTexture("slider12.png");
    auto* slider = new KC_GUI_SLIDER12(3, texture, {100, 300}, {300, 300}, 15, 1.5f, 0, 100, 5, 0);
    KC_GUI_ROOT root;
    root.fAdd(slider);
    EXPECT_FLOAT_EQ(slider->cellWidth, 20.0f);
    EXPECT_EQ(slider->transform->fGetPositionXY(), KS_VECTOR2(200, 300));
    // The ends are relative to the centre and lie half a cell inside the given points: -100 + 10 =
    // -90.
    EXPECT_EQ(slider->startPt, KS_VECTOR2(-90, 0));
    EXPECT_EQ(slider->endPt, KS_VECTOR2(90, 0));
    // The cell width times the button distance, 20 * 1.5.
    EXPECT_EQ(slider->capOffset, KS_VECTOR2(30, 0));
    EXPECT_EQ(slider->startCapPos, KS_VECTOR2(-70, 0));
    EXPECT_EQ(slider->endCapPos, KS_VECTOR2(70, 0));
    EXPECT_FLOAT_EQ(slider->trackLength, 122.0f);
    // A full turn looks like no turn but is stored as 2 pi, so comparing with 0 would fail.
    EXPECT_FLOAT_EQ(slider->minusTransform->rotation.z, float(2 * M_PI));
    EXPECT_FLOAT_EQ(slider->sprites.track->fGetTransform()->rotation.z, float(2 * M_PI - M_PI / 2));

    SCRIPT s(world, root);
    s.fMove(110, 300);
    s.fUpdate();
    // A cell takes a twelfth of the texture's width, so u * 12 is the cell's index; the added half
    // rounds it before the cast cuts it off.
    EXPECT_EQ(static_cast<int>(slider->sprites.minus->fGetVertex(0)->u * 12 + 0.5f), 1) << "hovered minus";
    const int thumbX = static_cast<int>(slider->thumbTransform->fGetWorld().position.x);
    s.fMove(thumbX, 300);
    s.fUpdate();
    // The button's state is written straight into the input and only the root is updated, so the
    // cell is read while the button is held.
    world.input.keys[kcMOUSE_LEFT] = KC_INPUT::kcKEY_PRESSED;
    root.fUpdate();
    EXPECT_EQ(static_cast<int>(slider->sprites.thumb->fGetVertex(0)->u * 12 + 0.5f), 8) << "pressed thumb";
}

TEST(GuiCellSlider, ThirteenCellFillAndVerticalWidth) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_SLIDER13 unloaded(4, "slider13.png", {100, 100}, {100, 300}, 15, 1.5f, 0, 100, 5, 0);
    // A free without a load must leave the texture's count alone.
    unloaded.fFreeResources();
    EXPECT_EQ(world.fRefs("slider13.png"), 0) << "freed before its load: nothing given back";
    EXPECT_FLOAT_EQ(unloaded.fGetWidth(), 0.0f);

    KC_GUI_SLIDER13 slider(4, "slider13.png", {100, 100}, {100, 300}, 15, 1.5f, 0, 100, 5, 0);
    slider.fLoadResources();
    EXPECT_FLOAT_EQ(slider.cellWidth, 20.0f);
    EXPECT_FLOAT_EQ(slider.fGetWidth(), -20.0f) << "plus below minus: minus the cell height";
    EXPECT_FLOAT_EQ(slider.fillLength, 0.0f);
    slider.fSetValue(100);
    EXPECT_NEAR(slider.fillLength, slider.travelLength, 0.01f);
    const KS_VECTOR2 thumb = slider.thumbTransform->fGetPositionXY();
    // At the maximum the thumb stops one cap offset short of the end point, as it keeps clear of
    // the button there.
    EXPECT_NEAR((slider.endPoint - thumb).fLength(), slider.capOffset.fLength(), 0.01f);
    slider.fFreeResources();
    EXPECT_EQ(world.fRefs("slider13.png"), 0);

    KS_TEXTURE* twelve = world.fTexture("slider12.png");
    KC_GUI_SLIDER12 vertical(5, twelve, {100, 100}, {100, 300}, 15, 0, 100, 5, 0);
    // Placed downwards like the slider above, yet the width is positive here.
    EXPECT_FLOAT_EQ(vertical.fGetWidth(), 20.0f);
}

TEST(GuiSimpleSlider, ThumbOnWholePixelsAndDragClampedToTheTrack) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    auto* slider = new KC_GUI_SIMPLE_SLIDER(9, "track.png", "thumb.png");
    slider->fSetPosition(400.5f, 300, 0);
    slider->fSetValue(0.3f);
    EXPECT_FLOAT_EQ(slider->value, 0.3f) << "stored until the load";
    root.fAdd(slider);
    root.fLoadResources();
    EXPECT_FLOAT_EQ(slider->travel, 80.0f);
    // The travel starts at 400.5 - 40 = 360.5, and 0.3 * 80 adds 24; the resulting 384.5 is
    // brought down to 384. Read back from there the value would be 23.5 / 80 = 0.29375.
    EXPECT_FLOAT_EQ(slider->thumbSprite->fGetTransform()->fGetWorld().position.x, 384.0f) << "a whole pixel";
    EXPECT_FLOAT_EQ(slider->value, 0.3f) << "the value set, not the pixel's 0.29375";

    slider->fSetPosition(400, 300, 0);
    slider->fSetValue(0.3f);
    SCRIPT s(world, root);
    s.fMove(420, 300);
    EXPECT_EQ(s.fPress().code, 0) << "beside the thumb";
    const int thumbX = static_cast<int>(slider->thumbSprite->fGetTransform()->fGetWorld().position.x);
    s.fMove(thumbX, 300);
    EXPECT_EQ(s.fPress().code, GUI_RESULT_DOWN);
    // Far left of the track the drag goes on and holds the value at 0; far right it holds it at 1.
    // Only the release ends it.
    EXPECT_EQ(s.fMove(100, 300).code, GUI_RESULT_GRAB);
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    s.fMove(900, 300);
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    EXPECT_EQ(s.fRelease().code, GUI_RESULT_UP);
    EXPECT_EQ(s.fMove(400, 300).code, 0);
    root.fFreeResources();

    // The two pictures are swapped to get a thumb wider than its track. The value then reads 0
    // whatever was set.
    KC_GUI_SIMPLE_SLIDER wide(10, "thumb.png", "track.png");
    wide.fLoadResources();
    wide.fSetValue(0.5f);
    EXPECT_FLOAT_EQ(wide.value, 0.0f) << "a thumb wider than the track leaves no travel";
    wide.fFreeResources();
}

TEST(GuiSimpleSlider, ASetValueSurvivesReadingBackAndReloadingUntilADrag) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    auto* slider = new KC_GUI_SIMPLE_SLIDER(9, "track.png", "thumb.png");
    slider->fSetPosition(400.5f, 300, 0);
    root.fAdd(slider);
    root.fLoadResources();
    slider->fSetValue(0.4f);
    for (int apply = 0; apply < 3; ++apply) { // an options window opened and applied again and again
        // Had the value been taken from the thumb's pixel, this would store 31.5 / 80 = 0.39375 in
        // place of 0.4.
        slider->fSetValue(slider->value);
        root.fFreeResources();
        root.fLoadResources();
    }
    EXPECT_FLOAT_EQ(slider->value, 0.4f);
    EXPECT_FLOAT_EQ(slider->thumbSprite->fGetTransform()->fGetWorld().position.x, 392.0f);
    slider->fSetValue(7.0f);
    EXPECT_FLOAT_EQ(slider->value, 1.0f) << "clamped";
    // Comparisons with not-a-number are false, so a plain clamp could let it through; it has to
    // end as 0.
    slider->fSetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value, 0.0f);

    SCRIPT s(world, root);
    // At value 0 the thumb is on pixel 360, the start 360.5 brought down.
    s.fMove(360, 300);
    ASSERT_EQ(s.fPress().code, GUI_RESULT_DOWN);
    s.fMove(392, 300);
    EXPECT_FLOAT_EQ(slider->value, 31.5f / 80.0f) << "a drag takes the pixel's value";
    s.fRelease();
    root.fFreeResources();
}

TEST(GuiSlider12, PointsBeyondTheIntegerRangeOrNotANumberSaturate) {
    ENGINE_WORLD world{fGuiSetup()};
    const struct {
        const char* end;
        int32_t right; // of the debug box: the hot-spot radius 20 grows it
    } cases[] = {{"3e12 300", INT32_MAX}, {"nan 0", 20}};
    // Converting a float outside the int range is undefined in C++, so the box has to be bounded
    // before the cast. The first end saturates and must not wrap when the radius is added;
    // not-a-number counts as 0, leaving just the 20.
    for (const auto& c : cases) {
        pugi::xml_document doc;
        const std::string xml =
            std::string(R"(<SLIDER12 ID="1" TEXTURE="slider12.png" START="100 300" END=")") + c.end +
            R"(" STEP="1e30"/>)";
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        std::unique_ptr<KOR::KC_GUI_OBJECT> made(fGuiCreateFromXml(doc.first_child()));
        auto* slider = dynamic_cast<KC_GUI_SLIDER12*>(made.get());
        ASSERT_NE(slider, nullptr) << c.end;
        EXPECT_EQ(slider->debugBox[2], c.right) << c.end;
        SCRIPT s(world, slider);
        // None of these calls has an expectation: the drag, with its huge step, and both draws
        // only have to run through on such geometry.
        s.fMove(200, 300);
        s.fPress();
        s.fMove(250, 300);
        s.fUpdate();
        s.fRelease();
        slider->fDraw();
        slider->fDrawDebug();
    }
}
