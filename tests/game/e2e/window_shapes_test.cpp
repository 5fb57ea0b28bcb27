// The game's window as a player gets it from an X server whose window manager does not resize a
// window for full screen (the server alone, or twm): full screen ticked and unticked in Options,
// found again at the next start, and the window then resized to a shape other than 4:3. The
// picture is drawn for the window as it really is, keeps its shape with strips in the bars, and a
// click on a widget's drawn pixels reaches that widget.
#include <gtest/gtest.h>

#include <optional>

#include "tests/game/e2e/e2e_player.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace e2e;

constexpr POINT kcOPTIONS_FULLSCREEN{792, 404};
constexpr int kcCHECKBOX_SIZE = 37;         // its frame, outside to outside
constexpr uint32_t kcSIDE_LINE = 0x96C6CCu; // the strips' border line over their tile
constexpr int kcSIDE_LINE_WIDTH = 8;
constexpr uint32_t kcSIDE_TILE = 0xE3F1F2u;

// twm on the private display while the object lives, with the server's built-in font and no
// placement by hand.
class TWM {
public:
    TWM() {
        const std::string config = mFolder / "twmrc";
        WriteBytes(config,
                   "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\nIconFont \"fixed\"\n"
                   "IconManagerFont \"fixed\"\nUsePPosition \"on\"\nRandomPlacement\n");
        mTwm.emplace("/usr/bin/twm", mFolder.path(), std::vector<std::string>{"LC_ALL=C"},
                     std::vector<std::string>{"-f", config});
    }
    // Whether twm has come up: its icon manager is on the screen.
    bool fReady() const {
        for (int i = 0; i < 200; ++i, std::this_thread::sleep_for(50ms))
            if (!fCommand("xdotool search --name 'TWM Icon Manager' 2>/dev/null").empty()) return true;
        return false;
    }

private:
    ScratchFolder mFolder{"vantoro_twm_"};
    std::optional<Child> mTwm;
};

// Whether a window manager has taken the window into a frame of its own.
bool fFramed(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    const bool found = XQueryTree(display, window, &root, &parent, &children, &count) != 0;
    if (children) XFree(children);
    XCloseDisplay(display);
    return found && parent != root;
}

// Options with the full-screen box ticked (teal inside) or not (paper, or the light fill under the
// pointer), read up and left of its tick and of the pointer's arrow.
bool fOptionsWithFullScreen(const SHOT& s, bool on) {
    const POINT inside{kcOPTIONS_FULLSCREEN.x - 10, kcOPTIONS_FULLSCREEN.y - 10};
    return fOptions(s) &&
           (on ? fNearAt(s, inside, kcTEAL) : fNearAt(s, inside, kcPANEL) || fNearAt(s, inside, kcHEADER));
}

// The teal frame of the full-screen box, outside to outside, in window pixels across and down.
std::pair<int, int> fCheckboxExtent(const SHOT& s) {
    const POINT centre = s.view.fToWindow(kcOPTIONS_FULLSCREEN);
    const int reach = static_cast<int>(kcCHECKBOX_SIZE * s.view.scale);
    int left = centre.x, right = centre.x, top = centre.y, bottom = centre.y;
    for (int d = -reach; d <= reach; ++d) {
        if (fNear(s.fWindowAt(centre.x + d, centre.y), kcTEAL, 24)) {
            left = std::min(left, centre.x + d);
            right = std::max(right, centre.x + d);
        }
        if (fNear(s.fWindowAt(centre.x, centre.y + d), kcTEAL, 24)) {
            top = std::min(top, centre.y + d);
            bottom = std::max(bottom, centre.y + d);
        }
    }
    return {right - left + 1, bottom - top + 1};
}

// Whether the window column at x is the strips' border line down the upper half (the game's own
// cursor, resting low, may cross the lower one).
bool fLineColumn(const SHOT& s, int x) {
    for (int y = 0; y < s.view.height / 2; ++y)
        if (!fNear(s.fWindowAt(x, y), kcSIDE_LINE, 16)) return false;
    return true;
}

// The picture of 1024 by 768 at the window's full height between strips, their border lines at
// both edges of the picture and their tile outside.
bool fStripsBeside(const SHOT& s) {
    const VIEW& v = s.view;
    const int lineWidth = static_cast<int>(kcSIDE_LINE_WIDTH * v.scale);
    if (v.left < 2 * lineWidth || v.top != 0.0f) return false;
    const int pictureLeft = static_cast<int>(v.left),
              pictureRight = static_cast<int>(v.left + kcWIDTH * v.scale);
    return fLineColumn(s, pictureLeft - lineWidth / 2) && fLineColumn(s, pictureRight + lineWidth / 2) &&
           fNear(s.fWindowAt(2, v.height / 2), kcSIDE_TILE, 40) &&
           fNear(s.fWindowAt(v.width - 3, v.height / 2), kcSIDE_TILE, 40);
}

