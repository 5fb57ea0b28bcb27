// Whether the edition sells through an in-app store: true when it names an in-app products file.
// The pack records of players.save and of the template player carry their lock and key only then,
// so the switch must stand as the edition says before profiles are read or written. Set during
// start-up, read from any thread after.
#pragma once

namespace game {

bool fHasInAppStore();
void fSetHasInAppStore(bool inAppStore);

} // namespace game
