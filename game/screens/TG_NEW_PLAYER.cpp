// Asking for a new profile's name and selecting the new profile.
#include "game/screens/TG_NEW_PLAYER.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"

namespace game {

bool fIsPlayerNameFree(const std::wstring& name) {
    return fGetPlayerList().fFind(name) == nullptr;
}

KOR_GF::G_WINDOW_EDITBOX* fAskPlayerName(void* user, KOR_GF::G_EDIT_RESULT_FN result,
                                         KOR_GF::G_EDIT_VALIDATE_FN validate) {
    auto* box = fGetWindowManager().fShow<KOR_GF::G_WINDOW_EDITBOX>("Players_EditBox");
    if (box == nullptr) return nullptr;
    // Both callbacks receive the same user pointer, so that object must stay alive for as long as
    // the box can call them.
    box->fSetResultCallback(result, user);
    box->fSetValidateCallback(validate, user);
    return box;
}

bool fCreateAndSelectPlayer(const std::wstring& name) {
    TG_GAME_CONTROLLER& controller = fGetController();
    TG_PLAYER* profile = controller.fCreatePlayer(name);
    // Leaves before selecting or saving, so a refused name keeps the current profile as it was.
    if (profile == nullptr) return false;
    controller.fSelectPlayer(profile);
    // Comes last so that the save follows both the creation and the selection.
    controller.fSave();
    return true;
}

} // namespace game
