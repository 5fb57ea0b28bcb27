// The application service: the paced main loop, start-up and shutdown of the engine singletons
// and the engine settings document config.xml. Main thread only, but for the sound thread it runs.
#pragma once

#include <cstdint>
#include <string>

#include "core/KC_EVENT.h"
#include "core/KC_THREAD.h"
#include "core/KC_TIMER.h"
#include "core/KS_POINT2.h"
#include "core/KS_SCREEN.h"

// kcEVENT_MAIN on the handler and the default kcEVENT_EXIT; the tag and the user values are kept
// but not read. Called from the game's static initialiser.
void fRegisterMain(void* tag, KS_EVENT_FUNCTION mainHandler, int32_t userA = 0, int32_t userB = 0);
void fRegisterMain(int32_t tag, KS_EVENT_FUNCTION mainHandler, int32_t userA = 0, int32_t userB = 0);
void fRegisterMain(KS_EVENT_FUNCTION mainHandler, int32_t userA, int32_t userB);
// The default close handler: ends the process with exit code -100500.
int32_t fDefaultExit(void* target, void* sender);

// The settings part of the service, fields in this order.
struct KS_GAME_SETTINGS {
    uint8_t fullscreen = 0;
    uint8_t keepAspect = 0;
    uint8_t running = 0; // the main loop runs while set
    std::string gameName = "VantORO Game";
    std::string companyName = "VantORO";
    KS_POINT2 desktopSize{0, 0};
    KS_POINT2 windowSize{kcSCREEN_WIDTH, kcSCREEN_HEIGHT}; // the logical screen
    int32_t framesPerSecond = 0;
    int32_t frameRateLimit = 60; // 0 = unpaced
    int32_t updatesPerSecond = 0;
    int32_t updateRateLimit = 0; // 0 = unpaced
};

class KC_GAME : public KS_GAME_SETTINGS {
public:
    // The one service, built on the first call.
    static KC_GAME* fGetGame();

    // Creates the engine singletons and opens the window; answers the result of kcEVENT_INIT.
    int32_t fInit(const char* title);
    // The main loop: runs until the running flag is cleared, then fires kcEVENT_LOOP_END.
    void fRun();
    // One loop pass on kcGAME: 1 to go on, -109 when the running flag is clear.
    static int32_t fLoopStep(void* target = nullptr, void* sender = nullptr);
    // One paced update and one paced frame; answer 0.
    int32_t fUpdate();
    int32_t fRender();
    // Whether the pass may run now; the update gate sleeps until its slot when it refuses.
    bool fUpdateGate();
    bool fRenderGate();

    void fSetFrameRate(int32_t perSecond);
    void fSetUpdateRate(int32_t perSecond);
    void fSetDisplayMode(int32_t width, int32_t height, bool fullscreenMode, bool keepAspectMode);
    void fSetGameName(const char* text);
    void fSetCompanyName(const char* text);
    static void fSetResourcePath(const char* text);
    // config.xml in <application data>/<companyName>/<gameName>: 1 on success, -1 when the file
    // cannot be written or read, or a name would leave that folder.
    int32_t fSaveConfig();
    int32_t fLoadConfig();
    // Stops the sound thread and deletes the engine singletons and the engine's event records.
    static int32_t fShutdown();
    // kcEVENT_RELEASE_RESOURCE: releases the repository entry that holds the sender's data.
    static int32_t fReleaseResource(void* target, void* sender);
    // The sound thread: updates the sound device every 10 ms until the loop ends.
    static int32_t fSoundThread(void* argument);

    float renderTime = 0.0f; // seconds accumulated by the frame gate in the current second
    float updateTime = 0.0f; // seconds accumulated by the update gate in the current second
    KC_TIMER pacingTimer;    // the update gate's own clock, no output, no cap
    KC_TIMER frameTimer;     // the frame gate's own clock, no output, no cap
    int32_t framesThisSecond = 0;
    int32_t updatesThisSecond = 0;
    KS_THREAD* soundThread = nullptr;

private:
    KC_GAME();
    // The settings folder, empty when a name holds "/", "\\" or ".." or the user has no home.
    std::string fConfigFolder() const;
    ~KC_GAME() = default;
    KC_GAME(const KC_GAME&) = delete;
    KC_GAME& operator=(const KC_GAME&) = delete;
};

// The service, as the game stores it from KC_GAME::fGetGame.
extern KC_GAME* kcGAME;
