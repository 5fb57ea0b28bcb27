// The edition's in-app store switch.
#include "game/app/TG_STORE_SWITCH.h"

#include <atomic>

namespace game {

namespace {
std::atomic<bool> gInAppStore{false};
}

bool fHasInAppStore() {
    return gInAppStore;
}

void fSetHasInAppStore(bool inAppStore) {
    gInAppStore = inAppStore;
}

} // namespace game
