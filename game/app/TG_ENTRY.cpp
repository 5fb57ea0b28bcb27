// The game's engine event handlers.
#include "game/app/TG_ENTRY.h"

#include <csignal>

#include "KC_BUILD_SETTINGS.h"
#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_PLATFORM.h"
#include "SERVICE/KC_WINDOW.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_STRINGS.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/G_LOADER_SCREEN.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_SAVE_NOTICES.h"
#include "game/app/gPlayerList.h"
#include "platform/pf_window.h"

namespace game {

// 0 while loading, 1 from the moment the loading screen is gone. The input, draw and focus
// handlers choose their path by it. A failed load sets 1 as well, but the main loop is already
// told to stop.
std::int32_t gGameState = 0;
// Set by fOnEngineInit and null again after loading; when the game is closed earlier,
// fOnEngineLoopEnd deletes it.
G_LOADER_SCREEN* gLoaderScreen = nullptr;
TG_LEVEL_SCREEN* gLevelScreen = nullptr;

namespace {

constexpr std::int32_t kEXIT_NORMAL = 100500;
constexpr std::int32_t kEXIT_FAILED = -100500;
constexpr std::int32_t kSTART_FAILED = -112;
constexpr const char* kCAPTION = "Vantoro";

// A signal handler may interrupt any instruction, so it only writes a flag of the type the
// standard allows for this; fOnEngineUpdate does the actual closing.
volatile std::sig_atomic_t gTerminationRequested = 0;
// Set in fOnEngineDraw and read by fGameMain after the loop, where it decides the exit code.
bool gLoadFailed = false;

void OnTerminationSignal(int) {
    gTerminationRequested = 1;
}

bool DesktopOpener(const std::string& path, bool address) {
    return address ? fOpenUrl(path.c_str()) : fShellOpen(path.c_str());
}

TG_SHELL_OPENER gOpener = DesktopOpener;

std::int32_t StartFailed() {
    fShowMessage("The game could not start. " + kcMESSAGE);
    return kSTART_FAILED;
}

// Opens base folder + name at exit, when the file is there.
void OpenAtExit(const std::string& name, bool address) {
    // An empty name would otherwise yield the base folder itself as the path.
    if (name.empty() || kcFILES == nullptr) return;
    const std::string path = kcFILES->fGetBaseDir() + name;
    if (kcFILES->fGetPathKind(path) == 1) gOpener(path, address);
}

// Takes the slot by reference so that the engine's own pointer becomes null and not just a copy. A
// slot that was never filled is fine, as deleting null does nothing.
void FreeEvent(KS_EVENT*& slot) {
    delete slot;
    slot = nullptr;
}

} // namespace

void fShowMessage(const std::string& text) {
    // Start-up can fail before the window exists; the message then goes through the platform layer
    // without an owner.
    if (kcWINDOW != nullptr)
        kcWINDOW->fMessageBox(kCAPTION, text.c_str());
    else
        pf::fMessageBox(nullptr, kCAPTION, text.c_str());
}

void fSetShellOpener(TG_SHELL_OPENER opener) {
    gOpener = opener != nullptr ? opener : DesktopOpener;
}

void fSetUpSignals() {
    // Zeroed, so no flags are set: the handler stays installed after the first signal, and a
    // repeated one merely raises the flag again.
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool fLoadingFailed() {
    return gLoadFailed;
}

std::int32_t fGameMain(void*, void*) {
    kcGAME = KC_GAME::fGetGame();
    fSetUpSignals();
    // The slots are filled before fInit and fRun, so the handlers are in place when the service
    // starts.
    kcEVENT_UPDATE = fNewEvent(fOnEngineUpdate, nullptr, nullptr);
    kcEVENT_DRAW = fNewEvent(fOnEngineDraw, nullptr, nullptr);
    kcEVENT_INIT = fNewEvent(fOnEngineInit, nullptr, nullptr);
    kcEVENT_KEY_DOWN = fNewEvent(fOnEngineKeyDown, nullptr, nullptr);
    kcEVENT_KEY_UP = fNewEvent(fOnEngineKeyUp, nullptr, nullptr);
    kcEVENT_MOUSE_MOVE = fNewEvent(fOnEngineMouseMove, nullptr, nullptr);
    kcEVENT_LOOP_END = fNewEvent(fOnEngineLoopEnd, nullptr, nullptr);
    // This slot may already hold an event, which would leak if it were simply overwritten.
    delete kcEVENT_EXIT;
    kcEVENT_EXIT = fNewEvent(fOnEngineClose, nullptr, nullptr);
    kcEVENT_DEACTIVATE = fNewEvent(fOnEngineDeactivate, nullptr, nullptr);
    kcEVENT_ACTIVATE = fNewEvent(fOnEngineActivate, nullptr, nullptr);
    if (kcGAME->fInit("") < 0) return kEXIT_FAILED;
    kcRENDER->fSetClearColor(KS_COLOR(0xFF444444u));
    kcGAME->fRun();
    // fRun also returns normally after a failed load, so only the flag tells the two endings
    // apart.
    return gLoadFailed ? kEXIT_FAILED : kEXIT_NORMAL;
}

std::int32_t fOnEngineUpdate(void*, void*) {
    if (gTerminationRequested) {
        // Lowered before closing, so one signal leads to one close request.
        gTerminationRequested = 0;
        fOnEngineClose(nullptr, nullptr);
    }
    return 1;
}

std::int32_t fOnEngineInit(void*, void*) {
    kcGAME->frameRateLimit = 60;
    kcGAME->updateRateLimit = 60;
    kcTIMER->maxStep = 1.0f / 30.0f;
    // Mounting comes before the configuration and the resource list, since both are read by
    // resource name: "data/share/main/other resource_list.xml" is a folder, one blank and a file
    // in it.
    kcRESOURCES->fMount("");
    kcRESOURCES->fMount("data");
    kcRESOURCES->fMount("data/share/main/other", VANTORO_PACK_PASSWORD);
    kcRESOURCES->fMount("data/share/image/gui", VANTORO_PACK_PASSWORD);
    if (!fLoadGameConfig("game.xml")) return StartFailed();
    if (!fMountResourceList("data/share/main/other resource_list.xml")) return StartFailed();
    gGameState = 0;
    gLoadFailed = false;
    // Created only after the configuration and the list have been read, so the routine on the
    // other thread starts with both in place.
    gLoaderScreen = new G_LOADER_SCREEN(fLoadingWork);
    // The pictures are loaded before the thread starts, so the first frame drawn can already show
    // them.
    gLoaderScreen->fLoadTextures();
    gLoaderScreen->fStart();
    return 1;
}

std::int32_t fOnEngineDraw(void*, void*) {
    TG_GAME_CONTROLLER& controller = fGetController();
    if (gGameState == 1) {
        controller.fUpdate();
        fGetSound().fUpdate();
        controller.fDraw();
    } else if (gLoaderScreen != nullptr) {
        gLoaderScreen->fUpdate();
        gLoaderScreen->fDraw();
        if (gLoaderScreen->fIsFinished()) {
            // The progress can reach 100 shortly before the routine returns; waiting makes the
            // exit code final and ends the thread's work before the game takes over.
            gLoaderScreen->fWaitForRoutine();
            if (gLoaderScreen->fGetExitCode() < 0) {
                gLoadFailed = true;
                // The loop is told to stop before the message is shown, and the game is never
                // entered on this path.
                kcGAME->running = 0;
                fShowMessage("The game could not load. " + controller.fGetLoadFailure());
            } else {
                fEnterGame();
            }
            // Comes after fEnterGame, so input and focus handlers reach the controller only when a
            // profile has been selected.
            gGameState = 1;
            gLoaderScreen->fUnloadTextures();
            delete gLoaderScreen;
            gLoaderScreen = nullptr;
        }
    }
    // Drawn last in both phases, over whatever the frame contains.
    fDrawLetterbox();
    return 1;
}

std::int32_t fEnterGame() {
    TG_GAME_CONTROLLER& controller = fGetController();
    KOR_GF::gPlayerList& players = fGetPlayerList();
    // Saving is off until here, so nothing is written while profiles may be only partly loaded; it
    // is enabled before the player is selected.
    controller.fSetSaveEnabled(true);
    controller.fSelectPlayer(players.fGetCurrent());
    controller.fStartMusic();
    if (kcWINDOW != nullptr) kcWINDOW->fSetTitle(fWideToUtf8(fGetStrings().fGetW("window_title")).c_str());
    fTellStoredFileNotices();
    return 1;
}

std::int32_t fOnEngineKeyDown(void* target, void*) {
    // The pointer is not an address but carries the number itself. Going through intptr_t is
    // needed because a direct cast from a pointer to a narrower int is refused. Keys and mouse
    // buttons share this path, so both reach fOnMouseDown.
    const int key = static_cast<int>(reinterpret_cast<std::intptr_t>(target));
    if (gGameState == 1)
        fGetController().fOnMouseDown(key);
    else if (gLoaderScreen != nullptr)
        gLoaderScreen->fSkipSplash();
    return 1;
}

std::int32_t fOnEngineKeyUp(void* target, void*) {
    // Releases during loading are dropped, as a press there has already done its work by skipping
    // a splash.
    if (gGameState == 1)
        fGetController().fOnMouseUp(static_cast<int>(reinterpret_cast<std::intptr_t>(target)));
    return 1;
}

std::int32_t fOnEngineMouseMove(void*, void*) {
    if (gGameState == 1) fGetController().fOnMouseMove();
    return 1;
}

std::int32_t fOnEngineClose(void*, void*) {
    // Only asks the loop to end, so it can be called from within an update; the freeing is left to
    // fOnEngineLoopEnd.
    if (kcGAME != nullptr) kcGAME->running = 0;
    return 1;
}

std::int32_t fOnEngineLoopEnd(void*, void*) {
    TG_GAME_CONTROLLER& controller = fGetController();
    // A close during loading: the load routine finishes before anything it uses is freed.
    if (gLoaderScreen != nullptr) gLoaderScreen->fWaitForRoutine();
    // Runs while saving is still enabled; the next line then switches it off, so the teardown that
    // follows cannot overwrite the saved state.
    controller.fShutdown();
    controller.fSetSaveEnabled(false);
    if (gLoaderScreen != nullptr) {
        gLoaderScreen->fUnloadTextures();
        delete gLoaderScreen;
        gLoaderScreen = nullptr;
    }
    // The controller drops its pointer before the level screen is deleted, so it never holds a
    // dangling one.
    controller.fSetGameplay(nullptr);
    delete gLevelScreen;
    gLevelScreen = nullptr;
    // Follows the deletion of both screens, so that what they used can count as unused.
    kcRESOURCES->fUnloadUnused();
    fUnmountResourceList();
    // The reverse of the mounting order in fOnEngineInit; a folder mounted there belongs in this
    // list too.
    for (const char* root : {"data/share/main/other", "data/share/image/gui", "data", ""})
        kcRESOURCES->fUnmount(root);
    for (KS_EVENT** slot : {&kcEVENT_UPDATE, &kcEVENT_DRAW, &kcEVENT_INIT, &kcEVENT_KEY_DOWN, &kcEVENT_KEY_UP,
                            &kcEVENT_MOUSE_MOVE, &kcEVENT_LOOP_END, &kcEVENT_EXIT})
        FreeEvent(*slot);
    // The files are opened last, when the game has finished its own teardown.
    const TG_EDITION& edition = fGetEdition();
    OpenAtExit(edition.url_file, true);
    OpenAtExit(edition.exe_file, false);
    return 1;
}

// Until the game has started the music manager may still be filled by the load routine, and the
// profiles may not yet be read, so focus changes during loading leave both alone.
std::int32_t fOnEngineDeactivate(void*, void*) {
    if (gGameState != 1) return 0;
    TG_GAME_CONTROLLER& controller = fGetController();
    // Mutes the sound manager only. The profile keeps its volumes, from which fOnEngineActivate
    // restores them.
    fGetSound().fSetVolume("music", 0.0f);
    fGetSound().fSetVolume("sounds", 0.0f);
    const TG_LEVEL_SCREEN* level = controller.fGetGameplay();
    // The menu opens only over a level in play: not while it loads, not when it is already paused,
    // and not once the solved fraction has reached 1.
    if (level != nullptr && level->loaded && !level->paused && level->fGetSolvedFraction() < 1.0f) {
        controller.fPauseGameplay();
        fGetWindowManager().fShow("GP_Menu");
    }
    // Saves on every loss of focus during the game phase, whether or not a level was paused.
    controller.fSave();
    return 0;
}

std::int32_t fOnEngineActivate(void*, void*) {
    if (gGameState != 1) return 0;
    if (TG_PLAYER* profile = fGetPlayerList().fGetCurrent()) {
        fGetSound().fSetVolume("music", profile->fGetMusicVolume());
        fGetSound().fSetVolume("sounds", profile->fGetSoundVolume());
        profile->fGetHeartTimer().fRefresh();
    } else {
        fGetSound().fSetVolume("music", 0.8f);
        fGetSound().fSetVolume("sounds", 0.8f);
    }
    return 0;
}

} // namespace game
