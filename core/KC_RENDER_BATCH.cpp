// The renderer's state key, batch, immediate draws, point-sprite ring and debug draws.
#include "core/KC_CAMERA.h"
#include "core/KC_RENDER.h"

#include <cmath>
#include <cstring>

namespace {

// Turns submitted geometry into device draws. fAddToBatch transforms vertices on the CPU by
// currentMatrix and gathers them in one vertex and one index buffer until a different state,
// another texture or a full buffer makes fFlush draw them. currentKey mirrors what the device was
// last told, so fApplyState works from differences and has to run after the old batch is drawn.
// fDrawImmediate and the point sprites flush first, which keeps the drawing order. The matrix must
// be set before the submission it is meant for.
pf::Primitive fPrimitiveOf(int kind, int base, int& count) {
    // Integer division drops an incomplete last primitive: 8 indices as triangles give 2. Kinds 0
    // and 3 count alike; what sets 3 apart is the point sprite switch in fApplyState.
    switch (kind) {
    case 0:
    case 3:
        count = base;
        return pf::Primitive::pointList;
    case 1:
        count = base / 2;
        return pf::Primitive::lineList;
    case 2:
        count = base / 3;
        return pf::Primitive::triangleList;
    default:
        count = 0;
        return pf::Primitive::triangleList;
    }
}

} // namespace

// Compares n with currentKey field by field and returns 1 if the keys differed, else 0. c refers
// to currentKey itself, so its word may be overwritten only after the last comparison.
int KC_RENDER::fApplyState(const KS_RENDER_STATE& n) {
    KS_RENDER_STATE& c = currentKey;
    if (KS_RENDER_STATE::fEquals(c, n)) return 0;
    ++stateChanges;
    if (c.fEffectiveBlending() != n.fEffectiveBlending()) device->setAlphaBlend(n.fEffectiveBlending());
    // Additive keeps the whole destination and adds to it; otherwise it is mixed, so a source
    // alpha of 0.25 keeps 0.75 of what was there.
    if (c.fAdditive() != n.fAdditive())
        device->setBlend(pf::Blend::sourceAlpha,
                         n.fAdditive() ? pf::Blend::one : pf::Blend::inverseSourceAlpha);
    if (c.fDepthTest() != n.fDepthTest()) device->setDepthTest(n.fDepthTest());
    if (c.fLighting() != n.fLighting()) {
        device->setLighting(n.fLighting());
        device->setNormalizeNormals(false);
        device->setSpecular(true);
    }
    // Codes 0 and 1 both mean point filtering, so a change between them needs no device call; only
    // coming down from 2 or 3 does. Code 3 falls back to linear separately for each direction the
    // device cannot filter anisotropically.
    if (c.fFilter() != n.fFilter()) {
        const int code = n.fFilter();
        if (code == 2) {
            device->setFilters(pf::Filter::linear, pf::Filter::linear);
        } else if (code == 3) {
            device->setFilters(caps.anisotropicMag ? pf::Filter::anisotropic : pf::Filter::linear,
                               caps.anisotropicMin ? pf::Filter::anisotropic : pf::Filter::linear);
        } else if (code < 2 && c.fFilter() >= 2) {
            device->setFilters(pf::Filter::point, pf::Filter::point);
        }
    }
    if (c.fPrimitive() != n.fPrimitive()) device->setPointSprites(n.fPrimitive() == 3);
    // The callers here have flushed already, so the fFlush inside either call finds an empty
    // batch.
    if (c.fScreen() != n.fScreen()) {
        if (n.fScreen())
            fSetScreenTransforms();
        else
            fSetSceneTransforms();
    }
    // The mode is read as two bits, bit 0 wrapping u and bit 1 wrapping v: mode 1 wraps u alone,
    // mode 2 v alone. It indexes both tables and must stay within 0 to 3.
    static const pf::Address kU[] = {pf::Address::clamp, pf::Address::wrap, pf::Address::clamp,
                                     pf::Address::wrap};
    static const pf::Address kV[] = {pf::Address::clamp, pf::Address::clamp, pf::Address::wrap,
                                     pf::Address::wrap};
    const int mode = n.fAddressMode();
    device->setAddress(kU[mode], kV[mode], mode == 0 ? pf::Address::clamp : pf::Address::wrap);
    device->setAntialias(n.fAntialias());
    // Only the low 24 bits are remembered: 0xAB123456 is stored as 0x123456.
    c.word = n.word & 0xFFFFFFu;
    return 1;
}

