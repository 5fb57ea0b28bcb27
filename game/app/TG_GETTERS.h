// The game's getters of its player data and of the framework catalogues it fills during loading:
// function-local singletons, created on first use and living until the process ends.
#pragma once

class KC_STRING_TABLE;

namespace KOR_GF {
class gPlayerList;
class G_SHOP_CATALOGUE;
class G_TROPHY_LIST;
class G_LEADERBOARDS;
} // namespace KOR_GF

namespace game {

KOR_GF::gPlayerList& fGetPlayerList();
KOR_GF::G_SHOP_CATALOGUE& fGetStoreItems();
KOR_GF::G_TROPHY_LIST& fGetTrophies();
KOR_GF::G_LEADERBOARDS& fGetLeaderboards();
KC_STRING_TABLE& fGetStrings();

} // namespace game
