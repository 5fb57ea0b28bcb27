// Window messages for the engine's pump: SDL events turned into virtual-key codes, mouse buttons,
// activation and close requests, with the typed text joined to its key-down; text that has no
// key-down with a code (compose, input methods, a layout's letter without a key number) comes as
// a message of its own. Tests replace the event source.
#pragma once

#include <cstdint>

namespace pf {

enum class MessageKind : uint8_t {
    keyDown,    // code: virtual key; text: what it typed (UTF-8, may be empty)
    keyUp,      // code: virtual key
    mouseMove,  // x, y: where the pointer was when it moved, in screen coordinates
    buttonDown, // code: 1 left, 2 right, 4 middle
    buttonUp,
    activate, // code: 1 the window gained the keyboard focus, 0 it lost it
    close,    // the user asked to close the window
    text,     // text: what was typed without a key of its own (UTF-8), code 0
};

struct Message {
    MessageKind kind = MessageKind::keyDown;
    int32_t code = 0;
    int32_t x = 0;
    int32_t y = 0;
    char text[32] = {};
};

// Where the pump takes its messages from.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Removes the next pending message; false when none is left.
    virtual bool fPoll(Message& out) = 0;
};

// Null puts the SDL queue back.
void fSetEventSource(EventSource* source);
bool fPollMessage(Message& out);

// The Windows virtual-key number of an SDL key (keycode and scancode), 0 when it has none.
// Keys pressed with left Alt (without Ctrl) belong to the system and give 0 as well; the queue
// reads releases without the Alt rule.
int32_t fVirtualKey(int32_t sdlKeycode, int32_t sdlScancode, uint16_t sdlModifiers);

// The text typed by the key-down being handled; empty outside one.
void fSetKeyText(const char* utf8);
const char* fKeyText();

} // namespace pf
