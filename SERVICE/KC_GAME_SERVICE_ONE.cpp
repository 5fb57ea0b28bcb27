// The application service: events, start-up, the paced main loop and the sound thread.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "SERVICE/KC_INPUT.h"
#include "SERVICE/KC_PLATFORM.h"
#include "SERVICE/KC_WINDOW.h"
#include "core/KC_FILE_SYSTEM.h"
#include "core/KC_RANDOM.h"
#include "core/KC_RENDER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_SOUND_DEVICE.h"
#include "core/KC_STRINGS.h"
#include "platform/pf_file.h"
#include "platform/pf_window.h"

#include "KC_BUILD_SETTINGS.h"

// Brings the engine up, drives its loop and takes it down again, with the engine objects held in
// global pointers. The game stores the answer of fGetGame in kcGAME, calls fInit and then fRun.
// Each pass of fLoopStep offers one update and one frame, and two gates decide from accumulated
// time whether each is due. The sound thread shares kcSOUND and gStopSound with the main thread,
// so it is stopped before the objects are deleted. Company and game name form the settings path,
// so changing either one selects another file.
KC_GAME* kcGAME = nullptr;

namespace {

int32_t gMainUserA = 0;
int32_t gMainUserB = 0;
std::atomic<bool> gStopSound{false};

// Ends the sound thread before anything it touches goes away.
void fStopSoundThread() {
    KC_GAME* game = kcGAME;
    if (!game || !game->soundThread) return;
    // The flag must be set before the wait, since it is what ends the loop in fSoundThread; the
    // wait would not end without it.
    gStopSound.store(true);
    fWaitThread(game->soundThread);
    game->soundThread = nullptr;
}

// A name that becomes a folder of the settings path must stay a single folder.
bool fIsFolderName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// A window size of two blank-separated whole numbers from 1 to kMaxSide; false leaves size alone.
bool fReadResolution(const char* text, KS_POINT2& size) {
    constexpr long long kMaxSide = 16384;
    const std::vector<std::string> parts = fSplit(text, ' ', true);
    if (parts.size() < 2) return false;
    long long sides[2];
    for (int i = 0; i < 2; ++i) {
        // strtoll does not reset errno on success, so a leftover ERANGE would reject a good
        // number.
        errno = 0;
        sides[i] = std::strtoll(parts[i].c_str(), nullptr, 10);
        // Text that is no number converts to 0 and fails the lower bound. The size is written only
        // after both sides pass, so "800 0" changes nothing.
        if (errno == ERANGE || sides[i] < 1 || sides[i] > kMaxSide) return false;
    }
    size = KS_POINT2(static_cast<int32_t>(sides[0]), static_cast<int32_t>(sides[1]));
    return true;
}

// The global is cleared before the delete, so code reached from the destructor sees null, and a
// repeated shutdown deletes null, which does nothing.
template <class T> void fDeleteSingleton(T*& pointer) {
    T* object = pointer;
    pointer = nullptr;
    delete object;
}

} // namespace

void fRegisterMain(void* tag, KS_EVENT_FUNCTION mainHandler, int32_t userA, int32_t userB) {
    kcEVENT_MAIN = fNewEvent(mainHandler, nullptr, nullptr);
    kcEVENT_EXIT = fNewEvent(fDefaultExit, nullptr, nullptr);
    gMainUserA = userA;
    gMainUserB = userB;
}

void fRegisterMain(int32_t tag, KS_EVENT_FUNCTION mainHandler, int32_t userA, int32_t userB) {
    // The cast picks the pointer overload, which does the work; an integer here would select this
    // overload again and recurse.
    fRegisterMain(static_cast<void*>(nullptr), mainHandler, userA, userB);
}

void fRegisterMain(KS_EVENT_FUNCTION mainHandler, int32_t userA, int32_t userB) {
    fRegisterMain(static_cast<void*>(nullptr), mainHandler, userA, userB);
}

int32_t fDefaultExit(void* target, void* sender) {
    // std::exit runs the static destructors and does not return, so the engine objects must be
    // gone first.
    KC_GAME::fShutdown();
    std::exit(-100500);
}

