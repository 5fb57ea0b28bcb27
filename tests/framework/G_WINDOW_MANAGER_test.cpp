// Window manager: the scenes list, layer order for any number of windows, modality and input
// routing, the update pass that removes a closed window, activation walks, and callbacks that
// show, hide, re-show or unload windows (their own included) from inside the manager's passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "framework/G_WINDOW_FACTORY.h"
#include "tests/framework/window_test_support.h"

namespace {

using KOR_GF::G_WINDOW;

// A window that logs its mouse passes and may take every click.
class INPUT_WINDOW : public LOG_WINDOW {
public:
    using LOG_WINDOW::LOG_WINDOW;
    // The entry is logged before the base class runs, so a pass is recorded even when nothing
    // under the mouse answers. The base's own answer is returned unchanged, which leaves the
    // manager's routing as it is for any other window.
    KOR_GF::G_INPUT_ANSWER fOnMouseMove() override {
        log.push_back("move");
        return G_WINDOW::fOnMouseMove();
    }
    KOR_GF::G_INPUT_ANSWER fOnMouseUp(int32_t button) override {
        log.push_back("up");
        return G_WINDOW::fOnMouseUp(button);
    }
};

// An interface a window class may have besides the window.
class MARK {
public:
    virtual ~MARK() = default;
};

// No class relation joins MARK to G_WINDOW, so getting from one to the other takes a run-time cast
// through the whole object. MARK is the second base, so its pointer normally has a different
// address from the window pointer. The tests therefore compare against static_cast<MARK*>, which
// makes the same adjustment.
class MARKED_WINDOW : public LOG_WINDOW, public MARK {
public:
    using LOG_WINDOW::LOG_WINDOW;
};

// Windows from this helper open at once and close with a fade. A show is over after one frame,
// while a hide takes the default 0.5 s, which is four test frames. Name and attributes go into the
// XML unescaped, so they must not contain quotes or angle brackets.
std::string fFile(const std::string& name, const std::string& attributes = "", const std::string& body = "") {
    return "<w _name=\"" + name + "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_FADE\" " + attributes + ">" +
           body + "</w>";
}

// Adding neither shows nor loads the window. The pointer is returned so that a test can look at
// the window later, and it stays usable after the window has left the open list. No test deletes
// it once the manager has it.
template <class W = LOG_WINDOW> W* fAdd(G_WINDOW_MANAGER& manager, const std::string& text) {
    W* w = fNewWindow<W>(text.c_str());
    manager.fAdd(w);
    return w;
}

// The manager's open list runs from the topmost window to the lowest, so the first name is the
// window that gets input first.
std::vector<std::string> fOpenNames(G_WINDOW_MANAGER& manager) {
    std::vector<std::string> names;
    for (G_WINDOW* w : manager.fGetOpenWindows())
        names.push_back(w->fGetName());
    return names;
}

int fCount(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST(WindowManager, BuildsTheWindowsOfTheScenesListAndSkipsTheRest) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(KOR_GF::fCreateFrameworkWindow);
    // A missing list answers false and leaves the manager empty but usable: the next load on the
    // same manager succeeds.
    EXPECT_FALSE(manager.fLoadFromFile("win_no_such_list.xml"));
    EXPECT_TRUE(manager.fGetAllWindows().empty());

    ASSERT_TRUE(manager.fLoadFromFile("win_scenes.xml"));
    std::vector<std::string> names;
    for (G_WINDOW* w : manager.fGetAllWindows())
        names.push_back(w->fGetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Simple", "Confirm", "EditBox"}));
    // Each of these files must be released once the windows are built, including those that gave
    // no window. A count above 0 means that a load path returned without giving its file back.
    for (const char* file :
         {"win_scenes.xml", "win_simple.xml", "win_no_type.xml", "win_broken.xml", "win_editbox.xml"})
        EXPECT_EQ(world.fRefs(file), 0) << file;
    EXPECT_EQ(manager.fFind("NoType"), nullptr);
    EXPECT_EQ(manager.fShow("Unknown"), nullptr);
    // Skipped entries leave no empty slot behind, which is why Confirm is at index 1, directly
    // after Simple.
    EXPECT_EQ(manager.fFind("Confirm"), manager.fGetAllWindows()[1]);
    EXPECT_FALSE(manager.fFind("Confirm")->fIsLoaded()) << "building fetches no texture";
    EXPECT_EQ(world.fRefs("button5.png"), 0);
}

TEST(WindowManager, OpensAboveTheWindowsOfItsLayerForAnyNumberOfWindows) {
    ENGINE_WORLD world{fWindowSetup()};
    // A null factory is enough here, because windows are added by hand and no scenes list is
    // loaded.
    G_WINDOW_MANAGER manager(nullptr);
    fAdd(manager, fFile("ten", "layer=\"10\""));
    fAdd(manager, fFile("five", "layer=\"5\""));
    fAdd(manager, fFile("zero"));
    fAdd(manager, fFile("another five", "layer=\"5\""));
    // The windows are shown in another order than they were added, so the result can come only
    // from the layers and the time of opening. Layer 10 stays on top although two windows open
    // after it or beside it, "another five" goes above the older "five" of the same layer, and
    // "zero" has the default layer 0.
    manager.fShow("zero");
    manager.fShow("five");
    manager.fShow("ten");
    manager.fShow("another five");
    EXPECT_EQ(fOpenNames(manager), (std::vector<std::string>{"ten", "another five", "five", "zero"}));

    // Forty windows of one layer stay in the order they were opened, newest on top.
    G_WINDOW_MANAGER many(nullptr);
    std::vector<std::string> expected;
    // Each new window is expected at the front, so the list ends as w39, w38 and so on down to w0.
    // A sort that does not keep the order of equal layers would mix them up, which a handful of
    // windows might not reveal.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "w" + std::to_string(i);
        fAdd(many, fFile(name, "layer=\"3\""));
        many.fShow(name);
        expected.insert(expected.begin(), name);
    }
    // This window is opened last but has the lower layer 2, so it must go below all forty windows
    // of layer 3: the layer counts before the time of opening.
    fAdd(many, fFile("low", "layer=\"2\""));
    many.fShow("low");
    expected.push_back("low");
    EXPECT_EQ(fOpenNames(many), expected);
}

TEST(WindowManager, ModalWindowsKeepInputFromTheWindowsBelow) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    // Only the bottom window gets this button. It sits in the middle of the 1024 by 768 screen, so
    // a click at (512, 384) misses the middle window, which has no controls, and hits the button
    // below it.
    const std::string button = "<GUI><BUTTON5 ID=\"7\" TEXTURE=\"button5.png\"/></GUI>";
    auto* bottom = fAdd<INPUT_WINDOW>(manager, fFile("bottom", "", button));
    auto* middle = fAdd<INPUT_WINDOW>(manager, fFile("middle", "layer=\"1\""));
    auto* modal = fAdd<INPUT_WINDOW>(manager, fFile("modal", "layer=\"2\" _modal=\"true\""));
    WINDOW_SCRIPT script(world, manager);
    manager.fShow("bottom");
    manager.fShow("middle");
    // One frame ends the instant shows. Until then the windows are busy, and a busy window would
    // take the click itself instead of letting it fall through.
    script.fFrame();

