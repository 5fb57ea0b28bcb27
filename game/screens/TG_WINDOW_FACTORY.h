// The game's window factory: builds the window class that a window file's `_type` names (the
// game's own and the framework's), translates the key texts of its wide labels and gives it the
// click-sound function. The load routine runs it on the loader thread; the translation helper is
// also used by the help pages and the tiles for their own widget trees.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace KOR {
class KC_GUI_OBJECT;
}
namespace KOR_GF {
class G_WINDOW;
}

namespace game {

// The new window (the caller owns it), or null for a file without `_type` or `_name` or with a
// `_type` that no class has.
KOR_GF::G_WINDOW* fCreateGameWindow(pugi::xml_document* document);
// Replaces the text of every wide label of the subtree (the text is the key) by its text in the
// game's string table; nothing for null.
void fLocalizeGuiTexts(KOR::KC_GUI_OBJECT* widget);
// Restarts the named track of the sound group "sounds"; nothing for an empty name.
void fPlayWindowSound(const std::string& sound);

} // namespace game
