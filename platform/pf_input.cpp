// The SDL event queue as engine messages, and SDL keys as Windows virtual-key numbers.
#include "platform/pf_input.h"

#include <SDL.h>
#include <cstring>
#include <string>

namespace pf {

namespace {

// Pulls events from SDL one at a time, drops those the engine has no message for and translates
// the rest. A key is looked up by its keycode first and by its scancode only when it is a
// character key the first table does not know. A key-down takes along the text event waiting right
// behind it, so text that nobody took arrives as its own message. The active source is a
// replaceable pointer, and the stored key text is a separate global that polling does not touch.
int32_t fKeycodeToVirtualKey(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return 112 + (keycode - SDLK_F1);
    // SDL orders the keypad digits 1 to 9 and then 0, so zero falls outside this run and needs its
    // own case below. Keypad 5 gives 97 + 4 = 101.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) return 97 + (keycode - SDLK_KP_1);
    switch (keycode) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_SPACE:
        return 32;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return 35;
    case SDLK_HOME:
        return 36;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return 46;
    case SDLK_KP_0:
        return 96;
    case SDLK_KP_MULTIPLY:
        return 106;
    case SDLK_KP_PLUS:
        return 107;
    case SDLK_KP_MINUS:
        return 109;
    case SDLK_KP_PERIOD:
        return 110;
    case SDLK_KP_DIVIDE:
        return 111;
    case SDLK_SEMICOLON:
        return 186;
    case SDLK_EQUALS:
        return 187;
    case SDLK_COMMA:
        return 188;
    case SDLK_MINUS:
        return 189;
    case SDLK_PERIOD:
        return 190;
    case SDLK_SLASH:
        return 191;
    case SDLK_BACKQUOTE:
        return 192;
    case SDLK_LEFTBRACKET:
        return 219;
    case SDLK_BACKSLASH:
        return 220;
    case SDLK_RIGHTBRACKET:
        return 221;
    case SDLK_QUOTE:
        return 222;
    default:
        return 0;
    }
}

// A character key whose symbol has no number of its own (a letter of another alphabet, an
// accented letter, punctuation of another layout) is numbered by its position, as Windows does.
int32_t fScancodeToVirtualKey(int32_t scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // The digit row's scancodes also run 1 to 9 and then 0, so zero is handled in the switch.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_SEMICOLON:
        return 186;
    case SDL_SCANCODE_EQUALS:
        return 187;
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_MINUS:
        return 189;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 191;
    case SDL_SCANCODE_GRAVE:
        return 192;
    case SDL_SCANCODE_LEFTBRACKET:
        return 219;
    case SDL_SCANCODE_BACKSLASH:
        return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 221;
    case SDL_SCANCODE_APOSTROPHE:
        return 222;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return 226;
    default:
        return 0;
    }
}

