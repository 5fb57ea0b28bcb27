// The game over save folders that cannot take its saves and players.save files it cannot read: a
// full disk, a read-only folder, a folder that is a file, players.save as a folder, a FIFO, without
// read permission or too large, a FIFO as the settings document, a file size limit, no home. Each
// case starts the game headless in a child process of this program, creates a profile and saves
// three times (twice, then at shut-down): the player is told once for each file and reason, the
// files on disk stay as they were, nothing is left behind and nothing hangs. A players.save with
// values no game writes is set aside before the player is told of it.
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/gPlayerList.h"

#include "KC_BUILD_SETTINGS.h"
#include "platform/pf_window.h"
#include "tests/game/app/headless_game.h"
#include "tests/game/app/players_save_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCASE = "VANTORO_SAVE_CASE";
// A child that cannot set its case up (no mount, no way to drop root) exits so, and says why.
constexpr int kSKIPPED = 77;
// Bytes a file may grow to under the file size limit: less than any save.
constexpr rlim_t kFILE_SIZE_LIMIT = 64;
// A user id without an entry in the password database.
constexpr uid_t kHOMELESS_ID = 4242424;

std::string SaveFolder() {
    return std::string(std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "") +
           "/Vantoro/Nonograms/";
}

[[noreturn]] void Skip(const std::string& why) {
    std::printf("SKIPPED: %s\n", why.c_str());
    std::fflush(stdout);
    std::_Exit(kSKIPPED);
}

// In the child: a 1 MiB tmpfs as the save folder, in a mount namespace of its own, holding the
// players fixture and a file that fills the rest.
void MountFullDisk() {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", SaveFolder().c_str(), "tmpfs", 0, "size=1m") != 0)
        Skip(std::string("no tmpfs can be mounted here: ") + std::strerror(errno));
    WriteBytes(SaveFolder() + "players.save", PlayersSaveFixture(false));
    std::FILE* filler = std::fopen((SaveFolder() + "filler").c_str(), "wb");
    const std::string block(4096, 'f');
    while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    if (filler != nullptr) std::fclose(filler);
}

