// Scroll bar: building the six sprites and drawing them with the hot-spot dots.
#include "gui/KC_GUI_SCROLL_BAR12.h"

#include <cmath>

#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_RENDER.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

namespace {
// Draws a still picture of a scroll bar from one 12-cell texture: two buttons, a thumb, two caps
// and a track. The three part transforms hang under the widget's own, the hot spots refer to them,
// and fBuild derives sizes and places from both, so they must be made in that order. fDraw changes
// nothing; it draws the sprites and then marks the hot spots with dots.
KS_TRANSFORM3* fNewPart(KS_TRANSFORM3* parent) {
    auto* t = new KS_TRANSFORM3();
    t->parent = parent;
    return t;
}
} // namespace

KC_GUI_SCROLL_BAR12::KC_GUI_SCROLL_BAR12(int32_t id, KS_TEXTURE* texture)
    : KC_GUI_OBJECT(id), texture(texture), minusTransform(fNewPart(transform)),
      plusTransform(fNewPart(transform)), thumbTransform(fNewPart(transform)) {
    // Made in the body because the header declares the hot spots before the transforms: in the
    // initialiser list they would be set up first, from pointers not yet filled.
    minusHotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_CIRCLE, minusTransform, 15.0f, 0.0f);
    plusHotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_CIRCLE, plusTransform, 15.0f, 0.0f);
    thumbHotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_CIRCLE, thumbTransform, 15.0f, 0.0f);
    fBuild(texture);
}

// Gives back the texture passed to the constructor, so the caller hands its reference over. The
// hot spots go before the transforms they refer to.
KC_GUI_SCROLL_BAR12::~KC_GUI_SCROLL_BAR12() {
    fGuiReleaseResource(texture);
    delete minusHotSpot;
    delete plusHotSpot;
    delete thumbHotSpot;
    delete minusTransform;
    delete plusTransform;
    delete thumbTransform;
}

void KC_GUI_SCROLL_BAR12::fBuild(KS_TEXTURE* tex) {
    texture = tex;
    sprites.fMake(tex, minusTransform, plusTransform, thumbTransform, transform);
    const KS_VECTOR2 minus = minusTransform->fGetPositionXY();
    const KS_VECTOR2 plus = plusTransform->fGetPositionXY();
    const KS_VECTOR2 v = plus - minus;
    // The minus hot spot sets the scale for all parts: its width of 15 makes buttons, thumb and
    // caps squares of 30.
    const float dm = 2.0f * minusHotSpot->width;
    for (KC_QUAD_SPRITE* s : {sprites.minus, sprites.plus, sprites.thumb, sprites.startCap, sprites.endCap}) {
        s->fSetSize(fGuiTrunc(dm), fGuiTrunc(dm));
        s->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    }
    sprites.fShowParts(12, minusState, plusState, thumbState);
    sprites.fShowCaps(12);
    const int trackLength = fGuiTrunc(v.fLength() - 3.0f * dm);
    // This size serves only the texture cut: one cell wide, so that fFitUvToSize covers a twelfth
    // of the width, which is then shifted to cell 10. The width to draw is set afterwards.
    sprites.track->fSetSize(fGuiTextureWidth(tex) / 12, trackLength);
    sprites.track->fFitUvToSize();
    sprites.track->fShiftUv(10.0f / 12.0f, 0.0f);
    sprites.track->fSetSize(fGuiTrunc(dm), trackLength);
    sprites.track->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    sprites.startCap->fGetTransform()->fSetPosition(minus.x + startCapOffset.x, minus.y + startCapOffset.y,
                                                    0.0f);
    const KS_VECTOR2 endCap = plus - direction * (2.0f * minusHotSpot->width);
    sprites.endCap->fGetTransform()->fSetPosition(endCap.x, endCap.y, 0.0f);
    const KS_VECTOR2 middle = minus + v / 2.0f;
    sprites.track->fGetTransform()->fSetPosition(middle.x, middle.y, 0.0f);
    // acos covers only half a turn, so the vertical order of the buttons picks the half. A
    // direction of (0, 1) gives 1.57, and (0, -1) gives about 4.71.
    const float angle = plus.y > minus.y ? std::acos(direction.x) : std::acos(-direction.x) + 3.14f;
    sprites.fRotate(angle);
    // The track's length is its height, so it stands upright unrotated and needs a quarter turn
    // less than the other parts.
    sprites.track->fGetTransform()->fSetRotationZ(angle - 1.57f);
}

void KC_GUI_SCROLL_BAR12::fDraw() {
    for (KC_QUAD_SPRITE* s : sprites.fAll())
        s->fDrawWorld();
    // Without a live renderer the dots are left out.
    if (kcRENDER_LIVE == nullptr) return;
    const KS_COLOR red(0xFFFF0000u);
    const KS_COLOR green(0xFF00FF00u);
    const KS_COLOR blue(0xFF0000FFu);
    // Red marks the centre, green the two right corners and blue the two left ones; a spot of
    // height 0 has both corners of a side on one point.
    for (const KS_HOT_SPOT* spot : {minusHotSpot, thumbHotSpot, plusHotSpot}) {
        const float x = spot->transform->position.x;
        const float y = spot->transform->position.y;
        const float w = spot->width / 2.0f;
        const float h = spot->height / 2.0f;
        kcRENDER_LIVE->fDrawDebugPoint(fGuiTrunc(x), fGuiTrunc(y), red, 5.0f);
        kcRENDER_LIVE->fDrawDebugPoint(fGuiTrunc(x + w), fGuiTrunc(y + h), green, 5.0f);
        kcRENDER_LIVE->fDrawDebugPoint(fGuiTrunc(x + w), fGuiTrunc(y - h), green, 5.0f);
        kcRENDER_LIVE->fDrawDebugPoint(fGuiTrunc(x - w), fGuiTrunc(y + h), blue, 5.0f);
        kcRENDER_LIVE->fDrawDebugPoint(fGuiTrunc(x - w), fGuiTrunc(y - h), blue, 5.0f);
    }
}

} // namespace KOR
