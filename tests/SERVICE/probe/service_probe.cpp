// A small program on the service for the display tests: opens the window with a UTF-8 title, runs
// the paced loop and prints every event it receives, one line each. VANTORO_PROBE changes the run:
// "default-exit" keeps the engine's close handler, "no-init" leaves the init slot empty.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "core/KC_STRINGS.h"

namespace {

const char* const kTitle = "Vantoro – Prüfung ✓ Ünïcødé";
int gUpdates = 0;
std::chrono::steady_clock::time_point gStart;

void fPrint(const char* format, int a = 0, int b = 0, const char* text = "") {
    std::printf(format, a, b, text);
    std::printf("\n");
    std::fflush(stdout);
}

int32_t fKey(void* target, void* sender) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(sender));
}

// Typed text lasts until the next update: it is printed only for keys that type.
int32_t fOnKeyDown(void* target, void* sender) {
    const int32_t key = fKey(target, sender);
    const bool types = key > 4 && !KC_INPUT::fIsSpecialKey(key);
    const std::string typed = types ? fWideToUtf8(kcINPUT->typed) : "";
    fPrint("DOWN %d state=%d typed=%s", key, kcINPUT->fKeyState(key), typed.c_str());
    return 0;
}

int32_t fOnKeyUp(void* target, void* sender) {
    fPrint("UP %d", fKey(target, sender));
    return 0;
}

int32_t fOnMouseMove(void*, void*) {
    fPrint("MOVE %d %d", kcMOUSE_POS->x, kcMOUSE_POS->y);
    return 0;
}

int32_t fOnUpdate(void*, void*) {
    if (++gUpdates == 1) fPrint("RUNNING");
    return 0;
}

int32_t fOnInit(void*, void*) {
    kcGAME->frameRateLimit = 60;
    kcGAME->updateRateLimit = 60;
    kcTIMER->maxStep = 1.0f / 30.0f;
    fPrint("INIT");
    return 1;
}

int32_t fOnExit(void*, void*) {
    fPrint("EXIT");
    kcGAME->running = 0;
    return 0;
}

int32_t fOnLoopEnd(void*, void*) {
    const auto elapsed = std::chrono::steady_clock::now() - gStart;
    fPrint("LOOP_END updates=%d ms=%d", gUpdates,
           static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
    return 0;
}

int32_t fMain(void*, void*) {
    const char* modeText = std::getenv("VANTORO_PROBE");
    const std::string mode = modeText ? modeText : "";
    kcGAME = KC_GAME::fGetGame();
    if (mode != "no-init") kcEVENT_INIT = fNewEvent(fOnInit, nullptr, nullptr);
    kcEVENT_UPDATE = fNewEvent(fOnUpdate, nullptr, nullptr);
    kcEVENT_KEY_DOWN = fNewEvent(fOnKeyDown, nullptr, nullptr);
    kcEVENT_KEY_UP = fNewEvent(fOnKeyUp, nullptr, nullptr);
    kcEVENT_MOUSE_MOVE = fNewEvent(fOnMouseMove, nullptr, nullptr);
    kcEVENT_ACTIVATE = fNewEvent([](void*, void*) { return fPrint("ACTIVATE"), 0; }, nullptr, nullptr);
    kcEVENT_DEACTIVATE = fNewEvent([](void*, void*) { return fPrint("DEACTIVATE"), 0; }, nullptr, nullptr);
    kcEVENT_LOOP_END = fNewEvent(fOnLoopEnd, nullptr, nullptr);
    if (mode != "default-exit") {
        delete kcEVENT_EXIT;
        kcEVENT_EXIT = fNewEvent(fOnExit, nullptr, nullptr);
    }
    const int32_t init = kcGAME->fInit(kTitle);
    fPrint("INIT_RESULT %d", init);
    if (init < 0) return -100500;
    gStart = std::chrono::steady_clock::now();
    kcGAME->fRun();
    fPrint("MAIN 100500");
    return 100500;
}

const bool kRegistered = (fRegisterMain(0, fMain, 0, 0), true);

} // namespace
