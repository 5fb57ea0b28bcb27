// Shared test doubles of the widget tests: the engine world over the fixture folder, and a
// scripted input object that drives a widget tree one update at a time.
#pragma once

#include "SERVICE/KC_INPUT.h"
#include "core/KC_TIMER.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_ROOT.h"
#include "tests/support/engine_world.h"
#include "tests/support/source_dir.h"

// The engine pieces a widget needs, over tests/gui/data as the Resources folder.
inline ENGINE_SETUP fGuiSetup() {
    return {.resources = fSourceDir() + "/tests/gui/data/"};
}

// One owner's view of a tree: every call is one update of the input object followed by the pass
// that the owner runs for it. Answers the result record, or {0, 0} when the pass gave none.
class SCRIPT {
public:
    SCRIPT(ENGINE_WORLD& world, KOR::KC_GUI_OBJECT* tree) : input(world.input), tree(tree) {}
    SCRIPT(ENGINE_WORLD& world, KC_GUI_ROOT& root) : input(world.input), tree(root.rootWidget), root(&root) {}

    KS_GUI_RESULT fMove(int x, int y) {
        input.fNextFrame();
        input.mouse = {x, y};
        return fOf(root != nullptr ? root->fOnMouseMove() : tree->fTreeMouseMove());
    }
    // A key or button goes down; typed is the text the key produced.
    KS_GUI_RESULT fPress(int key = kcMOUSE_LEFT, wchar_t typed = 0) {
        input.fNextFrame();
        input.keys[key] = KC_INPUT::kcKEY_PRESSED;
        input.lastKey = static_cast<uint32_t>(key);
        input.typed[0] = typed;
        return fOf(root != nullptr ? root->fOnMouseDown() : tree->fTreeMouseDown());
    }
    // An auto-repeat key-down of a held key.
    KS_GUI_RESULT fRepeat(int key) {
        input.fNextFrame();
        input.lastKey = static_cast<uint32_t>(key);
        return fOf(root != nullptr ? root->fOnMouseDown() : tree->fTreeMouseDown());
    }
    KS_GUI_RESULT fRelease(int key = kcMOUSE_LEFT) {
        input.fNextFrame();
        input.keys[key] = KC_INPUT::kcKEY_RELEASED;
        return fOf(root != nullptr ? root->fOnMouseUp() : tree->fTreeMouseUp());
    }
    // A typed character: its key goes down and comes up again.
    KS_GUI_RESULT fType(wchar_t c, int key = 'A') {
        KS_GUI_RESULT r = fPress(key, c);
        fRelease(key);
        return r;
    }
    KS_GUI_RESULT fUpdate(float dt = 1.0f / 60.0f) {
        input.fNextFrame();
        kcFRAME_DT = dt;
        return fOf(root != nullptr ? root->fUpdate() : tree->fTreeUpdate());
    }
    // A press and its release at the pointer, with the move that brings the pointer there.
    KS_GUI_RESULT fClick(int x, int y) {
        fMove(x, y);
        fPress();
        return fRelease();
    }

private:
    static KS_GUI_RESULT fOf(KS_GUI_RESULT* r) { return r != nullptr ? *r : KS_GUI_RESULT{}; }
    KC_INPUT& input;
    KOR::KC_GUI_OBJECT* tree;
    KC_GUI_ROOT* root = nullptr; // its passes keep the last result
};

// The colour of the last vertex in the renderer's open batch.
inline KS_COLOR fLastSubmittedColor(const ENGINE_WORLD& world) {
    return world.fBatchVertex(world.fBatchCount() - 1).color;
}
