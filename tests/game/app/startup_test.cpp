// The whole start-up of the game on the data tree the build assembles, on the null render device
// without sound, driven by the engine handlers on a fixed frame clock: the loading screen with its
// splash, the load routine's progress, the title after Fade_Transition, then a termination signal
// that saves; and a close during loading that leaves players.save as it was. Each scenario runs in
// a child process of this program, as the handlers' state lives for the whole process.
#include "game/app/TG_ENTRY.h"
#include "game/app/TG_GAME_CONTROLLER.h"

#include "KC_BUILD_SETTINGS.h"
#include "tests/core/files_scratch.h"
#include "tests/game/app/controller_test_support.h"
#include "tests/game/app/damaged_tree.h"
#include "tests/game/app/edited_tree.h"
#include "tests/game/app/headless_game.h"
#include "tests/game/app/players_save_fixture.h"
#include "tests/support/child_process.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_TIMER.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_PLAYER.h"
#include "game/app/gPlayerList.h"
#include "platform/pf_null_device.h"
#include "platform/pf_window.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

constexpr const char* kSCENARIO = "VANTORO_STARTUP_SCENARIO";
// The file a damaged tree's start-up must name.
constexpr const char* kDAMAGED_FILE = "VANTORO_DAMAGED_FILE";
std::vector<std::string> gOpened;

bool RecordOpen(const std::string& path, bool address) {
    gOpened.push_back((address ? "address " : "program ") + path);
    return true;
}

// A copy of the assembled tree whose edition names an address file and a program file to open at
// exit; both exist beside Resources.
void MakeTreeThatOpensAtExit(const ScratchFolder& tree) {
    fCopyTreeWithEdition(tree, {{"<url_file param=\"\"/>", "<url_file param=\"notes.txt\"/>"},
                                {"<exe_file param=\"\"/>", "<exe_file param=\"run.sh\"/>"}});
    WriteBytes(tree / "notes.txt", "notes");
    WriteBytes(tree / "run.sh", "#!/bin/sh\n");
}

std::string SaveFile() {
    return std::string(std::getenv("XDG_DATA_HOME")) + "/Vantoro/Nonograms/players.save";
}

// A scenario run as a child in the folder of a Resources tree, with its own data home seeded with
// the players fixture unless it is to start without profiles, and further environment entries.
struct SCENARIO_RUN {
    SCENARIO_RUN(const std::string& name, const std::string& folder, const std::vector<std::string>& env = {},
                 bool savedProfiles = true)
        : home("vantoro-startup-"), child(fSelfProgram(), folder, fEnvironment(name, env, savedProfiles),
                                          {"--gtest_filter=StartupScenario.Run"}) {}
    std::vector<std::string> fEnvironment(const std::string& name, std::vector<std::string> env,
                                          bool savedProfiles) {
        if (savedProfiles) WriteBytes(home / "Vantoro/Nonograms/players.save", PlayersSaveFixture(false));
        env.push_back(std::string(kSCENARIO) + "=" + name);
        env.push_back("XDG_DATA_HOME=" + home.path());
        return env;
    }
    ScratchFolder home;
    Child child;
};

void RunScenario(const std::string& name, const std::string& folder = VANTORO_BUILD_DIR,
                 bool savedProfiles = true) {
    SCENARIO_RUN run(name, folder, {}, savedProfiles);
    EXPECT_EQ(run.child.fWait(60s), 0) << ::testing::PrintToString(run.child.fLines());
}

// Whether a message names the file (a path under Resources, with blanks around it); a path that
// ends in "/*" is met by the folder or pack itself or by a file in it.
bool fNamesFile(const std::string& message, std::string file) {
    const bool inside = file.ends_with("/*");
    if (inside) file.resize(file.size() - 2);
    const std::size_t at = message.find(" " + file);
    if (at == std::string::npos) return false;
    const std::size_t end = at + 1 + file.size();
    if (end < message.size() && message[end] == ' ') return true;
    return inside && end < message.size() && message[end] == '/' &&
           message.find(' ', end) != std::string::npos;
}

// Every message box the game shows, from the hook that stands in for the boxes.
std::vector<std::string> gMessages;

void RecordMessages() {
    pf::fSetMessageBoxHook([](const char*, const char* text) { gMessages.push_back(text); });
}

