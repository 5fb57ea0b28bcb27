// Push buttons: the five-frame button of the mouse passes and the two-frame button of the update pass.
// Each owns its picture and hot spot, built by the first load.
#pragma once

#include <string>

#include "gui/KC_GUI_OBJECT.h"
#include "gui/KS_TEXTURED_QUAD.h"

namespace KOR {

class KC_GUI_BUTTON5 : public KC_GUI_OBJECT {
public:
    KC_GUI_BUTTON5(int32_t id, const std::string& textureName);
    KC_GUI_BUTTON5(int32_t id, KS_TEXTURE* texture);
    explicit KC_GUI_BUTTON5(int32_t id);
    ~KC_GUI_BUTTON5() override;

    KS_GUI_RESULT* fOnMouseMove() override;
    KS_GUI_RESULT* fOnMouseDown() override;
    KS_GUI_RESULT* fOnMouseUp() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;

    void fSetNormal() { fSetState(0); }
    void fSetSelected() { fSetState(3); }
    void fSetDisabled() { fSetState(4); }
    bool fIsDisabled() const { return state == 4; }

    bool pressed = false;
    bool suppressClick = false;
    int32_t state = 0; // 0 normal, 1 hover, 2 pressed, 3 selected, 4 disabled; also the frame
    KS_TEXTURED_QUAD quad;
    KS_HOT_SPOT* hotSpot = nullptr;
    int32_t reserved = -1;

private:
    void fBuild(KS_TEXTURE* texture);
    void fSetState(int32_t s);
    void fShowFrame(int32_t frame);
};

class KC_GUI_BUTTON2 : public KC_GUI_OBJECT {
public:
    KC_GUI_BUTTON2(int32_t id, const std::string& textureName);
    KC_GUI_BUTTON2(int32_t id, KS_TEXTURE* texture);
    ~KC_GUI_BUTTON2() override;

    KS_GUI_RESULT* fUpdate() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;

    KS_TEXTURED_QUAD quad;
    KS_HOT_SPOT* hotSpot = nullptr;
    int32_t state = 0; // 0 up, 2 pressed

private:
    void fBuild(KS_TEXTURE* texture);
};

} // namespace KOR
