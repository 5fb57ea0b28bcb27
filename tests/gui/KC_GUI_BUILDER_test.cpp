// GUI XML builder: every element kind, the common settings, the attribute quirks of the readers,
// choosing a description by name, and bad input.
#include <gtest/gtest.h>

#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_CHECKBOX.h"
#include "gui/KC_GUI_IMAGE.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_LINEBOX.h"
#include "gui/KC_GUI_LISTBOX.h"
#include "gui/KC_GUI_PANEL.h"
#include "gui/KC_GUI_PROGRESS_BAR.h"
#include "gui/KC_GUI_SIMPLE_SLIDER.h"
#include "gui/KC_GUI_SLIDER12.h"
#include "gui/KC_GUI_SLIDER13.h"
#include "gui/KS_HOT_SPOT.h"
#include "tests/gui/gui_test_support.h"

using namespace KOR;

namespace {
// Shared fixture for the builder tests. Members are destroyed in reverse order, so the root goes
// before the world it works in, and the destructor body frees the root's resources while both
// still exist. Keep world first when adding members.
struct BUILT {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    const KC_XML_RESOURCE doc{"every_kind.xml"};
    // Runs after every member is ready and builds the description called "main" from the children
    // of WINDOW. Sizes taken from pictures need a separate fLoadResources call, which a test makes
    // itself when it checks them.
    BUILT() { fGuiLoadFromXml(&root, doc->child("WINDOW"), "main"); }
    ~BUILT() { root.fFreeResources(); }
    template <class T> T* fGet(int32_t id) { return root.fFind<T>(id); }
};
} // namespace

TEST(GuiBuilder, EveryElementKindBuildsItsWidget) {
    BUILT b;
    // Each row pairs an ID from the document with the kind its widget must report. Kinds are not
    // unique: 4 and 5 are both buttons, and 11, 12 and 14 all report GUI_KIND_BASE, so the typed
    // lookups after the loop tell those three apart.
    const struct {
        int32_t id;
        int32_t kind;
    } expected[] = {{1, GUI_KIND_LABEL},      {2, GUI_KIND_WLABEL},        {3, GUI_KIND_IMAGE},
                    {4, GUI_KIND_BUTTON},     {5, GUI_KIND_BUTTON},        {6, GUI_KIND_PANEL},
                    {61, GUI_KIND_CHECKBOX5}, {62, GUI_KIND_CHECKBOX_IOS}, {7, GUI_KIND_PANEL9},
                    {8, GUI_KIND_LINEBOX},    {9, GUI_KIND_LISTBOX},       {10, GUI_KIND_PROGRESS_BAR},
                    {11, GUI_KIND_BASE},      {12, GUI_KIND_BASE},         {13, GUI_KIND_SLIDER},
                    {14, GUI_KIND_BASE},      {17, GUI_KIND_WLABEL}};
    for (const auto& e : expected) {
        KC_GUI_OBJECT* w = b.root.fFind(e.id);
        // ASSERT rather than EXPECT, because the next line dereferences the widget.
        ASSERT_NE(w, nullptr) << e.id;
        EXPECT_EQ(w->kind, e.kind) << e.id;
    }
    // The table has 17 rows, but 61 and 62 sit inside panel 6, so the root's own list holds 17 - 2
    // = 15.
    EXPECT_EQ(b.root.rootWidget->children.size(), 15u)
        << "TEXTBOX, UNKNOWN and the two without ID give nothing";
    EXPECT_NE(b.fGet<KC_GUI_SLIDER12>(12), nullptr);
    EXPECT_NE(b.fGet<KC_GUI_SIMPLE_SLIDER>(14), nullptr);
    EXPECT_NE(b.fGet<KC_GUI_ANIMATION_BAR>(11), nullptr);
    ASSERT_NE(b.fGet<KC_GUI_PANEL>(6), nullptr);
    EXPECT_EQ(b.fGet<KC_GUI_PANEL>(6)->children.size(), 2u) << "CONTEXT nests";
    // Nested widgets hang from the panel itself, while a search by ID from the root still reaches
    // them.
    EXPECT_EQ(b.root.fFind(61)->parent, b.root.fFind(6));
    // No values are compared here: the whole tree only has to get through one load and one draw
    // with every kind present.
    b.root.fLoadResources();
    b.root.fDraw();
}

