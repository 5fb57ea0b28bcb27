// Text form of the integer point.
#include "core/KS_POINT2.h"

#include "core/KC_STRINGS.h"

#include <cstdio>

const char* KS_POINT2::fToString() const {
    thread_local char text[32];
    // Precision 3 pads with zeros: (5, -12) becomes "005 -012". Two full-length int32 values still
    // fit the buffer.
    std::snprintf(text, sizeof text, "%.*i %.*i", 3, x, 3, y);
    return text;
}

void KS_POINT2::fFromString(std::string_view text) {
    int32_t values[2];
    if (fReadInts(text, values, 2)) fSet(values[0], values[1]);
}
