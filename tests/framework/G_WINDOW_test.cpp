// Window: the window file's attributes, every transition type frame by frame, instant and delayed
// shows, the background fade, callbacks and hooks in order, the busy refusal, hide rules and the
// unload that waits for the end of a hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/G_SPRITE.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "tests/framework/window_test_support.h"

namespace {

using KOR_GF::G_WINDOW;

// Leaves out the transition types and times, so a test sees the defaults unless its attributes say
// otherwise.
std::string fFile(const std::string& attributes, const std::string& body = "") {
    return "<window _type=\"G_WINDOW_SIMPLE\" _name=\"w\" " + attributes + ">" + body + "</window>";
}

// Builds the window without a manager, so the tests that use it drive show, hide and update
// themselves and own the window.
std::unique_ptr<G_WINDOW> fWindow(const std::string& text) {
    return std::unique_ptr<G_WINDOW>(fNewWindow<G_WINDOW_SIMPLE>(text.c_str()));
}

// The frame counter and the frames at which the window's transitions ended.
struct FRAMES {
    // fRun advances this counter and the callbacks copy it. The two fields below stay 0 until
    // their transition has ended, so 0 means "not yet".
    int now = 0;
    int showDone = 0;
    int hideDone = 0;
};

// Both callbacks keep a pointer to frames, so it must stay alive while the window is being
// updated. This must be called before the show, or an early end could be missed.
void fRecordEnds(G_WINDOW& w, FRAMES& frames) {
    w.fSetEventCallback(G_WINDOW::ON_SHOW_DONE, &frames,
                        [](void* f) { static_cast<FRAMES*>(f)->showDone = static_cast<FRAMES*>(f)->now; });
    w.fSetEventCallback(G_WINDOW::ON_HIDE_DONE, &frames,
                        [](void* f) { static_cast<FRAMES*>(f)->hideDone = static_cast<FRAMES*>(f)->now; });
}

using POINTS = std::vector<std::pair<float, float>>;

// The window position after each of n frames.
POINTS fRun(G_WINDOW& w, FRAMES& frames, int n) {
    POINTS points;
    for (int i = 0; i < n; ++i) {
        // The counter goes up before the update, so a transition that ends in the very first
        // update is recorded as frame 1.
        ++frames.now;
        // fUpdate takes no time argument, so the length of the frame is set in this global before
        // each call.
        kcFRAME_DT = kcTEST_DT;
        w.fUpdate();
        points.emplace_back(w.windowTransform.position.x, w.windowTransform.position.y);
    }
    return points;
}

TEST(Window, AttributesOfTheWindowFile) {
    struct ROW {
        const char* attributes;
        float timeShow, timeHide;
        int32_t typeOpen, typeClose, typePos;
        bool modal;
        uint32_t layer;
    };
    // A missing hide time copies the show time, so 0.8 alone gives 0.8 for both. An instant open
    // ignores the given show time and keeps 0.5, and an instant close ignores the hide time and
    // takes the show time. Unknown transition names, including those in the wrong case, become
    // type 6, and an unknown position type becomes 2. A time that is not a number reads as 0.
    const ROW rows[] = {
        {"", 0.5f, 0.5f, 3, 3, 0, false, 0},
        {"_timeShow=\"0.8\"", 0.8f, 0.8f, 3, 3, 0, false, 0},
        {"_timeShow=\"0.8\" _timeHide=\"0.2\"", 0.8f, 0.2f, 3, 3, 0, false, 0},
        {"_typeOpen=\"SH_MOMENTAL\" _timeShow=\"0.8\"", 0.5f, 0.5f, 0, 3, 0, false, 0},
        {"_typeClose=\"SH_MOMENTAL\" _timeShow=\"0.8\" _timeHide=\"0.2\"", 0.8f, 0.8f, 3, 0, 0, false, 0},
        {"_typeOpen=\"SH_FADE\" _typeClose=\"SH_MOVE_RIGHT\"", 0.5f, 0.5f, 1, 5, 0, false, 0},
        {"_typeOpen=\"sh_move_up\" _typeClose=\"SH_MOVE_UPX\"", 0.5f, 0.5f, 6, 6, 0, false, 0},
        {"_typePos=\"POS_IN_PIX\"", 0.5f, 0.5f, 3, 3, 1, false, 0},
        {"_typePos=\"pos_in_pix\"", 0.5f, 0.5f, 3, 3, 2, false, 0},
        {"_modal=\"yes\" layer=\"12\"", 0.5f, 0.5f, 3, 3, 0, true, 12},
        {"_modal=\"no\" _timeShow=\"fast\"", 0.0f, 0.0f, 3, 3, 0, false, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.attributes);
        auto w = fWindow(fFile(row.attributes));
        EXPECT_FLOAT_EQ(w->_timeShow, row.timeShow);
        EXPECT_FLOAT_EQ(w->_timeHide, row.timeHide);
        EXPECT_EQ(w->_typeOpen, row.typeOpen);
        EXPECT_EQ(w->_typeClose, row.typeClose);
        EXPECT_EQ(w->_typePos, row.typePos);
        EXPECT_EQ(w->fIsModal(), row.modal);
        EXPECT_EQ(w->fGetLayer(), row.layer);
    }
    auto unnamed = fWindow("<window/>");
    EXPECT_EQ(unnamed->fGetName(), "gWidnow");
}

TEST(Window, PositionTypesPlaceTheTarget) {
    struct ROW {
        const char* attributes;
        float x, y;   // target position
        float fx, fy; // target fractions
    };
    // The target is held both as a position and as fractions of the 1024 by 768 screen, whichever
    // of the two the file gives. Pixels are divided, so 100 becomes 100/1024. Fractions are
    // multiplied, so 0.25 and 0.75 give 256 and 576. A single number is not taken as half a
    // position: both coordinates become 0.
    const ROW rows[] = {
        {"_position=\"100 50\"", 512, 384, 0.5f, 0.5f}, // middle of the screen: ignored
        {"_typePos=\"POS_IN_PIX\" _position=\"100 50\"", 100, 50, 100.0f / 1024, 50.0f / 768},
        {"_typePos=\"SCREEN\" _position=\"0.25 0.75\"", 256, 576, 0.25f, 0.75f},
        {"_typePos=\"POS_IN_PIX\" _position=\"100\"", 0, 0, 0, 0}, // too few numbers
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.attributes);
        auto w = fWindow(fFile(row.attributes));
        EXPECT_FLOAT_EQ(w->target.position.x, row.x);
        EXPECT_FLOAT_EQ(w->target.position.y, row.y);
        EXPECT_FLOAT_EQ(w->target.autoX, row.fx);
        EXPECT_FLOAT_EQ(w->target.autoY, row.fy);
    }
    // A window placed in pixels rests there between shows, and fades in and out there.
    auto pix = fWindow(fFile("_typePos=\"POS_IN_PIX\" _position=\"100 50\" _typeOpen=\"SH_FADE\""));
    EXPECT_FLOAT_EQ(pix->windowTransform.position.x, 100.0f);
    EXPECT_FLOAT_EQ(pix->windowTransform.position.y, 50.0f);
}

