// Event records and the engine's event slots.
#include "core/KC_EVENT.h"

// Defines the shared event slots and error text, and makes and fires the callback records that go
// into them; an empty slot can be fired without a check, since fFireEvent answers for null itself.
KS_EVENT* kcEVENT_MAIN = nullptr;
KS_EVENT* kcEVENT_INIT = nullptr;
KS_EVENT* kcEVENT_LOOP_START = nullptr;
KS_EVENT* kcEVENT_UPDATE = nullptr;
KS_EVENT* kcEVENT_DRAW = nullptr;
KS_EVENT* kcEVENT_LOOP_END = nullptr;
KS_EVENT* kcEVENT_LOOP_STEP = nullptr;
KS_EVENT* kcEVENT_ACTIVATE = nullptr;
KS_EVENT* kcEVENT_DEACTIVATE = nullptr;
KS_EVENT* kcEVENT_EXIT = nullptr;
KS_EVENT* kcEVENT_KEY_DOWN = nullptr;
KS_EVENT* kcEVENT_KEY_UP = nullptr;
KS_EVENT* kcEVENT_MOUSE_MOVE = nullptr;
KS_EVENT* kcEVENT_ERROR = nullptr;
KS_EVENT* kcEVENT_RELEASE_RESOURCE = nullptr;

std::string kcMESSAGE = "Created with Vantoro2 30.07.12";

KS_EVENT* fNewEvent(KS_EVENT_FUNCTION function, const char* name, void* data) {
    return new KS_EVENT(function, name, data);
}

int32_t fFireEvent(KS_EVENT* event, void* sender) {
    if (!event) return -108;
    if (!event->function) return 0;
    // The handler's own result passes through, and the second argument stays null when the
    // record's data stands in as target.
    return event->function(sender ? sender : event->data, sender);
}
