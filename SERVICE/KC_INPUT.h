// Keyboard and mouse state: one state byte per virtual key, the typed text, the mouse position,
// and the message pump that fires the key, mouse, activation and close events.
#pragma once

#include <cstdint>
#include <vector>

#include "core/KS_POINT2.h"

class KC_WINDOW;
class KC_INPUT;

// Virtual-key codes (the Windows numbering the platform layer delivers): the indices of
// KC_INPUT::keys and the key codes of the key events. Letters and digits are their upper-case
// ASCII codes ('A', '0').
constexpr int32_t kcMOUSE_LEFT = 1;
constexpr int32_t kcMOUSE_RIGHT = 2;
constexpr int32_t kcMOUSE_MIDDLE = 4;
constexpr int32_t kcVK_BACKSPACE = 8;
constexpr int32_t kcVK_TAB = 9;
constexpr int32_t kcVK_ENTER = 13;
constexpr int32_t kcVK_SHIFT = 16;
constexpr int32_t kcVK_CONTROL = 17;
constexpr int32_t kcVK_ESCAPE = 27;
constexpr int32_t kcVK_SPACE = 32;
constexpr int32_t kcVK_PAGE_UP = 33;
constexpr int32_t kcVK_PAGE_DOWN = 34;
constexpr int32_t kcVK_END = 35;
constexpr int32_t kcVK_HOME = 36;
constexpr int32_t kcVK_LEFT = 37;
constexpr int32_t kcVK_UP = 38;
constexpr int32_t kcVK_RIGHT = 39;
constexpr int32_t kcVK_DOWN = 40;
constexpr int32_t kcVK_INSERT = 45;
constexpr int32_t kcVK_DELETE = 46;

// The input object while it exists, and the address of its mouse position (logical pixels).
extern KC_INPUT* kcINPUT_LIVE;
extern KS_POINT2* kcMOUSE_POS;

// A touch; nothing produces touches on this platform.
struct KS_TOUCH {
    int32_t phase = 0;
    int32_t touchId = 0;
};

class KC_INPUT {
public:
    // Key states, one byte per virtual key (the mouse buttons at kcMOUSE_LEFT, kcMOUSE_RIGHT and
    // kcMOUSE_MIDDLE).
    static constexpr uint8_t kcKEY_UP = 0;
    static constexpr uint8_t kcKEY_PRESSED = 1;    // went down in this update
    static constexpr uint8_t kcKEY_HELD_MAX = 125; // held states count 2 to 125, then 2 again
    static constexpr uint8_t kcKEY_RELEASED = 255; // went up in this update
    static constexpr int32_t kcKEY_SHIFT = kcVK_SHIFT;
    static constexpr int32_t kcKEY_CAPS_SLOT = 20; // odd while shift is held: letters come out upper case
    static constexpr int32_t kcKEY_NONE = 0;       // the key code of text that came without a key

    KC_INPUT();  // publishes kcINPUT_LIVE and kcMOUSE_POS
    ~KC_INPUT(); // clears them
    KC_INPUT(const KC_INPUT&) = delete;
    KC_INPUT& operator=(const KC_INPUT&) = delete;

    uint8_t fKeyState(int32_t key) const;
    bool fIsPressed(int32_t key) const { return fKeyState(key) == kcKEY_PRESSED; }
    bool fIsReleased(int32_t key) const { return fKeyState(key) == kcKEY_RELEASED; }
    // Backspace, enter, shift, control, escape, end, home, the arrows, insert, delete.
    static bool fIsSpecialKey(int32_t key);
    // Index 0: the mouse position, answer 1; any other index: -1.
    int32_t fGetPointer(float& x, float& y, int32_t index) const;

    // Record the change and fire kcEVENT_KEY_DOWN / kcEVENT_KEY_UP (sender: the key code) or
    // kcEVENT_MOUSE_MOVE; answer the event's result. A key outside 0 to 255 is dropped (0).
    int32_t fOnKeyDown(int32_t key);
    int32_t fOnKeyUp(int32_t key);
    int32_t fOnMouseMove(int32_t x, int32_t y);
    // Text typed without a key of its own (UTF-8): each character in turn becomes the typed text
    // of a press and a release of kcKEY_NONE, so text fields take it as they take a key's text.
    // The key states do not change.
    void fOnText(const char* utf8);
    // Ages the key states; once per update, before the pump.
    void fNextFrame();
    // Handles every pending window message.
    void fPumpMessages(KC_WINDOW* window);
    KS_TOUCH* fFindTouch(int32_t touchId);

    uint8_t keys[256] = {};
    wchar_t typed[6] = {}; // text of the last non-special key press in this update
    uint32_t lastKey = 0;  // the last key pressed in this update, 0 when none
    uint8_t touchFlag = 0;
    KS_POINT2 mouse{0, 0};
    KS_POINT2 previousMouse{0, 0}; // at the start of this update
    uint8_t touchDown = 0;
    uint8_t touchMoved = 0;
    int32_t touchX = 0;
    int32_t touchY = 0;
    int32_t touchCount = 0;
    uint8_t touchBegan = 0;
    uint8_t touchEnded = 0;
    int32_t touchId = -1;
    std::vector<KS_TOUCH*> touches;
};

// The service's input state, set by KC_GAME::fInit.
extern KC_INPUT* kcINPUT;