KC_GAME::KC_GAME() {
    kcFILES = KC_FILE_SYSTEM::fGetFileSystem();
}

KC_GAME* KC_GAME::fGetGame() {
    static KC_GAME game;
    return &game;
}

// Builds the objects in order of need and fires kcEVENT_INIT last, when all of them exist. After a
// failure the objects made so far stay in their globals for fShutdown to delete, and fRun refuses
// to start, because kcRANDOM is created only once window and renderer have succeeded.
int32_t KC_GAME::fInit(const char* title) {
    if (!kcGAME) {
        pf::fMessageBox(nullptr, __FILE__, "KC_GAME not exist. Need do some kcGAME = KC_GAME::fGetGame();");
        return -1;
    }
    gameName = title ? title : "";

    // Missing, a file or a dangling link: there is nothing to run.
    std::error_code error;
    const std::string resources = (kcFILES ? kcFILES : KC_FILE_SYSTEM::fGetFileSystem())->fGetResourcesDir();
    if (!std::filesystem::is_directory(resources, error)) {
        const std::string text = "The game data folder \"" + resources + "\" is missing or not a folder.";
        pf::fMessageBox(nullptr, "Error", text.c_str());
        return -1;
    }

    kcINPUT = new KC_INPUT;

    kcWINDOW = new KC_WINDOW;
    kcWINDOW->width = windowSize.x;
    kcWINDOW->height = windowSize.y;
    kcWINDOW->fullscreen = fullscreen;
    kcWINDOW->keepAspect = keepAspect;
    // Without a window or a device nothing could be seen or closed: start-up fails.
    if (kcWINDOW->fCreate(gameName.c_str()) != 1) {
        pf::fMessageBox(nullptr, "Error", "The game window could not be opened.");
        return -1;
    }
    fReadDesktopSize(desktopSize.x, desktopSize.y);

    kcRENDER = new KC_RENDER;
    if (kcRENDER->fInit(kcWINDOW->fGetHandle(), 0.1f, 0.0f) != 1) {
        kcWINDOW->fMessageBox("Error", "No graphics device could be started.");
        return -1;
    }
    // Called on the renderer directly: KC_GAME::fSetDisplayMode would return early, as the values
    // equal the stored ones.
    kcRENDER->fSetDisplayMode(windowSize.x, windowSize.y, fullscreen != 0, keepAspect != 0);

    kcTIMER = new KC_TIMER(&kcFRAME_DT);
    kcRANDOM = new KC_RANDOM(0);

    kcSOUND = new KC_SOUND_DEVICE;
    if (kcSOUND->fOpen() != 1)
        kcWINDOW->fMessageBox("Warning",
                              "No sound device has been detected. The game will continue without audio.");

    kcRESOURCES = new KC_RESOURCE_REPOSITORY;

    kcEVENT_RELEASE_RESOURCE = fNewEvent(fReleaseResource, nullptr, nullptr);
    kcEVENT_LOOP_STEP = fNewEvent(fLoopStep, nullptr, nullptr);
    return fFireEvent(kcEVENT_INIT, nullptr);
}

void KC_GAME::fRun() {
    if (!kcINPUT || !kcRENDER || !kcRANDOM) return;
    gStopSound.store(false);
    soundThread = fStartThread(fSoundThread, nullptr);
    // Set before the start event, so a handler may clear it: the loop then makes no pass, yet
    // kcEVENT_LOOP_END still fires.
    running = 1;
    fFireEvent(kcEVENT_LOOP_START, nullptr);
    if (fIsHostDrivenLoop() || fGetPlatform() == 1) return;
    while (fLoopStep() == 1) {
    }
    fFireEvent(kcEVENT_LOOP_END, nullptr);
    fStopSoundThread();
}

int32_t KC_GAME::fLoopStep(void* target, void* sender) {
    KC_GAME* game = kcGAME;
    if (!game || !game->running) return -109;
    game->fUpdate();
    if (!game->running) return -109;
    game->fRender();
    return 1;
}

