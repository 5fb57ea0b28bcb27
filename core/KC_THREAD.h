// Started threads with their records, and the engine's re-entrant lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace pf {
struct Thread;
}

// A started thread. Records are never freed, so the exit code stays readable after it ended.
struct KS_THREAD {
    uint32_t threadId = 0;
    pf::Thread* threadHandle = nullptr;
    int32_t (*function)(void* argument) = nullptr;
    void* argument = nullptr;
};

// One entry per thread that is still running; guarded by kcTHREAD_LIST_LOCK.
extern std::vector<KS_THREAD*> fThreadList;
extern std::mutex kcTHREAD_LIST_LOCK;

// Starts function(argument) on a new thread at once and answers its record. When the system
// cannot create the thread, the record stays listed with a null handle.
KS_THREAD* fStartThread(int32_t (*function)(void* argument), void* argument);
// The start routine of every started thread: runs the function, then leaves the list.
int32_t fThreadEntry(KS_THREAD* thread);
// Takes the record's entry out of fThreadList; nothing when it holds none.
void fRemoveThread(KS_THREAD* thread);
// 259 while the thread runs, then its function's result; -1 when it cannot be read.
int32_t fGetThreadExitCode(const KS_THREAD* thread);
// Waits until the thread's function returned; nothing for a record without a thread.
void fWaitThread(KS_THREAD* thread);

// The engine's lock: re-entrant on one thread; a try-lock first, then a blocking lock.
// The constructor does nothing: fInit must run before the first lock.
class KC_MUTEX {
public:
    KC_MUTEX() {}
    ~KC_MUTEX() {}
    KC_MUTEX(const KC_MUTEX&) = delete;
    KC_MUTEX& operator=(const KC_MUTEX&) = delete;

    void fInit();
    // Initialises a lock in raw storage of at least sizeof (KC_MUTEX) bytes.
    static void fInit(void* storage);
    void fLock();
    void fUnlock();
    // True while some thread holds the lock.
    bool fIsLocked() const;

private:
    std::recursive_mutex& fMutex();

    alignas(std::recursive_mutex) unsigned char mStorage[sizeof(std::recursive_mutex)];
    std::atomic<int32_t> mDepth;
};