    // A miss in the top window falls through to the next; a hit ends the pass.
    EXPECT_TRUE(script.fClick(512, 384));
    EXPECT_EQ(fCount(middle->log, "up"), 1);
    EXPECT_EQ(fCount(bottom->log, "command 7"), 1);
    manager.fShow("modal");
    script.fFrame();
    // The logs are emptied after the frame, so that what they hold next comes from the second
    // click alone.
    middle->log.clear();
    bottom->log.clear();
    modal->log.clear();

    EXPECT_FALSE(script.fClick(512, 384)) << "the modal window answers nothing but ends the pass";
    EXPECT_EQ(fCount(modal->log, "move"), 2); // the click's two moves
    EXPECT_EQ(fCount(modal->log, "up"), 1);
    EXPECT_TRUE(middle->log.empty());
    EXPECT_TRUE(bottom->log.empty());

    // Busy windows answer and so stop the pass as well.
    manager.fHide("modal");
    // The hide has only been asked for, so the modal window is still open on top and busy with its
    // fade. The same click that gave false for the idle modal window now gives true, and still
    // nothing reaches the bottom window.
    EXPECT_TRUE(script.fClick(512, 384));
    EXPECT_TRUE(bottom->log.empty());
}

TEST(WindowManager, OperationsByNameOnShownHidingAndUnknownWindows) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    auto* a = fAdd(manager, fFile("a"));
    // The second window has the same name on purpose. Look-ups by name stop at the first match in
    // the order of adding, so this one is never shown or loaded.
    auto* twin = fAdd(manager, fFile("a"));
    WINDOW_SCRIPT script(world, manager);
    EXPECT_EQ(manager.fShow("nobody"), nullptr);
    EXPECT_EQ(manager.fHide("a"), nullptr) << "not open";
    EXPECT_EQ(manager.fShow("a"), a) << "the first of two equal names";
    script.fFrame();
    // Showing an open, idle window gives the window back without starting a second show. The same
    // holds below while it is hiding, which is why "show-begin" is counted once after three calls
    // and the open list still has one entry.
    EXPECT_EQ(manager.fShow("a"), a);
    manager.fHide("a");
    EXPECT_EQ(manager.fShow("a"), a) << "still hiding";
    EXPECT_EQ(fCount(a->log, "show-begin"), 1);
    EXPECT_EQ(manager.fGetOpenWindows().size(), 1u);
    EXPECT_FALSE(twin->fIsLoaded());
    EXPECT_EQ(manager.fLoadWindow("nobody"), nullptr);
    EXPECT_EQ(manager.fUnloadWindow("nobody"), nullptr);
    // There is nothing to compare here: the call passes if it returns normally for a name that no
    // window has.
    manager.fNotify("nobody", 1, 2);
}

