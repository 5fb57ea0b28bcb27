// Text form of KS_COLOR and the byte packing of KS_COLOR4F.
#include "core/KS_COLOR.h"

#include "core/KC_STRINGS.h"

void KS_COLOR::fFromString(std::string_view text) {
    int32_t values[4];
    if (fReadInts(text, values, 4)) *this = KS_COLOR(values[0], values[1], values[2], values[3]);
}

namespace {
uint32_t fChannelByte(float c) {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0; // NaN too
    return static_cast<uint32_t>(double{c} * 255.0 + 0.5);
}
} // namespace

uint32_t KS_COLOR4F::fToArgb() const {
    return fChannelByte(a) << 24 | fChannelByte(r) << 16 | fChannelByte(g) << 8 | fChannelByte(b);
}
