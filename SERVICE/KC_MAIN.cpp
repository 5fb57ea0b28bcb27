// The process entry point: fires the main event that the game registered; its answer is the exit code.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"

int main() {
    return fFireEvent(kcEVENT_MAIN, nullptr);
}
