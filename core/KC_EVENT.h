// Event records and the engine's event slots: the game stores its handlers in the slots, the
// engine fires them. Records are owned by whoever stores the pointer; any thread may fire one.
#pragma once

#include <cstdint>
#include <string>

// An event handler: (target, sender); the target is the sender, or the record's data without one.
using KS_EVENT_FUNCTION = int32_t (*)(void* target, void* sender);

// A named callback record; owned by whoever stores the pointer.
struct KS_EVENT {
    KS_EVENT(KS_EVENT_FUNCTION eventFunction = nullptr, const char* eventName = nullptr,
             void* eventData = nullptr)
        : data(eventData), name(eventName ? eventName : ""), function(eventFunction) {}

    void* data = nullptr;
    std::string name;
    KS_EVENT_FUNCTION function = nullptr;
};

// A new record on the heap (a null name gives an empty one); the caller deletes it.
KS_EVENT* fNewEvent(KS_EVENT_FUNCTION function, const char* name, void* data);
// -108 for a null record, 0 for a record without function, else function (sender or data, sender).
int32_t fFireEvent(KS_EVENT* event, void* sender);

// Event slots, all null at start.
extern KS_EVENT* kcEVENT_MAIN;
extern KS_EVENT* kcEVENT_INIT;
extern KS_EVENT* kcEVENT_LOOP_START;
extern KS_EVENT* kcEVENT_UPDATE;
extern KS_EVENT* kcEVENT_DRAW;
extern KS_EVENT* kcEVENT_LOOP_END;
extern KS_EVENT* kcEVENT_LOOP_STEP;
extern KS_EVENT* kcEVENT_ACTIVATE;
extern KS_EVENT* kcEVENT_DEACTIVATE;
extern KS_EVENT* kcEVENT_EXIT;
extern KS_EVENT* kcEVENT_KEY_DOWN;         // sender: the key code
extern KS_EVENT* kcEVENT_KEY_UP;           // sender: the key code
extern KS_EVENT* kcEVENT_MOUSE_MOVE;       // the position is in kcMOUSE_POS
extern KS_EVENT* kcEVENT_ERROR;            // kcMESSAGE holds the error text
extern KS_EVENT* kcEVENT_RELEASE_RESOURCE; // sender: the data pointer of a loaded resource

// The last engine error text.
extern std::string kcMESSAGE;
