// Bot list: tick and draw passes, deletion in a pass, the stop answer, lazy stable sorting, filters, lookups.
#include "bots/KC_BOT_LIST.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KOR::KC_BASE;

namespace {

// Logs every message and its own deletion; answers a set value to ticks and draws.
struct PROBE : KC_BASE {
    // The sort key is a member of the base class and can't stand in this initializer list, so the
    // body sets it.
    PROBE(std::string* log, const char* tag, float key = 0.0f, int answer = 0)
        : log(log), tag(tag), answer(answer) {
        sortKey = key;
    }
    // Runs when the list deletes through a base pointer, because the base destructor is virtual.
    // The "~" in the expected logs marks the moment of deletion.
    ~PROBE() override { *log += tag + "~ "; }
    int fOnMessage(int code, int, int, int, void*) override {
        *log += tag + std::to_string(code) + " ";
        // The set answer goes only to ticks and draws. Other codes get 7, which lets a test tell a
        // delivered message from the 0 returned when no object matched.
        return code == MSG_TICK || code == MSG_DRAW ? answer : 7;
    }
    // Borrowed from the test. It is written to even in the destructor, so the string must outlive
    // the probe.
    std::string* log;
    std::string tag;
    int answer;
};

// Reads the objects in their stored order without running a pass, so looking at the order can't
// trigger a sort. The cast holds only while every object in the list is a PROBE.
std::string fOrder(const KC_BOT_LIST& list) {
    std::string s;
    for (KC_BASE* o : list.objects)
        s += static_cast<PROBE*>(o)->tag;
    return s;
}

// With no object to visit, a tick must still reset the drawn flag, and it must leave no current
// object behind.
TEST(BotList, EmptyTickClearsTheDrawnFlagOnly) {
    KC_BOT_LIST list;
    list.drawn = 1;
    list.fTick();
    EXPECT_EQ(list.drawn, 0);
    EXPECT_EQ(list.current, nullptr);
}

TEST(BotList, FinishedObjectIsDeletedAndTheNextOneStillTicks) {
    std::string log;
    KC_BOT_LIST list;
    list.fPush(new PROBE(&log, "a"));
    list.fPush(new PROBE(&log, "b", 0, KC_BASE::RESULT_FINISHED));
    list.fPush(new PROBE(&log, "c"));
    list.fTick();
    // In these logs 1 is the tick code. The deletion of b comes right after its answer and before
    // c ticks, and closing the gap in the list must not make the pass skip c.
    EXPECT_EQ(log, "a1 b1 b~ c1 ");
    EXPECT_EQ(fOrder(list), "ac");
    list.fDeleteAll();
}

TEST(BotList, StopAnswerEndsThePassAndDefersTheSort) {
    std::string log;
    KC_BOT_LIST list;
    // Kept in a variable because the test changes its answer between the two passes.
    auto* stopper = new PROBE(&log, "a", 0, KC_BASE::RESULT_STOP);
    list.fPush(new PROBE(&log, "z", 0));
    list.fPush(new PROBE(&log, "y", 9)); // out of order: counted before the stop
    list.fPush(stopper);
    list.fPush(new PROBE(&log, "b"));
    list.fTick();
    // The stop reaches a, so b gets no tick in this pass.
    EXPECT_EQ(log, "z1 y1 a1 ");
    EXPECT_EQ(fOrder(list), "zyab");
    // One pair is out of order: z with key 0 stands before y with key 9. The sort waits for a
    // complete pass, so this count has to survive the stopped one.
    EXPECT_EQ(list.outOfOrder, 1);
    stopper->answer = 0;
    log.clear();
    list.fTick();
    // The complete pass still ticks in the old order and sorts afterwards, highest key first. The
    // objects z, a and b share key 0 and keep their order behind y.
    EXPECT_EQ(log, "z1 y1 a1 b1 ");
    EXPECT_EQ(fOrder(list), "yzab");
    EXPECT_EQ(list.outOfOrder, 0);
    list.fDeleteAll();
}

TEST(BotList, HigherKeyPushedBehindMovesToTheFrontAfterOneCompletePass) {
    std::string log;
    KC_BOT_LIST list;
    // Keys 0, -1 and -2 already fall from front to back, so the first tick has nothing to move.
    list.fPush(new PROBE(&log, "a", 0));
    list.fPush(new PROBE(&log, "b", -1));
    list.fPush(new PROBE(&log, "c", -2));
    list.fTick();
    EXPECT_EQ(fOrder(list), "abc");
    list.fPush(new PROBE(&log, "d", 5));
    log.clear();
    list.fTick();
    EXPECT_EQ(log, "a1 b1 c1 d1 ");
    // The new object, key 5, passes all three others in one sort instead of moving up one place
    // per tick.
    EXPECT_EQ(fOrder(list), "dabc");
    log.clear();
    list.fTick();
    EXPECT_EQ(log, "d1 a1 b1 c1 ");
    list.fDeleteAll();
}

TEST(BotList, SortKeepsTheOrderOfEqualKeys) {
    // Enough objects that an introspective sort would partition rather than insert.
    std::string log, lows, highs;
    KC_BOT_LIST list;
    // Every third object gets the high key: 20 highs and 40 lows, mixed. The expected order starts
    // "036" and its low part starts "124", each group in the order of pushing.
    for (int i = 0; i < 60; ++i) {
        const std::string tag(1, static_cast<char>('0' + i));
        (i % 3 ? lows : highs) += tag;
        auto* p = new PROBE(&log, "", i % 3 ? 0.0f : KC_BASE::BOT_SORT_KEY);
        p->tag = tag;
        list.fPush(p);
    }
    list.fSort();
    EXPECT_EQ(fOrder(list), highs + lows);
    list.fDeleteAll();
}

TEST(BotList, TickFilterSelectsByTheActiveByte) {
    std::string log;
    KC_BOT_LIST list;
    // This object would finish on its first tick. It is still in the list after the pass, which
    // proves that the filter skipped it instead of ticking it and ignoring the answer.
    auto* idle = new PROBE(&log, "i", 0, KC_BASE::RESULT_FINISHED);
    idle->active = 0;
    list.fPush(idle);
    list.fPush(new PROBE(&log, "a"));
    list.fTick();
    EXPECT_EQ(log, "a1 ");
    EXPECT_EQ(list.fGetCount(), 2);

    log.clear();
    // Now only objects whose active byte equals 0 are ticked. The idle one ticks, finishes and
    // goes, while a is skipped.
    list.tickFilterMode = KC_BOT_LIST::FILTER_EQUAL;
    list.tickFilterValue = 0;
    list.fTick();
    EXPECT_EQ(log, "i1 i~ ");
    EXPECT_EQ(fOrder(list), "a");

    struct CASE {
        int mode;
        uint8_t value;
        const char* ticked;
    };
    // Active bytes of the objects x, y, z: 0, 1, 2.
    for (const CASE& c :
         {CASE{2, 1, "xy"}, CASE{3, 1, "y"}, CASE{5, 1, "yz"}, CASE{6, 1, "xz"}, CASE{9, 1, "xyz"}}) {
        std::string l;
        KC_BOT_LIST filtered;
        const char* tags[] = {"x", "y", "z"};
        for (uint8_t k = 0; k < 3; ++k) {
            auto* p = new PROBE(&l, tags[k]);
            p->active = k;
            filtered.fPush(p);
        }
        filtered.tickFilterMode = c.mode;
        filtered.tickFilterValue = c.value;
        filtered.fTick();
        std::string ticked;
        // Keeps only the tags and drops the codes and blanks. It runs before the objects are
        // deleted, since deletion would log the tags again.
        for (char ch : l)
            if (ch >= 'x' && ch <= 'z') ticked += ch;
        EXPECT_EQ(ticked, c.ticked) << "mode " << c.mode;
        filtered.fDeleteAll();
    }
    list.fDeleteAll();
}

TEST(BotList, DrawGoesBackToFrontAndStopsAtTheFirstStop) {
    std::string log;
    KC_BOT_LIST list;
    list.fPush(new PROBE(&log, "a"));
    list.fPush(new PROBE(&log, "b", 0, KC_BASE::RESULT_STOP));
    list.fPush(new PROBE(&log, "c"));
    auto* hidden = new PROBE(&log, "h");
    hidden->visible = 0;
    list.fPush(hidden);
    list.fDraw();
    // Drawing starts at the end of the list: the hidden object is skipped, c draws, b stops the
    // pass and a is not reached. In these logs 2 is the draw code.
    EXPECT_EQ(log, "c2 b2 ");
    // The flag is set even though the pass was stopped early. The next tick clears it.
    EXPECT_EQ(list.drawn, 1);
    EXPECT_EQ(list.fGetCount(), 4);
    list.fDeleteAll();
}

TEST(BotList, SendFiltersByNameLastNameIdAndSwitches) {
    std::string log;
    KC_BOT_LIST list;
    auto* a = new PROBE(&log, "a");
    a->name = "knob";
    auto* b = new PROBE(&log, "b");
    b->name = "knob";
    b->lastName = "left";
    b->id = 42;
    list.fPush(a);
    list.fPush(b);

    EXPECT_EQ(list.fSend(99, 0, 0, 0, nullptr), 7);
    EXPECT_EQ(log, "a99 b99 ");
    log.clear();
    EXPECT_EQ(list.fSend(99, 0, 0, 0, nullptr, "nobody"), 0);
    // Names must match in full; a prefix such as "kno" finds nothing. The same holds for the
    // lookup by name below.
    EXPECT_EQ(list.fSend(99, 0, 0, 0, nullptr, "kno"), 0);
    // With either of the two last switches at 1, neither object gets the message.
    EXPECT_EQ(list.fSend(99, 0, 0, 0, nullptr, nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(list.fSend(99, 0, 0, 0, nullptr, nullptr, nullptr, 0, 0, 1), 0);
    EXPECT_EQ(log, "");
    list.fSend(99, 0, 0, 0, nullptr, "knob", "left");
    list.fSend(98, 0, 0, 0, nullptr, nullptr, nullptr, 42);
    // The object a was given no id, so it still has the default one and can be addressed by it.
    // The id 42 keeps b out.
    list.fSend(97, 0, 0, 0, nullptr, nullptr, nullptr, KC_BASE::DEFAULT_ID);
    EXPECT_EQ(log, "b99 b98 a97 ");

    EXPECT_EQ(list.fFindById(42), b);
    EXPECT_EQ(list.fFindById(KC_BASE::DEFAULT_ID), a);
    EXPECT_EQ(list.fFindById(7), nullptr);
    // Both objects carry this name; the lookup returns the first in list order.
    EXPECT_EQ(list.fFindByName("knob"), a);
    EXPECT_EQ(list.fFindByName("kno"), nullptr);
    list.fDeleteAll();
}

TEST(BotList, SendAndCountDeletesFinishedObjectsAndStopsOnStop) {
    std::string log;
    KC_BOT_LIST list;
    list.fPush(new PROBE(&log, "a", 0, KC_BASE::RESULT_FINISHED));
    list.fPush(new PROBE(&log, "b"));
    list.fPush(new PROBE(&log, "c", 0, KC_BASE::RESULT_STOP));
    list.fPush(new PROBE(&log, "d"));
    // The count covers a, b and c, so the object that finished and the one that stopped are both
    // included. The tick code is used because probes give their set answer only to ticks and
    // draws.
    EXPECT_EQ(list.fSendAndCount(KC_BASE::MSG_TICK, 0, 0, 0, nullptr), 3);
    EXPECT_EQ(log, "a1 a~ b1 c1 ");
    EXPECT_EQ(fOrder(list), "bcd");
    // Plain send neither deletes nor stops.
    log.clear();
    EXPECT_EQ(list.fSend(KC_BASE::MSG_TICK, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(log, "b1 c1 d1 ");
    list.fDeleteAll();
}

TEST(BotList, DeleteByNameComparesTheIdAlsoWhenZero) {
    std::string log;
    KC_BOT_LIST list;
    auto* a = new PROBE(&log, "a");
    a->name = "x";
    auto* b = new PROBE(&log, "b");
    b->name = "x";
    b->id = 0;
    list.fPush(a);
    list.fPush(b);
    // Here an id of 0 is a value to match and not a wildcard. The object a has the default id,
    // which is not 0, so only b goes.
    list.fDeleteByName("x", 0);
    EXPECT_EQ(log, "b~ ");
    list.fDeleteByName("x", 0);
    EXPECT_EQ(log, "b~ ");
    list.fDeleteByName("x", KC_BASE::DEFAULT_ID);
    EXPECT_EQ(list.fGetCount(), 0);
}

TEST(BotList, DetachHandsTheObjectBackWithoutDeletingIt) {
    std::string log;
    KC_BOT_LIST list;
    auto* a = new PROBE(&log, "a");
    a->name = "x";
    a->lastName = "one";
    auto* b = new PROBE(&log, "b");
    b->name = "x";
    b->lastName = "two";
    b->detach = 5;
    list.fPush(a);
    list.fPush(b);
    EXPECT_EQ(list.fDetach("x", "three", 0), nullptr);
    // Other than in the delete by name, an id of 0 matches any id here: b still has the default
    // one. Detaching also resets its detach field from 5 to 0.
    EXPECT_EQ(list.fDetach("x", "two", 0), b);
    EXPECT_EQ(b->detach, 0);
    EXPECT_EQ(list.fDetach("x", "", 0), a);
    EXPECT_EQ(list.fGetCount(), 0);
    EXPECT_EQ(log, "");
    // A detached object belongs to the caller, who has to delete it.
    delete a;
    delete b;
}

TEST(BotList, DestroyingOrClearingALeavesTheObjectsAlive) {
    std::string log;
    auto* a = new PROBE(&log, "a");
    {
        KC_BOT_LIST list;
        list.fPush(a);
        EXPECT_EQ(list.fLast(), 1);
        EXPECT_EQ(list.current, a);
    }
    EXPECT_EQ(log, "");
    KC_BOT_LIST list;
    // The object outlived the first list and can go into another, because a list's destructor
    // leaves its objects alone.
    list.fPush(a);
    // The copy holds the same pointers, not new objects. Clearing one list leaves the other
    // untouched, but only one of them may delete the objects.
    KC_BOT_LIST copy = list;
    list.fClear();
    EXPECT_EQ(list.fGetCount(), 0);
    EXPECT_EQ(copy.fGetCount(), 1);
    copy.fDeleteAll();
    EXPECT_EQ(log, "a~ ");
}

TEST(BotList, ObjectsPushedDuringAPassAreReachedByIt) {
    std::string log;
    KC_BOT_LIST list;
    struct SPAWNER : PROBE {
        using PROBE::PROBE;
        int fOnMessage(int code, int a, int b, int c, void* d) override {
            PROBE::fOnMessage(code, a, b, c, d);
            // Pushes while the pass is running, so the pass can't rely on a count taken at its
            // start. The new object is a plain PROBE that finishes at once, which keeps the chain
            // from growing for ever.
            list->fPush(new PROBE(log, "n", 0, RESULT_FINISHED));
            return RESULT_FINISHED;
        }
        KC_BOT_LIST* list = nullptr;
    };
    auto* s = new SPAWNER(&log, "s");
    s->list = &list;
    list.fPush(s);
    list.fTick();
    EXPECT_EQ(log, "s1 s~ n1 n~ ");
    EXPECT_EQ(list.fGetCount(), 0);
}

// A bot whose tick runs a handler on its own list first, as an end event of a window's bot does.
struct REENTER : PROBE {
    using PROBE::PROBE;
    int fOnMessage(int code, int a, int b, int c, void* d) override {
        // The answer is taken before the handler runs, so what the handler does to the list can't
        // change it.
        const int r = PROBE::fOnMessage(code, a, b, c, d);
        if (handler) handler(*list);
        return r;
    }
    KC_BOT_LIST* list = nullptr;
    void (*handler)(KC_BOT_LIST&) = nullptr;
};

// Each handler changes the list while r is still inside its own message call. Deleting r there
// would destroy an object whose method is running, so deletions asked for during a pass wait until
// it ends. Since r also answers that it has finished, the pass must not delete it a second time.
TEST(BotList, HandlersThatEmptyTheListDuringAPassDeleteEachObjectOnce) {
    const struct {
        const char* what;
        void (*handler)(KC_BOT_LIST&);
        bool bySendAndCount;
        const char* log; // after the pass: deletions wait for its end
        const char* left;
        bool ownerKeeps = false; // the list forgot them
    } cases[] = {
        {"delete all", [](KC_BOT_LIST& l) { l.fDeleteAll(); }, false, "a1 r1 a~ r~ z~ ", ""},
        {"delete all in a counting send", [](KC_BOT_LIST& l) { l.fDeleteAll(); }, true, "a1 r1 a~ r~ z~ ",
         ""},
        {"delete all and show again",
         [](KC_BOT_LIST& l) {
             // Fetched before the delete call, while the list still holds its objects; index 1 is
             // r. The object pushed afterwards stays in the list but gets no tick in this pass.
             std::string* log = static_cast<PROBE*>(l.objects[1])->log;
             l.fDeleteAll();
             l.fPush(new PROBE(log, "n"));
         },
         false, "a1 r1 a~ r~ z~ ", "n"},
        {"delete itself by name", [](KC_BOT_LIST& l) { l.fDeleteByName("me", 0); }, false, "a1 r1 z1 r~ ",
         "az"},
        {"clear", [](KC_BOT_LIST& l) { l.fClear(); }, false, "a1 r1 ", "", true},
    };
    for (const auto& c : cases) {
        std::string log;
        KC_BOT_LIST list;
        auto* a = new PROBE(&log, "a");
        auto* r = new REENTER(&log, "r", 0, KC_BASE::RESULT_FINISHED);
        auto* z = new PROBE(&log, "z");
        r->name = "me";
        // Needed for the handler that deletes by name, because that call compares the id even when
        // it is 0.
        r->id = 0;
        r->list = &list;
        r->handler = c.handler;
        list.fPush(a);
        list.fPush(r);
        list.fPush(z);
        if (c.bySendAndCount)
            list.fSendAndCount(KC_BASE::MSG_TICK, 0, 0, 0, nullptr);
        else
            list.fTick();
        EXPECT_EQ(log, c.log) << c.what;
        EXPECT_EQ(fOrder(list), c.left) << c.what;
        // After a clear the list owns nothing, not even the finished r, so the test has to delete
        // all three.
        if (c.ownerKeeps) {
            delete a;
            delete r;
            delete z;
        }
        // Removes what a handler left behind, such as a and z. The log has been compared by then,
        // so these deletions don't matter to it.
        list.fDeleteAll();
    }
}

TEST(BotVector, TickDeletesFinishedObjectsAndSendReachesEveryObject) {
    std::string log;
    std::vector<KC_BASE*> bots{new PROBE(&log, "a", 0, KC_BASE::RESULT_FINISHED), new PROBE(&log, "b"),
                               new PROBE(&log, "c", 0, KC_BASE::RESULT_STOP)};
    KOR::fTickBotVector(&bots);
    // The finished object is deleted and also taken out of the vector, so the sends below reach
    // only b and c.
    EXPECT_EQ(log, "a1 a~ b1 c1 ");
    log.clear();
    KOR::fSendCode4ToBots(&bots);
    KOR::fSendBotVector(&bots, 12);
    // A null vector is accepted by both functions and does nothing.
    KOR::fTickBotVector(nullptr);
    KOR::fSendBotVector(nullptr, 1);
    EXPECT_EQ(log, "b4 c4 b12 c12 ");
    for (KC_BASE* b : bots)
        delete b;
}

} // namespace
