// Event records: what fFireEvent answers and what the handler receives.
#include "core/KC_EVENT.h"

#include <gtest/gtest.h>

namespace {
void* gTarget;
void* gSender;
// Keeps both arguments for the test to inspect. The answer 7 differs from 0 and -108, which
// fFireEvent gives without calling a handler.
int32_t fRecord(void* target, void* sender) {
    gTarget = target;
    gSender = sender;
    return 7;
}
} // namespace

TEST(Event, FireAnswersAndArguments) {
    EXPECT_EQ(fFireEvent(nullptr, nullptr), -108);

    int data = 0, sender = 0;
    KS_EVENT noFunction(nullptr, "x", &data);
    EXPECT_EQ(fFireEvent(&noFunction, &sender), 0);

    // A null name becomes an empty one. The record is on the heap and the caller deletes it.
    KS_EVENT* event = fNewEvent(fRecord, nullptr, &data);
    EXPECT_EQ(event->name, "");
    EXPECT_EQ(event->data, &data);
    // Without a sender the handler gets the event's own data as its target.
    EXPECT_EQ(fFireEvent(event, nullptr), 7);
    EXPECT_EQ(gTarget, &data);
    EXPECT_EQ(gSender, nullptr);
    EXPECT_EQ(fFireEvent(event, &sender), 7);
    EXPECT_EQ(gTarget, &sender) << "a sender replaces the data";
    EXPECT_EQ(gSender, &sender);
    delete event;

    KS_EVENT named(fRecord, "named", nullptr);
    EXPECT_EQ(named.name, "named");
}

TEST(Event, MessageStartsWithTheEngineMark) {
    EXPECT_EQ(kcMESSAGE, "Created with Vantoro2 30.07.12");
}
