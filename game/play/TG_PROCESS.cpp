// Board process: building a level, picks, lines, the solved share and the level-end sweep.
#include "game/play/TG_PROCESS.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/KC_BOT_MOVE.h"
#include "core/KC_RANDOM.h"
#include "core/KC_XML_RESOURCE.h"
#include "core/KS_VECTOR3.h"
#include "game/play/TG_BOARD_LAYOUT.h"
#include "game/play/TG_PLAY_FILES.h"
#include "game/play/TG_PLAY_XML.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// From 0 up to but not including count, drawn from the engine's generator.
int fRandomIndex(int count) {
    // Without a generator the index is 0 even for a count of 0, so callers must first make sure
    // that their list is not empty.
    return kcRANDOM != nullptr ? kcRANDOM->fInt(0, count) : 0;
}

// The gap between the block that ends with this cell (index along one axis) and the next one;
// 0 within a block, without blocks or where the shift closes the blocks up.
float fGapAfter(int index, int blockCells, int shiftBlock) {
    const bool lastOfBlock = blockCells > 0 && (index + 1) % blockCells == 0;
    // With blocks of 5 cells and a shift of -4, index 4 gives a gap of 4 and index 3 gives 0. A
    // shift of 4 gives 0 everywhere.
    return lastOfBlock && shiftBlock < 0 ? static_cast<float>(-shiftBlock) : 0.0f;
}

float fDistance(const KS_VECTOR3& a, const KS_VECTOR3& b) {
    return (a - b).fLength();
}

} // namespace

TG_PROCESS::~TG_PROCESS() {
    fClear();
}

// Stores the reason and empties the board, so a failed build leaves no partial cells. fClear does
// not touch error, and the constant false lets callers return the call directly.
bool TG_PROCESS::fFail(std::string reason) {
    error = std::move(reason);
    fClear();
    return false;
}

// The cell list owns the cells, while filled and openedFilled hold the same pointers and must be
// emptied with it. The panels are detached because they point at the clue model's lines. The
// layout pointer and the sweeping flag are left as they are; fBuild sets both.
void TG_PROCESS::fClear() {
    for (TG_ELEMENT* cell : cells)
        delete cell;
    cells.clear();
    filled.clear();
    openedFilled.clear();
    clues.fClear();
    rowPanel.fSetClues(nullptr);
    columnPanel.fSetClues(nullptr);
    sweepBots.fDeleteAll();
}

bool TG_PROCESS::fBuild(pugi::xml_node gElements, TG_BOARD_LAYOUT* newLayout) {
    error.clear();
    fClear();
    sweeping = false;
    layout = newLayout;
    if (layout == nullptr) return fFail("no board layout");
    // The panels read the layout, so they load after it is set. An empty error here means that the
    // document was read but a panel refused its element, so the general message is used.
    if (!fLoadPanels())
        return fFail(error.empty() ? fDataFilePath(kcNUMBERS_FILE) + " does not describe both clue panels"
                                   : error);
    // fLoadCells has already recorded its reason and cleared the board through fFail.
    if (!fLoadCells(gElements)) return false;
    const size_t expected = static_cast<size_t>(layout->grid.x) * static_cast<size_t>(layout->grid.y);
    if (cells.size() != expected)
        return fFail(std::to_string(cells.size()) + " cells for a grid of " + std::to_string(expected));
    if (filled.empty()) return fFail("no filled cell");
    // Checked before picking, since each bonus takes a filled cell of its own.
    if (layout->bonuses > filled.size())
        return fFail(std::to_string(layout->bonuses) + " bonuses for " + std::to_string(filled.size()) +
                     " filled cells");
    fPickBonusCells();
    // The clue model borrows this list and reads which cells are filled, so it is built only when
    // the list is complete. The panels get their lines last, because fClear detached them at the
    // start.
    clues.fBuild(&cells, layout->grid);
    rowPanel.fSetClues(clues.fRowLines());
    columnPanel.fSetClues(clues.fColumnLines());
    return true;
}

bool TG_PROCESS::fLoadPanels() {
    const KC_XML_RESOURCE document(kcNUMBERS_FILE);
    if (!document) {
        error = fDataFilePath(kcNUMBERS_FILE) + " is missing or broken";
        return false;
    }
    const pugi::xml_node root = document.fRoot();
    bool loaded =
        rowPanel.fLoad(root.child("numbersLeft"), layout->shiftBlock.y,
                       static_cast<int>(std::trunc(layout->elSize.y)), layout->grid.y, layout->block.y) &&
        columnPanel.fLoad(root.child("numbersUp"), layout->shiftBlock.x,
                          static_cast<int>(std::trunc(layout->elSize.x)), layout->grid.x, layout->block.x);
    if (loaded) {
        const int x = static_cast<int>(std::trunc(layout->corner.x)),
                  y = static_cast<int>(std::trunc(layout->corner.y));
        rowPanel.fSetPosition(x, y);
        columnPanel.fSetPosition(x, y);
    }
    return loaded;
}