TEST(StartupScenario, Run) {
    const char* scenario = std::getenv(kSCENARIO);
    if (scenario == nullptr) GTEST_SKIP() << "runs as the child of the GameStartup tests";
    HEADLESS_ENGINE engine;
    game::fSetUpSignals();
    RecordMessages();
    if (std::string(scenario) == "damaged") {
        // Start-up ends in the init handler or after the loading screen, with one message.
        if (game::fOnEngineInit(nullptr, nullptr) == 1) {
            game::gLoaderScreen->fWaitForRoutine();
            EXPECT_EQ(game::gLoaderScreen->fGetExitCode(), -112);
            for (int frame = 0; frame < 100 && kcGAME->running != 0; ++frame)
                Frame();
            EXPECT_TRUE(game::fLoadingFailed());
            game::fOnEngineLoopEnd(nullptr, nullptr);
        }
        ASSERT_EQ(gMessages.size(), 1u) << ::testing::PrintToString(gMessages);
        EXPECT_TRUE(fNamesFile(gMessages[0], std::getenv(kDAMAGED_FILE))) << gMessages[0];
        EXPECT_EQ(ReadBytes(SaveFile()), PlayersSaveFixture(false)) << "nothing is saved";
        return;
    }
    ASSERT_EQ(game::fOnEngineInit(nullptr, nullptr), 1) << kcMESSAGE;
    ASSERT_NE(game::gLoaderScreen, nullptr);
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();

    if (std::string(scenario) == "level-damaged-later") {
        StartGame();
        game::TG_GAME_CONTROLLER& controller = game::fGetController();
        controller.fSelectPlayer(controller.fCreatePlayer(L"Cy"));
        const std::string levels = "data/share/levels/pack01";
        const std::string gameProcess = "data/share/main/GameProcess";
        const std::string wholeLevels = ReadBytes(levels), wholeGameProcess = ReadBytes(gameProcess);
        // Each start unloads what the menus held, as the level list's start does, so the level
        // screen reads its files anew.
        windows.fUnloadAll(false);
        ASSERT_TRUE(controller.fStartLevel(0, 0));
        windows.fUnloadAll(false);
        ASSERT_TRUE(gMessages.empty());

        // The pack cut in half while its first level is played: the restart says so and the
        // level list opens.
        fReplaceFile(levels, wholeLevels.substr(0, wholeLevels.size() / 2));
        controller.fRestartLevel();
        ASSERT_EQ(gMessages.size(), 1u);
        EXPECT_TRUE(fNamesFile(gMessages[0], "data/share/levels/pack01/level01.xml")) << gMessages[0];
        EXPECT_TRUE(windows.fIsOpen("Levels"));
        EXPECT_FALSE(controller.fGetGameplay()->loaded);
        EXPECT_FALSE(controller.fStartLevel(0, 0));
        ASSERT_EQ(gMessages.size(), 2u);
        EXPECT_TRUE(fNamesFile(gMessages[1], "data/share/levels/pack01/level01.xml")) << gMessages[1];

        // The level screen's clue numbers gone from their pack: the level names that file.
        fReplaceFile(levels, wholeLevels);
        fRepack(gameProcess, "rm numbers.xml");
        windows.fUnloadAll(false);
        EXPECT_FALSE(controller.fStartLevel(0, 0));
        ASSERT_EQ(gMessages.size(), 3u);
        EXPECT_TRUE(fNamesFile(gMessages[2], "data/share/main/GameProcess/numbers.xml")) << gMessages[2];
        fReplaceFile(gameProcess, wholeGameProcess);
        EXPECT_TRUE(controller.fStartLevel(0, 0));
        EXPECT_EQ(gMessages.size(), 3u);
        return;
    }

    if (std::string(scenario) == "close-during-loading") {
        Frame();
        game::fOnEngineDeactivate(nullptr, nullptr);
        game::fOnEngineActivate(nullptr, nullptr);
        game::fOnEngineClose(nullptr, nullptr);
        EXPECT_EQ(kcGAME->running, 0);
        game::fOnEngineLoopEnd(nullptr, nullptr);
        EXPECT_EQ(game::gLoaderScreen, nullptr);
        EXPECT_EQ(ReadBytes(SaveFile()), PlayersSaveFixture(false)) << "players.save is as it was";
        return;
    }
    if (std::string(scenario) == "exit") {
        StartGame();
        // Losing the focus pauses a level in play and saves; a solved board is left alone.
        CALL_LOG log;
        FAKE_LEVEL level(log);
        level.loaded = true;
        game::fGetController().fSetGameplay(&level);
        std::filesystem::remove(SaveFile());
        game::fOnEngineDeactivate(nullptr, nullptr);
        EXPECT_EQ(log, (CALL_LOG{"pause"}));
        EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "deactivation saves";
        level.paused = false;
        level.solved = 1.0f;
        game::fOnEngineDeactivate(nullptr, nullptr);
        EXPECT_EQ(log, (CALL_LOG{"pause"}));
        game::fOnEngineActivate(nullptr, nullptr);
        game::fGetController().fSetGameplay(nullptr);

        game::fSetShellOpener(RecordOpen);
        const std::string base = KC_FILE_SYSTEM::fGetFileSystem()->fGetBaseDir();
        game::fOnEngineLoopEnd(nullptr, nullptr);
        EXPECT_EQ(gOpened,
                  (std::vector<std::string>{"address " + base + "notes.txt", "program " + base + "run.sh"}));
        return;
    }
    if (std::string(scenario) == "default-player") {
        // The load routine makes the profile the list's current one; choosing it for the screen
        // (cursor, display mode, volumes) waits for the main thread.
        game::fOnEngineKeyDown(reinterpret_cast<void*>(1), nullptr);
        game::gLoaderScreen->fWaitForRoutine();
        const game::TG_PLAYER* profile = game::fGetPlayerList().fGetCurrent();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->fGetName(), L"player");
        EXPECT_EQ(game::fGetController().fGetCurrentPlayer(), nullptr) << "chosen on the loader thread";
        for (int frame = 0; frame < 100 && game::gGameState == 0; ++frame)
            Frame();
        ASSERT_EQ(game::gGameState, 1);
        EXPECT_EQ(game::fGetController().fGetCurrentPlayer(), profile);
        game::fOnEngineLoopEnd(nullptr, nullptr);
        return;
    }
    if (std::string(scenario) == "load-failure") {
        game::gLoaderScreen->fWaitForRoutine();
        EXPECT_EQ(game::gLoaderScreen->fGetExitCode(), -112);
        EXPECT_EQ(game::gLoaderScreen->fGetProgress(), 100);
        for (int frame = 0; frame < 100 && kcGAME->running != 0; ++frame)
            Frame();
        EXPECT_EQ(kcGAME->running, 0) << "a failed load ends the loop once the loading screen is done";
        EXPECT_TRUE(game::fLoadingFailed()) << "so the run ends with the failed-start code";
        const std::string& failure = game::fGetController().fGetLoadFailure();
        EXPECT_NE(failure.find("trophies.xml"), std::string::npos) << failure;
        game::fOnEngineLoopEnd(nullptr, nullptr);
        EXPECT_EQ(ReadBytes(SaveFile()), PlayersSaveFixture(false)) << "nothing is saved after a failed load";
        return;
    }

    // The progress only grows through the four steps of the routine.
    std::vector<std::int32_t> seen;
    while (game::gLoaderScreen->fGetExitCode() == 259 || game::gLoaderScreen->fGetProgress() < 100) {
        const std::int32_t progress = game::gLoaderScreen->fGetProgress();
        if (seen.empty() || seen.back() != progress) seen.push_back(progress);
    }
    game::gLoaderScreen->fWaitForRoutine();
    seen.push_back(game::gLoaderScreen->fGetProgress());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i] == 0 || seen[i] == 10 || seen[i] == 40 || seen[i] == 70 || seen[i] == 100)
            << seen[i];
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]);
        }
    }
    EXPECT_EQ(game::gLoaderScreen->fGetExitCode(), 1) << kcMESSAGE;
    EXPECT_TRUE(windows.fIsOpen("Title")) << "the routine opens the title behind the loading screen";

    // The splash stays 1.6 s: 13 frames of 0.125 s; then Fade_Transition opens for 0.35 s.
    int frame = 0;
    for (; frame < 12; ++frame)
        Frame();
    EXPECT_EQ(game::gLoaderScreen->fGetCurrentSplash(), 0u);
    Frame();
    ++frame;
    EXPECT_EQ(game::gLoaderScreen->fGetCurrentSplash(), 1u);
    while (game::gGameState == 0 && frame < 100) {
        Frame();
        ++frame;
    }
    EXPECT_EQ(frame, 13 + 3) << "the fade window opens with the splash's last frame and shows for three";
    EXPECT_EQ(game::gLoaderScreen, nullptr);
    EXPECT_TRUE(windows.fIsOpen("Fade_Transition")) << "its hide plays over the title";
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_FALSE(windows.fIsOpen("Fade_Transition"));
    EXPECT_TRUE(windows.fIsOpen("Title"));
    EXPECT_EQ(game::fGetPlayerList().fCount(), 2) << "the saved profiles were read";

    std::raise(SIGTERM);
    Frame();
    EXPECT_EQ(kcGAME->running, 0) << "a termination signal ends the loop as a close does";
    std::filesystem::remove(SaveFile());
    game::fOnEngineLoopEnd(nullptr, nullptr);
    KOR_GF::gPlayerList reread;
    ASSERT_TRUE(reread.fLoad(SaveFile().substr(0, SaveFile().size() - std::string("players.save").size())));
    EXPECT_EQ(reread.fCount(), 2);
    ASSERT_NE(reread.fGetCurrent(), nullptr);
    EXPECT_EQ(reread.fGetCurrent()->fGetName(), L"Bo");
}

