// Quad sprite geometry, texture regions, frames and anchors.
#include "core/KC_QUAD_SPRITE.h"

#include <cmath>
#include <cstring>

namespace {

// Keeps a rectangle of four vertices whose positions, texture coordinates and colours are written
// in place, and hands them with these two triangles to the mesh base. The texture region is stored
// apart from the vertices: a new region reaches the corners' u, v when fSetUv, or a method that
// ends in it, maps fractions of the region onto them. Width and height are read back from the
// corners, so anchors have to be placed after sizing. The transform is either borrowed or owned,
// and ownsTransform decides who deletes it.
uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

} // namespace

KC_QUAD_SPRITE::KC_QUAD_SPRITE() {
    fCreateQuad();
    fSetDefaultState();
}

// Delegates first so that the vertices exist before fSetImage writes to them. With a null tex, t
// is not adopted either.
KC_QUAD_SPRITE::KC_QUAD_SPRITE(KS_TEXTURE* tex, KOR::KS_TRANSFORM3* t) : KC_QUAD_SPRITE() {
    fAssignTexture(tex, t);
}

KC_QUAD_SPRITE::KC_QUAD_SPRITE(const KC_QUAD_SPRITE& q) : KOR::KC_MESH() {
    regionMin = KS_VECTOR2(0.0f, 0.0f);
    regionMax = KS_VECTOR2(0.0f, 0.0f);
    // The flags come from q, so fSetDefaultState is not run here.
    key.word = q.key.word & 0xFFFFFFu;
    fCreateQuad();
    KS_IMAGE_REGION region{};
    region.texture = q.texture;
    region.left = q.regionMin.x;
    region.top = q.regionMin.y;
    region.right = q.regionMax.x;
    region.bottom = q.regionMax.y;
    region.rotated = q.rotated;
    const float du = std::fabs(q.regionMax.x - q.regionMin.x), dv = std::fabs(q.regionMax.y - q.regionMin.y);
    const float tw = q.texture ? static_cast<float>(q.texture->size.x) : 0.0f;
    const float th = q.texture ? static_cast<float>(q.texture->size.y) : 0.0f;
    // A turned region lies on its side in the texture, so its height there is the picture's width:
    // 64 by 32 texels give a quad 32 wide and 64 high.
    region.size = q.rotated ? KS_VECTOR2(dv * th, du * tw) : KS_VECTOR2(du * tw, dv * th);
    KOR::KS_TRANSFORM3* t = q.transform;
    if (q.ownsTransform && q.transform) {
        t = new KOR::KS_TRANSFORM3(*q.transform);
        transform = t;
        // Set before fSetImage, whose ownership test then skips fSetTransform; otherwise the fresh
        // copy would be deleted there and still be used. A transform that q merely borrows is
        // shared and must outlive both sprites.
        ownsTransform = true;
    }
    fSetImage(&region, t);
}

KC_QUAD_SPRITE::~KC_QUAD_SPRITE() {
    delete[] storage;
    if (ownsTransform) delete transform;
}

void KC_QUAD_SPRITE::fCreateQuad() {
    storage = new KS_VERTEX[4];
    std::memset(static_cast<void*>(storage), 0, 4 * sizeof(KS_VERTEX));
    fSetVertices(storage, 4);
    fSetIndices(kQuadIndices, 6);
}

void KC_QUAD_SPRITE::fSetDefaultState() {
    key.fSetBlending(true);
    key.fSetFilter(3);
    key.fSetTextured(true);
    key.fSetPrimitive(2);
}

int KC_QUAD_SPRITE::fAssignTexture(KS_TEXTURE* tex, KOR::KS_TRANSFORM3* t) {
    if (!tex) return fSetImage(nullptr, t);
    // The values follow the member order of KS_IMAGE_REGION, which is top, right, left, bottom: 0,
    // 1, 0, 1 is the whole texture.
    const KS_IMAGE_REGION region{
        tex, KS_VECTOR2(static_cast<float>(tex->size.x), static_cast<float>(tex->size.y)), 0, 1, 0, 1, false};
    return fSetImage(&region, t);
}

