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
#include <cstring>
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
constexpr uint32_t kcCROSS = 0xC48E7Bu; // an empty cell crossed out (a wrong cell's cross is coral)

// X numbers the middle button 2.
constexpr int kcRIGHT_BUTTON = 3;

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
    // The logical point the game reads from a window pixel; in a scaled picture it may be the
    // neighbour of the one whose middle the pixel shows.
    POINT fToLogical(POINT window) const {
        return {static_cast<int>((static_cast<float>(window.x) - left) / scale),
                static_cast<int>((static_cast<float>(window.y) - top) / scale)};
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

// The game's own pointer as it draws it, its picture's top-left corner at the mouse. Its drawing
// may land a pixel further right or down, and a scaled picture read back may show it a pixel either
// way, so each point of its outline may stand a pixel aside; the points inside stay inside either
// way, and a pointer drawn four pixels aside fails them. A scaled picture blends the thin outline
// with what lies beside it.
inline bool fPointerAt(const SHOT& s, POINT p) {
    constexpr uint32_t kcOUTLINE = 0x3D4451u;
    constexpr POINT kcOUTLINE_AT[] = {{3, 6}, {3, 12}, {3, 18}, {15, 17}};
    constexpr POINT kcINSIDE_AT[] = {{7, 10}, {9, 13}, {11, 15}, {6, 17}};
    constexpr int kcTOLERANCE = 12, kcSCALED_TOLERANCE = 40;
    if (s.pixels.empty() || p.x < 0 || p.y < 0 || p.x + 16 >= kcWIDTH || p.y + 19 >= kcHEIGHT) return false;
    const int tolerance = s.view.scale == 1.0f ? kcTOLERANCE : kcSCALED_TOLERANCE;
    const auto outline = [&](POINT d) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (fNearAt(s, {p.x + d.x + dx, p.y + d.y + dy}, kcOUTLINE, tolerance)) return true;
        return false;
    };
    for (POINT d : kcOUTLINE_AT)
        if (!outline(d)) return false;
    for (POINT d : kcINSIDE_AT)
        if (!fNearAt(s, {p.x + d.x, p.y + d.y}, kcPANEL, tolerance)) return false;
    return true;
}

using CHECK = std::function<bool(const SHOT&)>;
constexpr std::chrono::seconds kcSTEP_TIMEOUT{20};

// Every step waits for what its input must change on screen, never for a fixed time. The game
// draws its own pointer after everything else, so a picture with the pointer at the place it was
// sent to is a frame whose update has taken every input sent before: that is how a step knows a
// widget has seen the pointer over it before the button goes down, and that a click or a key has
// been taken. A wait that runs out fails the test with the step's name and its screenshot, and
// every later wait then gives up at once. Main thread only.
class PLAYER {
public:
    // Screenshots go to a folder of the running test's suite, emptied once per process, so that
    // the suites may run side by side.
    explicit PLAYER(unsigned long window) : mWindow(window), mDisplay(XOpenDisplay(nullptr)) {
        // A window unmapped for a mode change, or gone with a killed game, fails a grab with an X
        // error, which by default ends the process: the grab comes back empty and the wait goes on.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        mFolder += std::string("/") + (test != nullptr ? test->test_suite_name() : "other");
        static const bool emptied = (std::filesystem::remove_all(mFolder), true);
        (void)emptied;
        std::filesystem::create_directories(mFolder);
        fMove(kcREST); // the game may still be loading: nothing draws the pointer yet
    }
    ~PLAYER() {
        if (mDisplay) XCloseDisplay(mDisplay);
    }
    PLAYER(const PLAYER&) = delete;
    PLAYER& operator=(const PLAYER&) = delete;

