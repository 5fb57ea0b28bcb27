// The clues of a level: for every row and column the runs of filled cells of the solution, and
// the crossing rule that decides, from what the player has revealed only, which clue numbers are
// crossed out after a cell opens. The board owns one model, builds it after the cells exist and
// clears it at unload; the clue panels read the lines and the display flags. The model borrows
// the board's cell list. Main thread only.
#pragma once

#include "core/KS_POINT2.h"

#include <cstdint>
#include <vector>

namespace game {

class TG_ELEMENT;

// One run of filled cells of a line, or the single clue (length 0) of a line without any.
struct TG_CLUE {
    uint32_t startRow = 0;
    uint32_t endRow = 0;
    uint32_t startCol = 0;
    uint32_t endCol = 0;
    int32_t length = 0;
    bool crossPending = false; // set with crossed; the panel clears it when its animation starts
    bool shownCrossed = false; // set by the panel: the number is drawn in the crossed colour
    bool crossed = false;      // never cleared while the clues exist
};

using TG_CLUE_LINE = std::vector<TG_CLUE*>;
using TG_CLUE_LINES = std::vector<TG_CLUE_LINE>;

class TG_NUMBERCROSS {
public:
    TG_NUMBERCROSS() = default;
    virtual ~TG_NUMBERCROSS();
    TG_NUMBERCROSS(const TG_NUMBERCROSS&) = delete;
    TG_NUMBERCROSS& operator=(const TG_NUMBERCROSS&) = delete;

    // Every clue of the grid; the list must hold a cell at every grid position (row-major).
    void fBuild(const std::vector<TG_ELEMENT*>* cellList, KS_POINT2 gridSize);
    void fClear();
    // The crossing rule for the row and the column of a cell just opened; always false.
    bool fUpdateCrossed(int row, int col);

    // cells[col + row x grid x]; null outside the grid or without a cell list.
    TG_ELEMENT* fCell(int row, int col) const;

    // The first clue of the greatest length when no other clue of the line has it; the only
    // clue of a line of one; null for an empty line.
    TG_CLUE* fLongestInRow(int row) const;
    TG_CLUE* fLongestInColumn(int col) const;
    // Every filled cell of the stretch revealed, or, without filled cells, every cell revealed.
    bool fRowSegmentDone(int row, int from, int to) const;
    bool fColumnSegmentDone(int col, int from, int to) const;
    // The longest stretch of unrevealed cells that could still hold a run without touching a
    // revealed filled cell; the rectangle is walked row by row, the counters going on across
    // row ends. Empty when r0 > r1 or c0 > c1.
    int fFreeSpace(uint32_t r0, uint32_t r1, uint32_t c0, uint32_t c1) const;
    // Whether one side of the clue's run, beyond a gap cell, has no free stretch as long as it.
    bool fRowNoRoom(const TG_CLUE& clue) const;
    bool fColumnNoRoom(const TG_CLUE& clue) const;

    const TG_CLUE_LINES& fGetRows() const { return rows; }
    const TG_CLUE_LINES& fGetColumns() const { return columns; }
    TG_CLUE_LINES* fRowLines() { return &rows; }
    TG_CLUE_LINES* fColumnLines() { return &columns; }

private:
    static TG_CLUE* fLongest(const TG_CLUE_LINE& line);
    // One line's pass of the rule; true when step c crossed a clue.
    bool fLinePass(bool isRow, int index);
    bool fFilledAt(int row, int col) const;
    // The clues of the count cells from (row, col) on, one step of (rowStep, colStep) apart.
    void fBuildLine(TG_CLUE_LINE& line, int row, int col, int rowStep, int colStep, int count);
    bool fRevealedAt(uint32_t row, uint32_t col) const;

    TG_CLUE_LINES rows;    // one line per board row, clues left to right; owned records
    TG_CLUE_LINES columns; // one line per board column, clues top to bottom; owned records
    KS_POINT2 grid;
    const std::vector<TG_ELEMENT*>* cells = nullptr; // the board's, borrowed
};

} // namespace game