// Show then hide with one type for both, 0.5 s each, on the middle of the screen.
TEST(Window, EveryTransitionTypeFrameByFrame) {
    struct ROW {
        const char* type;
        // An instant window waits at (-1000, -1000), off the screen, until its first update, while
        // the sliding types already stand at the start of their path.
        std::pair<float, float> before; // after fShow, before the first frame
        POINTS show;                    // six frames
        // The frame in which the callback came, counted from 1. For the sliding types it is 4, one
        // frame before the window is seen at its target, because the first frame still shows the
        // starting point.
        int showDone;
        POINTS hide; // four frames
        int hideDone;
    };
    const std::pair<float, float> mid{512, 384};
    const POINTS still6(6, mid), still4(4, mid);
    // Half a second is four frames of 0.125 s. A slide up starts one screen height below the
    // target, at 384 + 768 = 1152, and moves 768 / 4 = 192 a frame. A slide left starts at 512 +
    // 1024 = 1536 and moves 256 a frame. A hide goes on in the same direction: 384, 192, 0. In its
    // fourth frame the window is closed and put back at the start of its show, so that frame reads
    // 1152 and not -192.
    const ROW rows[] = {
        {"SH_MOMENTAL", {-1000, -1000}, still6, 1, still4, 1},
        {"SH_FADE", mid, still6, 4, still4, 4},
        {"SH_MOVE_UP",
         {512, 1152},
         {{512, 1152}, {512, 960}, {512, 768}, {512, 576}, {512, 384}, {512, 384}},
         4,
         {{512, 384}, {512, 192}, {512, 0}, {512, 1152}},
         4},
        {"SH_MOVE_DOWN",
         {512, -384},
         {{512, -384}, {512, -192}, {512, 0}, {512, 192}, {512, 384}, {512, 384}},
         4,
         {{512, 384}, {512, 576}, {512, 768}, {512, -384}},
         4},
        {"SH_MOVE_LEFT",
         {1536, 384},
         {{1536, 384}, {1280, 384}, {1024, 384}, {768, 384}, {512, 384}, {512, 384}},
         4,
         {{512, 384}, {256, 384}, {0, 384}, {1536, 384}},
         4},
        {"SH_MOVE_RIGHT",
         {-512, 384},
         {{-512, 384}, {-256, 384}, {0, 384}, {256, 384}, {512, 384}, {512, 384}},
         4,
         {{512, 384}, {768, 384}, {1024, 384}, {-512, 384}},
         4},
        // A misspelt type does not move, but its transitions still take their time.
        {"SH_Move_Up", mid, still6, 4, still4, 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.type);
        const std::string type = row.type;
        auto w = fWindow(fFile("_typeOpen=\"" + type + "\" _typeClose=\"" + type + "\""));
        FRAMES frames;
        fRecordEnds(*w, frames);
        w->fShow(false);
        EXPECT_TRUE(w->fIsShown());
        EXPECT_TRUE(w->fIsBusy());
        EXPECT_EQ(std::make_pair(w->windowTransform.position.x, w->windowTransform.position.y), row.before);
        // The positions are compared exactly, without a tolerance. This works because the steps
        // are quarters of the screen size, which a float holds without rounding.
        EXPECT_EQ(fRun(*w, frames, 6), row.show);
        EXPECT_EQ(frames.showDone, row.showDone);
        EXPECT_FALSE(w->fIsBusy());

        // Counting starts again so that hideDone is measured from the hide and not from the show.
        frames.now = 0;
        w->fHide(false);
        EXPECT_TRUE(w->fIsBusy());
        EXPECT_EQ(fRun(*w, frames, 4), row.hide);
        EXPECT_EQ(frames.hideDone, row.hideDone);
        EXPECT_TRUE(w->fIsClosed());
        EXPECT_FALSE(w->fIsShown());
        // A closed window may be updated again and simply repeats its answer.
        EXPECT_EQ(w->fUpdate(), G_WINDOW::UPDATE_CLOSED);
    }
}

