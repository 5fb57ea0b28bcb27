// The picture of a textured widget: one quad sprite on a texture that the resource repository
// gives by name. The textured widgets forward their width, height, load and free to it. It owns
// the sprite; the texture reference a load takes is given back by fFree, never by the destructor
// (owners free a tree's resources before destroying it). Main thread only.
#pragma once

#include <string>
#include <utility>

#include "gui/KC_GUI_HELPERS.h"

struct KS_TEXTURE;
class KC_QUAD_SPRITE;

namespace KOR {

struct KS_TRANSFORM3;

struct KS_TEXTURED_QUAD {
    KS_TEXTURED_QUAD() = default;
    explicit KS_TEXTURED_QUAD(std::string textureName) : textureName(std::move(textureName)) {}
    ~KS_TEXTURED_QUAD();
    KS_TEXTURED_QUAD(const KS_TEXTURED_QUAD&) = delete;
    KS_TEXTURED_QUAD& operator=(const KS_TEXTURED_QUAD&) = delete;

    // A new sprite on the texture at its pixel size, in place of any earlier one, on the transform
    // (null: one of the sprite's own); the quad counts as loaded from then on.
    KC_QUAD_SPRITE* fMake(KS_TEXTURE* texture, KS_TRANSFORM3* transform);
    // One reference of the named texture (the renderer's default one when the repository has none).
    KS_TEXTURE* fFetch() const { return fGuiGetTexture(textureName); }
    // Puts the texture on the loaded sprite.
    void fShow(KS_TEXTURE* texture);
    // Fetches the texture: a loaded quad shows it; before that, build(texture) makes the sprite.
    template <class BUILD> void fLoad(BUILD build) {
        KS_TEXTURE* texture = fFetch();
        if (loaded)
            fShow(texture);
        else
            build(texture);
    }
    // Gives the texture back and puts the default texture on the sprite.
    void fFree() { fGuiFreeQuadTexture(sprite); }
    // Draws the sprite with its world transform; nothing before the build.
    void fDraw() const;
    // The sprite's size; 0 before the build.
    float fWidth() const { return fGuiQuadWidth(sprite); }
    float fHeight() const { return fGuiQuadHeight(sprite); }

    std::string textureName;
    KC_QUAD_SPRITE* sprite = nullptr;
    bool loaded = false;
};

} // namespace KOR
