// Test helpers for bots: a fixed frame time and an end event that counts its firings.
#pragma once

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/KC_BASE.h"
#include "core/KC_TIMER.h"
#include "tests/support/counting_handler.h"

#include <gtest/gtest.h>

// Every bot test runs at a frame time of 0.25 s, so that sums of frame times stay exact.
class BOT_TEST : public ::testing::Test {
protected:
    void SetUp() override { kcFRAME_DT = 0.25f; }

    // Gives the bot an end event that counts into fired.
    void fListen(KOR::KC_BASE& bot) {
        KS_EVENT event(&fCountInto, "count", &fired);
        bot.fOnMessage(KOR::KC_BASE::MSG_SET_EVENT, 0, 0, 0, &event);
    }

    static int fTick(KOR::KC_BASE& bot) { return bot.fOnMessage(KOR::KC_BASE::MSG_TICK, 0, 0, 0, nullptr); }
    static int fFinish(KOR::KC_BASE& bot) {
        return bot.fOnMessage(KOR::KC_BASE::MSG_FINISH, 0, 0, 0, nullptr);
    }

    int fired = 0;
};
