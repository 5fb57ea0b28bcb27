// Thirteen-cell slider: building on the first load, the fill, the refresh after each pass.
#include "gui/KC_GUI_SLIDER13.h"

#include <cmath>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KC_GUI_SLIDER12.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

namespace {
// Draws a slider from thirteen texture cells, adding to the buttons, thumb, caps and track a fill
// that stretches from the start of the travel to the thumb. A slider made with a texture name
// stays unbuilt, and draws nothing, until its resources are loaded; one given a texture builds at
// once. Mouse handlers and value changes go through the base slider first, because the fill is
// measured from the thumb position it leaves behind. The built flag guards the work that needs
// sprites.
constexpr float kcTRACK_SHIFT = 0.7692308f; // 10 / 13
// Selects the thirteenth cell, as the track shift above selects the eleventh.
constexpr float kcFILL_SHIFT = 0.9230769f;  // 12 / 13
} // namespace

// The default texture only supplies a provisional cell width here; fBuild measures again with the
// named texture on the first load.
KC_GUI_SLIDER13::KC_GUI_SLIDER13(int32_t id, const std::string& textureName, KS_VECTOR2 start, KS_VECTOR2 end,
                                 float hotSpotRadius, float buttonDistance, float minimum, float maximum,
                                 float step, float value)
    : KC_BASESLIDER(id, start, end, fGuiCellWidth(fGuiDefaultTexture(), 13), hotSpotRadius, buttonDistance,
                    minimum, maximum, step, value),
      textureName(textureName), texture(fGuiDefaultTexture()) {
    kind = GUI_KIND_SLIDER;
}

KC_GUI_SLIDER13::KC_GUI_SLIDER13(int32_t id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end,
                                 float hotSpotRadius, float buttonDistance, float minimum, float maximum,
                                 float step, float value)
    : KC_BASESLIDER(id, start, end, fGuiCellWidth(texture, 13), hotSpotRadius, buttonDistance, minimum,
                    maximum, step, value),
      texture(texture) {
    fBuild(texture);
}

KC_GUI_SLIDER13::KC_GUI_SLIDER13(int32_t id) : KC_BASESLIDER(id, 0.0f, 0.0f), texture(nullptr) {
    kind = GUI_KIND_SLIDER;
}

// The fill is deleted here because it is created apart from the cell sprites; it is still null if
// the slider was never built.
KC_GUI_SLIDER13::~KC_GUI_SLIDER13() {
    delete fillSprite;
}

// The array order is the drawing order: the fill comes after the first three sprites and before
// the last three. Before the build its entry is null, so callers check built first.
std::array<KC_QUAD_SPRITE*, 7> KC_GUI_SLIDER13::fAllSprites() const {
    const auto six = sprites.fAll();
    return {six[0], six[1], six[2], fillSprite, six[3], six[4], six[5]};
}

