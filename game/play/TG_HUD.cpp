/*
 * Builds, places and draws the level's surrounding picture from the nodes of ambient.xml. A load
 * copies the board layout's numbers into a geometry struct and hands each piece its own node,
 * stopping at the first piece that fails. Texture loading comes after that, because the frame, the
 * bars and the error slots take their final sizes there from geometry and image sizes together.
 * Drawing is split into separate calls so that the owner can put the board between the layers.
 * Only the error panel changes with time: its marks wait in a queue and the frame update moves
 * them one by one to the visible list.
 */
#include "game/play/TG_HUD.h"

#include "core/KC_GEOMETRY.h"
#include "core/KC_TIMER.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_XML_NUMBERS.h"
#include "game/play/TG_BOARD_LAYOUT.h"
#include "game/play/TG_PLAY_FILES.h"
#include "gui/KS_HOT_SPOT.h"

namespace game {

namespace {

// Size of an ear's background measured away from the board's edge; its length along the edge comes
// from the board.
constexpr float EAR_DEPTH = 130.0f;
constexpr float QUARTER_TURN = -1.5707964f;

// An element with neither attributes nor children counts as missing, so a bare border tag fails
// the load just as an absent one does.
bool fIsEmpty(pugi::xml_node node) {
    return !node || (!node.first_child() && !node.first_attribute());
}

// Only the attribute's presence is checked; when it is missing, out keeps its old value.
bool fReadPoint(pugi::xml_node node, const char* name, KS_POINT2& out) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return false;
    out.fFromString(a.value());
    return true;
}

} // namespace

TG_HUD_GEOMETRY TG_HUD_GEOMETRY::fFrom(const TG_BOARD_LAYOUT& layout) {
    TG_HUD_GEOMETRY g;
    g.cellSize = layout.elSize;
    g.shiftBlock = layout.shiftBlock;
    g.block = layout.block;
    g.grid = layout.grid;
    g.blockCount = layout.blockCount;
    g.boardSize = layout.boardSize;
    g.corner = layout.corner;
    return g;
}

// ---- border ----

bool TG_HUD_BORDER::fLoad(pugi::xml_node node, const TG_HUD_GEOMETRY& g, const KOR_GF::G_SPRITE& block) {
    if (fIsEmpty(node)) return false;
    geometry = g;
    frame.fLoadFromNode(node);
    // The frame is positioned at the board's centre. The halves are whole-number divisions, so a
    // width of 301 gives 150 before the corner is added.
    frame.fSetPosition(static_cast<float>(g.boardSize.x / 2) + g.corner.x,
                       static_cast<float>(g.boardSize.y / 2) + g.corner.y);
    blockSprite = block;
    blockSprite.fSetHotSpot(HS_UL, 0.0f, 0.0f);
    return true;
}

void TG_HUD_BORDER::fLoadTextures() {
    blockSprite.fLoadTexture();
    blockSprite.fSetHotSpot(HS_UL, 0.0f, 0.0f);
    // The minimum sizes used below are read after measuring. Half of the minimum is added to the
    // board: with a minimum width of 40, a board 300 wide gets a frame 320 wide.
    frame.fMeasure();
    frame.fSetSize(geometry.boardSize.x + static_cast<int>(frame.fGetMinWidth() * 0.5f),
                   geometry.boardSize.y + static_cast<int>(frame.fGetMinHeight() * 0.5f));
}

void TG_HUD_BORDER::fUnloadTextures() {
    blockSprite.fUnloadTexture();
    frame.fUnloadTextures();
}

// Steps by the block image's own size plus the block shift, not by cell size, so the image has to
// match a block of cells for the backgrounds to stay under the board.
void TG_HUD_BORDER::fDrawBlocks() {
    float x = geometry.corner.x;
    for (int bx = 0; bx < geometry.blockCount.x; ++bx) {
        float y = geometry.corner.y;
        for (int by = 0; by < geometry.blockCount.y; ++by) {
            blockSprite.fDrawAt(x, y, 0.0f, 1.0f, 1.0f);
            y += blockSprite.fGetHeight() + static_cast<float>(geometry.shiftBlock.y);
        }
        x += blockSprite.fGetWidth() + static_cast<float>(geometry.shiftBlock.x);
    }
}

KS_POINT2 TG_HUD_BORDER::fGetFrameMinSize() const {
    return {static_cast<int32_t>(frame.fGetMinWidth()), static_cast<int32_t>(frame.fGetMinHeight())};
}

// ---- ears ----

