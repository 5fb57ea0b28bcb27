// Simple window and the framework's window classes by type: a button's sound and command
// callback, a fade that only has a show-done callback, and the files the factory refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_FACTORY.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "tests/framework/window_test_support.h"

namespace {

using KOR_GF::G_WINDOW;

// The sound callback receives only the sound's name and no data pointer, so it writes to a
// variable outside the test. Its contents outlast a test, so they are cleared before use.
std::vector<std::string> gPlayed;

TEST(SimpleWindow, AButtonPlaysItsSoundAndCallsTheCommandCallback) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(KOR_GF::fCreateFrameworkWindow);
    manager.fLoadFromFile("win_scenes.xml");
    G_WINDOW* simple = manager.fFind("Simple");
    ASSERT_NE(dynamic_cast<G_WINDOW_SIMPLE*>(simple), nullptr);
    WINDOW_SCRIPT script(world, manager);
    gPlayed.clear();
    simple->fSetSoundCallback([](const std::string& s) { gPlayed.push_back(s); });

    manager.fShow("Simple");
    // Four frames end the opening transition; a click before that would be refused.
    script.fFrames(4);
    script.fClick(512, 384); // no command callback yet: only the sound
    std::vector<int> ids;
    simple->fSetCommandCallback(G_WINDOW::ON_COMMAND, &ids,
                                [](void* p, int id) { static_cast<std::vector<int>*>(p)->push_back(id); });
    // The second click lands slightly lower but on the same button. Two clicks give two sounds but
    // only one id, 10, because the command callback was set between them.
    script.fClick(512, 390);
    EXPECT_EQ(gPlayed, (std::vector<std::string>{"click", "click"}));
    EXPECT_EQ(ids, std::vector<int>{10});
    script.fFrames(2);
    // A click alone does not close the window: nothing here asks for a hide.
    EXPECT_TRUE(manager.fIsOpen("Simple"));
}

TEST(SimpleWindow, AFadeTellsItsShowDoneCallbackOnceTheShowHasEnded) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(KOR_GF::fCreateFrameworkWindow);
    manager.fLoadFromFile("win_scenes.xml");
    WINDOW_SCRIPT script(world, manager);
    int shown = 0;
    // The callback is set after the show has begun and still hears its end. The fade takes 0.5 s,
    // so nothing is reported after three frames, one call comes in the fourth, and the five later
    // frames add none.
    manager.fShow("Simple")->fSetEventCallback(G_WINDOW::ON_SHOW_DONE, &shown,
                                               [](void* n) { ++*static_cast<int*>(n); });
    script.fFrames(3);
    EXPECT_EQ(shown, 0);
    script.fFrame();
    EXPECT_EQ(shown, 1);
    script.fFrames(5);
    EXPECT_EQ(shown, 1);
}

TEST(FrameworkWindowFactory, BuildsTheThreeClassesAndRefusesEveryOtherFile) {
    struct ROW {
        const char* text;
        const char* built; // the class, or null for a refusal
    };
    // An empty name is accepted but a missing one is refused. The type must match exactly: another
    // case or an extra letter at the end gives no window.
    const ROW rows[] = {
        {"<w _type=\"G_WINDOW_SIMPLE\" _name=\"a\"/>", "simple"},
        {"<w _type=\"G_WINDOW_CONFIRM\" _name=\"a\"/>", "confirm"},
        {"<w _type=\"G_WINDOW_EDITBOX\" _name=\"\"/>", "editbox"},
        {"<w _name=\"a\"/>", nullptr},
        {"<w _type=\"G_WINDOW_SIMPLE\"/>", nullptr},
        {"<w _type=\"g_window_simple\" _name=\"a\"/>", nullptr},
        {"<w _type=\"G_WINDOW_SIMPLEX\" _name=\"a\"/>", nullptr},
        {"", nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.text);
        pugi::xml_document doc;
        // The result of the parse is not checked, because the empty text is meant to leave a
        // document without a root element for the factory to refuse.
        doc.load_string(row.text);
        std::unique_ptr<G_WINDOW> w(KOR_GF::fCreateFrameworkWindow(&doc));
        if (row.built == nullptr) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        // The first cast that succeeds decides, so the simple class is tried last: a class derived
        // from it would otherwise be reported as simple.
        const std::string kind = dynamic_cast<KOR_GF::G_WINDOW_CONFIRM*>(w.get())   ? "confirm"
                                 : dynamic_cast<KOR_GF::G_WINDOW_EDITBOX*>(w.get()) ? "editbox"
                                 : dynamic_cast<G_WINDOW_SIMPLE*>(w.get())          ? "simple"
                                                                                    : "?";
        EXPECT_EQ(kind, row.built);
    }
    EXPECT_EQ(KOR_GF::fCreateFrameworkWindow(nullptr), nullptr);
}

} // namespace
