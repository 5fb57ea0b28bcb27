// Clue model: building the runs and the crossing rule.
#include "game/play/TG_NUMBERCROSS.h"

#include "game/play/TG_ELEMENT.h"

#include <algorithm>

namespace game {

namespace {

// Both flags are set together, and only once per clue. The early return matters because the panel
// clears crossPending when it starts the animation; setting it again on a crossed clue would start
// a second one.
void fCross(TG_CLUE& clue) {
    if (clue.crossed) return;
    clue.crossed = true;
    clue.crossPending = true;
}

} // namespace

TG_NUMBERCROSS::~TG_NUMBERCROSS() {
    fClear();
}

// Frees the clue records but keeps the borrowed cell list and the grid size, so fCell goes on
// reading the list afterwards. Any TG_CLUE pointer taken earlier is dangling after this call.
void TG_NUMBERCROSS::fClear() {
    for (TG_CLUE_LINES* lines : {&rows, &columns}) {
        for (TG_CLUE_LINE& line : *lines)
            for (TG_CLUE* clue : line)
                delete clue;
        lines->clear();
    }
}

TG_ELEMENT* TG_NUMBERCROSS::fCell(int row, int col) const {
    if (cells == nullptr || col < 0 || col > grid.x - 1 || row < 0 || row > grid.y - 1) return nullptr;
    // Row-major position: row 2, column 3 of a grid 10 wide is 3 + 2 * 10 = 23. The size check
    // after it turns a list shorter than the grid into null instead of a read past its end.
    const size_t index = static_cast<size_t>(col) + static_cast<size_t>(row) * static_cast<size_t>(grid.x);
    return index < cells->size() ? (*cells)[index] : nullptr;
}

// A position without a cell counts as not filled, so it ends a run in fBuildLine.
bool TG_NUMBERCROSS::fFilledAt(int row, int col) const {
    const TG_ELEMENT* cell = fCell(row, col);
    return cell != nullptr && cell->fIsFilled();
}

bool TG_NUMBERCROSS::fRevealedAt(uint32_t row, uint32_t col) const {
    const TG_ELEMENT* cell = fCell(static_cast<int>(row), static_cast<int>(col));
    return cell != nullptr && cell->fIsOpened();
}

void TG_NUMBERCROSS::fBuild(const std::vector<TG_ELEMENT*>* cellList, KS_POINT2 gridSize) {
    fClear();
    // The list and the size must be stored before the lines are built, because fBuildLine reads
    // the cells through fFilledAt and fCell. Only the pointer is kept, so the list has to outlive
    // its use here.
    cells = cellList;
    grid = gridSize;
    const int columnCount = std::max(grid.x, 0), rowCount = std::max(grid.y, 0);
    rows.assign(static_cast<size_t>(rowCount), {});
    columns.assign(static_cast<size_t>(columnCount), {});
    for (int r = 0; r < rowCount; ++r)
        fBuildLine(rows[static_cast<size_t>(r)], r, 0, 0, 1, columnCount);
    for (int c = 0; c < columnCount; ++c)
        fBuildLine(columns[static_cast<size_t>(c)], 0, c, 1, 0, rowCount);
}

// Walks the line once and opens a clue at each filled cell that follows a gap or the line's start.
// In row 2 with the pattern filled, filled, empty, filled, the first clue grows to columns 0 to 1
// with length 2, and the second covers column 3 with length 1. Clues are appended in walking
// order, which the neighbour tests of fLinePass rely on.
void TG_NUMBERCROSS::fBuildLine(TG_CLUE_LINE& line, int row, int col, int rowStep, int colStep, int count) {
    bool newRun = true;
    for (int i = 0; i < count; ++i) {
        const int r = row + rowStep * i, c = col + colStep * i;
        const uint32_t ur = static_cast<uint32_t>(r), uc = static_cast<uint32_t>(c);
        if (!fFilledAt(r, c)) {
            newRun = true;
        } else if (newRun) {
            line.push_back(new TG_CLUE{ur, ur, uc, uc, 1});
            newRun = false;
        } else {
            ++line.back()->length;
            line.back()->endRow = ur;
            line.back()->endCol = uc;
        }
    }
    // A line without filled cells holds one clue of length 0 over the whole line.
    if (line.empty())
        line.push_back(
            new TG_CLUE{static_cast<uint32_t>(row), static_cast<uint32_t>(row + rowStep * (count - 1)),
                        static_cast<uint32_t>(col), static_cast<uint32_t>(col + colStep * (count - 1)), 0});
}

// The strict comparison keeps the first of equal lengths, and the second loop then rejects a tie.
// Lengths 2, 3, 1 give the 3; lengths 3, 1, 3 give null, because a revealed run of 3 could be
// either of them.
TG_CLUE* TG_NUMBERCROSS::fLongest(const TG_CLUE_LINE& line) {
    if (line.empty()) return nullptr;
    if (line.size() == 1) return line.front();
    TG_CLUE* best = line.front();
    for (TG_CLUE* clue : line)
        if (clue->length > best->length) best = clue;
    for (TG_CLUE* clue : line)
        if (clue != best && clue->length == best->length) return nullptr;
    return best;
}

TG_CLUE* TG_NUMBERCROSS::fLongestInRow(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
    return fLongest(rows[static_cast<size_t>(row)]);
}

TG_CLUE* TG_NUMBERCROSS::fLongestInColumn(int col) const {
    if (col < 0 || static_cast<size_t>(col) >= columns.size()) return nullptr;
    return fLongest(columns[static_cast<size_t>(col)]);
}

bool TG_NUMBERCROSS::fRowSegmentDone(int row, int from, int to) const {
    int filled = 0, revealed = 0;
    for (int c = from; c <= to; ++c) {
        const TG_ELEMENT* cell = fCell(row, c);
        if (cell == nullptr) continue;
        if (cell->fIsOpened()) ++revealed;
        if (cell->fIsFilled()) {
            if (!cell->fIsOpened()) return false;
            ++filled;
        }
    }
    // With filled cells in the stretch, unrevealed empty ones do not matter: in columns 0 to 4
    // with only 1 and 2 filled, opening those two is enough. Without filled cells all five must be
    // open. Positions outside the grid never count as revealed, so they keep such a stretch from
    // being done.
    return filled > 0 || revealed == to - from + 1;
}

// The same test as fRowSegmentDone, walked down a column.
bool TG_NUMBERCROSS::fColumnSegmentDone(int col, int from, int to) const {
    int filled = 0, revealed = 0;
    for (int r = from; r <= to; ++r) {
        const TG_ELEMENT* cell = fCell(r, col);
        if (cell == nullptr) continue;
        if (cell->fIsOpened()) ++revealed;
        if (cell->fIsFilled()) {
            if (!cell->fIsOpened()) return false;
            ++filled;
        }
    }
    return filled > 0 || revealed == to - from + 1;
}

int TG_NUMBERCROSS::fFreeSpace(uint32_t r0, uint32_t r1, uint32_t c0, uint32_t c1) const {
    int run = 0, best = 0;
    if (r0 > r1 || c0 > c1) return 0;
    // Bounds beyond the grid hold no cells; stop there rather than walk billions of positions.
    r1 = std::min(r1, static_cast<uint32_t>(std::max(grid.y - 1, 0)));
    c1 = std::min(c1, static_cast<uint32_t>(std::max(grid.x - 1, 0)));
    for (uint32_t r = r0; r <= r1; ++r) {
        for (uint32_t c = c0; c <= c1; ++c) {
            const TG_ELEMENT* cell = fCell(static_cast<int>(r), static_cast<int>(c));
            if (cell == nullptr) continue;
            if (!cell->fIsOpened()) {
                ++run;
            } else if (cell->fIsFilled()) {
                // The last unrevealed cell before a revealed filled one must stay a gap, hence run
                // - 1. Starting again at -1 spends the next unrevealed cell as the gap on the
                // other side. Three unrevealed, one revealed filled, two unrevealed: best becomes
                // 2, run ends at 1, and the result is 2.
                best = std::max(best, run - 1);
                run = -1;
            } else {
                // A revealed empty cell is itself the gap, so the stretch before it counts in full
                // and the next starts at 0.
                best = std::max(best, run);
                run = 0;
            }
        }
    }
    return std::max(run, best);
}

bool TG_NUMBERCROSS::fRowNoRoom(const TG_CLUE& clue) const {
    const uint32_t length = static_cast<uint32_t>(clue.length);
    const uint32_t last = static_cast<uint32_t>(grid.x - 1);
    // First column after the run and its gap cell: a run of 3 starting at column 2 covers 2 to 4,
    // leaves 5 as the gap and searches from 6.
    const uint32_t from = clue.startCol + length + 1;
    if (from > last) return true;
    if (fFreeSpace(clue.startRow, clue.endRow, from, last) < clue.length) return true;
    // Last column before the gap on the left; for the run on columns 2 to 4 it is 4 - 3 - 1 = 0. A
    // run starting at column 0 or 1 has nothing there, and the unsigned subtraction wraps to a
    // huge number, which the comparison with 1000 catches. Real bounds must therefore stay at 1000
    // or below.
    const uint32_t to = clue.endCol - length - 1;
    if (to > 1000) return true;
    return fFreeSpace(clue.startRow, clue.endRow, 0, to) < clue.length;
}

// Mirrors fRowNoRoom with rows and columns exchanged, including the wrapped bound above the run.
bool TG_NUMBERCROSS::fColumnNoRoom(const TG_CLUE& clue) const {
    const uint32_t length = static_cast<uint32_t>(clue.length);
    const uint32_t last = static_cast<uint32_t>(grid.y - 1);
    const uint32_t from = clue.startRow + length + 1;
    if (from > last) return true;
    if (fFreeSpace(from, last, clue.startCol, clue.endCol) < clue.length) return true;
    const uint32_t to = clue.endRow - length - 1;
    if (to > 1000) return true;
    return fFreeSpace(0, to, clue.startCol, clue.endCol) < clue.length;
}

bool TG_NUMBERCROSS::fLinePass(bool isRow, int index) {
    TG_CLUE_LINES& lines = isRow ? rows : columns;
    if (index < 0 || static_cast<size_t>(index) >= lines.size()) return false;
    TG_CLUE_LINE& line = lines[static_cast<size_t>(index)];
    const int lineEnd = (isRow ? grid.x : grid.y) - 1;
    const bool whole = isRow ? fRowSegmentDone(index, 0, lineEnd) : fColumnSegmentDone(index, 0, lineEnd);
    if (whole) {
        for (TG_CLUE* clue : line)
            fCross(*clue);
        // This must be false although clues may just have been crossed: a finished line stays
        // finished, so returning true would keep fUpdateCrossed looping forever. Nothing is left
        // to cross in this line anyway.
        return false;
    }
    bool changed = false;
    for (size_t i = 0; i < line.size(); ++i) {
        TG_CLUE& clue = *line[i];
        const size_t n = line.size();
        if (clue.crossed) continue;
        const bool done =
            isRow ? fRowSegmentDone(index, static_cast<int>(clue.startCol), static_cast<int>(clue.endCol))
                  : fColumnSegmentDone(index, static_cast<int>(clue.startRow), static_cast<int>(clue.endRow));
        // A clue is considered only once its own run is revealed; the conditions below then decide
        // whether the number can be told apart from the line's other clues.
        if (!done) continue;
        const bool noRoom = isRow ? fRowNoRoom(clue) : fColumnNoRoom(clue);
        const TG_CLUE* longest = isRow ? fLongestInRow(index) : fLongestInColumn(index);
        const TG_CLUE* before = i > 0 ? line[i - 1] : nullptr;
        const TG_CLUE* after = i + 1 < n ? line[i + 1] : nullptr;
        // Any one reason is enough: the clue is the single longest, it is the first or last and
        // lacks room on a side, a neighbour is already crossed, or a neighbour is shorter and room
        // is lacking. The crossed-neighbour test spreads to the right within one pass but to the
        // left by one clue per pass, which is why fUpdateCrossed repeats.
        const bool cross = &clue == longest || (i == 0 && noRoom) || (i == n - 1 && noRoom) ||
                           (before != nullptr && before->crossed) || (after != nullptr && after->crossed) ||
                           (before != nullptr && before->length < clue.length && noRoom) ||
                           (after != nullptr && after->length < clue.length && noRoom);
        if (cross) {
            fCross(clue);
            changed = true;
        }
    }
    return changed;
}

bool TG_NUMBERCROSS::fUpdateCrossed(int row, int col) {
    // Repeated until a pass crosses nothing; it ends because clues are only ever crossed.
    for (;;) {
        // Both results are taken before the test, so a change in the row never skips the column's
        // pass. An index outside the grid makes its pass return false.
        const bool rowChanged = fLinePass(true, row);
        const bool columnChanged = fLinePass(false, col);
        if (!rowChanged && !columnChanged) return false;
    }
}

} // namespace game
