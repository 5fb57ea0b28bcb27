// Simple controls: set-up and the per-update polls of the push button and the check button.
#include "gui/KC_SIMPLE_BUTTON.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KS_HOT_SPOT.h"

namespace {
// Runs two clickable controls that no widget tree drives: their owner polls fUpdate, which
// compares the pointer with the hot spot, moves the state on, fires the matching event records and
// picks a frame of the picture. The base class holds the state, the pressed flags and the pointer
// sources, and both state machines use its fHoverOrPress while hovering. The derived constructors
// must make the hot spot before the first poll, since fOver uses it unchecked.
const int32_t kcNO_MOUSE[2] = {0, 0};

void fFireNoSender(KS_EVENT* event) {
    if (event != nullptr) fFireEvent(event, nullptr);
}

bool fPressed(int32_t key) {
    return KOR::fGuiIsPressed(key);
}
bool fReleased(int32_t key) {
    return KOR::fGuiIsReleased(key);
}
} // namespace

KC_SIMPLE_CONTROL::KC_SIMPLE_CONTROL(KS_TEXTURE* texture, KOR::KS_TRANSFORM3* t)
    : sprite(new KC_QUAD_SPRITE(texture, t)), transform(t) {
    // The pointer's addresses are chosen once, here, and read afresh by each fOver; a control
    // built while there is no live input goes on reading 0, 0.
    mouseX = kcINPUT_LIVE != nullptr ? &kcINPUT_LIVE->mouse.x : &kcNO_MOUSE[0];
    mouseY = kcINPUT_LIVE != nullptr ? &kcINPUT_LIVE->mouse.y : &kcNO_MOUSE[1];
}

KC_SIMPLE_CONTROL::~KC_SIMPLE_CONTROL() {
    delete sprite;
    delete hotSpot;
}

void KC_SIMPLE_CONTROL::fSizePicture(float w, float h) {
    sprite->fSetSize(static_cast<int>(w), static_cast<int>(h));
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    fFrame(0);
}

bool KC_SIMPLE_CONTROL::fOver() const {
    return hotSpot->fHitTest(static_cast<float>(*mouseX), static_cast<float>(*mouseY));
}

void KC_SIMPLE_CONTROL::fFrame(int32_t frame) {
    sprite->fSetFrame(5, 1, frame, false);
}

void KC_SIMPLE_CONTROL::fHoverOrPress() {
    if (!fOver()) {
        state = 0;
        leftPressed = rightPressed = false;
        fFireNoSender(onLeave);
        fFrame(0);
        return;
    }
    // The two buttons are polled separately, so when both go down in one update onDown fires
    // twice.
    if (fPressed(kcMOUSE_LEFT)) {
        leftPressed = true;
        state = 2;
        fFireNoSender(onDown);
    }
    if (fPressed(kcMOUSE_RIGHT)) {
        rightPressed = true;
        state = 2;
        fFireNoSender(onDown);
    }
    fFrame(state);
}

KC_SIMPLE_BUTTON::KC_SIMPLE_BUTTON(KS_TEXTURE* texture, KOR::KS_TRANSFORM3* given, int32_t shape, float width,
                                   float height)
    : KC_SIMPLE_CONTROL(texture, given != nullptr ? given : new KOR::KS_TRANSFORM3()),
      ownsTransform(given == nullptr) {
    if (shape == KS_HOT_SPOT::SHAPE_CIRCLE && height == 0.0f) height = width;
    // The picture is five frames side by side, so a fifth of the quad is one frame: 500 pixels
    // give 100. This must be read before fSizePicture changes the sprite's size.
    const float w = width != 0.0f ? width : KOR::fGuiQuadWidth(sprite) * 0.2f;
    const float h = height != 0.0f ? height : KOR::fGuiQuadHeight(sprite);
    hotSpot = new KS_HOT_SPOT(shape, transform, w, h);
    // The hot spot keeps a circle's radius in its width field, so the diameter passed above is
    // halved: 64 becomes 32.
    if (shape == KS_HOT_SPOT::SHAPE_CIRCLE) hotSpot->fSetRadius(w / 2.0f);
    fSizePicture(w, h);
}

KC_SIMPLE_BUTTON::~KC_SIMPLE_BUTTON() {
    if (ownsTransform) delete transform;
}

