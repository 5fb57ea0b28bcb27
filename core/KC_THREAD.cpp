// Thread records on the platform's threads, and the re-entrant lock.
#include "core/KC_THREAD.h"

#include <algorithm>

#include "platform/pf_system.h"

// Runs functions on platform threads with a record for each, and builds a re-entrant lock.
// fStartThread lists the record and starts a thread on fThreadEntry, which calls the function and
// then takes the record off fThreadList. That list is changed under kcTHREAD_LIST_LOCK; the record
// itself is not freed, so fWaitThread and fGetThreadExitCode can still use it after the function
// has ended. KC_MUTEX keeps a std::recursive_mutex in its own storage, put there by fInit, and
// counts its locks beside it.
std::vector<KS_THREAD*> fThreadList;
std::mutex kcTHREAD_LIST_LOCK;

namespace {
std::atomic<uint32_t> gNextThreadId{1};
// Every record ever started stays reachable from here.
std::vector<KS_THREAD*>& fAllThreads() {
    // Never deleted, so the list still exists while static objects are destroyed at exit.
    static auto* all = new std::vector<KS_THREAD*>;
    return *all;
}
} // namespace

KS_THREAD* fStartThread(int32_t (*function)(void* argument), void* argument) {
    auto* thread = new KS_THREAD;
    thread->function = function;
    thread->argument = argument;
    thread->threadId = gNextThreadId.fetch_add(1);
    {
        // Listing comes before the start; otherwise a short function could reach fRemoveThread
        // first and its record would stay listed.
        std::lock_guard<std::mutex> guard(kcTHREAD_LIST_LOCK);
        fThreadList.push_back(thread);
        fAllThreads().push_back(thread);
    }
    thread->threadHandle = pf::fStartThread([thread] { return fThreadEntry(thread); });
    return thread;
}

int32_t fThreadEntry(KS_THREAD* thread) {
    const int32_t result = thread->function ? thread->function(thread->argument) : 0;
    fRemoveThread(thread);
    return result;
}

void fRemoveThread(KS_THREAD* thread) {
    std::lock_guard<std::mutex> guard(kcTHREAD_LIST_LOCK);
    const auto entry = std::find_if(fThreadList.begin(), fThreadList.end(),
                                    [thread](const KS_THREAD* t) { return t->threadId == thread->threadId; });
    // A record no longer listed is simply ignored.
    if (entry != fThreadList.end()) fThreadList.erase(entry);
}

int32_t fGetThreadExitCode(const KS_THREAD* thread) {
    if (!thread || !thread->threadHandle) return -1;
    return pf::fThreadExitCode(thread->threadHandle);
}

void fWaitThread(KS_THREAD* thread) {
    if (thread && thread->threadHandle) pf::fJoinThread(thread->threadHandle);
}

void KC_MUTEX::fInit() {
    fInit(this);
}

void KC_MUTEX::fInit(void* storage) {
    auto* lock = new (storage) KC_MUTEX;
    new (lock->mStorage) std::recursive_mutex;
    lock->mDepth.store(0);
}

std::recursive_mutex& KC_MUTEX::fMutex() {
    return *std::launder(reinterpret_cast<std::recursive_mutex*>(mStorage));
}

void KC_MUTEX::fLock() {
    if (!fMutex().try_lock()) fMutex().lock();
    // The depth changes only while the mutex is held: raised after locking, lowered before
    // unlocking. A thread that locks twice brings it to 2 and must unlock twice.
    mDepth.fetch_add(1);
}

void KC_MUTEX::fUnlock() {
    mDepth.fetch_sub(1);
    fMutex().unlock();
}

bool KC_MUTEX::fIsLocked() const {
    // True whichever thread holds the lock, and possibly outdated on return, so it does not show
    // that the caller owns it.
    return mDepth.load() != 0;
}
