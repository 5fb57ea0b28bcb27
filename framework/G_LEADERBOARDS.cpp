// Leaderboard ids: reading the leaderboard file.
#include "framework/G_LEADERBOARDS.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_XML_NUMBERS.h"

namespace KOR_GF {

// Parses a leaderboard document and hands its root to fLoadFromNode, which fills the map that
// fGetId searches. Loading never clears the map, so further files add to it and the first id read
// for a name stays.
bool G_LEADERBOARDS::fLoadFromFile(const std::string& resourceName) {
    const KC_XML_RESOURCE document(resourceName);
    if (!document) return false;
    fLoadFromNode(document.fRoot());
    return true;
}

void G_LEADERBOARDS::fLoadFromNode(pugi::xml_node root) {
    fForEachChild(root, [this](pugi::xml_node e) {
        const pugi::xml_attribute name = e.attribute("name");
        const pugi::xml_attribute id = e.attribute("leaderboard_id");
        // An attribute that is present but empty passes this test.
        if (name && id) mIds.emplace(name.value(), id.value());
    });
}

std::string G_LEADERBOARDS::fGetId(const std::string& name) const {
    const auto found = mIds.find(name);
    return found == mIds.end() ? std::string() : found->second;
}

} // namespace KOR_GF
