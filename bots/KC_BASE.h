// The message-driven base object that bot lists own and drive.
#pragma once

#include <cstdint>
#include <string>

namespace KOR {

class KC_BASE {
public:
    // Message codes (first argument of fOnMessage).
    static constexpr int MSG_TICK = 1;
    static constexpr int MSG_DRAW = 2;
    static constexpr int MSG_SET_POSITION = 12;
    static constexpr int MSG_GET_WIDTH = 23;
    static constexpr int MSG_GET_HEIGHT = 24;
    static constexpr int MSG_SET_HOT_SPOT = 25;
    static constexpr int MSG_SET_PARENT = 32;
    static constexpr int MSG_SET_EVENT = 38;
    static constexpr int MSG_FINISH = 45;
    static constexpr int MSG_MOUSE_DOWN = 47;
    static constexpr int MSG_MOUSE_UP = 48;
    static constexpr int MSG_MOUSE_MOVE = 49;
    static constexpr int MSG_LOAD_RESOURCES = 50;
    static constexpr int MSG_UNLOAD_RESOURCES = 51;
    static constexpr int MSG_SET_STATE = 52;
    static constexpr int MSG_REFRESH = 56;
    static constexpr int MSG_DRAW_PICTURE = 57;
    static constexpr int MSG_DRAW_COIN = 58;
    static constexpr int MSG_DRAW_TEXT = 59;

    // Answers of fOnMessage with a meaning to lists and owners.
    static constexpr int RESULT_FINISHED = -113;
    static constexpr int RESULT_STOP = -109;

    // The characters n, o, i, d read as one little-endian 32-bit integer.
    static constexpr int32_t DEFAULT_ID = 0x64696F6E;
    // The sort key that named bots carry (bit pattern 0x7F7FC99E).
    static constexpr float BOT_SORT_KEY = 3.4e38f;

    KC_BASE() = default;
    KC_BASE(const KC_BASE&) = delete; // the owned block has one owner
    KC_BASE& operator=(const KC_BASE&) = delete;
    virtual ~KC_BASE();

    virtual int fOnMessage(int code, int a, int b, int c, void* data) = 0;

    std::string name = "nonamed";
    std::string lastName = "nolastname";
    void* ownedData = nullptr; // released with std::free by the destructor
    int32_t id = DEFAULT_ID;
    float sortKey = 0.0f;
    int32_t detach = 0;
    uint8_t active = 1;
    uint8_t visible = 1;

    // What every kind with a kind name sets at construction: the name, the bots' sort key and
    // visible 0.
    void fSetKind(const char* kindName);
};

} // namespace KOR
