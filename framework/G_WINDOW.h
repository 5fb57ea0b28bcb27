// Window: a screen panel described by a window file, with its widget tree, show and hide
// transitions driven by its own bots, layer and modality, click sounds, commands and callbacks.
// The window owns its tree, its background sprite and its bots. It takes no lock: it may be built,
// loaded and first shown on the loader thread (through the window manager, which guards it),
// and is otherwise used on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/KC_BOT_LIST.h"
#include "core/KS_COLOR.h"
#include "core/KS_TRANSFORM3.h"
#include "framework/G_CALLBACK.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KC_GUI_ROOT.h"

namespace KOR_GF {

class G_SPRITE;

// The click-sound callback: plays the named sound ("" when the widget has none).
using G_SOUND_FN = void (*)(const std::string& sound);

// The answer of a window's mouse pass: the result of the widget that took the input, or a code
// of the window's own (G_WINDOW::ANSWER_BUSY, or a derived window's). Empty when nothing was hit.
// The result points into the tree and stays valid until the tree changes.
struct G_INPUT_ANSWER {
    KS_GUI_RESULT* result = nullptr;
    int32_t code = 0;

    G_INPUT_ANSWER() = default;
    G_INPUT_ANSWER(KS_GUI_RESULT* r) : result(r) {}
    static G_INPUT_ANSWER fCode(int32_t c) {
        G_INPUT_ANSWER a;
        a.code = c;
        return a;
    }
    explicit operator bool() const { return result != nullptr || code != 0; }
};

class G_WINDOW {
public:
    // Callback types of fSetEventCallback (0 to 7) and fSetCommandCallback (8).
    enum : int32_t {
        ON_SHOW_BEGIN = 0,
        ON_SHOW_STARTED = 1,
        ON_SHOW_DONE = 2,
        ON_HIDE_BEGIN = 3,
        ON_HIDE_STARTED = 4,
        ON_HIDE_DONE = 5,
        ON_DEACTIVATED = 6,
        ON_ACTIVATED = 7,
        ON_COMMAND = 8,
    };
    // Show and hide types; SH_OTHER stands for every name outside the table.
    enum : int32_t {
        SH_MOMENTAL = 0,
        SH_FADE = 1,
        SH_MOVE_UP = 2,
        SH_MOVE_DOWN = 3,
        SH_MOVE_LEFT = 4,
        SH_MOVE_RIGHT = 5,
        SH_OTHER = 6,
    };
    // Position types.
    enum : int32_t { POS_MIDDLE_SCREEN = 0, POS_IN_PIX = 1, POS_FRACTIONS = 2 };
    // The mouse passes' answer while a transition runs.
    static constexpr int32_t ANSWER_BUSY = -109;
    // fUpdate's answers: closed (the manager removes the window), and still open.
    static constexpr int32_t UPDATE_CLOSED = 0;
    static constexpr int32_t UPDATE_OPEN = 2;

    // Reads the window file's root element; an empty node leaves every default.
    explicit G_WINDOW(pugi::xml_node node);
    // Deletes the tree, the background and the bots; held resources are not released.
    virtual ~G_WINDOW();
    G_WINDOW(const G_WINDOW&) = delete;
    G_WINDOW& operator=(const G_WINDOW&) = delete;

    // The background, the tree, then fOnDraw.
    virtual void fDraw();
    // ANSWER_BUSY during a transition; otherwise the tree's pass. A click completed on press
    // (code 8) runs fOnCommand; one completed on release also plays its sound and calls the
    // command callback. The button code is not used by the base.
    virtual G_INPUT_ANSWER fOnMouseDown(int32_t button);
    virtual G_INPUT_ANSWER fOnMouseUp(int32_t button);
    virtual G_INPUT_ANSWER fOnMouseMove();
    virtual void fOnShowBegin() {}
    virtual void fOnShowStarted() {}
    virtual void fOnShowDone() {}
    virtual void fOnHideBegin() {}
    virtual void fOnHideStarted() {}
    virtual void fOnHideDone() {}
    virtual void fOnDeactivated() {}
    virtual void fOnActivated() {}
    virtual void fRefresh() {}
    virtual void fOnLoaded() {}
    virtual void fOnUnloaded() {}
    virtual void fOnDraw() {}
    virtual void fOnUpdate() {}
    virtual void fOnNotify(int32_t a, int32_t b) {}
    virtual void fOnCommand(int32_t id) = 0;
    // One frame: ticks the bots, runs the end of a transition that finished, updates the tree;
    // UPDATE_CLOSED once the window is closed, else fOnUpdate and UPDATE_OPEN.
    virtual int32_t fUpdate();

