// The side menu of the pack screens.
#include "game/screens/TG_WINDOW_PACK_MENU.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"

namespace game {

namespace {
// Switches between the screens reached from the side menu. A command for a list first closes
// whatever screens are open and then shows its own, while options and shop open on top without
// closing anything. Going back to the title runs in two steps: fOnBack shows the fade and leaves a
// callback on it, and fOnBackFaded swaps the screens once the fade is fully shown.
constexpr const char* kFADE = "Fade_Transition";
}

TG_WINDOW_PACK_MENU::TG_WINDOW_PACK_MENU(pugi::xml_node node)
    : G_WINDOW(node), windows(&fGetWindowManager()) {}

void TG_WINDOW_PACK_MENU::fOnShowStarted() {
    if (!fIsMobile()) return;
    if (KOR::KC_GUI_OBJECT* back = gui.fFind(ID_BACK)) {
        back->fSetEnabled(false);
        back->fSetVisible(false);
    }
}

// The trophy list is closed through the controller, which also opens it; the other windows are
// hidden by name.
void TG_WINDOW_PACK_MENU::fCloseScreens(bool immediate) {
    for (const char* name : {"Pack_Title", "Packs", "Level_Title", "Levels", "Training"})
        windows->fHide(name, immediate);
    fGetController().fCloseTrophyScreen(immediate);
}

void TG_WINDOW_PACK_MENU::fOnCommand(int32_t id) {
    switch (id) {
    case ID_PACKS:
        // A click for the list already on show must stop here, or the list would be closed and
        // opened again.
        if (windows->fIsOpen("Packs")) return;
        fCloseScreens(false);
        windows->fShow("Packs");
        break;
    case ID_TROPHIES:
        if (windows->fIsOpen("Trophy")) return;
        fCloseScreens(false);
        fGetController().fShowTrophies();
        break;
    case ID_OPTIONS:
        windows->fShow("Options");
        break;
    case ID_BACK:
        fOnBack();
        break;
    case ID_SHOP:
        windows->fShow("Shop");
        break;
    case ID_TRAINING:
        if (windows->fIsOpen("Training")) return;
        fCloseScreens(false);
        windows->fShow("Training");
        break;
    default:
        break;
    }
}

void TG_WINDOW_PACK_MENU::fOnBack() {
    if (windows->fIsOpen("Levels")) {
        windows->fHide("Levels");
        windows->fShow("Packs");
        return;
    }
    // On mobile the way back ends at the pack list.
    if (fIsMobile()) return;
    if (KOR_GF::G_WINDOW* fade = windows->fShow(kFADE))
        fade->fSetEventCallback(
            ON_SHOW_DONE, static_cast<TG_WINDOW_PACK_MENU*>(this),
            &KOR_GF::fMemberCallback<TG_WINDOW_PACK_MENU, &TG_WINDOW_PACK_MENU::fOnBackFaded>);
}

void TG_WINDOW_PACK_MENU::fOnBackFaded() {
    // The fade covers the screens now, so they are closed at once.
    fCloseScreens(true);
    TG_GAME_CONTROLLER& controller = fGetController();
    controller.fClosePackScreens();
    controller.fShowTitle();
    windows->fHide(kFADE);
    // The callback is taken off again; left in place, it would run this step at the next showing
    // of the fade.
    if (KOR_GF::G_WINDOW* fade = windows->fFind(kFADE))
        fade->fSetEventCallback(ON_SHOW_DONE, nullptr, nullptr);
}

} // namespace game
