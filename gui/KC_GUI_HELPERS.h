// Shared helpers of the widgets: textures through the repository, quad sizes.
#pragma once

#include <cstdint>
#include <string>

struct KS_TEXTURE;
class KC_QUAD_SPRITE;

namespace KOR {

// The repository's texture of that name (one reference), or the renderer's default texture.
KS_TEXTURE* fGuiGetTexture(const std::string& name);
// Gives one reference back; the default texture and null are ignored.
void fGuiReleaseTexture(KS_TEXTURE* texture);
// The renderer's default texture, null without a renderer.
KS_TEXTURE* fGuiDefaultTexture();
// Releases a loaded resource by its data through the engine's release event.
void fGuiReleaseResource(void* data);
// Pixel size of a texture, 0 for null.
int fGuiTextureWidth(const KS_TEXTURE* texture);
int fGuiTextureHeight(const KS_TEXTURE* texture);
// Width (vertex 1 x - vertex 0 x) and height (vertex 2 y - vertex 0 y) of a quad, 0 for null.
float fGuiQuadWidth(KC_QUAD_SPRITE* quad);
float fGuiQuadHeight(KC_QUAD_SPRITE* quad);
// The float truncated toward zero, saturated at the 32-bit range; NaN gives 0. Geometry read from
// XML can be any float.
int32_t fGuiTrunc(float v);
// Gives the quad's texture back and puts the default texture on it (the free step of a widget).
void fGuiFreeQuadTexture(KC_QUAD_SPRITE* quad);

} // namespace KOR
