// Widget base: construction, tree passes, drawing, search, linking and deletion.
#include "gui/KC_GUI_OBJECT.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

namespace {
// Stands in for the mouse of a widget made while no input object exists.
const int32_t kcNO_MOUSE[2] = {0, 0};

// Passes input, updates, drawing and resource calls through a tree of widgets and manages the
// links between them. An input or update pass goes depth first: children are asked before their
// parent, and the first result that is not null ends the pass and travels up to the root. The
// codes accepted here also mark the ancestors active and clear the flag on rival siblings, so one
// branch holds the focus. Drawing and resource calls run the other way, parent before children.
// Linking a child hands over its ownership.
bool fIsActivating(int32_t code) {
    return code == GUI_RESULT_RESERVED || code == GUI_RESULT_DOWN || code == GUI_RESULT_UP ||
           code == GUI_RESULT_FOCUS;
}
} // namespace

bool fGuiIsPressed(int32_t key) {
    return kcINPUT_LIVE != nullptr && kcINPUT_LIVE->fIsPressed(key);
}
bool fGuiIsReleased(int32_t key) {
    return kcINPUT_LIVE != nullptr && kcINPUT_LIVE->fIsReleased(key);
}
int32_t fGuiKeyState(int32_t key) {
    return kcINPUT_LIVE != nullptr ? kcINPUT_LIVE->fKeyState(key) : 0;
}

// The pointers are chosen once and then read live. A widget made without an input object goes on
// reading 0, 0, and one made with it needs that object to outlive it.
KC_GUI_OBJECT::KC_GUI_OBJECT(int32_t id) : transform(new KS_TRANSFORM3()) {
    result.id = id;
    if (kcINPUT_LIVE != nullptr) {
        mouseX = &kcINPUT_LIVE->mouse.x;
        mouseY = &kcINPUT_LIVE->mouse.y;
    } else {
        mouseX = &kcNO_MOUSE[0];
        mouseY = &kcNO_MOUSE[1];
    }
}

// Deletes the whole subtree but does not unlink this widget from its parent; fDeleteChild and
// fDeleteChildById do both.
KC_GUI_OBJECT::~KC_GUI_OBJECT() {
    delete onDown;
    delete onEnter;
    delete onLeave;
    delete onUp;
    delete transform;
    for (KC_GUI_OBJECT* child : children)
        delete child;
}

void KC_GUI_OBJECT::fSetPosition(float x, float y, float z) {
    transform->fSetPosition(x, y, z);
}

void KC_GUI_OBJECT::fTreeSetActive(bool on) {
    active = on;
    for (KC_GUI_OBJECT* child : children)
        child->fTreeSetActive(on);
}

KS_GUI_RESULT* KC_GUI_OBJECT::fTreePass(PASS pass) {
    // A disabled widget shuts off its whole subtree. Visibility is not checked, so a hidden widget
    // still takes input.
    if (!enabled) return nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        KS_GUI_RESULT* r = children[i]->fTreePass(pass);
        if (r == nullptr) continue;
        // Other codes, such as GUI_RESULT_ENTER, end the pass too but leave the active flags
        // alone.
        if (fIsActivating(r->code)) {
            active = true;
            // The update pass clears only the children before the one that reported.
            const size_t end = pass == PASS::UPDATE ? i : children.size();
            // If the second of three children reports a press, the first and third lose their
            // active flag; in an update pass just the first does.
            for (size_t j = 0; j < end && j < children.size(); ++j)
                if (j != i) children[j]->fTreeSetActive(false);
        }
        return r;
    }
    switch (pass) {
    case PASS::UPDATE:
        return fUpdate();
    case PASS::UP:
        return fOnMouseUp();
    case PASS::DOWN:
        return fOnMouseDown();
    case PASS::MOVE:
        return fOnMouseMove();
    }
    return nullptr;
}

