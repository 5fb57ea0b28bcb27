// The logical screen: every position the engine and the game draw at is a pixel of it, whatever
// the window, the back buffer or the desktop measure; the renderer scales it into them.
#pragma once

#include <cstdint>

inline constexpr int32_t kcSCREEN_WIDTH = 1024;
inline constexpr int32_t kcSCREEN_HEIGHT = 768;
