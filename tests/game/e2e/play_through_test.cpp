// The game as a player meets it: the real executable on the assembled data tree, started in the
// build folder with an empty data home, on the private display, driven only by xdotool clicks and
// keys. A first name, the first level with its tutorial, the puzzle solved (its last cells with the
// right button in cross mode), three stars, the second level, started in fill mode, with two
// mistakes left through the pause menu, a volume changed; then a second start finds all of it.
// Each step is kept as a screenshot and checked at a few pixels, so the test fails when a screen
// does not come.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "game/app/TG_PLAYER.h"
#include "game/app/TG_PROGRESS.h"
#include "game/app/gPlayerList.h"
#include "tests/game/e2e/e2e_player.h"
#include "tests/game/e2e/e2e_text.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace e2e;

// The player's name: letters outside ASCII, typed as text.
const std::wstring kcNAME = L"Zo\u00EB";
const char* const kcNAME_TYPED = "Zo\xC3\xAB";
// A letter the game's fonts cannot draw.
const char* const kcUNDRAWN = "\xC5\x81";

// What the profile file holds after the play: the player, three stars on the first level, the second
// open, a heart spent, the music turned down to the volume given.
void fExpectProgressSaved(const ScratchFolder& home, float musicVolume, const std::string& when) {
    SCOPED_TRACE(when);
    KOR_GF::gPlayerList players;
    ASSERT_TRUE(players.fLoad(home / "Vantoro/Nonograms/"));
    EXPECT_FALSE(players.fIsDamaged());
    const game::TG_PLAYER* profile = players.fFind(kcNAME);
    ASSERT_NE(profile, nullptr) << "the name as typed";
    EXPECT_EQ(players.fGetCurrent(), profile);
    const game::TG_PACK_PROGRESS* pack = profile->fFindPack(0);
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(pack->fGetLevel(1), nullptr);
    EXPECT_EQ(pack->fGetLevel(0)->fGetStars(), 3);
    EXPECT_GT(pack->fGetLevel(0)->fGetBestTime(), 0.0f);
    EXPECT_TRUE(pack->fGetLevel(1)->fIsOpen());
    EXPECT_EQ(pack->fGetLevel(1)->fGetStars(), 0);
    EXPECT_FALSE(pack->fGetLevel(2)->fIsOpen());
    EXPECT_EQ(profile->fTotalStars(), 3);
    EXPECT_TRUE(profile->fGetPassedTutorial());
    EXPECT_EQ(profile->fGetHeartTimer().count, profile->fGetHeartTimer().fGetMaximum() - 1);
    EXPECT_NEAR(profile->fGetMusicVolume(), musicVolume, 0.5f);
}

float fMusicVolume(const ScratchFolder& home) {
    KOR_GF::gPlayerList players;
    players.fLoad(home / "Vantoro/Nonograms/");
    const game::TG_PLAYER* profile = players.fFind(kcNAME);
    return profile != nullptr ? profile->fGetMusicVolume() : -1.0f;
}

// Clicks cells of the picture one after the other with the button that fills them, each seen
// opened before the next (the board takes clicks while its cells still play their opening).
void fFill(PLAYER& player, const LEVEL& level, const std::vector<std::pair<int, int>>& cells,
           int button = 1) {
    for (const auto& [row, column] : cells) {
        ASSERT_TRUE(level.fFilled(row, column)) << row << " " << column;
        player.fClick(level.fCell(row, column), button);
        player.fRest(); // the hover look tints the cell
        const auto opened = [&](const SHOT& s) { return fCellFilled(s, level, row, column); };
        ASSERT_TRUE(opened(
            player.fAwaitPassing("filled_" + std::to_string(row) + "_" + std::to_string(column), opened)));
    }
}

} // namespace

