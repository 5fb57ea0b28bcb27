// The game as a player meets it: the real executable on the assembled data tree, started in the
// build folder with an empty data home, on the private display, driven only by xdotool clicks and
// keys. Each step is kept as a screenshot (e2e_shots/ in the build tree) and checked at a few
// pixels, so the test fails when a screen does not come.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <csignal>
#include <functional>
#include <pugixml.hpp>
#include <random>

#include "game/app/gPlayerList.h"
#include "platform/pf_image.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kcWIDTH = 1024;
constexpr int kcHEIGHT = 768;
constexpr uint32_t kcTEAL = 0x4A9BA6u;
constexpr uint32_t kcPAPER = 0xF7F3EAu; // the splash's back colour
constexpr uint32_t kcGREY = 0xC9CDD2u;  // a disabled button

struct SHOT {
    std::vector<uint32_t> pixels;
    uint32_t fAt(int x, int y) const {
        return pixels.empty() ? 0 : pixels[static_cast<size_t>(y) * kcWIDTH + static_cast<size_t>(x)] & 0xFFFFFFu;
    }
};

bool fNear(uint32_t rgb, uint32_t expected, int tolerance = 8) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((rgb >> shift) & 0xFF);
        const int b = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// The game's window seen from outside: its picture read from the X server, and input through
// xdotool.
class PLAYER {
public:
    explicit PLAYER(unsigned long window) : mWindow(window), mDisplay(XOpenDisplay(nullptr)) {
        static const bool emptied = std::filesystem::remove_all(mFolder) >= 0;
        (void)emptied;
        std::filesystem::create_directories(mFolder);
        // Off every widget, so that no button shows its hover look.
        fXdo("mousemove --window " + std::to_string(mWindow) + " 1000 740");
    }
    ~PLAYER() {
        if (mDisplay) XCloseDisplay(mDisplay);
    }
    SHOT fGrab() const {
        SHOT shot;
        if (!mDisplay) return shot;
        XImage* image = XGetImage(mDisplay, mWindow, 0, 0, kcWIDTH, kcHEIGHT, AllPlanes, ZPixmap);
        if (!image) return shot;
        shot.pixels.resize(static_cast<size_t>(kcWIDTH) * kcHEIGHT);
        for (int y = 0; y < kcHEIGHT; ++y)
            for (int x = 0; x < kcWIDTH; ++x)
                shot.pixels[static_cast<size_t>(y) * kcWIDTH + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
        XDestroyImage(image);
        return shot;
    }
    // Grabs until the picture passes the check (or 20 s go by) and keeps the last one as <name>.png.
    SHOT fAwait(const std::string& name, const std::function<bool(const SHOT&)>& check,
                std::chrono::seconds timeout = 20s) {
        SHOT shot;
        for (auto waited = 0ms; waited <= timeout; waited += 100ms) {
            shot = fGrab();
            if (!shot.pixels.empty() && check(shot)) break;
            std::this_thread::sleep_for(100ms);
        }
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d_", ++gStep);
        if (!shot.pixels.empty())
            pf::writePng(mFolder + "/" + prefix + name + ".png", kcWIDTH, kcHEIGHT, shot.pixels.data());
        return shot;
    }
    void fClick(int x, int y, int button = 1) const {
        fXdo("mousemove --window " + std::to_string(mWindow) + " " + std::to_string(x) + " " +
             std::to_string(y) + " click " + std::to_string(button));
    }
    void fType(const std::string& text) const {
        fXdo("type --delay 60 '" + text + "'");
    }
    void fKey(const std::string& key) const {
        fXdo("key " + key);
    }
    void fClose() const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = mWindow;
        event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(mDisplay, mWindow, False, NoEventMask, &event);
        XFlush(mDisplay);
    }

private:
    static void fXdo(const std::string& arguments) {
        fCommand("xdotool " + arguments + " 2>&1");
    }
    unsigned long mWindow;
    Display* mDisplay;
    std::string mFolder = std::string(VANTORO_BUILD_DIR) + "/e2e_shots";
    static inline int gStep = 0;
};

bool fSplash(const SHOT& s) {
    return fNear(s.fAt(40, 40), kcPAPER) && fNear(s.fAt(984, 728), kcPAPER);
}
// The three wide buttons at y 424, 509 and 594, teal at both ends of their bodies.
bool fTitle(const SHOT& s) {
    for (int y : {424, 509, 594})
        if (!fNear(s.fAt(412, y + 14), kcTEAL, 12) || !fNear(s.fAt(612, y + 14), kcTEAL, 12)) return false;
    return true;
}
// The name entry's panel over the veiled title, its OK button at (417, 466).
bool fNameEntry(const SHOT& s, bool okEnabled) {
    const uint32_t ok = s.fAt(417 - 60, 466 + 10);
    return fNear(s.fAt(512, 330), 0xFFFDF8u, 12) && (okEnabled ? !fNear(ok, kcGREY, 12) : fNear(ok, kcGREY, 12));
}