void fExpectFullScreenSaved(const ScratchFolder& home, bool on) {
    pugi::xml_document settings;
    ASSERT_TRUE(settings.load_file((home / "Vantoro/Nonograms/game.xml").c_str()));
    EXPECT_EQ(settings.child("game").child("fullscreen").attribute("value").as_bool(), on);
}

// Full screen on and off through Options, then a start that finds it on, off again and the
// window resized to 1150 by 700.
void fPlayWindowShapes(bool underTwm) {
    std::optional<TWM> twm;
    if (underTwm) {
        twm.emplace();
        ASSERT_TRUE(twm->fReady());
    }
    const ScratchFolder home("vantoro_e2e_shapes_");
    const std::vector<std::string> env = {"XDG_DATA_HOME=" + home.path()};
    const auto optionsOn = [](const SHOT& s) { return fOptionsWithFullScreen(s, true); };
    const auto optionsOff = [](const SHOT& s) { return fOptionsWithFullScreen(s, false); };
    {
        Child game(VANTORO_GAME, VANTORO_BUILD_DIR, env);
        const unsigned long window = game.fWindow();
        ASSERT_NE(window, 0u) << game.fOutput();
        PLAYER player(window);
        ASSERT_TRUE(fTitle(player.fAwait("title", fTitle))) << game.fOutput();
        EXPECT_EQ(fFramed(window), underTwm);
        // Options asks for a first name.
        player.fClick(kcTITLE_OPTIONS);
        player.fRest();
        ASSERT_TRUE(fNameEntry(
            player.fAwait("name_entry", [](const SHOT& s) { return fNameEntry(s, false); }), false));
        player.fType("Ann");
        player.fKey("Return");
        ASSERT_TRUE(optionsOff(player.fAwait("options", optionsOff)));
        // Nothing resizes the window: the picture stays drawn for it, and its widgets take clicks
        // where they are drawn.
        ASSERT_TRUE(optionsOn(player.fClickAndAwait("full_screen_on", kcOPTIONS_FULLSCREEN, optionsOn)))
            << game.fOutput();
        ASSERT_TRUE(optionsOff(player.fClickAndAwait("full_screen_off", kcOPTIONS_FULLSCREEN, optionsOff)))
            << game.fOutput();
        EXPECT_EQ(game.fWait(0ms), -1) << "the game ended when full screen went off\n" << game.fOutput();
        ASSERT_TRUE(
            optionsOn(player.fClickAndAwait("full_screen_on_again", kcOPTIONS_FULLSCREEN, optionsOn)));
        player.fClick(kcOPTIONS_OK);
        player.fRest();
        ASSERT_TRUE(fTitle(player.fAwait("title_in_full_screen", fTitle)));
        player.fClose();
        EXPECT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    }
    fExpectFullScreenSaved(home, true);

    Child game(VANTORO_GAME, VANTORO_BUILD_DIR, env);
    const unsigned long window = game.fWindow();
    ASSERT_NE(window, 0u) << game.fOutput();
    PLAYER player(window);
    ASSERT_TRUE(fTitle(player.fAwait("started_in_full_screen", fTitle))) << game.fOutput();
    player.fClick(kcTITLE_OPTIONS);
    player.fRest();
    ASSERT_TRUE(optionsOn(player.fAwait("options_at_start", optionsOn)));
    ASSERT_TRUE(
        optionsOff(player.fClickAndAwait("full_screen_off_at_start", kcOPTIONS_FULLSCREEN, optionsOff)));

    fCommand("xdotool windowsize " + std::to_string(window) + " 1150 700");
    const auto resized = [&](const SHOT& s) {
        return s.view.width == 1150 && s.view.height == 700 && optionsOff(s) && fStripsBeside(s);
    };
    const SHOT wide = player.fAwait("options_in_1150x700", resized);
    ASSERT_TRUE(resized(wide)) << game.fOutput();
    const auto [across, down] = fCheckboxExtent(wide);
    const int expected = static_cast<int>(kcCHECKBOX_SIZE * wide.view.scale);
    EXPECT_NEAR(across, expected, 2) << "the full-screen box keeps its shape";
    EXPECT_NEAR(down, expected, 2) << "the full-screen box keeps its shape";
    player.fClick(kcOPTIONS_OK);
    player.fRest();
    const auto wideTitle = [](const SHOT& s) { return fTitle(s) && fStripsBeside(s); };
    ASSERT_TRUE(wideTitle(player.fAwait("title_in_1150x700", wideTitle)));
    player.fClose();
    EXPECT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    fExpectFullScreenSaved(home, false);
}

} // namespace

TEST(WindowShapesDisplay, OnTheServerAlone) {
    fPlayWindowShapes(false);
}

TEST(WindowShapesDisplay, UnderTwm) {
    fPlayWindowShapes(true);
}