bool TG_HUD_EAR::fLoad(pugi::xml_node node, int shift, int cellStep, int lines, int blockCells) {
    if (fIsEmpty(node)) return false;
    halfShift = static_cast<float>(shift) * 0.5f;
    step = cellStep;
    lineCount = lines;
    blockSize = blockCells;
    // The three images are optional: a missing child does not fail the load.
    if (const pugi::xml_node n = node.child("background")) background.fLoadFromNode(n);
    if (const pugi::xml_node n = node.child("stick")) stick.fLoadFromNode(n);
    if (const pugi::xml_node n = node.child("stickBlock")) stickBlock.fLoadFromNode(n);
    background.fSetHotSpot(HS_DL, 0.0f, 0.0f);
    stick.fSetHotSpot(HS_MD, 0.0f, 0.0f);
    stickBlock.fSetHotSpot(HS_MD, 0.0f, 0.0f);
    // The sprites hold a pointer to this ear's own transform, so fPlace moves all three at once
    // and the ear must stay at the same address while they are in use.
    for (KOR_GF::G_SPRITE* s : {&background, &stick, &stickBlock})
        s->fGetTransform()->parent = &transform;
    return true;
}

void TG_HUD_EAR::fPlace(float x, float y, float angle, float length) {
    transform.fSetPosition(x, y, 0.0f);
    transform.fSetRotation(0.0f, 0.0f, angle);
    background.fSetSize(length, EAR_DEPTH);
    background.fSetUvFromSize();
}

void TG_HUD_EAR::fLoadTextures() {
    // Keeps the size that fPlace gave the background, whatever size the texture load sets, so
    // fPlace has to run before this.
    const float w = background.fGetWidth();
    const float h = background.fGetHeight();
    background.fLoadTexture();
    background.fSetSize(w, h);
    background.fSetUvFromSize();
    stick.fLoadTexture();
    stickBlock.fLoadTexture();
}

void TG_HUD_EAR::fUnloadTextures() {
    background.fUnloadTexture();
    stick.fUnloadTexture();
    stickBlock.fUnloadTexture();
}

// Draws lineCount + 1 dividers, a block divider at each multiple of blockSize and plain sticks
// between. The shift is subtracted, half before a block divider and half after it, so a negative
// shift widens the gap. With step 30, shift -4 and blocks of 5, the first block divider is at 2,
// the sticks at 34, 64, 94 and 124, and the next block divider at 156.
void TG_HUD_EAR::fDraw() {
    background.fDraw();
    float a = 0.0f;
    for (int i = 0; i <= lineCount; ++i) {
        // The test for 0 comes first to keep the remainder from dividing by zero; with a blockSize
        // of 0 only the first divider is a block divider.
        if (i != 0 && (blockSize == 0 || i % blockSize != 0)) {
            stick.fGetTransform()->fSetPosition(a, 0.0f, 0.0f);
            stick.fDraw();
        } else {
            a -= halfShift;
            stickBlock.fGetTransform()->fSetPosition(a, 0.0f, 0.0f);
            stickBlock.fDraw();
            a -= halfShift;
        }
        a += static_cast<float>(step);
    }
}

// ---- highlight ----

bool TG_HUD_HIGHLIGHT::fLoad(pugi::xml_node node, KC_FONT_LIBRARY* fonts) {
    // Every required attribute is checked before anything is stored, so a failed load leaves the
    // earlier values in place. A missing font library is no failure; the font is then null.
    if (fIsEmpty(node)) return false;
    const pugi::xml_attribute v = node.attribute("vertical");
    if (!v) return false;
    const pugi::xml_attribute h = node.attribute("horisontal");
    if (!h) return false;
    const pugi::xml_attribute f = node.attribute("font");
    if (!f) return false;
    const pugi::xml_attribute c = node.attribute("font_color");
    if (!c) return false;
    if (!fReadPoint(node, "shift", shift)) return false;
    vertical.fSetFile(v.value());
    horizontal.fSetFile(h.value());
    font = fonts != nullptr ? fonts->fGet(f.value()) : nullptr;
    fontColor.fFromString(c.value());
    // The bars hang by the middle of their short side, so fSetCell expects the centre of the cell.
    horizontal.fSetHotSpot(HS_ML, 0.0f, 0.0f);
    vertical.fSetHotSpot(HS_MU, 0.0f, 0.0f);
    return true;
}

void TG_HUD_HIGHLIGHT::fSetGeometry(const TG_HUD_GEOMETRY& g) {
    cellSize = g.cellSize;
    boardSize = g.boardSize;
    fResize();
    horizontal.fSetX(g.corner.x);
    vertical.fSetY(g.corner.y);
}

void TG_HUD_HIGHLIGHT::fResize() {
    horizontal.fSetSize(static_cast<float>(boardSize.x), cellSize.y);
    horizontal.fSetUvFromSize();
    vertical.fSetSize(cellSize.x, static_cast<float>(boardSize.y));
    vertical.fSetUvFromSize();
}

