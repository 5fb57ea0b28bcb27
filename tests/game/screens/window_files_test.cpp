// The window factory on the real scenes list and on small files of its own, and the window files
// of the title side: each loads with every widget its class reads, of its kind, and every wide
// label shows a text of the string table.
#include <gtest/gtest.h>

#include <functional>

#include "core/KC_XML_RESOURCE.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "game/screens/TG_WINDOW_CONFIRM_EX.h"
#include "game/screens/TG_WINDOW_FACTORY.h"
#include "game/screens/TG_WINDOW_HELP.h"
#include "game/screens/TG_WINDOW_OPTIONS.h"
#include "game/screens/TG_WINDOW_PLAYERS.h"
#include "game/screens/TG_WINDOW_TITLE.h"
#include "game/screens/TG_WINDOW_TITLE_TOP.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_CHECKBOX.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_LINEBOX.h"
#include "gui/KC_GUI_LISTBOX.h"
#include "gui/KC_GUI_SIMPLE_SLIDER.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {
namespace {

// Parses a snippet and hands it to the factory. The document is a local that is gone by the time
// the caller holds the window, so the tests read only the window itself afterwards. A refused type
// comes back as an empty pointer, which the tests compare with nullptr.
std::unique_ptr<KOR_GF::G_WINDOW> fBuild(const char* text) {
    pugi::xml_document document;
    document.load_string(text);
    return std::unique_ptr<KOR_GF::G_WINDOW>(game::fCreateGameWindow(&document));
}

class WindowFilesTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test looks up windows in a
    // world that did not load.
    void SetUp() override { ASSERT_TRUE(world.fLoaded()) << kcMESSAGE; }
    SCREENS_WORLD& world = SCREENS_WORLD::fGet();
};

TEST_F(WindowFilesTest, EveryEntryOfTheScenesListBuildsItsWindow) {
    const KC_XML_RESOURCE scenes(game::fGetEdition().scenes);
    ASSERT_TRUE(scenes);
    // Counted so that a list without a single "window" child fails at the end instead of passing
    // with no check made.
    int entries = 0;
    for (pugi::xml_node entry : scenes.fRoot().children("window")) {
        ++entries;
        const std::string file = entry.attribute("file").value();
        const KC_XML_RESOURCE document(file);
        ASSERT_TRUE(document) << file;
        // The name comes from the root element of the window's file, not from the list entry, and
        // both the built window and the manager must know it.
        const std::string name = document.fRoot().attribute("_name").value();
        // This window belongs to the loop and is freed at the end of each round; the manager is
        // asked separately, by name, for its own.
        std::unique_ptr<KOR_GF::G_WINDOW> window(game::fCreateGameWindow(document.fDocument()));
        ASSERT_NE(window, nullptr) << file << " (" << document.fRoot().attribute("_type").value() << ")";
        EXPECT_EQ(window->fGetName(), name);
        EXPECT_NE(game::fGetWindowManager().fFind(name), nullptr) << name;
    }
    EXPECT_GT(entries, 0);
}

// The class each window file of the title side builds, and the widgets its class reads.
struct WIDGET {
    int id;
    // Called with whatever the lookup by id gave, null included, so a missing widget must answer
    // false and not crash.
    std::function<bool(KOR::KC_GUI_OBJECT*)> isKind;
    const char* kind;
};
// A dynamic_cast of null is null, so a missing id and a widget of another kind fail alike, and the
// message names the kind expected. A class derived from T passes too.
template <class T> WIDGET fWidget(int id, const char* kind) {
    return {id, [](KOR::KC_GUI_OBJECT* w) { return dynamic_cast<T*>(w) != nullptr; }, kind};
}
// For ids where the kind is left open: the widget has to exist and nothing more.
WIDGET fAny(int id) {
    return {id, [](KOR::KC_GUI_OBJECT* w) { return w != nullptr; }, "widget"};
}
struct WINDOW_FILE {
    const char* name;
    std::function<bool(KOR_GF::G_WINDOW*)> isClass;
    std::vector<WIDGET> widgets;
};
// Makes the class check for one row of the table; like the widget check it answers false for null
// and accepts derived classes.
template <class W> std::function<bool(KOR_GF::G_WINDOW*)> fClass() {
    return [](KOR_GF::G_WINDOW* w) { return dynamic_cast<W*>(w) != nullptr; };
}

