// The six sprites of a slider picture cut from a row of texture cells: the step buttons and the
// thumb on the part transforms, the caps and the track on transforms of their own.
#pragma once

#include <array>

class KC_QUAD_SPRITE;
struct KS_TEXTURE;

namespace KOR {

struct KS_TRANSFORM3;

struct KS_CELL_SPRITES {
    KS_CELL_SPRITES() = default;
    ~KS_CELL_SPRITES();
    KS_CELL_SPRITES(const KS_CELL_SPRITES&) = delete;
    KS_CELL_SPRITES& operator=(const KS_CELL_SPRITES&) = delete;

    // The caps' and the track's transforms get the widget's transform as parent.
    void fMake(KS_TEXTURE* texture, KS_TRANSFORM3* minusPart, KS_TRANSFORM3* plusPart,
               KS_TRANSFORM3* thumbPart, KS_TRANSFORM3* widget);
    // Cells of a row of the given columns: the minus state, 3 + the plus state, 6 + the thumb state.
    void fShowParts(int columns, int minusState, int plusState, int thumbState);
    // Cells 9 and 11.
    void fShowCaps(int columns);
    void fRotate(float angle);
    // In drawing order: caps, track, buttons, thumb.
    std::array<KC_QUAD_SPRITE*, 6> fAll() const { return {startCap, endCap, track, minus, plus, thumb}; }

    KC_QUAD_SPRITE* minus = nullptr;
    KC_QUAD_SPRITE* plus = nullptr;
    KC_QUAD_SPRITE* thumb = nullptr;
    KC_QUAD_SPRITE* startCap = nullptr;
    KC_QUAD_SPRITE* endCap = nullptr;
    KC_QUAD_SPRITE* track = nullptr;
};

} // namespace KOR
