// The process entry point: fires the main event that the game registered; its answer is the exit code.
// The service is shut down before the process ends.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "platform/pf_system.h"

int main() {
    pf::fTuneHeap();
    const int32_t code = fFireEvent(kcEVENT_MAIN, nullptr);
    // The service's objects are closed before the static ones go (the sound device among them).
    KC_GAME::fShutdown();
    return code;
}
