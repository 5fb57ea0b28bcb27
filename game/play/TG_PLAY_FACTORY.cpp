// The puzzle play's level screen and tutorial for the controller's load routine.
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_SEAMS.h"
#include "game/play/TG_GAMEPLAY.h"
#include "game/play/TG_PLAY_FILES.h"
#include "game/play/TG_TUTORIAL.h"

namespace game {

// Returns a bare pointer and keeps no copy, so the new screen is the caller's to delete;
// fNewTutorial hands over a unique_ptr instead.
TG_LEVEL_SCREEN* fNewLevelScreen() {
    return new TG_GAMEPLAY(&fGetFonts());
}

std::unique_ptr<TG_TUTORIAL_BASE> fNewTutorial() {
    return std::make_unique<TG_TUTORIAL>();
}

// The edition's store_button flag is read at each call and selects one of two store files.
std::vector<std::string> fLevelScreenFiles() {
    return {
        kcSETTINGS_FILE,        kcEFFECTS_FILE,
        kcAMBIENT_FILE,         kcNUMBERS_FILE,
        kcHINT_BUTTON_FILE,     kcPAUSE_FILE,
        kcRESET_SELECTION_FILE, fGetEdition().store_button ? kcSTORE_BUTTON_FILE : kcSTORE_BUTTON_EMPTY_FILE};
}

} // namespace game