void TG_HUD_HIGHLIGHT::fLoadTextures() {
    horizontal.fLoadTexture();
    vertical.fLoadTexture();
    // Sizes the bars again so that they span the board whatever size the texture load set.
    fResize();
}

void TG_HUD_HIGHLIGHT::fUnloadTextures() {
    horizontal.fUnloadTexture();
    vertical.fUnloadTexture();
}

void TG_HUD_HIGHLIGHT::fSetCell(KS_VECTOR2 position) {
    horizontal.fSetY(position.y);
    vertical.fSetX(position.x);
}

void TG_HUD_HIGHLIGHT::fDraw() {
    if (!visible) return;
    horizontal.fDraw();
    vertical.fDraw();
}

// ---- error panel ----

bool TG_HUD_ERROR_PANEL::fLoad(pugi::xml_node node) {
    if (fIsEmpty(node)) return false;
    if (!fReadPoint(node, "pos", pos) || !fReadPoint(node, "grid", grid) ||
        !fReadPoint(node, "interval", interval))
        return false;
    const pugi::xml_attribute p = node.attribute("ping");
    if (!p) return false;
    ping = KOR_GF::fXmlFloat(p);
    const pugi::xml_node sprite = node.child("sprite");
    if (!sprite) return false;
    markTemplate.fLoadFromNode(sprite);
    const pugi::xml_node spriteLock = node.child("sprite_lock");
    if (!spriteLock) return false;
    lock.fLoadFromNode(spriteLock);
    if (const pugi::xml_node n = node.child("background")) background.fLoadFromNode(n);
    return true;
}

void TG_HUD_ERROR_PANEL::fLoadTextures() {
    markTemplate.fLoadTexture();
    background.fLoadTexture();
    lock.fLoadTexture();
    // The slot size comes from the mark's image, so the spacing in fDraw is right only once
    // textures are loaded.
    slotSize = KS_POINT2(static_cast<int32_t>(markTemplate.fGetWidth()),
                         static_cast<int32_t>(markTemplate.fGetHeight()));
}

void TG_HUD_ERROR_PANEL::fUnloadTextures() {
    markTemplate.fUnloadTexture();
    background.fUnloadTexture();
    lock.fUnloadTexture();
}

// The count includes marks still queued, so with an allowance of 6 a seventh error is ignored even
// if none is visible yet. The panel owns each copy until fResetErrors deletes it.
void TG_HUD_ERROR_PANEL::fAddError() {
    if (count + 1 > allowance) return;
    ++count;
    pending.push_front(new KOR_GF::G_ANIMATION(markTemplate));
}

void TG_HUD_ERROR_PANEL::fResetErrors() {
    for (KOR_GF::G_ANIMATION* m : shown)
        delete m;
    for (KOR_GF::G_ANIMATION* m : pending)
        delete m;
    shown.clear();
    pending.clear();
    count = 0;
    timer = 0.0f;
}

void TG_HUD_ERROR_PANEL::fUpdate() {
    background.fUpdate();
    for (KOR_GF::G_ANIMATION* m : shown)
        m->fUpdate();
    if (pending.empty()) return;
    // The timer runs only while marks wait and restarts after each one, so even a first mark waits
    // the full ping. With a ping of 0.5, two errors queued together appear after about 0.5 and 1.0
    // seconds.
    timer += kcFRAME_DT;
    if (timer < ping) return;
    KOR_GF::G_ANIMATION* oldest = pending.back();
    pending.pop_back();
    oldest->fSetGrid(markTemplate.fGetGrid());
    oldest->fPlay(0.0f);
    shown.push_back(oldest);
    timer = 0.0f;
}

// Marks fill the grid from the top left, locks from the bottom right backwards. In a grid of 5 by
// 2 with an allowance of 6, four locks take the last four places of the second row and leave six
// for marks.
void TG_HUD_ERROR_PANEL::fDraw() {
    background.fDraw();
    const float stepX = static_cast<float>(slotSize.x + interval.x);
    const float stepY = static_cast<float>(slotSize.y + interval.y);
    const int columns = grid.x > 0 ? grid.x : 1;
    float x = static_cast<float>(pos.x);
    float y = static_cast<float>(pos.y);
    int n = 0;
    for (KOR_GF::G_ANIMATION* m : shown) {
        m->fDrawAt(x, y, 0.0f, 1.0f, 1.0f);
        x += stepX;
        if (++n % columns == 0) {
            y += stepY;
            x = static_cast<float>(pos.x);
        }
    }
    const float lastX = static_cast<float>(pos.x) + static_cast<float>(columns - 1) * stepX;
    x = lastX;
    y = static_cast<float>(pos.y) + static_cast<float>(grid.y - 1) * stepY;
    n = 0;
    for (int j = grid.x * grid.y; j > allowance; --j) {
        lock.fDrawAt(x, y, 0.0f, 1.0f, 1.0f);
        x -= stepX;
        if (++n % columns == 0) {
            y -= stepY;
            x = lastX;
        }
    }
}

