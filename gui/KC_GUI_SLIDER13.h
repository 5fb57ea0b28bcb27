// Thirteen-cell slider: a base slider drawn from a named texture, with a fill up to the thumb.
#pragma once

#include <array>
#include <string>

#include "gui/KC_BASESLIDER.h"
#include "gui/KS_CELL_SPRITES.h"

class KC_QUAD_SPRITE;

namespace KOR {

class KC_GUI_SLIDER13 : public KC_BASESLIDER {
public:
    KC_GUI_SLIDER13(int32_t id, const std::string& textureName, KS_VECTOR2 start, KS_VECTOR2 end,
                    float hotSpotRadius, float buttonDistance, float minimum, float maximum, float step,
                    float value);
    KC_GUI_SLIDER13(int32_t id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end, float hotSpotRadius,
                    float buttonDistance, float minimum, float maximum, float step, float value);
    explicit KC_GUI_SLIDER13(int32_t id);
    ~KC_GUI_SLIDER13() override;

    KS_GUI_RESULT* fUpdate() override { return nullptr; }
    KS_GUI_RESULT* fOnMouseUp() override;
    KS_GUI_RESULT* fOnMouseDown() override;
    KS_GUI_RESULT* fOnMouseMove() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fLoadResources() override;
    void fFreeResources() override;
    void fSetValue(float v) override;

    // Start and end in the parent's frame; nothing before the build.
    void fSetPoints(KS_VECTOR2 start, KS_VECTOR2 end);
    void fUpdateFill();

    std::string textureName;
    KS_TEXTURE* texture;
    KS_CELL_SPRITES sprites; // null until built
    KC_QUAD_SPRITE* fillSprite = nullptr;
    float cellWidth = 0.0f;
    float cellHeight = 0.0f;
    KS_VECTOR2 capOffset;
    KS_VECTOR2 startCapPos;
    KS_VECTOR2 middlePos;
    KS_VECTOR2 endCapPos;
    KS_VECTOR2 fillPos;
    float fillLength = 0.0f;
    float travelLength = 0.0f;
    bool built = false;

private:
    void fBuild(KS_TEXTURE* texture);
    void fShowParts() { sprites.fShowParts(13, minusState, plusState, thumbState); }
    // The six sprites and the fill.
    std::array<KC_QUAD_SPRITE*, 7> fAllSprites() const;
    KS_GUI_RESULT* fAfterPass(KS_GUI_RESULT* r);
    // Every part at the slider's angle; the track a quarter turn more (+1) or less (-1).
    void fTurn(float trackQuarter);
};

} // namespace KOR
