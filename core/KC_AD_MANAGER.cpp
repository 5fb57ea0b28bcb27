// Ad configuration.
#include "core/KC_AD_MANAGER.h"

// Reads ad placements from XML once and looks them up by name. Elements with an unknown provider
// or location are dropped, yet loading still counts as done, so a second call changes nothing.
bool KC_AD_MANAGER::fLoadFromXml(pugi::xml_node node) {
    if (loaded || node.empty()) return false;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (auto placement = fReadAdPlacement(child)) placements.push_back(std::move(placement));
    }
    loaded = 1;
    return true;
}

KS_AD_PLACEMENT* KC_AD_MANAGER::fFindPlacement(std::string_view name) const {
    // Placements are held by pointer, so an answer stays valid for as long as the manager lives.
    for (const auto& placement : placements)
        if (placement->name == name) return placement.get();
    return nullptr;
}

std::unique_ptr<KS_AD_PLACEMENT> fReadAdPlacement(pugi::xml_node node) {
    const int32_t provider = fAdProviderCode(node.attribute("provider").value());
    const int32_t location = fAdLocationCode(node.attribute("location").value());
    // These are the codes the two functions below give for unrecognised text.
    if (provider == 3 || location == 4) return nullptr;
    auto placement = std::make_unique<KS_AD_PLACEMENT>();
    placement->name = node.attribute("name").value();
    placement->provider = provider;
    placement->location = location;
    return placement;
}

int32_t fAdProviderCode(std::string_view text) {
    if (text == "apple") return 0;
    if (text == "flurry") return 1;
    if (text == "pellowick") return 2;
    return 3;
}

int32_t fAdLocationCode(std::string_view text) {
    if (text.empty()) return 4;
    // Only the first letter counts, and in lower case: "Top" gives 4.
    switch (text[0]) {
    case 't':
        return 1;
    case 'b':
        return 2;
    case 'f':
        return 3;
    default:
        return 4;
    }
}