TEST(Window, InstantShowsWaitForTheirDelay) {
    // Momental with a delay: parked off screen for the delay, then at the target.
    auto momental = fWindow(fFile("_typeOpen=\"SH_MOMENTAL\" _delayShow=\"0.375\" _timeShow=\"2\""));
    FRAMES frames;
    fRecordEnds(*momental, frames);
    momental->fShow(false);
    EXPECT_EQ(fRun(*momental, frames, 4), (POINTS{{-1000, -1000}, {-1000, -1000}, {512, 384}, {512, 384}}));
    EXPECT_EQ(frames.showDone, 3);

    // An immediate show of a sliding window does the same.
    auto sliding = fWindow(fFile("_typeOpen=\"SH_MOVE_DOWN\" _delayShow=\"0.25\""));
    FRAMES slid;
    fRecordEnds(*sliding, slid);
    // The argument true replaces the slide by an instant show, but the delay from the file still
    // applies: 0.25 s is two frames, so the window appears in the second.
    sliding->fShow(true);
    EXPECT_EQ(fRun(*sliding, slid, 3), (POINTS{{-1000, -1000}, {512, 384}, {512, 384}}));
    EXPECT_EQ(slid.showDone, 2);

    // A delayed slide stays at its start for the delay.
    auto delayed = fWindow(fFile("_typeOpen=\"SH_MOVE_UP\" _delayShow=\"0.25\""));
    FRAMES late;
    fRecordEnds(*delayed, late);
    delayed->fShow(false);
    // Index i holds the position after frame i + 1. The delay takes two frames and the slide four,
    // so show-done comes in frame 6. The path is that of an undelayed slide moved back by two
    // frames: frame 4 shows the first step, 1152 - 192 = 960, and from frame 7 on the window is at
    // 384.
    const POINTS path = fRun(*delayed, late, 8);
    EXPECT_EQ(path[1], std::make_pair(512.0f, 1152.0f));
    EXPECT_EQ(path[3], std::make_pair(512.0f, 960.0f));
    EXPECT_EQ(path[7], std::make_pair(512.0f, 384.0f));
    EXPECT_EQ(late.showDone, 6);
}

