// Progress bars: value and percentage sets, the bar's fill and the animation bar's frame.
#include "gui/KC_GUI_PROGRESS_BAR.h"

#include <algorithm>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Keeps a value inside a range, holds it also as a ratio from 0 to 1, and turns that ratio into a
// picture. The setters store value, ratio and complete first and then call the virtual fRefresh,
// where the concrete bar updates its sprites and lets fCheckFilled decide whether the event fires.
// The filling bar can exist before its sprites: they come from the texture constructor or the
// first fLoadResources, and until then fRefresh does nothing. The animation bar has its sprite
// from construction on.
KC_BASEPROGRESS::KC_BASEPROGRESS(int32_t id, float minimum, float maximum)
    : KC_GUI_OBJECT(id), minimum(minimum), maximum(maximum), value(minimum) {}

// In a range of 0 to 200, 50 gives the ratio 0.25, while 250 is cut to 200, gives 1 and marks the
// bar complete.
void KC_BASEPROGRESS::fSetValue(float v) {
    value = std::max(minimum, std::min(v, maximum));
    const float range = maximum - minimum;
    ratio = range != 0.0f ? (value - minimum) / range : 0.0f;
    complete = ratio >= 1.0f;
    fRefresh();
}

// Works from the ratio back to the value: in a range of 20 to 60, 25 percent gives 0.25 and the
// value 30.
void KC_BASEPROGRESS::fSetPercent(float p) {
    ratio = std::max(0.0f, std::min(p / 100.0f, 1.0f));
    value = minimum + (maximum - minimum) * ratio;
    complete = ratio >= 1.0f;
    fRefresh();
}

// Values 100, 100, 50, 100 in a 0 to 100 range fire twice: the second 100 finds the flag down, and
// the 50 raises it again.
void KC_BASEPROGRESS::fCheckFilled(KS_EVENT* filled, bool& armed) {
    if (!complete) {
        armed = true;
    } else if (armed) {
        // Lowered before the event fires, so a handler that sets a full value again does not fire
        // it a second time.
        armed = false;
        if (filled != nullptr) fFireEvent(filled, this);
    }
}

KC_GUI_PROGRESS_BAR::KC_GUI_PROGRESS_BAR(int32_t id, const std::string& textureName)
    : KC_BASEPROGRESS(id), textureName(textureName) {
    kind = GUI_KIND_PROGRESS_BAR;
}

KC_GUI_PROGRESS_BAR::KC_GUI_PROGRESS_BAR(int32_t id, KS_TEXTURE* texture) : KC_BASEPROGRESS(id) {
    kind = GUI_KIND_PROGRESS_BAR;
    fBuild(texture);
}

KC_GUI_PROGRESS_BAR::~KC_GUI_PROGRESS_BAR() {
    delete onFilled;
    delete background;
    delete fill;
}

// The texture holds two pictures side by side, cell 0 for the background and cell 1 for the fill.
// A 256 by 32 texture therefore gives a bar of 128 by 32 unless a size was set earlier.
void KC_GUI_PROGRESS_BAR::fBuild(KS_TEXTURE* texture) {
    loaded = true;
    background = new KC_QUAD_SPRITE(texture, transform);
    background->fSetSize(fGuiTextureWidth(texture) / 2, static_cast<int>(fGuiQuadHeight(background)));
    background->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    background->fSetFrame(2, 1, 0, false);
    const int32_t w = static_cast<int32_t>(fGuiTextureWidth(texture) * 0.5f);
    const int32_t h = fGuiTextureHeight(texture);
    fill = new KC_QUAD_SPRITE(texture, nullptr);
    fill->fGetTransform()->parent = transform;
    fill->fSetSize(0, h);
    fill->fSetFrame(2, 1, 1, false);
    // Comes after both sprites exist, because fSetSize resizes the background and refreshes the
    // fill.
    if (sizePending) {
        fSetSize(width, height);
    } else {
        width = w;
        height = h;
    }
}

