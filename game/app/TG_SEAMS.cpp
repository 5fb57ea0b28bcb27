// The steps that every tutorial takes alike when a level starts.
#include "game/app/TG_SEAMS.h"

namespace game {

bool TG_TUTORIAL_BASE::fStartOn(TG_LEVEL_SCREEN& screen, std::int32_t packId) {
    if (!fStart(packId, screen.fGetLevelId())) return false;
    fShow();
    screen.fAddControlDelegate(this);
    return true;
}

} // namespace game
