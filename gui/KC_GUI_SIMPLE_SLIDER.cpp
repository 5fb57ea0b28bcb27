// Simple slider: building on the first load, placing the thumb, the drag and the two-part track.
#include "gui/KC_GUI_SIMPLE_SLIDER.h"

#include <algorithm>

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Lets a thumb be dragged along a track and keeps its place as a value from 0 to 1. The first
// fLoadResources builds the sprites and the hot spot, and later loads only swap textures. A press
// on the thumb sets the dragging flag, moves then go through fPlaceThumb, and a release clears the
// flag; fSetValue uses the same placing code. A value set before the first load is stored as given
// and limited when the load applies it.
KC_GUI_SIMPLE_SLIDER::KC_GUI_SIMPLE_SLIDER(int32_t id, const std::string& trackTextureName,
                                           const std::string& thumbTextureName)
    : KC_GUI_OBJECT(id), trackTextureName(trackTextureName), thumbTextureName(thumbTextureName) {}

KC_GUI_SIMPLE_SLIDER::~KC_GUI_SIMPLE_SLIDER() {
    delete thumbSprite;
    delete trackSprite;
    delete thumbHotSpot;
}

float KC_GUI_SIMPLE_SLIDER::fTrackWorldX() const {
    return trackSprite->fGetTransform()->fGetWorld(false, false, false).position.x;
}

void KC_GUI_SIMPLE_SLIDER::fLoadResources() {
    KS_TEXTURE* thumbTexture = fGuiGetTexture(thumbTextureName);
    KS_TEXTURE* trackTexture = fGuiGetTexture(trackTextureName);
    if (trackSprite != nullptr && thumbSprite != nullptr && thumbHotSpot != nullptr) {
        thumbSprite->fSetTexture(thumbTexture);
        trackSprite->fSetTexture(trackTexture);
        return;
    }
    delete thumbSprite;
    delete trackSprite;
    delete thumbHotSpot;
    trackSprite = new KC_QUAD_SPRITE(trackTexture, nullptr);
    trackSprite->fGetTransform()->parent = transform;
    // The track texture holds the empty and the filled picture side by side, so the track is half
    // as wide as the texture.
    trackSize = KS_VECTOR2(fGuiQuadWidth(trackSprite) / 2.0f, fGuiQuadHeight(trackSprite));
    trackSprite->fSetSizeVec(trackSize);
    trackSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    thumbSprite = new KC_QUAD_SPRITE(thumbTexture, nullptr);
    thumbSprite->fGetTransform()->parent = trackSprite->fGetTransform();
    thumbSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    thumbSize = KS_VECTOR2(fGuiQuadWidth(thumbSprite), fGuiQuadHeight(thumbSprite));
    // The way the thumb's centre can go while the thumb stays on the track: a track of 200 and a
    // thumb of 20 leave 180.
    travel = trackSize.x - thumbSize.x;
    thumbHotSpot =
        new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, thumbSprite->fGetTransform(), thumbSize.x, thumbSize.y);
    fSetValue(value);
}

void KC_GUI_SIMPLE_SLIDER::fFreeResources() {
    fGuiFreeQuadTexture(trackSprite);
    fGuiFreeQuadTexture(thumbSprite);
}

// Takes x in world pixels. With the track centred at 300 and a travel of 180 the ends are 210 and
// 390, so x 255 gives the value 0.25 and a thumb position of -45 relative to the track.
void KC_GUI_SIMPLE_SLIDER::fPlaceThumb(int32_t x) {
    const float left = fTrackWorldX() - travel / 2.0f;
    const float right = left + travel;
    float p =
        static_cast<float>(x) > left ? static_cast<float>(x) : static_cast<float>(static_cast<int32_t>(left));
    if (!(right > p)) p = static_cast<float>(static_cast<int32_t>(right));
    // Cutting an end to a whole pixel can step just past it, as 210.5 becoming 210, so the share
    // is clamped. A thumb as wide as the track leaves no travel and gives 0.
    value = travel > 0.0f ? std::clamp((p - left) / travel, 0.0f, 1.0f) : 0.0f;
    if (thumbSprite != nullptr) thumbSprite->fSetPosition(-travel / 2.0f + value * travel, 0.0f, 0.0f);
}

void KC_GUI_SIMPLE_SLIDER::fSetValue(float v) {
    if (trackSprite == nullptr) {
        value = v;
        return;
    }
    const float kept = v >= 1.0f ? 1.0f : v > 0.0f ? v : 0.0f;
    // The reverse of the sum in fPlaceThumb: 0.25 of 180, less 90, plus a centre of 300 gives 255.
    fPlaceThumb(static_cast<int32_t>(travel * kept - travel / 2.0f + fTrackWorldX()));
    // The thumb sits on a whole pixel, the value stays as set: reading it back and setting it
    // again must not lower it step by step.
    if (travel > 0.0f) value = kept;
}

KS_GUI_RESULT* KC_GUI_SIMPLE_SLIDER::fOnMouseDown() {
    result.code = 0;
    if (!fMouseIn(thumbHotSpot)) return nullptr;
    dragging = true;
    result.code = GUI_RESULT_DOWN;
    return &result;
}

KS_GUI_RESULT* KC_GUI_SIMPLE_SLIDER::fOnMouseMove() {
    result.code = 0;
    // Only the flag is tested, so the drag goes on when the pointer leaves the thumb. The thumb's
    // centre follows the pointer's x.
    if (!dragging) return nullptr;
    fPlaceThumb(*mouseX);
    result.code = GUI_RESULT_GRAB;
    return &result;
}

KS_GUI_RESULT* KC_GUI_SIMPLE_SLIDER::fOnMouseUp() {
    result.code = 0;
    // A release anywhere ends the drag; one without a drag reports nothing.
    if (!dragging) return nullptr;
    dragging = false;
    result.code = GUI_RESULT_UP;
    return &result;
}

void KC_GUI_SIMPLE_SLIDER::fDraw() {
    if (trackSprite != nullptr) {
        // Taken from trackSize because the second pass below leaves the sprite narrower than the
        // track.
        const float width = trackSize.x;
        trackSprite->fSetUv(0.0f, 0.0f, 0.5f, 1.0f);
        trackSprite->fSetWidth(width);
        trackSprite->fDrawWorld();
        const float thumbX = thumbSprite->fGetTransform()->fGetWorld(false, false, false).position.x;
        // Measures the fill to the thumb's centre: on a track of 200 with a thumb of 20, value 0
        // still gives 0.05, and 0.5 draws 100 pixels with U from 0.5 to 0.75.
        const float g = width > 0.0f ? (thumbX - (fTrackWorldX() - width / 2.0f)) / width : 0.0f;
        trackSprite->fSetUv(0.5f, 0.0f, 0.5f + g / 2.0f, 1.0f);
        trackSprite->fSetWidth(width * g);
        trackSprite->fDrawWorld();
    }
    if (thumbSprite != nullptr) thumbSprite->fDrawWorld();
}

} // namespace KOR
