// An event source for tests: a queue of messages and a cursor position.
#pragma once

#include <cstring>
#include <deque>

#include "platform/pf_input.h"

class FakeEvents : public pf::EventSource {
public:
    FakeEvents() { pf::fSetEventSource(this); }
    ~FakeEvents() override { pf::fSetEventSource(nullptr); }

    bool fPoll(pf::Message& out) override {
        if (queue.empty()) return false;
        out = queue.front();
        queue.pop_front();
        return true;
    }
    void fCursorPosition(int32_t& x, int32_t& y) override {
        x = cursorX;
        y = cursorY;
    }

    void fPush(pf::MessageKind kind, int32_t code = 0, const char* text = "") {
        pf::Message message;
        message.kind = kind;
        message.code = code;
        std::strncpy(message.text, text, sizeof message.text - 1);
        queue.push_back(message);
    }

    std::deque<pf::Message> queue;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
};
