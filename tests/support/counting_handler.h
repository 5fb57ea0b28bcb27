// Test helper: event handlers that count their firings.
#pragma once

#include <cstdint>

// For a record whose data is an int and that fires without a sender: adds one to that int.
inline int32_t fCountInto(void* target, void*) {
    ++*static_cast<int*>(target);
    return 0;
}

// For records fired with a sender (widgets send themselves, which reaches the handler as its
// target, so the count cannot live in the record): adds one to gSenderFirings for each firing
// that has a sender. Tests reset it before they fire.
inline int gSenderFirings = 0;
inline int32_t fCountSenderFirings(void*, void* sender) {
    gSenderFirings += sender != nullptr;
    return 0;
}
