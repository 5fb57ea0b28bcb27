// Panels: hover, press and drag; building and laying out the one-texture and nine-slice plates.
#include "gui/KC_GUI_PANEL.h"

#include <algorithm>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_QUAD_SPRITE.h"
#include "gui/KC_GUI_HELPERS.h"
#include "gui/KS_HOT_SPOT.h"

namespace KOR {

// Turns mouse state into enter, leave, press, release and drag results for a rectangular plate,
// and draws that plate from one sprite or from nine. The three handlers share state: moving sets
// hover, a press needs hover and sets active and dragging, and a release needs both hover and
// active. Moving must therefore be handled before a press can register. The one-sprite panel takes
// its size from its texture; the nine-piece one keeps its corners at their own size and adapts the
// rest to the requested size.
KC_GUI_PANEL_BASE::KC_GUI_PANEL_BASE(int32_t id, bool movable) : KC_GUI_OBJECT(id), movable(movable) {}

KC_GUI_PANEL_BASE::~KC_GUI_PANEL_BASE() {
    delete onGrab;
    delete hotSpot;
}

KS_GUI_RESULT* KC_GUI_PANEL_BASE::fOnMouseMove() {
    result.code = 0;
    const bool inside = fMouseIn(hotSpot);
    // Comparing with the stored hover makes enter and leave fire once per crossing, not on each
    // move.
    if (inside && !hover) {
        fFire(onEnter);
        result.code = GUI_RESULT_ENTER;
        hover = true;
    } else if (!inside && hover) {
        fFire(onLeave);
        result.code = GUI_RESULT_LEAVE;
        hover = false;
    }
    if (dragging && movable) {
        // A drag whose release went to another widget ends once the button is seen up.
        const int32_t left = fGuiKeyState(kcMOUSE_LEFT);
        if (left == KC_INPUT::kcKEY_UP || left == KC_INPUT::kcKEY_RELEASED) {
            dragging = false;
        } else {
            fSetPosition(fMouseXf() - static_cast<float>(grabX), fMouseYf() - static_cast<float>(grabY),
                         0.0f);
            fFire(onGrab);
            // Replaces an enter or leave code set above; the event for that crossing has already
            // been fired.
            result.code = GUI_RESULT_GRAB;
        }
    }
    return fResult();
}

KS_GUI_RESULT* KC_GUI_PANEL_BASE::fOnMouseDown() {
    result.code = 0;
    if (!fGuiIsPressed(kcMOUSE_LEFT)) return nullptr;
    if (!hover) {
        // A press elsewhere takes the active flag away, so a later release over this panel does
        // not count as a click on it.
        active = false;
        return nullptr;
    }
    const KS_VECTOR2 p = transform->fGetPositionXY();
    dragging = true;
    active = true;
    // The grab point is kept relative to the panel so that it does not jump to the cursor: a panel
    // at 100, 50 pressed at 130, 60 stores 30, 10, and moving the mouse to 150, 70 puts it at 120,
    // 60.
    grabX = static_cast<int32_t>(fMouseXf() - p.x);
    grabY = static_cast<int32_t>(fMouseYf() - p.y);
    fFire(onDown);
    result.code = GUI_RESULT_DOWN;
    return &result;
}

KS_GUI_RESULT* KC_GUI_PANEL_BASE::fOnMouseUp() {
    result.code = 0;
    const bool released = fGuiIsReleased(kcMOUSE_LEFT);
    // The drag ends on release even with the cursor outside, whereas the UP result needs it
    // inside.
    if (released) dragging = false;
    if (!hover || !active || !released) return nullptr;
    fFire(onUp);
    result.code = GUI_RESULT_UP;
    return &result;
}

KC_GUI_PANEL::KC_GUI_PANEL(int32_t id, const std::string& textureName)
    : KC_GUI_PANEL_BASE(id, true), quad(textureName) {
    kind = GUI_KIND_PANEL;
}

KC_GUI_PANEL::KC_GUI_PANEL(int32_t id, KS_TEXTURE* texture) : KC_GUI_PANEL_BASE(id, true) {
    kind = GUI_KIND_PANEL;
    fBuild(texture);
}

KC_GUI_PANEL::KC_GUI_PANEL(int32_t id) : KC_GUI_PANEL_BASE(id, true) {
    kind = GUI_KIND_PANEL;
}

// Creates the sprite and a hot spot of the same size, replacing a width and height set earlier
// with those of the texture.
void KC_GUI_PANEL::fBuild(KS_TEXTURE* texture) {
    quad.fMake(texture, transform)->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    width = static_cast<int32_t>(quad.fWidth());
    height = static_cast<int32_t>(quad.fHeight());
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, transform, static_cast<float>(width),
                              static_cast<float>(height));
}