TEST(GameStartup, LoadsAndShowsTheTitleThenATerminationSignalSaves) {
    RunScenario("full");
}

TEST(GameStartup, ACloseDuringLoadingJoinsTheLoaderAndKeepsPlayersSave) {
    RunScenario("close-during-loading");
}

TEST(GameStartup, FocusChangesPauseAndSaveAndTheEditionsFilesOpenAtExit) {
    const ScratchFolder tree("vantoro-exit-tree-");
    MakeTreeThatOpensAtExit(tree);
    RunScenario("exit", tree.path());
}

TEST(GameStartup, TheDefaultProfileIsChosenOnTheMainThread) {
    const ScratchFolder tree("vantoro-default-player-tree-");
    fCopyTreeWithEdition(tree, {{"<default_player param=\"false\"/>", "<default_player param=\"true\"/>"}});
    RunScenario("default-player", tree.path(), false);
}

TEST(GameStartup, AMissingDataFileFailsTheLoadAndNamesTheFile) {
    const ScratchFolder tree("vantoro-broken-tree-");
    std::filesystem::copy(std::string(VANTORO_BUILD_DIR) + "/Resources", tree / "Resources",
                          std::filesystem::copy_options::recursive);
    const std::string pack = tree / "Resources/data/share/main/other";
    if (std::filesystem::is_directory(pack))
        std::filesystem::remove(pack + "/trophies.xml");
    else
        ASSERT_EQ(std::system(("mv '" + pack + "' '" + pack + ".zip' && zip -q -d '" + pack +
                               ".zip' trophies.xml && mv '" + pack + ".zip' '" + pack + "'")
                                  .c_str()),
                  0);
    RunScenario("load-failure", tree.path());
}

