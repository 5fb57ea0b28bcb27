// On a display: a small program on the service and the game itself open their window, take key and
// mouse input sent by a real X client, and end on a close request with the exit code of a normal run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string fXdo(const std::string& arguments) {
    return fCommand("xdotool " + arguments + " 2>&1");
}

std::string fWindowTool(const std::string& verb, unsigned long window) {
    return fCommand(std::string(X_WINDOW_TOOL) + " " + verb + " " + std::to_string(window));
}

// OpenAL Soft complains at process exit about every device that was not closed.
bool fSoundDeviceLeftOpen(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.find("not closed") != std::string::npos; });
}

} // namespace

TEST(ServiceDisplay, WindowInputAndCloseOnTheService) {
    const ScratchFolder scratch("vantoro_probe_");
    const std::string& folder = scratch.path();
    std::filesystem::create_directories(scratch / "Resources");
    Child probe(SERVICE_PROBE, folder);
    const unsigned long window = probe.fWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(probe.fWaitForLine("RUNNING"));

    EXPECT_EQ(fWindowTool("name", window), "Vantoro – Prüfung ✓ Ünïcødé");
    EXPECT_NE(fXdo("getwindowgeometry " + std::to_string(window)).find("Geometry: 1024x768"),
              std::string::npos);

    const std::string id = std::to_string(window);
    fXdo("windowfocus --sync " + id);
    fXdo("mousemove --window " + id + " 100 200");
    ASSERT_TRUE(probe.fWaitForLine("MOVE 100 200"));
    fXdo("key a shift+b BackSpace F13");
    fXdo("click 1");
    fXdo("click 3");
    ASSERT_TRUE(probe.fWaitForLine("UP 2"));
    fXdo("mousemove --window " + id + " 1023 0");
    ASSERT_TRUE(probe.fWaitForLine("MOVE 1023 0"));

    const std::vector<std::string> expected = {
        "DOWN 65 state=1 typed=a",
        "UP 65",
        "DOWN 16 state=1 typed=",
        "DOWN 66 state=1 typed=B",
        "UP 66",
        "UP 16",
        "DOWN 8 state=1 typed=",
        "UP 8", // F13 has no number: dropped
        "DOWN 1 state=1 typed=",
        "UP 1",
        "DOWN 2 state=1 typed=",
        "UP 2",
    };
    std::vector<std::string> keys;
    for (const std::string& line : probe.fLines())
        if (line.rfind("DOWN", 0) == 0 || line.rfind("UP", 0) == 0) keys.push_back(line);
    // The key-up of shift may come before or after the one of b, as xdotool releases them.
    std::vector<std::string> shiftFirst = expected;
    std::swap(shiftFirst[4], shiftFirst[5]);
    EXPECT_TRUE(keys == expected || keys == shiftFirst) << ::testing::PrintToString(keys);

    std::this_thread::sleep_for(1500ms); // let the loop run paced for a while
    EXPECT_EQ(fWindowTool("close", window), "");
    ASSERT_TRUE(probe.fWaitForLine("EXIT"));
    EXPECT_EQ(probe.fWait(), 100500 & 0xFF);
    const std::vector<std::string> lines = probe.fLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "MAIN 100500"), lines.end());
    EXPECT_FALSE(fSoundDeviceLeftOpen(lines)) << "the service is shut down at exit";

    // Paced at 60 updates per second: at most one second's worth of catch-up beyond the limit.
    // The lower bound only shows that the loop ran: a loaded machine may fall well behind.
    int updates = 0, ms = 0;
    for (const std::string& line : lines)
        std::sscanf(line.c_str(), "LOOP_END updates=%d ms=%d", &updates, &ms);
    ASSERT_GT(ms, 1500);
    EXPECT_GT(updates, ms * 60 / 1000 / 10);
    EXPECT_LE(updates, ms * 60 / 1000 + 60);
}

TEST(ServiceDisplay, GameOpensItsWindowAndClosesAsANormalRun) {
    // The game runs in the build folder, whose Resources/ the build assembles; its settings go to
    // a scratch data home.
    const ScratchFolder home("vantoro_game_home_");
    Child game(VANTORO_GAME, VANTORO_BUILD_DIR, {"XDG_DATA_HOME=" + home.path()});
    const unsigned long window = game.fWindow();
    ASSERT_NE(window, 0u) << ::testing::PrintToString(game.fLines());
    EXPECT_NE(fXdo("getwindowgeometry " + std::to_string(window)).find("Geometry: 1024x768"),
              std::string::npos);
    EXPECT_EQ(game.fWait(1s), -1) << "the game ended by itself";
    std::string title;
    for (int i = 0; i < 300 && title != "Vantoro Nonograms"; ++i, std::this_thread::sleep_for(100ms))
        title = fWindowTool("name", window);
    EXPECT_EQ(title, "Vantoro Nonograms") << "the game has loaded and named its window";
    fWindowTool("close", window);
    EXPECT_EQ(game.fWait(), 100500 & 0xFF) << ::testing::PrintToString(game.fLines());
}

TEST(ServiceDisplay, WithoutASoundDeviceTheServiceWarnsAndRunsSilent) {
    const ScratchFolder scratch("vantoro_silent_");
    const std::string& folder = scratch.path();
    std::filesystem::create_directories(scratch / "Resources");
    Child probe(SERVICE_PROBE, folder, {"ALSOFT_DRIVERS=none"});
    ASSERT_TRUE(probe.fWaitForLine("RUNNING"));
    const std::vector<std::string> lines = probe.fLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Warning: No sound device has been detected. The game will continue without audio."),
              lines.end());
    fWindowTool("close", probe.fWindow());
    EXPECT_EQ(probe.fWait(), 100500 & 0xFF);
}

TEST(ServiceDisplay, StartUpAndCloseWithoutTheGamesHandlers) {
    const ScratchFolder scratch("vantoro_handlers_");
    const std::string& folder = scratch.path();
    std::filesystem::create_directories(scratch / "Resources");
    {
        // No init handler: start-up answers -108, the main handler fails with -100500.
        Child probe(SERVICE_PROBE, folder, {"VANTORO_PROBE=no-init"});
        EXPECT_EQ(probe.fWait(), -100500 & 0xFF);
        const std::vector<std::string> lines = probe.fLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "INIT_RESULT -108"), lines.end());
    }
    {
        // The engine's own close handler ends the process at once with -100500.
        Child probe(SERVICE_PROBE, folder, {"VANTORO_PROBE=default-exit"});
        ASSERT_TRUE(probe.fWaitForLine("RUNNING"));
        fWindowTool("close", probe.fWindow());
        EXPECT_EQ(probe.fWait(), -100500 & 0xFF);
        const std::vector<std::string> lines = probe.fLines();
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "EXIT"), lines.end());
        EXPECT_EQ(std::find(lines.begin(), lines.end(), "MAIN 100500"), lines.end());
        EXPECT_FALSE(fSoundDeviceLeftOpen(lines)) << "the service is shut down at exit";
    }
}