    // A run that ends at a moment of its own (the kill trials): from then on every wait gives up
    // at once, without failing the test.
    void fSetDeadline(std::chrono::steady_clock::time_point deadline) { mDeadline = deadline; }
    // Whether a wait has run out (or the deadline has passed): the steps since did nothing.
    bool fGaveUp() const { return mGaveUp || std::chrono::steady_clock::now() >= mDeadline; }
    // Whether the waits that pass keep their pictures too (those that run out always do).
    void fKeepPassingShots(bool keep) { mKeepPassing = keep; }

    // The window's size as the X server has it now.
    VIEW fView() const {
        XWindowAttributes attributes;
        if (!mDisplay || !XGetWindowAttributes(mDisplay, mWindow, &attributes)) return VIEW{};
        return VIEW::fFor(attributes.width, attributes.height);
    }
    // The window's whole picture and the logical picture read from it.
    SHOT fGrab() const { return fGrabPart(0, 0, kcWIDTH, kcHEIGHT, true); }
    // Grabs until a picture passes the check and a later frame shows it alike (a window that
    // still slides or fades in refuses clicks), and keeps that picture as NN_<name>.png.
    SHOT fAwait(const std::string& name, const CHECK& check, std::chrono::seconds timeout = kcSTEP_TIMEOUT) {
        const auto until = fUntil(timeout);
        SHOT shot;
        bool passed = false, settled = false;
        while (!settled && std::chrono::steady_clock::now() < until) {
            shot = fGrab();
            if (!shot.pixels.empty() && check(shot)) {
                passed = true;
                const POINT before = mPointer;
                if (!fPointerSeen(fNudged(), until)) break;
                const SHOT later = fGrab();
                settled = check(later) && fAlike(shot, later, before, mPointer);
                shot = later;
            } else {
                std::this_thread::sleep_for(kcPOLL);
            }
        }
        return fKeepShot(name, shot, settled, timeout,
                         passed ? "showed the screen it waits for but never at rest"
                                : "never showed the screen it waits for");
    }
    // The first picture that passes the check, moving or not (the splash, while no pointer is drawn).
    SHOT fAwaitPassing(const std::string& name, const CHECK& check,
                       std::chrono::seconds timeout = kcSTEP_TIMEOUT) {
        const auto until = fUntil(timeout);
        SHOT shot;
        bool passed = false;
        while (!passed && std::chrono::steady_clock::now() < until) {
            shot = fGrab();
            passed = !shot.pixels.empty() && check(shot);
            if (!passed) std::this_thread::sleep_for(kcPOLL);
        }
        return fKeepShot(name, shot, passed, timeout, "never showed the screen it waits for");
    }
    // The picture as it stands, kept as NN_<name>.png.
    SHOT fKeep(const std::string& name) { return fKeepShot(name, fGrab(), true, {}, ""); }

