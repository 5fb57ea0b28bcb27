// The real game killed by SIGKILL at random moments, while it starts, saves Options and plays and
// wins levels (each win saves), driven from outside as a player would: the next start always finds
// the profiles and the settings document whole, and no progress that was saved is lost.
#include <gtest/gtest.h>

#include <csignal>
#include <random>

#include "game/app/TG_PLAYER.h"
#include "game/app/gPlayerList.h"
#include "tests/game/e2e/e2e_player.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace e2e;

// What a start finds in the data home: the profiles read whole with Ann among them, the settings
// document whole, and no damaged copy set aside. Answers Ann's stars (-1 without her).
int fExpectSavesWhole(const ScratchFolder& home, const std::string& when) {
    SCOPED_TRACE(when);
    const std::filesystem::path folder = home / "Vantoro/Nonograms";
    KOR_GF::gPlayerList players;
    EXPECT_TRUE(players.fLoad(folder.string() + "/"));
    EXPECT_FALSE(players.fIsDamaged());
    const game::TG_PLAYER* ann = players.fFind(L"Ann");
    EXPECT_NE(ann, nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "players.save.bad"));
    pugi::xml_document settings;
    EXPECT_TRUE(settings.load_file((folder / "game.xml").c_str()));
    EXPECT_TRUE(settings.child("game").child("fullscreen").attribute("value"));
    return ann != nullptr ? ann->fTotalStars() : -1;
}

// One run's play: its clicks counted, the kill set for a moment a little after one of them (or
// after the last, when the play ends first), so that the kills fall over the whole play however
// fast the machine runs it. Every wait gives up at the kill.
class PLAY_RUN {
public:
    PLAY_RUN(PLAYER& player, int killAfterClicks, std::chrono::milliseconds killDelay)
        : player(player), killAfterClicks(killAfterClicks), killDelay(killDelay) {
        if (killAfterClicks == 0) fSetKill();
    }
    void fClick(POINT p) {
        player.fClick(p);
        if (++clicks == killAfterClicks) fSetKill();
    }
    // The kill's moment once the play has ended.
    std::chrono::steady_clock::time_point fKillAt() {
        if (killAt == std::chrono::steady_clock::time_point::max()) fSetKill();
        return killAt;
    }

    PLAYER& player;

private:
    void fSetKill() {
        killAt = std::chrono::steady_clock::now() + killDelay;
        player.fSetDeadline(killAt);
    }
    const int killAfterClicks;
    const std::chrono::milliseconds killDelay;
    int clicks = 0;
    std::chrono::steady_clock::time_point killAt = std::chrono::steady_clock::time_point::max();
};

// A click that a trophy's pop-up may take instead (the pop-ups come over the screen one after
// another whenever their queue gets to them): clicked until what it does shows, at rest or not,
// each pop-up in the way closed with OK (an opened cell takes no second click).
constexpr int kcCLICK_TRIES = 4;
void fClickPastPopups(PLAY_RUN& run, POINT p, const CHECK& done, bool atRest) {
    for (int tries = 0; tries < kcCLICK_TRIES && !run.player.fGaveUp(); ++tries) {
        run.fClick(p);
        run.player.fRest(); // the hover look tints a cell
        const auto either = [&](const SHOT& s) { return done(s) || fTrophyPopup(s); };
        if (!fTrophyPopup(atRest ? run.player.fAwait("", either) : run.player.fAwaitPassing("", either)))
            return;
        run.player.fAwait("", fTrophyPopup);
        run.player.fClick(kcPOPUP_OK);
        run.player.fRest();
        // The click may have been taken before the pop-up came: a second one would undo a cross.
        if (done(run.player.fAwait("", [](const SHOT& s) { return !fTrophyPopup(s); }))) return;
    }
}

// Clicks a cell and waits until it shows opened (the board takes clicks while its cells still play
// their opening).
void fOpenCell(PLAY_RUN& run, POINT cell, const CHECK& opened) {
    fClickPastPopups(run, cell, opened, false);
}

// Clicks cells of a level, each seen opened before the next; false when a wait gave up. The last
// cell may be hidden by the finished window before a picture shows it opened.
bool fFillCells(PLAY_RUN& run, const LEVEL& level, const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [row, column] : cells)
        fOpenCell(run, level.fCell(row, column),
                  [&](const SHOT& s) { return fCellFilled(s, level, row, column) || fFinishWindow(s); });
    return !run.player.fGaveUp();
}

// The filled cells of some rows of a level.
std::vector<std::pair<int, int>> fFilledIn(const LEVEL& level, const std::vector<int>& rows) {
    std::vector<std::pair<int, int>> cells;
    for (int row : rows)
        for (int column = 0; column < level.columns; ++column)
            if (level.fFilled(row, column)) cells.emplace_back(row, column);
    return cells;
}

// From the finished window (a trophy's pop-up may stand over it, or come over it after its stars)
// to the next level.
bool fNextLevel(PLAY_RUN& run) {
    fAwaitFinish(run.player, "", 3);
    fClickPastPopups(run, kcFINISH_NEXT, fLevelScreen, true);
    return !run.player.fGaveUp();
}

