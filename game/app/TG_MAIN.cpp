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

int32_t fOnUpdate(void* target, void* sender) {
    return 0;
}
int32_t fOnDraw(void* target, void* sender) {
    return 0;
}
int32_t fOnActivate(void* target, void* sender) {
    return 0;
}
int32_t fOnDeactivate(void* target, void* sender) {
    return 0;
}
int32_t fOnKeyDown(void* target, void* sender) {
    return 0;
}
int32_t fOnKeyUp(void* target, void* sender) {
    return 0;
}
int32_t fOnMouseMove(void* target, void* sender) {
    return 0;
}
int32_t fOnLoopEnd(void* target, void* sender) {
    return 0;
}

int32_t fOnExit(void* target, void* sender) {
    kcGAME->running = 0;
    return 0;
}

int32_t fGameMain(void* target, void* sender) {
    kcGAME = KC_GAME::fGetGame();
    kcEVENT_UPDATE = fNewEvent(fOnUpdate, nullptr, nullptr);
    kcEVENT_DRAW = fNewEvent(fOnDraw, nullptr, nullptr);
    kcEVENT_INIT = fNewEvent(fOnInit, nullptr, nullptr);
    kcEVENT_ACTIVATE = fNewEvent(fOnActivate, nullptr, nullptr);
    kcEVENT_DEACTIVATE = fNewEvent(fOnDeactivate, nullptr, nullptr);
    kcEVENT_KEY_DOWN = fNewEvent(fOnKeyDown, nullptr, nullptr);
    kcEVENT_KEY_UP = fNewEvent(fOnKeyUp, nullptr, nullptr);
    kcEVENT_MOUSE_MOVE = fNewEvent(fOnMouseMove, nullptr, nullptr);
    kcEVENT_LOOP_END = fNewEvent(fOnLoopEnd, nullptr, nullptr);
    delete kcEVENT_EXIT;
    kcEVENT_EXIT = fNewEvent(fOnExit, nullptr, nullptr);
    if (kcGAME->fInit("") < 0) return -100500;
    kcRENDER->fSetClearColor(KS_COLOR(0xFF444444u));
    kcGAME->fRun();
    return 100500;
}

const bool kRegistered = (fRegisterMain(0, fGameMain, 0, 0), true);

} // namespace