// Turns the children of the element into cells in reading order, moving on to a new row after
// grid.x of them. It only stops a surplus; fBuild detects a shortage by comparing the count
// afterwards.
bool TG_PROCESS::fLoadCells(pugi::xml_node gElements) {
    if (!gElements) return fFail("no gElements element");
    const size_t limit = static_cast<size_t>(layout->grid.x) * static_cast<size_t>(layout->grid.y);
    // Positions are cell centres, so the first lies half a cell in from the origin.
    const float startX = layout->origin.x + 0.5f * layout->elSize.x;
    float x = startX, y = layout->origin.y + 0.5f * layout->elSize.y;
    int row = 0, col = 0;
    for (pugi::xml_node child = gElements.first_child(); child; child = child.next_sibling()) {
        // Tested before the allocation, so the list never grows past the grid.
        if (cells.size() == limit) return fFail("more than " + std::to_string(limit) + " cells for the grid");
        TG_ELEMENT* cell = new TG_ELEMENT(child.attribute("type").as_int(), row, col);
        cell->fSetSize(layout->elSize);
        // The last cell of a block is given the gap that follows it as extra hit size, while its
        // drawn size stays the same.
        cell->fSetHitSize(
            KS_VECTOR2(layout->elSize.x + fGapAfter(col, layout->block.x, layout->shiftBlock.x),
                       layout->elSize.y + fGapAfter(row, layout->block.y, layout->shiftBlock.y)));
        cell->fSetPosition(KS_VECTOR2(x, y));
        cells.push_back(cell);
        if (cell->fIsFilled()) filled.push_back(cell);
        ++col;
        // The shift is subtracted, so a negative one opens a gap. With start 10, cells 20 wide,
        // blocks of 5 and a shift of -4, columns 0 to 4 lie at 10 to 90 and column 5 at 114.
        if (layout->block.x != 0 && col % layout->block.x == 0) x -= static_cast<float>(layout->shiftBlock.x);
        x += layout->elSize.x;
        if (col == layout->grid.x) {
            ++row;
            // Starting again from startX also drops any block shift taken after the row's last
            // cell.
            x = startX;
            if (layout->block.y != 0 && row % layout->block.y == 0)
                y -= static_cast<float>(layout->shiftBlock.y);
            y += layout->elSize.y;
            col = 0;
        }
    }
    return true;
}

void TG_PROCESS::fPickBonusCells() {
    if (filled.empty() || layout == nullptr) return;
    // Picks come from a copy and each picked cell is erased from it, so no cell is drawn twice and
    // filled keeps its order.
    std::vector<TG_ELEMENT*> pool = filled;
    for (uint32_t i = 0; i < layout->bonuses && !pool.empty(); ++i) {
        const int index = fRandomIndex(static_cast<int>(pool.size()));
        pool[static_cast<size_t>(index)]->fSetBonus();
        pool.erase(pool.begin() + index);
    }
}

void TG_PROCESS::fSetPings(const KOR_GF::G_ANIMATION& pingTemplate) {
    for (TG_ELEMENT* cell : filled)
        cell->fSetPing(pingTemplate);
}

void TG_PROCESS::fLoadTextures(const KC_FONT_LIBRARY& fonts) {
    if (layout != nullptr)
        for (TG_ELEMENT* cell : cells)
            cell->fSetLook(*layout);
    rowPanel.fLoadResources(fonts);
    columnPanel.fLoadResources(fonts);
}

void TG_PROCESS::fUnloadTextures() {
    for (TG_ELEMENT* cell : cells)
        cell->fUnloadTextures();
    columnPanel.fUnloadResources();
    rowPanel.fUnloadResources();
}

TG_ELEMENT* TG_PROCESS::fCell(int row, int col) const {
    if (cells.empty() || layout == nullptr || col < 0 || col > layout->grid.x - 1 || row < 0 ||
        row > layout->grid.y - 1)
        return nullptr;
    const size_t index =
        static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(layout->grid.x);
    return index < cells.size() ? cells[index] : nullptr;
}

