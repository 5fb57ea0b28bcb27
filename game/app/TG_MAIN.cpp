// The game's main source file: registers the main handler with the engine.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "game/app/TG_ENTRY.h"

namespace {

const bool kRegistered = (fRegisterMain(0, game::fGameMain, 0, 0), true);

} // namespace
