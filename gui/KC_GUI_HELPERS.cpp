// Shared helpers of the widgets: the repository, the default texture and quad sizes.
#include "gui/KC_GUI_HELPERS.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"

namespace KOR {

// Gives the widgets access to textures and quad sizes that tolerates null pointers. Named textures
// come from kcRESOURCES and go back to it, while the renderer's default texture stands in when
// there is no repository or once a widget has freed its picture.
KS_TEXTURE* fGuiDefaultTexture() {
    return kcRENDER_LIVE != nullptr ? kcRENDER_LIVE->fGetDefaultTexture() : nullptr;
}

KS_TEXTURE* fGuiGetTexture(const std::string& name) {
    return kcRESOURCES != nullptr ? kcRESOURCES->fGetTexture(name) : fGuiDefaultTexture();
}

void fGuiReleaseTexture(KS_TEXTURE* texture) {
    if (kcRESOURCES != nullptr && texture != nullptr) kcRESOURCES->fReleaseTexture(texture);
}

void fGuiReleaseResource(void* data) {
    if (data != nullptr) fFireEvent(kcEVENT_RELEASE_RESOURCE, data);
}

int fGuiTextureWidth(const KS_TEXTURE* texture) {
    return texture != nullptr ? texture->size.x : 0;
}
int fGuiTextureHeight(const KS_TEXTURE* texture) {
    return texture != nullptr ? texture->size.y : 0;
}

float fGuiQuadWidth(KC_QUAD_SPRITE* quad) {
    if (quad == nullptr) return 0.0f;
    return quad->fGetVertex(1)->x - quad->fGetVertex(0)->x;
}

float fGuiQuadHeight(KC_QUAD_SPRITE* quad) {
    if (quad == nullptr) return 0.0f;
    return quad->fGetVertex(2)->y - quad->fGetVertex(0)->y;
}

int32_t fGuiTrunc(float v) {
    // NaN is the only value unequal to itself, and it would slip past both range tests below.
    if (!(v == v)) return 0;
    // As a float the constant rounds up to 2147483648, so everything from there on must be caught
    // before the cast, which would be undefined for it.
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

void fGuiFreeQuadTexture(KC_QUAD_SPRITE* quad) {
    if (quad == nullptr) return;
    KS_TEXTURE* fallback = fGuiDefaultTexture();
    // The default texture belongs to the renderer and must not go to the repository. The test also
    // makes a second free do nothing.
    if (quad->fGetTexture() == fallback) return;
    fGuiReleaseTexture(quad->fGetTexture());
    quad->fSetTexture(fallback);
}

} // namespace KOR
