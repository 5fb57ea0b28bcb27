// The state of the game's engine event handlers: which phase runs, the loading screen and the one
// level screen. Main thread, except that the load routine stores the level screen on the loader
// thread before the loading screen reports finished.
#pragma once

#include <cstdint>

namespace game {

class G_LOADER_SCREEN;
class TG_LEVEL_SCREEN;

// 0 loading (the loading screen runs), 1 game (the controller runs).
extern std::int32_t gGameState;
// Owned; null outside the loading phase.
extern G_LOADER_SCREEN* gLoaderScreen;
// Owned; created by the load routine, deleted at loop end. The controller holds it unowned.
extern TG_LEVEL_SCREEN* gLevelScreen;

} // namespace game
