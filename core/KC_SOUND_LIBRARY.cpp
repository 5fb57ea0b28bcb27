// A table from sound name to sound, read from the "sounds" element of an XML resource.
#include "core/KC_SOUND_LIBRARY.h"

#include "core/KC_RESOURCE_REPOSITORY.h"

#include <pugixml.hpp>

// Turns an XML sound list into a lookup by name: fOpen parses and keeps the document, fLoadAll
// walks its entries and asks kcRESOURCES for the sounds, and fGet and fHas then answer from the
// map alone. fLoadAll does nothing until an fOpen has succeeded. The destructor gives no sound
// back, so that takes a call of fReleaseAll while the repository still exists.
KC_SOUND_LIBRARY::KC_SOUND_LIBRARY() = default;

KC_SOUND_LIBRARY::~KC_SOUND_LIBRARY() = default;

bool KC_SOUND_LIBRARY::fOpen(const std::string& name) {
    fileName = name;
    document = KC_XML_RESOURCE(name);
    if (!document) return false;
    // A document without a "sounds" element is dropped, so a later fLoadAll finds none.
    if (!document->child("sounds")) {
        document.fReset();
        return false;
    }
    return true;
}

void KC_SOUND_LIBRARY::fLoadAll() {
    if (!document) return;
    for (pugi::xml_node child : document->child("sounds").children()) {
        const pugi::xml_attribute name = child.attribute("name");
        const pugi::xml_attribute path = child.attribute("path");
        const pugi::xml_attribute count = child.attribute("buffcount");
        const pugi::xml_attribute streamed = child.attribute("streamed");
        // An entry needs all four attributes, and the first entry of a name wins.
        if (!name || !path || !count || !streamed || sounds.count(name.as_string())) continue;
        sounds[name.as_string()] =
            kcRESOURCES->fGetSound(path.as_string(), count.as_int(), streamed.as_bool());
    }
}

KC_SOUND_SOURCE* KC_SOUND_LIBRARY::fGet(const std::string& name) const {
    auto found = sounds.find(name);
    // An entry stored as null looks like an unknown name here, while fHas still finds it.
    return found == sounds.end() ? nullptr : found->second;
}

bool KC_SOUND_LIBRARY::fHas(const std::string& name) const {
    return sounds.count(name) != 0;
}

void KC_SOUND_LIBRARY::fReleaseAll() {
    if (!kcRESOURCES) return;
    for (auto& [name, sound] : sounds) {
        if (sound) kcRESOURCES->fReleaseSound(sound);
    }
}
