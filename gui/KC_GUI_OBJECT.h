// Widget base: the node of every widget tree, its result record and the recursive tree walks.
// A widget owns its transform, its children (linked through fAddChild / fInsertChild, deleted with
// it or through the deletion operations) and its four callback records. Widgets are built on the
// builder's thread and used afterwards on the main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SERVICE/KC_INPUT.h"
#include "core/KS_TRANSFORM3.h"

struct KS_EVENT;
struct KS_TEXTURE;
class KC_GUI_ROOT;
struct KS_HOT_SPOT;

// The id of a widget and the code of its last input result.
struct KS_GUI_RESULT {
    int32_t id = 0;
    int32_t code = 0;
};

constexpr int32_t GUI_RESULT_RESERVED = 2; // activating, returned by no widget
constexpr int32_t GUI_RESULT_ENTER = 3;
constexpr int32_t GUI_RESULT_LEAVE = 4;
constexpr int32_t GUI_RESULT_DOWN = 7;
constexpr int32_t GUI_RESULT_UP = 8;
constexpr int32_t GUI_RESULT_GRAB = 9;
constexpr int32_t GUI_RESULT_VALUE_CHANGED = 10;
constexpr int32_t GUI_RESULT_FOCUS = 11;

// Widget kind codes (the kind field); nothing in the engine reads them.
constexpr int32_t GUI_KIND_BASE = 0;   // also the animation bar, the simple slider, the scroll bar, layouts
constexpr int32_t GUI_KIND_BUTTON = 1; // both push buttons
constexpr int32_t GUI_KIND_CHECKBOX5 = 2;
constexpr int32_t GUI_KIND_TEXTBOX = 3;
constexpr int32_t GUI_KIND_LINEBOX = 4;
constexpr int32_t GUI_KIND_PROGRESS_BAR = 5;
constexpr int32_t GUI_KIND_PANEL = 7;
constexpr int32_t GUI_KIND_LABEL = 8;
constexpr int32_t GUI_KIND_IMAGE = 9;
constexpr int32_t GUI_KIND_SLIDER = 11; // the base slider and both cell sliders
constexpr int32_t GUI_KIND_WLABEL = 13;
constexpr int32_t GUI_KIND_LISTBOX = 14;
constexpr int32_t GUI_KIND_PANEL9 = 15;
constexpr int32_t GUI_KIND_CHECKBOX_IOS = 16;

namespace KOR {

class KC_GUI_OBJECT {
public:
    explicit KC_GUI_OBJECT(int32_t id);
    virtual ~KC_GUI_OBJECT();
    KC_GUI_OBJECT(const KC_GUI_OBJECT&) = delete;
    KC_GUI_OBJECT& operator=(const KC_GUI_OBJECT&) = delete;

    virtual KS_GUI_RESULT* fUpdate() { return nullptr; }
    virtual KS_GUI_RESULT* fOnMouseUp() { return nullptr; }
    virtual KS_GUI_RESULT* fOnMouseDown() { return nullptr; }
    virtual KS_GUI_RESULT* fOnMouseMove() { return nullptr; }
    virtual void fDraw() {}
    virtual void fSetPosition(float x, float y, float z);
    virtual void fSetSize(int32_t w, int32_t h) {}
    virtual float fGetWidth() { return 0.0f; }
    virtual float fGetHeight() { return 0.0f; }
    virtual void fLoadResources() {}
    virtual void fFreeResources() {}

    void fSetVisible(bool on) { visible = on; }
    void fSetEnabled(bool on) { enabled = on; }
    void fTreeSetActive(bool on);
    int32_t fGetId() const { return result.id; }
    void fSetId(int32_t id) { result.id = id; }
    int32_t fGetCode() const { return result.code; }

    KS_GUI_RESULT* fTreeUpdate();
    KS_GUI_RESULT* fTreeMouseUp();
    KS_GUI_RESULT* fTreeMouseDown();
    KS_GUI_RESULT* fTreeMouseMove();
    void fTreeDraw();
    void fTreeLoadResources();
    void fTreeFreeResources();

    KC_GUI_OBJECT* fFindChild(int32_t id);
    int32_t fGetChildCode(int32_t id);
    void fAddChild(KC_GUI_OBJECT* child);
    // A kind that keeps records per child (the layouts) overrides the insertion, so whichever call
    // links a child keeps them in step.
    virtual void fInsertChild(KC_GUI_OBJECT* child, size_t index);
    void fDeleteChildren();
    void fDeleteChild(KC_GUI_OBJECT* target);
    void fDeleteChildById(int32_t id);

    int32_t kind = GUI_KIND_BASE;
    bool visible = true;
    bool enabled = true;
    bool active = false;
    KS_TRANSFORM3* transform;
    const int32_t* mouseX;
    const int32_t* mouseY;
    KS_GUI_RESULT result;
    KC_GUI_ROOT* owner = nullptr;
    KC_GUI_OBJECT* parent = nullptr;
    std::vector<KC_GUI_OBJECT*> children;
    KS_EVENT* onEnter = nullptr;
    KS_EVENT* onLeave = nullptr;
    KS_EVENT* onDown = nullptr;
    KS_EVENT* onUp = nullptr;

protected:
    // The widget's result when its code is not 0, else null.
    KS_GUI_RESULT* fResult() { return result.code != 0 ? &result : nullptr; }
    // Whether the hot spot exists and holds the mouse position.
    bool fMouseIn(const KS_HOT_SPOT* spot) const;
    float fMouseXf() const { return static_cast<float>(*mouseX); }
    float fMouseYf() const { return static_cast<float>(*mouseY); }
    void fFire(KS_EVENT* event);

private:
    enum class PASS { UPDATE, UP, DOWN, MOVE };
    KS_GUI_RESULT* fTreePass(PASS pass);
    void fDeleteMatching(KC_GUI_OBJECT* target, int32_t id, bool byId);
};

// Key states of the live input object (kcMOUSE_LEFT is the left button); false or 0 without one.
bool fGuiIsPressed(int32_t key);
bool fGuiIsReleased(int32_t key);
int32_t fGuiKeyState(int32_t key);

} // namespace KOR
