// Check boxes: the shared interface, the five-frame box and the iOS switch with its sliding knob.
// Each owns its pictures and hot spot; the switch also owns its knob's running move bot.
#pragma once

#include <string>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/KC_BOT_LIST.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KS_TEXTURED_QUAD.h"

namespace KOR {

class KC_GUI_CHECKBOX_INTERFACE : public KC_GUI_OBJECT {
public:
    using KC_GUI_OBJECT::KC_GUI_OBJECT;
    virtual bool fIsChecked() const = 0;
    virtual void fSetChecked(bool checked, bool instant) = 0;
};

class KC_GUI_CHECKBOX5 : public KC_GUI_CHECKBOX_INTERFACE {
public:
    KC_GUI_CHECKBOX5(int32_t id, const std::string& textureName);
    KC_GUI_CHECKBOX5(int32_t id, KS_TEXTURE* texture);
    explicit KC_GUI_CHECKBOX5(int32_t id);
    ~KC_GUI_CHECKBOX5() override;

    KS_GUI_RESULT* fOnMouseUp() override;
    KS_GUI_RESULT* fOnMouseDown() override;
    KS_GUI_RESULT* fOnMouseMove() override;
    void fDraw() override;
    // Before the first build the size is kept and applied by the build.
    void fSetSize(int32_t w, int32_t h) override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;
    bool fIsChecked() const override { return state == 3; }
    void fSetChecked(bool checked, bool instant) override;

    bool hoverChecked = false;
    bool pressed = false;
    KS_HOT_SPOT* hotSpot = nullptr;
    int32_t state = 0; // 0 normal, 1 hover, 2 pressed, 3 checked
    KS_TEXTURED_QUAD quad;

private:
    void fBuild(KS_TEXTURE* texture);
    void fShowCell(int32_t cell);
    int32_t pendingWidth = 0;
    int32_t pendingHeight = 0;
};

class KC_GUI_CHECKBOX_IOS : public KC_GUI_CHECKBOX_INTERFACE {
public:
    KC_GUI_CHECKBOX_IOS(int32_t id, const std::string& panelTextureName, const std::string& knobTextureName);
    KC_GUI_CHECKBOX_IOS(int32_t id, KS_TEXTURE* panelTexture, KS_TEXTURE* knobTexture);
    explicit KC_GUI_CHECKBOX_IOS(int32_t id);
    ~KC_GUI_CHECKBOX_IOS() override;

    KS_GUI_RESULT* fUpdate() override;
    KS_GUI_RESULT* fOnMouseDown() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;
    bool fIsChecked() const override { return checked; }
    // Before the first build the state is kept and the build places the knob for it. The last
    // state set wins: a knob still moving turns towards it (or jumps there when instant).
    void fSetChecked(bool checked, bool instant) override;

    KS_HOT_SPOT* hotSpot = nullptr;
    uint32_t knobIdle = 1;
    bool checked = true;
    int32_t checkedOffset = 0;
    int32_t uncheckedOffset = 0;
    KS_TEXTURED_QUAD panel;
    KS_TEXTURED_QUAD knob;
    KC_BOT_LIST bots;
    KS_EVENT knobArrived;

private:
    void fBuild(KS_TEXTURE* panelTexture, KS_TEXTURE* knobTexture);
    static int32_t fOnKnobArrived(void* target, void* sender);
};

} // namespace KOR
