// The frame timer's steps, cap and output on a fake clock.
#include "core/KC_TIMER.h"

#include <gtest/gtest.h>

#include "tests/support/fake_clock.h"

TEST(Timer, StepsAreCappedAndWritten) {
    struct Case {
        float maxStep;
        uint32_t elapsedMs;
        float step;
        int32_t stepMs;
    };
    // With a cap of 1/30 s, 200 ms become 0.0333 s and 33 whole milliseconds, while 20 ms pass
    // unchanged. A maxStep of 0 means no cap.
    const Case cases[] = {
        {1.0f / 30.0f, 200, 1.0f / 30.0f, 33},
        {0.0f, 200, 0.2f, 200},
        {1.0f / 30.0f, 20, 0.02f, 20},
        {1.0f / 30.0f, 0, 0.0f, 0},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        // Starts at -1, a value no step has, so the case with 0 ms elapsed still proves that the
        // output was written.
        std::atomic<float> out{-1.0f};
        KC_TIMER timer(&out);
        timer.maxStep = c.maxStep;
        clock.fAdvance(c.elapsedMs);
        EXPECT_FLOAT_EQ(timer.fTick(), c.step) << c.elapsedMs;
        EXPECT_FLOAT_EQ(timer.step, c.step);
        EXPECT_EQ(timer.stepMs, c.stepMs);
        EXPECT_FLOAT_EQ(out.load(), c.step);
        EXPECT_FLOAT_EQ(timer.total, c.step);
    }
}

TEST(Timer, MeasuresFromConstructionAcrossTheClockWrap) {
    FakeClock clock;
    // This is 16 ms before the 32-bit counter wraps. Adding 0x20 gives 0x10, and the unsigned
    // difference 0x10 - 0xFFFFFFF0 is again 0x20, or 32 ms.
    clock.now = 0xFFFFFFF0u;
    KC_TIMER timer;
    EXPECT_EQ(timer.start, 0xFFFFFFF0u);
    clock.fAdvance(0x20); // wraps to 0x10
    EXPECT_FLOAT_EQ(timer.fTick(), 0.032f);
    EXPECT_EQ(timer.previous, 0x10u);
    clock.fAdvance(8);
    EXPECT_FLOAT_EQ(timer.fTick(), 0.008f);
    EXPECT_FLOAT_EQ(timer.total, 0.040f);
    EXPECT_EQ(timer.output, nullptr);
}
