// Widget root: adding, removing and placing the tree.
#include "gui/KC_GUI_ROOT.h"

// Holds one widget tree under a root object with id 0 and passes adding, removing and placing on
// to it. Added widgets belong to the tree: removing deletes them, and the destructor deletes the
// root object.
KC_GUI_ROOT::KC_GUI_ROOT() : rootWidget(new KOR::KC_GUI_OBJECT(0)) {}

KC_GUI_ROOT::~KC_GUI_ROOT() {
    delete rootWidget;
}

void KC_GUI_ROOT::fAdd(KOR::KC_GUI_OBJECT* widget) {
    if (widget == nullptr) return;
    rootWidget->fAddChild(widget);
    widget->owner = this;
}

void KC_GUI_ROOT::fRemove(KOR::KC_GUI_OBJECT* widget) {
    rootWidget->fDeleteChild(widget);
    // The last result may be a member of the widget just deleted, so the pointer is dropped.
    lastResult = nullptr;
}

void KC_GUI_ROOT::fRemoveById(int32_t id) {
    rootWidget->fDeleteChildById(id);
    lastResult = nullptr;
}

void KC_GUI_ROOT::fClear() {
    rootWidget->fDeleteChildren();
    lastResult = nullptr;
}

void KC_GUI_ROOT::fMove(float dx, float dy) {
    rootWidget->transform->fMoveXY(dx, dy);
}

KS_VECTOR2 KC_GUI_ROOT::fGetPosition() const {
    return rootWidget->transform->fGetPositionXY();
}
