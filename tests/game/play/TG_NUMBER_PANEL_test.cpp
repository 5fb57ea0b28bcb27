// Clue number panels: where the numbers stand (the crossings start on them), when crossings
// start, the colours of a crossed number, and numbers.xml.
#include "game/play/TG_NUMBER_PANEL.h"
#include "tests/game/play/play_test_support.h"

#include <gtest/gtest.h>

namespace {

using game::TG_CLUE;
using game::TG_NUMBER_PANEL;

// Feeds hand-made clue lines to a number panel and reads back where its numbers stand. Clues are
// flagged as newly crossed, so a draw starts a crossing on their numbers, and the crossings'
// transforms then give the positions. A panel is loaded from kNumbers, placed, given its clues and
// font, and then drawn; without the font the draw starts nothing. The last test goes through a
// whole board instead, where a selection crosses the clues and the board's draw starts the
// crossings.
const char* const kNumbers = R"(<n font="numbers" font_color="FFFFCC00" font_cross="FF808080" interval="16"
    shift_first="15 14"><POS>1 2</POS></n>)";

struct Panel : ::testing::Test {
    PLAY_WORLD world;

    // Lines of clue lengths; every clue flagged as newly crossed.
    static game::TG_CLUE_LINES fLines(const std::vector<std::vector<int>>& lengths) {
        // The clues are raw allocations owned by the test, so the lines go to fFree once the panel
        // has been drawn and read.
        game::TG_CLUE_LINES lines;
        for (const auto& line : lengths) {
            lines.emplace_back();
            for (int length : line) {
                lines.back().push_back(new TG_CLUE{});
                lines.back().back()->length = length;
                // crossPending is what makes the draw start a crossing; the draw clears it again.
                lines.back().back()->crossed = lines.back().back()->crossPending = true;
            }
        }
        return lines;
    }
    static void fFree(game::TG_CLUE_LINES& lines) {
        for (auto& line : lines)
            for (TG_CLUE* clue : line)
                delete clue;
    }
    // The points of the crossings started, in order, less the template's offset (1, 2).
    static std::string fPoints(const TG_NUMBER_PANEL& panel) {
        // A crossing stands at its number's point plus the template's POS, so 376,216 is written
        // as "375,214".
        std::string out;
        for (int i = 0; i < panel.fGetCrossingCount(); ++i) {
            const KS_VECTOR2 p = panel.fGetCrossing(i).fGetTransform()->fGetPositionXY();
            out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(p.x) - 1) + "," +
                   std::to_string(static_cast<int>(p.y) - 2);
        }
        return out;
    }
};

TEST_F(Panel, NumbersStandInLineWithTheCellsAndTheNearestByTheBoard) {
    struct CASE {
        int kind, blockSize;
        const char* points;
    };
    // Corner (356, 228), step 30, block shift -4, shift_first (15, 14), interval 16; lines of
    // clues {2, 1}, {}, {3}, {1, 1, 1}. The last clue of a line stands nearest to the board.
    const CASE cases[] = {
        {game::kcPANEL_COLUMNS, 2, "375,214 375,198 439,214 469,214 469,198 469,182"},
        {game::kcPANEL_COLUMNS, 0, "371,214 371,198 431,214 461,214 461,198 461,182"}, // never shifted
        {game::kcPANEL_COLUMNS, 1, "375,214 375,198 443,214 477,214 477,198 477,182"}, // shifted every line
        {game::kcPANEL_ROWS, 2, "342,247 326,247 342,311 342,341 326,341 310,341"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " block size " << c.blockSize);
        XML_TEXT xml(kNumbers);
        // Rows swap the axes: x is now the distance out from the board and y the offset along the
        // lines, so the two numbers change places.
        if (c.kind == game::kcPANEL_ROWS) xml.fRoot().attribute("shift_first").set_value("14 15");
        TG_NUMBER_PANEL panel(c.kind);
        ASSERT_TRUE(panel.fLoad(xml.fRoot(), -4, 30, 4, c.blockSize));
        panel.fSetPosition(356, 228);
        game::TG_CLUE_LINES lines = fLines({{1, 2}, {}, {3}, {1, 1, 1}});
        // The panel is handed a pointer, so the lines have to stay alive until after the draw.
        panel.fSetClues(&lines);
        panel.fLoadResources(world.fonts);
        panel.fDraw();
        EXPECT_EQ(fPoints(panel), c.points);
        fFree(lines);
    }
}