// Queued vertices were meant for the transforms still on the device, hence the flush before they
// change.
void KC_RENDER::fSetSceneTransforms() {
    fFlush();
    if (!device) return;
    device->setTransform(pf::Transform::world, sceneWorld.fGetFloats());
    // In state 2 a render target pass has installed its own view, which the camera must not
    // replace.
    if (camera && sceneState != 2) camera->fUpdateView();
}

// Replaces all three matrices, where the scene counterpart sets the world and leaves the rest to
// the camera.
void KC_RENDER::fSetScreenTransforms() {
    fFlush();
    if (!device) return;
    device->setTransform(pf::Transform::world, screenWorld.fGetFloats());
    device->setTransform(pf::Transform::view, screenView.fGetFloats());
    device->setTransform(pf::Transform::projection, screenProjection.fGetFloats());
}

// Fills currentMatrix, which stays in force for later submissions until it is set again. Vectors
// are rows, so the translation sits in row 3.
void KC_RENDER::fSetTransform(const KOR::KS_TRANSFORM3& t) {
    // translate(-pivot x, -pivot y, +pivot z) x rotation (roll, pitch, yaw) x scale x translate(position),
    // multiplied out.
    KS_MATRIX4& m = currentMatrix;
    const KS_VECTOR3& a = t.rotation;
    if (a.x == 0.0f && a.y == 0.0f && a.z == 0.0f) {
        // Unturned, as most sprites: scale and translation alone.
        const float scale[3] = {t.scale.x, t.scale.y, t.scale.z};
        // The pivot is scaled before it is subtracted, so the pivot point lands on the position:
        // pivot x 16, scale 2 and position 100 give 68, and 16 * 2 + 68 is 100.
        const float translation[3] = {-t.pivot.x * scale[0] + t.position.x,
                                      -t.pivot.y * scale[1] + t.position.y,
                                      t.pivot.z * scale[2] + t.position.z};
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < 4; ++c)
                m.m[row][c] = row == c ? scale[c] : 0.0f;
        for (int c = 0; c < 3; ++c)
            m.m[3][c] = translation[c];
        m.m[3][3] = 1.0f;
        return;
    }
    // Angles are radians. A quarter turn about z alone makes row 0 (0, 1, 0) and row 1 (-1, 0, 0),
    // so the x axis turns onto y.
    const float sx = std::sin(a.x), cx = std::cos(a.x), sy = std::sin(a.y), cy = std::cos(a.y);
    const float sz = std::sin(a.z), cz = std::cos(a.z);
    const float r[3][3] = {{cz * cy + sz * sx * sy, sz * cx, sz * sx * cy - cz * sy},
                           {cz * sx * sy - sz * cy, cz * cx, sz * sy + cz * sx * cy},
                           {cx * sy, -sx, cx * cy}};
    const float scale[3] = {t.scale.x, t.scale.y, t.scale.z};
    const float pivot[3] = {-t.pivot.x, -t.pivot.y, t.pivot.z};
    const float position[3] = {t.position.x, t.position.y, t.position.z};
    for (int c = 0; c < 3; ++c) {
        // Scaling comes after the rotation, so it multiplies columns, not rows: an uneven scale
        // stretches along the outer axes, not the turned ones.
        for (int row = 0; row < 3; ++row)
            m.m[row][c] = r[row][c] * scale[c];
        // Uses the three scaled entries of this column, so it has to follow the inner loop.
        m.m[3][c] = pivot[0] * m.m[0][c] + pivot[1] * m.m[1][c] + pivot[2] * m.m[2][c] + position[c];
        m.m[c][3] = 0.0f;
    }
    m.m[3][3] = 1.0f;
}