TEST(Window, BackgroundFadesBetweenItsColoursAtTheScreenCentre) {
    ENGINE_WORLD world{fWindowSetup()};
    auto w = fWindow(fFile("_typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\"",
                           "<background START_COLOR=\"0 0 0 0\" END_COLOR=\"160 0 0 0\" SIZE=\"40 20\">"
                           "image.png</background>"));
    ASSERT_NE(w->background, nullptr);
    EXPECT_FLOAT_EQ(w->background->fGetWidth(), 40.0f);
    EXPECT_FLOAT_EQ(w->background->transform->position.x, 512.0f);
    EXPECT_FLOAT_EQ(w->background->transform->position.y, 384.0f);
    // The pivot is half the width given by SIZE, so the sprite's centre and not its corner lies on
    // the middle of the screen.
    EXPECT_FLOAT_EQ(w->background->transform->pivot.x, 20.0f); // centred
    EXPECT_EQ(w->background->fGetColor().fGetArgb(), 0x00000000u);
    EXPECT_EQ(world.fRefs("image.png"), 0) << "reading names the texture only";

    w->fLoad();
    EXPECT_EQ(world.fRefs("image.png"), 1);
    w->fShow(false);
    FRAMES frames;
    fRun(*w, frames, 2);
    // Two of four frames have passed, so the alpha must lie strictly between its ends. The exact
    // value is left open, so the test does not depend on how the fade rounds.
    const uint32_t alpha = w->background->fGetColor().a;
    EXPECT_GT(alpha, 0u);
    EXPECT_LT(alpha, 160u);
    fRun(*w, frames, 4);
    // The colours are written alpha first: "160 0 0 0" is alpha 160, which is A0 in hexadecimal,
    // over black.
    EXPECT_EQ(w->background->fGetColor().fGetArgb(), 0xA0000000u);
    w->fHide(false);
    fRun(*w, frames, 3);
    EXPECT_LT(w->background->fGetColor().a, 160u);
    // The hide still has a frame to go. A forced unload does not wait for it and gives the texture
    // back at once.
    w->fUnload(true);
    EXPECT_EQ(world.fRefs("image.png"), 0);

    // Equal colours start no colour bot.
    auto plain = fWindow(
        fFile("", "<background START_COLOR=\"255 1 2 3\" END_COLOR=\"255 1 2 3\">image.png</background>"));
    plain->fShow(false);
    // Counting the bots shows the missing colour change directly, since the colour itself would
    // look the same with or without one.
    EXPECT_EQ(plain->bots.fGetCount(), 2); // the move and the sleep
    EXPECT_EQ(plain->background->fGetColor().fGetArgb(), 0xFF010203u);
}

