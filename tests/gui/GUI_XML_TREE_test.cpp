// A tree built from GUI XML, loaded from the fixture folder and driven by the scripted input:
// the results the owner acts on, and the values and states they leave.
#include <gtest/gtest.h>

#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_CHECKBOX.h"
#include "gui/KC_GUI_LINEBOX.h"
#include "gui/KC_GUI_LISTBOX.h"
#include "gui/KC_GUI_SLIDER13.h"
#include "tests/gui/gui_test_support.h"

using namespace KOR;

namespace {
struct XML_TREE {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    SCRIPT s{world, root};
    const KC_XML_RESOURCE doc{"display.xml"};
    XML_TREE() {
        fGuiLoadFromXml(&root, doc->child("GUI"), nullptr);
        root.fLoadResources();
    }
    ~XML_TREE() { root.fFreeResources(); }
    // The pointer comes from one pixel aside: the first move ends the hover it leaves.
    KS_GUI_RESULT fClick(int x, int y) {
        s.fMove(x - 1, y);
        return s.fClick(x, y);
    }
};
} // namespace

TEST(GuiXmlTree, ClicksChecksSlidersTypingAndTheList) {
    XML_TREE t;
    const KS_GUI_RESULT click = t.fClick(200, 150);
    EXPECT_EQ(click.code, GUI_RESULT_UP);
    EXPECT_EQ(click.id, 10);
    EXPECT_EQ(t.fClick(200, 250).id, 1) << "the disabled button gives the click to the plate";

    t.fClick(400, 150);
    EXPECT_TRUE(t.root.fFind<KC_GUI_CHECKBOX_INTERFACE>(20)->fIsChecked());
    t.fClick(400, 250);
    EXPECT_FALSE(t.root.fFind<KC_GUI_CHECKBOX_INTERFACE>(21)->fIsChecked());

    auto* slider = t.root.fFind<KC_GUI_SLIDER13>(30);
    EXPECT_EQ(t.fClick(390, 500).code, GUI_RESULT_VALUE_CHANGED);
    EXPECT_FLOAT_EQ(slider->fGetValue(), 55.0f);

    auto* line = t.root.fFind<KC_GUI_LINEBOX>(50);
    t.fClick(700, 400);
    for (wchar_t c : std::wstring(L"Zoe!x"))
        t.s.fType(c);
    t.s.fPress(kcVK_BACKSPACE);
    t.s.fRepeat(kcVK_BACKSPACE);
    t.s.fRelease(kcVK_BACKSPACE);
    EXPECT_EQ(line->fGetText(), L"Zoe");

    auto* list = t.root.fFind<KC_GUI_LISTBOX>(60);
    t.fClick(700, 640);
    EXPECT_EQ(std::wstring(list->fGetSelectedItem()), L"Bert");
    t.s.fRelease(kcVK_DOWN);
    t.s.fRelease(kcVK_DOWN);
    EXPECT_EQ(std::wstring(list->fGetSelectedItem()), L"Dora");
    EXPECT_FLOAT_EQ(list->slider->fGetValue(), 1.0f) << "the selection scrolled into view";
}