// Update n of the current second is due at n / updateRateLimit seconds. With a limit of 50 and
// four updates counted, the fifth is due at 0.1 s; at 0.0875 s the gate sleeps 12 ms, dropping the
// fraction, and refuses. The pass still goes on to fRender.
bool KC_GAME::fUpdateGate() {
    updateTime += pacingTimer.fTick();
    if (updateRateLimit == 0) return true;
    const double threshold = 1.0 / updateRateLimit * (updatesThisSecond + 1);
    if (updateTime < threshold) {
        fSleepMs(static_cast<uint32_t>((threshold - updateTime) * 1000.0));
        return false;
    }
    return true;
}

// The update event sees the input gathered by the previous pass. Only then do the key states age
// and new messages come in; in the opposite order a fresh press would already have gone from 1 to
// 2 at the next update event.
int32_t KC_GAME::fUpdate() {
    if (!fUpdateGate()) return 0;
    updatesThisSecond += 1;
    if (updateTime >= 1.0f) {
        updatesPerSecond = updatesThisSecond;
        updateTime = 0.0f;
        updatesThisSecond = 0;
    }
    // Ticked only behind the gate, so the step covers the whole time since the last update that
    // ran.
    if (kcTIMER) kcTIMER->fTick();
    fFireEvent(kcEVENT_UPDATE, nullptr);
    if (kcINPUT) {
        kcINPUT->fNextFrame();
        kcINPUT->fPumpMessages(kcWINDOW);
    }
    return 0;
}

bool KC_GAME::fRenderGate() {
    // The time that really passed: a pass whose update was refused must not count the last
    // update's step again, or frames (and all the draw handler times) outrun the clock.
    renderTime += frameTimer.fTick();
    if (frameRateLimit == 0) return true;
    return renderTime >= 1.0 / frameRateLimit * (framesThisSecond + 1);
}

int32_t KC_GAME::fRender() {
    if (!fRenderGate()) return 0;
    // A frame that cannot begin is not counted while renderTime keeps growing, so the next pass
    // tries again.
    if (!kcRENDER || kcRENDER->fBeginFrame() != 1) return 0;
    framesThisSecond += 1;
    if (renderTime >= 1.0f) {
        framesPerSecond = framesThisSecond;
        renderTime = 0.0f;
        framesThisSecond = 0;
    }
    fFireEvent(kcEVENT_DRAW, nullptr);
    kcRENDER->fEndFrame();
    return 0;
}

void KC_GAME::fSetFrameRate(int32_t perSecond) {
    frameRateLimit = fIsHostDrivenLoop() ? 0 : perSecond;
    // Time and count restart together. If they were kept, a change from 200 to 50 per second after
    // 100 frames would hold back the next frame until 2.02 s.
    renderTime = 0.0f;
    framesThisSecond = 0;
}

void KC_GAME::fSetUpdateRate(int32_t perSecond) {
    updateRateLimit = fIsHostDrivenLoop() ? 0 : perSecond;
    updateTime = 0.0f;
    updatesThisSecond = 0;
}

// Before fInit the globals are null and the values are only stored, for fInit to apply. A call
// that changes nothing returns early, so the window is not placed again.
void KC_GAME::fSetDisplayMode(int32_t width, int32_t height, bool fullscreenMode, bool keepAspectMode) {
    if (windowSize.x == width && windowSize.y == height && (fullscreen != 0) == fullscreenMode &&
        (keepAspect != 0) == keepAspectMode)
        return;
    windowSize = KS_POINT2(width, height);
    fullscreen = fullscreenMode ? 1 : 0;
    keepAspect = keepAspectMode ? 1 : 0;
    if (kcWINDOW) kcWINDOW->fSetMode(width, height, fullscreenMode, keepAspectMode);
    if (kcRENDER) kcRENDER->fSetDisplayMode(width, height, fullscreenMode, keepAspectMode);
}

void KC_GAME::fSetGameName(const char* text) {
    gameName = text ? text : "";
}

void KC_GAME::fSetCompanyName(const char* text) {
    companyName = text ? text : "";
}

