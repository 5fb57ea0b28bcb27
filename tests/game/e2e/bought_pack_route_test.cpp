// A new player's coins, played in the real game as a player plays it, driven only by xdotool: the
// starting coins buy the second pack; the first level of the first pack, its tutorial skipped, is
// won, and the second pack is still open after the win; the second level is lost with three
// mistakes and "Go on" buys a second chance for coins that gives the board back, with no question
// asked again. Each step waits for what its click changes on screen; the profile file tells what
// was kept and paid.
#include <gtest/gtest.h>

#include "game/app/TG_PLAYER.h"
#include "game/app/TG_PROGRESS.h"
#include "game/app/gPlayerList.h"
#include "tests/game/e2e/e2e_player.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace e2e;

constexpr POINT kcSECOND_PACK{512, 374};
constexpr POINT kcTUTORIAL_SKIP{878, 694};
constexpr POINT kcFINISH_LEVELS{292, 582};
constexpr POINT kcSIDE_PACKS{97, 712};
constexpr POINT kcLEVEL_TILE_2{364, 310};
// The medium dialog's buttons, 132 below its centre.
constexpr POINT kcSECOND_CHANCE_GO_ON{512, 516};
constexpr POINT kcSECOND_CHANCE_YES{417, 516};
constexpr uint32_t kcLOCK = 0x8D939Bu; // a closed pack's padlock
constexpr uint32_t kcSKY = 0xDCEBF2u;  // the second pack's picture, where the padlock stands

// The pack list, the second pack's picture open or its padlock over it.
bool fSecondPackOpen(const SHOT& s) {
    return fPackList(s) && fNearAt(s, {512, 385}, kcSKY);
}
bool fSecondPackLocked(const SHOT& s) {
    return fPackList(s) && fNearAt(s, {512, 385}, kcLOCK);
}
// The medium dialog over the board, teal below the labels of its buttons at the places given and
// paper at the others.
bool fMediumDialog(const SHOT& s, const std::vector<int>& buttons, const std::vector<int>& gaps) {
    constexpr int kcBELOW_LABELS = 531;
    if (!fNearAt(s, {512, 420}, kcPANEL)) return false;
    for (int x : buttons)
        if (!fNearAt(s, {x, kcBELOW_LABELS}, kcTEAL, 24)) return false;
    for (int x : gaps)
        if (!fNearAt(s, {x, kcBELOW_LABELS}, kcPANEL)) return false;
    return true;
}
// After a lost level: play again, go on, give up.
bool fSecondChanceOffered(const SHOT& s) {
    return fMediumDialog(s, {342, 512, 682}, {417, 607});
}
// "Go on with this board for ... coins?": yes and no.
bool fSecondChanceAsked(const SHOT& s) {
    return fMediumDialog(s, {417, 607}, {512});
}
// The level screen with no mistake marked and no question over it.
bool fBoardGivenBack(const SHOT& s) {
    return fLevelScreen(s) && !fNearAt(s, kcERROR_MARK, kcCORAL, 40) && !fNearAt(s, {512, 420}, kcPANEL);
}

} // namespace

