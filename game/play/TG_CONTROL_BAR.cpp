/*
 * Routes the level screen's input, updates and drawing to its check-mode toggle and its buttons,
 * and reports to the registered delegates which control reacted. A press is offered to one control
 * after another until one answers with something other than 0; that answer goes back to the caller
 * once the delegates have been told. Releases and moves go to several controls at once and are
 * never reported as taken. Loading comes first, after which fShow and fHide bracket the time the
 * controls hold their resources.
 */
#include "game/play/TG_CONTROL_BAR.h"

#include "bots/KC_BASE.h"
#include "core/KC_XML_RESOURCE.h"
#include "game/play/TG_PLAY_FILES.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_CHECKBOX.h"

#include <algorithm>

namespace game {

// ---- check mode ----

TG_CHECK_MODE::~TG_CHECK_MODE() {
    delete widget;
}

// An empty node is refused before the old widget is touched. Past that point the old widget is
// gone and the answer is true even if no check box results; fHasWidget tells the two cases apart.
bool TG_CHECK_MODE::fLoad(pugi::xml_node node) {
    if (!node || !node.first_child()) return false;
    delete widget;
    widget = nullptr;
    loaded = false;
    // The first child may be a comment or text, so the search goes on to the first element.
    pugi::xml_node element = node.first_child();
    while (element && element.type() != pugi::node_element)
        element = element.next_sibling();
    KOR::KC_GUI_OBJECT* built = element ? fGuiCreateFromXml(element) : nullptr;
    widget = dynamic_cast<KOR::KC_GUI_CHECKBOX_INTERFACE*>(built);
    // A widget of another type has no owner but this function, so it is deleted here; deleting
    // null when nothing was built does nothing.
    if (widget == nullptr) delete built;
    return true;
}

void TG_CHECK_MODE::fSetChecked(bool checked) {
    if (widget != nullptr) widget->fSetChecked(checked, false);
}

bool TG_CHECK_MODE::fIsChecked() const {
    return widget == nullptr || widget->fIsChecked();
}

void TG_CHECK_MODE::fLoadResources() {
    // Repeated fShow calls load the resources only once; fFreeResources clears the flag so that
    // the next show loads them again.
    if (loaded || widget == nullptr) return;
    widget->fTreeLoadResources();
    loaded = true;
}

void TG_CHECK_MODE::fFreeResources() {
    if (widget != nullptr) widget->fTreeFreeResources();
    loaded = false;
}

int TG_CHECK_MODE::fOnMouseDown() {
    if (blocked || widget == nullptr) return 0;
    return widget->fTreeMouseDown() != nullptr ? KOR::KC_BASE::RESULT_STOP : 0;
}

int TG_CHECK_MODE::fUpdate() {
    if (widget != nullptr) widget->fTreeUpdate();
    return 0;
}

void TG_CHECK_MODE::fDraw() {
    if (widget != nullptr) widget->fTreeDraw();
}

// ---- bar ----

TG_CONTROL_BAR::TG_CONTROL_BAR(void* owner, KOR_GF::G_CALLBACK_FN useHint, KOR_GF::G_CALLBACK_FN resetFn)
    : hint(owner, useHint), reset(owner, resetFn) {}

bool TG_CONTROL_BAR::fLoad() {
    // This document must stay open until checkMode.fLoad has run, because the node passed to it
    // belongs to the document. If the file fails, no button is loaded either.
    KC_XML_RESOURCE ambient(kcAMBIENT_FILE);
    if (!ambient) return false;
    return hint.fLoad() && pause.fLoad() && store.fLoad() && reset.fLoad() &&
           checkMode.fLoad(ambient.fRoot().child("check_mode"));
}

void TG_CONTROL_BAR::fShow() {
    checkMode.fLoadResources();
    hint.fShow();
    pause.fShow();
    store.fShow();
    reset.fShow();
}

void TG_CONTROL_BAR::fHide() {
    checkMode.fFreeResources();
    hint.fHide();
    pause.fHide();
    store.fHide();
    reset.fHide();
}

// The reset button is left out because it acts on a release, in fOnMouseUp.
int TG_CONTROL_BAR::fOnMouseDown(int button) {
    if (const int r = checkMode.fOnMouseDown()) {
        fTell(&cControlDelegate::fOnCheckModeClicked);
        return r;
    }
    if (const int r = hint.fOnMouseDown(button)) {
        fTell(&cControlDelegate::fOnHintClicked);
        return r;
    }
    if (const int r = pause.fOnMouseDown(button)) {
        fTell(&cControlDelegate::fOnPauseClicked);
        return r;
    }
    const int r = store.fOnMouseDown(button);
    if (r != 0) fTell(&cControlDelegate::fOnStoreClicked);
    return r;
}

// The toggle and the hint button react to the press alone, so they get no release. The reset
// button's answer goes only to the delegates.
int TG_CONTROL_BAR::fOnMouseUp(int button) {
    pause.fOnMouseUp(button);
    store.fOnMouseUp(button);
    if (reset.fOnMouseUp(button) != 0) fTell(&cControlDelegate::fOnResetUsed);
    return 0;
}

int TG_CONTROL_BAR::fOnMouseMove() {
    pause.fOnMouseMove();
    store.fOnMouseMove();
    reset.fOnMouseMove();
    return 0;
}

int TG_CONTROL_BAR::fUpdate() {
    checkMode.fUpdate();
    hint.fUpdate();
    reset.fUpdate();
    pause.fUpdate();
    store.fUpdate();
    return 0;
}

void TG_CONTROL_BAR::fDrawCheckModeAndHint() {
    checkMode.fDraw();
    hint.fDraw();
}

// Each call sets all four blocks, so passing false lifts a block set earlier.
void TG_CONTROL_BAR::fBlock(bool hintBlocked, bool checkModeBlocked, bool storeBlocked, bool resetBlocked) {
    hint.fSetBlocked(hintBlocked);
    checkMode.blocked = checkModeBlocked;
    store.fSetBlocked(storeBlocked);
    reset.fSetBlocked(resetBlocked);
}

// Delegates are told in the order they were added. There is no way to remove one, so each must
// outlive the bar's use, and none may be added from inside a delegate's callback, since growing
// the vector would break the loop in fTell.
void TG_CONTROL_BAR::fAddDelegate(cControlDelegate* delegate) {
    if (delegate == nullptr || std::find(delegates.begin(), delegates.end(), delegate) != delegates.end())
        return;
    delegates.push_back(delegate);
}

void TG_CONTROL_BAR::fSetHintCount(int count) {
    // Both buttons must get the same count, so change it through this function and not on one
    // button alone.
    hint.fSetCount(count);
    store.fSetHintCount(count);
}

} // namespace game
