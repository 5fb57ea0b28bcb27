// A table from sound name to sound, read from the "sounds" element of an XML resource.
#pragma once

#include <map>
#include <string>

#include "core/KC_XML_RESOURCE.h"

class KC_SOUND_SOURCE;

class KC_SOUND_LIBRARY {
public:
    KC_SOUND_LIBRARY();
    ~KC_SOUND_LIBRARY();
    KC_SOUND_LIBRARY(const KC_SOUND_LIBRARY&) = delete;
    KC_SOUND_LIBRARY& operator=(const KC_SOUND_LIBRARY&) = delete;

    bool fOpen(const std::string& fileName);
    void fLoadAll();
    KC_SOUND_SOURCE* fGet(const std::string& name) const;
    bool fHas(const std::string& name) const;
    void fReleaseAll();

private:
    std::map<std::string, KC_SOUND_SOURCE*> sounds;
    std::string fileName;
    KC_XML_RESOURCE document; // held from fOpen to the next fOpen or the end
};
