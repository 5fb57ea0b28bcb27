// The ids that an outside leaderboard service gives the game's leaderboards, by the game's name
// of each, from the edition's leaderboard file. Filled on the loader thread, then read on the main
// thread.
#pragma once

#include <map>
#include <string>

#include <pugixml.hpp>

namespace KOR_GF {

class G_LEADERBOARDS {
public:
    // False, and nothing changed, without the document; otherwise every child element of its root
    // with both "name" and "leaderboard_id" adds its pair unless the name is already there.
    bool fLoadFromFile(const std::string& resourceName);
    void fLoadFromNode(pugi::xml_node root);
    // "" for a name not in the map.
    std::string fGetId(const std::string& name) const;

private:
    std::map<std::string, std::string> mIds;
};

} // namespace KOR_GF
