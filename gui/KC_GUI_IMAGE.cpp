// Image widget: building, presses and texture changes.
#include "gui/KC_GUI_IMAGE.h"

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

KC_GUI_IMAGE::KC_GUI_IMAGE(int32_t id, const std::string& textureName)
    : KC_GUI_OBJECT(id), textureName(textureName) {
    kind = GUI_KIND_IMAGE;
}

KC_GUI_IMAGE::KC_GUI_IMAGE(int32_t id, KS_TEXTURE* texture) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_IMAGE;
    fBuild(texture);
}

KC_GUI_IMAGE::~KC_GUI_IMAGE() {
    delete sprite;
    delete hotSpot;
}

void KC_GUI_IMAGE::fBuild(KS_TEXTURE* texture) {
    loaded = true;
    delete sprite;
    sprite = new KC_QUAD_SPRITE(texture, transform);
    delete hotSpot;
    hotSpot =
        new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, fGuiQuadWidth(sprite), fGuiQuadHeight(sprite));
    sprite->fSetHotSpot(anchor, 0.0f, 0.0f);
}

KS_GUI_RESULT* KC_GUI_IMAGE::fPress(int32_t code) {
    if (hotSpot == nullptr) return nullptr;
    result.code = fMouseIn(hotSpot) ? code : 0;
    return fResult();
}

void KC_GUI_IMAGE::fDraw() {
    if (sprite != nullptr) sprite->fDrawWorld();
}

void KC_GUI_IMAGE::fSetSize(int32_t w, int32_t h) {
    if (sprite != nullptr) sprite->fSetSize(w, h);
}

float KC_GUI_IMAGE::fGetWidth() {
    return fGuiQuadWidth(sprite);
}
float KC_GUI_IMAGE::fGetHeight() {
    return fGuiQuadHeight(sprite);
}

void KC_GUI_IMAGE::fLoadResources() {
    KS_TEXTURE* texture = fGuiGetTexture(textureName);
    if (loaded)
        sprite->fSetTexture(texture);
    else
        fBuild(texture);
}

void KC_GUI_IMAGE::fFreeResources() {
    fGuiFreeQuadTexture(sprite);
}

void KC_GUI_IMAGE::fSetTexture(const std::string& name) {
    if (sprite == nullptr) {
        textureName = name;
        return;
    }
    loaded = false;
    fFreeResources();
    textureName = name;
    fLoadResources();
}

void KC_GUI_IMAGE::fSetTextureObject(KS_TEXTURE* texture) {
    if (sprite != nullptr) sprite->fAssignTexture(texture, transform);
}

} // namespace KOR
