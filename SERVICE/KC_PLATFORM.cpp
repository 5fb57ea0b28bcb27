// Small platform services on the platform layer.
#include "SERVICE/KC_PLATFORM.h"

#include <algorithm>
#include <ctime>
#include <cwchar>

#include "core/KC_STRINGS.h"
#include "platform/pf_input.h"
#include "platform/pf_system.h"

// Thin wrappers that pass clock, sleep, key text and memory requests on to the platform layer, or
// answer with fixed values where nothing is offered. kcDESKTOP_SIZE stays 0 by 0 until a KC_WINDOW
// has been constructed, so the desktop size means something only after that.
int32_t kcDESKTOP_SIZE[2] = {0, 0};

void fReadDesktopSize(int32_t out[2]) {
    out[0] = kcDESKTOP_SIZE[0];
    out[1] = kcDESKTOP_SIZE[1];
}

void fReadDesktopSize(int32_t& width, int32_t& height) {
    width = kcDESKTOP_SIZE[0];
    height = kcDESKTOP_SIZE[1];
}

KS_POINT2 fGetDesktopSize() {
    return {kcDESKTOP_SIZE[0], kcDESKTOP_SIZE[1]};
}

int32_t fGetPlatform() {
    return 0;
}

bool fIsHostDrivenLoop() {
    return false;
}

void fSleepMs(uint32_t milliseconds) {
    pf::fSleepMs(milliseconds);
}

uint32_t fGetTickMs(uint32_t* out) {
    const uint32_t now = pf::fTickMs();
    if (out) *out = now;
    return now;
}

int64_t fGetUnixTime() {
    return static_cast<int64_t>(std::time(nullptr));
}

bool fShellOpen(const char* target) {
    return target && pf::fOpenWithDesktop(target);
}

bool fOpenUrl(const char* address) {
    return fShellOpen(address);
}

// The text comes from the platform's current key text; the key code and the states are not
// consulted. With a capacity of 6, longer text is cut to five characters.
int32_t fKeyToChar(int32_t virtualKey, const uint8_t* keyStates, wchar_t* buffer, int32_t capacity) {
    const char* text = pf::fKeyText();
    if (!buffer || capacity < 2 || !text[0]) return -1;
    const std::wstring wide = fUtf8ToWide(text);
    const size_t count = std::min(wide.size(), static_cast<size_t>(capacity - 1));
    std::wmemcpy(buffer, wide.data(), count);
    buffer[count] = 0;
    return 1;
}

const char* fGetLocaleName() {
    return "no locale";
}

bool fSetWallpaper(const char* path) {
    return false;
}

int32_t fGetFreeMemoryMB() {
    pf::SystemMemory memory;
    if (!pf::fReadSystemMemory(memory)) return 0;
    // Whole megabytes are taken first: 8 GB at 25 percent load gives 8192 × 0.75 = 6144.
    const double megabytes = static_cast<double>(memory.totalBytes / 1048576u);
    return static_cast<int32_t>(megabytes * (1.0 - 0.01 * memory.loadPercent));
}
