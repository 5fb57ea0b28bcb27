// Simple slider: a horizontal 0..1 slider of a two-half track texture and a draggable thumb. It
// owns both sprites and the thumb's hot spot.
#pragma once

#include <string>

#include "core/KS_VECTOR2.h"
#include "gui/KC_GUI_OBJECT.h"

class KC_QUAD_SPRITE;

namespace KOR {

class KC_GUI_SIMPLE_SLIDER : public KC_GUI_OBJECT {
public:
    KC_GUI_SIMPLE_SLIDER(int32_t id, const std::string& trackTextureName,
                         const std::string& thumbTextureName);
    ~KC_GUI_SIMPLE_SLIDER() override;

    KS_GUI_RESULT* fOnMouseUp() override;
    KS_GUI_RESULT* fOnMouseDown() override;
    KS_GUI_RESULT* fOnMouseMove() override;
    void fDraw() override;
    void fLoadResources() override;
    void fFreeResources() override;

    // Before the first load the value is only stored; the load places the thumb for it. Loaded,
    // the thumb goes to the whole pixel nearest below and the value, clamped to 0 .. 1, is kept
    // until a drag places the thumb (no travel gives 0).
    void fSetValue(float v);
    // Places the thumb centre at screen x within the track; no travel gives the value 0.
    void fPlaceThumb(int32_t x);

    std::string trackTextureName;
    std::string thumbTextureName;
    KS_VECTOR2 thumbSize;
    KS_VECTOR2 trackSize;
    KC_QUAD_SPRITE* trackSprite = nullptr;
    KC_QUAD_SPRITE* thumbSprite = nullptr;
    KS_HOT_SPOT* thumbHotSpot = nullptr;
    float travel = 0.0f;
    float value = 0.0f;
    bool dragging = false;

private:
    float fTrackWorldX() const;
};

} // namespace KOR
