// Base slider: construction, geometry, value sets, hover, press, release, drag and the poll.
#include "gui/KC_BASESLIDER.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_RENDER.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Builds a horizontal slider 100 units long, centred on its own transform. The order counts: the
// parts must exist before they are placed, and the radius must be set before the points, because
// fSetPoints ends in fSetRange, which uses buttonOffset.
KC_BASESLIDER::KC_BASESLIDER(int32_t id, float r, float buttonDistance)
    : KC_GUI_OBJECT(id), buttonDistance(buttonDistance) {
    fMakeParts(15.0f);
    fSetRadius(fGuiTrunc(r));
    fSetPoints(-50.0f, 0.0f, 50.0f, 0.0f);
    kind = GUI_KIND_SLIDER;
}

// startPoint and endPoint keep the ends as given. The parameters are copies that fCentrePoints
// then shortens and makes relative to the middle, and those are what fSetPoints receives.
KC_BASESLIDER::KC_BASESLIDER(int32_t id, KS_VECTOR2 start, KS_VECTOR2 end, float r, float hotSpotRadius,
                             float buttonDistance, float minimum, float maximum, float step, float value)
    : KC_GUI_OBJECT(id), minimum(minimum), maximum(maximum), step(step), value(value), startPoint(start),
      endPoint(end), buttonDistance(buttonDistance) {
    fCentrePoints(start, end, r);
    fMakeParts(hotSpotRadius);
    fSetRadius(fGuiTrunc(r));
    fSetPoints(start.x, start.y, end.x, end.y);
}

// The hot spots were built on the three transforms, so they go first.
KC_BASESLIDER::~KC_BASESLIDER() {
    delete minusHotSpot;
    delete plusHotSpot;
    delete thumbHotSpot;
    delete minusTransform;
    delete plusTransform;
    delete thumbTransform;
    delete onValueChanged;
}

// The slider's own transform is the parent of all three parts, so their positions are local to it
// and the whole control moves with it.
void KC_BASESLIDER::fMakeParts(float hotSpotRadius) {
    KS_TRANSFORM3** parts[3] = {&minusTransform, &plusTransform, &thumbTransform};
    KS_HOT_SPOT** spots[3] = {&minusHotSpot, &plusHotSpot, &thumbHotSpot};
    for (int i = 0; i < 3; ++i) {
        *parts[i] = new KS_TRANSFORM3();
        (*parts[i])->parent = transform;
        *spots[i] = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_CIRCLE, *parts[i], hotSpotRadius, 0.0f);
    }
}

float KC_BASESLIDER::fGetHotSpotRadius() const {
    // All three spots are given the same radius, so the minus button's can answer for them. A
    // circle keeps its radius in width.
    return minusHotSpot->width;
}

void KC_BASESLIDER::fSetRadius(int32_t r) {
    radius = static_cast<float>(r);
    // This is how far the thumb's track starts from a button's centre: radius 10 and distance 1.5
    // give 15. The vectors derived from it are not renewed here, so fSetRange or fSetPoints has to
    // follow.
    buttonOffset = radius * buttonDistance;
}

// Limits the value, moves the thumb to match and fires onValueChanged, even when the value is the
// same as before.
void KC_BASESLIDER::fSetValue(float v) {
    value = v;
    if (value > maximum) value = maximum;
    if (value < minimum) value = minimum;
    // With buttons at -50 and 50, an offset of 15 and a range of 0 to 100, one unit takes 0.7
    // pixels, so the value 50 puts the thumb at -50 + 15 + 35 = 0.
    fPlace(thumbTransform, fXY(minusTransform) + offsetVector + valueVector * (value - minimum));
    if (onValueChanged != nullptr) fFireEvent(onValueChanged, nullptr);
}

void KC_BASESLIDER::fSetRange(float min, float max) {
    minimum = min;
    maximum = max;
    KS_VECTOR2 t = fXY(plusTransform) - fXY(minusTransform);
    // The length must be taken before t is normalised.
    const float length = t.fLength();
    // Pixels per unit over the track left between the two offsets: (100 - 2 * 15) / 100 = 0.7. An
    // empty range gets 0 instead of a division by zero.
    const float k = max == min ? 0.0f : (length - 2.0f * buttonOffset) / std::fabs(max - min);
    t.fNormalize();
    offsetVector = t * buttonOffset;
    valueVector = t * k;
    // Puts the old value inside the new range and moves the thumb. It also means that whatever
    // calls fSetRange fires onValueChanged.
    fSetValue(value);
}