    // The pointer moved to a point, once the game has drawn it there: widgets under it have seen
    // it. False when the wait gave up.
    bool fPoint(POINT p) { return fPointerSeen(p, fUntil(kcSTEP_TIMEOUT)); }
    // The pointer brought to the point (fApproach), then the click, and the wait until it is taken.
    // The button as X numbers it: 1 the left, kcRIGHT_BUTTON the right.
    void fClick(POINT p, int button = 1) {
        if (fApproach(p)) fSendAndAwaitTaken("click " + std::to_string(button));
    }
    void fClick(int x, int y, int button = 1) { fClick(POINT{x, y}, button); }
    // A click that changes the window's mode, then the wait for the picture that shows it: the
    // window is unmapped, resized and moved meanwhile, so a move sent during the change may never
    // reach the game, and where the next one lands depends on the window's new size.
    SHOT fClickAndAwait(const std::string& name, POINT p, const CHECK& check) {
        if (fApproach(p)) fXdo("click 1");
        return fAwait(name, check);
    }
    // The same moves and click sent without waiting for the game, as onto a game that stands
    // still for a moment; a later wait sees what they did.
    void fClickUnseen(POINT p) {
        fMove({p.x - kcNUDGE, p.y});
        fMove(p);
        fXdo("click 1");
    }
    // Presses the left button at one point, moves to the other in five steps, each drawn before
    // the next, releases there, and takes the pointer off every widget.
    void fDrag(POINT from, POINT to) {
        if (!fApproach(from)) return;
        for (int i = 1; i <= kcDRAG_STEPS; ++i)
            if (!fPointerSeen({from.x + (to.x - from.x) * i / kcDRAG_STEPS,
                               from.y + (to.y - from.y) * i / kcDRAG_STEPS},
                              fUntil(kcSTEP_TIMEOUT), i == 1 ? "mousedown 1" : ""))
                break;
        fSendAndAwaitTaken("mouseup 1");
        fRest();
    }
    // Types the text one character at a time (UTF-8), each taken before the next.
    void fType(const std::string& text) {
        for (size_t i = 0; i < text.size();) {
            size_t length = 1;
            while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
                ++length;
            std::string character = text.substr(i, length);
            i += length;
            if (character == "'") character = "'\\''";
            if (fGaveUp()) return;
            // xdotool's type takes every word after it as text: the nudge is a command of its own.
            fXdo("type '" + character + "'");
            fAwaitTaken();
        }
    }
    void fKey(const std::string& key) {
        if (fGaveUp()) return;
        fSendAndAwaitTaken("key " + key);
    }
    // Waits until the game has drawn a frame that took every input sent so far: the pointer
    // nudged a few pixels, seen there.
    bool fAwaitTaken() { return fSendAndAwaitTaken(""); }
    // The pointer off every widget, so that no button shows its hover look.
    void fRest() { fPoint(kcREST); }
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
    static constexpr POINT kcREST{1000, 740};
    static constexpr int kcNUDGE = 4;          // pixels: the pointer drawn there is told apart
    static constexpr int kcCURSOR_SIZE = 32;   // the pointer's picture, left out of comparisons
    static constexpr int kcSTILL_PIXELS = 500; // a caret's blink or a clock's digits, not a slide or fade
    static constexpr int kcDRAG_STEPS = 5;
    static constexpr std::chrono::milliseconds kcPOLL{20};        // a picture grabbed again
    static constexpr std::chrono::milliseconds kcPOINTER_POLL{5}; // the few pixels of the pointer

