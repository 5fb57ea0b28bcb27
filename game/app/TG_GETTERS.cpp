// The game's getters of its player data and catalogues.
#include "game/app/TG_GETTERS.h"

#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_STORE.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_SHOP_CATALOGUE.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/gPlayerList.h"

namespace game {

// Like the other local statics here, built once even if the loader and main threads arrive
// together; later use of the object is not synchronised by this.
KOR_GF::gPlayerList& fGetPlayerList() {
    static KOR_GF::gPlayerList list;
    return list;
}

KOR_GF::G_SHOP_CATALOGUE& fGetStoreItems() {
    static KOR_GF::G_SHOP_CATALOGUE catalogue;
    return catalogue;
}

KOR_GF::G_TROPHY_LIST& fGetTrophies() {
    static KOR_GF::G_TROPHY_LIST trophies;
    return trophies;
}

KOR_GF::G_LEADERBOARDS& fGetLeaderboards() {
    static KOR_GF::G_LEADERBOARDS leaderboards;
    return leaderboards;
}

KC_STRING_TABLE& fGetStrings() {
    static KC_STRING_TABLE strings;
    return strings;
}

G_WINDOW_MANAGER& fGetWindowManager() {
    // The factory is handed over at construction, so it is in place before the first window file
    // is read.
    static G_WINDOW_MANAGER manager(fCreateGameWindow);
    return manager;
}

KC_FONT_LIBRARY& fGetFonts() {
    static KC_FONT_LIBRARY fonts;
    return fonts;
}

KC_MUSIC_MANAGER& fGetSound() {
    static KC_MUSIC_MANAGER music;
    return music;
}

// Owns nothing, unlike its neighbours: it dereferences the store KC_STORE supplies, so one must
// exist. fLoadAll asks fHasInAppStore first.
KC_STORE& fGetPurchaseManager() {
    return *KC_STORE::fGetStore();
}

} // namespace game