// Adds ping and full play time for each queued mark, though marks may overlap while playing, so
// several marks give a long estimate. Two marks of 10 frames at 20 fps with a ping of 0.5 give 2
// seconds. Marks already shown are not counted.
float TG_HUD_ERROR_PANEL::fGetPendingTime() const {
    const float fps = markTemplate.fps > 0.0f ? markTemplate.fps : 1.0f;
    return static_cast<float>(pending.size()) * (static_cast<float>(markTemplate.fGetFrames()) / fps + ping);
}

int TG_HUD_ERROR_PANEL::fGetLockedSlots() const {
    const int slots = grid.x * grid.y;
    return slots > allowance ? slots - allowance : 0;
}

// ---- counter ----

bool TG_HUD_COUNTER::fLoad(pugi::xml_node node, KC_FONT_LIBRARY* fonts) {
    // Cleared first so that a failed reload leaves the counter undrawn.
    loaded = false;
    if (!node || !style.fLoadFromXml(node, fonts)) return false;
    if (!fReadPoint(node, "pos", pos)) return false;
    loaded = true;
    return true;
}

void TG_HUD_COUNTER::fDraw() {
    if (!loaded || style.font == nullptr) return;
    // Colour and alignment are set on the borrowed font before each print, since other text using
    // it may have changed them.
    style.font->fSetColor(style.color);
    style.font->alignment = style.anchor;
    style.font->fPrintW(pos.x, pos.y, L"%i", value);
}

// ---- HUD ----

TG_HUD::TG_HUD(KC_FONT_LIBRARY* fontLibrary) : fonts(fontLibrary) {}

bool TG_HUD::fLoad(const TG_BOARD_LAYOUT& boardLayout) {
    // Keeps a pointer to the caller's layout, which must outlive its use here; the pieces work
    // from copied numbers, so a changed layout needs another load.
    layout = &boardLayout;
    KC_XML_RESOURCE ambient(kcAMBIENT_FILE);
    if (!ambient) return false;
    const pugi::xml_node root = ambient.fRoot();
    const TG_HUD_GEOMETRY g = TG_HUD_GEOMETRY::fFrom(boardLayout);
    if (!border.fLoad(root.child("border"), g, boardLayout.blockSprite)) return false;
    if (!leftEar.fLoad(root.child("left_ear"), g.shiftBlock.y, static_cast<int>(g.cellSize.y), g.grid.y,
                       g.block.y))
        return false;
    if (!upEar.fLoad(root.child("up_ear"), g.shiftBlock.x, static_cast<int>(g.cellSize.x), g.grid.x,
                     g.block.x))
        return false;
    upEar.fPlace(g.corner.x, g.corner.y, 0.0f, static_cast<float>(g.boardSize.x));
    // The left ear starts at the board's bottom left corner and its length runs upwards, so its
    // dividers are counted from the bottom row.
    leftEar.fPlace(g.corner.x, g.corner.y + static_cast<float>(g.boardSize.y), QUARTER_TURN,
                   static_cast<float>(g.boardSize.y));
    if (!highlight.fLoad(root.child("highlight"), fonts)) return false;
    highlight.fSetGeometry(g);
    if (!errorPanel.fLoad(root.child("error_panel"))) return false;
    return counter.fLoad(root.child("sunime"), fonts);
}

void TG_HUD::fLoadTextures() {
    border.fLoadTextures();
    leftEar.fLoadTextures();
    upEar.fLoadTextures();
    highlight.fLoadTextures();
    errorPanel.fLoadTextures();
}

void TG_HUD::fUnloadTextures() {
    border.fUnloadTextures();
    leftEar.fUnloadTextures();
    upEar.fUnloadTextures();
    highlight.fUnloadTextures();
    errorPanel.fUnloadTextures();
}

void TG_HUD::fDrawEars() {
    upEar.fDraw();
    leftEar.fDraw();
}

// Queued error marks advance only through this call, so they stand still while the owner does not
// update.
int TG_HUD::fUpdate() {
    errorPanel.fUpdate();
    return 1;
}

// The error allowance and the highlight's visibility are kept.
void TG_HUD::fReset() {
    fResetErrors();
    counter.value = 0;
}

} // namespace game
