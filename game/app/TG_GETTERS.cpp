// The game's getters of its player data and catalogues.
#include "game/app/TG_GETTERS.h"

#include "core/KC_STRING_TABLE.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_SHOP_CATALOGUE.h"
#include "framework/G_TROPHY_LIST.h"
#include "game/app/gPlayerList.h"

namespace game {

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

} // namespace game
