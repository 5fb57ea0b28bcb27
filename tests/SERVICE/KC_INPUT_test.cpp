// Key states through updates, typed text, and the pump turning messages into events.
#include "SERVICE/KC_INPUT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_PLATFORM.h"
#include "SERVICE/KC_WINDOW.h"
#include "tests/support/fake_events.h"

namespace {

std::vector<std::string> gFired;

int32_t fLog(const char* what, void* sender) {
    gFired.push_back(std::string(what) + " " + std::to_string(reinterpret_cast<intptr_t>(sender)));
    return 0;
}

// Fills the slots the input and the window procedure fire, and empties them afterwards.
class InputEvents : public ::testing::Test {
protected:
    void SetUp() override {
        gFired.clear();
        kcEVENT_KEY_DOWN = fNewEvent([](void*, void* s) { return fLog("down", s); }, nullptr, nullptr);
        kcEVENT_KEY_UP = fNewEvent([](void*, void* s) { return fLog("up", s); }, nullptr, nullptr);
        kcEVENT_MOUSE_MOVE = fNewEvent([](void*, void* s) { return fLog("move", s); }, nullptr, nullptr);
        kcEVENT_ACTIVATE = fNewEvent([](void*, void* s) { return fLog("activate", s); }, nullptr, nullptr);
        kcEVENT_DEACTIVATE =
            fNewEvent([](void*, void* s) { return fLog("deactivate", s); }, nullptr, nullptr);
        saved = kcEVENT_EXIT;
        kcEVENT_EXIT = fNewEvent([](void*, void* s) { return fLog("exit", s); }, nullptr, nullptr);
    }
    void TearDown() override {
        for (KS_EVENT** slot : {&kcEVENT_KEY_DOWN, &kcEVENT_KEY_UP, &kcEVENT_MOUSE_MOVE, &kcEVENT_ACTIVATE,
                                &kcEVENT_DEACTIVATE, &kcEVENT_EXIT}) {
            delete *slot;
            *slot = nullptr;
        }
        kcEVENT_EXIT = saved;
    }
    KS_EVENT* saved = nullptr;
};

} // namespace

TEST_F(InputEvents, KeyStatesThroughUpdates) {
    KC_INPUT input;
    EXPECT_EQ(kcINPUT_LIVE, &input);
    EXPECT_EQ(kcMOUSE_POS, &input.mouse);

    // Pressed and released within one update: 255, then 0 after the next ageing.
    input.fOnKeyDown('A');
    EXPECT_TRUE(input.fIsPressed('A'));
    EXPECT_EQ(input.lastKey, static_cast<uint32_t>('A'));
    input.fOnKeyUp('A');
    EXPECT_TRUE(input.fIsReleased('A'));
    EXPECT_EQ(gFired, (std::vector<std::string>{"down 65", "up 65"}));
    input.fNextFrame();
    EXPECT_EQ(input.fKeyState('A'), 0);
    EXPECT_EQ(input.lastKey, 0u);

    // Released and pressed again within one update: up, although the key-down fired.
    input.fOnKeyDown('B');
    input.fNextFrame();
    input.fOnKeyUp('B');
    input.fOnKeyDown('B');
    EXPECT_EQ(input.fKeyState('B'), 0);

    // Held: 1, then 2 after one ageing, 125 after 124, 2 again after 125.
    input.fOnKeyDown('C');
    for (int update = 0; update < 124; ++update)
        input.fNextFrame();
    EXPECT_EQ(input.fKeyState('C'), 125);
    input.fNextFrame();
    EXPECT_EQ(input.fKeyState('C'), 2);
    input.fOnKeyDown('C'); // a key repeat counts on
    EXPECT_EQ(input.fKeyState('C'), 3);
    input.keys['C'] = 121;
    input.fOnKeyDown('C');
    EXPECT_EQ(input.fKeyState('C'), 2);

    // Shift sets its own slot and slot 20; slot 20 is never counted up.
    input.fOnKeyDown(16);
    EXPECT_EQ(input.fKeyState(16), 1);
    EXPECT_EQ(input.fKeyState(20), 1);
    input.fNextFrame();
    EXPECT_EQ(input.fKeyState(16), 2);
    EXPECT_EQ(input.fKeyState(20), 1);
    input.fOnKeyUp(16);
    EXPECT_EQ(input.fKeyState(16), 255);
    EXPECT_EQ(input.fKeyState(20), 255);
    input.fNextFrame();
    EXPECT_EQ(input.fKeyState(16), 0);
    EXPECT_EQ(input.fKeyState(20), 0);

    // Codes outside the key array are dropped.
    gFired.clear();
    EXPECT_EQ(input.fOnKeyDown(300), 0);
    EXPECT_EQ(input.fOnKeyUp(-1), 0);
    EXPECT_EQ(input.fKeyState(300), 0);
    EXPECT_TRUE(gFired.empty());
}

