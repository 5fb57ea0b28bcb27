// The board of the running level: it owns the cells, the lists of filled cells and of filled
// cells opened so far, the clue model and the two clue number panels; builds them from the level
// file, picks the bonus, hint and tutorial cells with the engine's random generator, applies a
// dragged line (one cell after another with a growing delay, each verdict reported to the
// owner), measures the solved share and plays the level-end sweep. The level screen owns one
// board and is its owner: TG_BOARD_OWNER is what the board calls back. Main thread only.
#pragma once

#include "bots/KC_BOT_LIST.h"
#include "core/KS_POINT2.h"
#include "core/KS_TRANSFORM3.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_NUMBERCROSS.h"
#include "game/play/TG_NUMBER_PANEL.h"

#include <string>
#include <vector>

class KC_FONT_LIBRARY;
struct KS_EVENT;

namespace pugi {
class xml_node;
}

namespace game {

class TG_BOARD_LAYOUT;

// What the board reports to the level screen.
class TG_BOARD_OWNER {
public:
    virtual ~TG_BOARD_OWNER() = default;
    // Each opened cell of a line, right or wrong.
    virtual void fOnCellCorrect(TG_ELEMENT* cell) = 0;
    virtual void fOnCellWrong(TG_ELEMENT* cell) = 0;
    // Once after every applied line.
    virtual void fCheckSolved() = 0;
    // A click sound by name: at once for a line's first cell, when its delay runs out for the others.
    virtual void fPlaySound(const std::string& name) = 0;
};

// A board position; (-1, -1) is no cell.
struct TG_CELL_POS {
    int row = -1;
    int col = -1;
};

class TG_PROCESS {
public:
    explicit TG_PROCESS(TG_BOARD_OWNER* owner) : owner(owner) {}
    virtual ~TG_PROCESS();
    TG_PROCESS(const TG_PROCESS&) = delete;
    TG_PROCESS& operator=(const TG_PROCESS&) = delete;

    // Deletes the cells and the clues, drops the panels' lines and crossings and the sweep bots.
    void fClear();

    // The panels from numbers.xml, the cells of gElements, the bonus cells and the clues. False,
    // with the reason in fGetError and the board cleared, when the panels fail or the cells are
    // not a playable level: missing, not exactly columns x rows of them, no filled cell, or more
    // bonuses than filled cells.
    bool fBuild(pugi::xml_node gElements, TG_BOARD_LAYOUT* newLayout);
    bool fLoadPanels();
    // One cell per child of the element, placed row by row from the layout's origin; stops with
    // false at the first child beyond columns x rows.
    bool fLoadCells(pugi::xml_node gElements);
    void fPickBonusCells();
    void fSetPings(const KOR_GF::G_ANIMATION& pingTemplate);
    const std::string& fGetError() const { return error; }

    // The cells' look from the layout, the panels' fonts from the library and their textures.
    void fLoadTextures(const KC_FONT_LIBRARY& fonts);
    void fUnloadTextures();

    TG_ELEMENT* fCell(int row, int col) const;
    // Opened filled cells over filled cells; 0 for a board without filled cells.
    float fSolvedFraction() const;
    // A random filled cell neither opened nor blocked; null when there is none.
    TG_ELEMENT* fPickHintCell();
    // The first filled cell not opened becomes a bonus cell; (-1, -1) when all are opened.
    TG_CELL_POS fPickTutorialBonus();
    void fBlockAll(bool block);
    // The cells of a line from the start towards the end: along the start column when the rows
    // differ more than the columns, else along the start row. Positions without a cell are left out.
    std::vector<TG_ELEMENT*> fLineCells(int r0, int c0, int r1, int c1) const;

    // Opens the closed cells of a line as fill or cross, each open step later than the one before,
    // reports each verdict, crosses clues and plays the click sounds; then the owner's solved check.
    bool fApplySelection(int r0, int c0, int r1, int c1, bool fill);
    void fOpenAllFilled();
    // Starts the diagonal sweep over the board; the event fires when it has crossed it. Answers
    // its duration in seconds (speed in pixels per second; 0 or less sweeps in 1 second).
    float fStartFinishSweep(float speed, const KS_EVENT* event);

    void fUpdate();
    void fDraw();
    void fDrawCells();

    const std::vector<TG_ELEMENT*>& fGetCells() const { return cells; }
    const std::vector<TG_ELEMENT*>& fGetFilled() const { return filled; }
    const std::vector<TG_ELEMENT*>& fGetOpenedFilled() const { return openedFilled; }
    const TG_NUMBERCROSS& fGetClues() const { return clues; }
    TG_NUMBER_PANEL& fGetRowPanel() { return rowPanel; }
    TG_NUMBER_PANEL& fGetColumnPanel() { return columnPanel; }
    const KOR::KS_TRANSFORM3& fGetSweepPointA() const { return sweepA; }
    const KOR::KS_TRANSFORM3& fGetSweepPointB() const { return sweepB; }

    bool sweeping = false;
    float openStep = 0.0f; // extra delay of each further cell of a line, seconds

private:
    bool fFail(std::string reason);
    void fStartPings();

    TG_BOARD_OWNER* owner;                 // the level screen
    std::vector<TG_ELEMENT*> cells;        // owned, row-major
    std::vector<TG_ELEMENT*> filled;       // of cells, in file order
    std::vector<TG_ELEMENT*> openedFilled; // of cells, in the order opened
    TG_NUMBERCROSS clues;
    TG_NUMBER_PANEL rowPanel{kcPANEL_ROWS};
    TG_NUMBER_PANEL columnPanel{kcPANEL_COLUMNS};
    TG_BOARD_LAYOUT* layout = nullptr; // the level screen's
    KOR::KS_TRANSFORM3 sweepA;
    KOR::KS_TRANSFORM3 sweepB;
    KC_BOT_LIST sweepBots;
    std::string error;
};

// Reads a level document (its root's settings and gElements) into the layout and the board.
// False when the level is refused; kcMESSAGE then names the level and the reason.
bool fLoadBoard(pugi::xml_node root, const std::string& levelName, TG_BOARD_LAYOUT& layout,
                TG_PROCESS& board);

} // namespace game
