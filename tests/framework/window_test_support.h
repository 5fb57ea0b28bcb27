// Test doubles of the window tests: the engine world over the window fixtures
// (tests/framework/data) and the widget fixtures (tests/gui/data), a window built from an inline
// window file, and a scripted input object that drives a window manager one update at a time on a
// fixed frame time.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "tests/support/engine_world.h"
#include "tests/support/source_dir.h"

// A frame time that sums without rounding: a 0.5 s transition is four frames.
constexpr float kcTEST_DT = 0.125f;

// The window fixtures (tests/framework/data) and the widget fixtures (tests/gui/data) mounted
// under tests/, on kcTEST_DT.
inline ENGINE_SETUP fWindowSetup() {
    return {.resources = fSourceDir() + "/tests/",
            .mounts = {{"framework/data", ""}, {"gui/data", ""}},
            .frameTime = kcTEST_DT};
}

// A window of class W from the text of a window file.
template <class W> W* fNewWindow(const char* text) {
    pugi::xml_document doc;
    doc.load_string(text);
    return new W(doc.document_element());
}

// A window class that logs its hooks and commands, for order and count checks.
class LOG_WINDOW : public KOR_GF::G_WINDOW {
public:
    explicit LOG_WINDOW(pugi::xml_node node) : G_WINDOW(node) {}
    void fOnShowBegin() override { log.push_back("show-begin"); }
    void fOnShowStarted() override { log.push_back("show-started"); }
    void fOnShowDone() override { log.push_back("show-done"); }
    void fOnHideBegin() override { log.push_back("hide-begin"); }
    void fOnHideStarted() override { log.push_back("hide-started"); }
    void fOnHideDone() override { log.push_back("hide-done"); }
    void fOnDeactivated() override { log.push_back("deactivated"); }
    void fOnActivated() override { log.push_back("activated"); }
    void fOnLoaded() override { log.push_back("loaded"); }
    void fOnUnloaded() override { log.push_back("unloaded"); }
    void fOnUpdate() override { ++updates; }
    void fOnCommand(int32_t id) override { log.push_back("command " + std::to_string(id)); }

    std::vector<std::string> log;
    int updates = 0;
};

// The game's side of a window manager: each call is one update of the input object followed by
// the manager pass the game runs for it. Frames tick on kcTEST_DT.
class WINDOW_SCRIPT {
public:
    WINDOW_SCRIPT(ENGINE_WORLD& world, G_WINDOW_MANAGER& manager) : input(world.input), manager(manager) {}

    bool fMove(int x, int y) {
        input.fNextFrame();
        input.mouse = {x, y};
        return manager.fOnMouseMove();
    }
    // A key or button goes down; typed is the text the key produced.
    bool fPress(int key = kcMOUSE_LEFT, wchar_t typed = 0) {
        input.fNextFrame();
        input.keys[key] = KC_INPUT::kcKEY_PRESSED;
        input.lastKey = static_cast<uint32_t>(key);
        input.typed[0] = typed;
        return manager.fOnMouseDown(key);
    }
    bool fRelease(int key = kcMOUSE_LEFT) {
        input.fNextFrame();
        input.keys[key] = KC_INPUT::kcKEY_RELEASED;
        return manager.fOnMouseUp(key);
    }
    // A typed character: its key goes down and comes up again.
    void fType(wchar_t c, int key = 'A') {
        fPress(key, c);
        fRelease(key);
    }
    void fKey(int key) {
        fPress(key);
        fRelease(key);
    }
    // Move, press and release at a point; answers whether the release reached a window. The
    // pointer comes from one pixel aside: a move pass that ends one widget's hover stops there.
    bool fClick(int x, int y) {
        fMove(x - 1, y);
        fMove(x, y);
        fPress();
        return fRelease();
    }
    // One frame: the manager's update and draw.
    void fFrame() {
        input.fNextFrame();
        kcFRAME_DT = kcTEST_DT;
        manager.fUpdate();
        manager.fDraw();
    }
    void fFrames(int n) {
        for (int i = 0; i < n; ++i)
            fFrame();
    }

private:
    KC_INPUT& input;
    G_WINDOW_MANAGER& manager;
};