// Reads currentKey, so fApplyState must have stored the new key first. The id is kept beside the
// pointer because fAddToBatch compares ids.
void KC_RENDER::fBindForKey(KS_TEXTURE* texture) {
    if (currentKey.fTextured()) {
        device->setTexture(texture ? texture->texture : nullptr);
        currentTexture = texture;
        currentTextureId = texture ? texture->id : 0;
    } else {
        device->setTexture(nullptr);
        currentTexture = nullptr;
        currentTextureId = 0;
    }
}

// Each submission numbers its vertices from 0, so the indices are shifted by the vertices already
// queued: with 4 queued, 0 1 2 2 3 0 becomes 4 5 6 6 7 4.
void KC_RENDER::fCopyIndices(const uint16_t* indices, int indexCount) {
    if (indexCount <= 0) return;
    // The first lock of a batch discards the old contents, which the device may still be reading;
    // later ones promise not to touch what is already queued.
    auto* out = static_cast<uint16_t*>(
        device->lock(indexBuffer, batchIndices * 2, indexCount * 2,
                     batchIndices == 0 ? pf::LockMode::discard : pf::LockMode::noOverwrite));
    if (out) {
        const auto offset = static_cast<uint16_t>(batchVertices);
        for (int i = 0; i < indexCount; ++i)
            out[i] = static_cast<uint16_t>(indices[i] + offset);
        device->unlock(indexBuffer);
    }
    batchIndices += indexCount;
}

// Queues a copy of the geometry, so the caller's arrays are free again on return. A null texture
// means the default one, and a null key drops the submission.
void KC_RENDER::fAddToBatch(const KS_VERTEX* vertices, KS_TEXTURE* texture, const KS_RENDER_STATE* key,
                            int vertexCount, const uint16_t* indices, int indexCount) {
    if (!texture) texture = defaultTexture;
    if (!key || !device || !vertexBuffer) return;
    // A submission the buffers cannot hold is refused.
    if (vertexCount <= 0 || vertexCount > vertexCapacity || indexCount > kIndexCapacity || indexCount < 0)
        return;
    ++submissions;
    // Records are told apart by id: a record released on the loader thread can give its address
    // to a new one within a frame.
    if (KS_RENDER_STATE::fBreaksBatch(*key, currentKey) || (texture ? texture->id : 0) != currentTextureId ||
        batchVertices + vertexCount > vertexCapacity || batchIndices + indexCount > kIndexCapacity) {
        // The order matters: the old batch is drawn under the old state and texture, then the key
        // changes, and the binding depends on that new key.
        fFlush();
        fApplyState(*key);
        fBindForKey(texture);
    }
    auto* out = static_cast<KS_VERTEX*>(
        device->lock(vertexBuffer, batchVertices * 36, vertexCount * 36,
                     batchVertices == 0 ? pf::LockMode::discard : pf::LockMode::noOverwrite));
    if (out) {
        // The matrix in locals, which the stores into the batch cannot change, read one entry at a
        // time as it was just written.
        const auto& m = currentMatrix.m;
        const float m00 = m[0][0], m01 = m[0][1], m02 = m[0][2], m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
        const float m20 = m[2][0], m21 = m[2][1], m22 = m[2][2], m30 = m[3][0], m31 = m[3][1], m32 = m[3][2];
        for (int i = 0; i < vertexCount; ++i) {
            // Only the position is transformed; the other members are copied as they came.
            KS_VERTEX o = vertices[i];
            const float x = o.x, y = o.y, z = o.z;
            // A row vector times the matrix, with w taken as 1, so row 3 is simply added.
            o.x = x * m00 + y * m10 + z * m20 + m30;
            o.y = x * m01 + y * m11 + z * m21 + m31;
            o.z = x * m02 + y * m12 + z * m22 + m32;
            out[i] = o;
        }
        device->unlock(vertexBuffer);
    }
    // The indices go first because their shift is the vertex count before this submission is
    // added.
    fCopyIndices(indices, indexCount);
    batchVertices += vertexCount;
    fSetVertexFormat(pf::kFormatVertex);
}

// Batches and point sprites use different formats; remembering the last one saves the device call
// when it stays the same.
void KC_RENDER::fSetVertexFormat(uint32_t format) {
    if (format == vertexFormat) return;
    device->setVertexFormat(format);
    vertexFormat = format;
}