int32_t KC_SIMPLE_BUTTON::fUpdate() {
    switch (state) {
    case 0:
        if (!fOver()) return 0;
        // The entering update returns the new state, 1 or 2, and leaves the frame to the next
        // poll.
        state = 1;
        fFireNoSender(onEnter);
        if (fPressed(kcMOUSE_LEFT)) {
            state = 2;
            leftPressed = true;
            fFireNoSender(onDown);
        }
        return state;
    case 1:
        fHoverOrPress();
        return 0;
    case 2:
        // Leaving cancels the press: with both flags cleared the release checks below fail, so no
        // click is reported and frame 0 is shown.
        if (!fOver()) {
            state = 0;
            leftPressed = rightPressed = false;
            fFireNoSender(onLeave);
        }
        if (leftPressed && fReleased(kcMOUSE_LEFT)) {
            leftPressed = false;
            state = 1;
            fFrame(1);
            if (!rightPressed) fFireNoSender(onUp);
            return kcSIMPLE_CLICK;
        }
        if (rightPressed && fReleased(kcMOUSE_RIGHT)) {
            rightPressed = false;
            state = 1;
            fFrame(1);
            if (!leftPressed) fFireNoSender(onUpRight);
            return kcSIMPLE_CLICK;
        }
        fFrame(state);
        return 0;
    default:
        return 0;
    }
}

void KC_SIMPLE_BUTTON::fReset() {
    state = 0;
    fFrame(0);
}

KS_TEXTURE* KC_SIMPLE_BUTTON::fGetTexture() const {
    return sprite->fGetTexture();
}

void KC_SIMPLE_BUTTON::fDraw() {
    sprite->fDrawWorld();
}

KC_SIMPLE_CHECKBOX::KC_SIMPLE_CHECKBOX(KS_TEXTURE* texture)
    : KC_SIMPLE_CONTROL(texture, new KOR::KS_TRANSFORM3()) {
    const float w = KOR::fGuiQuadWidth(sprite) * 0.2f;
    const float h = KOR::fGuiQuadHeight(sprite);
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, w, h);
    fSizePicture(w, h);
}

KC_SIMPLE_CHECKBOX::~KC_SIMPLE_CHECKBOX() {
    delete transform;
}

int32_t KC_SIMPLE_CHECKBOX::fUpdate() {
    switch (state) {
    case 0:
        if (fOver()) {
            state = 1;
            fFireNoSender(onEnter);
            fFrame(1);
        }
        return 0;
    case 1:
        fHoverOrPress();
        return 0;
    case 2:
    case 3:
        // Releases are tested before the pointer here, unlike in the push button, so letting go in
        // the same update that leaves the spot still completes the click.
        if (leftPressed && fReleased(kcMOUSE_LEFT)) {
            leftPressed = false;
            return fToggle(onUp, rightPressed);
        }
        if (rightPressed && fReleased(kcMOUSE_RIGHT)) {
            rightPressed = false;
            return fToggle(onUpRight, leftPressed);
        }
        if (state == 2) {
            fHoverOrPress();
        } else if (fOver()) {
            // A checked box stays in state 3 while hovered or pressed; hoverChecked and the
            // pressed flags carry that instead, and neither onEnter nor onLeave fires.
            hoverChecked = true;
            if (fPressed(kcMOUSE_LEFT)) {
                leftPressed = true;
                fFireNoSender(onDown);
            }
            if (fPressed(kcMOUSE_RIGHT)) {
                rightPressed = true;
                fFireNoSender(onDown);
            }
        } else {
            hoverChecked = false;
            leftPressed = rightPressed = false;
        }
        return 0;
    default:
        return 0;
    }
}

int32_t KC_SIMPLE_CHECKBOX::fToggle(KS_EVENT* event, bool otherHeld) {
    // A press checks on its release; a checked box unchecks only when no other button holds it.
    if (state == 2) {
        state = 3;
        fFrame(3);
        if (!otherHeld) fFireNoSender(event);
    } else if (!otherHeld) {
        state = 1;
        fFrame(1);
        fFireNoSender(event);
    }
    return kcSIMPLE_CLICK;
}

void KC_SIMPLE_CHECKBOX::fDraw() {
    if (state == 3) {
        // A checked box is drawn in two layers: the normal, hover or pressed frame, then the check
        // frame 3 over it, which the sprite also keeps afterwards.
        fFrame(hoverChecked ? (leftPressed || rightPressed ? 2 : 1) : 0);
        sprite->fDraw();
        fFrame(3);
    }
    sprite->fDraw();
}
