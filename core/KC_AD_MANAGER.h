// Ad configuration: the placements of the edition's ad file and the delegate that would receive
// ad notifications. No ad is ever shown on this platform.
#pragma once

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

struct KS_AD_PLACEMENT {
    std::string name;
    int32_t provider = 0; // 0 "apple", 1 "flurry", 2 "pellowick"
    int32_t location = 1; // 1 top, 2 bottom, 3 full screen
};

class KC_AD_MANAGER;

namespace KOR {

// Receiver of ad notifications; the engine never calls it on this platform.
class KC_AD_DELEGATE {
public:
    virtual ~KC_AD_DELEGATE() = default;
    virtual void fOnAdLoaded(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) = 0;
    virtual void fOnAdClosed(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) = 0;
    virtual void fOnAdFailed(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) = 0;
};

} // namespace KOR

class KC_AD_MANAGER {
public:
    void fSetDelegate(KOR::KC_AD_DELEGATE* delegate) { this->delegate = delegate; }
    KOR::KC_AD_DELEGATE* fGetDelegate() const { return delegate; }

    // Reads the placements of the node's child elements once: false when already loaded or the
    // node is empty.
    bool fLoadFromXml(pugi::xml_node node);
    bool fIsLoaded() const { return loaded != 0; }
    // The game's form; the name is not looked at.
    bool fIsLoaded(std::string_view) const { return fIsLoaded(); }
    // The first placement of that name, or null.
    KS_AD_PLACEMENT* fFindPlacement(std::string_view name) const;
    bool fHasPlacement(std::string_view name) const { return loaded && fFindPlacement(name); }
    // The platform's ad view for the placement: always null, nothing is shown here.
    void* fShow(std::string_view) const { return nullptr; }
    int32_t fQuery() const { return 0; }

private:
    KOR::KC_AD_DELEGATE* delegate = nullptr; // not owned
    uint8_t loaded = 0;
    std::vector<std::unique_ptr<KS_AD_PLACEMENT>> placements; // in file order
};

// A placement from an element's "name", "provider" and "location", or null when the provider or
// the location is not recognised.
std::unique_ptr<KS_AD_PLACEMENT> fReadAdPlacement(pugi::xml_node node);
// "apple" 0, "flurry" 1, "pellowick" 2, anything else 3.
int32_t fAdProviderCode(std::string_view text);
// By the first character: t 1, b 2, f 3, anything else (the empty text too) 4.
int32_t fAdLocationCode(std::string_view text);
