// The sprite-drawn tile.
#include "game/screens/TG_PAGE_ITEM.h"

#include "SERVICE/KC_INPUT.h"
#include "core/KC_FONT.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_RENDER.h"
#include "framework/G_PAGES_ITEM.h"
#include "game/app/TG_GETTERS.h"

namespace game {

// Draws a tile from a background strip of three cells, an optional picture and a text, and answers
// the messages sent to it. The background is the anchor: position, parent, size, hit area and text
// origin come from it, so a tile without one draws nothing, measures 0 and cannot be hit.
// fLoadResources narrows the background to one cell, and the width answer and hit test rely on
// that afterwards. The state chooses the cells and whether the picture appears.
TG_PAGE_ITEM::TG_PAGE_ITEM(pugi::xml_node node, int index) {
    id = index;
    if (pugi::xml_attribute file = node.attribute("background"))
        background = std::make_unique<KOR_GF::G_SPRITE>(std::string(file.value()));
    if (pugi::xml_attribute file = node.attribute("picture")) {
        picture = std::make_unique<KOR_GF::G_SPRITE>(std::string(file.value()));
        picture->fGetTransform()->fSetPosition(node.attribute("pic_shift_x").as_float(),
                                               node.attribute("pic_shift_y").as_float(), 0.0f);
        // The picture's shift is thus relative to the background, and moving the background moves
        // both.
        if (background) picture->fGetTransform()->parent = background->fGetTransform();
    }
    textShiftX = node.attribute("text_shift_x").as_int();
    textShiftY = node.attribute("text_shift_y").as_int();
    if (pugi::xml_attribute name = node.attribute("font")) font = fGetFonts().fGet(name.value());
    fSetState(STATE_LOCKED);
}

int TG_PAGE_ITEM::fOnMessage(int code, int a, int b, int, void* data) {
    switch (code) {
    case MSG_TICK:
        return fUpdate();
    case MSG_DRAW:
        fDraw();
        return -1;
    case MSG_SET_POSITION:
        // Both coordinates arrive as the bit patterns of floats inside integers, so a plain
        // conversion would give wrong positions.
        if (background)
            background->fGetTransform()->fSetPosition(KOR_GF::fBitsFloat(a), KOR_GF::fBitsFloat(b), 0.0f);
        return 1;
    case MSG_GET_WIDTH:
        return background ? static_cast<int>(background->fGetWidth()) : 0;
    case MSG_GET_HEIGHT:
        return background ? static_cast<int>(background->fGetHeight()) : 0;
    case MSG_SET_HOT_SPOT:
        if (background) background->fSetHotSpot(KOR_GF::fDataInt(data), 0.0f, 0.0f);
        if (picture) picture->fSetHotSpot(KOR_GF::fDataInt(data), 0.0f, 0.0f);
        return -1;
    case MSG_SET_PARENT:
        // Only the background needs the new parent, since the picture already hangs under it. The
        // pointer is kept, so that transform has to outlive its use here.
        if (background) background->fGetTransform()->parent = static_cast<KOR::KS_TRANSFORM3*>(data);
        return -1;
    case MSG_MOUSE_DOWN:
        return fOnMouseDown(KOR_GF::fDataInt(data));
    case MSG_MOUSE_UP:
        return fOnMouseUp(KOR_GF::fDataInt(data));
    case MSG_MOUSE_MOVE:
        return fOnMouseMove();
    case MSG_LOAD_RESOURCES:
        fLoadResources();
        return 1;
    case MSG_UNLOAD_RESOURCES:
        fUnloadResources();
        return 1;
    case MSG_SET_STATE:
        fSetState(KOR_GF::fDataInt(data));
        return -1;
    case 53:
        return 0;
    default:
        return -1;
    }
}

void TG_PAGE_ITEM::fLoadResources() {
    if (background) {
        background->fLoadTexture();
        // The width comes from the texture and not from the sprite, so loading again gives the
        // same result: a strip 300 wide always gives 100, never a third of 100.
        if (background->fHasTexture())
            background->fSetSize(static_cast<float>(background->fGetTexture()->size.x / 3),
                                 background->fGetHeight());
    }
    if (picture) picture->fLoadTexture();
    fSetState(state);
}

void TG_PAGE_ITEM::fUnloadResources() {
    if (background) background->fUnloadTexture();
    if (picture) picture->fUnloadTexture();
}

void TG_PAGE_ITEM::fSetState(int32_t value) {
    // A value out of range is ignored and the old state stays.
    if (background && value >= STATE_LOCKED && value <= STATE_NEXT) state = value;
}

KS_VECTOR2 TG_PAGE_ITEM::fGetWorldXY() const {
    if (!background) return {0.0f, 0.0f};
    return background->fGetTransform()->fGetWorld().fGetPositionXY();
}

void TG_PAGE_ITEM::fDraw() {
    if (!background) return;
    // A locked tile is drawn twice, cell 0 first and cell 2 over it, and its picture is left out.
    if (state == STATE_LOCKED) {
        background->fSetCell(3, 1, 0);
        background->fDraw();
        background->fSetCell(3, 1, 2);
        background->fDraw();
    } else {
        background->fSetCell(3, 1, state == STATE_NEXT ? 1 : 0);
        background->fDraw();
        if (picture) picture->fDraw();
    }
    // Reached in each state, so a locked tile shows its text too.
    if (text.empty() || font == nullptr) return;
    const KS_VECTOR2 p = fGetWorldXY();
    // The font comes from the common font library, where other users may have changed its colour
    // and alignment, so both are set before each drawing.
    font->fSetColor(KS_COLOR(0xFFFFFFFFu));
    font->alignment = 1;
    font->fDrawTextW(static_cast<int>(textShiftX + p.x), static_cast<int>(textShiftY + p.y), text.c_str());
}

bool TG_PAGE_ITEM::fHitTest() const {
    if (!background || kcMOUSE_POS == nullptr) return false;
    const KS_VECTOR2 p = fGetWorldXY();
    // The halves are cut to whole numbers and the background is taken as centred on its position.
    // A width of 101 gives 50, so at x 200 the hits run from 150 to 250, both included.
    const int hw = static_cast<int>(background->fGetWidth() * 0.5f);
    const int hh = static_cast<int>(background->fGetHeight() * 0.5f);
    const float mx = static_cast<float>(kcMOUSE_POS->x);
    const float my = static_cast<float>(kcMOUSE_POS->y);
    return p.x - hw <= mx && mx <= p.x + hw && p.y - hh <= my && my <= p.y + hh;
}

int TG_PAGE_ITEM::fOnMouseUp(int button) {
    // A release of another button, or one outside the tile, answers -1 like an unhandled message.
    return button == 1 && fHitTest() ? RESULT_STOP : -1;
}

} // namespace game