// fApplySelection adds a filled cell to openedFilled whatever the verdict, so one wrongly opened
// as a cross counts here too. A board without filled cells gives 0 instead of dividing by zero.
float TG_PROCESS::fSolvedFraction() const {
    if (filled.empty()) return 0.0f;
    return static_cast<float>(openedFilled.size()) / static_cast<float>(filled.size());
}

// Every filled cell that is neither open nor blocked has one entry in the draw; null when none is
// left.
TG_ELEMENT* TG_PROCESS::fPickHintCell() {
    std::vector<TG_ELEMENT*> candidates;
    for (TG_ELEMENT* cell : filled)
        if (!cell->fIsOpened() && !cell->blocked) candidates.push_back(cell);
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(fRandomIndex(static_cast<int>(candidates.size())))];
}

// Takes the first unopened filled cell in reading order rather than a random one, and returns a
// default position when all are open.
TG_CELL_POS TG_PROCESS::fPickTutorialBonus() {
    for (TG_ELEMENT* cell : filled) {
        if (cell->fIsOpened()) continue;
        cell->fSetBonus();
        return TG_CELL_POS{cell->row, cell->col};
    }
    return TG_CELL_POS{};
}

void TG_PROCESS::fBlockAll(bool block) {
    for (TG_ELEMENT* cell : cells)
        cell->blocked = block;
}

// Snaps a drag to the axis on which it went further, keeping the start's row or column. From (2,
// 3) to (3, 7) it gives row 2, columns 3 to 7; equal distances go along the row. Cells come in
// order from the start, which sets the order of the delays in fApplySelection, and positions off
// the board are left out.
std::vector<TG_ELEMENT*> TG_PROCESS::fLineCells(int r0, int c0, int r1, int c1) const {
    std::vector<TG_ELEMENT*> line;
    const int dr = r1 - r0, dc = c1 - c0;
    const bool alongColumn = std::abs(dc) < std::abs(dr);
    const int from = alongColumn ? r0 : c0, to = alongColumn ? r1 : c1;
    const int direction = to >= from ? 1 : -1;
    for (int i = from;; i += direction) {
        TG_ELEMENT* cell = alongColumn ? fCell(i, c0) : fCell(r0, i);
        if (cell != nullptr) line.push_back(cell);
        // Leaving after the push includes both ends in either direction and handles a single cell.
        if (i == to) break;
    }
    return line;
}

bool TG_PROCESS::fApplySelection(int r0, int c0, int r1, int c1, bool fill) {
    float delay = 0.0f;
    for (TG_ELEMENT* cell : fLineCells(r0, c0, r1, c1)) {
        // Cells already open are skipped without advancing the delay, so they leave no pause in
        // the wave.
        if (cell->fIsOpened()) continue;
        const int verdict = fill ? cell->fOpenAsFill(delay) : cell->fOpenAsCross(delay);
        // Recorded before fCheckSolved runs at the end, so the solved share already includes this
        // selection.
        if (cell->fIsFilled()) openedFilled.push_back(cell);
        std::string sound;
        if (verdict == kcOPEN_RIGHT) {
            if (owner != nullptr) owner->fOnCellCorrect(cell);
            // Must follow the opening call, because the crossing rule reads the cells' opened
            // state.
            clues.fUpdateCrossed(cell->row, cell->col);
            sound = cell->fIsFilled() ? "fulltileclick" : "emptytileclick";
        } else if (verdict == kcOPEN_WRONG) {
            if (owner != nullptr) owner->fOnCellWrong(cell);
            clues.fUpdateCrossed(cell->row, cell->col);
            sound = "errorclick";
        }
        // A cell with no delay sounds at once; the others keep their sound in delayedSound until
        // fUpdate plays it.
        if (delay == 0.0f && owner != nullptr) owner->fPlaySound(sound);
        cell->delayedSound = sound;
        delay += openStep;
    }
    if (owner != nullptr) owner->fCheckSolved();
    return true;
}

// Each cell is its own selection, so every one opens with delay 0 and fCheckSolved runs after
// each.
void TG_PROCESS::fOpenAllFilled() {
    for (size_t i = 0; i < filled.size(); ++i) {
        TG_ELEMENT* cell = filled[i];
        fApplySelection(cell->row, cell->col, cell->row, cell->col, true);
    }
}

