// Mesh geometry, colour and vertex operations, and drawing through the renderer's batch.
#include "core/KC_MESH.h"
#include "core/KS_MATRIX4.h"

#include <cmath>
#include <cstring>

namespace KOR {

// Edits vertex arrays in place and hands them to kcRENDER_LIVE together with a texture, a
// render-state key and a transform. The setters store the pointers they are given and do not
// delete the ones they replace; arrays are deleted in fFreeVertices, which fAllocVertices calls
// first. Drawing sets the transform on the renderer and then submits the geometry, and does
// nothing without a renderer.
KS_VERTEX* KC_MESH::fNewVertices(int count) {
    // A negative count would turn into a huge size in the cast to size_t, so it ends here with
    // zero, and the caller gets a null array.
    if (count <= 0) return nullptr;
    auto* v = new KS_VERTEX[static_cast<size_t>(count)];
    std::memset(static_cast<void*>(v), 0, sizeof(KS_VERTEX) * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        v[i].color = KS_COLOR(0xFFFFFFFFu);
    return v;
}

KC_MESH::KC_MESH(int count, KS_TEXTURE* tex, KS_TRANSFORM3* t, uint16_t* idx, int idxCount)
    : texture(tex), transform(t) {
    // The count is held at 0 or above to agree with the null array that fNewVertices answers for
    // such counts.
    fSetVertices(fNewVertices(count), count > 0 ? count : 0);
    fSetIndices(idx, idxCount);
}

KC_MESH::KC_MESH(KS_VERTEX* v, int count, KS_TEXTURE* tex, KS_TRANSFORM3* t, uint16_t* idx, int idxCount)
    : vertices(v), vertexCount(count), indices(idx), indexCount(idxCount), texture(tex), transform(t) {}

// Detaches both arrays without deleting them, so their owner must still hold the pointers.
void KC_MESH::fClear() {
    fSetGeometry(nullptr, 0, nullptr, 0);
}

void KC_MESH::fSetGeometry(KS_VERTEX* v, int count, uint16_t* idx, int idxCount) {
    vertices = v;
    vertexCount = count;
    indices = idx;
    indexCount = idxCount;
}

void KC_MESH::fSetVertices(KS_VERTEX* v, int count) {
    vertices = v;
    vertexCount = count;
}

void KC_MESH::fSetIndices(uint16_t* idx, int count) {
    indices = idx;
    indexCount = count;
}

KS_VERTEX* KC_MESH::fGetVertex(int index) const {
    if (!vertices || index < 0 || index >= vertexCount) return nullptr;
    return &vertices[index];
}

void KC_MESH::fAllocVertices(int count) {
    fFreeVertices();
    vertices = fNewVertices(count);
    vertexCount = vertices ? count : 0;
}

void KC_MESH::fFreeVertices() {
    delete[] vertices;
    vertices = nullptr;
}

// Copies both arrays into new memory, so later edits to one mesh do not reach the other. The
// arrays held before are dropped without being deleted; texture, key and transform stay as they
// were.
void KC_MESH::fCopyGeometry(const KC_MESH& other) {
    vertices = nullptr;
    indices = nullptr;
    if (other.vertices && other.vertexCount > 0) {
        vertices = new KS_VERTEX[static_cast<size_t>(other.vertexCount)];
        std::memcpy(static_cast<void*>(vertices), other.vertices,
                    sizeof(KS_VERTEX) * static_cast<size_t>(other.vertexCount));
    }
    if (other.indices && other.indexCount > 0) {
        indices = new uint16_t[static_cast<size_t>(other.indexCount)];
        std::memcpy(indices, other.indices, sizeof(uint16_t) * static_cast<size_t>(other.indexCount));
    }
    vertexCount = other.vertexCount;
    indexCount = other.indexCount;
}

// Needs vertices first: on an empty mesh it answers -1 and changes nothing. The key's textured
// flag is set together with the pointer so that the two agree.
int KC_MESH::fSetTexture(KS_TEXTURE* newTexture) {
    if (fIsEmpty()) return -1;
    texture = newTexture;
    key.fSetTextured(newTexture != nullptr);
    return 1;
}

// Refuses null, so this way cannot leave the mesh without a transform; fExchangeTransform accepts
// it. A null answer can also mean that there was no earlier transform.
KS_TRANSFORM3* KC_MESH::fSwapTransform(KS_TRANSFORM3* newTransform) {
    if (!newTransform) return nullptr;
    return fExchangeTransform(newTransform);
}

KS_TRANSFORM3* KC_MESH::fExchangeTransform(KS_TRANSFORM3* newTransform) {
    KS_TRANSFORM3* previous = transform;
    transform = newTransform;
    return previous;
}

void KC_MESH::fCopyTransform(const KS_TRANSFORM3& source) {
    if (!transform) transform = new KS_TRANSFORM3;
    // Takes the low byte of the tag from the source and keeps the higher bits: 0x1234 with a
    // source of 0x56AB becomes 0x12AB.
    transform->tag = (transform->tag & ~0xFFu) | (source.tag & 0xFFu);
    transform->pivot = source.pivot;
    transform->rotation = source.rotation;
    transform->scale = source.scale;
    transform->position = source.position;
}

void KC_MESH::fSetPosition(float x, float y, float z) {
    if (transform) transform->fSetPosition(x, y, z);
}

void KC_MESH::fSetScale(float sx, float sy, float sz) {
    // A y scale of 0 means the same as x: (2, 0, 1) sets (2, 2, 1). A mesh therefore cannot be
    // flattened in y through this call.
    if (transform) transform->fSetScale(sx, sy == 0.0f ? sx : sy, sz);
}

void KC_MESH::fSetRotationZ(float angle) {
    if (transform) transform->fSetRotationZ(angle);
}

void KC_MESH::fSetColor(KS_COLOR color) {
    // The pointer is tested along with the count, because fFreeVertices clears the pointer and
    // leaves the count.
    for (int i = 0; vertices && i < vertexCount; ++i)
        vertices[i].color = color;
}

void KC_MESH::fSetVertexColor(KS_COLOR color, int index) {
    // An index out of range gives a null vertex and is ignored.
    if (KS_VERTEX* v = fGetVertex(index)) v->color = color;
}

// Reads the first vertex alone, so it does not speak for the mesh once single vertices have been
// coloured.
KS_COLOR KC_MESH::fGetColor() const {
    return vertices && vertexCount > 0 ? vertices[0].color : KS_COLOR();
}

void KC_MESH::fTranslateVertices(float dx, float dy, float dz) {
    for (int i = 0; vertices && i < vertexCount; ++i) {
        vertices[i].x += dx;
        vertices[i].y += dy;
        vertices[i].z += dz;
    }
}

void KC_MESH::fScaleVertices(float cx, float cy, float cz, float sx, float sy, float sz) {
    for (int i = 0; vertices && i < vertexCount; ++i) {
        KS_VERTEX& v = vertices[i];
        // The centre stays fixed: with centre 1 and scale 2, x = 3 becomes 1 + 2 × 2 = 5.
        v.x = cx + sx * (v.x - cx);
        v.y = cy + sy * (v.y - cy);
        v.z = cz + sz * (v.z - cz);
    }
}

// Turns about the origin, first around z, then x, then y, each turn working on the result of the
// one before; another order gives another result. Sines and cosines are computed once, ahead of
// the loop.
void KC_MESH::fRotateVertices(float ax, float ay, float az) {
    if (!vertices || vertexCount <= 0) return;
    float sz = 0, cz = 1, sx = 0, cx = 1, sy = 0, cy = 1;
    fSinCos(az, sz, cz);
    fSinCos(ax, sx, cx);
    fSinCos(ay, sy, cy);
    for (int i = 0; i < vertexCount; ++i) {
        KS_VERTEX& v = vertices[i];
        if (az != 0.0f) {
            // Both old values are kept, since the second formula needs x as it was before the
            // first one overwrote it.
            const float x = v.x, y = v.y;
            v.x = cz * x - sz * y;
            v.y = sz * x + cz * y;
        }
        if (ax != 0.0f) {
            const float y = v.y, z = v.z;
            v.z = cx * z - sx * y;
            v.y = sx * z + cx * y;
        }
        if (ay != 0.0f) {
            const float x = v.x, z = v.z;
            v.x = cy * x - sy * z;
            v.z = sy * x + cy * z;
        }
    }
}

void KC_MESH::fApplyTransform(const KS_TRANSFORM3& t) {
    // Each vertex once: moved by the position, turned by the rotation, scaled about the pivot.
    fTranslateVertices(t.position.x, t.position.y, t.position.z);
    // The turn is about the origin, so it carries the offset just added along, and the scale then
    // stretches that offset too. Without rotation, position 2, pivot 0 and scale 3 take x = 1 to
    // (1 + 2) × 3 = 9.
    fRotateVertices(t.rotation.x, t.rotation.y, t.rotation.z);
    fScaleVertices(t.pivot.x, t.pivot.y, t.pivot.z, t.scale.x, t.scale.y, t.scale.z);
}

void KC_MESH::fShiftUv(float du, float dv) {
    for (int i = 0; vertices && i < vertexCount; ++i) {
        vertices[i].u += du;
        vertices[i].v += dv;
    }
}

void KC_MESH::fScaleUv(float cu, float cv, float su, float sv) {
    for (int i = 0; vertices && i < vertexCount; ++i) {
        vertices[i].u = cu + su * (vertices[i].u - cu);
        vertices[i].v = cv + sv * (vertices[i].v - cv);
    }
}

void KC_MESH::fRotateUv(float angle, float cu, float cv) {
    if (angle == 0.0f || !vertices || vertexCount <= 0) return;
    float s, c;
    fSinCos(angle, s, c);
    for (int i = 0; i < vertexCount; ++i) {
        // Both offsets from the centre are taken before u is overwritten, because v depends on the
        // old u.
        const float du = vertices[i].u - cu, dv = vertices[i].v - cv;
        vertices[i].u = cu + c * du - s * dv;
        vertices[i].v = cv + s * du + c * dv;
    }
}

void KC_MESH::fCloseLoop() {
    // The whole last vertex is replaced, colour and texture coordinates included, so the array
    // needs a spare one at its end: of 5 vertices, index 4 becomes a copy of index 0.
    if (vertices && vertexCount > 0) vertices[vertexCount - 1] = vertices[0];
}

void KC_MESH::fDraw() {
    if (!kcRENDER_LIVE) return;
    // Uses the mesh's own transform as it stands, whereas fDrawWorld passes the result of
    // fGetWorld. Without a transform the renderer keeps the one it has.
    if (transform) kcRENDER_LIVE->fSetTransform(*transform);
    fSubmit();
}

void KC_MESH::fSubmit() {
    if (kcRENDER_LIVE) kcRENDER_LIVE->fAddToBatch(vertices, texture, &key, vertexCount, indices, indexCount);
}

void KC_MESH::fDrawWorld() {
    if (!kcRENDER_LIVE) return;
    if (transform) kcRENDER_LIVE->fSetTransform(transform->fGetWorld());
    fSubmit();
}

void KC_MESH::fDrawAt(float x, float y, float angle, float sx, float sy) {
    if (!transform || !kcRENDER_LIVE) return;
    // The mesh's own transform is overwritten for this draw, so it must exist, unlike in fDraw.
    // The pivot is not replaced.
    const KS_VECTOR3 position = transform->position, rotation = transform->rotation, scale = transform->scale;
    transform->position = KS_VECTOR3(x, y, 0.0f);
    transform->rotation = KS_VECTOR3(0.0f, 0.0f, angle);
    transform->scale = KS_VECTOR3(sx, sy == 0.0f ? sx : sy, 1.0f);
    kcRENDER_LIVE->fSetTransform(*transform);
    fSubmit();
    transform->position = KS_VECTOR3(position.x, position.y, 0.0f);
    transform->rotation = rotation;
    transform->scale = KS_VECTOR3(scale.x, scale.y, 1.0f);
}

void KC_MESH::fDrawImmediate() {
    if (!kcRENDER_LIVE) return;
    if (transform) kcRENDER_LIVE->fSetTransform(*transform);
    kcRENDER_LIVE->fDrawImmediate(vertices, texture, &key, vertexCount, indices, indexCount);
}

} // namespace KOR
