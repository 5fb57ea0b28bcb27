// Check boxes: five-frame hover, press and release; the iOS switch's knob move.
#include "gui/KC_GUI_CHECKBOX.h"

#include "bots/KC_BOT_MOVE.h"
#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Runs two check boxes that share an interface but take input differently. The five-frame box
// changes on release: move, press and release passes step its state through hover and pressed to
// checked, and while checked, hover and press live in separate flags because the state has to stay
// 3. The switch changes on press and starts a bot that slides its knob; the update pass drives
// that bot, and its arrival event lets the next press toggle again. Both keep a state set before
// their pictures exist and show it when built.
KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int32_t id, const std::string& textureName)
    : KC_GUI_CHECKBOX_INTERFACE(id), quad(textureName) {
    kind = GUI_KIND_CHECKBOX5;
}

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int32_t id, KS_TEXTURE* texture) : KC_GUI_CHECKBOX_INTERFACE(id) {
    kind = GUI_KIND_CHECKBOX5;
    fBuild(texture);
}

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int32_t id) : KC_GUI_CHECKBOX_INTERFACE(id) {
    kind = GUI_KIND_CHECKBOX5;
    fBuild(fGuiDefaultTexture());
}

KC_GUI_CHECKBOX5::~KC_GUI_CHECKBOX5() {
    delete hotSpot;
}

void KC_GUI_CHECKBOX5::fBuild(KS_TEXTURE* texture) {
    KC_QUAD_SPRITE* sprite = quad.fMake(texture, transform);
    const float w = quad.fWidth();
    const float h = quad.fHeight();
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, w * 0.2f, h);
    sprite->fSetSize(static_cast<int>(w * 0.2f), static_cast<int>(h));
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    sprite->fSetFrame(5, 1, state, false);
    // Replays a size set before the sprite existed, replacing the one-fifth cell size for sprite
    // and hot spot. Both zero means none was asked for; if just one is zero, both values are still
    // applied.
    if (pendingWidth != 0 || pendingHeight != 0) fSetSize(pendingWidth, pendingHeight);
}

void KC_GUI_CHECKBOX5::fShowCell(int32_t cell) {
    if (quad.sprite != nullptr) quad.sprite->fSetFrame(5, 1, cell, false);
}

KS_GUI_RESULT* KC_GUI_CHECKBOX5::fOnMouseMove() {
    result.code = 0;
    if (fMouseIn(hotSpot)) {
        if (state == 3) {
            // A checked box notes the hover in a flag, with no onEnter and no result code.
            hoverChecked = true;
        } else if (state == 0) {
            state = 1;
            fFire(onEnter);
            result.code = GUI_RESULT_ENTER;
            active = true;
        }
    } else if (state == 3) {
        hoverChecked = false;
        // Dropping the press here means that a release outside leaves the box checked.
        pressed = false;
    } else if (state == 1) {
        state = 0;
        pressed = false;
        fFire(onLeave);
        result.code = GUI_RESULT_LEAVE;
        active = false;
    }
    fShowCell(state);
    return fResult();
}

KS_GUI_RESULT* KC_GUI_CHECKBOX5::fOnMouseDown() {
    result.code = 0;
    if (state == 1 && active) {
        pressed = true;
        state = 2;
    } else if (state == 3 && hoverChecked) {
        // The state stays 3 during this press; the flag alone makes fDraw use the pressed cell and
        // fOnMouseUp uncheck.
        pressed = true;
    } else {
        return nullptr;
    }
    fFire(onDown);
    result.code = GUI_RESULT_DOWN;
    return &result;
}

KS_GUI_RESULT* KC_GUI_CHECKBOX5::fOnMouseUp() {
    result.code = 0;
    if (!pressed) return nullptr;
    if (state == 3) {
        pressed = false;
        // Unchecking goes to hover, not normal, so the next move off the box fires onLeave.
        state = 1;
        fShowCell(1);
    } else if (state == 2) {
        pressed = false;
        state = 3;
        fShowCell(3);
    } else {
        // Reached for example when fSetChecked(false) ran between press and release: the state is
        // no longer 2 or 3, so there is nothing to toggle.
        return nullptr;
    }
    fFire(onUp);
    result.code = GUI_RESULT_UP;
    return &result;
}

void KC_GUI_CHECKBOX5::fDraw() {
    if (state == 3) {
        // A checked box is drawn in two layers: the normal, hover or pressed cell, then cell 3
        // over it. Hovered and pressed, that is cell 2 and then cell 3.
        fShowCell(hoverChecked ? (pressed ? 2 : 1) : 0);
        quad.fDraw();
        fShowCell(3);
    }
    quad.fDraw();
}

void KC_GUI_CHECKBOX5::fSetSize(int32_t w, int32_t h) {
    if (quad.sprite == nullptr) {
        pendingWidth = w;
        pendingHeight = h;
        return;
    }
    quad.sprite->fSetSize(w, h);
    quad.sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    // The hot spot follows the new size so that the clickable area matches the picture.
    hotSpot->fSetWidth(static_cast<float>(w));
    hotSpot->fSetHeight(static_cast<float>(h));
}

float KC_GUI_CHECKBOX5::fGetWidth() {
    return quad.fWidth();
}
float KC_GUI_CHECKBOX5::fGetHeight() {
    return quad.fHeight();
}

void KC_GUI_CHECKBOX5::fLoadResources() {
    quad.fLoad([this](KS_TEXTURE* texture) { fBuild(texture); });
}

void KC_GUI_CHECKBOX5::fFreeResources() {
    quad.fFree();
}

// Sets the state without firing events. The second argument has no effect, as this box has no
// animation to skip.
void KC_GUI_CHECKBOX5::fSetChecked(bool checked, bool) {
    state = checked ? 3 : 0;
    fShowCell(state);
}