void KC_BASESLIDER::fUpdateDebugBox() {
    const KS_VECTOR2 a = fXY(minusTransform);
    const KS_VECTOR2 b = fXY(plusTransform);
    // The sum is made in 64 bits and then limited, so a far position cannot overflow the int box.
    // Centres at (-50, 0) and (50, 0) with radius 15 give -65, -15, 65, 15.
    const int64_t grow = fGuiTrunc(minusHotSpot->width);
    const auto edge = [](float v, int64_t d) {
        return static_cast<int32_t>(std::clamp<int64_t>(fGuiTrunc(v) + d, INT32_MIN, INT32_MAX));
    };
    debugBox[0] = edge(std::fmin(a.x, b.x), -grow);
    debugBox[1] = edge(std::fmin(a.y, b.y), -grow);
    debugBox[2] = edge(std::fmax(a.x, b.x), grow);
    debugBox[3] = edge(std::fmax(a.y, b.y), grow);
}

// The buttons are placed first, since the debug box and the range are both worked out from their
// positions. The direction is kept as a unit vector for fDragThumb and fAngle.
void KC_BASESLIDER::fSetPoints(float ax, float ay, float bx, float by) {
    minusTransform->fSetPosition(ax, ay, 0.0f);
    plusTransform->fSetPosition(bx, by, 0.0f);
    direction = KS_VECTOR2(bx - ax, by - ay);
    direction.fNormalize();
    fUpdateDebugBox();
    fSetRange(minimum, maximum);
}

void KC_BASESLIDER::fSetHotSpotRadius(float r) {
    minusHotSpot->fSetRadius(r);
    plusHotSpot->fSetRadius(r);
    thumbHotSpot->fSetRadius(r);
    fUpdateDebugBox();
    fSetRange(minimum, maximum);
}

// Changes both points in place. For (0, 0) to (100, 0) with r = 20, each end moves in by 10, the
// slider's transform goes to (50, 0), and the ends become (-40, 0) and (40, 0) relative to it.
void KC_BASESLIDER::fCentrePoints(KS_VECTOR2& start, KS_VECTOR2& end, float r) {
    KS_VECTOR2 d = end - start;
    d.fNormalize();
    start += d * (r / 2.0f);
    end -= d * (r / 2.0f);
    const KS_VECTOR2 middle = (start + end) / 2.0f;
    transform->position.x = middle.x;
    transform->position.y = middle.y;
    start -= middle;
    end -= middle;
}

bool KC_BASESLIDER::fIsOver() const {
    // The foci are the two button centres in screen space, wherever the tree places the slider.
    const KS_TRANSFORM3 a = minusTransform->fGetWorld(false, false, false);
    const KS_TRANSFORM3 b = plusTransform->fGetWorld(false, false, false);
    const KS_VECTOR2 s(a.position.x, a.position.y);
    const KS_VECTOR2 e(b.position.x, b.position.y);
    const KS_VECTOR2 m(fMouseXf(), fMouseYf());
    const float length = (e - s).fLength();
    // The pointer is over the slider inside an ellipse: its distances to both centres may add up
    // to at most 1.05 times the length. For a length of 100 that reaches about 16 pixels to the
    // side at the middle and 2.5 beyond each end.
    return 0.05f * length >= (s - m).fLength() + (e - m).fLength() - length;
}

// States are 0 for idle, 1 for hovered and 2 for pressed, and a pressed part is left alone here.
void KC_BASESLIDER::fHover(int32_t& state, const KS_HOT_SPOT* spot) {
    // One event reports one change. When the pointer jumps from the thumb to the minus button, the
    // minus button's enter is reported first and the thumb's leave waits for the next move.
    if (result.code != 0) return;
    const bool in = spot->fHitTest(fMouseXf(), fMouseYf());
    if (state == 0 && in) {
        state = 1;
        result.code = GUI_RESULT_ENTER;
    } else if (state == 1 && !in) {
        state = 0;
        result.code = GUI_RESULT_LEAVE;
        armed = false;
    }
}

KS_GUI_RESULT* KC_BASESLIDER::fOnMouseMove() {
    result.code = 0;
    active = fIsOver();
    if (!active) {
        // Leaving the ellipse ends a drag at once, without waiting for the button to be released.
        if (thumbState != 2) return nullptr;
        armed = false;
        thumbState = 1;
        // Moves the thumb from the pointer to the exact place of the snapped value and fires the
        // event the drag held back.
        fSetValue(value);
        result.code = GUI_RESULT_VALUE_CHANGED;
        return &result;
    }
    fHover(minusState, minusHotSpot);
    fHover(plusState, plusHotSpot);
    fHover(thumbState, thumbHotSpot);
    if (result.code != 0) return &result;
    if (thumbState != 2 || !armed) return nullptr;
    fDragThumb();
    return &result;
}