// The pack list without a veil: the paper inside the borders of the first and the third tile
// (240 by 280 at x 242 and 782).
bool fPackList(const SHOT& s) {
    return fNear(s.fAt(134, 384), 0xFFFDF8u) && fNear(s.fAt(890, 384), 0xFFFDF8u) && !fTitle(s);
}

} // namespace

TEST(PlayThroughDisplay, FirstStartTitlePlayAndAName) {
    const ScratchFolder home("vantoro_e2e_home_");
    Child game(VANTORO_GAME, VANTORO_BUILD_DIR, {"XDG_DATA_HOME=" + home.path()});
    const unsigned long window = game.fWindow();
    ASSERT_NE(window, 0u) << game.fOutput();
    PLAYER player(window);

    EXPECT_TRUE(fSplash(player.fAwait("splash", fSplash))) << "the loading screen or the splash";
    ASSERT_TRUE(fTitle(player.fAwait("title", fTitle))) << game.fOutput();

    player.fClick(512, 424 + 14);
    ASSERT_TRUE(fNameEntry(player.fAwait("name_entry", [](const SHOT& s) { return fNameEntry(s, false); }), false));
    player.fType("Ann");
    ASSERT_TRUE(fNameEntry(player.fAwait("name_typed", [](const SHOT& s) { return fNameEntry(s, true); }), true));
    player.fClick(417, 466);
    ASSERT_TRUE(fPackList(player.fAwait("pack_list", fPackList))) << game.fOutput();

    player.fClose();
    EXPECT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    EXPECT_TRUE(std::filesystem::exists(home / "Vantoro/Nonograms/players.save"));
}

namespace {

// What a start finds in the data home: the profiles read whole with Ann among them, the settings
// document whole, and no damaged copy set aside.
void fExpectSavesWhole(const ScratchFolder& home, const std::string& when) {
    SCOPED_TRACE(when);
    const std::filesystem::path folder = home / "Vantoro/Nonograms";
    KOR_GF::gPlayerList players;
    EXPECT_TRUE(players.fLoad(folder.string() + "/"));
    EXPECT_FALSE(players.fIsDamaged());
    EXPECT_NE(players.fFind(L"Ann"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "players.save.bad"));
    pugi::xml_document settings;
    EXPECT_TRUE(settings.load_file((folder / "game.xml").c_str()));
    EXPECT_TRUE(settings.child("game").child("fullscreen").attribute("value"));
}

} // namespace

// Killed at random moments while it loads, saves at start, opens Options, moves the volumes and
// saves with OK, the game never leaves the profiles or the settings damaged or lost.
TEST(PlayThroughDisplay, KilledAtRandomMomentsItLosesNothing) {
    const ScratchFolder home("vantoro_e2e_kill_");
    {
        Child game(VANTORO_GAME, VANTORO_BUILD_DIR, {"XDG_DATA_HOME=" + home.path()});
        const unsigned long window = game.fWindow();
        ASSERT_NE(window, 0u) << game.fOutput();
        PLAYER player(window);
        ASSERT_TRUE(fTitle(player.fAwait("kill_title", fTitle))) << game.fOutput();
        player.fClick(512, 509 + 14); // Options asks for a name first
        ASSERT_TRUE(fNameEntry(player.fAwait("kill_name", [](const SHOT& s) { return fNameEntry(s, false); }), false));
        player.fType("Ann");
        player.fAwait("kill_name_typed", [](const SHOT& s) { return fNameEntry(s, true); });
        player.fClick(417, 466);
        std::this_thread::sleep_for(1s);
        player.fClose();
        ASSERT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    }
    fExpectSavesWhole(home, "after the first start");

    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> killAfterMs(200, 4000);
    std::uniform_int_distribution<int> sliderX(600, 760);
    for (int run = 0; run < 30; ++run) {
        Child game(VANTORO_GAME, VANTORO_BUILD_DIR, {"XDG_DATA_HOME=" + home.path()});
        const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(random));
        const unsigned long window = game.fWindow();
        ASSERT_NE(window, 0u) << game.fOutput();
        PLAYER player(window);
        // Options, a volume moved, OK (which saves), over and over until the kill.
        while (std::chrono::steady_clock::now() < killAt) {
            player.fClick(512, 509 + 14);
            player.fClick(sliderX(random), 264);
            player.fClick(sliderX(random), 334);
            player.fClick(512 + 90, 384 + 190);
        }
        game.fSignal(SIGKILL);
        EXPECT_EQ(game.fWait(), -1) << "run " << run << " ended before the kill";
        fExpectSavesWhole(home, "run " + std::to_string(run));
        if (HasFailure()) return;
    }

    // A normal start after the kills: the title, then a close that saves.
    Child game(VANTORO_GAME, VANTORO_BUILD_DIR, {"XDG_DATA_HOME=" + home.path()});
    const unsigned long window = game.fWindow();
    ASSERT_NE(window, 0u) << game.fOutput();
    PLAYER player(window);
    ASSERT_TRUE(fTitle(player.fAwait("after_kills", fTitle))) << game.fOutput();
    player.fClose();
    EXPECT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    fExpectSavesWhole(home, "after the last start");
}