TEST(Window, HooksRunBeforeTheirCallbacksInLifeOrder) {
    ENGINE_WORLD world{fWindowSetup()};
    std::unique_ptr<LOG_WINDOW> w(
        fNewWindow<LOG_WINDOW>("<w _typeOpen=\"SH_FADE\" _typeClose=\"SH_FADE\"/>"));
    struct SLOT {
        LOG_WINDOW* window;
        const char* name;
    };
    // The position in this array is the event type that the loop below registers, so the order
    // must match the numbers of the event types, from show-begin at 0 to activated at 7.
    static const char* const kcNAMES[] = {"cb-show-begin",  "cb-show-started", "cb-show-done",
                                          "cb-hide-begin",  "cb-hide-started", "cb-hide-done",
                                          "cb-deactivated", "cb-activated"};
    // The callbacks keep pointers to these elements. The vector is therefore filled completely
    // before the first address is taken, because a later push_back could move the elements.
    std::vector<SLOT> slots;
    for (const char* name : kcNAMES)
        slots.push_back({w.get(), name});
    for (int type = 0; type < 8; ++type)
        w->fSetEventCallback(type, &slots[type], [](void* s) {
            static_cast<SLOT*>(s)->window->log.push_back(static_cast<SLOT*>(s)->name);
        });
    // Types outside 0 to 7 must be ignored here. If either were stored and called, the test would
    // fail when the event fires, and a write outside the slots could upset the order checked
    // below.
    w->fSetEventCallback(8, &slots[0], [](void*) { FAIL() << "type 8 is the command callback"; });
    w->fSetEventCallback(-1, &slots[0], [](void*) { FAIL() << "no such type"; });

    // There is no manager in this test, so the loading, activation, deactivation and unloading
    // that go with a window's life are called by hand.
    w->fLoad();
    w->fActivate();
    w->fShow(false);
    FRAMES frames;
    fRun(*w, frames, 4);
    w->fHide(false);
    fRun(*w, frames, 4);
    w->fDeactivate();
    // The hide has ended and the window is idle, so even an unforced unload takes effect
    // immediately.
    w->fUnload(false);
    // For each event the window's own hook comes first and the callback directly after it. Loading
    // and unloading have a hook but no callback slot, so they appear alone.
    const std::vector<std::string> expected = {
        "loaded",          "activated", "cb-activated", "show-begin",  "cb-show-begin",  "show-started",
        "cb-show-started", "show-done", "cb-show-done", "hide-begin",  "cb-hide-begin",  "hide-started",
        "cb-hide-started", "hide-done", "cb-hide-done", "deactivated", "cb-deactivated", "unloaded"};
    EXPECT_EQ(w->log, expected);
}

TEST(Window, ASecondHideIsIgnoredAndAHideDuringTheShowKeepsRefusingClicks) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    // The two times differ so that the transitions can be told apart: the show takes four frames
    // and the hide 0.75 s, which is six.
    auto* w = fNewWindow<LOG_WINDOW>(R"(<w _name="w" _typeOpen="SH_FADE" _typeClose="SH_FADE" _timeShow="0.5"
        _timeHide="0.75"><GUI><BUTTON5 ID="7" TEXTURE="button5.png"/></GUI></w>)");
    manager.fAdd(w);
    WINDOW_SCRIPT script(world, manager);

    manager.fShow("w");
    script.fFrames(5);
    manager.fHide("w");
    script.fFrames(2);
    // Two frames of the hide are over and four remain. Had either repeated call started it afresh,
    // the window would still be open after those four; had the immediate one been obeyed, it would
    // have been cut short.
    manager.fHide("w"); // ignored: the first hide goes on
    w->fHide(true);
    script.fFrames(4);
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "hide-begin"), 1);
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "hide-done"), 1);
    EXPECT_FALSE(manager.fIsOpen("w"));

    // A hide asked for during the show runs next to it: both ends come, and clicks stay refused
    // from the end of the show until the end of the hide.
    w->log.clear();
    manager.fShow("w");
    script.fFrame();
    // The show has run one of its four frames when the hide begins. Three frames later the show
    // ends while the hide is halfway through its six, so the window must still count as busy. The
    // last three frames then finish the hide.
    manager.fHide("w");
    script.fFrames(3); // the show ends
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "show-done"), 1);
    EXPECT_TRUE(w->fIsBusy());
    EXPECT_TRUE(script.fClick(0, 0)) << "the busy window answers and stops the pass";
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "command 7"), 0);
    script.fFrames(3);
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "hide-done"), 1);
    EXPECT_FALSE(manager.fIsOpen("w"));
}

