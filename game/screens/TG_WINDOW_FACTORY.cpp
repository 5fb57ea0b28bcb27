// The game's window factory, the translation of widget trees and the click sound.
#include "game/screens/TG_WINDOW_FACTORY.h"

#include <cstring>

#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_STRINGS.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_WINDOW_FACTORY.h"
#include "game/app/TG_GETTERS.h"
#include "game/screens/TG_WINDOW_CONFIRM_EX.h"
#include "game/screens/TG_WINDOW_FINISH.h"
#include "game/screens/TG_WINDOW_GAME_MENU.h"
#include "game/screens/TG_WINDOW_HEALTH.h"
#include "game/screens/TG_WINDOW_HELP.h"
#include "game/screens/TG_WINDOW_OPTIONS.h"
#include "game/screens/TG_WINDOW_PACK_MENU.h"
#include "game/screens/TG_WINDOW_PAGERS.h"
#include "game/screens/TG_WINDOW_PLAYERS.h"
#include "game/screens/TG_WINDOW_SHOP.h"
#include "game/screens/TG_WINDOW_SUNIME.h"
#include "game/screens/TG_WINDOW_TITLE.h"
#include "game/screens/TG_WINDOW_TITLE_TOP.h"
#include "game/screens/TG_WINDOW_TROPHY_GET.h"
#include "gui/KC_GUI_LABEL.h"

namespace game {
namespace {

// Turns a parsed window file into a window ready for use: the root's _type is looked up in a table
// of names and build functions, an unmatched type goes on to the framework's factory, and the
// result gets its labels translated and its click sound connected. fBuild gives the constructors
// one plain function signature, so that a table can hold them.
template <class W> KOR_GF::G_WINDOW* fBuild(pugi::xml_node root) {
    return new W(root);
}

struct KS_WINDOW_TYPE {
    const char* name;
    KOR_GF::G_WINDOW* (*build)(pugi::xml_node root);
};

// The game's classes, compared whole and exactly in this order; the framework's types
// (G_WINDOW_CONFIRM, G_WINDOW_EDITBOX, G_WINDOW_SIMPLE) go to the framework's factory.
const KS_WINDOW_TYPE kcGAME_TYPES[] = {
    {"TG_WINDOW_TITLE_TOP", fBuild<TG_WINDOW_TITLE_TOP>},
    {"TG_WINDOW_TITLE", fBuild<TG_WINDOW_TITLE>},
    {"TG_WINDOW_OPTIONS", fBuild<TG_WINDOW_OPTIONS>},
    {"TG_WINDOW_PLAYERS", fBuild<TG_WINDOW_PLAYERS>},
    {"TG_WINDOW_CONFIRM_EX", fBuild<TG_WINDOW_CONFIRM_EX>},
    {"TG_WINDOW_HELP", fBuild<TG_WINDOW_HELP>},
    {"TG_WINDOW_GAME_MENU", fBuild<TG_WINDOW_GAME_MENU>},
    {"TG_WINDOW_HEALTH", fBuild<TG_WINDOW_HEALTH>},
    {"TG_WINDOW_SUNIME", fBuild<TG_WINDOW_SUNIME>},
    {"TG_WINDOW_PACK_MENU", fBuild<TG_WINDOW_PACK_MENU>},
    {"TG_WINDOW_PACK", fBuild<TG_WINDOW_PACK>},
    {"TG_WINDOW_LEVEL", fBuild<TG_WINDOW_LEVEL>},
    {"TG_WINDOW_TROPHY", fBuild<TG_WINDOW_TROPHY>},
    {"TG_WINDOW_FINISH", fBuild<TG_WINDOW_FINISH>},
    {"TG_WINDOW_SHOP", fBuild<TG_WINDOW_SHOP>},
    {"TG_WINDOW_TROPHY_GET", fBuild<TG_WINDOW_TROPHY_GET>},
};

KOR_GF::G_WINDOW* fBuildWindow(pugi::xml_document* document) {
    const pugi::xml_node root = document->document_element();
    const pugi::xml_attribute type = root.attribute("_type");
    // An empty document has a null root, whose attributes are null too, so it also ends here,
    // before any constructor runs.
    if (!type || !root.attribute("_name")) return nullptr;
    for (const KS_WINDOW_TYPE& entry : kcGAME_TYPES)
        if (std::strcmp(type.value(), entry.name) == 0) return entry.build(root);
    return KOR_GF::fCreateFrameworkWindow(document);
}

} // namespace

KOR_GF::G_WINDOW* fCreateGameWindow(pugi::xml_document* document) {
    if (document == nullptr) return nullptr;
    KOR_GF::G_WINDOW* window = fBuildWindow(document);
    if (window == nullptr) return nullptr;
    // Translation comes after construction, so a constructor that reads a label still finds the
    // key there; TG_WINDOW_HEALTH relies on this.
    fLocalizeGuiTexts(window->fGetGui()->rootWidget);
    window->fSetSoundCallback(fPlayWindowSound);
    return window;
}

void fLocalizeGuiTexts(KOR::KC_GUI_OBJECT* widget) {
    if (widget == nullptr) return;
    if (widget->kind == GUI_KIND_WLABEL) {
        // The cast rests on kind alone: GUI_KIND_WLABEL must mark nothing but KC_GUI_WLABEL
        // objects.
        auto* label = static_cast<KOR::KC_GUI_WLABEL*>(widget);
        // The key is overwritten by its translation, so a second run over the same tree would look
        // up the translated text as a key.
        label->fSetText(fGetStrings().fGetW(fWideToUtf8(label->fGetText())));
    }
    // Children are visited whatever the widget's kind, so labels nested below other widgets are
    // reached.
    for (KOR::KC_GUI_OBJECT* child : widget->children)
        fLocalizeGuiTexts(child);
}

void fPlayWindowSound(const std::string& sound) {
    if (!sound.empty()) fGetSound().fPlayTrack("sounds", sound);
}

} // namespace game
