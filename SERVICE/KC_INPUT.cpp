// Key states, typed text, mouse position and the message pump.
#include "SERVICE/KC_INPUT.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_PLATFORM.h"
#include "SERVICE/KC_WINDOW.h"
#include "core/KC_STRINGS.h"
#include "platform/pf_input.h"

// Turns platform messages into key states, typed text, a mouse position and events. fPumpMessages
// feeds the handlers for keys, text and mouse, which update the state first and then fire the
// event, so listeners read current values. fNextFrame must run once before each pump: it clears
// the typed text and the last key and ages the states, which tells a fresh press from a held key.
KC_INPUT* kcINPUT = nullptr;

KC_INPUT* kcINPUT_LIVE = nullptr;
KS_POINT2* kcMOUSE_POS = nullptr;

namespace {
// The code travels in the pointer value itself, so a listener converts it back and must not
// dereference it; kcKEY_NONE arrives as null.
void* fKeySender(int32_t key) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(key));
}
} // namespace

KC_INPUT::KC_INPUT() {
    kcINPUT_LIVE = this;
    kcMOUSE_POS = &mouse;
}

KC_INPUT::~KC_INPUT() {
    // Cleared only if still its own, so destroying an older object leaves a newer one published.
    if (kcINPUT_LIVE == this) kcINPUT_LIVE = nullptr;
    if (kcMOUSE_POS == &mouse) kcMOUSE_POS = nullptr;
}

uint8_t KC_INPUT::fKeyState(int32_t key) const {
    return key >= 0 && key < 256 ? keys[key] : kcKEY_UP;
}

bool KC_INPUT::fIsSpecialKey(int32_t key) {
    switch (key) {
    case kcVK_BACKSPACE:
    case kcVK_ENTER:
    case kcVK_SHIFT:
    case kcVK_CONTROL:
    case kcVK_ESCAPE:
    case kcVK_END:
    case kcVK_HOME:
    case kcVK_LEFT:
    case kcVK_UP:
    case kcVK_RIGHT:
    case kcVK_DOWN:
    case kcVK_INSERT:
    case kcVK_DELETE:
        return true;
    default:
        return false;
    }
}

int32_t KC_INPUT::fGetPointer(float& x, float& y, int32_t index) const {
    if (index != 0) return -1;
    x = static_cast<float>(mouse.x);
    y = static_cast<float>(mouse.y);
    return 1;
}

int32_t KC_INPUT::fOnKeyDown(int32_t key) {
    if (key < 0 || key > 255) return 0;
    lastKey = static_cast<uint32_t>(key);
    if (key == kcKEY_SHIFT) {
        keys[kcKEY_SHIFT] = kcKEY_PRESSED;
        keys[kcKEY_CAPS_SLOT] = kcKEY_PRESSED;
    } else {
        // Read as a signed byte: a key released in this update (255) comes back up as 0.
        const auto state = static_cast<int8_t>(keys[key]);
        // A press takes 0 to 1 and a repeat 1 to 2. From 121 on the count falls back to 2, not 1,
        // so a repeat does not look like a fresh press.
        keys[key] = state <= 120 ? static_cast<uint8_t>(state + 1) : 2;
    }
    // At most five characters fit before the terminator. A key that types nothing leaves earlier
    // text in place.
    if (!fIsSpecialKey(key)) fKeyToChar(key, keys, typed, 6);
    return fFireEvent(kcEVENT_KEY_DOWN, fKeySender(key));
}

int32_t KC_INPUT::fOnKeyUp(int32_t key) {
    if (key < 0 || key > 255) return 0;
    if (key == kcKEY_SHIFT) {
        keys[kcKEY_SHIFT] = kcKEY_RELEASED;
        keys[kcKEY_CAPS_SLOT] = kcKEY_RELEASED;
    } else {
        keys[key] = kcKEY_RELEASED;
    }
    return fFireEvent(kcEVENT_KEY_UP, fKeySender(key));
}

void KC_INPUT::fOnText(const char* utf8) {
    // Listeners must take each character during its own events, because the next one overwrites
    // it.
    for (const wchar_t c : fUtf8ToWide(utf8 != nullptr ? utf8 : "")) {
        lastKey = kcKEY_NONE;
        typed[0] = c;
        typed[1] = 0;
        fFireEvent(kcEVENT_KEY_DOWN, fKeySender(kcKEY_NONE));
        fFireEvent(kcEVENT_KEY_UP, fKeySender(kcKEY_NONE));
    }
}

int32_t KC_INPUT::fOnMouseMove(int32_t x, int32_t y) {
    mouse = KS_POINT2(x, y);
    return fFireEvent(kcEVENT_MOUSE_MOVE, nullptr);
}

void KC_INPUT::fNextFrame() {
    previousMouse = mouse;
    lastKey = 0;
    typed[0] = 0;
    for (int key = 0; key < 256; ++key) {
        uint8_t& state = keys[key];
        // Tested first, so the caps slot goes back up too; while shift is held that slot does not
        // age and stays at 1.
        if (state == kcKEY_RELEASED)
            state = kcKEY_UP;
        else if (key != kcKEY_CAPS_SLOT && state != kcKEY_UP)
            state = state + 1 > kcKEY_HELD_MAX ? 2 : static_cast<uint8_t>(state + 1);
    }
}

void KC_INPUT::fPumpMessages(KC_WINDOW* window) {
    pf::Message message;
    while (pf::fPollMessage(message)) {
        switch (message.kind) {
        case pf::MessageKind::keyDown:
            // fKeyToChar, called inside fOnKeyDown, takes the text from the platform layer, so it
            // is set just around this call.
            pf::fSetKeyText(message.text);
            fOnKeyDown(message.code);
            pf::fSetKeyText(nullptr);
            break;
        case pf::MessageKind::keyUp:
            fOnKeyUp(message.code);
            break;
        case pf::MessageKind::mouseMove: {
            const KS_POINT2 screen{message.x, message.y};
            KS_POINT2 logical = screen;
            if (window) window->fScreenToLogical(screen, logical);
            fOnMouseMove(logical.x, logical.y);
            break;
        }
        case pf::MessageKind::buttonDown:
            fOnKeyDown(message.code);
            break;
        case pf::MessageKind::buttonUp:
            fOnKeyUp(message.code);
            break;
        case pf::MessageKind::text:
            fOnText(message.text);
            break;
        default:
            break;
        }
        // Runs for every message, after its input handling; for an activation the code tells which
        // way it went.
        KC_WINDOW::fWndProc(window, message.kind, static_cast<uintptr_t>(message.code), 0);
    }
}

KS_TOUCH* KC_INPUT::fFindTouch(int32_t id) {
    for (KS_TOUCH* touch : touches) {
        if (touch && touch->touchId == id) return touch;
    }
    return nullptr;
}