    // Only the window pixels that show a logical rectangle and that part of the logical picture,
    // the rest left black; or the whole window and its logical picture.
    SHOT fGrabPart(int left, int top, int width, int height, bool wholeWindow = false) const {
        SHOT shot;
        shot.view = fView();
        const VIEW& view = shot.view;
        if (!mDisplay) return shot;
        const POINT from = wholeWindow ? POINT{0, 0} : view.fToWindow({left, top});
        const POINT to = wholeWindow ? POINT{view.width - 1, view.height - 1}
                                     : view.fToWindow({left + width - 1, top + height - 1});
        const int x0 = std::clamp(from.x, 0, view.width - 1), y0 = std::clamp(from.y, 0, view.height - 1);
        const int x1 = std::clamp(to.x, x0, view.width - 1), y1 = std::clamp(to.y, y0, view.height - 1);
        XImage* image = XGetImage(mDisplay, mWindow, x0, y0, static_cast<unsigned>(x1 - x0 + 1),
                                  static_cast<unsigned>(y1 - y0 + 1), AllPlanes, ZPixmap);
        if (!image) return shot;
        // The X server's usual 32-bit pixels are read straight from the data, any other layout
        // pixel by pixel.
        const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000u &&
                            image->green_mask == 0xFF00u && image->blue_mask == 0xFFu;
        shot.window.resize(static_cast<size_t>(view.width) * view.height);
        for (int y = y0; y <= y1; ++y) {
            uint32_t* row = &shot.window[static_cast<size_t>(y) * view.width];
            const int count = x1 - x0 + 1;
            if (direct)
                std::memcpy(row + x0, image->data + static_cast<ptrdiff_t>(y - y0) * image->bytes_per_line,
                            static_cast<size_t>(count) * 4);
            for (int x = x0; x <= x1; ++x)
                row[x] =
                    0xFF000000u |
                    ((direct ? row[x] : static_cast<uint32_t>(XGetPixel(image, x - x0, y - y0))) & 0xFFFFFFu);
        }
        XDestroyImage(image);
        // Each logical column and row read from the window's column and row that show its middle.
        std::vector<int> columns(static_cast<size_t>(width));
        for (int x = left; x < left + width; ++x)
            columns[static_cast<size_t>(x - left)] = std::min(view.fToWindow({x, 0}).x, view.width - 1);
        shot.pixels.resize(static_cast<size_t>(kcWIDTH) * kcHEIGHT);
        for (int y = top; y < top + height; ++y) {
            const uint32_t* row =
                &shot.window[static_cast<size_t>(std::min(view.fToWindow({0, y}).y, view.height - 1)) *
                             view.width];
            uint32_t* out = &shot.pixels[static_cast<size_t>(y) * kcWIDTH];
            for (int x = left; x < left + width; ++x)
                out[x] = row[columns[static_cast<size_t>(x - left)]];
        }
        return shot;
    }
    std::chrono::steady_clock::time_point fUntil(std::chrono::seconds timeout) const {
        if (mGaveUp) return std::chrono::steady_clock::now();
        return std::min(std::chrono::steady_clock::now() + timeout, mDeadline);
    }
    POINT fNudged() {
        mNudgedRight = !mNudgedRight;
        return {mPointer.x + (mNudgedRight ? kcNUDGE : -kcNUDGE), mPointer.y};
    }
    // The pointer to a point, each move seen: from a few pixels aside unless it comes from rest (a
    // move that ends one widget's hover is not yet seen by the widget it enters).
    bool fApproach(POINT p) { return (mResting || fPoint({p.x - kcNUDGE, p.y})) && fPoint(p); }
    // Input given as xdotool's words (none: only the wait), then the pointer nudged a few pixels
    // by the same command, seen there.
    bool fSendAndAwaitTaken(const std::string& input) {
        return fPointerSeen(fNudged(), fUntil(kcSTEP_TIMEOUT), input);
    }
    // To a logical point, where the window shows it, after the input given as xdotool's words;
    // the game's pointer goes to the point it reads there (mPointer).
    void fMove(POINT p, const std::string& before = "") {
        const VIEW view = fView();
        const POINT at = view.fToWindow(p);
        mPointer = view.fToLogical(at);
        mResting = p.x == kcREST.x && p.y == kcREST.y;
        fXdo((before.empty() ? "" : before + " ") + "mousemove --window " + std::to_string(mWindow) + " " +
             std::to_string(at.x) + " " + std::to_string(at.y));
    }
    bool fPointerSeen(POINT p, std::chrono::steady_clock::time_point until, const std::string& before = "") {
        if (std::chrono::steady_clock::now() >= until) return false;
        fMove(p, before);
        const POINT drawn = mPointer;
        const int left = std::clamp(drawn.x - 1, 0, kcWIDTH - kcCURSOR_SIZE),
                  top = std::clamp(drawn.y - 1, 0, kcHEIGHT - kcCURSOR_SIZE);
        while (std::chrono::steady_clock::now() < until) {
            if (fPointerAt(fGrabPart(left, top, kcCURSOR_SIZE, kcCURSOR_SIZE), drawn)) return true;
            std::this_thread::sleep_for(kcPOINTER_POLL);
        }
        const SHOT shot = fGrab();
        fKeepShot("pointer_at_" + std::to_string(p.x) + "_" + std::to_string(p.y), shot, false,
                  kcSTEP_TIMEOUT, "never drew the pointer where it was moved");
        return false;
    }
    // Two pictures alike but for a few pixels, the pointer's places left out.
    static bool fAlike(const SHOT& a, const SHOT& b, POINT pointerA, POINT pointerB) {
        const auto underPointer = [](int x, int y, POINT p) {
            return x >= p.x && x < p.x + kcCURSOR_SIZE && y >= p.y && y < p.y + kcCURSOR_SIZE;
        };
        if (a.pixels.size() != b.pixels.size()) return false;
        int changed = 0;
        for (int y = 0; y < kcHEIGHT; ++y) {
            const uint32_t* rowA = &a.pixels[static_cast<size_t>(y) * kcWIDTH];
            const uint32_t* rowB = &b.pixels[static_cast<size_t>(y) * kcWIDTH];
            for (int x = 0; x < kcWIDTH; ++x)
                if (rowA[x] != rowB[x] && !underPointer(x, y, pointerA) && !underPointer(x, y, pointerB) &&
                    ++changed > kcSTILL_PIXELS)
                    return false;
        }
        return true;
    }
    SHOT fKeepShot(const std::string& name, const SHOT& shot, bool passed, std::chrono::seconds waited,
                   const std::string& failure) {
        const int step = ++gStep;
        const std::string path =
            mFolder + "/" + (step < 10 ? "0" : "") + std::to_string(step) + "_" + name + ".png";
        if (!shot.window.empty() && (mKeepPassing || !passed || failure.empty()))
            pf::writePng(path, shot.view.width, shot.view.height, shot.window.data());
        if (!passed && !fGaveUp())
            ADD_FAILURE() << "step \"" << name << "\": the game " << failure << " within " << waited.count()
                          << " s; its last picture is " << path;
        if (!passed) mGaveUp = true;
        return shot;
    }
    static void fXdo(const std::string& arguments) { fCommand("xdotool " + arguments + " 2>&1"); }