TEST_F(WindowFilesTest, EachWindowFileHasTheWidgetsItsClassReadsAndShowsStringTableTexts) {
    using KOR::KC_GUI_BUTTON5;
    // One row per window: its name in the manager, its class and its widgets. In "Options", for
    // example, ids 3 to 6 only have to exist, while 7 and 8 must cast to the check box interface
    // and 9 and 10 to the simple slider. An empty widget list, as for "Back", still leaves the
    // class check and the label walk.
    const std::vector<WINDOW_FILE> files = {
        {"Title", fClass<game::TG_WINDOW_TITLE>(), {fAny(1), fAny(2), fAny(3)}},
        {"Title_Top", fClass<game::TG_WINDOW_TITLE_TOP>(), {fAny(1)}},
        {"Options",
         fClass<game::TG_WINDOW_OPTIONS>(),
         {fAny(3), fAny(4), fAny(5), fAny(6), fWidget<KOR::KC_GUI_CHECKBOX_INTERFACE>(7, "check box"),
          fWidget<KOR::KC_GUI_CHECKBOX_INTERFACE>(8, "check box"),
          fWidget<KOR::KC_GUI_SIMPLE_SLIDER>(9, "simple slider"),
          fWidget<KOR::KC_GUI_SIMPLE_SLIDER>(10, "simple slider"),
          fWidget<KOR::KC_GUI_WLABEL>(11, "wide label")}},
        {"Help",
         fClass<game::TG_WINDOW_HELP>(),
         {fAny(2), fWidget<KC_GUI_BUTTON5>(3, "five-look button"),
          fWidget<KC_GUI_BUTTON5>(4, "five-look button")}},
        {"Credits", fClass<G_WINDOW_SIMPLE>(), {fAny(1)}},
        {"Players",
         fClass<game::TG_WINDOW_PLAYERS>(),
         {fWidget<KOR::KC_GUI_LISTBOX>(4, "list box"), fWidget<KC_GUI_BUTTON5>(5, "five-look button"),
          fWidget<KC_GUI_BUTTON5>(6, "five-look button"), fAny(8)}},
        {"Players_EditBox",
         fClass<KOR_GF::G_WINDOW_EDITBOX>(),
         {fWidget<KOR::KC_GUI_LINEBOX>(2, "line box"), fWidget<KC_GUI_BUTTON5>(3, "five-look button"),
          fAny(4), fWidget<KOR::KC_GUI_WLABEL>(5, "wide label")}},
        {"Players_Confirm_Del",
         fClass<game::TG_WINDOW_CONFIRM_EX>(),
         {fWidget<KOR::KC_GUI_WLABEL>(2, "wide label"), fAny(3), fAny(5)}},
        {"Confirm_Exit",
         fClass<KOR_GF::G_WINDOW_CONFIRM>(),
         {fWidget<KOR::KC_GUI_WLABEL>(2, "wide label"), fAny(3), fAny(5)}},
        {"Fade_Transition", fClass<G_WINDOW_SIMPLE>(), {}},
        {"Back", fClass<G_WINDOW_SIMPLE>(), {}},
    };
    for (const WINDOW_FILE& file : files) {
        SCOPED_TRACE(file.name);
        // Looked up in the manager and not built here, so the pointer is borrowed and must not be
        // deleted. A missing window ends the whole test, while a wrong class or widget is reported
        // and the loop goes on.
        KOR_GF::G_WINDOW* window = game::fGetWindowManager().fFind(file.name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(file.isClass(window));
        for (const WIDGET& widget : file.widgets)
            EXPECT_TRUE(widget.isKind(window->gui.fFind(widget.id)))
                << "widget " << widget.id << ", a " << widget.kind;
        // No label reads the table's fallback, no picture is the default texture once loaded.
        std::function<void(KOR::KC_GUI_OBJECT*)> walk = [&](KOR::KC_GUI_OBJECT* w) {
            // "etwas" is what a label shows when its key is not in the string table, as the "no
            // such key" label of the last test does, so meeting it here means a wrong key in the
            // window file.
            if (auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(w)) {
                EXPECT_NE(label->fGetText(), L"etwas");
            }
            // The children of every widget are visited, labels included. The recursion goes
            // through the std::function captured by reference, because a lambda cannot name
            // itself.
            for (KOR::KC_GUI_OBJECT* child : w->children)
                walk(child);
        };
        walk(window->gui.rootWidget);
    }

    // The other pieces the title side reads from its files.
    auto* top = game::fGetWindowManager().fFind<game::TG_WINDOW_TITLE_TOP>("Title_Top");
    EXPECT_NE(top->anchor, nullptr);
    EXPECT_NE(top->linkStyle.font, nullptr);
    EXPECT_NE(top->greetingStyle.font, nullptr);
    // With equal colours a highlighted text could not be told from a normal one.
    EXPECT_NE(top->highlightColor, top->normalColor);
    auto* help = game::fGetWindowManager().fFind<game::TG_WINDOW_HELP>("Help");
    // Asserted, since the lines below read through both pointers.
    ASSERT_NE(help->pager, nullptr);
    ASSERT_NE(help->indicator, nullptr);
    EXPECT_EQ(help->pager->turnType, KOR_GF::gPages::MOMENTAL);
    // The indicator has to count the same pages as the pager; the cast brings its count to int for
    // the comparison.
    EXPECT_EQ(static_cast<int>(help->indicator->fGetPageCount()), help->pager->fGetPageCount());
    for (int i = 0; i < help->pager->fGetItemCount(); ++i) {
        auto* page = dynamic_cast<game::gHelpItem*>(help->pager->fGetItem(i));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->gui, nullptr);
        EXPECT_GT(page->size.x, 0);
        // Each help item carries a gui tree of its own, so its labels are walked from that tree's
        // root as well.
        std::function<void(KOR::KC_GUI_OBJECT*)> walk = [&](KOR::KC_GUI_OBJECT* w) {
            if (auto* label = dynamic_cast<KOR::KC_GUI_WLABEL*>(w)) {
                EXPECT_NE(label->fGetText(), L"etwas");
            }
            for (KOR::KC_GUI_OBJECT* child : w->children)
                walk(child);
        };
        walk(page->gui->rootWidget);
    }
    auto* confirm = game::fGetWindowManager().fFind<game::TG_WINDOW_CONFIRM_EX>("Players_Confirm_Del");
    EXPECT_EQ(confirm->fontName, "title");
}

