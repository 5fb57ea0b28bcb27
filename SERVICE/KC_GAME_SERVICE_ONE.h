// The application service: event records and slots, the engine singletons, the paced main loop
// and the engine settings document config.xml.
#pragma once

#include <cstdint>
#include <string>

#include "SERVICE/KC_THREAD.h"
#include "SERVICE/KC_TIMER.h"
#include "core/KS_POINT2.h"

class KC_INPUT;
class KC_WINDOW;
class KC_RENDER;
class KC_RANDOM;
class KC_FILE_SYSTEM;
class KC_SOUND_DEVICE;
class KC_RESOURCE_REPOSITORY;

// An event handler: (target, sender); the target is the sender, or the record's data without one.
using KS_EVENT_FUNCTION = int32_t (*)(void* target, void* sender);

// A named callback record; owned by whoever stores the pointer.
struct KS_EVENT {
    KS_EVENT(KS_EVENT_FUNCTION eventFunction = nullptr, const char* eventName = nullptr,
             void* eventData = nullptr)
        : data(eventData), name(eventName ? eventName : ""), function(eventFunction) {}

    void* data = nullptr;
    std::string name;
    KS_EVENT_FUNCTION function = nullptr;
};

// A new record on the heap (a null name gives an empty one); the caller deletes it.
KS_EVENT* fNewEvent(KS_EVENT_FUNCTION function, const char* name, void* data);
// -108 for a null record, 0 for a record without function, else function (sender or data, sender).
int32_t fFireEvent(KS_EVENT* event, void* sender);

// kcEVENT_MAIN on the handler and the default kcEVENT_EXIT; the tag and the user values are kept
// but not read. Called from the game's static initialiser.
void fRegisterMain(void* tag, KS_EVENT_FUNCTION mainHandler, int32_t userA = 0, int32_t userB = 0);
void fRegisterMain(int32_t tag, KS_EVENT_FUNCTION mainHandler, int32_t userA = 0, int32_t userB = 0);
void fRegisterMain(KS_EVENT_FUNCTION mainHandler, int32_t userA, int32_t userB);
// The default close handler: ends the process with exit code -100500.
int32_t fDefaultExit(void* target, void* sender);

// Event slots, all null at start.
extern KS_EVENT* kcEVENT_MAIN;
extern KS_EVENT* kcEVENT_INIT;
extern KS_EVENT* kcEVENT_LOOP_START;
extern KS_EVENT* kcEVENT_UPDATE;
extern KS_EVENT* kcEVENT_DRAW;
extern KS_EVENT* kcEVENT_LOOP_END;
extern KS_EVENT* kcEVENT_LOOP_STEP;
extern KS_EVENT* kcEVENT_ACTIVATE;
extern KS_EVENT* kcEVENT_DEACTIVATE;
extern KS_EVENT* kcEVENT_EXIT;
extern KS_EVENT* kcEVENT_KEY_DOWN;         // sender: the key code
extern KS_EVENT* kcEVENT_KEY_UP;           // sender: the key code
extern KS_EVENT* kcEVENT_MOUSE_MOVE;       // the position is in kcMOUSE_POS
extern KS_EVENT* kcEVENT_ERROR;            // kcMESSAGE holds the error text
extern KS_EVENT* kcEVENT_RELEASE_RESOURCE; // sender: the data pointer of a loaded resource

// The last engine error text.
extern std::string kcMESSAGE;

// The settings part of the service, fields in this order.
struct KS_GAME_SETTINGS {
    uint8_t fullscreen = 0;
    uint8_t keepAspect = 0;
    uint8_t running = 0; // the main loop runs while set
    std::string gameName = "VantORO Game";
    std::string companyName = "VantORO";
    KS_POINT2 desktopSize{0, 0};
    KS_POINT2 windowSize{1024, 768}; // the logical screen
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
    // The settings folder, empty when a name holds "/", "\\" or "..".
    std::string fConfigFolder() const;
    ~KC_GAME() = default;
    KC_GAME(const KC_GAME&) = delete;
    KC_GAME& operator=(const KC_GAME&) = delete;
};

// The service, as the game stores it from KC_GAME::fGetGame.
extern KC_GAME* kcGAME;

// Engine singletons, set by KC_GAME::fInit (kcFILES by the service's constructor).
extern KC_INPUT* kcINPUT;
extern KC_WINDOW* kcWINDOW;
extern KC_RENDER* kcRENDER;
extern KC_TIMER* kcTIMER; // its output is kcFRAME_DT
extern KC_RANDOM* kcRANDOM;
extern KC_FILE_SYSTEM* kcFILES;
extern KC_SOUND_DEVICE* kcSOUND;
extern KC_RESOURCE_REPOSITORY* kcRESOURCES;