TEST_F(InputEvents, PumpFiresEventsAndJoinsTypedText) {
    FakeEvents events;
    KC_INPUT input;
    events.fPush(pf::MessageKind::keyDown, 'Q', "Q");
    events.fPushMove(300, 200);
    events.fPush(pf::MessageKind::buttonDown, 1);
    events.fPush(pf::MessageKind::buttonUp, 1);
    events.fPush(pf::MessageKind::buttonDown, 4);
    events.fPush(pf::MessageKind::activate, 0);
    events.fPush(pf::MessageKind::activate, 1);
    events.fPush(pf::MessageKind::activate, 3); // neither state: nothing
    events.fPush(pf::MessageKind::close);
    input.fPumpMessages(nullptr);
    EXPECT_EQ(gFired, (std::vector<std::string>{"down 81", "move 0", "down 1", "up 1", "down 4",
                                                "deactivate 0", "activate 0", "exit 0"}));
    EXPECT_EQ(std::wstring(input.typed), L"Q");
    EXPECT_EQ(input.mouse, KS_POINT2(300, 200));
    EXPECT_TRUE(input.fIsReleased(1));
    EXPECT_TRUE(input.fIsPressed(4));
    float x = 0, y = 0;
    EXPECT_EQ(input.fGetPointer(x, y, 0), 1);
    EXPECT_EQ(x, 300.0f);
    EXPECT_EQ(input.fGetPointer(x, y, 1), -1);

    input.fNextFrame();
    EXPECT_EQ(input.typed[0], 0);
    EXPECT_EQ(input.previousMouse, KS_POINT2(300, 200));
}

// A stalled update finds two clicks in the queue: each lands where its own moves put the pointer,
// not where the pointer stands by the time the queue is read.
TEST_F(InputEvents, ClicksQueuedForOneUpdateLandWhereTheyWereMade) {
    static std::vector<KS_POINT2> pressedAt;
    pressedAt.clear();
    delete kcEVENT_KEY_DOWN;
    kcEVENT_KEY_DOWN =
        fNewEvent([](void*, void*) { return pressedAt.push_back(*kcMOUSE_POS), 0; }, nullptr, nullptr);
    FakeEvents events;
    KC_INPUT input;
    for (const KS_POINT2& at : {KS_POINT2(471, 321), KS_POINT2(515, 321)}) {
        events.fPushMove(at.x - 1, at.y);
        events.fPushMove(at.x, at.y);
        events.fPush(pf::MessageKind::buttonDown, 1);
        events.fPush(pf::MessageKind::buttonUp, 1);
    }
    input.fPumpMessages(nullptr);
    EXPECT_EQ(pressedAt, (std::vector<KS_POINT2>{{471, 321}, {515, 321}}));
    EXPECT_EQ(input.mouse, KS_POINT2(515, 321));
}

TEST_F(InputEvents, SpecialKeysTypeNothing) {
    FakeEvents events;
    KC_INPUT input;
    struct Case {
        int32_t key;
        const char* text;
        const wchar_t* typed;
    };
    const Case cases[] = {
        {8, "\b", L""},   {13, "\r", L""},   {37, "", L""},
        {45, "", L""},    {46, "\x7f", L""}, {'A', "a", L"a"},
        {'7', "7", L"7"}, {32, " ", L" "},   {'E', "\xC3\xA9", L"\u00E9"},
        {'Z', "", L""}, // a key down without text leaves typed as it was
    };
    for (const Case& c : cases) {
        input.fNextFrame();
        events.fPush(pf::MessageKind::keyDown, c.key, c.text);
        input.fPumpMessages(nullptr);
        EXPECT_EQ(std::wstring(input.typed), c.typed) << c.key;
        EXPECT_EQ(std::string(pf::fKeyText()), "") << "the text belongs to its key-down only";
    }
    EXPECT_TRUE(KC_INPUT::fIsSpecialKey(17));
    EXPECT_TRUE(KC_INPUT::fIsSpecialKey(27));
    EXPECT_FALSE(KC_INPUT::fIsSpecialKey(9));
}

// Text that came without a key reaches the key events as key 0 with the text typed, one press and
// release per character, a key held meanwhile keeping its state.
TEST_F(InputEvents, TextWithoutAKeyIsTypedAsPressesOfNoKey) {
    FakeEvents events;
    KC_INPUT input;
    static std::wstring seen;
    seen.clear();
    delete kcEVENT_KEY_DOWN;
    kcEVENT_KEY_DOWN = fNewEvent(
        [](void*, void* s) {
            seen += std::to_wstring(reinterpret_cast<intptr_t>(s)) + L":" + kcINPUT_LIVE->typed +
                    (kcINPUT_LIVE->lastKey == 0 ? L" " : L"! ");
            return 0;
        },
        nullptr, nullptr);
    events.fPush(pf::MessageKind::keyDown, kcVK_SHIFT);
    events.fPush(pf::MessageKind::text, 0, "Z\xC3\xAB");
    input.fPumpMessages(nullptr);
    EXPECT_EQ(seen, L"16:! 0:Z 0:\u00EB ");
    EXPECT_EQ(gFired, (std::vector<std::string>{"up 0", "up 0"}));
    EXPECT_TRUE(input.fIsPressed(kcVK_SHIFT));
    EXPECT_EQ(input.fKeyState(0), 0);
}

TEST_F(InputEvents, CloseRequestFiresExitAndKeepsTheWindow) {
    KC_WINDOW window;
    EXPECT_EQ(KC_WINDOW::fWndProc(&window, pf::MessageKind::close, 0, 0), 0);
    EXPECT_EQ(gFired, (std::vector<std::string>{"exit 0"}));
    EXPECT_EQ(KC_WINDOW::fWndProc(&window, pf::MessageKind::activate, 2, 0), 1);
    EXPECT_EQ(gFired.back(), "activate 0");
}
