// players.save under a save killed at random moments: the file is always the old one or the new
// one, whole.
#include "game/app/gPlayerList.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using KOR_GF::gPlayerList;

// A list of the given size whose file takes several kilobytes, so that a kill often lands mid-save.
std::unique_ptr<gPlayerList> MakeList(int profiles, int packs) {
    auto list = std::make_unique<gPlayerList>();
    for (int i = 0; i < profiles; ++i) {
        auto p = std::make_unique<game::TG_PLAYER>(L"player " + std::to_wstring(i));
        for (int k = 0; k < packs; ++k) {
            auto pack = std::make_unique<game::TG_PACK_PROGRESS>();
            pack->id = k;
            for (int l = 0; l < 20; ++l) {
                pack->levels.push_back(std::make_unique<game::TG_LEVEL_PROGRESS>(l));
                pack->levels.back()->file = "level" + std::to_string(l) + ".xml";
            }
            p->packs.push_back(std::move(pack));
        }
        list->fAdd(p);
    }
    return list;
}

TEST(PlayersSaveKilled, AlwaysLeavesTheOldOrTheNewFileWhole) {
    ScratchFolder dir;
    const std::string folder = dir.path() + "/";
    const auto small = MakeList(2, 3);
    const auto large = MakeList(5, 6);
    ASSERT_TRUE(large->fSave(folder));
    const std::string largeBytes = ReadBytes(dir / "players.save");
    ASSERT_TRUE(small->fSave(folder));
    const std::string smallBytes = ReadBytes(dir / "players.save");

    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int midSave = 0;
    for (int round = 0; round < 200; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                large->fSave(folder);
                small->fSave(folder);
            }
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = ReadBytes(dir / "players.save");
        ASSERT_TRUE(now == smallBytes || now == largeBytes)
            << "round " << round << ": " << now.size() << " bytes";
        // A killed save leaves its temporary file; count them to see the kills hit saves.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename() == "players.save") continue;
            ++midSave;
            std::filesystem::remove(entry.path());
        }
    }
    EXPECT_GT(midSave, 0);
}

} // namespace