TEST(Window, UnloadDuringATransitionWaitsForTheEndOfTheHide) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    auto* w = fNewWindow<LOG_WINDOW>(R"(<w _name="w"><GUI><IMAGE ID="1" TEXTURE="image.png"/></GUI></w>)");
    manager.fAdd(w);
    WINDOW_SCRIPT script(world, manager);
    struct SEEN {
        G_WINDOW* window;
        ENGINE_WORLD* world;
        // Starts as false, so the check at the end also fails if the hide-done callback never
        // came.
        bool loadedAtHideDone = false;
    } seen{w, &world};
    w->fSetEventCallback(G_WINDOW::ON_HIDE_DONE, &seen, [](void* s) {
        static_cast<SEEN*>(s)->loadedAtHideDone = static_cast<SEEN*>(s)->window->fIsLoaded();
    });

    manager.fShow("w");
    EXPECT_EQ(world.fRefs("image.png"), 1);
    // The window is busy, so this request does not release anything yet. Six frames take it past
    // the end of the show, and the texture must still be there, because the window is now open and
    // in use.
    manager.fUnloadWindow("w"); // during the show
    script.fFrames(6);
    EXPECT_TRUE(w->fIsLoaded()) << "the end of a show does not unload";
    manager.fHide("w");
    // Half of the four-frame hide: the window can still be seen, so it must keep its texture.
    script.fFrames(2);
    EXPECT_TRUE(w->fIsLoaded());
    script.fFrames(2);
    EXPECT_TRUE(seen.loadedAtHideDone) << "the hide-done steps run first";
    EXPECT_FALSE(w->fIsLoaded());
    EXPECT_EQ(world.fRefs("image.png"), 0);

    // A forced unload releases at once.
    manager.fShow("w");
    script.fFrame();
    // The window was shown and so loaded again above. One frame into that show the forced unload
    // does not wait, unlike the request made earlier in this test.
    w->fUnload(true);
    EXPECT_FALSE(w->fIsLoaded());
    EXPECT_EQ(world.fRefs("image.png"), 0);
    // One entry from the unload that waited for the hide and one from the forced unload, with no
    // repeat from either.
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "unloaded"), 2);
}

TEST(Window, ClicksReachCommandsSoundsAndTheCommandCallbackOnlyWhenIdle) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    // The second button sits 100 pixels below the first, so a click at y 484 reaches it. Id 7 has
    // two sounds and the later one replaces the earlier. The sound for id 8 comes from an element
    // with another name, which shows that the element's name does not matter.
    auto* w = fNewWindow<LOG_WINDOW>(R"(<w _name="w" _typeOpen="SH_FADE">
        <GUI><BUTTON5 ID="7" TEXTURE="button5.png"/><BUTTON5 ID="8" TEXTURE="button5.png"><POSITION>0 100</POSITION></BUTTON5></GUI>
        <sounds><item id="7" sound="first"/><item id="7" sound="click"/><other id="8" sound="later"/></sounds></w>)");
    manager.fAdd(w);
    WINDOW_SCRIPT script(world, manager);
    // Static so that a lambda without captures can write to it; it is emptied first because it
    // would keep its contents if the test ran again in the same process.
    static std::vector<std::string> played;
    played.clear();
    w->fSetSoundCallback([](const std::string& s) { played.push_back(s); });
    std::vector<int> commands;
    w->fSetCommandCallback(G_WINDOW::ON_COMMAND, &commands,
                           [](void* c, int id) { static_cast<std::vector<int>*>(c)->push_back(id); });
    w->fSetCommandCallback(G_WINDOW::ON_SHOW_DONE, nullptr, [](void*, int) { FAIL() << "only type 8"; });
    EXPECT_EQ(w->fGetSoundForId(9), "");

    manager.fShow("w");
    // The show has not ended, so the click must be dropped entirely. It must not be kept for later
    // either: after the four frames only the two new clicks are found in the lists.
    script.fClick(512, 384); // during the show
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(played.empty());
    script.fFrames(4);
    script.fClick(512, 384);
    script.fClick(512, 484);
    EXPECT_EQ(commands, (std::vector<int>{7, 8}));
    EXPECT_EQ(played, (std::vector<std::string>{"click", "later"})) << "the later item wins; siblings count";
    EXPECT_EQ(std::count(w->log.begin(), w->log.end(), "command 7"), 1);
}

} // namespace