void KC_GUI_PANEL::fDraw() {
    quad.fDraw();
}

// Keeps the sprite and the hot spot at one size. Either may still be null before the build, and
// then just the numbers are stored.
void KC_GUI_PANEL::fSetSize(int32_t w, int32_t h) {
    width = w;
    height = h;
    if (quad.sprite != nullptr) {
        quad.sprite->fSetSize(w, h);
        quad.sprite->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    }
    if (hotSpot != nullptr) {
        hotSpot->fSetWidth(static_cast<float>(w));
        hotSpot->fSetHeight(static_cast<float>(h));
    }
}

// Read from the quad, not from the width field.
float KC_GUI_PANEL::fGetWidth() {
    return quad.fWidth();
}
float KC_GUI_PANEL::fGetHeight() {
    return quad.fHeight();
}

void KC_GUI_PANEL::fLoadResources() {
    // The quad does the loading and hands the texture to fBuild, so the constructor that takes a
    // name needs no texture.
    quad.fLoad([this](KS_TEXTURE* texture) { fBuild(texture); });
}

void KC_GUI_PANEL::fFreeResources() {
    quad.fFree();
}

void KC_GUI_PANEL::fSetTexture(KS_TEXTURE* texture) {
    if (quad.sprite == nullptr) return;
    quad.sprite->fSetTexture(texture);
    // The panel takes the new texture's size, dropping one set through fSetSize.
    fSetSize(fGuiTextureWidth(texture), fGuiTextureHeight(texture));
}

namespace {
// Indices into pieces and textureNames, row by row from the top left.
constexpr int TL = 0, TOP = 1, TR = 2, LEFT = 3, CENTRE = 4, RIGHT = 5, BL = 6, BOTTOM = 7, BR = 8;
} // namespace

KC_GUI_PANEL9::KC_GUI_PANEL9(int32_t id, const NAMES& textureNames)
    : KC_GUI_PANEL_BASE(id, false), textureNames(textureNames) {
    kind = GUI_KIND_PANEL9;
}

KC_GUI_PANEL9::KC_GUI_PANEL9(int32_t id, const TEXTURES& textures) : KC_GUI_PANEL_BASE(id, false) {
    kind = GUI_KIND_PANEL9;
    fBuild(textures);
}

KC_GUI_PANEL9::KC_GUI_PANEL9(int32_t id) : KC_GUI_PANEL_BASE(id, false) {
    kind = GUI_KIND_PANEL9;
    TEXTURES fallback;
    fallback.fill(fGuiDefaultTexture());
    // loaded stays false here, so layout and freeing skip these pieces until fLoadResources builds
    // the real ones.
    fMakePieces(fallback);
}

KC_GUI_PANEL9::~KC_GUI_PANEL9() {
    for (KC_QUAD_SPRITE* piece : pieces)
        delete piece;
    delete hotSpotTransform;
}

void KC_GUI_PANEL9::fSizeHotSpot() {
    if (hotSpot == nullptr) return;
    hotSpot->fSetWidth(static_cast<float>(width));
    hotSpot->fSetHeight(static_cast<float>(height));
    // The pivot belongs to a transform of the hot spot's own; on the widget's transform it would
    // affect the pieces as well.
    hotSpotTransform->fSetPivot(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0.0f);
}

void KC_GUI_PANEL9::fMakePieces(const TEXTURES& textures) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Lets a later build replace the pieces of an earlier one without leaking them.
        delete pieces[i];
        pieces[i] = new KC_QUAD_SPRITE(textures[i], nullptr);
    }
}

void KC_GUI_PANEL9::fBuild(const TEXTURES& textures) {
    // Set before the call to fLayout below, which returns at once while it is false.
    loaded = true;
    fMakePieces(textures);
    // The smallest size is two corners side by side: corners 16 wide give 32, which leaves a
    // centre of width 0.
    minWidth = static_cast<int32_t>(fGuiQuadWidth(pieces[TL]) + fGuiQuadWidth(pieces[TR]));
    minHeight = static_cast<int32_t>(fGuiQuadHeight(pieces[TL]) + fGuiQuadHeight(pieces[BL]));
    if (width == 0) width = minWidth;
    if (height == 0) height = minHeight;
    if (hotSpotTransform == nullptr) {
        hotSpotTransform = new KS_TRANSFORM3();
        hotSpotTransform->parent = transform;
    }
    delete hotSpot;
    hotSpot = new KS_HOT_SPOT(KS_HOT_SPOT::SHAPE_RECT, hotSpotTransform, 0.0f, 0.0f);
    fSizeHotSpot();
    for (KC_QUAD_SPRITE* piece : pieces)
        piece->fGetTransform()->parent = transform;
    fLayout();
}

