// Push buttons: building on the strip, hover, press, release and the two-frame update pass.
#include "gui/KC_GUI_BUTTON5.h"

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Runs two push buttons, each showing one cell of a horizontal strip of frames. The five-frame
// button is a state machine spread over three mouse passes: a move takes it from normal to hover,
// a press from hover to pressed, and a release fires the click, so the passes depend on the state
// and flags left by one another. The two-frame button does press and release in a single polled
// update. In both, the hot spot is made with the sprite, and input returns null until it exists.
KC_GUI_BUTTON5::KC_GUI_BUTTON5(int32_t id, const std::string& textureName)
    : KC_GUI_OBJECT(id), quad(textureName) {
    kind = GUI_KIND_BUTTON;
}

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int32_t id, KS_TEXTURE* texture) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_BUTTON;
    fBuild(texture);
}

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int32_t id) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_BUTTON;
}

KC_GUI_BUTTON5::~KC_GUI_BUTTON5() {
    delete hotSpot;
}

void KC_GUI_BUTTON5::fBuild(KS_TEXTURE* texture) {
    KC_QUAD_SPRITE* sprite = quad.fMake(texture, transform);
    const float w = quad.fWidth();
    const float h = quad.fHeight();
    // Dropping the old hot spot lets the build run again without leaking it.
    delete hotSpot;
    // One of five cells: a strip 500 wide gives a button 100 wide. The sprite size is cut to whole
    // pixels, so a strip of 128 gives a hot spot of 25.6 and a sprite of 25.
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, w * 0.2f, h);
    sprite->fSetSize(static_cast<int>(w * 0.2f), static_cast<int>(h));
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    sprite->fSetFrame(5, 1, state, false);
}

void KC_GUI_BUTTON5::fShowFrame(int32_t frame) {
    // Without a sprite only the state is kept; fBuild shows it later as the first frame.
    if (quad.sprite != nullptr) quad.sprite->fSetFrame(5, 1, frame, false);
}

void KC_GUI_BUTTON5::fSetState(int32_t s) {
    state = s;
    fShowFrame(s);
}

KS_GUI_RESULT* KC_GUI_BUTTON5::fOnMouseMove() {
    if (hotSpot == nullptr) return nullptr;
    result.code = 0;
    if (fMouseIn(hotSpot)) {
        if (state == 0) {
            state = 1;
            fFire(onEnter);
            result.code = GUI_RESULT_ENTER;
            active = true;
        }
    } else if (state == 1 || state == 2) {
        // Leaving cancels a press, so a release outside fires no onUp. States 3 and 4 match
        // neither branch: the pointer does not change a selected or disabled button.
        state = 0;
        pressed = false;
        suppressClick = false;
        fFire(onLeave);
        result.code = GUI_RESULT_LEAVE;
        active = false;
    }
    fShowFrame(state);
    return fResult();
}

KS_GUI_RESULT* KC_GUI_BUTTON5::fOnMouseDown() {
    if (hotSpot == nullptr) return nullptr;
    result.code = 0;
    if (active && state == 1 && fGuiIsPressed(kcMOUSE_LEFT)) {
        pressed = true;
        state = 2;
        fFire(onDown);
        result.code = GUI_RESULT_DOWN;
    }
    fShowFrame(state);
    return fResult();
}

KS_GUI_RESULT* KC_GUI_BUTTON5::fOnMouseUp() {
    if (hotSpot == nullptr) return nullptr;
    result.code = 0;
    if (!(active && state == 2 && pressed && fGuiIsReleased(kcMOUSE_LEFT))) return nullptr;
    pressed = false;
    state = 0;
    // Frame 0 is shown even if the pointer is still inside; the hover frame follows with the next
    // move or down pass, which shows the state.
    fShowFrame(0);
    if (fMouseIn(hotSpot)) state = 1;
    // A suppressed click still ends the press, but fires no onUp and reports nothing.
    if (suppressClick) return nullptr;
    fFire(onUp);
    result.code = GUI_RESULT_UP;
    return &result;
}

void KC_GUI_BUTTON5::fDraw() {
    quad.fDraw();
}

float KC_GUI_BUTTON5::fGetWidth() {
    return quad.fWidth();
}
float KC_GUI_BUTTON5::fGetHeight() {
    return quad.fHeight();
}

void KC_GUI_BUTTON5::fLoadResources() {
    quad.fLoad([this](KS_TEXTURE* texture) { fBuild(texture); });
}

void KC_GUI_BUTTON5::fFreeResources() {
    quad.fFree();
}

KC_GUI_BUTTON2::KC_GUI_BUTTON2(int32_t id, const std::string& textureName)
    : KC_GUI_OBJECT(id), quad(textureName) {
    kind = GUI_KIND_BUTTON;
}

KC_GUI_BUTTON2::KC_GUI_BUTTON2(int32_t id, KS_TEXTURE* texture) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_BUTTON;
    fBuild(texture);
}

KC_GUI_BUTTON2::~KC_GUI_BUTTON2() {
    delete hotSpot;
}

void KC_GUI_BUTTON2::fBuild(KS_TEXTURE* texture) {
    KC_QUAD_SPRITE* sprite = quad.fMake(texture, transform);
    sprite->fSetSize(fGuiTextureWidth(texture) / 2, fGuiTextureHeight(texture));
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    sprite->fSetFrame(2, 1, 0, false);
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, quad.fWidth(), quad.fHeight());
}

// Makes at most one transition per call, so press and release take two updates. Sliding off while
// pressed counts as a release and fires onUp, unlike in the five-frame button.
KS_GUI_RESULT* KC_GUI_BUTTON2::fUpdate() {
    if (hotSpot == nullptr) return nullptr;
    result.code = 0;
    const bool over = fMouseIn(hotSpot);
    if (state == 0) {
        if (over && fGuiKeyState(kcMOUSE_LEFT) == KC_INPUT::kcKEY_PRESSED) {
            state = 2;
            fFire(onDown);
            quad.sprite->fSetFrame(2, 1, 1, false);
            result.code = GUI_RESULT_DOWN;
        }
    } else if (state == 2 && (!over || fGuiIsReleased(kcMOUSE_LEFT))) {
        state = 0;
        fFire(onUp);
        quad.sprite->fSetFrame(2, 1, 0, false);
        result.code = GUI_RESULT_UP;
    }
    return fResult();
}

void KC_GUI_BUTTON2::fDraw() {
    quad.fDraw();
}

float KC_GUI_BUTTON2::fGetWidth() {
    return quad.fWidth();
}
float KC_GUI_BUTTON2::fGetHeight() {
    return quad.fHeight();
}

void KC_GUI_BUTTON2::fLoadResources() {
    quad.fLoad([this](KS_TEXTURE* texture) { fBuild(texture); });
}

void KC_GUI_BUTTON2::fFreeResources() {
    quad.fFree();
}

} // namespace KOR