TEST(BoughtPackRouteDisplay, ABoughtPackStaysOpenAndTheSecondChanceIsPaidWithCoins) {
    const LEVEL first = fReadLevel(1);
    const LEVEL second = fReadLevel(2);
    ASSERT_EQ(first.rows, 5);
    ASSERT_EQ(second.rows, 5);
    const ScratchFolder home("vantoro_e2e_route_");
    Child game(VANTORO_GAME, VANTORO_BUILD_DIR, {"XDG_DATA_HOME=" + home.path()});
    const unsigned long window = game.fWindow();
    ASSERT_NE(window, 0u) << game.fOutput();
    PLAYER player(window);
    ASSERT_TRUE(fTitle(player.fAwait("title", fTitle))) << game.fOutput();
    player.fClick(kcTITLE_PLAY);
    const auto entry = [](const SHOT& s) { return fNameEntry(s, false); };
    ASSERT_TRUE(entry(player.fAwait("name_entry", entry)));
    player.fType("Bo");
    const auto typed = [](const SHOT& s) { return fNameEntry(s, true); };
    ASSERT_TRUE(typed(player.fAwait("name_typed", typed)));
    player.fKey("Return");
    player.fRest();
    ASSERT_TRUE(fSecondPackLocked(player.fAwait("pack_list", fSecondPackLocked))) << game.fOutput();

    // The starting coins buy the second pack.
    player.fClick(kcSECOND_PACK);
    ASSERT_TRUE(fConfirmation(player.fAwait("buy_pack_asked", fConfirmation)));
    player.fClick(kcCONFIRM_YES);
    player.fRest();
    ASSERT_TRUE(fSecondPackOpen(player.fAwait("pack_bought", fSecondPackOpen)));

    // The first level of the first pack, its tutorial skipped, won.
    player.fClick(kcFIRST_PACK);
    player.fRest();
    const auto levels = [](const SHOT& s) { return fLevelList(s, false); };
    ASSERT_TRUE(levels(player.fAwait("level_list", levels)));
    player.fClick(kcLEVEL_TILE_1);
    player.fRest();
    const auto tutorial = [](const SHOT& s) { return fTutorial(s, {}); };
    ASSERT_TRUE(tutorial(player.fAwait("tutorial", tutorial)));
    player.fClick(kcTUTORIAL_SKIP);
    ASSERT_TRUE(fConfirmation(player.fAwait("skip_asked", fConfirmation)));
    player.fClick(kcCONFIRM_YES);
    player.fRest();
    const auto board = [](const SHOT& s) { return fLevelScreen(s) && !fNearAt(s, {512, 420}, kcPANEL); };
    ASSERT_TRUE(board(player.fAwait("tutorial_skipped", board)));
    for (int row = 0; row < first.rows; ++row)
        for (int column = 0; column < first.columns; ++column) {
            if (!first.fFilled(row, column)) continue;
            player.fClick(first.fCell(row, column));
            player.fRest(); // the hover look tints the cell
            const auto filled = [&](const SHOT& s) {
                return fCellFilled(s, first, row, column) || fTrophyPopup(s) || fFinish(s, 3);
            };
            // The board takes clicks while its cells still play their opening.
            ASSERT_TRUE(filled(player.fAwaitPassing(
                "filled_" + std::to_string(row) + "_" + std::to_string(column), filled)));
        }
    ASSERT_TRUE(fFinish(fAwaitFinish(player, "won", 3), 3)) << game.fOutput();

    // The win sums the stars again, and the bought pack stays open: its levels, no price asked.
    player.fClick(kcFINISH_LEVELS);
    player.fRest();
    const auto levelsAfter = [](const SHOT& s) { return fLevelList(s, true); };
    ASSERT_TRUE(levelsAfter(player.fAwait("level_list_after_win", levelsAfter)));
    player.fClick(kcSIDE_PACKS);
    player.fRest();
    ASSERT_TRUE(fSecondPackOpen(player.fAwait("second_pack_still_open", fSecondPackOpen)));
    player.fClick(kcSECOND_PACK);
    player.fRest();
    ASSERT_TRUE(levels(player.fAwait("second_pack_levels", levels)));

    // The second level of the first pack lost with three mistakes: "Go on" asks for the price and
    // yes gives the board back with no mistake marked, and nothing asks again.
    player.fClick(kcSIDE_PACKS);
    player.fRest();
    ASSERT_TRUE(fSecondPackOpen(player.fAwait("pack_list_again", fSecondPackOpen)));
    player.fClick(kcFIRST_PACK);
    player.fRest();
    ASSERT_TRUE(levelsAfter(player.fAwait("first_pack_again", levelsAfter)));
    player.fClick(kcLEVEL_TILE_2);
    player.fRest();
    ASSERT_TRUE(board(player.fAwait("level_2", board)));
    int mistakes = 0;
    for (int i = 0; i < second.rows * second.columns && mistakes < 3; ++i) {
        if (second.filled[static_cast<size_t>(i)]) continue;
        player.fClick(second.fCell(i / second.columns, i % second.columns));
        player.fRest();
        ++mistakes;
        const POINT mark{kcERROR_MARK.x + 36 * (mistakes - 1), kcERROR_MARK.y};
        const auto marked = [&](const SHOT& s) {
            return fNearAt(s, mark, kcCORAL, 40) || fSecondChanceOffered(s);
        };
        ASSERT_TRUE(marked(player.fAwait("mistake_" + std::to_string(mistakes), marked)));
    }
    ASSERT_TRUE(fSecondChanceOffered(player.fAwait("lost", fSecondChanceOffered)));
    player.fClick(kcSECOND_CHANCE_GO_ON);
    player.fRest();
    ASSERT_TRUE(fSecondChanceAsked(player.fAwait("second_chance_price", fSecondChanceAsked)));
    player.fClick(kcSECOND_CHANCE_YES);
    player.fRest();
    ASSERT_TRUE(fBoardGivenBack(player.fAwait("board_given_back", fBoardGivenBack))) << "no question again";
    player.fClose();
    EXPECT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();

    KOR_GF::gPlayerList players;
    ASSERT_TRUE(players.fLoad(home / "Vantoro/Nonograms/"));
    const game::TG_PLAYER* bo = players.fFind(L"Bo");
    ASSERT_NE(bo, nullptr);
    EXPECT_TRUE(bo->fPackHasOpenLevel(1)) << "the bought pack";
    EXPECT_EQ(bo->fFindPack(0)->fGetLevel(0)->fGetStars(), 3);
    EXPECT_EQ(bo->fGetHeartTimer().count, bo->fGetHeartTimer().fGetMaximum()) << "the lost heart came back";
    EXPECT_LT(bo->score, 50u) << "the second chance was paid";
}
