// Until the puzzle play is built: no level screen and no tutorial.
#include "game/app/TG_SEAMS.h"

namespace game {

TG_LEVEL_SCREEN* fNewLevelScreen() {
    return nullptr;
}

std::unique_ptr<TG_TUTORIAL_BASE> fNewTutorial() {
    return nullptr;
}

} // namespace game
