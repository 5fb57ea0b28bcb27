// The six sprites of a slider picture: making, cells and turn.
#include "gui/KS_CELL_SPRITES.h"

#include "core/KC_QUAD_SPRITE.h"

namespace KOR {

// Holds six sprites over one texture whose row of cells supplies the step buttons, thumb and caps;
// fMake must come before showing or turning them, which use the pointers unchecked, while
// destruction before it just deletes nulls.
KS_CELL_SPRITES::~KS_CELL_SPRITES() {
    for (KC_QUAD_SPRITE* s : fAll())
        delete s;
}

void KS_CELL_SPRITES::fMake(KS_TEXTURE* texture, KS_TRANSFORM3* minusPart, KS_TRANSFORM3* plusPart,
                            KS_TRANSFORM3* thumbPart, KS_TRANSFORM3* widget) {
    minus = new KC_QUAD_SPRITE(texture, minusPart);
    plus = new KC_QUAD_SPRITE(texture, plusPart);
    thumb = new KC_QUAD_SPRITE(texture, thumbPart);
    for (KC_QUAD_SPRITE** own : {&startCap, &endCap, &track}) {
        *own = new KC_QUAD_SPRITE(texture, nullptr);
        (*own)->fGetTransform()->parent = widget;
    }
}

void KS_CELL_SPRITES::fShowParts(int columns, int minusState, int plusState, int thumbState) {
    minus->fSetFrame(columns, 1, minusState, false);
    // Each part has three cells in a row, so a state must be 0 to 2: plusState 1 shows cell 4,
    // thumbState 2 cell 8.
    plus->fSetFrame(columns, 1, 3 + plusState, false);
    thumb->fSetFrame(columns, 1, 6 + thumbState, false);
}

void KS_CELL_SPRITES::fShowCaps(int columns) {
    startCap->fSetFrame(columns, 1, 9, false);
    endCap->fSetFrame(columns, 1, 11, false);
}

void KS_CELL_SPRITES::fRotate(float angle) {
    for (KC_QUAD_SPRITE* s : fAll())
        s->fGetTransform()->fSetRotationZ(angle);
}

} // namespace KOR
