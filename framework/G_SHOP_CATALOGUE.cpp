// The shop catalogue: reading the store file and finding the step that applies.
#include "framework/G_SHOP_CATALOGUE.h"

#include "framework/G_XML_NUMBERS.h"

namespace KOR_GF {

namespace {

// Builds and searches a tree of shop items. fReadItems and the G_SHOP_ENTRY constructor call each
// other to read the nested steps, and the catalogue runs the same searches over its top-level
// entries that each entry runs over its children. Document order therefore decides which of
// several matching entries is found first.
void fReadItems(pugi::xml_node parent, int depth, std::vector<std::unique_ptr<G_SHOP_ENTRY>>& into) {
    fForEachFrom(parent, "item", [&into, depth](pugi::xml_node e) {
        into.push_back(std::make_unique<G_SHOP_ENTRY>(e, depth));
    });
}

// Sums the counts; -1 from any part is passed on.
std::int32_t fCountIn(const std::vector<std::unique_ptr<G_SHOP_ENTRY>>& entries,
                      const std::string& itemName) {
    std::int32_t total = 0;
    for (const auto& entry : entries) {
        const std::int32_t n = entry->fCountByName(itemName);
        // Endless has to end the sum here, since adding -1 to the total would turn it into an
        // ordinary count.
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

} // namespace

G_SHOP_ENTRY::G_SHOP_ENTRY(pugi::xml_node element, int depth) {
    // An absent attribute leaves the member at its default from the class.
    if (auto a = element.attribute("name")) name = a.value();
    if (auto a = element.attribute("price")) price = a.as_int();
    if (auto a = element.attribute("annotation")) annotation = a.value();
    if (auto a = element.attribute("image")) image = a.value();
    if (auto a = element.attribute("endless")) endless = a.as_bool();
    if (auto a = element.attribute("InAppKey")) InAppKey = a.value();
    if (auto a = element.attribute("value")) value = a.as_int();
    // An entry at depth 64 is still read itself but gets no children.
    if (depth < kMAX_DEPTH) fReadItems(element, depth + 1, children);
}

const G_SHOP_ENTRY* G_SHOP_ENTRY::fFindAvailable(const std::string& itemName, std::int32_t owned) const {
    // With nested steps of one name and values 1, 2 and 3, a player who owns 1 fails 1 < 1 on the
    // first step and gets the second, as 1 < 2. Owning 3 finds nothing.
    if (name == itemName && (endless || owned < value)) return this;
    for (const auto& child : children)
        if (const G_SHOP_ENTRY* found = child->fFindAvailable(itemName, owned)) return found;
    return nullptr;
}

std::int32_t G_SHOP_ENTRY::fCountByName(const std::string& itemName) const {
    std::int32_t own = 0;
    if (name == itemName) {
        if (endless) return -1;
        own = 1;
    }
    const std::int32_t below = fCountIn(children, itemName);
    // The -1 is tested before adding, otherwise a match here plus an endless child would give 0.
    return below < 0 ? -1 : own + below;
}

bool G_SHOP_CATALOGUE::fLoadFromNode(pugi::xml_node element) {
    if (!element) return false;
    // Entries from an earlier load stay in front and are found first.
    fReadItems(element, 1, mEntries);
    return true;
}

const G_SHOP_ENTRY* G_SHOP_CATALOGUE::fFindAvailable(const std::string& itemName, std::int32_t owned) const {
    for (const auto& entry : mEntries)
        if (const G_SHOP_ENTRY* found = entry->fFindAvailable(itemName, owned)) return found;
    return nullptr;
}

std::int32_t G_SHOP_CATALOGUE::fCountByName(const std::string& itemName) const {
    return fCountIn(mEntries, itemName);
}

} // namespace KOR_GF
