// Sprite: the quad, texture references through the repository, hot spots and the sprite XML.
#include "framework/G_SPRITE.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_GEOMETRY.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KS_POINT2.h"
#include "core/KS_VECTOR2.h"

#include <cmath>
#include <cstring>

namespace KOR_GF {

namespace {

// Top-left, top-right, bottom-right and top-left, bottom-right, bottom-left.
uint16_t sQuadIndices[6] = {0, 1, 2, 0, 2, 3};

} // namespace

// The default texture doubles as the mark for "no texture": fHasTexture compares against it.
// Without a renderer the mark is null.
KS_TEXTURE* G_SPRITE::fDefaultTexture() {
    return kcRENDER_LIVE != nullptr ? kcRENDER_LIVE->fGetDefaultTexture() : nullptr;
}

void G_SPRITE::fInitEmpty() {
    key.fClear();
    key.fSetBlending(true);
    key.fSetFilter(3);
    key.fSetTextured(true);
    key.fSetPrimitive(2);
}

G_SPRITE::G_SPRITE() {
    fInitEmpty();
    transform = new KOR::KS_TRANSFORM3;
    // This also builds the quad, which the size and texture coordinate setters write to without a
    // null check. The transform exists by now, so the hot spot can set its pivot.
    fSetTexture(fDefaultTexture());
}

G_SPRITE::G_SPRITE(const std::string& name) : G_SPRITE() {
    file = name;
}

G_SPRITE::G_SPRITE(pugi::xml_node node) : G_SPRITE() {
    // A derived override is not reached from a base constructor, so a derived class must read its
    // own elements itself.
    G_SPRITE::fLoadFromNode(node);
}

// The mesh base is built fresh rather than copied, so the two sprites never share a quad;
// fCopyFrom makes a new one.
G_SPRITE::G_SPRITE(const G_SPRITE& other) : KC_MESH() {
    fCopyFrom(other);
    if (other.fHasTexture()) G_SPRITE::fLoadTexture();
}

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other) {
    // Without this test, self-assignment would free the parts it is about to copy.
    if (this == &other) return *this;
    if (fHasTexture()) fUnloadTexture();
    fFreeParts();
    fCopyFrom(other);
    if (other.fHasTexture()) fLoadTexture();
    return *this;
}

G_SPRITE::~G_SPRITE() {
    // The texture goes back before the parts are freed, because fUnloadTexture ends in
    // fSetTexture, which would build a new quad if the old one were already gone.
    if (fHasTexture()) G_SPRITE::fUnloadTexture();
    fFreeParts();
}

void G_SPRITE::fFreeParts() {
    if (ownsTransform) delete transform;
    transform = nullptr;
    delete[] quad;
    quad = nullptr;
    // The mesh must not keep pointing at the deleted vertices.
    fSetGeometry(nullptr, 0, nullptr, 0);
}

void G_SPRITE::fCopyFrom(const G_SPRITE& other) {
    ownsTransform = other.ownsTransform;
    if (ownsTransform) {
        transform = new KOR::KS_TRANSFORM3;
        if (other.transform) *transform = *other.transform;
    } else {
        transform = other.transform;
    }
    key = other.key;
    file = other.file;
    width = other.width;
    height = other.height;
    hotSpot = other.hotSpot;
    // The size is copied before this call because the new quad is built from width and height. The
    // pointer starts as the default texture; the caller then takes a reference of its own.
    fSetTexture(fDefaultTexture());
}

void G_SPRITE::fLoadTexture() {
    // The first test keeps a repeated call from taking a second reference that fUnloadTexture
    // would not give back.
    if (fHasTexture() || file.empty() || kcRESOURCES == nullptr) return;
    fSetTexture(kcRESOURCES->fGetTexture(file));
}

void G_SPRITE::fUnloadTexture() {
    if (!fHasTexture()) return;
    // The release must precede fSetTexture, which overwrites the pointer. The size is kept, so a
    // texture loaded later is drawn at the old size.
    if (kcRESOURCES != nullptr) kcRESOURCES->fReleaseTexture(texture);
    fSetTexture(fDefaultTexture());
}

void G_SPRITE::fSetTexture(KS_TEXTURE* newTexture) {
    // Written directly: the mesh's own setter refuses a mesh without vertices.
    texture = newTexture;
    if (quad == nullptr) {
        quad = KC_MESH::fNewVertices(4);
        quad[1].x = quad[2].x = width;
        quad[2].y = quad[3].y = height;
        quad[1].u = quad[2].u = 1.0f;
        quad[2].v = quad[3].v = 1.0f;
        fSetGeometry(quad, 4, sQuadIndices, 6);
    }
    // One unset side is enough to replace both: after fSetWidth(50) alone, a 128 x 64 texture
    // makes the sprite 128 x 64.
    if (fHasTexture() && (width == -1.0f || height == -1.0f))
        fSetSize(static_cast<float>(texture->size.x), static_cast<float>(texture->size.y));
    fReapplyHotSpot();
}

bool G_SPRITE::fHasTexture() const {
    return texture != fDefaultTexture();
}

void G_SPRITE::fSetFile(const std::string& name) {
    if (!fHasTexture()) {
        file = name;
        return;
    }
    // The held texture is returned before the name changes, and fLoadTexture then fetches by the
    // new name. The sprite keeps its current size.
    fUnloadTexture();
    file = name;
    fLoadTexture();
}

void G_SPRITE::fSetWidth(float w) {
    width = w;
    quad[1].x = quad[2].x = w;
    fReapplyHotSpot();
}