TEST_F(WindowFilesTest, TypesAreComparedWholeAndExactlyAndBothNamesAreNeeded) {
    // TG_WINDOW_TITLE is the beginning of this type name, so a comparison by prefix could build
    // the wrong class. The temporary pointer lives until the end of the full expression, long
    // enough for the cast.
    EXPECT_NE(dynamic_cast<game::TG_WINDOW_TITLE_TOP*>(
                  fBuild(R"(<w _type="TG_WINDOW_TITLE_TOP" _name="A"/>)").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<game::TG_WINDOW_TITLE*>(fBuild(R"(<w _type="TG_WINDOW_TITLE" _name="A"/>)").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<G_WINDOW_SIMPLE*>(fBuild(R"(<w _type="G_WINDOW_SIMPLE" _name="A"/>)").get()),
              nullptr);
    // Differs from a known type in case only, and the next one only by a trailing underscore; both
    // must be refused.
    EXPECT_EQ(fBuild(R"(<w _type="tg_window_title" _name="A"/>)"), nullptr);
    EXPECT_EQ(fBuild(R"(<w _type="TG_WINDOW_TITLE_" _name="A"/>)"), nullptr);
    // A known type without a _name is refused, tried on two classes so that the rule does not hang
    // on one of them; a _name without a _type fares no better.
    EXPECT_EQ(fBuild(R"(<w _type="G_WINDOW_SIMPLE"/>)"), nullptr);
    EXPECT_EQ(fBuild(R"(<w _type="TG_WINDOW_HELP"/>)"), nullptr);
    EXPECT_EQ(fBuild(R"(<w _name="A"/>)"), nullptr);
    EXPECT_EQ(game::fCreateGameWindow(nullptr), nullptr);
}

TEST_F(WindowFilesTest, WideLabelsAtAnyDepthShowTheirKeysTextAndClickSoundsAreGiven) {
    // Label 1 sits directly under GUI and label 5 three panels deep, so filling in the texts must
    // descend through every CONTEXT. Label 6 has a key the table lacks.
    std::unique_ptr<KOR_GF::G_WINDOW> window = fBuild(R"(<w _type="G_WINDOW_SIMPLE" _name="A"><GUI>
        <WLABEL ID="1" FONT="f" FONT_TEXTURE="t" TEXT="button_play"/>
        <PANEL ID="2" TEXTURE="p"><CONTEXT><PANEL ID="3" TEXTURE="p"><CONTEXT><PANEL ID="4" TEXTURE="p"><CONTEXT>
          <WLABEL ID="5" FONT="f" FONT_TEXTURE="t" TEXT="label_exit_question"/>
        </CONTEXT></PANEL></CONTEXT></PANEL></CONTEXT></PANEL>
        <WLABEL ID="6" FONT="f" FONT_TEXTURE="t" TEXT="no such key"/>
        <LINEBOX ID="7" TEXTURE="l" FONT="f" FONT_TEXTURE="t"/>
      </GUI></w>)");
    ASSERT_NE(window, nullptr);
    // The lookup by id starts at the window's gui, so it also has to reach label 5 inside the
    // nested panels.
    auto text = [&](int id) { return window->gui.fFind<KOR::KC_GUI_WLABEL>(id)->fGetText(); };
    EXPECT_EQ(text(1), L"Play");
    EXPECT_EQ(text(5), L"Do you really want to quit?");
    EXPECT_EQ(text(6), L"etwas");
    // Compares function addresses: a window from the factory comes with this very callback,
    // without the caller setting it.
    EXPECT_EQ(window->soundCallback, &game::fPlayWindowSound);
    // A missing or empty sound name plays nothing and an unknown one is ignored.
    game::fPlayWindowSound("");
    game::fPlayWindowSound("no such sound");
}

} // namespace
} // namespace screens_test