// The order matters: the sound thread uses kcSOUND, and the renderer was started on the window's
// handle. kcEVENT_EXIT is kept, since this can run while that event is being fired.
int32_t KC_GAME::fShutdown() {
    fStopSoundThread();
    fDeleteSingleton(kcINPUT);
    fDeleteSingleton(kcRENDER);
    fDeleteSingleton(kcWINDOW);
    fDeleteSingleton(kcTIMER);
    fDeleteSingleton(kcRANDOM);
    fDeleteSingleton(kcSOUND);
    fDeleteSingleton(kcRESOURCES);
    fDeleteSingleton(kcEVENT_RELEASE_RESOURCE);
    fDeleteSingleton(kcEVENT_LOOP_STEP);
    return 1;
}

void KC_GAME::fSetResourcePath(const char* text) {
    KC_FILE_SYSTEM* files = kcFILES ? kcFILES : KC_FILE_SYSTEM::fGetFileSystem();
    files->fSetResourcesDir(files->fGetBaseDir() + (text ? text : ""));
}

std::string KC_GAME::fConfigFolder() const {
    const std::string data = kcFILES ? kcFILES->fGetAppDataDir() : "";
    if (data.empty() || !fIsFolderName(companyName) || !fIsFolderName(gameName)) return "";
    return data + "/" + companyName + "/" + gameName;
}

int32_t KC_GAME::fSaveConfig() {
    const std::string folder = fConfigFolder();
    if (folder.empty()) return -1;
    if (kcFILES->fGetPathKind(folder) == 0) kcFILES->fCreateDirectories(folder);
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("vantoro_settings");
    root.append_attribute("game_name") = gameName.c_str();
    root.append_attribute("company_name") = companyName.c_str();
    root.append_attribute("resolution") = windowSize.fToString();
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_write_bom, pugi::encoding_utf8);
    const std::string bytes = text.str();
    return kcFILES->fWriteFile(folder + "/config.xml", bytes.data(), bytes.size()) == 1 ? 1 : -1;
}

int32_t KC_GAME::fLoadConfig() {
    const std::string folder = fConfigFolder();
    if (folder.empty()) return -1;
    const std::string path = folder + "/config.xml";
    // A missing file is first written from the current settings and then read back, so a first
    // start can also answer 1.
    if (kcFILES->fGetPathKind(path) == 0) fSaveConfig();
    // Unreadable, oversized or corrupt: the settings stay as they are.
    std::string bytes;
    if (pf::ReadRegularFile(path, bytes, VANTORO_CONFIG_FILE_LIMIT) != 0) return -1;
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size())) return -1;
    // Each value is taken only when it is sound: a name that is empty or would leave the settings
    // folder, or a size out of range, keeps the value it had.
    const pugi::xml_node root = document.first_child();
    // An absent attribute reads as empty text, which fIsFolderName refuses. Names taken over here
    // also change the folder of later saves.
    const std::string game = root.attribute("game_name").as_string();
    const std::string company = root.attribute("company_name").as_string();
    if (fIsFolderName(game)) gameName = game;
    if (fIsFolderName(company)) companyName = company;
    // The open window is not touched; fInit uses the new size if it runs later. A refused size
    // does not fail the load.
    fReadResolution(root.attribute("resolution").as_string(), windowSize);
    return 1;
}

// The stored type selects the release call; entries of a type not listed stay in the repository,
// and unknown data is ignored.
int32_t KC_GAME::fReleaseResource(void* target, void* sender) {
    KS_RESOURCE* resource = kcRESOURCES ? kcRESOURCES->fFindByData(sender) : nullptr;
    if (!resource) return 0;
    switch (resource->mType) {
    case KS_RESOURCE::TYPE_TEXTURE:
        kcRESOURCES->fReleaseTexture(static_cast<KS_TEXTURE*>(sender));
        break;
    case KS_RESOURCE::TYPE_XML:
    case KS_RESOURCE::TYPE_RAW:
    case KS_RESOURCE::TYPE_RAW_KEPT:
        kcRESOURCES->fRelease(sender);
        break;
    default:
        break;
    }
    return 0;
}

// kcSOUND is read without a lock. That relies on fInit creating it before fRun starts this thread,
// and on fShutdown deleting it after the thread has ended.
int32_t KC_GAME::fSoundThread(void* argument) {
    while (!gStopSound.load()) {
        if (kcSOUND) kcSOUND->fUpdate();
        fSleepMs(10);
    }
    return 0;
}