void KC_GUI_PANEL9::fLayout() {
    if (!loaded) return;
    // What the corners leave over: a width of 200 with corners 16 wide gives 168 for the centre
    // and the top and bottom edges.
    const int32_t innerW = width - static_cast<int32_t>(fGuiQuadWidth(pieces[TL])) -
                           static_cast<int32_t>(fGuiQuadWidth(pieces[TR]));
    const int32_t innerH = height - static_cast<int32_t>(fGuiQuadHeight(pieces[TL])) -
                           static_cast<int32_t>(fGuiQuadHeight(pieces[BL]));
    pieces[CENTRE]->fSetSize(innerW, innerH);
    pieces[TOP]->fSetSize(innerW, static_cast<int>(fGuiQuadHeight(pieces[TOP])));
    pieces[BOTTOM]->fSetSize(innerW, static_cast<int>(fGuiQuadHeight(pieces[BOTTOM])));
    pieces[LEFT]->fSetSize(static_cast<int>(fGuiQuadWidth(pieces[LEFT])), innerH);
    pieces[RIGHT]->fSetSize(static_cast<int>(fGuiQuadWidth(pieces[RIGHT])), innerH);
    // The resized pieces need new texture coordinates so that their image repeats instead of
    // stretching; corners keep their size and need none.
    for (int i : {CENTRE, TOP, BOTTOM, LEFT, RIGHT})
        pieces[i]->fFitUvToSize();
    // Read after the resizing above, because the other eight pieces are placed around the centre's
    // new half size.
    const float hw = fGuiQuadWidth(pieces[CENTRE]) / 2.0f;
    const float hh = fGuiQuadHeight(pieces[CENTRE]) / 2.0f;
    pieces[CENTRE]->fSetHotSpot(HS_MID, 0.0f, 0.0f);
    // Each piece is held by the corner or edge that touches the centre. The offset moves the hold
    // point, not the piece, so a positive hw pushes the piece to the left.
    pieces[TL]->fSetHotSpot(HS_DR, hw, hh);
    pieces[TOP]->fSetHotSpot(HS_MD, 0.0f, hh);
    pieces[TR]->fSetHotSpot(HS_DL, -hw, hh);
    pieces[LEFT]->fSetHotSpot(HS_MR, hw, 0.0f);
    pieces[RIGHT]->fSetHotSpot(HS_ML, -hw, 0.0f);
    pieces[BL]->fSetHotSpot(HS_UR, hw, -hh);
    pieces[BOTTOM]->fSetHotSpot(HS_MU, 0.0f, -hh);
    pieces[BR]->fSetHotSpot(HS_UL, -hw, -hh);
}

void KC_GUI_PANEL9::fDraw() {
    for (KC_QUAD_SPRITE* piece : pieces)
        if (piece != nullptr) piece->fDrawWorld();
}

void KC_GUI_PANEL9::fSetSize(int32_t w, int32_t h) {
    // Without this clamp the inner width or height in fLayout would fall below 0.
    width = std::max(w, minWidth);
    height = std::max(h, minHeight);
    fLayout();
    fSizeHotSpot();
}

void KC_GUI_PANEL9::fLoadResources() {
    TEXTURES textures;
    for (size_t i = 0; i < textures.size(); ++i)
        textures[i] = fGuiGetTexture(textureNames[i]);
    if (loaded) {
        for (size_t i = 0; i < pieces.size(); ++i)
            pieces[i]->fSetTexture(textures[i]);
        return;
    }
    fBuild(textures);
    // Corners clamp; the edges repeat along their length and the centre both ways.
    for (int i : {TOP, BOTTOM})
        pieces[i]->fSetAddressMode(1);
    for (int i : {LEFT, RIGHT})
        pieces[i]->fSetAddressMode(2);
    pieces[CENTRE]->fSetAddressMode(3);
}

void KC_GUI_PANEL9::fFreeResources() {
    // Pieces made by the constructor that takes just an id hold the default texture, which was not
    // fetched by name and is not given back here.
    if (!loaded) return;
    for (KC_QUAD_SPRITE* piece : pieces)
        fGuiFreeQuadTexture(piece);
}

} // namespace KOR