// Returns -1 and changes nothing without a region or texture. The region and the turned flag are
// stored before fSetUv because it reads both. The size is cut to whole pixels, while fSetRegion
// keeps fractions.
int KC_QUAD_SPRITE::fSetImage(const KS_IMAGE_REGION* region, KOR::KS_TRANSFORM3* t) {
    if (!region || !region->texture) return -1;
    texture = region->texture;
    rotated = region->rotated;
    // A copy that already owns its own transform keeps that ownership.
    if (!(ownsTransform && t == transform)) fSetTransform(t);
    regionMin = KS_VECTOR2(region->left, region->top);
    regionMax = KS_VECTOR2(region->right, region->bottom);
    fSetSize(static_cast<int>(region->size.x), static_cast<int>(region->size.y));
    fSetUv(0, 0, 1, 1);
    fSetColor(KS_COLOR(0xFFFFFFFFu));
    return 1;
}

// Leaves the transform, the colours and the corners' u, v as they were; call fSetUv afterwards to
// show the new region.
void KC_QUAD_SPRITE::fSetRegion(const KS_IMAGE_REGION* region) {
    if (!region) return;
    KC_MESH::fSetTexture(region->texture);
    rotated = region->rotated;
    regionMin = KS_VECTOR2(region->left, region->top);
    regionMax = KS_VECTOR2(region->right, region->bottom);
    fSetSizeF(region->size.x, region->size.y);
}

void KC_QUAD_SPRITE::fSetUvBox(float leftU, float topV, float rightU, float bottomV) {
    regionMin = KS_VECTOR2(leftU, topV);
    regionMax = KS_VECTOR2(rightU, bottomV);
}

void KC_QUAD_SPRITE::fSetSize(int w, int h) {
    fSetSizeF(static_cast<float>(w), static_cast<float>(h));
}

void KC_QUAD_SPRITE::fSetSizeF(float w, float h) {
    fSetWidth(w);
    fSetHeight(h);
}

// Corner 0 is the fixed point: the two right corners move and the left edge stays.
void KC_QUAD_SPRITE::fSetWidth(float w) {
    storage[1].x = storage[2].x = storage[0].x + w;
}

void KC_QUAD_SPRITE::fSetHeight(float h) {
    storage[2].y = storage[3].y = storage[0].y + h;
}

// Takes the region's size in pixels times the scale: a quarter of a 256-pixel texture with sx = 2
// gives a width of 128.
void KC_QUAD_SPRITE::fSetSizeFromRegion(float sx, float sy) {
    if (!texture) return;
    fSetSizeF((regionMax.x - regionMin.x) * static_cast<float>(texture->size.x) * sx,
              (regionMax.y - regionMin.y) * static_cast<float>(texture->size.y) * sy);
}

void KC_QUAD_SPRITE::fSetCorners(float, float, float x0, float y0, float x1, float y1) {
    storage[0].x = x0, storage[0].y = y0;
    storage[1].x = x1, storage[1].y = y0;
    storage[2].x = x1, storage[2].y = y1;
    storage[3].x = x0, storage[3].y = y1;
}

// Corner 0 goes to the bottom left and corner 1 to the top left, so the picture's top edge runs up
// the left side. Corners 0 and 1 then share x, and 0 and 3 share y, so fGetWidth and fGetHeight
// read 0 afterwards.
void KC_QUAD_SPRITE::fSetCornersTurned(float, float, float x0, float y0, float x1, float y1) {
    storage[1].x = x0, storage[1].y = y0;
    storage[2].x = x1, storage[2].y = y0;
    storage[3].x = x1, storage[3].y = y1;
    storage[0].x = x0, storage[0].y = y1;
}

void KC_QUAD_SPRITE::fSetCornerColors(KS_COLOR topLeft, KS_COLOR topRight, KS_COLOR bottomRight,
                                      KS_COLOR bottomLeft) {
    storage[0].color = topLeft;
    storage[1].color = topRight;
    storage[2].color = bottomRight;
    storage[3].color = bottomLeft;
}