// Draws what is queued under currentKey, which must therefore still be the key the vertices were
// queued with. An empty batch costs no draw call.
void KC_RENDER::fFlush() {
    if (batchVertices == 0 || !device) return;
    ++drawCalls;
    int count = 0;
    // With indices present they decide the count: a quad has 4 vertices but 6 indices, which give
    // 2 triangles.
    const pf::Primitive kind =
        fPrimitiveOf(currentKey.fPrimitive(), batchIndices != 0 ? batchIndices : batchVertices, count);
    device->setStreamSource(vertexBuffer, 36);
    if (batchIndices != 0) {
        device->setIndices(indexBuffer);
        // The base vertex is 0 because fCopyIndices has already shifted the indices.
        device->drawIndexedPrimitive(kind, 0, 0, batchVertices, 0, count);
    } else {
        device->drawPrimitive(kind, 0, count);
    }
    // Zero counts also make the next locks start at the front with discard.
    batchVertices = 0;
    batchIndices = 0;
}

// Draws one mesh at once. The vertices are copied untransformed and currentMatrix goes to the
// device as part of the world matrix instead.
void KC_RENDER::fDrawImmediate(const KS_VERTEX* vertices, KS_TEXTURE* texture, const KS_RENDER_STATE* key,
                               int vertexCount, const uint16_t* indices, int indexCount) {
    fFlush();
    if (!key || !device || !vertexBuffer || vertexCount <= 0 || vertexCount > vertexCapacity ||
        indexCount > kIndexCapacity)
        return;
    fApplyState(*key);
    fBindForKey(texture ? texture : defaultTexture);
    auto* out =
        static_cast<KS_VERTEX*>(device->lock(vertexBuffer, 0, vertexCount * 36, pf::LockMode::discard));
    if (out) {
        std::memcpy(out, vertices, static_cast<size_t>(vertexCount) * sizeof(KS_VERTEX));
        device->unlock(vertexBuffer);
    }
    fCopyIndices(indices, indexCount);
    // Set after the indices are copied, so their shift is 0; fFlush then draws the mesh like an
    // ordinary batch.
    batchVertices = vertexCount;
    fSetVertexFormat(pf::kFormatVertex);
    // The mesh's own matrix comes first and the scene's second, as vectors are rows.
    const KS_MATRIX4 world = fMatrixProduct(currentMatrix, sceneWorld);
    device->setTransform(pf::Transform::world, world.fGetFloats());
    // Has to happen while the combined matrix is still set.
    fFlush();
    device->setTransform(pf::Transform::world, sceneWorld.fGetFloats());
}

// Locks the next chunk of the ring. pointRing counts vertices of 20 bytes and moves by whole
// chunks, so pointCapacity must be a multiple of kPointChunk for the last lock to fit. At the end
// it wraps to 0 and discards.
void KC_RENDER::fLockPointChunk() {
    if (pointRing < static_cast<unsigned>(pointCapacity)) {
        pointWrite = static_cast<KS_POINT_VERTEX*>(
            device->lock(pointBuffer, static_cast<int>(pointRing) * 20, kPointChunk * 20,
                         pointRing == 0 ? pf::LockMode::discard : pf::LockMode::noOverwrite));
    } else {
        pointRing = 0;
        pointWrite = static_cast<KS_POINT_VERTEX*>(
            device->lock(pointBuffer, 0, kPointChunk * 20, pf::LockMode::discard));
    }
    pointPending = 0;
}

// On true, the caller adds points and then calls fEndPointSprites, with no other drawing between,
// since format and stream are set only here. On false, neither of the other two may be called.
bool KC_RENDER::fBeginPointSprites(bool any, KS_TEXTURE* texture, const KS_RENDER_STATE& key) {
    fFlush();
    if (!any || !device || !pointBuffer) return false;
    fApplyState(key);
    device->setTexture(key.fTextured() && texture ? texture->texture : nullptr);
    fSetVertexFormat(pf::kFormatPoint);
    device->setStreamSource(pointBuffer, 20);
    fLockPointChunk();
    return true;
}

