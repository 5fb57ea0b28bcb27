// System services on POSIX: steady clock, nanosleep, std::thread, /proc, XDG, posix_spawnp.
#include "platform/pf_system.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <mutex>
#include <pwd.h>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <time.h>
#include <unistd.h>

// Answers clock, thread, memory, folder and desktop-open requests with plain POSIX and standard
// library calls. Ticks and sleeps both look up one atomic clock pointer per call, so an installed
// clock replaces the pair and null leads back to the steady clock and nanosleep. A thread hands
// its result out through atomics, which lets callers poll the exit code without joining. The
// memory readers write their output only once every figure has been read and checked, so a failed
// call leaves the caller's values as they were.
extern char** environ;

namespace pf {

namespace {

// Not owned: a clock must outlive every call that may already have loaded this pointer, because
// swapping it does not wait for them.
std::atomic<Clock*> gClock{nullptr};

uint32_t fSystemTickMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the tick after 4294967295 is 0, about 49.7 days in;
    // unsigned differences between ticks stay right across that wrap.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void fSystemSleepMs(uint32_t milliseconds) {
    // Split because the nanosecond field must stay below one second: 1500 ms becomes 1 s and
    // 500000000 ns.
    timespec left{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    // When a signal interrupts the sleep, nanosleep writes the remaining time back into left, so
    // the loop sleeps only the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

} // namespace

void fSetClock(Clock* clock) {
    gClock.store(clock);
}

uint32_t fTickMs() {
    // Loaded once, so the null check and the call see the same clock even if another thread swaps
    // it in between.
    Clock* clock = gClock.load();
    return clock ? clock->fTickMs() : fSystemTickMs();
}

void fSleepMs(uint32_t milliseconds) {
    Clock* clock = gClock.load();
    if (clock)
        clock->fSleepMs(milliseconds);
    else
        fSystemSleepMs(milliseconds);
}

struct Thread {
    std::thread thread;
    std::atomic<bool> finished{false};
    std::atomic<int32_t> exitCode{kStillActive};
    std::once_flag joined;
};

Thread* fStartThread(std::function<int32_t()> body) {
    auto* thread = new Thread;
    try {
        // The new thread keeps the raw pointer, which is why the object must not be freed once the
        // start has succeeded.
        thread->thread = std::thread([thread, body = std::move(body)] {
            // The code is stored before the flag, so whoever sees finished set also sees the
            // body's result.
            thread->exitCode.store(body());
            thread->finished.store(true);
        });
    } catch (const std::system_error&) {
        delete thread;
        return nullptr;
    }
    return thread;
}

int32_t fThreadExitCode(const Thread* thread) {
    // A body that itself returns 259 cannot be told from one still running.
    return thread->finished.load() ? thread->exitCode.load() : kStillActive;
}

void fJoinThread(Thread* thread) {
    // Of several callers one joins and the others block until it is done; later calls return at
    // once.
    std::call_once(thread->joined, [thread] {
        if (thread->thread.joinable()) thread->thread.join();
    });
}

bool fReadProcessMemory(ProcessMemory& out) {
    std::ifstream file("/proc/self/statm");
    // These are the first three fields of statm, counted in pages: with 4096-byte pages, 250
    // resident pages give 1024000 bytes.
    uint64_t size = 0, resident = 0, shared = 0;
    if (!(file >> size >> resident >> shared)) return false;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return false;
    out.virtualBytes = size * static_cast<uint64_t>(page);
    out.residentBytes = resident * static_cast<uint64_t>(page);
    out.sharedBytes = shared * static_cast<uint64_t>(page);
    return true;
}

void fTuneHeap() {
#ifdef __GLIBC__
    // Setting the threshold at all is what turns off glibc's dynamic adjustment of it.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

bool fParseMeminfo(const std::string& text, SystemMemory& out) {
    std::istringstream lines(text);
    std::string line;
    uint64_t total = 0, available = 0;
    bool haveTotal = false, haveAvailable = false;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string key;
        uint64_t kib = 0;
        // Lines without a number after the key are skipped rather than failing the whole parse.
        if (!(fields >> key >> kib)) continue;
        if (key == "MemTotal:")
            total = kib * 1024, haveTotal = true;
        else if (key == "MemAvailable:")
            available = kib * 1024, haveAvailable = true;
    }
    // A zero total would divide by zero below, and more available than total would wrap the
    // unsigned subtraction.
    if (!haveTotal || !haveAvailable || total == 0 || available > total) return false;
    out.totalBytes = total;
    out.availableBytes = available;
    // With a total of 16000 MiB and 4000 MiB available this gives 12000 * 100 / 16000 = 75;
    // fractions are cut off.
    out.loadPercent = static_cast<uint32_t>((total - available) * 100 / total);
    return true;
}

bool fReadSystemMemory(SystemMemory& out) {
    std::ifstream file("/proc/meminfo");
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    return fParseMeminfo(text.str(), out);
}

std::string fAppDataDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    std::string base = home && home[0] == '/' ? home : "";
    if (base.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
            base = entry->pw_dir;
    }
    // No fallback into a folder others can write to, where a planted link would take the saves.
    if (base.empty()) return {};
    // Only the path is built here; the folder may not exist yet.
    return base + "/.local/share";
}

bool fOpenWithDesktop(const std::string& target) {
    std::string argument;
    if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) {
        argument = target;
    } else {
        struct stat info {};
        // stat follows links, so a link to a regular file passes while folders and devices are
        // refused.
        if (target.empty() || stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
        // A leading "-" would read as an option of xdg-open.
        argument = target[0] == '-' ? "./" + target : target;
    }
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    // Success means that xdg-open was started, not that it managed to open the target.
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return false;
    // xdg-open may wait for the program it starts: reap it in the background.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace pf
