// Board cell: placement, verdicts, the delayed opening and the layered drawing.
#include "game/play/TG_ELEMENT.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_RENDER.h"
#include "game/play/TG_BOARD_LAYOUT.h"

#include <cmath>

namespace game {

namespace {

// Null while no renderer is alive, so cells can be built without one.
KS_TEXTURE* fDefaultTexture() {
    return kcRENDER_LIVE != nullptr ? kcRENDER_LIVE->fGetDefaultTexture() : nullptr;
}

constexpr float kcPARKED = -1000.0f; // where the revealed content waits out its delay

} // namespace

TG_ELEMENT::TG_ELEMENT(int type, int row, int col)
    : row(row), col(col), type(type), shown(type == kcCELL_LOCKED ? kcCELL_LOCKED : kcCELL_CLOSED),
      lockedTile(fDefaultTexture(), nullptr) {
    fParentVisuals();
}

// Hangs the pictures under the cell, so their local (0, 0) is the cell's position. Copying another
// animation over them brings its parent along, and this has to run again.
void TG_ELEMENT::fParentVisuals() {
    fillAnimation.fGetTransform()->parent = &transform;
    crossAnimation.fGetTransform()->parent = &transform;
    lockedTile.fGetTransform()->parent = &transform;
}

void TG_ELEMENT::fSetSize(KS_VECTOR2 newSize) {
    size = hitSize = newSize;
    fUpdateHitRect();
}

void TG_ELEMENT::fSetPosition(KS_VECTOR2 centre) {
    transform.fSetPosition(centre.x, centre.y, 0.0f);
    fUpdateHitRect();
}

// Needed after each change of size or position. A centre at x 100 with a width of 33 gives 83.5,
// cut to a corner at 83.
void TG_ELEMENT::fUpdateHitRect() {
    hitCorner.x = static_cast<int32_t>(std::trunc(transform.position.x - 0.5f * size.x));
    hitCorner.y = static_cast<int32_t>(std::trunc(transform.position.y - 0.5f * size.y));
}

int TG_ELEMENT::fHitTest(int button) const {
    if (blocked || (button != kcMOUSE_LEFT && button != kcMOUSE_RIGHT) || kcMOUSE_POS == nullptr) return 0;
    const float mx = static_cast<float>(kcMOUSE_POS->x), my = static_cast<float>(kcMOUSE_POS->y);
    const float left = static_cast<float>(hitCorner.x), top = static_cast<float>(hitCorner.y);
    // The edges count as inside: a corner at 83 and a width of 33 accept x from 83 to 116.
    if (mx < left || mx > left + hitSize.x || my < top || my > top + hitSize.y) return 0;
    return -109;
}

int TG_ELEMENT::fOpenAsFill(float delay) {
    return fOpen(delay, kcCELL_FILLED);
}

int TG_ELEMENT::fOpenAsCross(float delay) {
    return fOpen(delay, kcCELL_EMPTY);
}

// The verdict comes back at once, even when the reveal is delayed. The player's choice affects
// only that verdict: crossing a filled cell returns kcOPEN_WRONG and still reveals the fill.
// Opened and locked cells are left untouched.
int TG_ELEMENT::fOpen(float delay, int rightType) {
    if (fIsOpened() || type == kcCELL_LOCKED) return kcOPEN_NOTHING;
    openDelay = delay;
    // Set before the delay has run out, so the drawing already picks the content's layer; parking
    // the pictures far off the board keeps them unseen until then.
    shown = type;
    fillAnimation.fGetTransform()->fSetPosition(kcPARKED, kcPARKED, 0.0f);
    crossAnimation.fGetTransform()->fSetPosition(kcPARKED, kcPARKED, 0.0f);
    // Without a delay the reveal has to happen here, because fUpdate reveals only cells whose
    // delay is above zero.
    if (delay == 0.0f) fShowOpened(type);
    return type == rightType ? kcOPEN_RIGHT : kcOPEN_WRONG;
}

void TG_ELEMENT::fShowOpened(int code) {
    shown = code;
    fillAnimation.fGetTransform()->fSetPosition(0.0f, 0.0f, 0.0f);
    crossAnimation.fGetTransform()->fSetPosition(0.0f, 0.0f, 0.0f);
    if (type == kcCELL_FILLED) {
        fillAnimation.fPlay(0.0f);
        fillAnimation.fGetTransform()->parent = &transform;
    } else if (type == kcCELL_EMPTY) {
        crossAnimation.fPlay(0.0f);
        crossAnimation.fGetTransform()->parent = &transform;
    }
}

// Assigning the layout's animations replaces size, hot spot and parent, so all three are set again
// afterwards. The cell's size must already be known from fSetSize.
void TG_ELEMENT::fSetLook(const TG_BOARD_LAYOUT& layout) {
    fillAnimation = layout.yes;
    crossAnimation = layout.no;
    lockedTile.KC_MESH::fSetTexture(layout.locked.fGetTexture());
    // One effects file serves boards of every cell size: its pictures are drawn the size of a cell.
    fillAnimation.fSetSize(size.x, size.y);
    crossAnimation.fSetSize(size.x, size.y);
    lockedTile.fSetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    fillAnimation.fSetHotSpot(layout.yes.fGetHotSpot(), 0.0f, 0.0f);
    crossAnimation.fSetHotSpot(layout.no.fGetHotSpot(), 0.0f, 0.0f);
    lockedTile.fSetHotSpot(layout.locked.fGetHotSpot(), 0.0f, 0.0f);
    // The copies bring the layout's transforms; the visuals stay placed relative to the cell,
    // parked while an opening waits out its delay.
    fParentVisuals();
    if (fIsOpened() && openDelay > 0.0f) {
        fillAnimation.fGetTransform()->fSetPosition(kcPARKED, kcPARKED, 0.0f);
        crossAnimation.fGetTransform()->fSetPosition(kcPARKED, kcPARKED, 0.0f);
    }
    ping.fLoadTexture();
    ping.fSetSize(size.x, size.y);
}

// Belongs before fSetLook, which loads the ping's texture and fits it to the cell; a template
// copied in later would replace that size.
void TG_ELEMENT::fSetPing(const KOR_GF::G_ANIMATION& pingTemplate) {
    ping = pingTemplate;
    ping.fGetTransform()->parent = &transform;
}

void TG_ELEMENT::fUnloadTextures() {
    fillAnimation.fUnloadTexture();
    crossAnimation.fUnloadTexture();
    // The tile borrows the layout's texture, so it falls back to the default one instead of
    // unloading it.
    lockedTile.KC_MESH::fSetTexture(fDefaultTexture());
    ping.fUnloadTexture();
}

// Returns 1 only in the update that ends a delay. With a delay of 0.05 and a frame of 0.02 the
// rest is 0.03, 0.01, then below zero, so the third call reveals the cell. The animations do not
// advance while the delay runs.
int TG_ELEMENT::fUpdate() {
    if (openDelay > 0.0f) {
        openDelay -= kcFRAME_DT;
        if (openDelay > 0.0f) return 0;
        fShowOpened(type);
        return 1;
    }
    ping.fUpdate();
    fillAnimation.fUpdate();
    crossAnimation.fUpdate();
    return 0;
}

void TG_ELEMENT::fDrawFill() {
    if (shown == kcCELL_FILLED) fillAnimation.fDraw();
}

void TG_ELEMENT::fDrawCross() {
    if (shown == kcCELL_EMPTY) crossAnimation.fDraw();
}

void TG_ELEMENT::fDrawLocked() {
    // A block hides only what the player has not opened yet.
    if (shown == kcCELL_LOCKED || (blocked && shown == kcCELL_CLOSED)) lockedTile.fDrawWorld();
}

// A ping is seen only on a cell opened as filled; on other cells it may play without being drawn.
void TG_ELEMENT::fDrawPing() {
    if (shown == kcCELL_FILLED && ping.fIsPlaying()) ping.fDraw();
}

} // namespace game