KS_COLOR KC_QUAD_SPRITE::fGetVertexColor(int index) const {
    return index >= 0 && index < 4 ? storage[index].color : KS_COLOR();
}

// Takes left, top, right and bottom as fractions of the region, not of the texture: with a region
// from u 0.5 to 1, a = 0.5 gives u = 0.75. Values outside 0 to 1 reach beyond the region.
void KC_QUAD_SPRITE::fSetUv(float a, float b, float c, float d) {
    const float u0 = regionMin.x, v0 = regionMin.y;
    const float du = regionMax.x - regionMin.x, dv = regionMax.y - regionMin.y;
    auto set = [this](int i, float u, float v) {
        storage[i].u = u;
        storage[i].v = v;
    };
    // In a turned region the picture's vertical runs along u and its horizontal runs backwards
    // along v. For a region u 0 to 0.5, v 0 to 0.25 shown whole, corner 0 gets (0, 0.25), corner 1
    // (0, 0), corner 2 (0.5, 0) and corner 3 (0.5, 0.25).
    if (!rotated) {
        set(0, u0 + a * du, v0 + b * dv);
        set(1, u0 + c * du, v0 + b * dv);
        set(2, u0 + c * du, v0 + d * dv);
        set(3, u0 + a * du, v0 + d * dv);
    } else {
        set(0, u0 + b * du, v0 + (1 - a) * dv);
        set(1, u0 + b * du, v0 + (1 - c) * dv);
        set(2, u0 + d * du, v0 + (1 - c) * dv);
        set(3, u0 + d * du, v0 + (1 - a) * dv);
    }
}

void KC_QUAD_SPRITE::fSetUvPixels(int x0, int y0, int x1, int y1) {
    if (!texture || texture->size.x == 0 || texture->size.y == 0) return;
    // The pixels become fractions of the texture, which fSetUv then scales into the region: x = 64
    // of 256 is 0.25, and lands at u = 0.125 when the region spans u 0 to 0.5.
    fSetUv(texture->fToU(x0), texture->fToV(y0), texture->fToU(x1), texture->fToV(y1));
}

void KC_QUAD_SPRITE::fSetFrame(int columns, int rows, int index, bool resize) {
    if (columns < 1) columns = 1;
    if (rows < 1) rows = 1;
    const float cw = static_cast<float>(1.0 / columns), ch = static_cast<float>(1.0 / rows);
    // Frames are numbered row by row from 0. With 4 columns and 2 rows, index 5 is column 1, row
    // 1: a = 0.25, b = 0.5. The index is not limited, so 8 would start below the region.
    const float a = cw * static_cast<float>(index % columns);
    const float b = ch * static_cast<float>(index / columns);
    fSetUv(a, b, a + cw, b + ch);
    // Divides the current size, so a second call with resize shrinks the quad again.
    if (resize)
        fSetSize(static_cast<int>(fGetWidth() / static_cast<float>(columns)),
                 static_cast<int>((storage[2].y - storage[0].y) / static_cast<float>(rows)));
}

// Shows one texel per unit of size when the region is the whole texture: a quad 128 wide on a
// 256-pixel texture ends at fraction 0.5.
void KC_QUAD_SPRITE::fFitUvToSize() {
    if (!texture || texture->size.x == 0 || texture->size.y == 0) return;
    fSetUv(0, 0, std::trunc(fGetWidth()) / static_cast<float>(texture->size.x),
           std::trunc(fGetHeight()) / static_cast<float>(texture->size.y));
}

// Measures against the region instead of the texture: 96 units over a 64-pixel region end at 1.5.
// Region and texture need a non-zero extent, since both are divisors.
void KC_QUAD_SPRITE::fFitUvToRegion() {
    if (!texture) return;
    fSetUv(0, 0, fGetWidth() / ((regionMax.x - regionMin.x) * static_cast<float>(texture->size.x)),
           fGetHeight() / ((regionMax.y - regionMin.y) * static_cast<float>(texture->size.y)));
}

