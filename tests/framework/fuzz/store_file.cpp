// Fuzzes the store file: any bytes as the edition's shop catalogue, read from its root, then asked
// for every name it holds and the economy names at owned counts around each step's value.
#include "framework/G_SHOP_CATALOGUE.h"

#include <pugixml.hpp>

#include <climits>
#include <cstdint>
#include <set>
#include <string>

namespace {

// Walks the entry tree that the catalogue loads and gathers the names and values found at any
// depth, which then serve as the questions put to the same catalogue. Using the file's own names
// and values takes the lookups to real entries and to the counts where their answer may change.
// Sets drop duplicates, so a repeated name or value is asked about once.
void fCollect(const KOR_GF::G_SHOP_ENTRY& entry, std::set<std::string>& names,
              std::set<std::int32_t>& counts) {
    names.insert(entry.name);
    counts.insert(entry.value);
    for (const auto& child : entry.children)
        fCollect(*child, names, counts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    KOR_GF::G_SHOP_CATALOGUE catalogue;
    if (!catalogue.fLoadFromNode(doc.document_element())) return 0;
    std::set<std::string> names = {"start_hint",    "refill_hint", "health",
                                   "refill_health", "errors",      "second_chance"};
    std::set<std::int32_t> counts = {0, INT_MIN, INT_MAX};
    for (const auto& entry : catalogue.fGetEntries())
        fCollect(*entry, names, counts);
    for (const std::string& name : names) {
        volatile std::int32_t total = catalogue.fCountByName(name);
        (void)total;
        for (const std::int32_t owned : counts)
            for (const std::int32_t step : {-1, 0, 1}) {
                // The sum is taken in 64 bits because INT_MAX + 1 and INT_MIN - 1 do not fit the
                // 32-bit count; such neighbours are skipped before the cast.
                const std::int64_t near = std::int64_t{owned} + step;
                if (near < INT_MIN || near > INT_MAX) continue;
                if (const KOR_GF::G_SHOP_ENTRY* found =
                        catalogue.fFindAvailable(name, static_cast<std::int32_t>(near))) {
                    // Storing to a volatile keeps the reads of the found entry from being
                    // optimised away, so a stale pointer would show under a sanitizer.
                    volatile std::size_t used = found->annotation.size() + found->image.size() +
                                                found->InAppKey.size() +
                                                static_cast<std::size_t>(found->price);
                    (void)used;
                }
            }
    }
    return 0;
}