TEST(GuiBuilder, CommonSettingsAndScripts) {
    BUILT b;
    auto* panel = b.fGet<KC_GUI_PANEL>(6);
    EXPECT_EQ(panel->transform->position, KS_VECTOR3(400, 300, 0)) << "POSITION after TRANSFORM, z 0";
    EXPECT_EQ(panel->transform->pivot, KS_VECTOR3(5, 5, 0));
    EXPECT_FALSE(panel->movable);
    ASSERT_NE(panel->onUp, nullptr);
    EXPECT_EQ(panel->onUp->name, "second_up") << "the second UP wins, case ignored";
    // The panel's event carries the widget as its data, unlike onFilled of the progress bar below,
    // whose data stays null.
    EXPECT_EQ(panel->onUp->data, panel);
    ASSERT_NE(panel->onGrab, nullptr);
    EXPECT_EQ(panel->onGrab->name, "dragged");
    // The builder gives an event record its name but no function, so firing it has to cope with
    // that and answer 0.
    EXPECT_EQ(fFireEvent(panel->onUp, nullptr), 0) << "a record without function does nothing";
    EXPECT_FALSE(b.root.fFind(62)->visible);

    auto* slider = b.fGet<KC_GUI_SLIDER13>(13);
    ASSERT_NE(slider->onValueChanged, nullptr);
    EXPECT_EQ(slider->onValueChanged->name, "moved") << "VALUE_CHANGED counts case";
    EXPECT_FLOAT_EQ(slider->value, 15.0f);
    ASSERT_NE(b.fGet<KC_GUI_PROGRESS_BAR>(10)->onFilled, nullptr);
    EXPECT_EQ(b.fGet<KC_GUI_PROGRESS_BAR>(10)->onFilled->data, nullptr);

    // A bare widget with a pivot of its own shows whether the reader replaces the pivot or adds to
    // it.
    KC_GUI_OBJECT widget(0);
    widget.transform->fSetPivot(2, 2, 0);
    pugi::xml_document d;
    // The twelve numbers are read in groups of three: 1 2 3 is the position, 5 5 0 the pivot and 0
    // 0 0.5 the rotation. With the pivot of 2 2 0 set above, 2 + 5 gives 7 on both axes.
    d.load_string("<W><TRANSFORM>1 2 3 5 5 0 0 0 0.5 2 2 2</TRANSFORM></W>");
    fGuiReadCommonXml(&widget, d.child("W"));
    EXPECT_EQ(widget.transform->pivot, KS_VECTOR3(7, 7, 0)) << "the pivot is added";
    EXPECT_EQ(widget.transform->position, KS_VECTOR3(1, 2, 3));
    EXPECT_FLOAT_EQ(widget.transform->rotation.z, 0.5f);
    // Loading again discards the old tree, so the W node has to be fetched anew from the document
    // and not kept from the first load.
    d.load_string("<W><TRANSFORM>9 9 9</TRANSFORM></W>");
    fGuiReadCommonXml(&widget, d.child("W"));
    EXPECT_EQ(widget.transform->position, KS_VECTOR3(1, 2, 3)) << "fewer than 12 numbers change nothing";
}

TEST(GuiBuilder, ReaderQuirks) {
    BUILT b;
    // The label keeps no colour to compare here; it is read from the glyph quad of its font. Alpha
    // 255, red 0, green 0 and blue 255 pack to 0xFF0000FF.
    EXPECT_EQ(b.fGet<KC_GUI_LABEL>(1)->font->glyphQuad->fGetColor().fGetArgb(), 0xFF0000FFu)
        << "decimal a r g b";
    auto* wide = b.fGet<KC_GUI_WLABEL>(2);
    // Digits such as 255 read in base 16 become 0x255, which is 597 and not 255, and leave the
    // alpha byte at 0.
    EXPECT_EQ(wide->color.fGetArgb(), 0x00000255u) << "hexadecimal on a word label";
    EXPECT_EQ(wide->anchor, HS_UL) << "an anchor name read as an integer";
    EXPECT_EQ(wide->lineSpacing, 4);
    EXPECT_EQ(wide->textId, 77);
    EXPECT_FLOAT_EQ(wide->scale, 2.0f);
    EXPECT_EQ(wide->fGetText(), L"caf\u00e9") << "UTF-8 decoded";
    EXPECT_EQ(b.fGet<KC_GUI_WLABEL>(17)->lineSpacing, 0);
    EXPECT_EQ(b.fGet<KC_GUI_IMAGE>(3)->anchor, HS_MID) << "a digit is no anchor name";
    auto* button = b.fGet<KC_GUI_BUTTON5>(4);
    EXPECT_FALSE(button->enabled);
    EXPECT_EQ(button->state, 4);
    EXPECT_TRUE(b.fGet<KC_GUI_PANEL9>(7)->movable);

    b.root.fLoadResources();
    // Checked after the load, because the panel's width is not asserted from the description
    // alone.
    EXPECT_EQ(b.fGet<KC_GUI_PANEL9>(7)->width, 200);
    auto* line = b.fGet<KC_GUI_LINEBOX>(8);
    EXPECT_EQ(line->fGetAlignment(), 3) << "\"right\" in lower case";
    EXPECT_EQ(line->maxLength, 12u);
    EXPECT_FLOAT_EQ(line->blinkTime, 0.25f);
    EXPECT_EQ(line->fontColor.fGetArgb(), 0xFF000000u);
    // The input area is 12 narrower than the 200 of the whole box, so 188 remain for text.
    EXPECT_FLOAT_EQ(line->inputArea->width, 200.0f - 12.0f);
    // The UTF-8 form of one accented letter is the two bytes C3 A9. Each is widened as a signed
    // char, so C3 is -61, or 0xFFC3 in 16 bits. The word label above decodes the same kind of
    // input to a single character.
    EXPECT_EQ(line->fGetText(), std::wstring({wchar_t(0xFFC3), wchar_t(0xFFA9)}))
        << "bytes widened one by one";
    auto* list = b.fGet<KC_GUI_LISTBOX>(9);
    // The limit does not hold back rows listed in the document, but it does hold for later calls:
    // adding a fifth row leaves the count at 4.
    EXPECT_EQ(list->fGetItemCount(), 4) << "MAX_ROW applies after the items";
    list->fAddItem(L"five");
    EXPECT_EQ(list->fGetItemCount(), 4);
    EXPECT_EQ(list->visibleCount, 99999) << "DRAW_COUNT 0 replaces VISIBLE_COUNT";
    EXPECT_EQ(list->rowHeight, 40) << "the row picture's height";
}

