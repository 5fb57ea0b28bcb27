// Twelve-cell slider: geometry, building the six part sprites, the poll and new points.
#include "gui/KC_GUI_SLIDER12.h"

#include <cmath>

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Draws a slider from one texture cut into twelve equal cells: two buttons, a thumb, two caps and
// a track between them. When the points are given at construction, the positions and the track
// length are worked out first and the sprites are built from them. Each update then polls the base
// slider and shows the cells for the states it left. New points rearrange the existing sprites
// without rebuilding them.
float fGuiCellWidth(const KS_TEXTURE* texture, int n) {
    return static_cast<float>(fGuiTextureWidth(texture) / n);
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end,
                                 float hotSpotRadius, float buttonDistance, float minimum, float maximum,
                                 float step, float value)
    : KC_BASESLIDER(id, start, end, fGuiCellWidth(texture, 12), hotSpotRadius, buttonDistance, minimum,
                    maximum, step, value),
      cellWidth(fGuiCellWidth(texture, 12)), cellHeight(static_cast<float>(fGuiTextureHeight(texture))),
      texture(texture) {
    fGeometry(start, end);
    fBuild();
}

KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end,
                                 float hotSpotRadius, float minimum, float maximum, float step, float value)
    : KC_GUI_SLIDER12(id, texture, start, end, hotSpotRadius, 1.5f, minimum, maximum, step, value) {}

// Without points the geometry step is skipped, so the track is built with length 0 until
// fSetPoints sizes and places it.
KC_GUI_SLIDER12::KC_GUI_SLIDER12(int32_t id, KS_TEXTURE* texture, float buttonDistance)
    : KC_BASESLIDER(id, fGuiCellWidth(texture, 12), buttonDistance), cellWidth(fGuiCellWidth(texture, 12)),
      cellHeight(static_cast<float>(fGuiTextureHeight(texture))), texture(texture) {
    fBuild();
}

// The slider gives back the texture it was handed, so a caller passes in a reference that it no
// longer releases itself.
KC_GUI_SLIDER12::~KC_GUI_SLIDER12() {
    fGuiReleaseResource(texture);
}

void KC_GUI_SLIDER12::fGeometry(KS_VECTOR2 start, KS_VECTOR2 end) {
    fCentrePoints(start, end, cellWidth);
    startPt = start;
    endPt = end;
    capOffset = direction * (cellWidth * buttonDistance);
    // Each cap centre lies half a cell outside the end of the track. With cellWidth 20 and
    // buttonDistance 1.5, capOffset is 30 long and the start cap sits 20 from startPt.
    startCapPos = startPt + capOffset - direction * (cellWidth * 0.5f);
    endCapPos = endPt - capOffset + direction * (cellWidth * 0.5f);
    middlePos = (startPt + endPt) / 2.0f;
    // The 2 extra units let the centred track reach 1 further at each end. Points 200 apart with a
    // capOffset of 30 give 200 - 60 + 2 = 142.
    trackLength = ((endPt - capOffset) - (startPt + capOffset)).fLength() + 2.0f;
}

void KC_GUI_SLIDER12::fBuild() {
    sprites.fMake(texture, minusTransform, plusTransform, thumbTransform, transform);
    const int cw = fGuiTrunc(cellWidth);
    const int ch = fGuiTrunc(cellHeight);
    for (KC_QUAD_SPRITE* s : {sprites.minus, sprites.plus, sprites.thumb, sprites.startCap, sprites.endCap}) {
        s->fSetSize(cw, ch);
        s->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    }
    sprites.track->fSetSize(cw, fGuiTrunc(trackLength));
    sprites.fShowParts(12, minusState, plusState, thumbState);
    sprites.fShowCaps(12);
    sprites.track->fFitUvToSize();
    // 0.8333333 is 10 / 12, which moves the track's texture window to the eleventh cell.
    sprites.track->fShiftUv(0.8333333f, 0.0f);
    sprites.track->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    fPlace(sprites.startCap->fGetTransform(), startCapPos);
    fPlace(sprites.endCap->fGetTransform(), endCapPos);
    fPlace(sprites.track->fGetTransform(), middlePos);
    const float a = fAngle();
    sprites.fRotate(a);
    // The track's length is its sprite height, so it needs a quarter turn against the other parts
    // to lie along the slider.
    sprites.track->fGetTransform()->fSetRotationZ(a - static_cast<float>(M_PI / 2.0));
}

KS_GUI_RESULT* KC_GUI_SLIDER12::fUpdate() {
    KS_GUI_RESULT* r = fPoll();
    sprites.fShowParts(12, minusState, plusState, thumbState);
    return r;
}

void KC_GUI_SLIDER12::fDraw() {
    for (KC_QUAD_SPRITE* s : sprites.fAll())
        s->fDrawWorld();
}

float KC_GUI_SLIDER12::fGetWidth() {
    return fExtent(false, fGuiQuadHeight(sprites.minus), true);
}
float KC_GUI_SLIDER12::fGetHeight() {
    return fExtent(true, fGuiQuadHeight(sprites.minus), true);
}

void KC_GUI_SLIDER12::fSetPoints(float ax, float ay, float bx, float by) {
    KC_BASESLIDER::fSetPoints(ax, ay, bx, by);
    const KS_VECTOR2 minus = fXY(minusTransform);
    const KS_VECTOR2 plus = fXY(plusTransform);
    const KS_VECTOR2 v = plus - minus;
    // The length now comes from the button distance: buttons 200 apart with cellWidth 20 give a
    // track of 140, and the caps below sit 22 in from the buttons.
    sprites.track->fSetSize(fGuiTrunc(cellWidth), fGuiTrunc(v.fLength() - 3.0f * cellWidth));
    fPlace(sprites.startCap->fGetTransform(), minus + direction * (cellWidth + 2.0f));
    fPlace(sprites.endCap->fGetTransform(), plus - direction * (cellWidth + 2.0f));
    fPlace(sprites.track->fGetTransform(), minus + v / 2.0f);
    for (KC_QUAD_SPRITE* s : {sprites.startCap, sprites.endCap, sprites.track})
        s->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    const float a = fAngle();
    sprites.fRotate(a);
    sprites.track->fGetTransform()->fSetRotationZ(a + static_cast<float>(M_PI / 2.0));
}

} // namespace KOR
