// The game itself on a display: a termination signal ends it as a close of its window does, with
// the profiles saved and the normal exit status; a signal during loading keeps players.save as it
// was.
#include "tests/game/app/players_save_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

#include "game/app/gPlayerList.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

constexpr int kNORMAL_EXIT = 100500 & 0xFF;

class GameSignalsDisplay : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(SaveFile(), PlayersSaveFixture(false)); }
    std::string SaveFile() const { return home / "Vantoro/Nonograms/players.save"; }
    // Whether the game has loaded: it names its window then.
    static bool WaitForTitle(unsigned long window) {
        for (int i = 0; i < 300; ++i, std::this_thread::sleep_for(100ms))
            if (fCommand("xdotool getwindowname " + std::to_string(window) + " 2>/dev/null") ==
                "Vantoro Nonograms")
                return true;
        return false;
    }
    ScratchFolder home{"vantoro-signals-"};
};

TEST_F(GameSignalsDisplay, TerminationAfterLoadingSavesAndExitsNormally) {
    for (int signal : {SIGTERM, SIGHUP}) {
        WriteBytes(SaveFile(), PlayersSaveFixture(false));
        Child game(VANTORO_GAME, VANTORO_BUILD_DIR, {"XDG_DATA_HOME=" + home.path()});
        const unsigned long window = game.fWindow();
        ASSERT_NE(window, 0u) << game.fOutput();
        ASSERT_TRUE(WaitForTitle(window)) << game.fOutput();
        std::filesystem::remove(SaveFile());
        kill(game.fPid(), signal);
        EXPECT_EQ(game.fWait(), kNORMAL_EXIT) << signal << "\n" << game.fOutput();
        KOR_GF::gPlayerList saved;
        ASSERT_TRUE(saved.fLoad(home / "Vantoro/Nonograms/")) << "the profiles were saved on the way out";
        EXPECT_EQ(saved.fCount(), 2);
    }
}

TEST_F(GameSignalsDisplay, AnInterruptDuringLoadingLeavesPlayersSaveAsItWas) {
    Child game(VANTORO_GAME, VANTORO_BUILD_DIR, {"XDG_DATA_HOME=" + home.path()});
    ASSERT_NE(game.fWindow(), 0u) << game.fOutput();
    kill(game.fPid(), SIGINT);
    EXPECT_EQ(game.fWait(), kNORMAL_EXIT) << game.fOutput();
    EXPECT_EQ(ReadBytes(SaveFile()), PlayersSaveFixture(false));
}

} // namespace
