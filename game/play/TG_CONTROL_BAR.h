// The level screen's controls: the check-mode toggle (does the left button fill or cross), the
// hint, pause, store and reset-selection buttons. TG_CONTROL_BAR owns them, loads them once with
// the level screen, passes them input, updates and drawing in fixed orders, lets the tutorial
// block them and tells its registered cControlDelegates which control took an input. The level
// screen owns the bar; delegates are borrowed. Main thread only (the bar is built on the loader
// thread with the level screen).
#pragma once

#include "framework/G_CALLBACK.h"
#include "game/play/TG_CONTROL_BUTTONS.h"

#include <pugixml.hpp>

#include <vector>

namespace KOR {
class KC_GUI_CHECKBOX_INTERFACE;
}

// Told which control took an input; every operation is empty by default.
class cControlDelegate {
public:
    virtual void fOnStoreClicked() {}
    virtual void fOnHintClicked() {}
    virtual void fOnCheckModeClicked() {}
    virtual void fOnPauseClicked() {}
    // A release on the reset-selection button dropped the dragged line.
    virtual void fOnResetUsed() {}

protected:
    ~cControlDelegate() = default;
};

namespace game {

// The check-mode toggle: checked means the left button fills and the right one crosses. Owns its
// check-box widget; without one it reads as fill mode, takes no press and draws nothing.
class TG_CHECK_MODE {
public:
    TG_CHECK_MODE() = default;
    ~TG_CHECK_MODE();
    TG_CHECK_MODE(const TG_CHECK_MODE&) = delete;
    TG_CHECK_MODE& operator=(const TG_CHECK_MODE&) = delete;

    // False for an empty node; keeps the widget of its first child only when it is a check box.
    bool fLoad(pugi::xml_node node);
    void fSetChecked(bool checked);
    bool fIsChecked() const;
    void fLoadResources();
    void fFreeResources();
    // -109 when the widget took the press; 0 while blocked.
    int fOnMouseDown();
    int fUpdate();
    void fDraw();
    bool fHasWidget() const { return widget != nullptr; }

    bool blocked = false;

private:
    bool loaded = false;
    KOR::KC_GUI_CHECKBOX_INTERFACE* widget = nullptr;
};

class TG_CONTROL_BAR {
public:
    // The hint button calls useHint and the reset-selection button reset, both on owner.
    TG_CONTROL_BAR(void* owner, KOR_GF::G_CALLBACK_FN useHint, KOR_GF::G_CALLBACK_FN reset);

    // ambient.xml's check_mode and the four button files; false at the first that fails (the
    // controls loaded so far stay).
    bool fLoad();
    void fShow();
    void fHide();
    // At most one control takes a press, in the order toggle, hint, pause, store; its answer.
    int fOnMouseDown(int button);
    // Always 0, so the level screen goes on to finish or drop its line.
    int fOnMouseUp(int button);
    int fOnMouseMove();
    int fUpdate();

    void fDrawHint() { hint.fDraw(); }
    void fDrawStore() { store.fDraw(); }
    void fDrawReset() { reset.fDraw(); }
    void fDrawCheckMode() { checkMode.fDraw(); }
    void fDrawPause() { pause.fDraw(); }
    void fDrawCheckModeAndHint();

    // The tutorial's blocks; the pause button cannot be blocked.
    void fBlock(bool hintBlocked, bool checkModeBlocked, bool storeBlocked, bool resetBlocked);
    void fResetCheckMode() { checkMode.fSetChecked(true); }
    bool fIsFillMode() const { return checkMode.fIsChecked(); }
    void fArmReset() { reset.fArm(); }
    void fDisarmReset() { reset.fDisarm(); }
    // The hint a press asked for while the button still slides is not used.
    void fDropPendingHint() { hint.fDropSlides(); }
    // Ignores null and a delegate already registered.
    void fAddDelegate(cControlDelegate* delegate);
    // Hints available, shown by the hint button and deciding whether the store button shows.
    void fSetHintCount(int count);

    TG_CHECK_MODE& fGetCheckMode() { return checkMode; }
    TG_HINT_BUTTON& fGetHint() { return hint; }
    TG_PAUSE& fGetPause() { return pause; }
    TG_STORE_BUTTON& fGetStore() { return store; }
    TG_RESET_SELECTION& fGetReset() { return reset; }

private:
    template <class FN> void fTell(FN fn) {
        for (cControlDelegate* d : delegates)
            (d->*fn)();
    }

    std::vector<cControlDelegate*> delegates;
    TG_CHECK_MODE checkMode;
    TG_HINT_BUTTON hint;
    TG_PAUSE pause;
    TG_STORE_BUTTON store;
    TG_RESET_SELECTION reset;
};

} // namespace game
