// Page item base: the message dispatcher.
#include "framework/G_PAGES_ITEM.h"

namespace KOR_GF {

// Translates the list's integer message codes into virtual calls, so that a derived item only
// implements plain operations and its answers to mouse messages go back to the list unchanged.
// Floats, buttons and the parent transform travel packed in the integer and pointer arguments.
G_PAGES_ITEM::G_PAGES_ITEM(pugi::xml_node, int index) {
    id = index;
}

int G_PAGES_ITEM::fOnMessage(int code, int a, int b, int, void* data) {
    switch (code) {
    case MSG_TICK:
        fUpdate();
        return 0;
    case MSG_DRAW:
        fDraw();
        return 0;
    case MSG_SET_POSITION:
        // The integers hold bit patterns, not values: 1.0f arrives as 1065353216.
        transform.fSetPosition(fBitsFloat(a), fBitsFloat(b), 0.0f);
        return 1;
    case MSG_GET_WIDTH:
        return fGetWidth();
    case MSG_GET_HEIGHT:
        return fGetHeight();
    case MSG_SET_PARENT:
        // Only the pointer is kept, so the parent must stay alive while the item uses it.
        transform.parent = static_cast<KOR::KS_TRANSFORM3*>(data);
        return 0;
    case MSG_MOUSE_DOWN:
        return fOnMouseDown(fDataInt(data));
    case MSG_MOUSE_UP:
        return fOnMouseUp(fDataInt(data));
    case MSG_MOUSE_MOVE:
        return fOnMouseMove();
    case MSG_LOAD_RESOURCES:
        fLoadResources();
        return 1;
    case MSG_UNLOAD_RESOURCES:
        fUnloadResources();
        return 1;
    case MSG_REFRESH:
        fRefresh();
        return 1;
    default: // MSG_SET_HOT_SPOT and the game's own codes
        return 0;
    }
}

} // namespace KOR_GF
