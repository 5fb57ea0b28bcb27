// The game's main handler: fills the event slots, starts the service and runs the main loop.
#include "KC_BUILD_SETTINGS.h"
#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"

namespace {

int32_t fOnInit(void* target, void* sender) {
    kcGAME->frameRateLimit = 60;
    kcGAME->updateRateLimit = 60;
    kcTIMER->maxStep = 1.0f / 30.0f;
    kcRESOURCES->fMount("");
    kcRESOURCES->fMount("data");
    kcRESOURCES->fMount("data/share/main/other", VANTORO_PACK_PASSWORD);
    kcRESOURCES->fMount("data/share/image/gui", VANTORO_PACK_PASSWORD);
    return 1;
}

// Slots whose work belongs to screens that are not built yet.
int32_t fOnNothing(void* target, void* sender) {
    return 0;
}

int32_t fOnExit(void* target, void* sender) {
    kcGAME->running = 0;
    return 0;
}

int32_t fGameMain(void* target, void* sender) {
    kcGAME = KC_GAME::fGetGame();
    kcEVENT_UPDATE = fNewEvent(fOnNothing, nullptr, nullptr);
    kcEVENT_DRAW = fNewEvent(fOnNothing, nullptr, nullptr);
    kcEVENT_INIT = fNewEvent(fOnInit, nullptr, nullptr);
    kcEVENT_ACTIVATE = fNewEvent(fOnNothing, nullptr, nullptr);
    kcEVENT_DEACTIVATE = fNewEvent(fOnNothing, nullptr, nullptr);
    kcEVENT_KEY_DOWN = fNewEvent(fOnNothing, nullptr, nullptr);
    kcEVENT_KEY_UP = fNewEvent(fOnNothing, nullptr, nullptr);
    kcEVENT_MOUSE_MOVE = fNewEvent(fOnNothing, nullptr, nullptr);
    kcEVENT_LOOP_END = fNewEvent(fOnNothing, nullptr, nullptr);
    delete kcEVENT_EXIT;
    kcEVENT_EXIT = fNewEvent(fOnExit, nullptr, nullptr);
    if (kcGAME->fInit("") < 0) return -100500;
    kcRENDER->fSetClearColor(KS_COLOR(0xFF444444u));
    kcGAME->fRun();
    return 100500;
}

const bool kRegistered = (fRegisterMain(0, fGameMain, 0, 0), true);

} // namespace