// Shifts the present coordinates, so repeated calls add up and the next fSetUv discards them. The
// amount is in texture fractions: u from 0.25 to 0.5 becomes 0.26 to 0.49 for 0.01, which also
// stands in for 0.
void KC_QUAD_SPRITE::fInsetUv(float amount) {
    if (amount == 0.0f) amount = 0.01f;
    storage[0].u += amount, storage[0].v += amount;
    storage[1].u -= amount, storage[1].v += amount;
    storage[2].u -= amount, storage[2].v -= amount;
    storage[3].u += amount, storage[3].v -= amount;
}

bool KC_QUAD_SPRITE::fAutoFilter() {
    const KOR::KS_TRANSFORM3 world = transform ? transform->fGetWorld() : KOR::KS_TRANSFORM3();
    // The comparison is exact and uses the world transform, so a scale of 1.0001 already selects
    // filter 3.
    if (world.rotation.z == 0.0f && world.scale.x == 1.0f && world.scale.y == 1.0f) {
        fSetFilter(0);
        return false;
    }
    fSetFilter(3);
    return true;
}

// Null gives the sprite a new transform of its own. Do not pass the one it already owns, as that
// is deleted first.
void KC_QUAD_SPRITE::fSetTransform(KOR::KS_TRANSFORM3* t) {
    if (ownsTransform) delete transform;
    if (t) {
        transform = t;
        ownsTransform = false;
    } else {
        transform = new KOR::KS_TRANSFORM3;
        ownsTransform = true;
    }
}

// Passing the transform the sprite owns does not delete it but hands its ownership to the caller.
void KC_QUAD_SPRITE::fUseTransform(KOR::KS_TRANSFORM3* t) {
    if (!t) return;
    if (ownsTransform && t != transform) delete transform;
    transform = t;
    ownsTransform = false;
}

void KC_QUAD_SPRITE::fPlacePivot(int code, float dx, float dy, float w, float h) {
    if (!transform || code < 0 || code > 8) return;
    const float fx[3] = {0.0f, w / 2, w};
    const float fy[3] = {0.0f, h / 2, h};
    // The code is row * 3 + column: code 5 with w = 64 and h = 32 is the right end of the middle
    // row, giving (dx + 64, dy + 16).
    transform->pivot.x = dx + fx[code % 3];
    transform->pivot.y = dy + fy[code / 3];
}

void KC_QUAD_SPRITE::fSetHotSpot(int code, float dx, float dy) {
    fPlacePivot(code, dx, dy, fGetWidth(), storage[3].y - storage[0].y);
}

// Takes the height from corner 2 instead of corner 3; the two agree on a rectangle but can differ
// after fDrawVertices.
void KC_QUAD_SPRITE::fSetHotSpotExtent(int code, float dx, float dy) {
    fPlacePivot(code, dx, dy, fGetWidth(), storage[2].y - storage[0].y);
}

void KC_QUAD_SPRITE::fDrawRegion(float x, float y, float a, float b, float c, float d, int w, int h) {
    if (transform) {
        transform->position.x = x;
        transform->position.y = y;
    }
    fSetUv(a, b, c, d);
    fSetSize(w, h);
    // Anchor 0 without offsets puts the pivot at (0, 0). Pivot, size and coordinates stay changed
    // after the draw.
    fSetHotSpot(0, 0, 0);
    fDrawWorld();
}

// Here u and v go straight into the vertices as texture coordinates, bypassing the region and its
// turned flag.
void KC_QUAD_SPRITE::fDrawVertices(float x0, float y0, float u0, float v0, KS_COLOR c0, float x1, float y1,
                                   float u1, float v1, KS_COLOR c1, float x2, float y2, float u2, float v2,
                                   KS_COLOR c2, float x3, float y3, float u3, float v3, KS_COLOR c3) {
    const float values[4][4] = {{x0, y0, u0, v0}, {x1, y1, u1, v1}, {x2, y2, u2, v2}, {x3, y3, u3, v3}};
    const KS_COLOR colors[4] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; ++i) {
        storage[i].x = values[i][0];
        storage[i].y = values[i][1];
        storage[i].u = values[i][2];
        storage[i].v = values[i][3];
        storage[i].color = colors[i];
    }
    fDraw();
}
