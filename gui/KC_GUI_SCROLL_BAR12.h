// Scroll bar: a passive picture of a scroll bar cut from a 12-cell texture, with debug dots.
#pragma once

#include "core/KS_VECTOR2.h"
#include "gui/KC_GUI_OBJECT.h"
#include "gui/KS_CELL_SPRITES.h"

namespace KOR {

class KC_GUI_SCROLL_BAR12 : public KC_GUI_OBJECT {
public:
    KC_GUI_SCROLL_BAR12(int32_t id, KS_TEXTURE* texture);
    ~KC_GUI_SCROLL_BAR12() override;

    void fDraw() override;

    KS_TEXTURE* texture;
    int32_t minusState = 0;
    int32_t plusState = 0;
    int32_t thumbState = 0;
    KS_CELL_SPRITES sprites;
    KS_VECTOR2 startCapOffset;
    KS_VECTOR2 direction;
    KS_HOT_SPOT* minusHotSpot;
    KS_HOT_SPOT* plusHotSpot;
    KS_HOT_SPOT* thumbHotSpot;
    KS_TRANSFORM3* minusTransform;
    KS_TRANSFORM3* plusTransform;
    KS_TRANSFORM3* thumbTransform;

private:
    void fBuild(KS_TEXTURE* texture);
};

} // namespace KOR
