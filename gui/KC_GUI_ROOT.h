// Widget root: owns one widget tree under a root widget with id 0 and keeps the last input result.
#pragma once

#include <cstdint>

#include "core/KS_VECTOR2.h"
#include "gui/KC_GUI_OBJECT.h"

class KC_GUI_ROOT {
public:
    KC_GUI_ROOT();
    ~KC_GUI_ROOT();
    KC_GUI_ROOT(const KC_GUI_ROOT&) = delete;
    KC_GUI_ROOT& operator=(const KC_GUI_ROOT&) = delete;

    KS_GUI_RESULT* fOnMouseMove() { return lastResult = rootWidget->fTreeMouseMove(); }
    KS_GUI_RESULT* fOnMouseDown() { return lastResult = rootWidget->fTreeMouseDown(); }
    KS_GUI_RESULT* fOnMouseUp() { return lastResult = rootWidget->fTreeMouseUp(); }
    KS_GUI_RESULT* fUpdate() { return lastResult = rootWidget->fTreeUpdate(); }
    void fDraw() { rootWidget->fTreeDraw(); }
    void fLoadResources() { rootWidget->fTreeLoadResources(); }
    void fFreeResources() { rootWidget->fTreeFreeResources(); }

    KOR::KC_GUI_OBJECT* fFind(int32_t id) { return rootWidget->fFindChild(id); }
    // The widget with that id when it is a T (a widget class or an interface one has), else null.
    template <class T> T* fFind(int32_t id) { return dynamic_cast<T*>(fFind(id)); }
    int32_t fGetCodeById(int32_t id) { return rootWidget->fGetChildCode(id); }
    void fAdd(KOR::KC_GUI_OBJECT* widget);
    void fRemove(KOR::KC_GUI_OBJECT* widget);
    void fRemoveById(int32_t id);
    void fClear();

    void fSetEnabled(bool on) { rootWidget->fSetEnabled(on); }
    bool fIsEnabled() const { return rootWidget->enabled; }
    void fSetVisible(bool on) { rootWidget->fSetVisible(on); }
    void fSetPosition(float x, float y, float z) { rootWidget->fSetPosition(x, y, z); }
    void fSetSize(int32_t w, int32_t h) { rootWidget->fSetSize(w, h); }
    void fMove(float dx, float dy);
    KS_VECTOR2 fGetPosition() const;
    int32_t fGetLastId() const { return lastResult != nullptr ? lastResult->id : 0; }
    int32_t fGetLastCode() const { return lastResult != nullptr ? lastResult->code : 0; }

    KS_GUI_RESULT* lastResult = nullptr;
    int32_t reserved = 0;
    KOR::KC_GUI_OBJECT* rootWidget;
};
