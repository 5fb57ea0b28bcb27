// The game's getters of its player data, of the framework catalogues and managers it fills during
// loading, and of the engine's music manager and purchase service: function-local singletons,
// created on first use and living until the process ends. The controller's getter is in
// TG_GAME_CONTROLLER.h.
#pragma once

#include <pugixml.hpp>

class G_WINDOW_MANAGER;
class KC_FONT_LIBRARY;
class KC_MUSIC_MANAGER;
class KC_STORE;
class KC_STRING_TABLE;

namespace KOR_GF {
class gPlayerList;
class G_SHOP_CATALOGUE;
class G_TROPHY_LIST;
class G_LEADERBOARDS;
class G_WINDOW;
} // namespace KOR_GF

namespace game {

KOR_GF::gPlayerList& fGetPlayerList();
KOR_GF::G_SHOP_CATALOGUE& fGetStoreItems();
KOR_GF::G_TROPHY_LIST& fGetTrophies();
KOR_GF::G_LEADERBOARDS& fGetLeaderboards();
KC_STRING_TABLE& fGetStrings();
// The window manager builds its windows with fCreateGameWindow.
G_WINDOW_MANAGER& fGetWindowManager();
KC_FONT_LIBRARY& fGetFonts();
KC_MUSIC_MANAGER& fGetSound();
KC_STORE& fGetPurchaseManager();

// The window factory: the window class a parsed window file's `_type` names, or null. Knows the
// framework's G_WINDOW_SIMPLE, G_WINDOW_CONFIRM and G_WINDOW_EDITBOX; the game's own window types
// are added in front of them.
KOR_GF::G_WINDOW* fCreateGameWindow(pugi::xml_document* document);

} // namespace game
