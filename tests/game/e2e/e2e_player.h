// The game's window seen from outside, as the end-to-end runs drive it: its picture read from the
// private X server and kept as screenshots (e2e_shots/<suite>/ in the build tree), input through xdotool
// only, the logical points of the widgets a player uses (mapped to where a window of any size shows
// them), the checks that tell the screens apart, and a level's solution read from the plain level
// file the data build wrote.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pf_image.h"
#include "tests/game/screens/shot_pixels.h"
#include "tests/support/child_process.h"

namespace e2e {

constexpr int kcWIDTH = 1024;
constexpr int kcHEIGHT = 768;
constexpr uint32_t kcTEAL = 0x4A9BA6u;
constexpr uint32_t kcDARK_TEAL = 0x2F6E78u; // an opened filled cell, the slider's ring
constexpr uint32_t kcPAPER = 0xF7F3EAu;     // the splash's and the level's back colour
constexpr uint32_t kcPANEL = 0xFFFDF8u;     // inside panels and tiles
constexpr uint32_t kcHEADER = 0xE3F1F2u;    // the title band of a dialog
constexpr uint32_t kcGREY = 0xC9CDD2u;      // a disabled button, an empty slider track
constexpr uint32_t kcLOCKED = 0xD7D9DBu;    // a locked level tile
constexpr uint32_t kcCORAL = 0xEE8A6Eu;     // the tutorial's arrow, a cross, an error mark
constexpr uint32_t kcSTAR = 0xF6C85Fu;

// Widgets, in logical coordinates.
struct POINT {
    int x, y;
};
constexpr POINT kcTITLE_PLAY{512, 438};
constexpr POINT kcTITLE_OPTIONS{512, 523};
constexpr POINT kcEDIT_OK{417, 466};
constexpr POINT kcFIRST_PACK{242, 374};
constexpr POINT kcLEVEL_TILE_1{216, 310}; // the next tiles 148 to the right
constexpr POINT kcSIDE_OPTIONS{760, 712};
constexpr POINT kcPAUSE{967, 52};
constexpr POINT kcCHECK_MODE{935, 321};
constexpr POINT kcHINT{936, 424};
constexpr POINT kcMENU_LEAVE{512, 448};
constexpr POINT kcCONFIRM_YES{417, 466};
constexpr POINT kcFINISH_NEXT{730, 582};
constexpr POINT kcOPTIONS_OK{602, 574};
constexpr POINT kcOPTIONS_CANCEL{777, 574};
constexpr int kcMUSIC_Y = 264;
constexpr int kcSOUND_Y = 334;
// The hearts panel's first error marks, 36 apart.
constexpr POINT kcERROR_MARK{876, 195};

// Where the game's logical picture stands in its window: the game keeps the picture's shape in a
// window of any size, with bars beside it or above and below it.
struct VIEW {
    int width = kcWIDTH, height = kcHEIGHT; // the window's size
    float scale = 1.0f;
    float left = 0.0f, top = 0.0f;

    static VIEW fFor(int width, int height) {
        VIEW view;
        view.width = width;
        view.height = height;
        view.scale = std::min(static_cast<float>(width) / kcWIDTH, static_cast<float>(height) / kcHEIGHT);
        view.left = (static_cast<float>(width) - kcWIDTH * view.scale) / 2.0f;
        view.top = (static_cast<float>(height) - kcHEIGHT * view.scale) / 2.0f;
        return view;
    }
    // The window pixel that shows the middle of a logical pixel.
    POINT fToWindow(POINT logical) const {
        return {static_cast<int>(left + (static_cast<float>(logical.x) + 0.5f) * scale),
                static_cast<int>(top + (static_cast<float>(logical.y) + 0.5f) * scale)};
    }
};

// The window's picture as grabbed, and the logical picture read from it through the view.
struct SHOT {
    std::vector<uint32_t> pixels; // the logical 1024 x 768 picture
    VIEW view;
    std::vector<uint32_t> window; // the window's own pixels, view.width x view.height
    uint32_t fAt(int x, int y) const {
        return pixels.empty() ? 0
                              : pixels[static_cast<size_t>(y) * kcWIDTH + static_cast<size_t>(x)] & 0xFFFFFFu;
    }
    uint32_t fWindowAt(int x, int y) const {
        return window.empty()
                   ? 0
                   : window[static_cast<size_t>(y) * view.width + static_cast<size_t>(x)] & 0xFFFFFFu;
    }
};

using screens_test::fNear;
inline bool fNearAt(const SHOT& s, POINT p, uint32_t expected, int tolerance = 12) {
    return fNear(s.fAt(p.x, p.y), expected, tolerance);
}

class PLAYER {
public:
    // Screenshots go to a folder of the running test's suite, emptied once per process, so that
    // the suites may run side by side.
    explicit PLAYER(unsigned long window) : mWindow(window), mDisplay(XOpenDisplay(nullptr)) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder += std::string("/") + (test != nullptr ? test->test_suite_name() : "other");
        static const bool emptied = (std::filesystem::remove_all(mFolder), true);
        (void)emptied;
        std::filesystem::create_directories(mFolder);
        fRest();
    }
    ~PLAYER() {
        if (mDisplay) XCloseDisplay(mDisplay);
    }
    PLAYER(const PLAYER&) = delete;
    PLAYER& operator=(const PLAYER&) = delete;

