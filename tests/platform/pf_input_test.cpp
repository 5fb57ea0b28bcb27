// SDL keys to Windows virtual-key numbers.
#include "platform/pf_input.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

TEST(VirtualKeys, Mapping) {
    struct Case {
        SDL_Keycode keycode;
        SDL_Scancode scancode;
        uint16_t modifiers;
        int32_t vk;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, 90},
        {SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 65}, // a layout's letter, wherever it sits
        {SDLK_0, SDL_SCANCODE_0, KMOD_NONE, 48},
        {SDLK_9, SDL_SCANCODE_9, KMOD_NONE, 57},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, 32},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, 16},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, 17},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, 17},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27},
        {SDLK_END, SDL_SCANCODE_END, KMOD_NONE, 35},
        {SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, 36},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 37},
        {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 38},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, 39},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 40},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, 46},
        {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 112},
        {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 123},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, 96},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, 105},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, 189},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_NONE, 190},
        {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, 65},
        {SDLK_a, SDL_SCANCODE_A, KMOD_RALT, 65}, // AltGr types characters
        {SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_LALT, 81},
        // Other layouts: symbols without a number of their own are numbered by position.
        {0xE9 /* é */, SDL_SCANCODE_2, KMOD_NONE, 50},
        {'&', SDL_SCANCODE_1, KMOD_NONE, 49},
        {0xFC /* ü */, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 219},
        {0x439 /* й */, SDL_SCANCODE_Q, KMOD_NONE, 81},
        // Dropped: no number, or a system key.
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_NONE, 0}, // slot 20 is the caps-lock stand-in
        {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, 0},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, KMOD_NONE, 0},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, 0},
        {SDLK_F13, SDL_SCANCODE_F13, KMOD_NONE, 0},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, 0},
        {SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, 0},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pf::fVirtualKey(c.keycode, c.scancode, c.modifiers), c.vk)
            << "keycode 0x" << std::hex << c.keycode << " scancode " << std::dec << c.scancode;
}

// Unmapped keys never reach the engine: the SDL queue gives only keys with a number.
TEST(VirtualKeys, QueueDropsUnmappedKeys) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    pf::Message message;
    while (pf::fPollMessage(message)) {
    }
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_CAPSLOCK;
    event.key.keysym.scancode = SDL_SCANCODE_CAPSLOCK;
    SDL_PushEvent(&event);
    event.key.keysym.sym = SDLK_b;
    event.key.keysym.scancode = SDL_SCANCODE_B;
    SDL_PushEvent(&event);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "b");
    SDL_PushEvent(&text);
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);

    ASSERT_TRUE(pf::fPollMessage(message));
    EXPECT_EQ(message.kind, pf::MessageKind::keyDown);
    EXPECT_EQ(message.code, 'B');
    EXPECT_STREQ(message.text, "b");
    ASSERT_TRUE(pf::fPollMessage(message));
    EXPECT_EQ(message.kind, pf::MessageKind::keyUp);
    EXPECT_EQ(message.code, 'B');
    EXPECT_FALSE(pf::fPollMessage(message));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A press with left Alt held belongs to the system, but a release always reaches the engine:
// a key that went down before Alt does not stay held.
TEST(VirtualKeys, ReleasesWithLeftAltHeldAreDelivered) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    pf::Message message;
    while (pf::fPollMessage(message)) {
    }
    SDL_Event event{};
    event.key.keysym.sym = SDLK_RIGHT;
    event.key.keysym.scancode = SDL_SCANCODE_RIGHT;
    event.type = SDL_KEYDOWN;
    SDL_PushEvent(&event);
    event.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&event); // the repeat with Alt held: a system key
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);

    ASSERT_TRUE(pf::fPollMessage(message));
    EXPECT_EQ(message.kind, pf::MessageKind::keyDown);
    ASSERT_TRUE(pf::fPollMessage(message));
    EXPECT_EQ(message.kind, pf::MessageKind::keyUp);
    EXPECT_EQ(message.code, 39);
    EXPECT_FALSE(pf::fPollMessage(message));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Text that no key-down with a number took (a letter xdotool or an input method sends on a key
// of no number, a compose sequence) comes as a message of its own.
TEST(VirtualKeys, TextWithoutANumberedKeyComesOnItsOwn) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    pf::Message message;
    while (pf::fPollMessage(message)) {
    }
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = 0xEB; // ë on a key SDL knows no position of
    event.key.keysym.scancode = SDL_SCANCODE_UNKNOWN;
    SDL_PushEvent(&event);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "\xC3\xAB");
    SDL_PushEvent(&text);
    std::strcpy(text.text.text, "\xC3\x91\x61"); // Ña, committed at once
    SDL_PushEvent(&text);

    ASSERT_TRUE(pf::fPollMessage(message));
    EXPECT_EQ(message.kind, pf::MessageKind::text);
    EXPECT_EQ(message.code, 0);
    EXPECT_STREQ(message.text, "\xC3\xAB");
    ASSERT_TRUE(pf::fPollMessage(message));
    EXPECT_EQ(message.kind, pf::MessageKind::text);
    EXPECT_STREQ(message.text, "\xC3\x91\x61");
    EXPECT_FALSE(pf::fPollMessage(message));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
