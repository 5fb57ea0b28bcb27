// Twelve-cell slider: a base slider drawn from a given texture that also polls in the update pass.
#pragma once

#include "gui/KC_BASESLIDER.h"
#include "gui/KS_CELL_SPRITES.h"

namespace KOR {

class KC_GUI_SLIDER12 : public KC_BASESLIDER {
public:
    KC_GUI_SLIDER12(int32_t id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end, float hotSpotRadius,
                    float buttonDistance, float minimum, float maximum, float step, float value);
    KC_GUI_SLIDER12(int32_t id, KS_TEXTURE* texture, KS_VECTOR2 start, KS_VECTOR2 end, float hotSpotRadius,
                    float minimum, float maximum, float step, float value);
    KC_GUI_SLIDER12(int32_t id, KS_TEXTURE* texture, float buttonDistance);
    ~KC_GUI_SLIDER12() override;

    KS_GUI_RESULT* fUpdate() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;
    void fSetPoints(float ax, float ay, float bx, float by);

    float cellWidth;
    float cellHeight;
    KS_VECTOR2 capOffset;
    KS_VECTOR2 startPt;
    KS_VECTOR2 startCapPos;
    KS_VECTOR2 middlePos;
    KS_VECTOR2 endCapPos;
    KS_VECTOR2 endPt;
    float trackLength = 0.0f;
    KS_TEXTURE* texture;
    KS_CELL_SPRITES sprites;

private:
    void fGeometry(KS_VECTOR2 start, KS_VECTOR2 end);
    void fBuild();
};

// Cell width of a texture cut into n cells (integer division), 0 for null.
float fGuiCellWidth(const KS_TEXTURE* texture, int n);

} // namespace KOR