    // The window's size as the X server has it now.
    VIEW fView() const {
        XWindowAttributes attributes;
        if (!mDisplay || !XGetWindowAttributes(mDisplay, mWindow, &attributes)) return VIEW{};
        return VIEW::fFor(attributes.width, attributes.height);
    }
    SHOT fGrab() const {
        SHOT shot;
        shot.view = fView();
        const VIEW& view = shot.view;
        if (!mDisplay) return shot;
        XImage* image = XGetImage(mDisplay, mWindow, 0, 0, view.width, view.height, AllPlanes, ZPixmap);
        if (!image) return shot;
        shot.window.resize(static_cast<size_t>(view.width) * view.height);
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x)
                shot.window[static_cast<size_t>(y) * view.width + x] =
                    0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu);
        XDestroyImage(image);
        shot.pixels.resize(static_cast<size_t>(kcWIDTH) * kcHEIGHT);
        for (int y = 0; y < kcHEIGHT; ++y)
            for (int x = 0; x < kcWIDTH; ++x) {
                const POINT at = view.fToWindow({x, y});
                shot.pixels[static_cast<size_t>(y) * kcWIDTH + x] =
                    0xFF000000u |
                    shot.fWindowAt(std::min(at.x, view.width - 1), std::min(at.y, view.height - 1));
            }
        return shot;
    }
    // Grabs until the picture has passed the check for the hold time without a break (a window
    // that still slides or fades in refuses clicks), or the timeout goes by, and keeps the last
    // one as NN_<name>.png.
    SHOT fAwait(const std::string& name, const std::function<bool(const SHOT&)>& check,
                std::chrono::milliseconds hold = 600ms, std::chrono::seconds timeout = 20s) {
        SHOT shot;
        const auto start = std::chrono::steady_clock::now();
        auto passingSince = start;
        bool passing = false;
        while (std::chrono::steady_clock::now() - start <= timeout) {
            shot = fGrab();
            const auto now = std::chrono::steady_clock::now();
            if (!shot.pixels.empty() && check(shot)) {
                if (!passing) passingSince = now;
                passing = true;
                if (now - passingSince >= hold) break;
            } else {
                passing = false;
            }
            std::this_thread::sleep_for(50ms);
        }
        const int step = ++gStep;
        const std::string prefix = (step < 10 ? "0" : "") + std::to_string(step) + "_";
        if (!shot.window.empty())
            pf::writePng(mFolder + "/" + prefix + name + ".png", shot.view.width, shot.view.height,
                         shot.window.data());
        return shot;
    }
    // The pointer comes from one pixel aside: a move that ends one widget's hover is not yet
    // seen by the widget it enters, as a jump of xdotool's would be.
    void fClick(int x, int y, int button = 1) const {
        fXdo(fComeTo({x, y}) + " sleep 0.02 click " + std::to_string(button));
    }
    void fClick(POINT p) const { fClick(p.x, p.y); }
    // Presses the left button at one point, moves to the other in small steps a frame or two apart,
    // releases there, and takes the pointer off every widget.
    void fDrag(POINT from, POINT to) const {
        std::string command = fComeTo(from) + " mousedown 1 sleep 0.1";
        for (int i = 1; i <= 5; ++i)
            command += " " + fMoveTo(from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5) +
                       " sleep 0.05";
        fXdo(command + " mouseup 1");
        fRest();
    }
    void fType(const std::string& text) const { fXdo("type --delay 60 '" + text + "'"); }
    void fKey(const std::string& key) const { fXdo("key " + key); }
    // The pointer off every widget, so that no button shows its hover look.
    void fRest() const { fXdo(fMoveTo(1000, 740)); }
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
    // To a logical point, where the window shows it.
    std::string fMoveTo(int x, int y) const { return fMoveToWindow(fView().fToWindow({x, y})); }
    std::string fMoveToWindow(POINT at) const {
        return "mousemove --window " + std::to_string(mWindow) + " " + std::to_string(at.x) + " " +
               std::to_string(at.y);
    }
    // To a logical point from one window pixel aside.
    std::string fComeTo(POINT logical) const {
        const POINT at = fView().fToWindow(logical);
        return fMoveToWindow({at.x - 1, at.y}) + " sleep 0.02 " + fMoveToWindow(at);
    }
    static void fXdo(const std::string& arguments) { fCommand("xdotool " + arguments + " 2>&1"); }
    unsigned long mWindow;
    Display* mDisplay;
    std::string mFolder = std::string(VANTORO_BUILD_DIR) + "/e2e_shots";
    static inline int gStep = 0;
};