class SdlEventSource final : public EventSource {
public:
    bool fPoll(Message& out) override {
        SDL_Event event;
        // Goes on past events that translate to nothing, so false means the queue is empty and not
        // that one event was of no interest.
        while (SDL_PollEvent(&event) == 1) {
            if (fTranslate(event, out)) return true;
        }
        return false;
    }

private:
    static bool fTranslate(const SDL_Event& event, Message& out) {
        // Each event starts from a blank message, so nothing from a rejected event before it
        // remains in the fields.
        out = Message{};
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Only presses with left Alt belong to the system: every release reaches the key state.
            const uint16_t modifiers =
                event.type == SDL_KEYUP ? event.key.keysym.mod & ~KMOD_ALT : event.key.keysym.mod;
            out.code = fVirtualKey(event.key.keysym.sym, event.key.keysym.scancode, modifiers);
            // A key without a number is dropped before its text is looked at. The text event stays
            // in the queue and comes out on a later round as a text message.
            if (out.code == 0) return false;
            out.kind = event.type == SDL_KEYDOWN ? MessageKind::keyDown : MessageKind::keyUp;
            if (event.type == SDL_KEYDOWN) fTakeText(out);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // The event's own position: a queue read late holds moves made at other places.
            int wx = 0, wy = 0;
            // SDL reports motion relative to the window, so the window's position is added: x 10
            // in a window at 200 gives 210. If the window is no longer known, the offset stays 0.
            if (SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID))
                SDL_GetWindowPosition(window, &wx, &wy);
            out.kind = MessageKind::mouseMove;
            out.x = event.motion.x + wx;
            out.y = event.motion.y + wy;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            switch (event.button.button) {
            case SDL_BUTTON_LEFT:
                out.code = 1;
                break;
            case SDL_BUTTON_RIGHT:
                out.code = 2;
                break;
            case SDL_BUTTON_MIDDLE:
                out.code = 4;
                break;
            default:
                return false;
            }
            out.kind = event.type == SDL_MOUSEBUTTONDOWN ? MessageKind::buttonDown : MessageKind::buttonUp;
            out.x = event.button.x;
            out.y = event.button.y;
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out.kind = MessageKind::activate, out.code = 1;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.kind = MessageKind::activate, out.code = 0;
                return true;
            case SDL_WINDOWEVENT_CLOSE:
                out.kind = MessageKind::close;
                return true;
            default:
                return false;
            }
        case SDL_QUIT: // a termination signal; closing the window comes as the window event
            out.kind = MessageKind::close;
            return true;
        case SDL_TEXTINPUT: // no key-down took it
            out.kind = MessageKind::text;
            fCopyText(event.text.text, out);
            return true;
        default:
            return false;
        }
    }

    // SDL queues the text of a key press right behind its key-down.
    static void fTakeText(Message& out) {
        SDL_Event next;
        // Looks without removing, and at events of every type: only text that is the very next
        // event belongs to this key. Text further back must stay queued for the key-down before
        // it.
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
            next.type != SDL_TEXTINPUT)
            return;
        // The front event is known to be text now, so the first text event removed is the one just
        // seen.
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        fCopyText(next.text.text, out);
    }
    static void fCopyText(const char* text, Message& out) {
        // The search for the end stops one byte short of the field, at 31 of 32, which leaves room
        // for the terminator.
        const size_t length = strnlen(text, sizeof out.text - 1);
        std::memcpy(out.text, text, length);
        out.text[length] = 0;
    }
};

SdlEventSource gSdlSource;
EventSource* gSource = &gSdlSource;
std::string gKeyText;

} // namespace

// The source is not owned: it must stay alive until another one or null takes its place.
void fSetEventSource(EventSource* source) {
    gSource = source ? source : &gSdlSource;
}

bool fPollMessage(Message& out) {
    return gSource->fPoll(out);
}

// The symbol goes before the position so that a changed layout keeps its letters: on a French
// keyboard the key in the Q position types a and gives 'A'.
int32_t fVirtualKey(int32_t sdlKeycode, int32_t sdlScancode, uint16_t sdlModifiers) {
    if ((sdlModifiers & KMOD_LALT) && !(sdlModifiers & KMOD_CTRL)) return 0;
    const int32_t key = fKeycodeToVirtualKey(sdlKeycode);
    if (key != 0) return key;
    // Keycodes with the scancode mask stand for keys without a character and must not be numbered
    // by position. An é key (0xE9) passes the test, and in the place of the 2 key it gives '2'.
    const bool character = !(sdlKeycode & SDLK_SCANCODE_MASK) && sdlKeycode > SDLK_SPACE;
    return character ? fScancodeToVirtualKey(sdlScancode) : 0;
}

void fSetKeyText(const char* utf8) {
    gKeyText = utf8 ? utf8 : "";
}

// Points into the stored string, so the result may go stale at the next fSetKeyText; copy it to
// keep it.
const char* fKeyText() {
    return gKeyText.c_str();
}

} // namespace pf