KC_GUI_CHECKBOX_IOS::KC_GUI_CHECKBOX_IOS(int32_t id, const std::string& panelTextureName,
                                         const std::string& knobTextureName)
    : KC_GUI_CHECKBOX_INTERFACE(id), panel(panelTextureName), knob(knobTextureName),
      knobArrived(fOnKnobArrived, "", this) {
    kind = GUI_KIND_CHECKBOX_IOS;
}

KC_GUI_CHECKBOX_IOS::KC_GUI_CHECKBOX_IOS(int32_t id, KS_TEXTURE* panelTexture, KS_TEXTURE* knobTexture)
    : KC_GUI_CHECKBOX_INTERFACE(id), knobArrived(fOnKnobArrived, "", this) {
    kind = GUI_KIND_CHECKBOX_IOS;
    fBuild(panelTexture, knobTexture);
}

KC_GUI_CHECKBOX_IOS::KC_GUI_CHECKBOX_IOS(int32_t id)
    : KC_GUI_CHECKBOX_INTERFACE(id), knobArrived(fOnKnobArrived, "", this) {
    kind = GUI_KIND_CHECKBOX_IOS;
}

KC_GUI_CHECKBOX_IOS::~KC_GUI_CHECKBOX_IOS() {
    // Must come first: a running bot was given the address of knobArrived, and members are
    // destroyed in reverse order, knobArrived before bots.
    bots.fDeleteAll();
    delete hotSpot;
}

int32_t KC_GUI_CHECKBOX_IOS::fOnKnobArrived(void* target, void*) {
    auto* box = static_cast<KC_GUI_CHECKBOX_IOS*>(target);
    if (box == nullptr) return 0;
    box->knobIdle = 1;
    return 1;
}

void KC_GUI_CHECKBOX_IOS::fBuild(KS_TEXTURE* panelTexture, KS_TEXTURE* knobTexture) {
    KC_QUAD_SPRITE* panelSprite = panel.fMake(panelTexture, transform);
    KC_QUAD_SPRITE* knobSprite = knob.fMake(knobTexture, nullptr);
    // With the switch as parent, the knob's position is an offset from the switch and moves along
    // with it.
    knobSprite->fGetTransform()->parent = transform;
    const float pw = panel.fWidth();
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, pw, panel.fHeight());
    // Offset at which the knob's edge meets the panel's edge: a panel of 100 and a knob of 40 give
    // 50 - 20 = 30, so unchecked sits at 30 and checked at -30.
    const int32_t travel = static_cast<int32_t>(pw * 0.5f + knob.fWidth() * -0.5f);
    uncheckedOffset = travel;
    checkedOffset = -travel;
    knobSprite->fGetTransform()->fSetPosition(static_cast<float>(checked ? checkedOffset : uncheckedOffset),
                                              0, 0);
    panelSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    knobSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
}

void KC_GUI_CHECKBOX_IOS::fSetChecked(bool on, bool instant) {
    if (on == checked) return;
    checked = on;
    if (knob.sprite == nullptr) return;
    // A move still running gives way: the knob heads for the last state set.
    bots.fDeleteAll();
    const float target = static_cast<float>(on ? checkedOffset : uncheckedOffset);
    KS_TRANSFORM3* knobTransform = knob.sprite->fGetTransform();
    if (instant) {
        // Any running move was just deleted and will not report its arrival, so the knob is marked
        // idle here; otherwise presses would stay blocked.
        knobIdle = 1;
        knobTransform->fSetPosition(target, 0.0f, 0.0f);
        return;
    }
    // Blocks toggling by press until fOnKnobArrived sets it back to 1.
    knobIdle = 0;
    KC_BASE* bot = fNewBotMove(knobTransform, 0.3f, 0.0f, target, 0.0f, 0.0f, 0.0f);
    bot->fOnMessage(KC_BASE::MSG_SET_EVENT, 0, 0, 0, &knobArrived);
    bots.fPush(bot);
}

KS_GUI_RESULT* KC_GUI_CHECKBOX_IOS::fUpdate() {
    // Advances the move begun by fSetChecked; without these updates the knob would not arrive and
    // knobIdle would stay 0.
    bots.fTick();
    return nullptr;
}

KS_GUI_RESULT* KC_GUI_CHECKBOX_IOS::fOnMouseDown() {
    result.code = 0;
    if (!fMouseIn(hotSpot)) return nullptr;
    // A press while the knob moves answers but changes nothing.
    if (knobIdle != 0) fSetChecked(!checked, false);
    // The press is the whole click for this switch, so the up code is reported at once.
    result.code = GUI_RESULT_UP;
    return &result;
}

void KC_GUI_CHECKBOX_IOS::fDraw() {
    panel.fDraw();
    knob.fDraw();
}

float KC_GUI_CHECKBOX_IOS::fGetWidth() {
    return panel.fWidth();
}
float KC_GUI_CHECKBOX_IOS::fGetHeight() {
    return panel.fHeight();
}

void KC_GUI_CHECKBOX_IOS::fLoadResources() {
    KS_TEXTURE* panelTexture = panel.fFetch();
    KS_TEXTURE* knobTexture = knob.fFetch();
    // The panel's flag decides for both pictures. Once loaded, only the textures are put back, so
    // hot spot, offsets and knob position are kept.
    if (panel.loaded) {
        panel.fShow(panelTexture);
        knob.fShow(knobTexture);
    } else {
        fBuild(panelTexture, knobTexture);
    }
}

void KC_GUI_CHECKBOX_IOS::fFreeResources() {
    panel.fFree();
    knob.fFree();
}

} // namespace KOR
