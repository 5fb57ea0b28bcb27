// Memory figures, the application-data folder (and none without a home), opening files without a shell, and
// message boxes.
#include "platform/pf_system.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/pf_window.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"

namespace fs = std::filesystem;

TEST(SystemMemory, ParsesMeminfo) {
    pf::SystemMemory memory;
    // The load is the share that is not available: (16000000 - 4000000) / 16000000 is 75 percent.
    // MemFree plays no part in it.
    ASSERT_TRUE(pf::fParseMeminfo(
        "MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    4000000 kB\n", memory));
    EXPECT_EQ(memory.totalBytes, 16000000ull * 1024);
    EXPECT_EQ(memory.availableBytes, 4000000ull * 1024);
    EXPECT_EQ(memory.loadPercent, 75u);
    // In turn: no text, no MemAvailable, a total of zero that would be divided by, more available
    // than there is in total, and a value that is not a number.
    for (const char* broken :
         {"", "MemTotal: 100 kB\n", "MemTotal: 0 kB\nMemAvailable: 0 kB\n",
          "MemTotal: 10 kB\nMemAvailable: 20 kB\n", "MemTotal: x kB\nMemAvailable: 1 kB\n"})
        EXPECT_FALSE(pf::fParseMeminfo(broken, memory)) << broken;

    ASSERT_TRUE(pf::fReadSystemMemory(memory));
    EXPECT_GT(memory.totalBytes, 0u);
    pf::ProcessMemory process;
    ASSERT_TRUE(pf::fReadProcessMemory(process));
    EXPECT_GT(process.residentBytes, 0u);
    EXPECT_GE(process.virtualBytes, process.residentBytes);
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC defines these macros in sanitizer builds, while Clang is asked through __has_feature. That
// query sits in an #if of its own because a compiler without it could not parse the call.
#define VANTORO_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VANTORO_OWN_ALLOCATOR 1
#endif
#endif

// A picture freed after a larger one was freed goes back to the system (the allocator's own
// rule would keep it in the heap).
TEST(SystemMemory, FreedLargeBlocksLeaveTheProcess) {
#ifdef VANTORO_OWN_ALLOCATOR
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks in its quarantine";
#endif
    // Has to run before the blocks below are freed. By default glibc raises its mapping threshold
    // when a mapped block is freed, so after the 24 MiB block a 3 MiB one would come from the heap
    // and could stay there.
    pf::fTuneHeap();
    const auto resident = [] {
        pf::ProcessMemory memory;
        EXPECT_TRUE(pf::fReadProcessMemory(memory));
        return memory.residentBytes;
    };
    // Memory counts as resident only once it is written, so one byte in every 4096 is touched;
    // volatile keeps the compiler from dropping the writes.
    const auto touched = [](size_t bytes) {
        auto* block = static_cast<volatile char*>(std::malloc(bytes));
        for (size_t i = 0; i < bytes; i += 4096)
            block[i] = 1;
        return block;
    };
    std::free(const_cast<char*>(touched(size_t{24} << 20)));
    const uint64_t before = resident();
    volatile char* picture = touched(size_t{3} << 20);
    // The 3 MiB picture must show up as at least 2 MiB and leave less than 1 MiB behind; the slack
    // absorbs other changes in the process.
    EXPECT_GE(resident(), before + (size_t{2} << 20));
    std::free(const_cast<char*>(picture));
    EXPECT_LT(resident(), before + (size_t{1} << 20));
}

// An absolute XDG_DATA_HOME is used as it stands. An empty or relative one counts as unset, and
// the folder is then built from HOME.
TEST(AppDataDir, XdgThenHome) {
    {
        ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(pf::fAppDataDir(), "/srv/data");
    }
    ScopedEnv home("HOME", "/home/someone");
    for (const char* ignored : {"", "relative/dir"}) {
        ScopedEnv data("XDG_DATA_HOME", ignored);
        EXPECT_EQ(pf::fAppDataDir(), "/home/someone/.local/share") << ignored;
    }
    ScopedEnv noData("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(pf::fAppDataDir(), "/home/someone/.local/share");
}

// Without XDG_DATA_HOME and HOME the home comes from the password database; a user without an
// entry there gets no folder at all, never a shared one such as /tmp where another user could
// plant a link. The unknown user is taken in a child.
TEST(AppDataDir, WithoutHomeThePasswordDatabaseElseNothing) {
    ScopedEnv noData("XDG_DATA_HOME", nullptr);
    const passwd* own = getpwuid(getuid());
    ASSERT_NE(own, nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        ScopedEnv unset("HOME", home);
        EXPECT_EQ(pf::fAppDataDir(), std::string(own->pw_dir) + "/.local/share") << (home ? home : "unset");
    }
    constexpr uid_t kHOMELESS = 4242424;
    if (getpwuid(kHOMELESS) != nullptr) GTEST_SKIP() << "user id " << kHOMELESS << " has an entry";
    if (geteuid() != 0) GTEST_SKIP() << "only root can take a user id without an entry";
    ScopedEnv noHome("HOME", nullptr);
    // The group changes first, because after setuid the process no longer has the right to do so.
    // _Exit ends the child without running the exit handlers inherited from the parent.
    const auto homeless = [] {
        const bool ok = setgid(kHOMELESS) == 0 && setuid(kHOMELESS) == 0 && pf::fAppDataDir().empty();
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(homeless(), ::testing::ExitedWithCode(0), "");
}

TEST(OpenWithDesktop, OneArgumentWithoutAShell) {
    const ScratchFolder scratch;
    const fs::path dir = scratch.path();
    const fs::path log = dir / "argv.txt";
    {
        // The block closes the script before it is started: Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << log.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // A shell would split this name at the spaces and the semicolon and run touch, leaving a file
    // named pwned.
    const fs::path target = dir / "a file; touch pwned $(id).url";
    std::ofstream(target) << "x";
    std::ofstream(dir / "-n") << "x";

    // PATH holds only the scratch folder, so no installed xdg-open is found and the script has to
    // manage with shell builtins.
    ScopedEnv path("PATH", dir.c_str());
    // Removes the old log first, so that what it returns comes from this call. The program may
    // still be running when the call returns, hence the wait of up to 200 * 10 ms; a timeout gives
    // an empty text, which matches no expectation.
    const auto fOpened = [&](const std::string& what) {
        fs::remove(log);
        if (!pf::fOpenWithDesktop(what)) return std::string("refused");
        for (int i = 0; i < 200 && ReadBytes(log).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ReadBytes(log);
    };
    EXPECT_EQ(fOpened(target.string()), "[" + target.string() + "]\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_EQ(fOpened("https://example.org/?a=1&b=2"), "[https://example.org/?a=1&b=2]\n");
    {
        const fs::path previous = fs::current_path();
        // The bare name exists only relative to this folder. The working directory belongs to the
        // whole process, so it is put back afterwards.
        fs::current_path(dir);
        EXPECT_EQ(fOpened("-n"), "[./-n]\n") << "never read as an option";
        fs::current_path(previous);
    }
    EXPECT_EQ(fOpened((dir / "missing.txt").string()), "refused");
    EXPECT_EQ(fOpened(dir.string()), "refused") << "a folder is not a file";
    EXPECT_EQ(fOpened(""), "refused");
    EXPECT_EQ(fOpened("javascript:alert(1)"), "refused");

    ScopedEnv nowhere("PATH", (dir / "none").c_str());
    EXPECT_FALSE(pf::fOpenWithDesktop(target.string())) << "no xdg-open to start";
}

TEST(MessageBox, HookThenStderrWithoutAUser) {
    std::string seen;
    pf::fSetMessageBoxHook(
        [&](const char* caption, const char* text) { seen = std::string(caption) + "|" + text; });
    pf::fMessageBox(nullptr, "Warning", "No sound device has been detected.");
    EXPECT_EQ(seen, "Warning|No sound device has been detected.");
    // The hook refers to the local variable seen, so it is removed before the test ends.
    pf::fSetMessageBoxHook(nullptr);

    ScopedEnv ci("CI", "true");
    testing::internal::CaptureStderr();
    pf::fMessageBox(nullptr, "Caption", "Text"); // returns at once: nobody could press OK
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: Text\n");
}

TEST(Clock, SleepsAndTicks) {
    const uint32_t before = pf::fTickMs();
    pf::fSleepMs(20);
    // Unsigned subtraction stays right even if the counter wraps between the two readings. There
    // is no upper bound, since a busy machine may wake the thread late.
    const uint32_t elapsed = pf::fTickMs() - before;
    EXPECT_GE(elapsed, 20u);
}
