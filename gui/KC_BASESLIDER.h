// Base slider: value model, track geometry, step buttons and thumb with their hot spots and input.
// It owns the part transforms, their hot spots and the VALUE_CHANGED record.
#pragma once

#include "core/KS_VECTOR2.h"
#include "gui/KC_GUI_OBJECT.h"

namespace KOR {

class KC_BASESLIDER : public KC_GUI_OBJECT {
public:
    KC_BASESLIDER(int32_t id, float radius, float buttonDistance);
    KC_BASESLIDER(int32_t id, KS_VECTOR2 start, KS_VECTOR2 end, float radius, float hotSpotRadius,
                  float buttonDistance, float minimum, float maximum, float step, float value);
    ~KC_BASESLIDER() override;

    KS_GUI_RESULT* fUpdate() override { return fPoll(); }
    KS_GUI_RESULT* fOnMouseUp() override;
    KS_GUI_RESULT* fOnMouseDown() override;
    KS_GUI_RESULT* fOnMouseMove() override;
    virtual void fSetValue(float v);

    void fStep(int n) { fSetValue(value + static_cast<float>(n) * step); }
    float fGetValue() const { return value; }
    float fGetRadius() const { return radius; }
    float fGetHotSpotRadius() const;
    void fSetRadius(int32_t r);
    void fSetRange(float min, float max);
    void fSetPoints(float ax, float ay, float bx, float by);
    void fSetHotSpotRadius(float r);
    void fCentrePoints(KS_VECTOR2& start, KS_VECTOR2& end, float r);
    // Whether the pointer lies in the thin ellipse around the two button centres.
    bool fIsOver() const;
    void fDrawDebug();
    void fReset();
    float fGetLength() const { return radius; }
    KS_GUI_RESULT* fPoll();

    float buttonOffset = 0.0f;
    float minimum = 0.0f;
    float maximum = 100.0f;
    float step = 1.0f;
    float value = 0.0f;
    KS_VECTOR2 startPoint;
    KS_VECTOR2 endPoint;
    float radius = 0.0f;
    int32_t minusState = 0; // 0 idle, 1 hovered, 2 pressed
    int32_t plusState = 0;
    int32_t thumbState = 0;
    bool armed = false;
    int32_t debugBox[4] = {0, 0, 0, 0}; // left, top, right, bottom
    KS_VECTOR2 valueVector;
    KS_VECTOR2 offsetVector;
    KS_VECTOR2 direction;
    KS_HOT_SPOT* minusHotSpot = nullptr;
    KS_HOT_SPOT* plusHotSpot = nullptr;
    KS_HOT_SPOT* thumbHotSpot = nullptr;
    KS_TRANSFORM3* minusTransform = nullptr;
    KS_TRANSFORM3* plusTransform = nullptr;
    KS_TRANSFORM3* thumbTransform = nullptr;
    KS_EVENT* onValueChanged = nullptr;
    float buttonDistance;

protected:
    // The direction's angle from +x towards +y, in (0, 2 pi].
    float fAngle() const;
    // Width (vertical = false) or height of the parts' extent, h the height of a button sprite.
    float fExtent(bool vertical, float h, bool absoluteSine) const;
    static KS_VECTOR2 fXY(const KS_TRANSFORM3* t) { return t->fGetPositionXY(); }
    static void fPlace(KS_TRANSFORM3* t, KS_VECTOR2 p) { t->fSetPosition(p.x, p.y, 0.0f); }

private:
    void fMakeParts(float hotSpotRadius);
    void fUpdateDebugBox();
    void fHover(int32_t& state, const KS_HOT_SPOT* spot);
    void fDragThumb();
    bool fPollButton(int32_t& state, const KS_HOT_SPOT* spot, bool mayEnter, int direction);
};

} // namespace KOR