// For the row {1, 10}, the 10 stands at 338, which is 342 less 4, half of the extra 9 in whole
// pixels. The 1 beyond it moves by the whole extra width: 342 - 16 - 9 = 317. For {10, 1} the 1
// keeps 342 and the 10 stands at 342 - 16 - 4 = 322.
TEST_F(Panel, WideRowNumbersEndWhereADigitWouldAndCrossingsCoverTheirNumbers) {
    struct CASE {
        int kind;
        std::vector<int> line;
        const char* points;
        const char* sizes;
    };
    // Corner (356, 228), shift_first (14, 14), interval 16; digits 9 wide and 12 high. A row's
    // number of two digits ends where one digit would and moves the numbers beyond it out by its
    // extra 9 pixels; a column's numbers stand on their points.
    const CASE cases[] = {
        {game::kcPANEL_ROWS, {10, 1}, "342,242 322,242", "9x12 18x12"},
        {game::kcPANEL_ROWS, {1, 10}, "338,242 317,242", "18x12 9x12"},
        {game::kcPANEL_COLUMNS, {10, 1}, "370,214 370,198", "9x12 18x12"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.points);
        XML_TEXT xml(kNumbers);
        // Equal distances on both axes let one setting serve rows and columns alike.
        xml.fRoot().attribute("shift_first").set_value("14 14");
        TG_NUMBER_PANEL panel(c.kind);
        ASSERT_TRUE(panel.fLoad(xml.fRoot(), 0, 30, 1, 0));
        panel.fSetPosition(356, 228);
        game::TG_CLUE_LINES lines = fLines({c.line});
        panel.fSetClues(&lines);
        panel.fLoadResources(world.fonts);
        panel.fDraw();
        EXPECT_EQ(fPoints(panel), c.points);
        std::string sizes;
        for (int i = 0; i < panel.fGetCrossingCount(); ++i)
            sizes += (sizes.empty() ? "" : " ") +
                     std::to_string(static_cast<int>(panel.fGetCrossing(i).fGetWidth())) + "x" +
                     std::to_string(static_cast<int>(panel.fGetCrossing(i).fGetHeight()));
        EXPECT_EQ(sizes, c.sizes);
        fFree(lines);
    }
}

// The draw that starts a crossing still paints the number in font_color and sets shownCrossed; the
// following draw reads that flag and paints in font_cross. Clearing crossPending in the same draw
// keeps later draws from starting a second crossing.
TEST_F(Panel, CrossingStartsOnceInTheDrawAndTheNumberTurnsTheNextFrame) {
    XML_TEXT xml(kNumbers);
    TG_NUMBER_PANEL panel(game::kcPANEL_COLUMNS);
    ASSERT_TRUE(panel.fLoad(xml.fRoot(), 0, 30, 1, 0));
    game::TG_CLUE_LINES lines = fLines({{7}});
    TG_CLUE& clue = *lines[0][0];
    panel.fSetClues(&lines);
    panel.fDraw(); // no font yet: nothing drawn, nothing started
    EXPECT_EQ(panel.fGetCrossingCount(), 0);
    EXPECT_TRUE(clue.crossPending);
    panel.fLoadResources(world.fonts);
    KC_FONT* font = world.fonts.fGet("numbers");
    // A marker value on the shared library font: the check for 8 further down shows that drawing
    // leaves the font's alignment as it found it.
    font->alignment = 8;
    const auto drawnColor = [&] {
        // Emptying the batch first makes vertex 0 belong to this draw's number. An empty batch
        // gives 0, which matches neither colour.
        world.fClearBatch();
        panel.fDraw();
        return world.fBatchCount() > 0 ? world.fBatchVertex(0).color.fGetArgb() : 0u;
    };
    EXPECT_EQ(drawnColor(), 0xFFFFCC00u);
    EXPECT_EQ(panel.fGetCrossingCount(), 1);
    EXPECT_FALSE(clue.crossPending);
    EXPECT_TRUE(clue.shownCrossed);
    EXPECT_EQ(drawnColor(), 0xFF808080u);
    EXPECT_EQ(panel.fGetCrossingCount(), 1);
    EXPECT_EQ(font->alignment, 8);
    EXPECT_TRUE(panel.fGetCrossing(0).fIsPlaying());
    world.fClearBatch();
    panel.fDrawCrossings();
    // The crossings are drawn by their own call, and one crossing is one quad of 4 vertices.
    EXPECT_EQ(world.fBatchCount(), 4);
    // Setting the same pointer again still drops the crossings, so the reset does not depend on
    // the lines being different ones.
    panel.fSetClues(&lines); // a new level's lines: the old crossings go
    EXPECT_EQ(panel.fGetCrossingCount(), 0);
    fFree(lines);
}