KS_GUI_RESULT* KC_GUI_OBJECT::fTreeUpdate() {
    return fTreePass(PASS::UPDATE);
}
KS_GUI_RESULT* KC_GUI_OBJECT::fTreeMouseUp() {
    return fTreePass(PASS::UP);
}
KS_GUI_RESULT* KC_GUI_OBJECT::fTreeMouseDown() {
    return fTreePass(PASS::DOWN);
}
KS_GUI_RESULT* KC_GUI_OBJECT::fTreeMouseMove() {
    return fTreePass(PASS::MOVE);
}

void KC_GUI_OBJECT::fTreeDraw() {
    if (!visible) return;
    // Drawing the parent first puts children on top of it, and later children on top of earlier
    // ones.
    fDraw();
    for (KC_GUI_OBJECT* child : children)
        child->fTreeDraw();
}

void KC_GUI_OBJECT::fTreeLoadResources() {
    fLoadResources();
    for (KC_GUI_OBJECT* child : children)
        child->fTreeLoadResources();
}

void KC_GUI_OBJECT::fTreeFreeResources() {
    fFreeResources();
    for (KC_GUI_OBJECT* child : children)
        child->fTreeFreeResources();
}

// Searches depth first, so with duplicate ids the first in that order wins. The widget itself is
// not tested.
KC_GUI_OBJECT* KC_GUI_OBJECT::fFindChild(int32_t id) {
    for (KC_GUI_OBJECT* child : children) {
        if (child->result.id == id) return child;
        if (KC_GUI_OBJECT* found = child->fFindChild(id)) return found;
    }
    return nullptr;
}

int32_t KC_GUI_OBJECT::fGetChildCode(int32_t id) {
    KC_GUI_OBJECT* found = fFindChild(id);
    // 0 can mean either no such child or a child without a result.
    return found != nullptr ? found->result.code : 0;
}

void KC_GUI_OBJECT::fAddChild(KC_GUI_OBJECT* child) {
    // Goes through the virtual insertion so that overriding kinds see appended children too.
    fInsertChild(child, children.size());
}

void KC_GUI_OBJECT::fInsertChild(KC_GUI_OBJECT* child, size_t index) {
    if (child == nullptr) return;
    child->parent = this;
    child->transform->parent = transform;
    // Just the child receives the owner; widgets already below it keep theirs.
    child->owner = owner;
    if (index > children.size()) index = children.size();
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), child);
}

void KC_GUI_OBJECT::fDeleteChildren() {
    for (KC_GUI_OBJECT* child : children) {
        child->fDeleteChildren();
        delete child;
    }
    children.clear();
}

// Ends a child list at its first match, but the callers further up go on with their remaining
// children. By id, matches in separate branches are therefore all deleted, while of two matching
// siblings just the first is.
void KC_GUI_OBJECT::fDeleteMatching(KC_GUI_OBJECT* target, int32_t id, bool byId) {
    for (size_t i = 0; i < children.size(); ++i) {
        KC_GUI_OBJECT* child = children[i];
        if (byId ? child->result.id == id : child == target) {
            // Unlinked before deletion, so the list does not hold a dead pointer while the subtree
            // is torn down.
            children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
            child->fDeleteChildren();
            delete child;
            return;
        }
        child->fDeleteMatching(target, id, byId);
    }
}

void KC_GUI_OBJECT::fDeleteChild(KC_GUI_OBJECT* target) {
    fDeleteMatching(target, 0, false);
}
void KC_GUI_OBJECT::fDeleteChildById(int32_t id) {
    fDeleteMatching(nullptr, id, true);
}

bool KC_GUI_OBJECT::fMouseIn(const KS_HOT_SPOT* spot) const {
    return spot != nullptr && spot->fHitTest(fMouseXf(), fMouseYf());
}

void KC_GUI_OBJECT::fFire(KS_EVENT* event) {
    if (event != nullptr) fFireEvent(event, this);
}

} // namespace KOR
