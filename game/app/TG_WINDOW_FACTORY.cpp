// The game's window factory.
#include "framework/G_WINDOW_FACTORY.h"
#include "game/app/TG_GETTERS.h"

namespace game {

KOR_GF::G_WINDOW* fCreateGameWindow(pugi::xml_document* document) {
    return KOR_GF::fCreateFrameworkWindow(document);
}

} // namespace game
