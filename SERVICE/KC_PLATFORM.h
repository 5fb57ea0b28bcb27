// Small platform services: desktop size, platform code, clock, sleeping, the shell's open verb,
// typed text of a key, memory figures.
#pragma once

#include <cstdint>
#include <string>

#include "core/KS_POINT2.h"

// Desktop width and height, read by every KC_WINDOW constructor.
extern int32_t kcDESKTOP_SIZE[2];

// A score for a platform leaderboard; no platform service takes it here.
struct KS_SCORE_RECORD {
    double value = 0.0;
    int32_t kind = 0;
    std::wstring name;
};

void fReadDesktopSize(int32_t out[2]);
void fReadDesktopSize(int32_t& width, int32_t& height);
KS_POINT2 fGetDesktopSize();
// 0: the desktop platform (codes 0 Windows, 1 OS X, 2 iOS, 3 Android).
int32_t fGetPlatform();
// False here: the engine runs its own loop.
bool fIsHostDrivenLoop();
void fSleepMs(uint32_t milliseconds);
// The millisecond clock, also written to out when given.
uint32_t fGetTickMs(uint32_t* out = nullptr);
// Seconds since 1970.
int64_t fGetUnixTime();
// Opens an existing file (or an http/https address) with the desktop's default program,
// without a shell; false when it cannot.
bool fShellOpen(const char* target);
bool fOpenUrl(const char* address);
// The text the key typed in the key-down now being handled: 1 with the text in buffer (at most
// capacity - 1 characters and a terminating 0), -1 when it typed nothing (buffer unchanged).
int32_t fKeyToChar(int32_t virtualKey, const uint8_t* keyStates, wchar_t* buffer, int32_t capacity);
const char* fGetLocaleName();
// Changing the user's wallpaper is not offered: answers false.
bool fSetWallpaper(const char* path);
// Free physical memory in MB: total × (1 − load / 100).
int32_t fGetFreeMemoryMB();