TEST(WindowManager, AClosingWindowLeavesInItsOwnPassAndTheWindowsBelowWait) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    auto* top = fAdd(manager, fFile("top", "layer=\"1\""));
    auto* bottom = fAdd(manager, fFile("bottom"));
    WINDOW_SCRIPT script(world, manager);
    manager.fShow("bottom");
    manager.fShow("top");
    script.fFrames(2);
    manager.fHide("top"); // four frames of fade
    // The fade of the top window ends in its fourth frame. For three frames both windows are
    // updated, giving before + 3. In the fourth the top window is removed and the pass ends there,
    // so the bottom one is skipped. In the fifth it is updated again, giving before + 4.
    const int before = bottom->updates;
    script.fFrames(3);
    EXPECT_EQ(bottom->updates, before + 3);
    EXPECT_TRUE(manager.fIsOpen("top"));
    script.fFrame();
    EXPECT_FALSE(manager.fIsOpen("top"));
    EXPECT_EQ(bottom->updates, before + 3) << "not updated in the frame the top window left";
    script.fFrame();
    EXPECT_EQ(bottom->updates, before + 4);
    // Leaving the open list does not destroy the window. It can still be updated directly, and it
    // goes on reporting that it is closed.
    EXPECT_EQ(top->fUpdate(), G_WINDOW::UPDATE_CLOSED);
}

