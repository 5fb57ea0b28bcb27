// The base of the items of a paged list: turns the page-item messages of the list into virtual
// operations and gives every item a transform whose parent is the list's page transform. The
// index of the item in its list is kept in the id field. Owned by the paged list's item list;
// main thread, but for construction and resource loading during the load routine.
#pragma once

#include "bots/KC_BASE.h"
#include "core/KS_TRANSFORM3.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>

namespace KOR_GF {

class G_PAGES_ITEM : public KOR::KC_BASE {
public:
    // The node is the derived item's to read.
    G_PAGES_ITEM(pugi::xml_node node, int index);

    // MSG_TICK, MSG_DRAW, MSG_SET_POSITION (a, b: the bit patterns of float x and y),
    // MSG_GET_WIDTH, MSG_GET_HEIGHT, MSG_SET_HOT_SPOT, MSG_SET_PARENT (data: the transform),
    // MSG_MOUSE_DOWN, MSG_MOUSE_UP (data: the button), MSG_MOUSE_MOVE, MSG_LOAD_RESOURCES,
    // MSG_UNLOAD_RESOURCES and MSG_REFRESH; any other code answers 0.
    int fOnMessage(int code, int a, int b, int c, void* data) override;

    virtual int fGetWidth() = 0;
    virtual int fGetHeight() = 0;
    virtual void fLoadResources() = 0;
    virtual void fUnloadResources() = 0;
    virtual void fDraw() = 0;
    virtual void fUpdate() {}
    // -109 counts the item as clicked.
    virtual int fOnMouseUp(int button) { return 0; }
    // -109 keeps the press from the items after it.
    virtual int fOnMouseDown(int button) { return 0; }
    virtual int fOnMouseMove() { return 0; }
    virtual void fRefresh() {}

    int fGetIndex() const { return id; }

    // Position: the centre of the item's cell after layout.
    KOR::KS_TRANSFORM3 transform;
};

// The integer arguments of MSG_SET_POSITION for a float, and back.
inline int fFloatBits(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline float fBitsFloat(int bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
// The data pointer of a message that carries an integer (a mouse button, an anchor code), and back.
inline void* fIntData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}
inline int fDataInt(const void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

} // namespace KOR_GF
