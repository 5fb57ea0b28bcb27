// The game itself on a display over a damaged data tree: the start ends with the failed-start
// status and a message that names the file, and players.save is left as it was.
#include "tests/game/app/damaged_tree.h"
#include "tests/game/app/players_save_fixture.h"
#include "tests/support/child_process.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFAILED_START = -100500 & 0xFF;

TEST(DamagedDataDisplay, APackCutInHalfEndsTheStartNamingIt) {
    const ScratchFolder home("vantoro-damaged-home-");
    const ScratchFolder tree("vantoro-damaged-game-");
    fLinkTree(tree);
    const std::string pack = tree / "Resources/data/share/image/gui";
    const std::string bytes = ReadBytes(pack);
    fReplaceFile(pack, bytes.substr(0, bytes.size() / 2));
    const std::string save = home / "Vantoro/Nonograms/players.save";
    WriteBytes(save, PlayersSaveFixture(false));

    Child game(VANTORO_GAME, tree.path(), {"XDG_DATA_HOME=" + home.path(), "VANTORO_NO_DIALOGS=1"});
    EXPECT_EQ(game.fWait(60s), kFAILED_START) << game.fOutput();
    EXPECT_NE(
        game.fOutput().find("Vantoro: The game could not load. The game data file data/share/image/gui is "
                            "missing or broken."),
        std::string::npos)
        << game.fOutput();
    EXPECT_EQ(ReadBytes(save), PlayersSaveFixture(false));
}

} // namespace
