// The textured rectangle everything is drawn with: four vertices, a region of a texture (possibly
// stored turned by a quarter), frame grids and nine anchor points.
#pragma once

#include "core/KC_MESH.h"
#include "core/KS_VECTOR2.h"

// A region of a texture; the edges are texture fractions.
struct KS_IMAGE_REGION {
    KS_TEXTURE* texture;
    KS_VECTOR2 size; // pixels
    float top;
    float right;
    float left;
    float bottom;
    bool rotated;
};

class KC_QUAD_SPRITE : public KOR::KC_MESH {
public:
    KC_QUAD_SPRITE();
    KC_QUAD_SPRITE(KS_TEXTURE* texture, KOR::KS_TRANSFORM3* transform);
    // Sized to q's region and showing all of it in opaque white (q's colours and coordinates are not copied).
    KC_QUAD_SPRITE(const KC_QUAD_SPRITE& q);
    KC_QUAD_SPRITE& operator=(const KC_QUAD_SPRITE&) = delete;
    ~KC_QUAD_SPRITE();

    void fCreateQuad();
    void fSetDefaultState();

    int fAssignTexture(KS_TEXTURE* texture, KOR::KS_TRANSFORM3* transform);
    int fSetImage(const KS_IMAGE_REGION* region, KOR::KS_TRANSFORM3* transform);
    void fSetRegion(const KS_IMAGE_REGION* region);
    void fSetUvBox(float leftU, float topV, float rightU, float bottomV);
    float fGetRegionWidth() const { return regionMax.x - regionMin.x; }
    KS_TEXTURE* fGetTexture() const { return texture; }

    void fSetSize(int w, int h);
    void fSetSizeF(float w, float h);
    void fSetSizeVec(const KS_VECTOR2& size) { fSetSizeF(size.x, size.y); }
    void fSetWidth(float w);
    void fSetHeight(float h);
    void fSetSizeFromRegion(float sx, float sy);
    void fSetCorners(float, float, float x0, float y0, float x1, float y1);
    void fSetCornersTurned(float, float, float x0, float y0, float x1, float y1);
    void fSetCornerColors(KS_COLOR topLeft, KS_COLOR topRight, KS_COLOR bottomRight, KS_COLOR bottomLeft);
    KS_COLOR fGetVertexColor(int index) const;
    // W = top-right x - top-left x; H = bottom-left y - top-left y.
    float fGetWidth() const { return storage[1].x - storage[0].x; }
    float fGetHeight() const { return storage[3].y - storage[0].y; }

    void fSetUv(float a, float b, float c, float d);
    void fSetUvPixels(int x0, int y0, int x1, int y1);
    void fSetFrame(int columns, int rows, int index, bool resize);
    void fFitUvToSize();
    void fFitUvToRegion();
    void fInsetUv(float amount);

    void fSetFilter(int code) { key.fSetFilter(code); }
    void fSetAddressMode(int mode) { key.fSetAddressMode(mode & 3); }
    // Point filtering for an unturned quad at scale 1 (false), else anisotropic (true).
    bool fAutoFilter();
    void fSetTransform(KOR::KS_TRANSFORM3* t);
    void fUseTransform(KOR::KS_TRANSFORM3* t);
    KOR::KS_TRANSFORM3* fGetTransform() const { return transform; }
    void fSetHotSpot(int code, float dx, float dy);
    void fSetHotSpotExtent(int code, float dx, float dy);

    void fDrawRegion(float x, float y, float a, float b, float c, float d, int w, int h);
    void fDrawVertices(float x0, float y0, float u0, float v0, KS_COLOR c0, float x1, float y1, float u1,
                       float v1, KS_COLOR c1, float x2, float y2, float u2, float v2, KS_COLOR c2, float x3,
                       float y3, float u3, float v3, KS_COLOR c3);

    KS_VERTEX* storage = nullptr; // top-left, top-right, bottom-right, bottom-left; owned
    bool ownsTransform = false;
    KS_VECTOR2 regionMin{0.0f, 0.0f};
    KS_VECTOR2 regionMax{1.0f, 1.0f};
    bool rotated = false;

private:
    void fPlacePivot(int code, float dx, float dy, float w, float h);
};
