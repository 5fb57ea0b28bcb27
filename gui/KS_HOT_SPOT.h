// Hot spot: the clickable circle or rectangle of a widget, following a transform; and the names of
// the anchor positions.
#pragma once

#include <cstdint>

#include "core/KS_TRANSFORM3.h"

// The nine anchor positions of a quad (KC_QUAD_SPRITE::fSetHotSpot, fHotSpotFromName), in reading
// order: the point of the picture that lands on its transform's position.
constexpr int32_t HS_UL = 0;  // upper left
constexpr int32_t HS_MU = 1;  // middle of the upper edge
constexpr int32_t HS_UR = 2;  // upper right
constexpr int32_t HS_ML = 3;  // middle of the left edge
constexpr int32_t HS_MID = 4; // centre
constexpr int32_t HS_MR = 5;  // middle of the right edge
constexpr int32_t HS_DL = 6;  // lower left
constexpr int32_t HS_MD = 7;  // middle of the lower edge
constexpr int32_t HS_DR = 8;  // lower right

struct KS_HOT_SPOT {
    static constexpr int32_t SHAPE_NONE = 0;
    static constexpr int32_t SHAPE_CIRCLE = 1;
    static constexpr int32_t SHAPE_RECT = 2;

    KS_HOT_SPOT() = default;
    KS_HOT_SPOT(int32_t shape, KOR::KS_TRANSFORM3* transform, float width, float height, int32_t spare1 = 0,
                int32_t spare2 = 0)
        : shape(shape), width(width), height(height), spare1(spare1), transform(transform), spare2(spare2) {}

    void fSetWidth(float w) { width = w; }
    void fSetRadius(float r) { width = r; }
    void fSetHeight(float h) { height = h; }
    void fSetSpare1(int32_t v) { spare1 = v; }
    // Whether the point, in logical screen pixels, lies inside the area.
    bool fHitTest(float x, float y) const;

    int32_t shape = SHAPE_NONE;
    float width = 0.0f; // the radius of a circle
    float height = 0.0f;
    int32_t spare1 = 0;
    KOR::KS_TRANSFORM3* transform = nullptr; // not owned
    int32_t spare2 = 0;
};