void KC_GUI_PROGRESS_BAR::fRefresh() {
    if (!loaded) return;
    // The quad and its U range shrink together, so the fill is cut off and not squeezed: width 200
    // at ratio 0.25 gives 50 pixels showing U 0.5 to 0.625.
    fill->fSetSize(static_cast<int>(width * ratio), height);
    fill->fSetUv(0.5f, 0.0f, 0.5f + 0.5f * ratio, 1.0f);
    fill->fSetHotSpot(HS_ML, width * 0.5f, 0.0f);
    fCheckFilled(onFilled, armed);
}

void KC_GUI_PROGRESS_BAR::fDraw() {
    if (background != nullptr) background->fDrawWorld();
    if (fill != nullptr) fill->fDrawWorld();
}

void KC_GUI_PROGRESS_BAR::fSetSize(int32_t w, int32_t h) {
    width = w;
    height = h;
    if (background == nullptr) {
        sizePending = true;
        return;
    }
    background->fSetSize(w, h);
    background->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    fRefresh();
}

void KC_GUI_PROGRESS_BAR::fLoadResources() {
    KS_TEXTURE* texture = fGuiGetTexture(textureName);
    if (loaded) {
        background->fSetTexture(texture);
        fill->fSetTexture(texture);
    } else {
        fBuild(texture);
    }
}

void KC_GUI_PROGRESS_BAR::fFreeResources() {
    if (background == nullptr || fill == nullptr) return;
    // Both sprites share one texture, so it is released once, and both then get the default
    // texture in its place.
    fGuiReleaseTexture(background->fGetTexture());
    background->fSetTexture(fGuiDefaultTexture());
    fill->fSetTexture(fGuiDefaultTexture());
}

KC_GUI_ANIMATION_BAR::KC_GUI_ANIMATION_BAR(int32_t id, KS_TEXTURE* texture, int32_t columns, int32_t rows,
                                           int32_t frames)
    : KC_BASEPROGRESS(id), columns(std::max(columns, 1)), rows(std::max(rows, 1)),
      lastFrame(std::max(frames, 1) - 1) {
    sprite = new KC_QUAD_SPRITE(texture, transform);
    // The plain parameter names hide the members here; this-> reaches the counts already raised to
    // at least 1, which keeps the division from meeting zero.
    width = static_cast<int32_t>(fGuiQuadWidth(sprite) / static_cast<float>(this->columns));
    height = static_cast<int32_t>(fGuiQuadHeight(sprite) / static_cast<float>(this->rows));
    sprite->fSetSize(width, height);
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    sprite->fSetFrame(this->columns, this->rows, 0, false);
}

KC_GUI_ANIMATION_BAR::~KC_GUI_ANIMATION_BAR() {
    // The texture is read from the sprite, so this must come before the sprite is deleted.
    if (releaseTexture) fGuiReleaseResource(sprite->fGetTexture());
    delete onFilled;
    delete sprite;
}

void KC_GUI_ANIMATION_BAR::fRefresh() {
    // The product is cut to a whole frame: with 10 frames lastFrame is 9, so ratio 0.5 shows frame
    // 4 and the last frame is kept for a full bar.
    sprite->fSetFrame(columns, rows, static_cast<int>(static_cast<float>(lastFrame) * ratio), false);
    fCheckFilled(onFilled, armed);
}

void KC_GUI_ANIMATION_BAR::fDraw() {
    sprite->fDrawWorld();
}

void KC_GUI_ANIMATION_BAR::fSetSize(int32_t w, int32_t h) {
    width = w;
    height = h;
    sprite->fSetSize(w, h);
    sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
}

float KC_GUI_ANIMATION_BAR::fGetWidth() {
    return fGuiQuadWidth(sprite);
}
float KC_GUI_ANIMATION_BAR::fGetHeight() {
    return fGuiQuadHeight(sprite);
}

} // namespace KOR
