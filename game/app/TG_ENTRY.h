// The game's entry into the engine: the main handler and the handlers it stores in the engine's
// event slots, which carry the game through start-up, loading, play and shut-down. All of them run
// on the main thread; the termination signals only raise a flag that the next update reads.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// Fills the slots, starts the service and runs the main loop: 100500 after a normal run,
// -100500 when start-up or loading failed.
std::int32_t fGameMain(void* target, void* sender);

std::int32_t fOnEngineUpdate(void* target, void* sender);
std::int32_t fOnEngineDraw(void* target, void* sender);
// Start-up: rates, mounts, configuration, resource list, the loading screen. -112 on a failure,
// whose message (naming the file) is shown.
std::int32_t fOnEngineInit(void* target, void* sender);
// The key code travels as the target.
std::int32_t fOnEngineKeyDown(void* target, void* sender);
std::int32_t fOnEngineKeyUp(void* target, void* sender);
std::int32_t fOnEngineMouseMove(void* target, void* sender);
std::int32_t fOnEngineLoopEnd(void* target, void* sender);
std::int32_t fOnEngineClose(void* target, void* sender);
std::int32_t fOnEngineDeactivate(void* target, void* sender);
std::int32_t fOnEngineActivate(void* target, void* sender);

// From the loading phase into the game phase: the current profile, the music, the window title.
std::int32_t fEnterGame();

// A message box over the game window, or without one (standard error where nobody could answer
// it).
void fShowMessage(const std::string& text);

// SIGTERM, SIGINT and SIGHUP end the game as a close of its window does. SIGXFSZ is ignored: a
// save beyond a file size limit then fails as a short write and is reported, instead of ending
// the game.
void fSetUpSignals();
// Whether loading failed (the controller's fGetLoadFailure says why); the run then ends with
// -100500.
bool fLoadingFailed();

// Opens the edition's address file and program file at exit through this function; tests
// replace it. Null puts the desktop's opener back.
using TG_SHELL_OPENER = bool (*)(const std::string& path, bool address);
void fSetShellOpener(TG_SHELL_OPENER opener);

} // namespace game