    unsigned long mWindow;
    Display* mDisplay;
    std::string mFolder = std::string(VANTORO_BUILD_DIR) + "/e2e_shots";
    POINT mPointer = kcREST;
    bool mNudgedRight = false;
    bool mResting = false; // the pointer sent to rest, off every widget
    bool mGaveUp = false;
    bool mKeepPassing = true;
    std::chrono::steady_clock::time_point mDeadline = std::chrono::steady_clock::time_point::max();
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

// A cell opened as filled (dark teal) or as a cross, seen at its centre while the pointer is
// elsewhere.
inline bool fCellFilled(const SHOT& s, const LEVEL& level, int row, int column) {
    return fNearAt(s, level.fCell(row, column), kcDARK_TEAL, 16);
}
inline bool fCellCrossed(const SHOT& s, const LEVEL& level, int row, int column) {
    return fNearAt(s, level.fCell(row, column), kcCROSS, 16) ||
           fNearAt(s, level.fCell(row, column), kcCORAL, 16);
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
inline bool fLevelList(const SHOT& s) {
    return fNear(s.fAt(475, 420), kcLOCKED) && fNear(s.fAt(200, 290), 0x6CAEB7u, 12);
}
inline bool fLevelList(const SHOT& s, bool secondOpen) {
    return fLevelList(s) &&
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
// The check-mode switch with its ring around the fill side (the left button fills) or around the
// cross side.
inline bool fFillMode(const SHOT& s) {
    return fNearAt(s, {875, 321}, kcSTAR, 16) && fNearAt(s, {925, 321}, kcSTAR, 16);
}
inline bool fCrossMode(const SHOT& s) {
    return fNearAt(s, {947, 321}, kcSTAR, 16) && fNearAt(s, {997, 321}, kcSTAR, 16);
}
// "GP_Finish", its header band, whether its stars are revealed yet or not.
inline bool fFinishWindow(const SHOT& s) {
    return fNearAt(s, {512, 160}, kcHEADER) && fNearAt(s, {300, 160}, kcHEADER);
}
// "GP_Finish" with its stars revealed: 1 to 3 stars from the left, each at its centre.
inline bool fFinish(const SHOT& s, int stars) {
    if (!fFinishWindow(s)) return false;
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