// The argument must be laid out as a KS_POINT_VERTEX; its position is transformed by currentMatrix
// after the copy.
void KC_RENDER::fAddPointSprite(const void* point) {
    if (pointWrite) {
        KS_POINT_VERTEX& out = pointWrite[pointPending];
        std::memcpy(&out, point, sizeof(KS_POINT_VERTEX));
        KS_VECTOR3 p(out.x, out.y, out.z);
        currentMatrix.fTransformPoint(p);
        out.x = p.x, out.y = p.y, out.z = p.z;
    }
    // A full chunk is unlocked before it is drawn, and pointRing moves on only afterwards because
    // the draw starts from it.
    if (++pointPending == kPointChunk) {
        device->unlock(pointBuffer);
        device->drawPrimitive(pf::Primitive::pointList, static_cast<int>(pointRing), kPointChunk);
        pointRing += kPointChunk;
        fLockPointChunk();
    }
}

void KC_RENDER::fEndPointSprites() {
    device->unlock(pointBuffer);
    if (pointPending > 0)
        device->drawPrimitive(pf::Primitive::pointList, static_cast<int>(pointRing), pointPending);
    // Moves on a whole chunk even if few points were used, so the next lock starts on a chunk
    // boundary and leaves the vertices just drawn alone.
    pointRing += kPointChunk;
    pointWrite = nullptr;
    pointPending = 0;
}

namespace {

// Members other than position and colour stay zero.
KS_VERTEX fDebugVertex(float x, float y, float z, KS_COLOR color) {
    KS_VERTEX v{};
    v.x = x;
    v.y = y;
    v.z = z;
    v.color = color;
    return v;
}

// The primitive uses the numbering of fPrimitiveOf, 1 for lines and 2 for triangles. The screen
// flag chooses between the screen and scene transforms.
KS_RENDER_STATE fDebugKey(int primitive, bool screen) {
    KS_RENDER_STATE key;
    key.fSetNoBlending(true);
    key.fSetPrimitive(primitive);
    key.fSetScreen(screen);
    return key;
}

} // namespace

// Like the other debug draws, it resets currentMatrix to identity, so a caller must set its own
// transform again afterwards.
void KC_RENDER::fDrawDebugLine(int x1, int y1, int x2, int y2, KS_COLOR color) {
    static const uint16_t indices[] = {0, 1};
    const KS_VERTEX vertices[] = {fDebugVertex(static_cast<float>(x1), static_cast<float>(y1), 1.0f, color),
                                  fDebugVertex(static_cast<float>(x2), static_cast<float>(y2), 1.0f, color)};
    const KS_RENDER_STATE key = fDebugKey(1, true);
    currentMatrix.fSetIdentity();
    fAddToBatch(vertices, nullptr, &key, 2, indices, 2);
}

// The point is a square that grows right and up in coordinates from (x, y), not one centred there:
// x 10 with size 4 covers 10 to 14.
void KC_RENDER::fDrawDebugPoint(int x, int y, KS_COLOR color, float size) {
    static const uint16_t indices[] = {0, 1, 2, 2, 3, 0};
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const KS_VERTEX vertices[] = {fDebugVertex(fx, fy, 1.0f, color), fDebugVertex(fx + size, fy, 1.0f, color),
                                  fDebugVertex(fx + size, fy + size, 1.0f, color),
                                  fDebugVertex(fx, fy + size, 1.0f, color)};
    const KS_RENDER_STATE key = fDebugKey(2, true);
    currentMatrix.fSetIdentity();
    fAddToBatch(vertices, nullptr, &key, 4, indices, 6);
}

// The ends are in scene coordinates: the key is not a screen key, so the scene world matrix and
// view apply.
void KC_RENDER::fDrawDebugLine3D(float x1, float y1, float z1, float x2, float y2, float z2, KS_COLOR color) {
    static const uint16_t indices[] = {0, 1};
    const KS_VERTEX vertices[] = {fDebugVertex(x1, y1, z1, color), fDebugVertex(x2, y2, z2, color)};
    const KS_RENDER_STATE key = fDebugKey(1, false);
    currentMatrix.fSetIdentity();
    fAddToBatch(vertices, nullptr, &key, 2, indices, 2);
}