// Each kind of damage to every pack and to files of every kind: the start ends with one message
// that names the file (or its pack) and saves nothing. Cases run in parallel, each in a child on
// its own copy of the tree.
TEST(GameStartup, EveryKindOfDamagedOrMissingDataFileEndsTheStartNamingIt) {
    namespace fs = std::filesystem;
    using DAMAGE = std::function<void(const std::string& resources)>;
    const auto Delete = [](std::string file) {
        return DAMAGE([=](const std::string& r) { fs::remove_all(r + file); });
    };
    const auto Replace = [](std::string file, std::string bytes) {
        return DAMAGE([=](const std::string& r) { fReplaceFile(r + file, bytes); });
    };
    const auto CutInHalf = [](std::string file) {
        return DAMAGE([=](const std::string& r) {
            const std::string bytes = ReadBytes(r + file);
            fReplaceFile(r + file, bytes.substr(0, bytes.size() / 2));
        });
    };
    // An entry of a pack deleted, or replaced with the bytes.
    const auto InPack = [](std::string pack, std::string entry, std::optional<std::string> bytes) {
        return DAMAGE([=](const std::string& r) {
            fRepack(r + pack, bytes ? "printf '%s' '" + *bytes + "' > " + entry : "rm " + entry);
        });
    };
    const auto WrongPassword = [](std::string pack) {
        return DAMAGE([=](const std::string& r) { fRepack(r + pack, "true", "not the pack password"); });
    };
    const std::string kBadXml = "<window><GUI></window>";
    const std::string kGarbage = "these bytes are no picture and no sound at all, only garbage";
    struct CASE {
        std::string file; // what the message must name; "/*": the pack or a file in it
        DAMAGE damage;
    };
    std::vector<CASE> cases;
    for (const char* pack :
         {"data/share/main/other", "data/share/image/gui", "data/share/image/game", "data/share/font",
          "data/share/sound", "data/share/main/GameProcess", "data/share/levels/pack01",
          "data/share/levels/pack02", "data/share/levels/pack03", "data/share/levels/pack04", "data/en"}) {
        const std::string inside = std::string(pack) + "/*";
        cases.push_back({inside, Delete(pack)});
        cases.push_back({pack, CutInHalf(pack)});
        cases.push_back({inside, WrongPassword(pack)});
    }
    const auto Entry = [&](const std::string& pack, const std::string& entry,
                           std::optional<std::string> bytes) {
        cases.push_back({pack + "/" + entry, InPack(pack, entry, bytes)});
    };
    Entry("data/share/main/other", "title.xml", std::nullopt);
    Entry("data/share/main/other", "title.xml", kBadXml);
    Entry("data/share/main/other", "levels.xml", std::nullopt);
    Entry("data/share/main/other", "sound.xml", kBadXml);
    Entry("data/share/levels/pack01", "level03.xml", std::nullopt);
    Entry("data/share/levels/pack02", "level07.xml", "");
    Entry("data/share/levels/pack04", "level20.xml", kBadXml);
    Entry("data/share/main/GameProcess", "numbers.xml", std::nullopt);
    Entry("data/share/main/GameProcess", "pause.xml", kBadXml);
    Entry("data/share/font", "text.xml", kBadXml);
    Entry("data/share/font", "text.png", std::nullopt);
    Entry("data/share/font", "text.png", kGarbage);
    Entry("data/share/image/gui", "button_wide.png", kGarbage);
    Entry("data/share/image/game", "cell_fill.png", kGarbage);
    Entry("data/share/sound", "click.ogg", kGarbage);
    Entry("data/share/sound", "calm_sea.ogg", std::nullopt);
    cases.push_back({"game.xml", Delete("game.xml")});
    cases.push_back({"game.xml", Replace("game.xml", kBadXml)});
    cases.push_back({"data/data.xml", Delete("data/data.xml")});
    cases.push_back({"data/data.xml", Replace("data/data.xml", kBadXml)});
    cases.push_back({"data/splash/studio.png", Delete("data/splash/studio.png")});
    cases.push_back({"data/splash/studio.png", Replace("data/splash/studio.png", kGarbage)});
    ASSERT_FALSE(fs::is_directory(std::string(VANTORO_BUILD_DIR) + "/Resources/data/share/font"))
        << "the tree is built with packs";

    constexpr std::size_t kAtOnce = 6;
    for (std::size_t first = 0; first < cases.size(); first += kAtOnce) {
        std::vector<std::unique_ptr<ScratchFolder>> trees;
        std::vector<std::unique_ptr<SCENARIO_RUN>> runs;
        for (std::size_t i = first; i < std::min(cases.size(), first + kAtOnce); ++i) {
            trees.push_back(std::make_unique<ScratchFolder>("vantoro-damaged-"));
            fLinkTree(*trees.back());
            cases[i].damage(*trees.back() / "Resources/");
            runs.push_back(std::make_unique<SCENARIO_RUN>(
                "damaged", trees.back()->path(),
                std::vector<std::string>{std::string(kDAMAGED_FILE) + "=" + cases[i].file}));
        }
        for (std::size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(runs[i]->child.fWait(60s), 0)
                << "case " << first + i << ", " << cases[first + i].file << ": "
                << ::testing::PrintToString(runs[i]->child.fLines());
    }
}

// A level whose file, or a file of the level screen, breaks after start-up says so when it is
// opened, and a restart that cannot open it again leads to the level list.
TEST(GameStartup, ALevelDamagedAfterTheStartSaysWhichFileAndLeadsToTheLevelList) {
    const ScratchFolder tree("vantoro-later-tree-");
    fLinkTree(tree);
    RunScenario("level-damaged-later", tree.path(), false);
}

} // namespace
