// List box: rows on the panel, selection by press, the arrow keys and the scroll bar, items and
// their limits.
#include <gtest/gtest.h>

#include <cmath>

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_LISTBOX.h"
#include "gui/KC_GUI_PANEL.h"
#include "gui/KC_GUI_SLIDER13.h"
#include "tests/gui/gui_test_support.h"

using KOR::KC_GUI_LISTBOX;

namespace {

// A 300 by 150 panel at (400, 300) with three visible rows of 50 pixels.
struct LIST_SCENE {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    KC_GUI_LISTBOX* list =
        new KC_GUI_LISTBOX(4, "highlight.png", "panel.png", "slider13.png", "font.png", "font.xml", 1.5f);
    SCRIPT s{world, root};
    explicit LIST_SCENE(int items = 5) {
        for (int i = 0; i < items; ++i)
            list->fAddItem(L"item " + std::to_wstring(i));
        list->fSetPosition(400, 300, 0);
        root.fAdd(list);
        root.fLoadResources();
        // The pointer rests on the middle of the panel, because the arrow keys act only while it
        // is over the list.
        s.fMove(400, 300);
    }
    ~LIST_SCENE() { root.fFreeResources(); }
    float fScroll() const { return list->slider->value; }
};
} // namespace

TEST(GuiListbox, RowsAndScrollRange) {
    LIST_SCENE t;
    EXPECT_EQ(t.list->rowHeight, 50);
    // Five items less three visible rows leave two scroll steps, so the first visible item runs
    // from 0 to 2.
    EXPECT_FLOAT_EQ(t.list->slider->maximum, 2.0f);
    EXPECT_FLOAT_EQ(t.list->slider->transform->position.x, 300.0f / 1.8f) << "the bar right of the list";
    t.list->slider->fSetValue(1);
    t.list->selected = 2;
    // The highlight is placed while drawing, so its position means something only after fDraw.
    // With the scroll at 1 the rows show items 1, 2 and 3, which puts item 2 at the centre and
    // item 3 one row height of 50 lower.
    t.list->fDraw();
    EXPECT_FLOAT_EQ(t.list->highlight->fGetTransform()->position.y, 0.0f) << "row 2 is the middle row";
    t.list->selected = 3;
    t.list->fDraw();
    EXPECT_FLOAT_EQ(t.list->highlight->fGetTransform()->position.y, 50.0f);
}

TEST(GuiListbox, PressSelectsTheRowUnderThePointer) {
    LIST_SCENE t;
    t.list->slider->fSetValue(1);
    // Ten pixels below the centre is 85 from the panel's top. 85 / 50 + 1 is 2.7, which truncates
    // to item 2.
    t.s.fMove(400, 310);
    EXPECT_EQ(t.s.fPress().code, GUI_RESULT_DOWN);
    EXPECT_EQ(t.list->selected, 2) << "trunc((75 + 10) / 50 + 1)";
    EXPECT_EQ(t.s.fRelease().code, 0) << "no UP for a click";
    EXPECT_EQ(std::wstring(t.list->fGetSelectedItem()), L"item 2");

    LIST_SCENE two(2);
    // Here the pointer is 145 from the top, and 145 / 50 = 2.9 gives row 2, where no item exists.
    // The selection is held to the last index, 1.
    two.s.fMove(400, 370);
    two.s.fPress();
    EXPECT_EQ(two.list->selected, 1) << "below the last item: the last item";
}

TEST(GuiListbox, ArrowsMoveTheSelectionAndScroll) {
    LIST_SCENE t;
    t.list->selected = 2;
    t.s.fPress(kcVK_DOWN);
    // The selection moves by the time the key is released. Item 3 lies below the visible items 0
    // to 2, so the scroll goes up by one to show it.
    EXPECT_EQ(t.s.fRelease(kcVK_DOWN).code, 0);
    EXPECT_EQ(t.list->selected, 3);
    EXPECT_FLOAT_EQ(t.fScroll(), 1.0f);
    t.list->selected = 1;
    // A release without a press is enough to move the selection. Item 0 lies above the first
    // visible item, 1, so the scroll returns to 0.
    t.s.fRelease(kcVK_UP);
    EXPECT_EQ(t.list->selected, 0);
    EXPECT_FLOAT_EQ(t.fScroll(), 0.0f);
    t.s.fMove(10, 10);
    t.s.fRelease(kcVK_DOWN);
    EXPECT_EQ(t.list->selected, 0) << "only while the pointer is over the list";
}

