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

// One step of a scripted play: a click at a point, then a pause.
struct ACTION {
    POINT at;
    std::chrono::milliseconds after;
};

// From the title: the first pack, its first level played through its tutorial (or replayed), the
// next level from the finished window, and that one solved and left for the next again.
std::vector<ACTION> fPlayScript() {
    const LEVEL first = fReadLevel(1);
    const LEVEL second = fReadLevel(2);
    std::vector<ACTION> script = {{kcTITLE_PLAY, 1500ms}, {kcFIRST_PACK, 1500ms}, {kcLEVEL_TILE_1, 2500ms}};
    const auto cell = [&](const LEVEL& level, int row, int column) {
        script.push_back({level.fCell(row, column), 150ms});
    };
    for (int column = 0; column < 5; ++column)
        cell(first, 1, column);
    script.push_back({kcCHECK_MODE, 500ms});
    for (int column : {0, 2, 4})
        cell(first, 0, column);
    script.push_back({kcCHECK_MODE, 500ms});
    script.push_back({kcHINT, 2000ms});
    for (int column : {1, 2, 3})
        cell(first, 3, column);
    for (int row : {0, 2, 4})
        for (int column = 0; column < first.columns; ++column)
            if (first.fFilled(row, column)) cell(first, row, column);
    // The finished window comes after the sweep, a trophy's pop-up may stand over it.
    const auto next = [&] {
        for (int i = 0; i < 2; ++i) {
            script.push_back({kcPOPUP_OK, 1500ms});
            script.push_back({kcFINISH_NEXT, 1500ms});
        }
    };
    next();
    for (int row = 0; row < second.rows; ++row)
        for (int column = 0; column < second.columns; ++column)
            if (second.fFilled(row, column)) cell(second, row, column);
    next();
    return script;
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
        ASSERT_TRUE(fNameEntry(player.fAwait("kill_name", [](const SHOT& s) { return fNameEntry(s, false); }), false));
        player.fType("Ann");
        player.fAwait("kill_name_typed", [](const SHOT& s) { return fNameEntry(s, true); });
        player.fClick(kcEDIT_OK);
        std::this_thread::sleep_for(1s);
        player.fClose();
        ASSERT_EQ(game.fWait(), 100500 & 0xFF) << game.fOutput();
    }
    int stars = fExpectSavesWhole(home, "after the first start");

    const std::vector<ACTION> play = fPlayScript();
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> startKillMs(200, 4000);
    std::uniform_int_distribution<int> playKillMs(5000, 18000); // around the first win and its save
    std::uniform_int_distribution<int> sliderX(600, 760);
    int playRuns = 0;
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        Child game(VANTORO_GAME, VANTORO_BUILD_DIR, env);
        auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(startKillMs(random));
        const unsigned long window = game.fWindow();
        ASSERT_NE(window, 0u) << game.fOutput();
        PLAYER player(window);
        if (run % 2 == 0) {
            // Start-up, then Options: a volume dragged, OK (which saves), over and over.
            while (std::chrono::steady_clock::now() < killAt) {
                player.fClick(kcTITLE_OPTIONS);
                player.fDrag({sliderX(random), kcMUSIC_Y}, {sliderX(random), kcMUSIC_Y});
                player.fClick(kcOPTIONS_OK);
            }
        } else {
            // From the title into the levels, killed while playing, winning and saving.
            ASSERT_TRUE(fTitle(player.fAwait("kill_play_title", fTitle))) << game.fOutput();
            killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(playKillMs(random));
            for (const ACTION& action : play) {
                if (std::chrono::steady_clock::now() >= killAt) break;
                player.fClick(action.at);
                std::this_thread::sleep_for(action.after);
            }
            std::this_thread::sleep_until(killAt);
            ++playRuns;
        }
        player.fAwait("killed_in_run_" + std::to_string(run), [](const SHOT&) { return true; }, 0ms);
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