TEST(WindowManager, ActivationFollowsModalWindowsAsTheyOpenAndLeave) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    auto* base = fAdd(manager, fFile("base"));
    auto* high = fAdd(manager, fFile("high", "layer=\"5\""));
    auto* modal1 = fAdd(manager, fFile("modal1", "layer=\"1\" _modal=\"1\""));
    auto* modal2 = fAdd(manager, fFile("modal2", "layer=\"2\" _modal=\"1\""));
    WINDOW_SCRIPT script(world, manager);
    manager.fShow("base");
    manager.fShow("high");
    EXPECT_FALSE(base->fIsActive()) << "a non-modal window is not activated";

    // The walk runs before the sort: the higher window ends above the modal one, inactive.
    manager.fShow("modal1");
    EXPECT_EQ(fOpenNames(manager), (std::vector<std::string>{"high", "modal1", "base"}));
    EXPECT_TRUE(modal1->fIsActive());
    EXPECT_FALSE(high->fIsActive());
    EXPECT_FALSE(base->fIsActive());
    // The immediate hide takes "high" out, so that the rest of the test deals only with the two
    // modal windows and the base.
    manager.fHide("high", true);
    script.fFrames(2);

    manager.fShow("modal2");
    script.fFrame();
    EXPECT_TRUE(modal2->fIsActive());
    EXPECT_FALSE(modal1->fIsActive());
    // When "modal2" leaves after its four frames, the walk starts again from the top. It activates
    // "modal1" and stops there because that window is modal, so "base" stays inactive until
    // "modal1" has gone as well.
    manager.fHide("modal2");
    script.fFrames(4);
    EXPECT_FALSE(manager.fIsOpen("modal2"));
    EXPECT_TRUE(modal1->fIsActive()) << "re-activated down to the next modal window";
    EXPECT_FALSE(base->fIsActive());
    manager.fHide("modal1");
    script.fFrames(4);
    EXPECT_TRUE(base->fIsActive());
    // The count covers the whole test. The base must not have been activated when it was shown,
    // nor when "modal2" left, but only when the last modal window above it went away.
    EXPECT_EQ(fCount(base->log, "activated"), 1);
}

TEST(WindowManager, AModalWindowOpenedOnAnotherThreadIsActivatedByTheNextUpdate) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    auto* first = fAdd(manager, fFile("first", "_modal=\"1\""));
    auto* second = fAdd(manager, fFile("second", "layer=\"1\" _modal=\"1\""));
    WINDOW_SCRIPT script(world, manager);
    // The callback is a lambda without captures, so it can reach this variable only because it is
    // static.
    static std::thread::id activatedOn;
    second->fSetEventCallback(G_WINDOW::ON_ACTIVATED, nullptr,
                              [](void*) { activatedOn = std::this_thread::get_id(); });
    manager.fShow("first");
    EXPECT_TRUE(first->fIsActive()) << "on the thread of the passes, or before any pass: at once";
    // This frame makes the test's thread the thread of the passes. Without it the show on the
    // loader thread would still count as one before any pass and would activate the window at
    // once, on the wrong thread for this test.
    script.fFrame();

    std::thread loader([&] { manager.fShow("second"); });
    // Joining before the checks means that the loader has finished its show and that no two
    // threads use the manager at the same time. What is checked is the state it leaves: the window
    // is listed as open, but its activation waits for the next update.
    loader.join();
    EXPECT_TRUE(manager.fIsOpen("second"));
    EXPECT_FALSE(second->fIsActive());
    EXPECT_TRUE(first->fIsActive());
    script.fFrame();
    EXPECT_TRUE(second->fIsActive());
    EXPECT_FALSE(first->fIsActive());
    EXPECT_EQ(activatedOn, std::this_thread::get_id());
}

// The callback of each step: what it does to the manager from inside its pass.
struct CALLBACK_CASE {
    // Callbacks receive this struct through their void pointer, so it must stay alive for as long
    // as a window may still call them.
    G_WINDOW_MANAGER* manager;
    G_WINDOW* window;
    // Counts how often the callback was entered. The table test also uses it to run its action on
    // the first call only.
    int calls = 0;
};

