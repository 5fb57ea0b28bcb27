// Stand-alone simple controls outside any widget tree: a push button and a check button, polled by
// their owner and answering -102 when a click completes.
#pragma once

#include <cstdint>

#include "core/KS_TRANSFORM3.h"

struct KS_EVENT;
struct KS_HOT_SPOT;
struct KS_TEXTURE;
class KC_QUAD_SPRITE;

constexpr int32_t kcSIMPLE_CLICK = -102;

// What both simple controls share: the five-frame picture, the hot spot, the pointer, the button
// flags and the callback records (set by the owner, never deleted by the control).
class KC_SIMPLE_CONTROL {
public:
    KC_SIMPLE_CONTROL(const KC_SIMPLE_CONTROL&) = delete;
    KC_SIMPLE_CONTROL& operator=(const KC_SIMPLE_CONTROL&) = delete;

    bool leftPressed = false;
    bool rightPressed = false;
    int32_t state = 0;
    KC_QUAD_SPRITE* sprite = nullptr;
    KS_HOT_SPOT* hotSpot = nullptr;
    KOR::KS_TRANSFORM3* transform;
    const int32_t* mouseX;
    const int32_t* mouseY;
    KS_EVENT* onEnter = nullptr;
    KS_EVENT* onLeave = nullptr;
    KS_EVENT* onDown = nullptr;
    KS_EVENT* onUp = nullptr;
    KS_EVENT* onUpRight = nullptr;

protected:
    KC_SIMPLE_CONTROL(KS_TEXTURE* texture, KOR::KS_TRANSFORM3* transform);
    ~KC_SIMPLE_CONTROL();
    // The picture w by h, anchored at its middle, showing frame 0.
    void fSizePicture(float w, float h);
    bool fOver() const;
    void fFrame(int32_t frame);
    // Off the hot spot: state 0, flags off, LEAVE, frame 0. Over it: the presses of this update.
    void fHoverOrPress();
};

class KC_SIMPLE_BUTTON : public KC_SIMPLE_CONTROL {
public:
    // Shape 1 is a circle whose width is its diameter; a width or height of 0 takes the frame's.
    KC_SIMPLE_BUTTON(KS_TEXTURE* texture, KOR::KS_TRANSFORM3* transform, int32_t shape, float width,
                     float height);
    ~KC_SIMPLE_BUTTON();

    int32_t fUpdate(); // state 0 normal, 1 hover, 2 pressed; also the frame
    void fReset();
    KS_TEXTURE* fGetTexture() const;
    void fDraw();

    bool ownsTransform = false;
};

class KC_SIMPLE_CHECKBOX : public KC_SIMPLE_CONTROL {
public:
    explicit KC_SIMPLE_CHECKBOX(KS_TEXTURE* texture);
    ~KC_SIMPLE_CHECKBOX();

    int32_t fUpdate(); // state 0 unchecked, 1 hover, 2 pressed, 3 checked
    void fDraw();

    bool hoverChecked = false;

private:
    // A completed click: state 2 checks, state 3 unchecks; UP fires unless the other button holds.
    int32_t fToggle(KS_EVENT* event, bool otherHeld);
};
