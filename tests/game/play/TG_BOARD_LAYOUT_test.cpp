// Board layout: the settings element, the board's size and place, refusals, and the mouse
// mapping across block gaps.
#include "game/play/TG_BOARD_LAYOUT.h"
#include "tests/game/play/play_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using game::TG_BOARD_LAYOUT;

// A settings element with every attribute and sprite; overrides replace attributes ("" drops one).
std::string fSettings(const std::map<std::string, std::string>& overrides = {}, const char* drop = nullptr) {
    // A complete 10 by 10 grid of 30-pixel cells that loads as it stands, so a test names just the
    // attribute it changes and a refusal can be put down to that one change.
    std::map<std::string, std::string> attributes = {{"elSize", "30 30"},     {"grid", "10 10"},
                                                     {"block", "5 5"},        {"shiftBlock", "-4 -4"},
                                                     {"position", "512 384"}, {"bonuses", "2"}};
    for (const auto& [name, value] : overrides)
        attributes[name] = value;
    std::string text = "<settings";
    for (const auto& [name, value] : attributes)
        if (!value.empty()) text += " " + name + "=\"" + value + "\"";
    text += ">";
    // The whole name is compared, so dropping "selection" leaves selection_yes and selection_no in
    // the text.
    for (const char* sprite : {"block", "selection", "selection_yes", "selection_no"})
        if (drop == nullptr || std::string(drop) != sprite)
            text += std::string("<") + sprite + "><FILE>data/share/image/game corner16.png</FILE></" +
                    sprite + ">";
    return text + "</settings>";
}

// The layout is fresh for each test but shared by the loads inside one, so a loop of cases also
// shows that a load replaces what the load before it left behind.
struct Layout : ::testing::Test {
    PLAY_WORLD world;
    TG_BOARD_LAYOUT layout;

    bool fLoad(const std::string& text) {
        // The parsed text lives only until this returns, while the tests read the layout
        // afterwards, so what they read must not depend on the document.
        XML_TEXT xml(text.c_str());
        return layout.fLoad(xml.fRoot());
    }
};

TEST_F(Layout, BoardSizeCornerAndOrigin) {
    // The corner is the board's outer top left; the origin is where the first cell starts, inside
    // the leading gap, so it is the corner minus the shift.
    struct CASE {
        const char *grid, *block, *shift;
        KS_POINT2 blockCount, size;
        KS_VECTOR2 corner, origin;
    };
    // A negative shift is a gap, counted before, between and after the blocks. For 10 cells in
    // blocks of 5: 2 blocks of 150 plus 3 gaps of 4 make 312, the corner is 512 - 156 = 356 and
    // the origin 360. Seven cells round up to 2 blocks, so the width is still 312.
    const CASE cases[] = {
        {"10 10", "5 5", "-4 -4", {2, 2}, {312, 312}, {356, 228}, {360, 232}},
        {"7 5", "5 5", "-4 -4", {2, 1}, {312, 158}, {356, 305}, {360, 309}},
        {"7 5", "5 5", "0 0", {2, 1}, {300, 150}, {362, 309}, {362, 309}}, // wider than 7 cells
        {"15 15", "5 5", "-4 -4", {3, 3}, {466, 466}, {279, 151}, {283, 155}},
        {"6 6", "0 0", "0 0", {0, 0}, {0, 0}, {512, 384}, {512, 384}}, // no blocks: a point
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "grid " << c.grid << " block " << c.block << " shift " << c.shift);
        // A refused load ends the test here, as the sizes below would mean nothing after it.
        ASSERT_TRUE(fLoad(fSettings({{"grid", c.grid}, {"block", c.block}, {"shiftBlock", c.shift}})));
        EXPECT_EQ(layout.blockCount, c.blockCount);
        EXPECT_EQ(layout.boardSize, c.size);
        EXPECT_EQ(layout.corner, c.corner);
        EXPECT_EQ(layout.origin, c.origin);
    }
    EXPECT_EQ(layout.bonuses, 2u);
    EXPECT_EQ(layout.selection_yes.fGetFile(), "data/share/image/game corner16.png");
}