TEST(WindowManager, AWindowShownAgainFromItsHideDoneCallbackStaysListedOnce) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    auto* w = fAdd(manager, "<w _name=\"w\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\"/>");
    fAdd(manager, fFile("below"));
    WINDOW_SCRIPT script(world, manager);
    CALLBACK_CASE c{&manager, w};
    // Hide-done is raised from inside the update pass, at the moment when the pass is about to
    // drop the window from the open list. Showing the window again right then must leave it in the
    // list exactly once, neither dropped nor added a second time.
    w->fSetEventCallback(G_WINDOW::ON_HIDE_DONE, &c, [](void* p) {
        auto* cc = static_cast<CALLBACK_CASE*>(p);
        ++cc->calls;
        // The callback empties its own slot before it shows the window, so a later hide would not
        // bring the window back again.
        cc->window->fSetEventCallback(G_WINDOW::ON_HIDE_DONE, nullptr, nullptr);
        cc->manager->fShow(cc->window->fGetName());
    });
    manager.fShow("below");
    manager.fShow("w");
    script.fFrames(4);
    manager.fHide("w");
    script.fFrames(4);
    EXPECT_EQ(c.calls, 1);
    EXPECT_TRUE(w->fIsShown());
    EXPECT_EQ(fOpenNames(manager), (std::vector<std::string>{"w", "below"}));
    // The new show takes its four frames: the window is updated once per frame.
    script.fFrames(3);
    // Three frames into the new show only the first show has been reported. A window listed twice
    // would be updated twice a frame and would finish its four steps after two frames, so the
    // count would already be 2 here.
    EXPECT_EQ(fCount(w->log, "show-done"), 1);
    script.fFrame();
    EXPECT_EQ(fCount(w->log, "show-done"), 2);
    // The extra frames give a leftover end of the old hide time to appear; "hide-done" must stay
    // at 1.
    script.fFrames(10);
    EXPECT_EQ(fCount(w->log, "hide-done"), 1);
}

TEST(WindowManager, CallbacksMayRemoveOrUnloadTheirOwnWindowInsideThePasses) {
    struct ROW {
        const char* name;
        int32_t type; // the callback's slot
        // A plain function pointer, which the lambdas in the table can convert to because they
        // capture nothing.
        void (*action)(CALLBACK_CASE&);
        bool openAtEnd; // "w" is open after the frames
        bool otherOpen; // "other" is open after the frames
    };
    // The rows act at different points of the manager's work. Show-done and hide-done come at the
    // end of a transition inside an update, hide-started while the hide is under way, and
    // activation inside the manager's own fShow. In each case the manager must finish its pass
    // even though its open list or the window's state changed under it.
    const ROW rows[] = {
        {"show done hides itself at once", G_WINDOW::ON_SHOW_DONE,
         [](CALLBACK_CASE& c) { c.manager->fHide("w", true); }, false, false},
        {"show done opens another and hides itself", G_WINDOW::ON_SHOW_DONE,
         [](CALLBACK_CASE& c) {
             c.manager->fShow("other");
             c.manager->fHide("w");
         },
         false, true},
        {"hide done unloads everything by force", G_WINDOW::ON_HIDE_DONE,
         [](CALLBACK_CASE& c) { c.manager->fUnloadAll(true); }, false, false},
        {"hide done shows itself and hides it again", G_WINDOW::ON_HIDE_DONE,
         [](CALLBACK_CASE& c) {
             // The window is back and closed again before the callback returns, so the outer pass
             // finds it closed, just as it was before the action ran.
             c.manager->fShow("w", true);
             c.manager->fHide("w", true);
         },
         false, false},
        {"hide started unloads itself", G_WINDOW::ON_HIDE_STARTED,
         [](CALLBACK_CASE& c) { c.manager->fUnloadWindow("w"); }, false, false},
        {"activation opens another and hides every window", G_WINDOW::ON_ACTIVATED,
         [](CALLBACK_CASE& c) {
             // This runs while fShow("w") has not yet returned, because a modal window is
             // activated as part of being shown. The list grows by one window and both are told to
             // hide within that call.
             c.manager->fShow("other");
             c.manager->fHideAll();
         },
         false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ENGINE_WORLD world{fWindowSetup()};
        G_WINDOW_MANAGER manager(nullptr);
        // The window is modal so that showing it activates it, which the last row depends on. Its
        // image gives it a texture whose reference count shows at the end whether each load was
        // matched by a release.
        auto* w = fAdd(manager, "<w _name=\"w\" _modal=\"1\" _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\">"
                                "<GUI><IMAGE ID=\"1\" TEXTURE=\"image.png\"/></GUI></w>");
        fAdd(manager, fFile("other", "layer=\"3\""));
        WINDOW_SCRIPT script(world, manager);
        // The callback's void pointer already carries the case, so the current row is passed
        // through a static. It is set anew for each row before any callback can fire.
        static const ROW* current;
        current = &row;
        CALLBACK_CASE c{&manager, w};
        w->fSetEventCallback(row.type, &c, [](void* p) {
            auto* cc = static_cast<CALLBACK_CASE*>(p);
            // An action can raise its own event again: the row that shows and hides the window
            // from hide-done would otherwise go on from inside itself.
            if (cc->calls++ > 0) return;
            current->action(*cc);
        });
        manager.fShow("w");
        // Four frames complete the fade and one more follows, so that rows acting on show-done
        // have had their effect before the hide below.
        script.fFrames(5);
        // In some rows the window is closed or already hiding by now, and the call then does
        // nothing. For the two hide events it is what sets off the action.
        manager.fHide("w");
        script.fFrames(10);
        EXPECT_EQ(c.calls > 0, true);
        EXPECT_EQ(manager.fIsOpen("w"), row.openAtEnd);
        EXPECT_EQ(manager.fIsOpen("other"), row.otherOpen);
        // No transition may be left hanging, since a busy window would go on refusing clicks.
        EXPECT_FALSE(w->fIsBusy());
        manager.fUnloadAll(true);
        EXPECT_EQ(world.fRefs("image.png"), 0);
    }
}

TEST(WindowManager, ACommandCallbackMayHideItsWindowAndOpenAnother) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    auto* w = fAdd(manager, fFile("w", "", "<GUI><BUTTON5 ID=\"7\" TEXTURE=\"button5.png\"/></GUI>"));
    fAdd(manager, fFile("next", "layer=\"2\""));
    WINDOW_SCRIPT script(world, manager);
    CALLBACK_CASE c{&manager, w};
    w->fSetCommandCallback(G_WINDOW::ON_COMMAND, &c, [](void* p, int) {
        auto* cc = static_cast<CALLBACK_CASE*>(p);
        // The window whose button is being handled is hidden at once, in the middle of the mouse
        // pass, and another is opened above it. The click must still be reported as answered, and
        // afterwards only "next" is listed.
        cc->manager->fHide("w", true);
        cc->manager->fShow("next");
    });
    manager.fShow("w");
    script.fFrame();
    EXPECT_TRUE(script.fClick(512, 384));
    script.fFrames(2);
    EXPECT_EQ(fOpenNames(manager), (std::vector<std::string>{"next"}));
}

