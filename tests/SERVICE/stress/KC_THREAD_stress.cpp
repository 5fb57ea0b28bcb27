// Threads starting and ending at once from several threads, the lock under contention, and the sound thread.
#include "core/KC_THREAD.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_SOUND_DEVICE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Checks the engine's threads in two ways: many short ones started from several threads at once,
// and the sound thread running beside the main one. The short threads share this lock and the
// plain counter below, so the final count shows whether the lock kept every increment. Each test
// waits for its threads to end, directly or through fShutdown, before it reads their final exit
// codes.
KC_MUTEX gLock;
int64_t gCounter = 0;

int32_t fCount(void* argument) {
    // The pointer itself carries the number of rounds and is never dereferenced.
    const auto rounds = reinterpret_cast<intptr_t>(argument);
    for (intptr_t i = 0; i < rounds; ++i) {
        gLock.fLock();
        gLock.fLock(); // re-entered on the same thread
        ++gCounter;
        // One unlock for each lock: the lock must be fully free before another thread can enter,
        // and fIsLocked must be false at the end.
        gLock.fUnlock();
        gLock.fUnlock();
    }
    return static_cast<int32_t>(rounds);
}

} // namespace

TEST(ThreadStress, ListAndLockUnderContention) {
    gLock.fInit();
    constexpr int kStarters = 4;
    constexpr int kPerStarter = 25;
    constexpr intptr_t kRounds = 200;
    // Sized in advance, so each starter appends only to its own inner list and needs no lock.
    std::vector<std::vector<KS_THREAD*>> started(kStarters);
    std::vector<std::thread> starters;
    for (int s = 0; s < kStarters; ++s)
        starters.emplace_back([&, s] {
            for (int i = 0; i < kPerStarter; ++i)
                started[s].push_back(fStartThread(fCount, reinterpret_cast<void*>(kRounds)));
        });
    for (std::thread& starter : starters)
        starter.join();

    std::vector<uint32_t> ids;
    for (auto& list : started)
        for (KS_THREAD* thread : list) {
            // Waiting comes first, because a running thread has no final exit code yet, and its
            // increments would be missing from the total.
            fWaitThread(thread);
            EXPECT_EQ(fGetThreadExitCode(thread), kRounds);
            ids.push_back(thread->threadId);
        }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "every thread has its own id";
    // 4 x 25 x 200 = 20000; a lost increment would leave it lower.
    EXPECT_EQ(gCounter, int64_t{kStarters} * kPerStarter * kRounds);
    EXPECT_FALSE(gLock.fIsLocked());
    std::lock_guard<std::mutex> guard(kcTHREAD_LIST_LOCK);
    for (auto& list : started)
        for (KS_THREAD* thread : list)
            EXPECT_EQ(std::find(fThreadList.begin(), fThreadList.end(), thread), fThreadList.end());
}

// The sound thread updates the device while the main thread writes the frame step, and shut-down
// stops it before the device goes.
TEST(ThreadStress, SoundThreadRunsBesideTheMainThreadAndStops) {
    kcGAME = KC_GAME::fGetGame();
    kcSOUND = new KC_SOUND_DEVICE;
    kcSOUND->fOpen();
    kcGAME->soundThread = fStartThread(KC_GAME::fSoundThread, nullptr);
    for (int i = 0; i < 2000; ++i)
        kcFRAME_DT = 0.001f * static_cast<float>(i % 40);
    // Copied because fShutdown clears the game's pointer, while the exit code is still read
    // afterwards.
    KS_THREAD* thread = kcGAME->soundThread;
    // This is the code read while the thread still runs; after shut-down it is 0.
    EXPECT_EQ(fGetThreadExitCode(thread), 259);
    EXPECT_EQ(KC_GAME::fShutdown(), 1);
    EXPECT_EQ(fGetThreadExitCode(thread), 0);
    EXPECT_EQ(kcGAME->soundThread, nullptr);
    EXPECT_EQ(kcSOUND, nullptr);
}