void G_SPRITE::fSetHeight(float h) {
    height = h;
    quad[2].y = quad[3].y = h;
    fReapplyHotSpot();
}

void G_SPRITE::fSetSize(float w, float h) {
    width = w;
    height = h;
    quad[1].x = quad[2].x = w;
    quad[2].y = quad[3].y = h;
    fReapplyHotSpot();
}

void G_SPRITE::fSetHotSpot(int code, float dx, float dy) {
    hotSpot = code;
    if (transform == nullptr || code < 0 || code > 8) return;
    const float w = quad[1].x, h = quad[3].y;
    // Codes run row by row through a 3 x 3 grid. Code 5 is column 2, row 1, so a 100 x 40 quad
    // gets pivot (100, 20) plus the offset.
    const int column = code % 3, row = code / 3;
    transform->pivot.x = dx + w * 0.5f * static_cast<float>(column);
    transform->pivot.y = dy + h * 0.5f * static_cast<float>(row);
}

void G_SPRITE::fSetX(float x) {
    if (transform) transform->position.x = x;
}

void G_SPRITE::fSetY(float y) {
    if (transform) transform->position.y = y;
}

void G_SPRITE::fSetTransform(KOR::KS_TRANSFORM3* newTransform) {
    // Passing the transform already in use changes nothing, ownership included; otherwise an owned
    // one would be deleted and then used.
    if (newTransform == transform) return;
    if (ownsTransform) delete transform;
    // The pivot of the new transform is left as it is until the hot spot is next applied.
    transform = newTransform;
    ownsTransform = false;
}

void G_SPRITE::fSetUv(float left, float top, float right, float bottom) {
    quad[0].u = left, quad[0].v = top;
    quad[1].u = right, quad[1].v = top;
    quad[2].u = right, quad[2].v = bottom;
    quad[3].u = left, quad[3].v = bottom;
}

void G_SPRITE::fSetUvFromSize() {
    if (texture == nullptr || texture->size.x <= 0 || texture->size.y <= 0) return;
    // Fractions of a pixel are dropped. A quad 300 wide on a texture 100 wide ends at u = 3, three
    // repeats.
    const float w = std::trunc(quad[1].x - quad[0].x), h = std::trunc(quad[3].y - quad[0].y);
    fSetUv(0.0f, 0.0f, w / static_cast<float>(texture->size.x), h / static_cast<float>(texture->size.y));
}

void G_SPRITE::fSetCell(int cols, int rows, int index) {
    // Counts below 1 would lead to a division by zero.
    if (cols < 1) cols = 1;
    if (rows < 1) rows = 1;
    const float cellWidth = 1.0f / static_cast<float>(cols), cellHeight = 1.0f / static_cast<float>(rows);
    // In a 4 x 2 sheet, index 5 is column 1, row 1: left 0.25, top 0.5, right 0.5, bottom 1.
    const float left = static_cast<float>(index % cols) * cellWidth;
    const float top = static_cast<float>(index / cols) * cellHeight;
    fSetUv(left, top, left + cellWidth, top + cellHeight);
}

void G_SPRITE::fSetUvPixels(int left, int top, int right, int bottom) {
    if (texture == nullptr || texture->size.x <= 0 || texture->size.y <= 0) return;
    fSetUv(texture->fToU(left), texture->fToV(top), texture->fToU(right), texture->fToV(bottom));
}

bool G_SPRITE::fIsMouseOver() const {
    if (transform == nullptr || kcMOUSE_POS == nullptr) return false;
    const KOR::KS_TRANSFORM3 world = transform->fGetWorld();
    // Position less pivot is the upper left corner. An 80 x 40 sprite centred at (200, 100) has
    // pivot (40, 20) and covers 160 to 240 by 80 to 120, edges included.
    const float left = world.position.x - world.pivot.x, top = world.position.y - world.pivot.y;
    const float x = static_cast<float>(kcMOUSE_POS->x), y = static_cast<float>(kcMOUSE_POS->y);
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

void G_SPRITE::fDraw() {
    if (kcRENDER_LIVE == nullptr) return;
    // Without a transform the quad is submitted under whatever matrix the renderer already has.
    if (transform) kcRENDER_LIVE->fSetTransform(transform->fGetWorld());
    fSubmit();
}

int G_SPRITE::fLoadFromNode(pugi::xml_node node) {
    if (!node) return 0;
    // Only the name is stored here; a texture already held stays until it is unloaded.
    if (pugi::xml_node n = node.child("FILE")) file = n.child_value();
    if (pugi::xml_node n = node.child("HOT_SPOT")) fSetHotSpot(fHotSpotFromName(n.child_value()), 0.0f, 0.0f);
    if (pugi::xml_node n = node.child("POS")) {
        KS_VECTOR2 position(0.0f, 0.0f);
        position.fFromString(n.child_value());
        if (transform) transform->fSetPosition(position.x, position.y, 0.0f);
    }
    // Read after POS, so whatever it sets replaces the position from there.
    if (pugi::xml_node n = node.child("TRANSFORM")) {
        if (transform) transform->fFromString(n.child_value());
    }
    if (pugi::xml_node n = node.child("COLOR")) {
        KS_COLOR color;
        color.fFromString(n.child_value());
        fSetColor(color);
    }
    if (pugi::xml_node n = node.child("SIZE")) {
        KS_VECTOR2 size(0.0f, 0.0f);
        size.fFromString(n.child_value());
        // Reading the size after the hot spot works because fSetSize re-applies the stored code,
        // which fits the pivot to the final size.
        fSetSize(size.x, size.y);
    }
    return 1;
}

} // namespace KOR_GF