// Sets two points on either side of the origin and returns the sweep's duration in seconds of the
// given speed. For a 300 by 200 board, e is 300 and the points start 150 away on each axis; at
// speed 600 the path of about 424 takes about 0.71. A speed of 0 or less, or an empty board, gives
// 1 instead of dividing by zero.
float TG_PROCESS::fStartFinishSweep(float speed, const KS_EVENT* event) {
    sweeping = true;
    for (TG_ELEMENT* cell : filled)
        cell->pingStarted = false;
    // The old bots were given the addresses of sweepA and sweepB, so they go before the transforms
    // are reset.
    sweepBots.fDeleteAll();
    const int e = layout != nullptr ? std::max(layout->boardSize.x, layout->boardSize.y) : 0;
    const float f = static_cast<float>(e / 2);
    const KS_VECTOR2 origin = layout != nullptr ? layout->origin : KS_VECTOR2();
    sweepA = KOR::KS_TRANSFORM3();
    sweepB = KOR::KS_TRANSFORM3();
    sweepA.fSetPosition(origin.x + f, origin.y - f, 0.0f);
    sweepB.fSetPosition(origin.x - f, origin.y + f, 0.0f);
    const float distance = static_cast<float>(e);
    KOR::KC_BASE* botA = KOR::fNewBotMoveOn(&sweepA, 0.0f, speed > 0.0f ? speed : 0.0f, distance, distance);
    KOR::KC_BASE* botB = KOR::fNewBotMoveOn(&sweepB, 0.0f, speed > 0.0f ? speed : 0.0f, distance, distance);
    if (event != nullptr)
        botB->fOnMessage(KOR::KC_BASE::MSG_SET_EVENT, 0, 0, 0, const_cast<KS_EVENT*>(event));
    sweepBots.fPush(botA);
    sweepBots.fPush(botB);
    if (speed <= 0.0f || e == 0) return 1.0f;
    return KS_VECTOR3(distance, distance, 0.0f).fLength() / speed;
}

void TG_PROCESS::fStartPings() {
    const KS_VECTOR3 a = sweepA.position, b = sweepB.position;
    // The two distances from a cell to the points add up to the points' own distance exactly on
    // the line between them. The extra 0.5 percent widens that line to a thin ellipse: with the
    // points 400 apart, it reaches about 20 to each side at the middle and 1 beyond the ends.
    const float reach = 1.005f * fDistance(a, b);
    for (TG_ELEMENT* cell : filled) {
        // pingStarted keeps a cell whose ping has ended from starting again while the line is
        // still near; fStartFinishSweep resets it.
        if (cell->ping.fIsPlaying() || cell->pingStarted) continue;
        const KS_VECTOR3 p = cell->transform.position;
        if (fDistance(p, b) + fDistance(p, a) > reach) continue;
        cell->ping.fPlay(0.0f);
        cell->pingStarted = true;
    }
}

void TG_PROCESS::fUpdate() {
    rowPanel.fUpdate();
    columnPanel.fUpdate();
    if (sweeping) {
        // The points move first, so the pings are tested against this frame's line.
        sweepBots.fTick();
        fStartPings();
    }
    for (TG_ELEMENT* cell : cells)
        if (cell->fUpdate() == 1 && owner != nullptr) owner->fPlaySound(cell->delayedSound);
}

// Drawing the panels also starts new crossings, so fDrawCrossings comes after both: a crossing
// shows in the frame it starts and lies over the numbers.
void TG_PROCESS::fDraw() {
    fDrawCells();
    rowPanel.fDraw();
    columnPanel.fDraw();
    rowPanel.fDrawCrossings();
    columnPanel.fDrawCrossings();
}

// Each layer is drawn for the whole board before the next, so a cell's cross or ping is not
// covered by a neighbour's fill.
void TG_PROCESS::fDrawCells() {
    for (TG_ELEMENT* cell : cells)
        cell->fDrawFill();
    for (TG_ELEMENT* cell : cells)
        cell->fDrawCross();
    for (TG_ELEMENT* cell : cells)
        cell->fDrawLocked();
    for (TG_ELEMENT* cell : cells)
        cell->fDrawPing();
    if (sweeping)
        for (TG_ELEMENT* cell : cells)
            cell->fDrawPing();
}

// The layout is loaded first because fBuild needs its grid and sizes. The board keeps a pointer to
// it, so the layout must outlive the board's use of it.
bool fLoadBoard(pugi::xml_node root, const std::string& levelName, TG_BOARD_LAYOUT& layout,
                TG_PROCESS& board) {
    if (!layout.fLoad(root.child("settings"))) {
        kcMESSAGE = "level " + fDataFilePath(levelName) + ": " + layout.fGetError();
        // fBuild was not reached, so the previous level's cells are cleared here; a failing fBuild
        // clears the board itself.
        board.fClear();
        return false;
    }
    if (!board.fBuild(root.child("gElements"), &layout)) {
        kcMESSAGE = "level " + fDataFilePath(levelName) + ": " + board.fGetError();
        return false;
    }
    return true;
}

} // namespace game
