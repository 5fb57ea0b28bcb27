// An event source for tests: a queue of messages.
#pragma once

#include <cstring>
#include <deque>

#include "platform/pf_input.h"

// Installs itself as the platform's event source for its lifetime and answers polls from a
// first-in, first-out queue that the test fills beforehand. The destructor sets null, not an
// earlier source, so two lifetimes must not overlap.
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

    // Text that does not fit in the message's array less one byte is cut.
    void fPush(pf::MessageKind kind, int32_t code = 0, const char* text = "") {
        pf::Message message;
        message.kind = kind;
        message.code = code;
        std::strncpy(message.text, text, sizeof message.text - 1);
        queue.push_back(message);
    }

    void fPushMove(int32_t x, int32_t y) {
        pf::Message message;
        message.kind = pf::MessageKind::mouseMove;
        message.x = x;
        message.y = y;
        queue.push_back(message);
    }

    std::deque<pf::Message> queue;
};
