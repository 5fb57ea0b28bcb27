// Drawable geometry: vertices, optional 16-bit indices, a texture, a render-state key and a transform.
#pragma once

#include "core/KC_RENDER.h"
#include "core/KS_TRANSFORM3.h"

#include <cstdint>

namespace KOR {

class KC_MESH {
public:
    KC_MESH() = default;
    // A new array of vertexCount opaque white vertices (freed by the owner with fFreeVertices).
    KC_MESH(int vertexCount, KS_TEXTURE* texture, KS_TRANSFORM3* transform, uint16_t* indices,
            int indexCount);
    KC_MESH(KS_VERTEX* vertices, int vertexCount, KS_TEXTURE* texture, KS_TRANSFORM3* transform,
            uint16_t* indices, int indexCount);

    // A new array of count vertices, opaque white with every other field zero.
    static KS_VERTEX* fNewVertices(int count);

    void fClear();
    void fSetGeometry(KS_VERTEX* vertices, int vertexCount, uint16_t* indices, int indexCount);
    void fSetVertices(KS_VERTEX* vertices, int count);
    void fSetIndices(uint16_t* indices, int count);
    int fGetVertexCount() const { return vertexCount; }
    int fGetIndexCount() const { return indexCount; }
    KS_VERTEX* fGetVertex(int index) const;
    bool fIsEmpty() const { return vertices == nullptr; }
    void fAllocVertices(int count);
    void fFreeVertices();
    void fCopyGeometry(const KC_MESH& other);
    KS_TEXTURE* fGetTexture() const { return texture; }
    int fSetTexture(KS_TEXTURE* newTexture);
    KS_TRANSFORM3* fSwapTransform(KS_TRANSFORM3* newTransform);
    KS_TRANSFORM3* fExchangeTransform(KS_TRANSFORM3* newTransform);
    void fCopyTransform(const KS_TRANSFORM3& source);
    void fSetPosition(float x, float y, float z);
    void fSetScale(float sx, float sy, float sz);
    void fSetRotationZ(float angle);

    void fSetColor(KS_COLOR color);
    void fFillColor(KS_COLOR color) { fSetColor(color); }
    void fSetColorRef(const KS_COLOR& color) { fSetColor(color); }
    void fSetVertexColor(KS_COLOR color, int index);
    KS_COLOR fGetColor() const;

    void fTranslateVertices(float dx, float dy, float dz);
    void fScaleVertices(float cx, float cy, float cz, float sx, float sy, float sz);
    void fRotateVertices(float ax, float ay, float az);
    void fApplyTransform(const KS_TRANSFORM3& t);
    void fShiftUv(float du, float dv);
    void fScaleUv(float cu, float cv, float su, float sv);
    void fRotateUv(float angle, float cu, float cv);
    void fCloseLoop();

    void fDraw();
    void fSubmit();
    void fDrawWorld();
    void fDrawAt(float x, float y, float angle, float sx, float sy);
    void fDrawImmediate();

    KS_VERTEX* vertices = nullptr; // not owned
    int vertexCount = 0;
    uint16_t* indices = nullptr; // not owned
    int indexCount = 0;
    KS_TEXTURE* texture = nullptr; // none: the renderer's default texture
    KS_RENDER_STATE key;
    KS_TRANSFORM3* transform = nullptr; // not owned
};

} // namespace KOR
