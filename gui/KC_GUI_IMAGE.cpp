// Image widget: building, presses and texture changes.
#include "gui/KC_GUI_IMAGE.h"

#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Shows one texture on a quad and reports mouse presses and releases over it. A widget made from a
// name has no sprite or hot spot until fLoadResources leads to fBuild, while one made from a
// texture is built at once.
KC_GUI_IMAGE::KC_GUI_IMAGE(int32_t id, const std::string& textureName)
    : KC_GUI_OBJECT(id), quad(textureName) {
    kind = GUI_KIND_IMAGE;
}

KC_GUI_IMAGE::KC_GUI_IMAGE(int32_t id, KS_TEXTURE* texture) : KC_GUI_OBJECT(id) {
    kind = GUI_KIND_IMAGE;
    fBuild(texture);
}

KC_GUI_IMAGE::~KC_GUI_IMAGE() {
    delete hotSpot;
}

void KC_GUI_IMAGE::fBuild(KS_TEXTURE* texture) {
    // The quad comes first, because the hot spot takes its width and height from it.
    KC_QUAD_SPRITE* sprite = quad.fMake(texture, transform);
    delete hotSpot;
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, quad.fWidth(), quad.fHeight());
    sprite->fSetHotSpot(anchor, 0.0f, 0.0f);
}

KS_GUI_RESULT* KC_GUI_IMAGE::fPress(int32_t code) {
    if (hotSpot == nullptr) return nullptr;
    // A press outside writes 0, so the code of an earlier press does not linger in result.
    result.code = fMouseIn(hotSpot) ? code : 0;
    return fResult();
}

void KC_GUI_IMAGE::fDraw() {
    quad.fDraw();
}

void KC_GUI_IMAGE::fSetSize(int32_t w, int32_t h) {
    if (quad.sprite != nullptr) quad.sprite->fSetSize(w, h);
}

float KC_GUI_IMAGE::fGetWidth() {
    return quad.fWidth();
}
float KC_GUI_IMAGE::fGetHeight() {
    return quad.fHeight();
}

void KC_GUI_IMAGE::fLoadResources() {
    quad.fLoad([this](KS_TEXTURE* texture) { fBuild(texture); });
}

void KC_GUI_IMAGE::fFreeResources() {
    quad.fFree();
}

void KC_GUI_IMAGE::fSetTexture(const std::string& name) {
    if (quad.sprite == nullptr) {
        quad.textureName = name;
        return;
    }
    // The old texture is freed while the old name still stands, and the new name must be in place
    // before fLoadResources.
    quad.loaded = false;
    fFreeResources();
    quad.textureName = name;
    fLoadResources();
}

void KC_GUI_IMAGE::fSetTextureObject(KS_TEXTURE* texture) {
    if (quad.sprite != nullptr) quad.sprite->fAssignTexture(texture, transform);
}

} // namespace KOR
