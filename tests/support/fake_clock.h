// A clock for tests: time moves only when the test advances it or the code sleeps.
#pragma once

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/pf_system.h"

class FakeClock : public pf::Clock {
public:
    FakeClock() { pf::fSetClock(this); }
    ~FakeClock() override { pf::fSetClock(nullptr); }

    uint32_t fTickMs() override { return now.load(); }
    void fSleepMs(uint32_t milliseconds) override {
        std::lock_guard<std::mutex> guard(lock);
        sleeps.push_back(milliseconds);
        now.fetch_add(milliseconds);
    }
    void fAdvance(uint32_t milliseconds) { now.fetch_add(milliseconds); }
    std::vector<uint32_t> fTakeSleeps() {
        std::lock_guard<std::mutex> guard(lock);
        return std::exchange(sleeps, {});
    }

    std::atomic<uint32_t> now{1000};

private:
    std::mutex lock;
    std::vector<uint32_t> sleeps;
};
