// Font library loading through the resource repository, and font styles.
#include "core/KC_FONT_LIBRARY.h"

#include "core/KC_GEOMETRY.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_STRINGS.h"
#include "core/KC_XML_RESOURCE.h"

// Builds fonts from a list document and keeps them by name in a map that owns them until the
// library is destroyed. Loading needs the global repository, which supplies the page textures, and
// has to come before styles are read, because a style looks its font up by name and keeps a
// borrowed pointer. Releasing the textures leaves the fonts themselves in place, so those pointers
// stay valid.
KC_FONT_LIBRARY::~KC_FONT_LIBRARY() {
    for (auto& [name, font] : fonts)
        delete font;
}

bool KC_FONT_LIBRARY::fLoadFromXml(const std::string& fileName) {
    if (!kcRESOURCES) return false;
    const KC_XML_RESOURCE document(fileName);
    if (!document) return false;
    pugi::xml_node list = document->child("fonts");
    if (!list || !list.first_child()) return false;
    for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute name = entry.attribute("name"), texture = entry.attribute("texture"),
                            xml = entry.attribute("xml");
        // Skipping a known name also protects ownership: assigning over the map entry would lose
        // the first font without deleting it.
        if (!name || !texture || !xml || fContains(name.value())) continue;
        const KC_XML_RESOURCE description(xml.value());
        if (!description) continue;
        KS_TEXTURE* page = kcRESOURCES->fGetTexture(texture.value());
        fonts[name.value()] = new KC_FONT(description->child("font"), page, 600);
    }
    return true;
}

KC_FONT* KC_FONT_LIBRARY::fGet(const std::string& name) const {
    auto it = fonts.find(name);
    return it == fonts.end() ? nullptr : it->second;
}

void KC_FONT_LIBRARY::fReleaseTextures() {
    if (!kcRESOURCES) return;
    KS_TEXTURE* fallback = kcRENDER_LIVE ? kcRENDER_LIVE->fGetDefaultTexture() : nullptr;
    for (auto& [name, font] : fonts) {
        // The page goes back before the fallback is set, since afterwards fGetTexture would no
        // longer return it.
        if (KS_TEXTURE* page = font->fGetTexture()) kcRESOURCES->fReleaseTexture(page);
        font->fSetTexture(fallback);
    }
    kcRESOURCES->fUnloadUnused();
}

KS_FONT_STYLE::KS_FONT_STYLE(pugi::xml_node element, KC_FONT_LIBRARY* library) {
    fLoadFromXml(element, library);
}

bool KS_FONT_STYLE::fLoadFromXml(pugi::xml_node element, KC_FONT_LIBRARY* library) {
    if (!element || !library) return false;
    pugi::xml_attribute name = element.attribute("fntName");
    if (!name) return false;
    fontName = name.value();
    if (pugi::xml_attribute color = element.attribute("fntColor"))
        this->color = KS_COLOR(fParseHex(color.value()));
    if (pugi::xml_attribute hotSpot = element.attribute("fntHotSpot"))
        anchor = fHotSpotFromName(hotSpot.value());
    // Name, color and anchor are already stored here and stay set even when the lookup fails.
    font = library->fGet(fontName);
    return font != nullptr;
}