TEST(GuiListbox, ScrollBarStepsTheRows) {
    LIST_SCENE t;
    // The plus button hangs below the slider and the list, so the pointer needs its world
    // position, rounded to a whole pixel.
    const KOR::KS_TRANSFORM3 plus = t.list->slider->plusTransform->fGetWorld();
    const int x = static_cast<int>(std::lround(plus.position.x));
    const int y = static_cast<int>(std::lround(plus.position.y));
    t.s.fMove(x, y);
    EXPECT_EQ(t.s.fPress().code, GUI_RESULT_DOWN);
    EXPECT_EQ(t.s.fRelease().code, GUI_RESULT_VALUE_CHANGED);
    EXPECT_FLOAT_EQ(t.fScroll(), 1.0f);
}

TEST(GuiListbox, FewItemsHideTheBarWhichSurvivesADrag) {
    LIST_SCENE t(3);
    EXPECT_EQ(t.list->slider->minimum, t.list->slider->maximum);
    t.world.render.submissions = 0;
    t.list->fDraw();
    const int withoutBar = t.world.render.submissions;
    // Each text, such as "item 0", has six characters and costs six submissions, the space
    // included.
    EXPECT_EQ(withoutBar, 1 + 1 + 3 * 6) << "panel, highlight and the three texts, no bar";
    const KOR::KS_TRANSFORM3 thumb = t.list->slider->thumbTransform->fGetWorld();
    t.s.fMove(static_cast<int>(thumb.position.x), static_cast<int>(thumb.position.y));
    t.s.fPress();
    // The slider's range has zero width here, so turning the thumb's travel into a value must not
    // divide by it. The checks below would catch a NaN in the thumb's position, and the list must
    // still answer a press afterwards.
    t.s.fMove(static_cast<int>(thumb.position.x), static_cast<int>(thumb.position.y) + 60);
    t.s.fRelease();
    EXPECT_FLOAT_EQ(t.fScroll(), 0.0f);
    EXPECT_FALSE(std::isnan(t.list->slider->thumbTransform->position.y));
    t.s.fMove(400, 300);
    t.s.fPress();
    EXPECT_EQ(t.list->selected, 1);
}

TEST(GuiListbox, ItemsSelectionAndLimits) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_LISTBOX list(1);
    list.fAddItem(L"a");
    // The narrow overload takes UTF-8: the two bytes C3 A9 become the single character U+00E9.
    list.fAddItem(std::string("b\xc3\xa9"));
    list.fAddItem(L"a");
    EXPECT_EQ(list.fGetItem(1), L"b\u00e9");
    EXPECT_EQ(list.fGetItem(9), L"");
    list.fSelectItem(L"a");
    EXPECT_EQ(list.selected, 2) << "the last equal item";
    list.fSelectItem(L"zz");
    EXPECT_EQ(list.selected, 2);
    // Removing an item leaves the selected index at 2 while two items remain, so callers must
    // expect a null from fGetSelectedItem.
    list.fRemoveItem(2);
    EXPECT_EQ(list.fGetSelectedItem(), nullptr) << "the selection now lies past the items";
    list.fClearItems();
    list.fAddItem(L"c");
    EXPECT_EQ(list.fGetSelectedItem(), nullptr);
    // maxRows limits the items held, not the rows shown. With one item present the next one is
    // dropped without an error.
    list.maxRows = 1;
    list.fAddItem(L"d");
    EXPECT_EQ(list.fGetItemCount(), 1);
    // A count of zero would otherwise end up as a divisor; the row height must stay at least 1,
    // since presses are divided by it.
    list.fSetVisibleCount(0);
    EXPECT_GE(list.rowHeight, 1);
}