TEST_F(Layout, NoBlocksAfterABlockedLevelLeavesNoStaleCount) {
    ASSERT_TRUE(fLoad(fSettings()));
    // With no blocks only one gap of 4 remains, hence 4 by 4. A count of 2 kept from the load
    // before would give three gaps, 12.
    ASSERT_TRUE(fLoad(fSettings({{"block", "0 0"}, {"shiftBlock", "-4 -4"}})));
    EXPECT_EQ(layout.blockCount, KS_POINT2(0, 0));
    EXPECT_EQ(layout.boardSize, KS_POINT2(4, 4));
}

TEST_F(Layout, RefusesWhatNoBoardCanBeAndSaysWhy) {
    struct CASE {
        std::map<std::string, std::string> overrides;
        const char* drop;
        const char* reason;
    };
    // Each case spoils one thing. A nan compares false with every bound, so the size check has to
    // refuse it without relying on "too small" or "too large" being true. A shift of 150 equals a
    // block's width, 5 cells of 30, which would put each block on top of the last.
    const CASE cases[] = {
        {{{"elSize", ""}}, nullptr, "settings has no elSize attribute"},
        {{{"bonuses", ""}}, nullptr, "settings has no bonuses attribute"},
        {{}, "selection", "settings has no selection sprite"},
        {{}, "selection_no", "settings has no selection_no sprite"},
        {{{"grid", "0 10"}}, nullptr, "grid 0 by 10 is not 1 to 30 cells a side"},
        {{{"grid", "10 -3"}}, nullptr, "grid 10 by -3 is not 1 to 30 cells a side"},
        {{{"grid", "100 100"}}, nullptr, "grid 100 by 100 is not 1 to 30 cells a side"},
        {{{"elSize", "0 30"}}, nullptr, "elSize is not 1 to 512 pixels a side"},
        {{{"elSize", "30 nan"}}, nullptr, "elSize is not 1 to 512 pixels a side"},
        {{{"position", "1e30 0"}}, nullptr, "position is off every screen"},
        {{{"block", "-1 5"}}, nullptr, "block is not 0 to 30 cells"},
        {{{"shiftBlock", "150 0"}}, nullptr, "shiftBlock lays the blocks over each other"},
        {{{"shiftBlock", "5000 0"}}, nullptr, "shiftBlock is beyond 1000 pixels"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_FALSE(fLoad(fSettings(c.overrides, c.drop)));
        EXPECT_EQ(layout.fGetError(), c.reason);
    }
    // An empty node must be refused too, with its own reason in place of the one left by the last
    // case.
    EXPECT_FALSE(layout.fLoad(pugi::xml_node()));
    EXPECT_EQ(layout.fGetError(), "no settings element");
}

TEST_F(Layout, MouseMapsToTheCellDrawnUnderItAcrossBlockGaps) {
    ASSERT_TRUE(fLoad(fSettings())); // cells 360..510 and 514..664 across, 232..382 and 386..536 down
    struct CASE {
        int x, y;
        KS_POINT2 cell; // column, row
    };
    // Each gap passed is taken off before dividing by the cell size: at x 632, 272 - 4 = 268 falls
    // in column 8, whereas 272 alone would give 9. The last case shows that the result can lie
    // outside the grid, so it needs a range check before it is used as a cell index.
    const CASE cases[] = {
        {360, 232, {0, 0}}, {389, 261, {0, 0}},   {390, 262, {1, 1}},
        {509, 381, {4, 4}}, {512, 384, {4, 4}},   // the gap belongs to the block before it
        {514, 386, {5, 5}}, {529, 401, {5, 5}},   // column and row 5 centred at 529 and 401
        {632, 530, {8, 9}}, {634, 420, {9, 6}},   // where a mapping without the shift is 4 pixels off
        {663, 535, {9, 9}}, {672, 544, {10, 10}}, // past the last cell: one beyond the grid
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(layout.fMouseToCell(c.x, c.y), c.cell);
    }
    // The area runs from the origin for the board's full size, both ends included: 360 + 312 = 672
    // and 232 + 312 = 544. It therefore takes in points past the last cell, such as the one mapped
    // to 10, 10 above.
    EXPECT_TRUE(layout.fIsOverBoard(360, 232));
    EXPECT_TRUE(layout.fIsOverBoard(672, 544));
    EXPECT_FALSE(layout.fIsOverBoard(359, 300));
    EXPECT_FALSE(layout.fIsOverBoard(400, 545));
}

} // namespace
