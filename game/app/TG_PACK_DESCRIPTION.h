// The packs of the game as every player sees them, from packs_description.xml: id, title, the
// folder of the level files, the picture behind the levels, the stars that open the pack and its
// price. TG_PACK_DESCRIPTIONS owns the records in file order; the controller holds it for the
// whole run. Read on the loader thread, then used on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_SPRITE.h"

namespace game {

class TG_PACK_DESCRIPTION {
public:
    TG_PACK_DESCRIPTION() = default;
    TG_PACK_DESCRIPTION(const TG_PACK_DESCRIPTION&) = delete;
    TG_PACK_DESCRIPTION& operator=(const TG_PACK_DESCRIPTION&) = delete;

    // False for a missing element or one without "id", "key", "stars2pass", "price" or "path";
    // the fields read before the missing one keep their new values. The title comes from the
    // game's string table now; the background from the child "background" (empty without it).
    bool fLoadFromNode(pugi::xml_node element);
    // "id", "key" and "path" only.
    void fSaveToNode(pugi::xml_node element) const;

    std::uint16_t fGetId() const { return id; }
    std::string fGetPath() const { return path; }
    std::wstring fGetTitle() const { return title; }
    KOR_GF::G_SPRITE* fGetBackground() const { return background.get(); }

    std::uint16_t id = 65535;
    std::string key;
    std::string path;
    std::unique_ptr<KOR_GF::G_SPRITE> background;
    std::wstring title;
    std::int32_t stars2pass = 0;
    std::int32_t price = 0;
};

class TG_PACK_DESCRIPTIONS {
public:
    // Appends a description for every child element of the root that reads whole; the others are
    // dropped.
    void fLoadFromNode(pugi::xml_node root);
    // "data/share/main/other packs_description.xml" through the resource repository; false
    // without the document.
    bool fLoadFromFile(const std::string& resourceName);
    // The first description of that id, or null.
    const TG_PACK_DESCRIPTION* fFind(std::uint16_t packId) const;
    const std::vector<std::unique_ptr<TG_PACK_DESCRIPTION>>& fGetAll() const { return mPacks; }

private:
    std::vector<std::unique_ptr<TG_PACK_DESCRIPTION>> mPacks;
};

} // namespace game