TEST(WindowManager, TypedLookUpsAnswerOnlyAWindowOfTheAskedKind) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    fAdd(manager, fFile("plain"));
    auto* input = fAdd<INPUT_WINDOW>(manager, fFile("input"));
    auto* marked = fAdd<MARKED_WINDOW>(manager, fFile("marked"));
    EXPECT_EQ(manager.fFind<INPUT_WINDOW>("input"), input);
    EXPECT_EQ(manager.fFind<LOG_WINDOW>("input"), input) << "a base class";
    // The window is found by name first and then cast, so any base of its real class will do,
    // including one that G_WINDOW knows nothing of.
    EXPECT_EQ(manager.fFind<MARK>("marked"), static_cast<MARK*>(marked)) << "an interface";
    EXPECT_EQ(manager.fFind<INPUT_WINDOW>("plain"), nullptr);
    EXPECT_EQ(manager.fFind<MARK>("input"), nullptr);
    EXPECT_EQ(manager.fFind<INPUT_WINDOW>("nobody"), nullptr);

    EXPECT_EQ(manager.fShow<MARK>("marked"), static_cast<MARK*>(marked));
    // The cast comes after the show, so a null answer does not prove that nothing opened. A caller
    // that asks for the wrong class still has the window on the screen.
    EXPECT_EQ(manager.fShow<INPUT_WINDOW>("plain"), nullptr);
    EXPECT_TRUE(manager.fIsOpen("plain")) << "a window of another kind opens all the same";
    EXPECT_EQ(manager.fShow<INPUT_WINDOW>("nobody"), nullptr);
}

} // namespace