// From the title: the first pack, its first level played through its tutorial (or replayed), the
// next level from the finished window, and that one solved and left for the next again. Each
// click waits for what it changes.
void fPlay(PLAY_RUN& run) {
    PLAYER& player = run.player;
    const LEVEL first = fReadLevel(1);
    const LEVEL second = fReadLevel(2);
    run.fClick(kcTITLE_PLAY);
    player.fAwait("", fPackList);
    run.fClick(kcFIRST_PACK);
    player.fRest();
    player.fAwait("", [](const SHOT& s) { return fLevelList(s); });
    run.fClick(kcLEVEL_TILE_1);
    player.fRest();
    // The level with its tutorial's panel or without; the panel moves on after each step.
    const auto level = [](const SHOT& s) { return fLevelScreen(s) || fTutorial(s, {}); };
    const bool tutorial = fTutorial(player.fAwait("", level), {});
    if (!fFillCells(run, first, fFilledIn(first, {1}))) return;
    run.fClick(kcCHECK_MODE);
    player.fAwait("", level);
    for (int column : {0, 2, 4})
        fOpenCell(run, first.fCell(0, column),
                  [&](const SHOT& s) { return fCellCrossed(s, first, 0, column); });
    run.fClick(kcCHECK_MODE);
    player.fAwait("", level);
    // The tutorial asks for a hint; a replay keeps the few it has.
    if (tutorial) {
        run.fClick(kcHINT);
        player.fRest();
        // The board takes no click until the hint has landed.
        player.fAwait("", level);
    }
    if (!fFillCells(run, first, fFilledIn(first, {3, 0, 2, 4})) || !fNextLevel(run)) return;
    if (fFillCells(run, second, fFilledIn(second, {0, 1, 2, 3, 4}))) fNextLevel(run);
}

} // namespace

TEST(KillTrialsDisplay, KilledAtRandomMomentsWhileStartingSavingAndPlayingItLosesNothing) {
    ASSERT_EQ(fReadLevel(1).rows, 5);
    const ScratchFolder home("vantoro_e2e_kill_");
    const std::vector<std::string> env = {"XDG_DATA_HOME=" + home.path()};
    {
        Child game(VANTORO_GAME, VANTORO_BUILD_DIR, env);
        const unsigned long window = game.fWindow();
        ASSERT_NE(window, 0u) << game.fOutput();
        PLAYER player(window);
        ASSERT_TRUE(fTitle(player.fAwait("kill_title", fTitle))) << game.fOutput();
        player.fClick(kcTITLE_OPTIONS); // Options asks for a name first
        ASSERT_TRUE(fNameEntry(player.fAwait("kill_name", [](const SHOT& s) { return fNameEntry(s, false); }),
                               false));
        player.fType("Ann");
        player.fAwait("kill_name_typed", [](const SHOT& s) { return fNameEntry(s, true); });
        player.fClick(kcEDIT_OK);
        ASSERT_TRUE(fOptions(player.fAwait("kill_options", fOptions)));
        player.fClose();
        ASSERT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    }
    int stars = fExpectSavesWhole(home, "after the first start");

    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> startKillMs(200, 4000);
    // The first level is won by its 25th click (its 24th in a replay) and the second about twenty
    // later: the kills fall before, around and after both wins and their saves.
    std::uniform_int_distribution<int> playKillClicks(0, 50);
    std::uniform_int_distribution<int> playKillDelayMs(0, 1000);
    std::uniform_int_distribution<int> sliderX(600, 760);
    int playRuns = 0;
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Child game(VANTORO_GAME, VANTORO_BUILD_DIR, env);
        auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(startKillMs(random));
        const unsigned long window = game.fWindow();
        ASSERT_NE(window, 0u) << game.fOutput();
        PLAYER player(window);
        player.fKeepPassingShots(false);
        if (run % 2 == 0) {
            // Start-up, then Options: a volume dragged, OK (which saves), over and over.
            player.fSetDeadline(killAt);
            while (!player.fGaveUp()) {
                player.fClick(kcTITLE_OPTIONS);
                player.fAwait("", fOptions);
                player.fDrag({sliderX(random), kcMUSIC_Y}, {sliderX(random), kcMUSIC_Y});
                player.fClick(kcOPTIONS_OK);
                player.fAwait("", fTitle);
            }
        } else {
            // From the title into the levels, killed while playing, winning and saving.
            ASSERT_TRUE(fTitle(player.fAwait("kill_play_title", fTitle))) << game.fOutput();
            PLAY_RUN play(player, playKillClicks(random), std::chrono::milliseconds(playKillDelayMs(random)));
            fPlay(play);
            killAt = play.fKillAt();
            ++playRuns;
        }
        std::this_thread::sleep_until(killAt);
        player.fKeep("killed_in_run_" + std::to_string(run));
        game.fSignal(SIGKILL);
        EXPECT_EQ(game.fWait(), -1) << "ended before the kill";
        const int now = fExpectSavesWhole(home, "after the kill");
        EXPECT_GE(now, stars) << "stars that were saved are lost";
        stars = std::max(stars, now);
        if (HasFailure()) return;
    }
    EXPECT_EQ(playRuns, 15);
    EXPECT_GT(stars, 0) << "no run won a level before its kill";

    // A normal start after the kills: the title, then a close that saves.
    Child game(VANTORO_GAME, VANTORO_BUILD_DIR, env);
    const unsigned long window = game.fWindow();
    ASSERT_NE(window, 0u) << game.fOutput();
    PLAYER player(window);
    ASSERT_TRUE(fTitle(player.fAwait("after_kills", fTitle))) << game.fOutput();
    player.fClose();
    EXPECT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    EXPECT_EQ(fExpectSavesWhole(home, "after the last start"), stars);
}