void KC_GUI_SLIDER13::fBuild(KS_TEXTURE* tex) {
    // Set at the start because the fUpdateFill call that ends the build returns early while this
    // is false.
    built = true;
    fSetRadius(fGuiTextureWidth(tex) / 13);
    fCentrePoints(startPoint, endPoint, radius);
    // Must come before thumbTransform is read below, since the fill's length and position are
    // taken from the thumb.
    KC_BASESLIDER::fSetPoints(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
    cellWidth = fGuiCellWidth(tex, 13);
    cellHeight = static_cast<float>(fGuiTextureHeight(tex));
    capOffset = direction * (cellWidth * buttonDistance);
    startCapPos = startPoint + capOffset - direction * (cellWidth * 0.5f);
    endCapPos = endPoint - capOffset + direction * (cellWidth * 0.5f);
    middlePos = (startPoint + endPoint) / 2.0f;
    const KS_VECTOR2 travelStart = startPoint + capOffset;
    // A first placement by the middle: with the travel starting at 30 and the thumb at 90, the
    // fill is centred at 60 with length 60. The closing fUpdateFill anchors it at the travel start
    // instead.
    fillPos = (travelStart + fXY(thumbTransform)) / 2.0f;
    travelLength = ((endPoint - capOffset) - travelStart).fLength();
    fillLength = (fXY(thumbTransform) - travelStart).fLength();
    texture = tex;
    sprites.fMake(tex, minusTransform, plusTransform, thumbTransform, transform);
    fillSprite = new KC_QUAD_SPRITE(tex, nullptr);
    fillSprite->fGetTransform()->parent = transform;
    const int cw = fGuiTrunc(cellWidth);
    const int ch = fGuiTrunc(cellHeight);
    for (KC_QUAD_SPRITE* s : {sprites.minus, sprites.plus, sprites.thumb, sprites.startCap, sprites.endCap})
        s->fSetSize(cw, ch);
    sprites.track->fSetSize(cw, fGuiTrunc(travelLength));
    fillSprite->fSetSize(cw, fGuiTrunc(fillLength));
    for (KC_QUAD_SPRITE* s : fAllSprites())
        s->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    fShowParts();
    sprites.fShowCaps(13);
    sprites.track->fFitUvToSize();
    sprites.track->fShiftUv(kcTRACK_SHIFT, 0.0f);
    sprites.track->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    fillSprite->fFitUvToSize();
    fillSprite->fShiftUv(kcFILL_SHIFT, 0.0f);
    fillSprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    fPlace(sprites.startCap->fGetTransform(), startCapPos);
    fPlace(sprites.endCap->fGetTransform(), endCapPos);
    fPlace(sprites.track->fGetTransform(), middlePos);
    fPlace(fillSprite->fGetTransform(), fillPos);
    fTurn(-1.0f);
    fUpdateFill();
}

void KC_GUI_SLIDER13::fTurn(float trackQuarter) {
    const float a = fAngle();
    sprites.fRotate(a);
    sprites.track->fGetTransform()->fSetRotationZ(a + trackQuarter * static_cast<float>(M_PI / 2.0));
    // The fill keeps the build's turn, so that its fill update runs along the slider.
    fillSprite->fGetTransform()->fSetRotationZ(a - static_cast<float>(M_PI / 2.0));
}

// Resizes the fill to the distance between travel start and thumb, and hangs it by its HS_MU point
// at the start, so that only the far end moves. A travel start of 30 and a thumb at 90 give length
// 60, placed at 30.
void KC_GUI_SLIDER13::fUpdateFill() {
    // The value can be set before the build; nothing is lost, because the build ends with its own
    // fill update.
    if (!built || fillSprite == nullptr) return;
    fillPos = startPoint + capOffset;
    fillLength = (fXY(thumbTransform) - fillPos).fLength();
    fillSprite->fSetSize(fGuiTrunc(cellWidth), fGuiTrunc(fillLength));
    fillSprite->fSetHotSpot(HS_MU, 0.0f, 0.0f);
    // The texture window is fitted anew after each size change and only then shifted to the fill's
    // cell, in the same order as in the build.
    fillSprite->fFitUvToSize();
    fillSprite->fShiftUv(kcFILL_SHIFT, 0.0f);
    fillSprite->fSetHotSpot(HS_MU, 0.0f, 0.0f);
    fPlace(fillSprite->fGetTransform(), fillPos);
}

void KC_GUI_SLIDER13::fSetValue(float v) {
    KC_BASESLIDER::fSetValue(v);
    fUpdateFill();
}

// Refreshes the fill and the part cells only when the base handler reported something, so idle
// passes cost no sprite work. The caller gets fResult() rather than the pointer passed in.
KS_GUI_RESULT* KC_GUI_SLIDER13::fAfterPass(KS_GUI_RESULT* r) {
    if (r != nullptr && r->code != 0 && built) {
        fUpdateFill();
        fShowParts();
    }
    return fResult();
}

KS_GUI_RESULT* KC_GUI_SLIDER13::fOnMouseMove() {
    // Clears the code of an earlier event, so that it is not taken for a new one in this pass.
    result.code = 0;
    return fAfterPass(KC_BASESLIDER::fOnMouseMove());
}

KS_GUI_RESULT* KC_GUI_SLIDER13::fOnMouseDown() {
    result.code = 0;
    return fAfterPass(KC_BASESLIDER::fOnMouseDown());
}

KS_GUI_RESULT* KC_GUI_SLIDER13::fOnMouseUp() {
    result.code = 0;
    KS_GUI_RESULT* r = fAfterPass(KC_BASESLIDER::fOnMouseUp());
    // Fired after fAfterPass, so the handler already sees the fill and the part cells up to date.
    if (r != nullptr && onUp != nullptr) fFireEvent(onUp, nullptr);
    return r;
}

void KC_GUI_SLIDER13::fDraw() {
    if (!built) return;
    for (KC_QUAD_SPRITE* s : fAllSprites())
        s->fDrawWorld();
}

float KC_GUI_SLIDER13::fGetWidth() {
    return built ? fExtent(false, fGuiQuadHeight(sprites.minus), false) : 0.0f;
}
float KC_GUI_SLIDER13::fGetHeight() {
    return built ? fExtent(true, fGuiQuadHeight(sprites.minus), false) : 0.0f;
}

// The first load builds the slider. Later loads only exchange the texture in the existing sprites,
// so value and layout survive, and the cell sizes stay those of the first build.
void KC_GUI_SLIDER13::fLoadResources() {
    KS_TEXTURE* tex = fGuiGetTexture(textureName);
    if (!built) {
        fBuild(tex);
        return;
    }
    texture = tex;
    for (KC_QUAD_SPRITE* s : fAllSprites())
        s->fSetTexture(tex);
}

void KC_GUI_SLIDER13::fFreeResources() {
    if (!built) return;
    fGuiReleaseTexture(texture);
    // The sprites move to the default texture so that none keeps pointing at the released one; the
    // slider stays built and can be loaded again.
    texture = fGuiDefaultTexture();
    for (KC_QUAD_SPRITE* s : fAllSprites())
        s->fSetTexture(texture);
}

void KC_GUI_SLIDER13::fSetPoints(KS_VECTOR2 start, KS_VECTOR2 end) {
    if (!built) return;
    startPoint = start;
    endPoint = end;
    fCentrePoints(startPoint, endPoint, radius);
    KC_BASESLIDER::fSetPoints(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
    const KS_VECTOR2 minus = fXY(minusTransform);
    const KS_VECTOR2 plus = fXY(plusTransform);
    const KS_VECTOR2 thumb = fXY(thumbTransform);
    const KS_VECTOR2 v = plus - minus;
    const int cw = fGuiTrunc(cellWidth);
    // With cellWidth 20, buttons 200 apart and the thumb 80 from the minus button, the track is
    // 140 long and the fill 80 - 40 = 40.
    sprites.track->fSetSize(cw, fGuiTrunc(v.fLength() - 3.0f * cellWidth));
    fillSprite->fSetSize(cw, fGuiTrunc((thumb - minus).fLength() - 2.0f * cellWidth));
    fPlace(sprites.startCap->fGetTransform(), minus + direction * (cellWidth + 2.0f));
    fPlace(sprites.endCap->fGetTransform(), plus - direction * (cellWidth + 2.0f));
    fPlace(sprites.track->fGetTransform(), minus + v / 2.0f);
    fPlace(fillSprite->fGetTransform(), minus + (thumb - (minus + direction * cellWidth)) / 2.0f);
    // fUpdateFill leaves the fill on HS_MU, while the midpoint placement above needs HS_MID, so
    // the hot spot is set again.
    for (KC_QUAD_SPRITE* s : {sprites.startCap, sprites.endCap, sprites.track, fillSprite})
        s->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    fTurn(1.0f);
}

} // namespace KOR