TEST(SaveScenario, Run) {
    const char* scenario = std::getenv(kCASE);
    if (scenario == nullptr) GTEST_SKIP() << "runs as the child of the SaveFailures tests";
    const std::string what = scenario;
    if (what == "full disk") MountFullDisk();
    // A folder its user cannot write to and a user without a home are made by dropping root.
    if ((what == "read-only folder" || what == "no home") && geteuid() != 0) Skip("runs as root only");
    if (what == "read-only folder" || what == "write-only players.save" || what == "players.save mode 000") {
        if (!fDropPrivileges()) Skip("root could not become nobody");
    }
    if (what == "no home" && !fDropPrivileges(kHOMELESS_ID))
        Skip("root could not take a user id without a home");
    if (access("Resources", R_OK | X_OK) != 0) Skip("the data tree cannot be read by this user");
    if (what == "file size limit") {
        const rlimit limit{kFILE_SIZE_LIMIT, kFILE_SIZE_LIMIT};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    pf::fSetMessageBoxHook([](const char*, const char* text) {
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', '|');
        std::printf("TOLD: %s\n", line.c_str());
        // The damaged copies there as the player reads of them.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(SaveFolder(), error))
            if (entry.path().filename().string().rfind("players.save.bad", 0) == 0)
                std::printf("KEPT THEN: %s\n", entry.path().filename().c_str());
        std::fflush(stdout);
    });

    HEADLESS_ENGINE engine;
    game::fSetUpSignals();
    ASSERT_EQ(game::fOnEngineInit(nullptr, nullptr), 1) << kcMESSAGE;
    StartGame();
    game::TG_GAME_CONTROLLER& controller = game::fGetController();
    controller.fSelectPlayer(controller.fCreatePlayer(L"Newcomer"));
    const bool saved = controller.fSave();
    EXPECT_EQ(controller.fSave(), saved);
    std::printf("SAVED: %d\n", saved ? 1 : 0);

    if (what == "full disk") {
        EXPECT_EQ(ReadBytes(SaveFolder() + "players.save"), PlayersSaveFixture(false))
            << "the old file is whole";
        // Room again: the next save goes through.
        fs::remove(SaveFolder() + "filler");
        EXPECT_TRUE(controller.fSave());
        KOR_GF::gPlayerList saved;
        ASSERT_TRUE(saved.fLoad(SaveFolder()));
        EXPECT_EQ(saved.fCount(), 3);
    }
    game::fOnEngineLoopEnd(nullptr, nullptr);
    std::fflush(stdout);
}

// What is at the path: its kind, a regular file's bytes, and its mode.
struct FOUND {
    fs::file_type kind;
    std::string bytes;
    fs::perms mode;
    bool operator==(const FOUND&) const = default;
};

FOUND Found(const std::string& path) {
    const fs::file_status status = fs::symlink_status(path);
    return {status.type(), status.type() == fs::file_type::regular ? ReadBytes(path) : "",
            status.permissions()};
}

struct CASE {
    const char* what;
    // Makes the save folder's contents; the folder itself is there.
    std::function<void(const std::string& folder)> make;
    // Each is told exactly once.
    std::vector<std::string> told;
    // Whether the saves go through.
    bool saves;
};

void PrintTo(const CASE& c, std::ostream* out) {
    *out << c.what;
}

void Fixture(const std::string& folder) {
    WriteBytes(folder + "players.save", PlayersSaveFixture(false));
}

void OwnedByNobody(const std::string& path) {
    ASSERT_TRUE(fGiveToUnprivileged(path)) << path;
}

const CASE kCASES[] = {
    {"full disk",
     [](const std::string&) {},
     {"players.save: No space left on device", "game.xml: No space left on device"},
     false},
    {"read-only folder", Fixture, {"players.save: Permission denied", "game.xml: Permission denied"}, false},
    {"folder is a file",
     [](const std::string& folder) {
         fs::remove(folder);
         WriteBytes(folder.substr(0, folder.size() - 1), "a file");
     },
     {"players.save: Not a directory", "game.xml: Not a directory"},
     false},
    {"players.save is a folder",
     [](const std::string& folder) { fs::create_directory(folder + "players.save"); },
     {"players.save could not be read (Is a directory)"},
     false},
    {"players.save is a FIFO",
     [](const std::string& folder) { ASSERT_EQ(mkfifo((folder + "players.save").c_str(), 0600), 0); },
     {"players.save could not be read (not a regular file)"},
     false},
    {"write-only players.save",
     [](const std::string& folder) {
         Fixture(folder);
         chmod((folder + "players.save").c_str(), 0200);
         OwnedByNobody(folder + "players.save");
         OwnedByNobody(folder);
     },
     {"players.save could not be read (Permission denied)"},
     false},
    {"players.save mode 000",
     [](const std::string& folder) {
         Fixture(folder);
         chmod((folder + "players.save").c_str(), 0);
         OwnedByNobody(folder + "players.save");
         OwnedByNobody(folder);
     },
     {"players.save could not be read (Permission denied)"},
     false},
    {"players.save too large",
     [](const std::string& folder) {
         Fixture(folder);
         fs::resize_file(folder + "players.save", VANTORO_PLAYERS_SAVE_LIMIT + 1);
     },
     {"players.save is larger than " + std::to_string(VANTORO_PLAYERS_SAVE_LIMIT) + " bytes"},
     false},
    {"game.xml is a FIFO",
     [](const std::string& folder) {
         Fixture(folder);
         ASSERT_EQ(mkfifo((folder + "game.xml").c_str(), 0600), 0);
     },
     {},
     true},
    {"file size limit", Fixture, {"players.save: File too large", "game.xml: File too large"}, false},
    {"no home", [](const std::string&) {}, {"no folder to save in"}, false},
};

class SaveFailures : public ::testing::TestWithParam<CASE> {};

TEST_P(SaveFailures, AreToldOnceAndLoseNothing) {
    const CASE& c = GetParam();
    const ScratchFolder home("vantoro-save-failures-");
    const std::string folder = home / "Vantoro/Nonograms/";
    fs::create_directories(folder);
    c.make(folder);
    const std::string players = folder + "players.save";
    const FOUND before = Found(players);
    const bool homeless = std::string(c.what) == "no home";
    if (homeless && getpwuid(kHOMELESS_ID) != nullptr)
        GTEST_SKIP() << "user id " << kHOMELESS_ID << " has an entry";
    const bool strayBefore = fs::exists("/tmp/.local/share/Vantoro");

    std::vector<std::string> env = {std::string(kCASE) + "=" + c.what};
    if (homeless)
        env.insert(env.end(), {"XDG_DATA_HOME=", "HOME="});
    else
        env.push_back("XDG_DATA_HOME=" + home.path());
    Child child(fSelfProgram(), VANTORO_BUILD_DIR, env, {"--gtest_filter=SaveScenario.Run"});
    const int status = child.fWait(60s);
    if (status == kSKIPPED) GTEST_SKIP() << child.fOutput();
    ASSERT_EQ(status, 0) << "the game ends normally, never hangs or is killed\n" << child.fOutput();

    const std::vector<std::string> lines = child.fLines();
    std::vector<std::string> told;
    for (const std::string& line : lines)
        if (line.rfind("TOLD: ", 0) == 0) told.push_back(line);
    for (const std::string& text : c.told) {
        EXPECT_EQ(
            std::count_if(told.begin(), told.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }),
            1)
            << text << "\n"
            << child.fOutput();
    }
    if (c.told.empty()) {
        EXPECT_TRUE(told.empty()) << child.fOutput();
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.saves ? "SAVED: 1" : "SAVED: 0"), lines.end())
        << child.fOutput();

    if (!c.saves && std::string(c.what) != "full disk") {
        EXPECT_TRUE(Found(players) == before) << "players.save is as it was";
    }
    std::vector<std::string> left;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            left.push_back(entry.path().filename().string());
    for (const std::string& name : left)
        EXPECT_TRUE(name == "players.save" || name == "game.xml") << name << " left in the save folder";
    if (homeless && !strayBefore) {
        EXPECT_FALSE(fs::exists("/tmp/.local/share/Vantoro")) << "nothing saved into a shared folder";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFailures, ::testing::ValuesIn(kCASES), [](const auto& info) {
    std::string name = info.param.what;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
});

