// Every level of the assembled data tree loads with the game's numbers.xml, and its board, clue
// panels and controls fit the screen: the panels in the 130 pixels left of and above the board,
// the board left of the controls at x 850.
#include "game/play/TG_PROCESS.h"
#include "tests/game/play/play_test_support.h"

#include "KC_BUILD_SETTINGS.h"
#include "core/KC_XML_RESOURCE.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct GeneratedLevels : ::testing::Test {
    PLAY_WORLD world{
        0,
        {.resources = VANTORO_DATA_DIR, .mounts = {{"data/share/main/GameProcess", VANTORO_PACK_PASSWORD}}}};
};

TEST_F(GeneratedLevels, LoadAndFitTheScreen) {
    constexpr float kPanel = 130.0f, kControls = 850.0f, kInterval = 16.0f, kNearest = 14.0f,
                    kHalfNumber = 10.0f;
    int levels = 0;
    for (int pack = 1; pack <= 4; ++pack) {
        char folder[64];
        std::snprintf(folder, sizeof folder, "data/share/levels/pack%02d", pack);
        ASSERT_EQ(world.repository.fMount(folder, VANTORO_PACK_PASSWORD), 1) << folder;
        for (int index = 1;; ++index) {
            char name[96];
            std::snprintf(name, sizeof name, "%s level%02d.xml", folder, index);
            const KC_XML_RESOURCE document(name);
            if (!document) break;
            SCOPED_TRACE(name);
            ++levels;
            game::TG_BOARD_LAYOUT layout;
            RECORDING_OWNER owner;
            game::TG_PROCESS board(&owner);
            ASSERT_TRUE(game::fLoadBoard(document.fRoot(), name, layout, board)) << kcMESSAGE;
            EXPECT_GE(layout.corner.x - kPanel, 0.0f);
            EXPECT_GE(layout.corner.y - kPanel, 0.0f);
            EXPECT_LE(layout.corner.x + static_cast<float>(layout.boardSize.x), kControls);
            EXPECT_LE(layout.corner.y + static_cast<float>(layout.boardSize.y), 768.0f);
            size_t most = 0;
            for (const auto* lines : {&board.fGetClues().fGetRows(), &board.fGetClues().fGetColumns()})
                for (const auto& line : *lines)
                    most = std::max(most, line.size());
            EXPECT_LE(kNearest + kInterval * static_cast<float>(most - 1) + kHalfNumber, kPanel)
                << most << " clues";
            EXPECT_GT(board.fGetFilled().size(), 0u);
        }
    }
    EXPECT_GE(levels, 4);
}

} // namespace
