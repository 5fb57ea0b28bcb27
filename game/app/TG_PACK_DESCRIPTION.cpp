// Pack descriptions: reading packs_description.xml.
#include "game/app/TG_PACK_DESCRIPTION.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_STRING_TABLE.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_XML_NUMBERS.h"
#include "game/app/TG_GETTERS.h"

namespace game {

bool TG_PACK_DESCRIPTION::fLoadFromNode(pugi::xml_node element) {
    if (!element) return false;
    const pugi::xml_attribute idAttr = element.attribute("id");
    if (!idAttr) return false;
    // Keeps the low 16 bits, so 65537 would read as 1. 65535 is also the value of a record not yet
    // read.
    id = static_cast<std::uint16_t>(idAttr.as_uint() & 0xFFFF);
    const pugi::xml_attribute keyAttr = element.attribute("key");
    if (!keyAttr) return false;
    key = keyAttr.value();
    // Looked up once, here: the string table must be loaded before the packs, and a later change
    // to it does not reach this title.
    title = fGetStrings().fGetW(key);
    const pugi::xml_attribute starsAttr = element.attribute("stars2pass");
    if (!starsAttr) return false;
    stars2pass = starsAttr.as_int();
    const pugi::xml_attribute priceAttr = element.attribute("price");
    if (!priceAttr) return false;
    price = priceAttr.as_int();
    const pugi::xml_attribute pathAttr = element.attribute("path");
    if (!pathAttr) return false;
    path = pathAttr.value();
    // Created even without a "background" child, so a record that read whole has a non-null
    // background.
    background = std::make_unique<KOR_GF::G_SPRITE>(element.child("background"));
    return true;
}

// Meant for a fresh element: append_attribute adds a further attribute and does not replace one of
// the same name.
void TG_PACK_DESCRIPTION::fSaveToNode(pugi::xml_node element) const {
    KOR_GF::fSetXmlInt(element, "id", id);
    element.append_attribute("key").set_value(key.c_str());
    element.append_attribute("path").set_value(path.c_str());
}

// Adds to the packs already held, so loading twice lists them twice, and fFind then answers with
// the earlier record.
void TG_PACK_DESCRIPTIONS::fLoadFromNode(pugi::xml_node root) {
    KOR_GF::fForEachChild(root, [this](pugi::xml_node e) {
        auto pack = std::make_unique<TG_PACK_DESCRIPTION>();
        if (pack->fLoadFromNode(e)) mPacks.push_back(std::move(pack));
    });
}

// True means the document was found, even if no pack in it read whole.
bool TG_PACK_DESCRIPTIONS::fLoadFromFile(const std::string& resourceName) {
    const KC_XML_RESOURCE document(resourceName);
    if (!document) return false;
    fLoadFromNode(document.fRoot());
    return true;
}

const TG_PACK_DESCRIPTION* TG_PACK_DESCRIPTIONS::fFind(std::uint16_t packId) const {
    for (const auto& pack : mPacks)
        if (pack->id == packId) return pack.get();
    return nullptr;
}

} // namespace game