    // Nothing when shown. Cancels a running hide, then starts the show transition.
    void fShow(bool immediate);
    // Nothing when not shown or while a hide already runs. A hide during a show runs next to it.
    void fHide(bool immediate);
    void fLoad();
    // While busy and not forced, the unload waits for the end of the next hide.
    void fUnload(bool force);
    void fActivate();
    void fDeactivate();
    // Replaces the callback of types 0 to 7; other types are ignored.
    void fSetEventCallback(int32_t type, void* user, G_CALLBACK_FN function);
    // Replaces the command callback when type is ON_COMMAND.
    void fSetCommandCallback(int32_t type, void* user, G_INT_CALLBACK_FN function);
    void fSetSoundCallback(G_SOUND_FN function) { soundCallback = function; }
    void fSetDelay(bool show, float seconds);
    std::string fGetSoundForId(int32_t id) const;
    KC_GUI_ROOT* fGetGui() { return &gui; }
    const std::string& fGetName() const { return _name; }
    bool fIsShown() const { return shown; }
    bool fIsModal() const { return _modal; }
    bool fIsLoaded() const { return loaded; }
    bool fIsActive() const { return active; }
    bool fIsBusy() const { return busy; }
    bool fIsClosed() const { return closed; }
    bool fIsHiding() const { return hiding; }
    uint32_t fGetLayer() const { return layer; }

    // The end of the show and of the hide; run by fUpdate when the sleep bot's event has fired.
    int32_t fOnShowFinished();
    int32_t fOnHideFinished();

    // "SH_MOMENTAL" 0 ... "SH_MOVE_RIGHT" 5, exact; anything else SH_OTHER.
    static int32_t fShowTypeFromName(const char* name);

    // Fields, in this order.
    KC_GUI_ROOT gui;
    G_INPUT_ANSWER lastResult;
    G_SPRITE* background = nullptr; // owned; drawn at the screen centre
    std::string _name = "gWidnow";
    KS_TRANSFORM3_AUTO windowTransform; // the tree's root widget hangs from it
    KS_TRANSFORM3_AUTO openStart;
    KS_TRANSFORM3_AUTO target;
    KS_TRANSFORM3_AUTO closeEnd;
    KC_BOT_LIST bots;
    int32_t _typeOpen = SH_MOVE_DOWN;
    int32_t _typeClose = SH_MOVE_DOWN;
    int32_t _typePos = POS_MIDDLE_SCREEN;
    bool closed = false;
    bool _modal = false;
    bool shown = false;
    bool loaded = false;
    bool active = false;
    bool busy = false;
    bool unloadPending = false;
    bool hiding = false; // a hide runs; a second one is ignored
    uint32_t layer = 0;
    float _timeShow = 0.5f;
    float _timeHide = 0.5f;
    float _delayShow = 0.0f;
    float _delayHide = 0.0f;
    KS_COLOR START_COLOR;
    KS_COLOR END_COLOR;
    KS_EVENT hideFinishedEvent;
    KS_EVENT showFinishedEvent;
    std::map<int32_t, std::string> sounds;
    G_CALLBACK<G_INT_CALLBACK_FN> commandCallback;
    G_CALLBACK<G_CALLBACK_FN> eventCallbacks[8];
    G_SOUND_FN soundCallback = nullptr;

protected:
    void fLoadFromNode(pugi::xml_node node);
    void fReadBackground(pugi::xml_node node);
    void fReadSounds(pugi::xml_node node);
    void fComputeTransitions();
    void fFireCallback(int32_t type) { eventCallbacks[type].fCall(); }

private:
    enum class FINISH : uint8_t { SHOW, HIDE };
    // The sleep bots' events only note the finish; fUpdate runs it once the tick is over, so that
    // its hooks and callbacks may show, hide or unload this window while none of its bots runs.
    static int32_t fNoteShowFinished(void* window, void* sender);
    static int32_t fNoteHideFinished(void* window, void* sender);
    void fRunFinishes();
    // Where a transition of that type starts (opening) or ends.
    KS_TRANSFORM3_AUTO fTransitionPoint(int32_t type, bool opening) const;
    void fAddInstantMove(const KS_TRANSFORM3_AUTO& value, float delay);

    std::vector<FINISH> finishes; // noted during the tick, in firing order
};

} // namespace KOR_GF
