// The framework's picture: one textured quad that knows its texture's resource name, its size,
// its anchor point (hot spot) and its transform, read from sprite XML. The name is kept apart
// from the texture: fLoadTexture takes one repository reference, fUnloadTexture gives it back;
// until then the sprite draws with the renderer's default texture. The sprite owns its quad and,
// unless it was given a transform, its transform. Textures may be loaded on the loader thread
// (the renderer queues the upload); drawing happens on the main thread.
#pragma once

#include "core/KC_MESH.h"
#include "core/KS_COLOR.h"
#include "gui/KS_HOT_SPOT.h"

#include <pugixml.hpp>

#include <string>

namespace KOR_GF {

class G_SPRITE : public KOR::KC_MESH {
public:
    G_SPRITE();
    explicit G_SPRITE(const std::string& file);
    explicit G_SPRITE(pugi::xml_node node);
    // Copies transform (a new one when the source owns its own, else the same pointer), key,
    // file, size and hot spot, not colour or texture rectangle; takes its own texture reference
    // when the source has a texture.
    G_SPRITE(const G_SPRITE& other);
    G_SPRITE& operator=(const G_SPRITE& other);
    virtual ~G_SPRITE();

    // Fetches the named texture while the sprite has none and the name is not empty.
    virtual void fLoadTexture();
    // Gives a held texture back and returns to the default texture.
    virtual void fUnloadTexture();
    // Reads FILE, HOT_SPOT, POS, TRANSFORM, COLOR and SIZE, each when present; 0 for a null node.
    virtual int fLoadFromNode(pugi::xml_node node);

    // Puts the texture on the quad (building the quad the first time); a sprite without a size
    // takes the texture's size. Re-applies the hot spot.
    void fSetTexture(KS_TEXTURE* newTexture);
    bool fHasTexture() const;
    // Exchanges a held texture at once; otherwise only stores the name.
    void fSetFile(const std::string& name);
    const std::string& fGetFile() const { return file; }

    float fGetWidth() const { return width; }
    float fGetHeight() const { return height; }
    void fSetWidth(float w);
    void fSetHeight(float h);
    void fSetSize(float w, float h);
    // The anchor code 0 (HS_UL) to 8 (HS_DR) plus an offset becomes the transform's pivot; a code
    // above 8 is stored and leaves the pivot alone. Every size or texture change re-applies the
    // stored code with offset (0, 0).
    void fSetHotSpot(int code, float dx, float dy);
    int fGetHotSpot() const { return hotSpot; }
    void fSetX(float x);
    void fSetY(float y);
    KOR::KS_TRANSFORM3* fGetTransform() const { return transform; }
    // Uses the given transform, which stays the caller's; an owned previous one is deleted.
    void fSetTransform(KOR::KS_TRANSFORM3* newTransform);
    bool fOwnsTransform() const { return ownsTransform; }

    void fSetColor(KS_COLOR color) { KC_MESH::fSetColor(color); }
    KS_COLOR fGetColor() const { return KC_MESH::fGetColor(); }
    // Texture coordinates of the corners: top-left (left, top) to bottom-right (right, bottom).
    void fSetUv(float left, float top, float right, float bottom);
    // One texel per pixel of the quad's current extent, so that a repeating key tiles the picture.
    void fSetUvFromSize();
    // Cell index of a cols x rows sheet, counted row by row.
    void fSetCell(int cols, int rows, int index);
    void fSetUvPixels(int left, int top, int right, int bottom);
    const KS_VERTEX* fGetQuad() const { return quad; }

    // The mouse inside the unrotated, unscaled rectangle at the world position less the pivot.
    bool fIsMouseOver() const;
    // The world transform becomes the current matrix and the quad joins the renderer's batch.
    void fDraw();

protected:
    static KS_TEXTURE* fDefaultTexture();

private:
    void fInitEmpty();
    void fCopyFrom(const G_SPRITE& other);
    void fFreeParts();
    void fReapplyHotSpot() { fSetHotSpot(hotSpot, 0.0f, 0.0f); }

    KS_VERTEX* quad = nullptr; // top-left, top-right, bottom-right, bottom-left
    std::string file;
    float width = -1.0f; // -1: the texture's
    float height = -1.0f;
    int hotSpot = HS_MID;
    bool ownsTransform = true;
};

} // namespace KOR_GF