TEST(PlayThroughDisplay, TwoLevelsPlayedAndASecondStartFindsThemAsTheyWereLeft) {
    const LEVEL first = fReadLevel(1);
    const LEVEL second = fReadLevel(2);
    ASSERT_EQ(first.rows, 5) << "the first level is a board of 5 by 5 cells";
    ASSERT_EQ(second.rows, 5);
    const ScratchFolder home("vantoro_e2e_home_");
    const std::vector<std::string> env = {"XDG_DATA_HOME=" + home.path()};
    int plainGreetingLeft = 0;
    float musicVolume = 0.0f;
    {
        Child game(VANTORO_GAME, VANTORO_BUILD_DIR, env);
        const unsigned long window = game.fWindow();
        ASSERT_NE(window, 0u) << game.fOutput();
        PLAYER player(window);

        EXPECT_TRUE(fSplash(player.fAwaitPassing("splash", fSplash))) << "the loading screen or the splash";
        const SHOT title = player.fAwait("title", fTitle);
        ASSERT_TRUE(fTitle(title)) << game.fOutput();
        plainGreetingLeft = fGreetingLeft(title);

        // A first name with a letter outside ASCII, which comes as text without a key code, then
        // a letter no font of the game draws, refused with the field's message; confirmed with
        // Return.
        ASSERT_TRUE(fAddKeysFor(kcNAME + L"\u0141"));
        player.fClick(kcTITLE_PLAY);
        ASSERT_TRUE(fNameEntry(
            player.fAwait("name_entry", [](const SHOT& s) { return fNameEntry(s, false); }), false));
        player.fType(kcNAME_TYPED);
        const auto typed = [](const SHOT& s) {
            return fNameEntry(s, true) && std::abs(fInkWidth(s, 340, 360, 684, 388, fInk) -
                                                   fTextWidth("text", kcNAME)) <= kcINK_SLACK;
        };
        ASSERT_TRUE(typed(player.fAwait("name_typed", typed))) << "the whole name in the field";
        player.fType(kcUNDRAWN);
        ASSERT_TRUE(fLetterRefused(player.fAwait("name_letter_refused", fLetterRefused)));
        player.fKey("Return");
        player.fRest();
        ASSERT_TRUE(fPackList(player.fAwait("pack_list", fPackList))) << game.fOutput();

        player.fClick(kcFIRST_PACK);
        player.fRest();
        const auto levelsFresh = [](const SHOT& s) { return fLevelList(s, false); };
        ASSERT_TRUE(levelsFresh(player.fAwait("level_list", levelsFresh)));

        // The tutorial of the first level, step by step as its panel asks.
        player.fClick(kcLEVEL_TILE_1);
        player.fRest();
        const auto step = [&](const std::string& name, POINT arrow) {
            return fTutorial(player.fAwait(name, [&](const SHOT& s) { return fTutorial(s, {arrow}); }),
                             {arrow});
        };
        ASSERT_TRUE(step("tutorial_fill_a_row", kcARROW_ROW_1)) << game.fOutput();
        fFill(player, first, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}});
        ASSERT_TRUE(step("tutorial_switch", kcARROW_SWITCH));
        player.fClick(kcCHECK_MODE);
        ASSERT_TRUE(step("tutorial_cross", kcARROW_ROW_0));
        for (int column : {0, 2, 4}) {
            ASSERT_FALSE(first.fFilled(0, column));
            player.fClick(first.fCell(0, column));
            player.fRest(); // the hover look tints the cell
            const auto crossed = [&](const SHOT& s) { return fCellCrossed(s, first, 0, column); };
            ASSERT_TRUE(crossed(player.fAwaitPassing("crossed_0_" + std::to_string(column), crossed)));
        }
        ASSERT_TRUE(step("tutorial_switch_back", kcARROW_SWITCH));
        player.fClick(kcCHECK_MODE);
        ASSERT_TRUE(step("tutorial_hint", kcARROW_HINT));
        player.fClick(kcHINT);
        ASSERT_TRUE(step("tutorial_fill_three", kcARROW_ROW_3));
        // The hint flies to one of the three cells this step asks for; the board takes no click
        // until it has landed.
        const auto opened = [&](const SHOT& s, int column) { return fCellFilled(s, first, 3, column); };
        const auto hintLanded = [&](const SHOT& s) {
            return opened(s, 1) + opened(s, 2) + opened(s, 3) == 1;
        };
        const SHOT landed = player.fAwait("tutorial_hint_landed", hintLanded);
        ASSERT_TRUE(hintLanded(landed));
        for (int column : {1, 2, 3})
            if (!opened(landed, column)) fFill(player, first, {{3, column}});
        player.fRest();
        // The last step has no arrow and lasts until the next click: the rest of the board is
        // the player's.
        const auto lastStep = [&](const SHOT& s) {
            return fTutorial(s, {}) && !fNearAt(s, kcARROW_ROW_3, kcCORAL, 16) && opened(s, 1) &&
                   opened(s, 2) && opened(s, 3);
        };
        ASSERT_TRUE(lastStep(player.fAwait("tutorial_finish", lastStep)));
        std::vector<std::pair<int, int>> rest;
        for (int row = 0; row < first.rows; ++row)
            for (int column = 0; column < first.columns; ++column)
                if (first.fFilled(row, column) && row != 1 && row != 3) rest.emplace_back(row, column);
        const auto [lastRow, lastColumn] = rest.back();
        rest.pop_back();
        // In cross mode the right button fills: the level is won in cross mode.
        player.fClick(kcCHECK_MODE);
        player.fRest();
        ASSERT_TRUE(fCrossMode(player.fAwait("cross_mode", fCrossMode)));
        fFill(player, first, rest, kcRIGHT_BUTTON);
        player.fClick(first.fCell(lastRow, lastColumn), kcRIGHT_BUTTON); // it wins the level
        player.fRest();
        ASSERT_TRUE(fFinish(fAwaitFinish(player, "finish_three_stars", 3), 3)) << game.fOutput();

        // The second level, started in fill mode: two cells filled where its picture has none,
        // clicked while the game stands still for a moment as on a loaded machine, so that both
        // clicks wait in the queue for one update: each lands on its own cell.
        player.fClick(kcFINISH_NEXT);
        player.fRest();
        const auto levelTwo = [](const SHOT& s) { return fLevelScreen(s) && fFillMode(s); };
        ASSERT_TRUE(levelTwo(player.fAwait("level_2", levelTwo)));
        std::vector<POINT> wrong;
        for (int i = 0; i < second.rows * second.columns && wrong.size() < 2; ++i)
            if (!second.filled[static_cast<size_t>(i)])
                wrong.push_back(second.fCell(i / second.columns, i % second.columns));
        game.fSignal(SIGSTOP);
        for (POINT cell : wrong)
            player.fClickUnseen(cell);
        game.fSignal(SIGCONT);
        player.fRest();
        const auto twoErrors = [&](const SHOT& s) {
            return fNearAt(s, kcERROR_MARK, kcCORAL) &&
                   fNearAt(s, {kcERROR_MARK.x + 36, kcERROR_MARK.y}, kcCORAL) &&
                   !fNearAt(s, {kcERROR_MARK.x + 72, kcERROR_MARK.y}, kcCORAL, 40) &&
                   fNearAt(s, wrong[0], kcCORAL, 16) && fNearAt(s, wrong[1], kcCORAL, 16);
        };
        ASSERT_TRUE(twoErrors(player.fAwait("level_2_two_errors", twoErrors)));

        // Left through the pause menu: asked, and a heart spent.
        player.fClick(kcPAUSE);
        ASSERT_TRUE(fPauseMenu(player.fAwait("pause_menu", fPauseMenu)));
        player.fClick(kcMENU_LEAVE);
        ASSERT_TRUE(fConfirmation(player.fAwait("leave_asked", fConfirmation)));
        player.fClick(kcCONFIRM_YES);
        player.fRest();
        const auto levelsAfter = [](const SHOT& s) { return fLevelList(s, true) && fLevelOneThreeStars(s); };
        ASSERT_TRUE(levelsAfter(player.fAwait("level_list_after", levelsAfter)));

        // Options: the music turned down by dragging its slider, then OK.
        player.fClick(kcSIDE_OPTIONS);
        ASSERT_TRUE(fOptions(player.fAwait("options", fOptions)));
        const float volumeBefore = fMusicVolume(home);
        player.fDrag({702, kcMUSIC_Y}, {600, kcMUSIC_Y});
        const auto turnedDown = [](const SHOT& s) { return fOptions(s) && fMusicFilledTo(s, 600); };
        ASSERT_TRUE(turnedDown(player.fAwait("options_music_down", turnedDown)));
        player.fClick(kcOPTIONS_OK);
        player.fRest();
        ASSERT_TRUE(levelsAfter(player.fAwait("options_closed", levelsAfter)));

        const long peakKb = fPeakResidentKb(game.fPid());
        std::printf("peak resident memory of the game over the play-through: %ld kB (%.1f MB)\n", peakKb,
                    static_cast<double>(peakKb) / 1024.0);
        RecordProperty("peak_resident_kb", static_cast<int>(peakKb));
        player.fClose();
        EXPECT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();

        musicVolume = fMusicVolume(home);
        EXPECT_LT(musicVolume, volumeBefore - 10.0f) << "the slider was dragged to the left";
        EXPECT_GE(musicVolume, 0.0f);
        fExpectProgressSaved(home, musicVolume, "after the first start");
    }

    // The second start: the greeting names the player, her stars and her open level, her volume.
    Child game(VANTORO_GAME, VANTORO_BUILD_DIR, env);
    const unsigned long window = game.fWindow();
    ASSERT_NE(window, 0u) << game.fOutput();
    PLAYER player(window);
    // The greeting holds the whole name once its strip has come down.
    const auto greeted = [](const SHOT& s) {
        return fTitle(s) && std::abs(fInkWidth(s, 300, 10, 724, 41, fInk) -
                                     fTextWidth("title", L"Hello, " + kcNAME + L"!")) <= kcINK_SLACK;
    };
    const SHOT title = player.fAwait("second_title", greeted);
    ASSERT_TRUE(fTitle(title)) << game.fOutput();
    EXPECT_LT(fGreetingLeft(title), plainGreetingLeft - 20) << "the greeting is longer with a name";
    EXPECT_TRUE(greeted(title)) << "the greeting holds the whole name";

    // Players, opened by a click on the link's own letters, lists the name.
    const POINT link = fLinkText(title);
    ASSERT_GT(link.x, 0) << "the link's letters under the greeting";
    player.fClick(link);
    player.fRest();
    const auto listed = [](const SHOT& s) {
        return fPlayers(s) && std::abs(fInkWidth(s, 340, 284, 680, 304, fInk) -
                                       fTextWidth("text_bold", kcNAME)) <= kcINK_SLACK;
    };
    ASSERT_TRUE(listed(player.fAwait("second_players", listed)));
    player.fClick(kcPLAYERS_OK);
    player.fRest();
    ASSERT_TRUE(fTitle(player.fAwait("second_title_again", fTitle)));
    player.fClick(kcTITLE_PLAY);
    player.fRest();
    ASSERT_TRUE(fPackList(player.fAwait("second_pack_list", fPackList))) << "no name asked again";
    player.fClick(kcFIRST_PACK);
    player.fRest();
    const auto levelsKept = [](const SHOT& s) { return fLevelList(s, true) && fLevelOneThreeStars(s); };
    ASSERT_TRUE(levelsKept(player.fAwait("second_level_list", levelsKept)));
    player.fClick(kcSIDE_OPTIONS);
    const auto volumeKept = [](const SHOT& s) { return fOptions(s) && fMusicFilledTo(s, 600); };
    ASSERT_TRUE(volumeKept(player.fAwait("second_options", volumeKept)));
    player.fClick(kcOPTIONS_CANCEL);
    player.fRest();
    ASSERT_TRUE(levelsKept(player.fAwait("second_options_closed", levelsKept)));
    player.fClose();
    EXPECT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    fExpectProgressSaved(home, musicVolume, "after the second start");
}
