// The data files' check: a walk from the given files through every file they name.
#include "game/app/TG_DATA_CHECK.h"

#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_XML_RESOURCE.h"

#include <pugixml.hpp>

#include <deque>
#include <set>
#include <string_view>

namespace game {
namespace {

// A name of a mounted folder's file: the folder, one blank and a file name of a kind the game
// reads, without other white space.
bool IsResourceName(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos || blank == 0 ||
        text.find_first_of(" \t\r\n", blank + 1) != text.npos ||
        text.substr(0, blank).find_first_of("\t\r\n") != text.npos)
        return false;
    return text.ends_with(".png") || text.ends_with(".xml") || text.ends_with(".ogg");
}

// The resource names in the document's attributes and texts, and the paths of the pictures of its
// "splashes" (the loading screen's, read by path).
void CollectNames(const pugi::xml_node& root, std::vector<std::string>& names,
                  std::vector<std::string>& paths) {
    std::vector<pugi::xml_node> pending = {root};
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        for (pugi::xml_attribute attribute : node.attributes())
            if (IsResourceName(attribute.value())) names.push_back(attribute.value());
        if (IsResourceName(node.child_value())) names.push_back(node.child_value());
        if (std::string_view(node.name()) == "splashes")
            for (pugi::xml_node splash : node.children())
                if (const char* file = splash.child_value("FILE"); *file != '\0') paths.push_back(file);
        for (pugi::xml_node child : node.children())
            if (child.type() == pugi::node_element) pending.push_back(child);
    }
}

} // namespace

std::string fFindBrokenDataFile(const std::vector<std::string>& names) {
    std::deque<std::string> pending(names.begin(), names.end());
    std::set<std::string> seen;
    while (!pending.empty()) {
        const std::string name = pending.front();
        pending.pop_front();
        if (!seen.insert(name).second) continue;
        if (!name.ends_with(".xml")) {
            if (!kcRESOURCES->fCheck(name)) return kcRESOURCES->fFileOf(name);
            continue;
        }
        const KC_XML_RESOURCE document(name);
        if (!document) return kcRESOURCES->fFileOf(name);
        std::vector<std::string> named, paths;
        CollectNames(document.fRoot(), named, paths);
        for (const std::string& path : paths)
            if (seen.insert(path).second && !kcRESOURCES->fCheckFile(path)) return path;
        pending.insert(pending.end(), named.begin(), named.end());
    }
    return {};
}

} // namespace game