// A level of the first pack as its plain level file describes it: which cells belong to the
// picture and where each cell's centre stands on the screen.
struct LEVEL {
    int columns = 0;
    int rows = 0;
    float cellSize = 0.0f;
    float centreX = 0.0f, centreY = 0.0f;
    std::vector<bool> filled; // row by row

    bool fFilled(int row, int column) const { return filled[static_cast<size_t>(row * columns + column)]; }
    POINT fCell(int row, int column) const {
        return {static_cast<int>(centreX - cellSize * columns / 2 + cellSize * (column + 0.5f)),
                static_cast<int>(centreY - cellSize * rows / 2 + cellSize * (row + 0.5f))};
    }
};

// Level n (from 1) of the first pack; rows 0 when the file is missing or not a level of one block.
inline LEVEL fReadLevel(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.xml", n);
    const std::string path = std::string(VANTORO_DATA_GEN) + "/levels/data/share/levels/pack01/" + name;
    LEVEL level;
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) return level;
    const pugi::xml_node settings = document.child("level").child("settings");
    int blockColumns = 0, blockRows = 0;
    std::istringstream(settings.attribute("grid").value()) >> level.columns >> level.rows;
    std::istringstream(settings.attribute("block").value()) >> blockColumns >> blockRows;
    std::istringstream(settings.attribute("elSize").value()) >> level.cellSize;
    std::istringstream(settings.attribute("position").value()) >> level.centreX >> level.centreY;
    for (pugi::xml_node e : document.child("level").child("gElements").children("e"))
        level.filled.push_back(e.attribute("type").as_int() == 100);
    // Boards of more than one block have gaps this reader does not place.
    if (level.columns > blockColumns || level.rows > blockRows ||
        level.filled.size() != static_cast<size_t>(level.columns * level.rows))
        level.rows = 0;
    return level;
}

