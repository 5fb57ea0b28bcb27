// The puzzle play's level screen and tutorial for the controller's load routine.
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_SEAMS.h"
#include "game/play/TG_GAMEPLAY.h"
#include "game/play/TG_TUTORIAL.h"

namespace game {

TG_LEVEL_SCREEN* fNewLevelScreen() {
    return new TG_GAMEPLAY(&fGetFonts());
}

std::unique_ptr<TG_TUTORIAL_BASE> fNewTutorial() {
    return std::make_unique<TG_TUTORIAL>();
}

} // namespace game
