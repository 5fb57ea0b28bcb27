// Hot spot hit tests: circles, rectangles under turns, pivots and scales.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/KS_HOT_SPOT.h"

using KOR::KS_TRANSFORM3;

namespace {

// Puts single points to a hot spot and checks whether each one hits. HitTable turns every row into
// a fresh transform, hands its address to a spot of the row's shape and size, and compares the
// answer with the row's hit. The second test covers a child under a parent and a default-built
// spot. Each transform is declared before the spot that receives its address, so it outlives it.
struct HIT_CASE {
    const char* what;
    int32_t shape;
    float w, h;
    float pivotX, pivotY;
    float rotation;
    float scaleX, scaleY;
    float x, y;
    bool hit;
};

// Every transform sits at (200, 100); circles have radius w.
const HIT_CASE kcCASES[] = {
    {"circle just inside", 1, 10, 0, 0, 0, 0, 1, 1, 209.9f, 100, true},
    {"circle on the radius", 1, 10, 0, 0, 0, 0, 1, 1, 210, 100, false},
    {"circle diagonal inside", 1, 10, 0, 0, 0, 0, 1, 1, 207, 107, true},
    {"circle diagonal outside", 1, 10, 0, 0, 0, 0, 1, 1, 208, 108, false},
    {"circle keeps its radius when scaled", 1, 10, 0, 0, 0, 0, 2, 2, 212, 100, false},
    {"rect inner corner", 2, 100, 40, 50, 20, 0, 1, 1, 151, 81, true},
    {"rect far inner corner", 2, 100, 40, 50, 20, 0, 1, 1, 249, 119, true},
    {"rect left edge is out", 2, 100, 40, 50, 20, 0, 1, 1, 150, 100, false},
    {"rect right edge is out", 2, 100, 40, 50, 20, 0, 1, 1, 250, 100, false},
    {"quarter turn: tall", 2, 100, 40, 50, 20, float(M_PI / 2), 1, 1, 200, 145, true},
    {"quarter turn: narrow", 2, 100, 40, 50, 20, float(M_PI / 2), 1, 1, 225, 100, false},
    {"eighth turn: tip beyond the quick-reject square", 2, 100, 100, 50, 50, float(M_PI / 4), 1, 1, 260, 100,
     false},
    {"eighth turn: tip inside the square", 2, 100, 100, 50, 50, float(M_PI / 4), 1, 1, 245, 100, true},
    {"scale 2 keeps the pixel size", 2, 100, 40, 50, 20, 0, 2, 2, 255, 100, false},
    {"scale 2 inside", 2, 100, 40, 50, 20, 0, 2, 2, 245, 100, true},
    {"scale 0 never hits", 2, 100, 40, 50, 20, 0, 0, 1, 200, 100, false},
    {"negative scale never hits", 2, 100, 40, 50, 20, 0, -1, 1, 200, 100, false},
    // A top-left pivot: the area is the drawn picture, right of and below the position.
    {"top-left pivot: drawn area", 2, 100, 40, 0, 0, 0, 1, 1, 290, 130, true},
    {"top-left pivot: the mirrored area is not hit", 2, 100, 40, 0, 0, 0, 1, 1, 160, 90, false},
    {"bottom-right pivot: drawn area", 2, 100, 40, 100, 40, 0, 1, 1, 110, 70, true},
    {"shape 0 never hits", 0, 100, 40, 50, 20, 0, 1, 1, 200, 100, false},
};

} // namespace

// With pivot (50, 20) a 100 by 40 rectangle spans x 150 to 250 and y 80 to 120; a quarter turn
// makes that x 180 to 220 and y 50 to 150. The square turned by an eighth has its tip at x 270.7,
// yet (260, 100) must miss.
TEST(HotSpot, HitTable) {
    for (const HIT_CASE& c : kcCASES) {
        KS_TRANSFORM3 t;
        t.fSetPosition(200, 100, 0);
        t.fSetPivot(c.pivotX, c.pivotY, 0);
        t.fSetRotationZ(c.rotation);
        t.fSetScale(c.scaleX, c.scaleY, 1);
        const KS_HOT_SPOT spot(c.shape, &t, c.w, c.h);
        EXPECT_EQ(spot.fHitTest(c.x, c.y), c.hit) << c.what;
    }
}

// The child ends up at (150, 50), so its area spans x 140 to 160 and y 40 to 60. The point (55,
// 55) would hit only if the parent's offset were left out.
TEST(HotSpot, FollowsTheParentChainAndNeedsNoTransformForShapeZero) {
    KS_TRANSFORM3 parent;
    parent.fSetPosition(100, 0, 0);
    KS_TRANSFORM3 child;
    child.parent = &parent;
    child.fSetPosition(50, 50, 0);
    child.fSetPivot(10, 10, 0);
    const KS_HOT_SPOT spot(KS_HOT_SPOT::SHAPE_RECT, &child, 20, 20);
    EXPECT_TRUE(spot.fHitTest(155, 55));
    EXPECT_FALSE(spot.fHitTest(55, 55));
    EXPECT_FALSE(KS_HOT_SPOT().fHitTest(0, 0));
}
