// Check boxes: five-frame hover, press and release; the iOS switch's knob move.
#include "gui/KC_GUI_CHECKBOX.h"

#include "bots/KC_BOT_MOVE.h"
#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int32_t id, const std::string& textureName)
    : KC_GUI_CHECKBOX_INTERFACE(id), textureName(textureName) {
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
    delete sprite;
    delete hotSpot;
}

void KC_GUI_CHECKBOX5::fBuild(KS_TEXTURE* texture) {
    loaded = true;
    sprite = new KC_QUAD_SPRITE(texture, transform);
    const float w = fGuiQuadWidth(sprite);
    const float h = fGuiQuadHeight(sprite);
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, w * 0.2f, h);
    sprite->fSetSize(static_cast<int>(w * 0.2f), static_cast<int>(h));
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    sprite->fSetFrame(5, 1, state, false);
    if (pendingWidth != 0 || pendingHeight != 0) fSetSize(pendingWidth, pendingHeight);
}

void KC_GUI_CHECKBOX5::fShowCell(int32_t cell) {
    if (sprite != nullptr) sprite->fSetFrame(5, 1, cell, false);
}

KS_GUI_RESULT* KC_GUI_CHECKBOX5::fOnMouseMove() {
    result.code = 0;
    if (fMouseIn(hotSpot)) {
        if (state == 3) {
            hoverChecked = true;
        } else if (state == 0) {
            state = 1;
            fFire(onEnter);
            result.code = GUI_RESULT_ENTER;
            active = true;
        }
    } else if (state == 3) {
        hoverChecked = false;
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
        state = 1;
        fShowCell(1);
    } else if (state == 2) {
        pressed = false;
        state = 3;
        fShowCell(3);
    } else {
        return nullptr;
    }
    fFire(onUp);
    result.code = GUI_RESULT_UP;
    return &result;
}

void KC_GUI_CHECKBOX5::fDraw() {
    if (sprite == nullptr) return;
    if (state == 3) {
        fShowCell(hoverChecked ? (pressed ? 2 : 1) : 0);
        sprite->fDrawWorld();
        fShowCell(3);
    }
    sprite->fDrawWorld();
}

void KC_GUI_CHECKBOX5::fSetSize(int32_t w, int32_t h) {
    if (sprite == nullptr) {
        pendingWidth = w;
        pendingHeight = h;
        return;
    }
    sprite->fSetSize(w, h);
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    hotSpot->fSetWidth(static_cast<float>(w));
    hotSpot->fSetHeight(static_cast<float>(h));
}

float KC_GUI_CHECKBOX5::fGetWidth() {
    return fGuiQuadWidth(sprite);
}
float KC_GUI_CHECKBOX5::fGetHeight() {
    return fGuiQuadHeight(sprite);
}

void KC_GUI_CHECKBOX5::fLoadResources() {
    KS_TEXTURE* texture = fGuiGetTexture(textureName);
    if (loaded)
        sprite->fSetTexture(texture);
    else
        fBuild(texture);
}

void KC_GUI_CHECKBOX5::fFreeResources() {
    fGuiFreeQuadTexture(sprite);
}

void KC_GUI_CHECKBOX5::fSetChecked(bool checked, bool) {
    state = checked ? 3 : 0;
    fShowCell(state);
}

KC_GUI_CHECKBOX_IOS::KC_GUI_CHECKBOX_IOS(int32_t id, const std::string& panelTextureName,
                                         const std::string& knobTextureName)
    : KC_GUI_CHECKBOX_INTERFACE(id), panelTextureName(panelTextureName), knobTextureName(knobTextureName),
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
    bots.fDeleteAll();
    delete panelSprite;
    delete knobSprite;
    delete hotSpot;
}

int32_t KC_GUI_CHECKBOX_IOS::fOnKnobArrived(void* target, void*) {
    auto* box = static_cast<KC_GUI_CHECKBOX_IOS*>(target);
    if (box == nullptr) return 0;
    box->knobIdle = 1;
    return 1;
}

void KC_GUI_CHECKBOX_IOS::fBuild(KS_TEXTURE* panelTexture, KS_TEXTURE* knobTexture) {
    panelSprite = new KC_QUAD_SPRITE(panelTexture, transform);
    knobSprite = new KC_QUAD_SPRITE(knobTexture, nullptr);
    knobSprite->fGetTransform()->parent = transform;
    const float pw = fGuiQuadWidth(panelSprite);
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, pw, fGuiQuadHeight(panelSprite));
    const int32_t travel = static_cast<int32_t>(pw * 0.5f + fGuiQuadWidth(knobSprite) * -0.5f);
    uncheckedOffset = travel;
    checkedOffset = -travel;
    knobSprite->fGetTransform()->fSetPosition(static_cast<float>(checked ? checkedOffset : uncheckedOffset),
                                              0, 0);
    panelSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    knobSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    loaded = true;
}

void KC_GUI_CHECKBOX_IOS::fSetChecked(bool on, bool instant) {
    if (on == checked) return;
    checked = on;
    if (knobSprite == nullptr) return;
    // A move still running gives way: the knob heads for the last state set.
    bots.fDeleteAll();
    const float target = static_cast<float>(on ? checkedOffset : uncheckedOffset);
    KS_TRANSFORM3* knob = knobSprite->fGetTransform();
    if (instant) {
        knobIdle = 1;
        knob->fSetPosition(target, 0.0f, 0.0f);
        return;
    }
    knobIdle = 0;
    KC_BASE* bot = fNewBotMove(knob, 0.3f, 0.0f, target, 0.0f, 0.0f, 0.0f);
    bot->fOnMessage(KC_BASE::MSG_SET_EVENT, 0, 0, 0, &knobArrived);
    bots.fPush(bot);
}

KS_GUI_RESULT* KC_GUI_CHECKBOX_IOS::fUpdate() {
    bots.fTick();
    return nullptr;
}

KS_GUI_RESULT* KC_GUI_CHECKBOX_IOS::fOnMouseDown() {
    result.code = 0;
    if (!fMouseIn(hotSpot)) return nullptr;
    // A press while the knob moves answers but changes nothing.
    if (knobIdle != 0) fSetChecked(!checked, false);
    result.code = GUI_RESULT_UP;
    return &result;
}

void KC_GUI_CHECKBOX_IOS::fDraw() {
    if (panelSprite != nullptr) panelSprite->fDrawWorld();
    if (knobSprite != nullptr) knobSprite->fDrawWorld();
}

float KC_GUI_CHECKBOX_IOS::fGetWidth() {
    return fGuiQuadWidth(panelSprite);
}
float KC_GUI_CHECKBOX_IOS::fGetHeight() {
    return fGuiQuadHeight(panelSprite);
}

void KC_GUI_CHECKBOX_IOS::fLoadResources() {
    KS_TEXTURE* panel = fGuiGetTexture(panelTextureName);
    KS_TEXTURE* knob = fGuiGetTexture(knobTextureName);
    if (loaded) {
        panelSprite->fSetTexture(panel);
        knobSprite->fSetTexture(knob);
    } else {
        fBuild(panel, knob);
    }
}

void KC_GUI_CHECKBOX_IOS::fFreeResources() {
    fGuiFreeQuadTexture(panelSprite);
    fGuiFreeQuadTexture(knobSprite);
}

} // namespace KOR