TEST_F(Panel, EveryAttributeIsRequired) {
    EXPECT_FALSE(TG_NUMBER_PANEL(0).fLoad(pugi::xml_node(), 0, 30, 5, 5));
    for (const char* name : {"font", "font_color", "font_cross", "interval", "shift_first"}) {
        SCOPED_TRACE(name);
        // A fresh document for each name keeps exactly one attribute missing per load.
        XML_TEXT xml(kNumbers);
        xml.fRoot().remove_attribute(name);
        EXPECT_FALSE(TG_NUMBER_PANEL(0).fLoad(xml.fRoot(), 0, 30, 5, 5));
    }
    XML_TEXT xml(kNumbers);
    TG_NUMBER_PANEL panel(0);
    ASSERT_TRUE(panel.fLoad(xml.fRoot(), -4, 30, 5, 5));
    EXPECT_EQ(panel.fontColor.fGetArgb(), 0xFFFFCC00u);
    EXPECT_EQ(panel.fontCross.fGetArgb(), 0xFF808080u);
    EXPECT_EQ(panel.interval, 16);
    EXPECT_EQ(panel.shiftFirst, KS_VECTOR2(15, 14));
    // An empty library has no font of that name, which leaves the pointer null, the state in which
    // a draw does nothing.
    panel.fLoadResources(KC_FONT_LIBRARY());
    EXPECT_EQ(panel.font, nullptr);
}

// Row 2 is filled from end to end, so its single clue 5 gives the one row crossing. Columns 1, 3
// and 4 give one crossing each, and columns 0 and 2 give one each for their lower 1, which makes
// five.
TEST_F(Panel, BoardDrawStartsTheCrossingsOfAMoveTogether) {
    BOARD level(fLevelText({"#.#..", ".....", "#####"}));
    ASSERT_TRUE(level.fLoad());
    level.board.fLoadTextures(world.fonts);
    game::TG_NUMBER_PANEL& rows = level.board.fGetRowPanel();
    game::TG_NUMBER_PANEL& columns = level.board.fGetColumnPanel();
    // Row 2 and columns 1, 3 and 4 are done; in columns 0 and 2 the lower 1 has no room below.
    level.board.fApplySelection(2, 0, 2, 4, true);
    EXPECT_EQ(rows.fGetCrossingCount() + columns.fGetCrossingCount(), 0);
    level.board.fDraw();
    EXPECT_EQ(rows.fGetCrossingCount(), 1);
    EXPECT_EQ(columns.fGetCrossingCount(), 5);
    level.board.fDraw();
    EXPECT_EQ(rows.fGetCrossingCount() + columns.fGetCrossingCount(), 6);
    BOARD again(fLevelText({"#.#..", ".....", "#####"}));
    // Rebuilding happens in place: the panel references taken above stay in use, and their
    // crossings must be gone afterwards.
    ASSERT_TRUE(level.board.fBuild(again.xml.fRoot().child("gElements"), &level.layout));
    EXPECT_EQ(rows.fGetCrossingCount() + columns.fGetCrossingCount(), 0);
}

} // namespace
