// Purchases: the overlay shown while one runs and the purchase service's callbacks.
#include "game/app/TG_GAME_CONTROLLER.h"

#include <cstring>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_XML_RESOURCE.h"
#include "core/KS_SCREEN.h"
#include "framework/G_SHOP_CATALOGUE.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "game/app/gPlayerList.h"

namespace game {

// Without a store there is nothing to load and that counts as success; with one, a missing
// "purchase" element is a failure.
bool TG_GAME_CONTROLLER::fLoadPurchaseOverlay() {
    if (!fHasInAppStore()) return true;
    const KC_XML_RESOURCE document("data data.xml");
    const pugi::xml_node purchase = document.fRoot().child("purchase");
    if (!purchase) return false;
    // The nodes belong to the local document, so everything is read from them before it goes out
    // of scope.
    purchaseAnimation.fLoadFromNode(purchase.child("animation"));
    purchaseBackground.fLoadFromNode(purchase.child("background"));
    purchaseBackground.fLoadTexture();
    purchaseAnimation.fLoadTexture();
    return true;
}

void TG_GAME_CONTROLLER::fStartPurchaseOverlay() {
    purchaseRunning = true;
    purchaseAnimation.fPlay(0.0f);
}

void TG_GAME_CONTROLLER::fStopPurchaseOverlay() {
    purchaseRunning = false;
    purchaseAnimation.fStop();
}

// The pending spend times are dropped first, then hearts are added until fAddHeart answers false,
// which is the only way out of the loop.
void TG_GAME_CONTROLLER::fRefillHearts(TG_PLAYER* profile) {
    TG_HEART_TIMER& hearts = profile->fGetHeartTimer();
    hearts.spend_times.clear();
    while (hearts.fAddHeart()) {
    }
}

void TG_GAME_CONTROLLER::fGiveSecondChance(TG_PLAYER* profile) {
    fGrantSecondChance();
    profile->fGetHeartTimer().fAddHeart();
}

// Passes false where fOnPurchaseFinish passes fIsFullscreen(), so the game is windowed during the
// purchase and returns to the player's setting afterwards.
void fOnPurchaseStart() {
    fGetController().fStartPurchaseOverlay();
    if (kcGAME != nullptr) kcGAME->fSetDisplayMode(kcSCREEN_WIDTH, kcSCREEN_HEIGHT, false, true);
}

// Works on the current profile and does nothing without one. Pack, health and errors products are
// matched by the start of the name, the other two by the whole name.
void fOnPurchaseGrant(KS_STORE_PRODUCT* product, std::int32_t) {
    TG_GAME_CONTROLLER& controller = fGetController();
    TG_PLAYER* profile = fGetPlayerList().fGetCurrent();
    if (profile == nullptr || product == nullptr) return;
    const std::string& name = product->name;
    // The prefix only picks the kind of product; the packs are then found by the full name as
    // their key.
    if (name.compare(0, 4, "pack") == 0) {
        for (TG_PACK_PROGRESS* pack : profile->fPacksWithKey(name))
            pack->fUnlock();
    }
    // The 6 is the length of the key, so "health_big" matches and "refill_health" does not.
    if (name.compare(0, 6, kITEM_HEALTH) == 0) {
        if (const KOR_GF::G_SHOP_ENTRY* item = controller.fFindStoreItem(kITEM_HEALTH)) {
            // The count is set, not added to: with a value of 10, buying twice still leaves 10.
            profile->fSetItemCount(kITEM_HEALTH, item->value);
            controller.fRefillHearts(profile);
            controller.fSendGameplayEvent("buy", kITEM_HEALTH);
            KOR_GF::G_TROPHY_LIST& trophies = fGetTrophies();
            if (trophies.fUpdate("m_tr_lifes",
                                 KOR_GF::G_TROPHY_VALUE::fInt(profile->fGetItemCount(kITEM_HEALTH))))
                controller.fOnTrophyGot(trophies.fFind("m_tr_lifes"));
        }
    }
    if (name.compare(0, 6, kITEM_ERRORS) == 0) {
        if (const KOR_GF::G_SHOP_ENTRY* item = controller.fFindStoreItem(kITEM_ERRORS)) {
            profile->fSetItemCount(kITEM_ERRORS, item->value);
            controller.fSendGameplayEvent("buy", kITEM_ERRORS);
        }
    }
    if (name == kITEM_REFILL_HEALTH) controller.fRefillHearts(profile);
    if (name == kITEM_SECOND_CHANCE) controller.fGiveSecondChance(profile);
    fGetWindowManager().fRefreshAll();
    // Comes after all grants so that the save holds them.
    controller.fSave();
}

// The overlay stops whatever the outcome. A second chance that was not bought is offered again, so
// the player can still choose.
void fOnPurchaseFinish(KS_STORE_PRODUCT* product, std::int32_t succeeded) {
    TG_GAME_CONTROLLER& controller = fGetController();
    controller.fStopPurchaseOverlay();
    if (product != nullptr && succeeded == 0 && product->name == kITEM_SECOND_CHANCE)
        controller.fOfferSecondChance();
    if (kcGAME != nullptr) kcGAME->fSetDisplayMode(kcSCREEN_WIDTH, kcSCREEN_HEIGHT, fIsFullscreen(), true);
}

} // namespace game
