// The shop window.
#include "game/screens/TG_WINDOW_SHOP.h"

#include "core/KC_STORE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "game/app/gPlayerList.h"
#include "gui/KC_GUI_LABEL.h"

namespace game {

// The pager exists only when the window's node has a gPages child, which is why the other methods
// test it for null before use. The items map is filled only when there is a settings child.
TG_WINDOW_SHOP::TG_WINDOW_SHOP(pugi::xml_node node) : G_WINDOW(node) {
    if (pugi::xml_node pages = node.child("gPages")) {
        pager = std::make_unique<gPagesShop>();
        pager->fLoadFromFile(pages.attribute("file").value());
        // The pager hangs from the window's transform, so its position counts from the window and
        // moves with it. It holds a pointer into the base class, and as a member of the derived
        // class it is destroyed first.
        pager->fSetParent(&windowTransform);
        // Both coordinates must be present. With only one of them the pager stays where its own
        // file left it.
        if (pages.attribute("pos_x") && pages.attribute("pos_y"))
            pager->fSetPosition(static_cast<float>(pages.attribute("pos_x").as_int()),
                                static_cast<float>(pages.attribute("pos_y").as_int()));
    }
    if (pugi::xml_node settings = node.child("settings")) fReadPairs(settings);
}

void TG_WINDOW_SHOP::fReadPairs(pugi::xml_node settings) {
    // Only the first step looks for the name; after it every sibling is taken, whatever it is
    // called. A missing id reads as 0, and a repeated id keeps the last item.
    for (pugi::xml_node pair = settings.child("pair"); pair; pair = pair.next_sibling())
        items[pair.attribute("id").as_int()] = pair.attribute("item").value();
}

void TG_WINDOW_SHOP::fDraw() {
    G_WINDOW::fDraw();
    if (pager) pager->fDraw();
}

KOR_GF::G_INPUT_ANSWER TG_WINDOW_SHOP::fOnMouseDown(int32_t button) {
    const KOR_GF::G_INPUT_ANSWER answer = G_WINDOW::fOnMouseDown(button);
    // A busy window must not let the input through to the tiles, so the pager is not even asked.
    if (answer.code == ANSWER_BUSY || !pager) return answer;
    const int tiles = pager->fOnMouseDown(button);
    // The pager has had the press by now even if a widget of the window answered; in that case
    // only its code is dropped.
    return answer ? answer : KOR_GF::G_INPUT_ANSWER::fCode(tiles);
}

KOR_GF::G_INPUT_ANSWER TG_WINDOW_SHOP::fOnMouseUp(int32_t button) {
    const KOR_GF::G_INPUT_ANSWER answer = G_WINDOW::fOnMouseUp(button);
    if (answer.code == ANSWER_BUSY || !pager) return answer;
    const int tiles = pager->fOnMouseUp(button);
    // A purchase refreshed the buttons: the one under the pointer takes its hover look back, so
    // that the next press there buys again.
    if (tiles != 0) pager->fOnMouseMove();
    return answer ? answer : KOR_GF::G_INPUT_ANSWER::fCode(tiles);
}

KOR_GF::G_INPUT_ANSWER TG_WINDOW_SHOP::fOnMouseMove() {
    const KOR_GF::G_INPUT_ANSWER answer = G_WINDOW::fOnMouseMove();
    if (answer.code == ANSWER_BUSY || !pager) return answer;
    const int tiles = pager->fOnMouseMove();
    return answer ? answer : KOR_GF::G_INPUT_ANSWER::fCode(tiles);
}

void TG_WINDOW_SHOP::fOnShowBegin() {
    // Restoring purchases means nothing without an in-app store.
    if (KOR::KC_GUI_OBJECT* restore = gui.fFind(ID_RESTORE)) {
        restore->fSetVisible(fHasInAppStore());
        restore->fSetEnabled(fHasInAppStore());
    }
    // The balance may have changed while the window was hidden, so buttons and label are brought
    // up to date before it is seen.
    if (pager) pager->fUpdateBuyButtons();
    fUpdateCurrencyLabel();
}

void TG_WINDOW_SHOP::fOnHideDone() {
    TG_GAME_CONTROLLER& controller = fGetController();
    // With the pause menu still open the level has to stay paused, so closing the shop on top of
    // it resumes nothing.
    if (!fGetWindowManager().fIsOpen("GP_Menu")) controller.fResumeGameplay();
    const TG_LEVEL_SCREEN* level = controller.fGetGameplay();
    TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    // Only a loaded level uses up the refill: a count of 3 drops to 0 in one go. Closed outside a
    // level, the shop leaves the count alone.
    if (level != nullptr && level->loaded && profile != nullptr &&
        profile->fGetItemCount(kITEM_REFILL_HINT) > 0)
        profile->fSetItemCount(kITEM_REFILL_HINT, 0);
}

void TG_WINDOW_SHOP::fRefresh() {
    if (!pager) return;
    pager->fRefresh();
    pager->fUpdateBuyButtons();
    fUpdateCurrencyLabel();
}

void TG_WINDOW_SHOP::fOnLoaded() {
    if (pager) pager->fLoadResources();
}

void TG_WINDOW_SHOP::fOnUnloaded() {
    if (pager) pager->fUnloadResources();
}

void TG_WINDOW_SHOP::fOnCommand(int32_t id) {
    // The store is tested again here, so a restore command does nothing without one, whatever
    // state the button is in.
    if (id == ID_CLOSE)
        fGetWindowManager().fHide(_name);
    else if (id == ID_RESTORE && fHasInAppStore())
        fStorePlatformHook(&fGetPurchaseManager());
}

// Without the label or a current profile the old text stays. The label is looked up on each call,
// so no pointer is kept.
void TG_WINDOW_SHOP::fUpdateCurrencyLabel() {
    auto* label = gui.fFind<KOR::KC_GUI_WLABEL>(ID_CURRENCY);
    const TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    if (label != nullptr && profile != nullptr) label->fSetText(std::to_wstring(profile->score));
}

} // namespace game
