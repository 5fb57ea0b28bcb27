// The shop catalogue from the edition's store file: a tree of items, where the children of an
// item are its further steps (offered once the player owns as many as the step before allows).
// The catalogue owns the whole tree. Filled on the loader thread, then read on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace KOR_GF {

class G_SHOP_ENTRY {
public:
    // Steps nested deeper than this are not read: reading, searching and freeing walk the tree
    // recursively, and a file nested without end would exhaust the stack.
    static constexpr int kMAX_DEPTH = 64;

    // Reads the attributes present, then the child steps ("item" and its following siblings) while
    // the entry's depth (1 for a top-level item) is below kMAX_DEPTH.
    explicit G_SHOP_ENTRY(pugi::xml_node element, int depth = 1);

    // This entry when the name matches and it is endless or owned is below value; else the first
    // child that applies, depth first; null when none does.
    const G_SHOP_ENTRY* fFindAvailable(const std::string& itemName, std::int32_t owned) const;
    // Entries of that name in this subtree, or -1 as soon as one of them is endless.
    std::int32_t fCountByName(const std::string& itemName) const;

    bool endless = false;
    std::int32_t price = 0;
    std::int32_t value = 0;
    std::string name;
    std::string annotation;
    std::string image;
    std::string InAppKey;
    std::vector<std::unique_ptr<G_SHOP_ENTRY>> children;
};

class G_SHOP_CATALOGUE {
public:
    // False for a missing element; otherwise appends its items and answers true.
    bool fLoadFromNode(pugi::xml_node element);
    const G_SHOP_ENTRY* fFindAvailable(const std::string& itemName, std::int32_t owned) const;
    std::int32_t fCountByName(const std::string& itemName) const;
    const std::vector<std::unique_ptr<G_SHOP_ENTRY>>& fGetEntries() const { return mEntries; }

private:
    std::vector<std::unique_ptr<G_SHOP_ENTRY>> mEntries;
};

} // namespace KOR_GF