// players.save with impossible values in its second profile (negative hearts, then a negative refill
// interval), as flipped bytes leave it: the game starts, tells the player of the damage naming the
// copy, which is already there when the notice shows, keeps the first profile and saves the new
// one beside it; a second damaged file is set aside beside the first copy, not over it.
TEST(DamagedPlayersSave, IsSetAsideBeforeThePlayerIsToldAndASecondBesideTheFirst) {
    const ScratchFolder home("vantoro-damaged-save-");
    const std::string folder = home / "Vantoro/Nonograms/";
    const std::string fixture = PlayersSaveFixture(false);
    // The second profile's hearts: a flag, the count, the countdown, the interval, the spend times.
    const std::size_t hearts = fixture.size() - (40 + 4) - (1 + 4 + 8 + 4 + 4);
    struct RUN {
        std::size_t at;
        const char* copy;
    };
    std::vector<std::string> copies;
    for (const RUN run : {RUN{hearts + 1, "players.save.bad"}, RUN{hearts + 13, "players.save.bad.2"}}) {
        SCOPED_TRACE(run.copy);
        std::string damaged = fixture;
        damaged.replace(run.at, 4, Hex("FFFFFFFF"));
        WriteBytes(folder + "players.save", damaged);
        copies.push_back(damaged);

        Child child(fSelfProgram(), VANTORO_BUILD_DIR,
                    {std::string(kCASE) + "=damaged players.save", "XDG_DATA_HOME=" + home.path()},
                    {"--gtest_filter=SaveScenario.Run"});
        ASSERT_EQ(child.fWait(60s), 0) << child.fOutput();
        const std::vector<std::string> lines = child.fLines();
        const auto told = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind("TOLD: ", 0) == 0 && line.find("was damaged") != std::string::npos;
        });
        ASSERT_NE(told, lines.end()) << child.fOutput();
        EXPECT_EQ(std::count_if(
                      lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("was damaged") != std::string::npos; }),
                  1)
            << child.fOutput();
        EXPECT_NE(told->find("set aside as " + folder + run.copy + "."), std::string::npos) << *told;
        EXPECT_NE(std::find(told, lines.end(), std::string("KEPT THEN: ") + run.copy), lines.end())
            << "the copy is there when the player is told\n"
            << child.fOutput();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "SAVED: 1"), lines.end()) << child.fOutput();

        KOR_GF::gPlayerList saved;
        ASSERT_TRUE(saved.fLoad(folder));
        EXPECT_FALSE(saved.fIsDamaged());
        EXPECT_EQ(saved.fCount(), 2);
        EXPECT_NE(saved.fFind(L"Ann"), nullptr) << "read whole before the damage";
        EXPECT_NE(saved.fFind(L"Newcomer"), nullptr);
    }
    EXPECT_EQ(ReadBytes(folder + "players.save.bad"), copies[0]);
    EXPECT_EQ(ReadBytes(folder + "players.save.bad.2"), copies[1]);
}

} // namespace
