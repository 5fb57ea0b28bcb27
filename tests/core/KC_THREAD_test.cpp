// Started threads: exit code 259 while running, the thread list, and the re-entrant lock.
#include "core/KC_THREAD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <pthread.h>

namespace {

// Shared by the test and one started thread, so it has to outlive that thread. Only open is
// atomic: result is a plain field and must be set before the thread starts or before open is
// stored.
struct Gate {
    std::atomic<bool> open{false};
    int32_t result = 0;
};

// Runs on the started thread and keeps it alive until the test opens the gate, which makes "still
// running" a certain state and not a matter of timing. The returned value becomes the thread's
// exit code.
int32_t fWaitForGate(void* argument) {
    auto* gate = static_cast<Gate*>(argument);
    while (!gate->open.load())
        std::this_thread::yield();
    return gate->result;
}

// Takes the list lock, as threads that start or end may change the list meanwhile. The mutex is
// not recursive, so a caller must not hold it already.
bool fListed(const KS_THREAD* thread) {
    std::lock_guard<std::mutex> guard(kcTHREAD_LIST_LOCK);
    return std::find(fThreadList.begin(), fThreadList.end(), thread) != fThreadList.end();
}

// Threads other than the given ones are left out, so they can't disturb a comparison. The result
// follows the order of the list, not the order of the arguments.
std::vector<KS_THREAD*> fListedOf(std::initializer_list<KS_THREAD*> threads) {
    std::lock_guard<std::mutex> guard(kcTHREAD_LIST_LOCK);
    std::vector<KS_THREAD*> listed;
    for (KS_THREAD* t : fThreadList)
        if (std::find(threads.begin(), threads.end(), t) != threads.end()) listed.push_back(t);
    return listed;
}

} // namespace

TEST(Thread, ExitCodeReads259UntilTheFunctionReturns) {
    Gate gate;
    gate.result = 42;
    KS_THREAD* thread = fStartThread(fWaitForGate, &gate);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->function, &fWaitForGate);
    EXPECT_EQ(thread->argument, &gate);
    EXPECT_EQ(fGetThreadExitCode(thread), 259);
    EXPECT_TRUE(fListed(thread));
    // The gate must open before the wait, or fWaitThread would never come back.
    gate.open = true;
    fWaitThread(thread);
    EXPECT_EQ(fGetThreadExitCode(thread), 42);
    EXPECT_FALSE(fListed(thread));
    fWaitThread(thread); // again: returns at once

    // A record that no thread was started for reads -1, the same as a null pointer, and so differs
    // from the 259 of a running thread.
    KS_THREAD empty;
    EXPECT_EQ(fGetThreadExitCode(&empty), -1);
    EXPECT_EQ(fGetThreadExitCode(nullptr), -1);
}

TEST(Thread, AThreadThatEndsInTheMiddleLeavesTheOthersInOrder) {
    // One gate per thread lets the test choose which of them ends first.
    Gate first, middle, last;
    KS_THREAD* a = fStartThread(fWaitForGate, &first);
    KS_THREAD* b = fStartThread(fWaitForGate, &middle);
    KS_THREAD* c = fStartThread(fWaitForGate, &last);
    EXPECT_NE(a->threadId, b->threadId);
    EXPECT_EQ(fListedOf({a, b, c}), (std::vector<KS_THREAD*>{a, b, c}));
    middle.open = true;
    fWaitThread(b);
    EXPECT_EQ(fListedOf({a, b, c}), (std::vector<KS_THREAD*>{a, c}));
    fRemoveThread(b); // not listed any more: nothing happens
    EXPECT_EQ(fListedOf({a, b, c}), (std::vector<KS_THREAD*>{a, c}));
    first.open = last.open = true;
    fWaitThread(a);
    fWaitThread(c);
    EXPECT_TRUE(fListedOf({a, b, c}).empty());
}

TEST(Thread, ACreationThatFailsAnswersARecordWithANullHandle) {
    // A default stack far larger than the address space makes every thread creation fail.
    pthread_attr_t saved, huge;
    // The default attributes hold for the whole process, so they are saved here and put back right
    // after the one start that should fail. This happens before any further ASSERT, which could
    // leave the test early and make later thread creations fail too.
    ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
    ASSERT_EQ(pthread_attr_init(&huge), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&huge, size_t{1} << 60), 0);
    ASSERT_EQ(pthread_setattr_default_np(&huge), 0);
    Gate gate;
    KS_THREAD* thread = fStartThread(fWaitForGate, &gate);
    pthread_setattr_default_np(&saved);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&saved);

    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->threadHandle, nullptr);
    // No function ran that could end and take the record off the list, so the test removes it
    // itself at the end.
    EXPECT_TRUE(fListed(thread));
    EXPECT_EQ(fGetThreadExitCode(thread), -1);
    fWaitThread(thread); // returns at once
    fRemoveThread(thread);
}

TEST(Mutex, ReentrantOnOneThreadExclusiveAcrossThreads) {
    KC_MUTEX lock;
    lock.fInit();
    EXPECT_FALSE(lock.fIsLocked());
    lock.fLock();
    lock.fLock(); // the same thread enters again
    EXPECT_TRUE(lock.fIsLocked());

    std::atomic<bool> entered{false};
    auto other = std::async(std::launch::async, [&] {
        lock.fLock();
        entered = true;
        lock.fUnlock();
    });
    // The future timing out shows that the other thread is held up in fLock. The 50 ms are spent
    // in full on each successful run.
    EXPECT_EQ(other.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Two fLock calls need two fUnlock calls. After this first one the level count is still 1, and
    // the other thread stays outside.
    lock.fUnlock();
    EXPECT_TRUE(lock.fIsLocked()) << "one level still held";
    EXPECT_FALSE(entered.load());
    lock.fUnlock();
    // Waits for the other thread to finish, so that both its store to entered and its fUnlock are
    // done before they are checked.
    other.get();
    EXPECT_TRUE(entered.load());
    EXPECT_FALSE(lock.fIsLocked());

    // The static fInit sets up a mutex in raw memory where no constructor ran. alignas is needed
    // because a plain char array may start at an address unfit for a KC_MUTEX.
    alignas(KC_MUTEX) unsigned char storage[sizeof(KC_MUTEX)];
    KC_MUTEX::fInit(storage);
    auto* raw = reinterpret_cast<KC_MUTEX*>(storage);
    raw->fLock();
    EXPECT_TRUE(raw->fIsLocked());
    raw->fUnlock();
    EXPECT_FALSE(raw->fIsLocked());
}
