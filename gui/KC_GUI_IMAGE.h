// Image widget: one anchored texture that reports presses and releases over it, in the pass that
// saw them only (an update pass reports nothing, so widgets after a full-size background image
// still get theirs). It owns its picture and hot spot.
#pragma once

#include <string>

#include "gui/KC_GUI_OBJECT.h"
#include "gui/KS_HOT_SPOT.h"
#include "gui/KS_TEXTURED_QUAD.h"

namespace KOR {

class KC_GUI_IMAGE : public KC_GUI_OBJECT {
public:
    KC_GUI_IMAGE(int32_t id, const std::string& textureName);
    KC_GUI_IMAGE(int32_t id, KS_TEXTURE* texture);
    ~KC_GUI_IMAGE() override;

    KS_GUI_RESULT* fOnMouseDown() override { return fPress(GUI_RESULT_DOWN); }
    KS_GUI_RESULT* fOnMouseUp() override { return fPress(GUI_RESULT_UP); }
    void fDraw() override;
    void fSetSize(int32_t w, int32_t h) override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;

    // The anchor takes effect at the next build.
    void fSetHotSpot(int32_t anchor) { this->anchor = anchor; }
    void fSetTexture(const std::string& name);
    void fSetTextureObject(KS_TEXTURE* texture);

    int32_t anchor = HS_MID;
    KS_TEXTURED_QUAD quad; // its texture name may be written before the first load
    KS_HOT_SPOT* hotSpot = nullptr;

private:
    void fBuild(KS_TEXTURE* texture);
    KS_GUI_RESULT* fPress(int32_t code);
};

} // namespace KOR
