// Leaderboard ids: first id kept, incomplete children skipped, no file.
#include "framework/G_LEADERBOARDS.h"

#include "tests/support/engine_world.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

// Writes a small board document into a scratch folder, opens an engine world with that folder as
// its resources, and checks which name and id pairs can be looked up after loading.
TEST(Leaderboards, KeepTheFirstIdAndSkipIncompleteChildren) {
    ScratchFolder dir;
    WriteBytes(dir / "lb.xml",
               "<boards><lb name='Score' leaderboard_id='s.1'/><x name='Score' leaderboard_id='s.2'/>"
               "<lb name='Stars'/><lb leaderboard_id='orphan'/><any name='Time' leaderboard_id='t'/>"
               "</boards>");
    ENGINE_WORLD world{{.resources = dir.path()}};
    ASSERT_TRUE(world.fOpened());

    KOR_GF::G_LEADERBOARDS boards;
    EXPECT_FALSE(boards.fLoadFromFile("missing.xml"));
    EXPECT_EQ(boards.fGetId("Score"), "");
    ASSERT_TRUE(boards.fLoadFromFile("lb.xml"));
    // The x child repeats the name Score with s.2, so s.1 here shows that a later duplicate does
    // not replace the first.
    EXPECT_EQ(boards.fGetId("Score"), "s.1");
    EXPECT_EQ(boards.fGetId("Stars"), "");
    EXPECT_EQ(boards.fGetId("Time"), "t");
    EXPECT_EQ(boards.fGetId(""), "");
}

} // namespace
