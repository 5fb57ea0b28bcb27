// Clue model: runs of a line, and the crossing rule on the examples of single lines, each run
// once as a row and once as a column.
#include "game/play/TG_NUMBERCROSS.h"
#include "tests/game/play/play_test_support.h"

#include <gtest/gtest.h>

namespace {

using game::TG_CLUE;
using game::TG_NUMBERCROSS;

struct Clues : ::testing::Test {
    PLAY_WORLD world;
};

std::string fRuns(const game::TG_CLUE_LINE& line, bool row) {
    std::string out;
    for (const TG_CLUE* clue : line) {
        if (!out.empty()) out += " ";
        const uint32_t from = row ? clue->startCol : clue->startRow, to = row ? clue->endCol : clue->endRow;
        out += std::to_string(from) + "-" + std::to_string(to) + ":" + std::to_string(clue->length);
    }
    return out;
}

TEST_F(Clues, RunsOfRowsAndColumns) {
    PICTURE_CELLS picture({"##.#", "#x#.", "...."});
    TG_NUMBERCROSS model;
    model.fBuild(&picture.cells, picture.grid);
    ASSERT_EQ(model.fGetRows().size(), 3u);
    ASSERT_EQ(model.fGetColumns().size(), 4u);
    EXPECT_EQ(fRuns(model.fGetRows()[0], true), "0-1:2 3-3:1");
    EXPECT_EQ(fRuns(model.fGetRows()[1], true), "0-0:1 2-2:1"); // the locked cell splits the run
    EXPECT_EQ(fRuns(model.fGetRows()[2], true), "0-3:0");       // no filled cell: one clue of 0
    EXPECT_EQ(fRuns(model.fGetColumns()[0], false), "0-1:2");
    EXPECT_EQ(fRuns(model.fGetColumns()[1], false), "0-0:1");
    EXPECT_EQ(fRuns(model.fGetColumns()[3], false), "0-0:1");
    for (const auto* lines : {&model.fGetRows(), &model.fGetColumns()})
        for (const auto& line : *lines)
            for (const TG_CLUE* clue : line)
                EXPECT_FALSE(clue->crossed || clue->crossPending || clue->shownCrossed);
    model.fClear();
    EXPECT_TRUE(model.fGetRows().empty());
    EXPECT_TRUE(model.fGetColumns().empty());
}

TEST_F(Clues, CrossingRuleOnSingleLines) {
    struct CASE {
        const char* line;
        std::vector<int> opened; // in this order, each with its right action
        const char* crossed;     // one mark per clue: X crossed, - not
    };
    const CASE cases[] = {
        {".##...##..", {1, 2}, "X-"},        // no cell left of the first run's gap cell
        {".##...##..", {6, 7}, "-X"},        // right of the second run's gap cell only one cell
        {".##...##..", {1}, "--"},           // a run not fully revealed is never crossed
        {"###.#...", {0, 1, 2}, "X-"},       // the unique longest
        {"..#..#..", {2}, "--"},             // room for a 1 on both sides, no neighbour crossed
        {"..#..#..", {0, 1, 3, 4, 2}, "X-"}, // revealed empty cells leave no room at the left
        {"#...#...", {4}, "--"},
        {"#...#...", {4, 0}, "XX"},       // the first crossed lets its right neighbour cross in the pass
        {"..#.##...#", {2, 4, 5}, "XX-"}, // the longest crossed; its left neighbour by the repeated pass
        {"..#..#..", {2, 5}, "XX"},       // every filled cell revealed crosses every clue
        {"....", {0, 1, 2}, "-"},         // the clue of an empty line waits for the whole line
        {"....", {0, 1, 2, 3}, "X"},
        {"#x#", {0}, "X-"},
    };
    for (const bool asRow : {true, false}) {
        for (const CASE& c : cases) {
            SCOPED_TRACE(::testing::Message() << (asRow ? "row " : "column ") << c.line);
            std::vector<std::string> rows;
            if (asRow) {
                rows.push_back(c.line);
            } else {
                for (const char* p = c.line; *p != 0; ++p)
                    rows.push_back(std::string(1, *p));
            }
            PICTURE_CELLS picture(rows);
            TG_NUMBERCROSS model;
            model.fBuild(&picture.cells, picture.grid);
            for (int index : c.opened) {
                game::TG_ELEMENT& cell = asRow ? picture.fAt(0, index) : picture.fAt(index, 0);
                if (cell.fIsFilled())
                    cell.fOpenAsFill(0.0f);
                else
                    cell.fOpenAsCross(0.0f);
                EXPECT_FALSE(model.fUpdateCrossed(cell.row, cell.col));
            }
            const game::TG_CLUE_LINE& line = asRow ? model.fGetRows()[0] : model.fGetColumns()[0];
            std::string marks;
            for (const TG_CLUE* clue : line) {
                marks += clue->crossed ? "X" : "-";
                EXPECT_EQ(clue->crossPending, clue->crossed);
            }
            EXPECT_EQ(marks, c.crossed);
        }
    }
}

TEST_F(Clues, CrossedClueStaysCrossedAndIsFlaggedOnce) {
    PICTURE_CELLS picture({".##...##.."});
    TG_NUMBERCROSS model;
    model.fBuild(&picture.cells, picture.grid);
    picture.fAt(0, 1).fOpenAsFill(0.0f);
    picture.fAt(0, 2).fOpenAsFill(0.0f);
    model.fUpdateCrossed(0, 2);
    TG_CLUE& first = *model.fGetRows()[0][0];
    ASSERT_TRUE(first.crossed);
    first.crossPending = false; // the panel has started its animation
    first.shownCrossed = true;
    picture.fAt(0, 6).fOpenAsFill(0.0f);
    model.fUpdateCrossed(0, 6);
    picture.fAt(0, 7).fOpenAsFill(0.0f);
    model.fUpdateCrossed(0, 7); // the whole row is done: every clue crossed
    EXPECT_TRUE(first.crossed);
    EXPECT_FALSE(first.crossPending);
    EXPECT_TRUE(model.fGetRows()[0][1]->crossPending);
}

TEST_F(Clues, CellLookupStaysInsideTheGrid) {
    PICTURE_CELLS picture({"#.", ".#", "##"});
    TG_NUMBERCROSS model;
    EXPECT_EQ(model.fCell(0, 0), nullptr); // no cell list yet
    model.fBuild(&picture.cells, picture.grid);
    EXPECT_EQ(model.fCell(2, 1), &picture.fAt(2, 1));
    EXPECT_EQ(model.fCell(0, 2), nullptr);
    EXPECT_EQ(model.fCell(3, 0), nullptr);
    EXPECT_EQ(model.fCell(-1, 0), nullptr);
    EXPECT_EQ(model.fCell(0, -1), nullptr);
}

} // namespace
