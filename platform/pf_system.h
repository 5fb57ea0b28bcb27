// System services: clock and sleeping (replaceable for tests), threads, memory figures, the
// application-data folder and opening files with the desktop's default program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pf {

// The millisecond clock and sleeping. A test installs its own clock with fSetClock; null puts
// the system clock back. The clock may be read from any thread.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t fTickMs() = 0;
    virtual void fSleepMs(uint32_t milliseconds) = 0;
};
void fSetClock(Clock* clock);
// Monotonic milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t fTickMs();
void fSleepMs(uint32_t milliseconds);

// Threads. The exit code reads kStillActive while the body runs, then the body's result.
constexpr int32_t kStillActive = 259;
struct Thread;
// Starts body at once on a new thread; the object lives until the process ends. Null when the
// system cannot create the thread.
Thread* fStartThread(std::function<int32_t()> body);
// kStillActive while running; the body's result once it returned.
int32_t fThreadExitCode(const Thread* thread);
// Waits until the body returned (at once when it already has); safe to call more than once.
void fJoinThread(Thread* thread);

// Memory figures in bytes; false when the system does not give them.
struct ProcessMemory {
    uint64_t virtualBytes = 0;
    uint64_t residentBytes = 0; // the working set
    uint64_t sharedBytes = 0;
};
bool fReadProcessMemory(ProcessMemory& out);
struct SystemMemory {
    uint64_t totalBytes = 0;
    uint64_t availableBytes = 0;
    uint32_t loadPercent = 0; // share of the physical memory in use, 0 to 100
};
bool fReadSystemMemory(SystemMemory& out);
// Parses the text of /proc/meminfo.
bool fParseMeminfo(const std::string& text, SystemMemory& out);

// Called first in the process: blocks of 128 KiB and more (decoded images, sound data) get
// mappings of their own that go back to the system when freed. Without it the allocator raises
// that bound to the largest block freed so far, and the freed pictures of one screen stay
// resident in the heap after it is gone.
void fTuneHeap();

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share (the password database's
// home when HOME is unset or not absolute); empty when there is no home at all.
std::string fAppDataDir();

// Opens an existing file, or an http/https address, with xdg-open: one argument, no shell.
// False when the target is refused or the program cannot be started.
bool fOpenWithDesktop(const std::string& target);

} // namespace pf