KS_GUI_RESULT* KC_BASESLIDER::fOnMouseDown() {
    result.code = 0;
    // Relies on active from the last fOnMouseMove, so a press without a move before it hits
    // nothing.
    if (active && fGuiIsPressed(kcMOUSE_LEFT)) {
        for (int32_t* state : {&minusState, &plusState, &thumbState}) {
            if (*state != 1) continue;
            *state = 2;
            // Only the first hovered part in the order minus, plus, thumb takes the press; where
            // spots overlap the others stay hovered.
            armed = true;
            result.code = GUI_RESULT_DOWN;
            break;
        }
    }
    if (onDown != nullptr) fFireEvent(onDown, nullptr);
    return fResult();
}

// The buttons step on release, not on press. onUp fires on every call, whether or not a part was
// held.
KS_GUI_RESULT* KC_BASESLIDER::fOnMouseUp() {
    result.code = 0;
    if (fGuiIsReleased(kcMOUSE_LEFT)) {
        if (minusState == 2) {
            result.code = GUI_RESULT_VALUE_CHANGED;
            fStep(-1);
            armed = false;
            minusState = 1;
        } else if (plusState == 2) {
            result.code = GUI_RESULT_VALUE_CHANGED;
            fStep(1);
            armed = false;
            plusState = 1;
        } else if (thumbState == 2) {
            armed = false;
            // While dragging, the value was written without an event. This call fires
            // onValueChanged and sets the thumb on the snapped position.
            fSetValue(value);
            result.code = GUI_RESULT_VALUE_CHANGED;
            thumbState = 1;
        }
    }
    if (onUp != nullptr) fFireEvent(onUp, nullptr);
    return fResult();
}

void KC_BASESLIDER::fDragThumb() {
    result.code = GUI_RESULT_VALUE_CHANGED;
    const KS_TRANSFORM3 minusWorld = minusTransform->fGetWorld(false, false, false);
    const KS_VECTOR2 m(fMouseXf() - minusWorld.position.x, fMouseYf() - minusWorld.position.y);
    // Projects the pointer onto the slider's line, so sideways movement does not count. Anything
    // behind the minus button becomes 0.
    const float t = std::fmax(0.0f, m.fDot(direction));
    const KS_VECTOR2 minus = fXY(minusTransform);
    fPlace(thumbTransform, minus + direction * t);
    const float k = valueVector.fLength();
    // An empty range (min = max) has no pixels per unit: the value stays where it is.
    float v = value;
    // The reverse of the placing in fSetValue. With an offset of 15, 0.7 pixels per unit and a
    // minimum of 0, a thumb 60 pixels from the minus centre gives 45 / 0.7 = 64.3, so 64.
    if (k > 0.0f) v = std::floor(((fXY(thumbTransform) - minus).fLength() - buttonOffset) / k + minimum);
    // Snaps to whole multiples of the step while both fit a 64-bit integer.
    constexpr float kcINT64_RANGE = 9.2e18f;
    // The step loses its fraction: 2.5 snaps to multiples of 2, and 0.5 becomes 0, which turns
    // snapping off. The range test keeps the casts defined.
    const int64_t grid = std::fabs(step) < kcINT64_RANGE ? static_cast<int64_t>(step) : 0;
    // Multiples count from zero and not from the minimum: 64 with a step of 10 becomes 60.
    if (grid != 0 && std::fabs(v) < kcINT64_RANGE) v -= static_cast<float>(static_cast<int64_t>(v) % grid);
    // Set directly and not through fSetValue, so that the thumb stays under the pointer and
    // onValueChanged waits for the end of the drag.
    value = v;
    // Less than one step from the end, the value goes to the end itself, so a maximum off the
    // step's grid can be reached: for 95 and a step of 10, 90 becomes 95.
    if (v > maximum - step) {
        value = maximum;
        fPlace(thumbTransform, fXY(plusTransform) - offsetVector);
    }
    // The same at the lower end: with a minimum of 3 and a step of 10, a value of 10 becomes 3.
    if (value < minimum + step) {
        value = minimum;
        fPlace(thumbTransform, minus + offsetVector);
    }
}

// Runs one part through the idle, hovered and pressed states. True means that the part is pressed
// or was just released, so the caller stops there; false lets the next part be polled.
bool KC_BASESLIDER::fPollButton(int32_t& state, const KS_HOT_SPOT* spot, bool mayEnter, int n) {
    const bool in = spot->fHitTest(fMouseXf(), fMouseYf());
    if (state == 0) {
        if (in && mayEnter) {
            state = 1;
            result.code = GUI_RESULT_ENTER;
        }
    } else if (state == 1) {
        if (in) {
            if (!fGuiIsPressed(kcMOUSE_LEFT)) return false;
            state = 2;
            armed = true;
            result.code = GUI_RESULT_DOWN;
            return true;
        }
        state = 0;
        armed = false;
        result.code = GUI_RESULT_LEAVE;
    } else if (state == 2) {
        // Clears an enter or leave that a part polled earlier may have left, since the held part
        // decides the result.
        result.code = 0;
        if (fGuiIsReleased(kcMOUSE_LEFT)) {
            armed = false;
            state = 1;
            // A release away from the button cancels the step. The thumb passes 0 for n, as it has
            // nothing to step.
            if (in && n != 0) {
                fStep(n);
                result.code = GUI_RESULT_VALUE_CHANGED;
            }
        }
        return true;
    }
    return false;
}