// The screens as a player tells them apart.
inline bool fSplash(const SHOT& s) {
    return fNear(s.fAt(40, 40), kcPAPER) && fNear(s.fAt(984, 728), kcPAPER);
}
// The three wide buttons at y 424, 509 and 594, teal at both ends of their bodies.
inline bool fTitle(const SHOT& s) {
    for (int y : {424, 509, 594})
        if (!fNear(s.fAt(412, y + 14), kcTEAL, 12) || !fNear(s.fAt(612, y + 14), kcTEAL, 12)) return false;
    return true;
}
// The leftmost dark pixel of the greeting's first line (above the link's): a name makes it wider.
inline int fGreetingLeft(const SHOT& s) {
    for (int x = 300; x < 512; ++x)
        for (int y = 16; y < 44; ++y)
            if ((s.fAt(x, y) & 0xFF) < 0x80) return x;
    return 512;
}
// The name entry's panel over the veiled title, its OK button at (417, 466).
inline bool fNameEntry(const SHOT& s, bool okEnabled) {
    const uint32_t ok = s.fAt(417 - 60, 466 + 10);
    return fNear(s.fAt(512, 330), kcPANEL, 12) &&
           (okEnabled ? !fNear(ok, kcGREY, 12) : fNear(ok, kcGREY, 12));
}
// The pack list without a veil: the paper inside the borders of the first and the third tile
// (240 by 280 at x 242 and 782).
inline bool fPackList(const SHOT& s) {
    return fNear(s.fAt(134, 384), kcPANEL) && fNear(s.fAt(890, 384), kcPANEL) && !fTitle(s);
}
// The level list without a veil: the eighth tile locked, level 1 open (its teal picture), and
// level 2 open or locked as asked.
inline bool fLevelList(const SHOT& s, bool secondOpen) {
    return fNear(s.fAt(475, 420), kcLOCKED) && fNear(s.fAt(200, 290), 0x6CAEB7u, 12) &&
           (secondOpen ? fNear(s.fAt(380, 290), 0x6CAEB7u, 12) : fNear(s.fAt(380, 290), kcLOCKED));
}
// Level 1's three stars on its tile.
inline bool fLevelOneThreeStars(const SHOT& s) {
    return fNear(s.fAt(183, 349), kcSTAR, 16) && fNear(s.fAt(216, 349), kcSTAR, 16) &&
           fNear(s.fAt(249, 349), kcSTAR, 16);
}
// The level screen: the pause button over the paper, the board's frame.
inline bool fLevelScreen(const SHOT& s) {
    return fNearAt(s, {967, 45}, kcTEAL) && fNearAt(s, {20, 400}, kcPAPER, 16) &&
           !fNearAt(s, {560, 720}, kcPANEL, 4);
}
// The tutorial's panel at the bottom, its arrow at a point (none: no arrow at any step's place).
inline bool fTutorial(const SHOT& s, const std::vector<POINT>& arrowAt) {
    if (!fNearAt(s, {560, 720}, kcPANEL, 4) || !fNearAt(s, {967, 45}, kcTEAL)) return false;
    for (POINT p : arrowAt)
        if (!fNearAt(s, p, kcCORAL, 16)) return false;
    return true;
}
constexpr POINT kcARROW_ROW_1{700, 366};
constexpr POINT kcARROW_SWITCH{850, 322};
constexpr POINT kcARROW_ROW_0{700, 322};
constexpr POINT kcARROW_HINT{875, 424};
constexpr POINT kcARROW_ROW_3{700, 454};
// "GP_Finish" with its stars revealed (the header band, then 1 to 3 stars from the left, each at
// its centre).
inline bool fFinish(const SHOT& s, int stars) {
    if (!fNearAt(s, {512, 160}, kcHEADER) || !fNearAt(s, {300, 160}, kcHEADER)) return false;
    const POINT places[3] = {{415, 294}, {511, 294}, {607, 294}};
    for (int i = 0; i < 3; ++i)
        if (fNearAt(s, places[i], kcSTAR, 16) != (i < stars)) return false;
    return true;
}
// A trophy's pop-up over the finished window: its OK button teal on both sides of its label.
constexpr POINT kcPOPUP_OK{512, 520};
inline bool fTrophyPopup(const SHOT& s) {
    return fNearAt(s, {kcPOPUP_OK.x - 30, kcPOPUP_OK.y}, kcTEAL) &&
           fNearAt(s, {kcPOPUP_OK.x + 30, kcPOPUP_OK.y}, kcTEAL);
}
// The finished window once its stars are revealed, every trophy pop-up before it closed with OK.
inline SHOT fAwaitFinish(PLAYER& player, const std::string& name, int stars) {
    SHOT shot;
    for (int popups = 0; popups < 8; ++popups) {
        shot = player.fAwait(name, [stars](const SHOT& s) { return fFinish(s, stars) || fTrophyPopup(s); });
        if (!fTrophyPopup(shot)) break;
        player.fClick(kcPOPUP_OK);
        player.fRest();
    }
    return shot;
}
// The pause menu: its header band high, paper where a confirmation's header would be.
inline bool fPauseMenu(const SHOT& s) {
    return fNearAt(s, {512, 241}, kcHEADER) && fNearAt(s, {330, 300}, kcPANEL);
}
inline bool fConfirmation(const SHOT& s) {
    return fNearAt(s, {330, 300}, kcHEADER) && fNearAt(s, {330, 400}, kcPANEL);
}
// The options window; the music slider's filled track reaches x.
inline bool fOptions(const SHOT& s) {
    return fNearAt(s, {300, 161}, kcHEADER) && fNearAt(s, {450, 404}, kcPANEL);
}
inline bool fMusicFilledTo(const SHOT& s, int x) {
    return fNearAt(s, {x - 20, kcMUSIC_Y}, kcTEAL) && fNearAt(s, {x + 20, kcMUSIC_Y}, kcGREY);
}

// The game's peak resident memory in kB (VmHWM), 0 when unreadable.
inline long fPeakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

} // namespace e2e
