// The picture of a textured widget: making, showing and drawing its sprite.
#include "gui/KS_TEXTURED_QUAD.h"

#include "core/KC_QUAD_SPRITE.h"

namespace KOR {

KS_TEXTURED_QUAD::~KS_TEXTURED_QUAD() {
    delete sprite;
}

KC_QUAD_SPRITE* KS_TEXTURED_QUAD::fMake(KS_TEXTURE* texture, KS_TRANSFORM3* transform) {
    delete sprite;
    sprite = new KC_QUAD_SPRITE(texture, transform);
    loaded = true;
    return sprite;
}

void KS_TEXTURED_QUAD::fShow(KS_TEXTURE* texture) {
    sprite->fSetTexture(texture);
}

void KS_TEXTURED_QUAD::fDraw() const {
    if (sprite != nullptr) sprite->fDrawWorld();
}

} // namespace KOR