// Works without the mouse events: one call per frame reads pointer and button and moves the same
// states. Outside the ellipse nothing is polled, so the states stay as they are.
KS_GUI_RESULT* KC_BASESLIDER::fPoll() {
    result.code = 0;
    if (!fIsOver()) return nullptr;
    if (fPollButton(minusState, minusHotSpot, plusState == 0 && thumbState == 0, -1)) return &result;
    if (fPollButton(plusState, plusHotSpot, thumbState == 0, 1)) return &result;
    // A held thumb is handled here and not in fPollButton, which has no drag. The drag comes
    // before the release test, so the pointer's last position still counts.
    if (thumbState == 2) {
        if (armed) fDragThumb();
        if (fGuiIsReleased(kcMOUSE_LEFT)) {
            armed = false;
            thumbState = 1;
            fSetValue(value);
            result.code = GUI_RESULT_VALUE_CHANGED;
        }
        return &result;
    }
    if (fPollButton(thumbState, thumbHotSpot, true, 0)) return &result;
    return fResult();
}

void KC_BASESLIDER::fDrawDebug() {
    if (kcRENDER_LIVE == nullptr) return;
    const KS_TRANSFORM3* parts[3] = {minusTransform, plusTransform, thumbTransform};
    const KS_HOT_SPOT* spots[3] = {minusHotSpot, plusHotSpot, thumbHotSpot};
    const int32_t states[3] = {minusState, plusState, thumbState};
    const uint32_t colours[3] = {0xFF0000FFu, 0xFFFF0000u, 0xFF00FF00u};
    for (int i = 0; i < 3; ++i) {
        const KS_VECTOR2 c = fXY(parts[i]);
        const float r = static_cast<float>(fGuiTrunc(spots[i]->width));
        // The angle is in radians, not degrees. Ninety steps of one radian go round about 14 times
        // and land on different points, so the whole circle is dotted.
        for (int angle = 0; angle < 90; ++angle) {
            const int x = fGuiTrunc(c.x + std::sin(static_cast<float>(angle)) * r);
            const int y = fGuiTrunc(c.y + std::cos(static_cast<float>(angle)) * r);
            // The last argument tells the states apart: 1 for idle, 2 for hovered, 3 for pressed.
            kcRENDER_LIVE->fDrawDebugPoint(x, y, KS_COLOR(colours[i]), static_cast<float>(states[i] + 1));
        }
    }
    const KS_COLOR red(0xFFFF0000u);
    const int l = debugBox[0], t = debugBox[1], r = debugBox[2], b = debugBox[3];
    kcRENDER_LIVE->fDrawDebugLine(l, t, r, t, red);
    kcRENDER_LIVE->fDrawDebugLine(r, t, r, b, red);
    kcRENDER_LIVE->fDrawDebugLine(r, b, l, b, red);
    kcRENDER_LIVE->fDrawDebugLine(l, b, l, t, red);
}

float KC_BASESLIDER::fAngle() const {
    // The arc cosine covers only half a turn, so the sign of y picks the half. A direction of (0,
    // 1) gives half of pi, (0, -1) gives one and a half pi, and a level (1, 0) gives a full turn.
    if (plusTransform->position.y > minusTransform->position.y) return std::acos(direction.x);
    return std::acos(-direction.x) + static_cast<float>(M_PI);
}

// For a level slider with radius 10 and h = 30 the angle is 0, so the vertical extent is 30 and
// the horizontal one 10. absoluteSine keeps the second part from turning negative with the
// slider's direction.
float KC_BASESLIDER::fExtent(bool vertical, float h, bool absoluteSine) const {
    KS_VECTOR2 d = fXY(plusTransform) - fXY(minusTransform);
    d.fNormalize();
    const float b = d.fAngleTo(KS_VECTOR2(1.0f, 0.0f));
    if (vertical) return std::fabs(d.y * radius) + h * std::cos(b);
    const float s = std::sin(b);
    return std::fabs(d.x * radius) + h * (absoluteSine ? std::fabs(s) : s);
}

// Clears only the interaction: the value, the range and the thumb's position stay, and no event is
// fired.
void KC_BASESLIDER::fReset() {
    minusState = plusState = thumbState = 0;
    armed = false;
    kind = GUI_KIND_SLIDER;
}

} // namespace KOR