TEST(GuiBuilder, ChoosesTheDescriptionByName) {
    BUILT b;
    // Position and enabled state are set before the rebuild because they belong to the root and
    // must outlive the clearing of its children.
    b.root.fSetPosition(5, 5, 0);
    b.root.fSetEnabled(false);
    fGuiLoadFromXml(&b.root, b.doc->child("WINDOW"), "Other");
    EXPECT_NE(b.root.fFind(20), nullptr) << "the first of the two names, case ignored";
    EXPECT_EQ(b.root.fFind(1), nullptr) << "the root was cleared";
    EXPECT_EQ(b.root.rootWidget->children.size(), 1u);
    EXPECT_EQ(b.root.fGetPosition(), KS_VECTOR2(5, 5));
    EXPECT_FALSE(b.root.fIsEnabled());
    fGuiLoadFromXml(&b.root, b.doc->child("WINDOW"), "nothing");
    EXPECT_NE(b.root.fFind(1), nullptr) << "no name matches: the first child";
    // With a null name no choice is made among children, so the caller passes the GUI element
    // directly and its own children become the widgets.
    fGuiLoadFromXml(&b.root, b.doc->child("WINDOW").child("GUI"), nullptr);
    EXPECT_NE(b.root.fFind(14), nullptr) << "without a name the node itself";
}

// Each text goes through the full life of a window: build, load, input, update, draw and free.
// Apart from the last check, reaching the end is the result.
TEST(GuiBuilder, BadDocumentsBuildNothingAndNeverCrash) {
    ENGINE_WORLD world{fGuiSetup()};
    KC_GUI_ROOT root;
    // The list moves from empty and broken markup to well-formed elements with missing IDs, empty
    // texture names, a zero step, and negative or zero frame counts.
    const char* texts[] = {
        "",
        "<",
        "<GUI>",
        "<GUI><BUTTON5 ID=\"1\" TEXTURE=",
        "<GUI><IMAGE/><LISTBOX ID=\"2\"/></GUI>",
        "<GUI><SLIDER13 ID=\"3\" TEXTURE=\"x\" START=\"\" END=\"1\" STEP=\"0\"/></GUI>",
        "<GUI><ANIMATION_BAR ID=\"4\" TEXTURE=\"none.png\" COLUMNS=\"-2\" ROWS=\"0\" FRAMES=\"0\"/></GUI>",
        "<GUI><LISTBOX ID=\"5\" LIST_TEXTURE=\"\" PANEL_TEXTURE=\"\" SLIDER12_TEXTURE=\"\" FONT=\"\" "
        "FONT_TEXTURE=\"\" VISIBLE_COUNT=\"0\"><ITEMS><I>a</I></ITEMS></LISTBOX></GUI>"};
    for (const char* text : texts) {
        pugi::xml_document d;
        // The parse status is ignored on purpose of the test: pugixml keeps the nodes it read
        // before an error, so the builder is handed partial trees. The empty text leaves a
        // document whose first child is a null node.
        d.load_string(text);
        fGuiLoadFromXml(&root, d.first_child(), nullptr);
        // The second build starts from the document node with a name no description has, which
        // takes the fallback to the first child and also rebuilds over the widgets just made.
        fGuiLoadFromXml(&root, d, "x");
        root.fLoadResources();
        SCRIPT s(world, root);
        s.fMove(1, 1);
        s.fPress();
        s.fMove(3, 9);
        s.fRelease();
        s.fUpdate();
        root.fDraw();
        // Resources are given back before the next text, so each round starts with a freed root.
        root.fFreeResources();
    }
    EXPECT_EQ(fGuiCreateFromXml(pugi::xml_node()), nullptr);
}
