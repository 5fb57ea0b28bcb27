// The game controller: screen flow, levels, profiles, sounds and the pack pager's texts.
#include "game/app/TG_GAME_CONTROLLER.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_EVENT.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_SHOP_CATALOGUE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_ENTRY.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_SAVE_NOTICES.h"
#include "game/app/gPlayerList.h"

namespace game {

// Moves the game between screens by showing and hiding windows by name, and passes level
// operations on to the level screen. A level start runs from the pack description through the
// template profile's level record to a file name; currentPack and currentLevel then stay set for
// restart, tutorial and failure report. Two records of the current profile exist, currentPlayer
// here and the one in players; fSelectPlayer brings them in step and carries the profile's
// settings to cursor, sound, trophies and windows. fSave writes only once saving has been enabled.
const std::vector<std::string>& TG_GAME_CONTROLLER::fStartupWindows() {
    static const std::vector<std::string> names = {"Title",        "Title_Top", "Options",
                                                   "Confirm_Exit", "Players",   "Packs",
                                                   "Packs_Menu",   "Trophy",    "Levels"};
    return names;
}

TG_GAME_CONTROLLER::TG_GAME_CONTROLLER()
    : windows(&fGetWindowManager()), players(&fGetPlayerList()), fonts(&fGetFonts()), strings(&fGetStrings()),
      storeItems(&fGetStoreItems()) {}

TG_GAME_CONTROLLER::~TG_GAME_CONTROLLER() = default;

TG_GAME_CONTROLLER& fGetController() {
    static TG_GAME_CONTROLLER controller;
    return controller;
}

// ---- windows ----

void TG_GAME_CONTROLLER::fShowTitle() {
    windows->fShow("Title");
    windows->fShow("Title_Top");
}

void TG_GAME_CONTROLLER::fCloseTitle() {
    windows->fHide("Title", true);
    windows->fHide("Title_Top", true);
}

void TG_GAME_CONTROLLER::fShowOptions() {
    windows->fShow("Options");
}

void TG_GAME_CONTROLLER::fShowTrophies() {
    windows->fRefreshAll();
    windows->fShow("Trophy_Title");
    windows->fShow("Trophy");
}

void TG_GAME_CONTROLLER::fCloseTrophyScreen(bool immediate) {
    windows->fHide("Trophy_Title", immediate);
    windows->fHide("Trophy", immediate);
}

void TG_GAME_CONTROLLER::fShowPackBars() {
    windows->fShow("Back", true);
    windows->fShow("Packs_Menu", true);
    if (windows->fFind("Sumie") != nullptr) windows->fShow("Sumie", true);
    if (windows->fFind("Stars") != nullptr) windows->fShow("Stars", true);
    if (fGetEdition().heart && windows->fFind("Heart") != nullptr) windows->fShow("Heart", true);
}

void TG_GAME_CONTROLLER::fShowPacks() {
    adManager.fShow("pellowick_fs");
    fShowPackBars();
    windows->fShow("Pack_Title", true);
    windows->fShow("Packs", true);
}

// The bars open at once whatever immediate says; it governs only the title and the list.
void TG_GAME_CONTROLLER::fShowLevels(std::int32_t packId, bool immediate) {
    fShowPackBars();
    windows->fShow("Level_Title", immediate);
    // Without a Levels window the pack is not selected either. The list gets the profile's
    // progress for the pack, or null when there is no profile, while fSelectPack picks the
    // description.
    if (auto* list = windows->fShow<TG_LEVEL_LIST>("Levels", immediate)) {
        TG_PLAYER* profile = players->fGetCurrent();
        list->fSetPack(profile != nullptr ? profile->fFindPack(packId) : nullptr);
        fSelectPack(packId);
    }
}

namespace {
// The order counts in fCloseLevelScreens, which gives its callback to the first open bar in it.
// Packs and Pack_Title are not in the list, so closing these leaves them alone.
const char* const kPackScreens[] = {"Back", "Level_Title", "Levels", "Sumie", "Stars", "Heart", "Packs_Menu"};
}

void TG_GAME_CONTROLLER::fClosePackScreens() {
    for (const char* name : kPackScreens)
        windows->fHide(name, true);
}

void TG_GAME_CONTROLLER::fCloseLevelScreens(void* owner, KOR_GF::G_CALLBACK_FN callback) {
    bool callbackSet = false;
    for (const char* name : kPackScreens) {
        KOR_GF::G_WINDOW* hidden = windows->fHide(name, true);
        const std::string text = name;
        const bool bar = text == "Sumie" || text == "Stars" || text == "Heart" || text == "Packs_Menu";
        // callbackSet keeps the callback on one window, or it would run once for each open bar.
        // With Sumie closed and Stars open, Stars carries it and Heart and Packs_Menu do not.
        if (hidden != nullptr && bar && !callbackSet) {
            hidden->fSetEventCallback(KOR_GF::G_WINDOW::ON_HIDE_DONE, owner, callback);
            callbackSet = true;
        }
    }
}

// ---- the level ----

bool TG_GAME_CONTROLLER::fStartLevel(std::int32_t levelId, std::int32_t packId) {
    // Cleared first, so a start that stops before the lookup leaves no level of an earlier start
    // behind.
    currentLevel = nullptr;
    if (gameplay == nullptr) return false;
    fSelectPack(packId);
    if (currentPack == nullptr) return false;
    // Looks under the id of the pack that was found, not under packId: 65537 selects pack 1, and
    // the level is then sought in pack 1.
    currentLevel = templatePlayer.fFindLevel(currentPack->fGetId(), levelId);
    if (currentLevel == nullptr) return false;
    const std::string file = fCurrentLevelFile();
    // Emptied so that whatever stands there after a failed load comes from this load;
    // fReportLevelFailure shows it as the reason.
    kcMESSAGE.clear();
    if (!gameplay->fLoadLevelFor(file, fCurrentLevelStart())) {
        fReportLevelFailure(file);
        return false;
    }
    fLoadGameplayTextures();
    // All five blocks are lifted before the tutorial starts, so none is carried over from an
    // earlier level.
    fBlockControls(false, false, false, false, false);
    fStartTutorialForLevel();
    fPlaySound("levelshow");
    return true;
}

void TG_GAME_CONTROLLER::fRestartLevel() {
    if (gameplay == nullptr) return;
    const std::string file = fCurrentLevelFile();
    kcMESSAGE.clear();
    gameplay->fRestart();
    if (!gameplay->loaded) {
        // Its file went bad while it was played: back to the level list.
        fReportLevelFailure(file);
        if (currentPack != nullptr) fShowLevels(currentPack->fGetId(), true);
        return;
    }
    fStartTutorialForLevel();
}

std::string TG_GAME_CONTROLLER::fCurrentLevelFile() const {
    return currentPack != nullptr && currentLevel != nullptr
               ? currentPack->fGetPath() + " " + currentLevel->fGetFile()
               : std::string();
}

// Both callers empty kcMESSAGE before the load; text left from elsewhere would be shown as the
// reason. When it is empty, the message names the file, by its plain resource name if there is no
// repository.
void TG_GAME_CONTROLLER::fReportLevelFailure(const std::string& file) {
    const std::string path = kcRESOURCES != nullptr ? kcRESOURCES->fFileOf(file) : file;
    const std::string reason = kcMESSAGE.empty() ? "the level file " + path + " did not load" : kcMESSAGE;
    fShowMessage("The level could not be opened: " + reason + ".");
}

// Starts and restarts both come here, so the tutorial begins again until the profile has passed
// it. Without a profile it runs too, and -1 stands for no pack.
void TG_GAME_CONTROLLER::fStartTutorialForLevel() {
    if (gameplay == nullptr || tutorial == nullptr) return;
    const TG_PLAYER* profile = players->fGetCurrent();
    if (profile != nullptr && profile->fGetPassedTutorial()) return;
    tutorial->fStartOn(*gameplay, currentPack != nullptr ? currentPack->fGetId() : -1);
}

void TG_GAME_CONTROLLER::fUnloadLevel() {
    if (gameplay == nullptr) return;
    gameplay->fUnloadLevel();
    if (tutorial != nullptr) tutorial->fStop();
    if (fGetEdition().free) adManager.fShow("pellowick_fs");
}

bool TG_GAME_CONTROLLER::fLoadGameplayTextures() {
    if (gameplay != nullptr) gameplay->fLoadTextures();
    return true;
}

bool TG_GAME_CONTROLLER::fUnloadGameplayTextures() {
    if (gameplay != nullptr) gameplay->fUnloadTextures();
    if (tutorial != nullptr) tutorial->fHide();
    return true;
}

void TG_GAME_CONTROLLER::fPauseGameplay() {
    if (gameplay != nullptr) gameplay->fPause();
}

void TG_GAME_CONTROLLER::fResumeGameplay() {
    if (gameplay != nullptr) gameplay->fResume();
}

void TG_GAME_CONTROLLER::fSendGameplayEvent(const std::string& event, const std::string& productKey) {
    if (gameplay != nullptr) gameplay->fOnEvent(event, productKey);
}

void TG_GAME_CONTROLLER::fBlockControls(bool cells, bool hint, bool tool, bool store, bool reset) {
    if (gameplay != nullptr) gameplay->fBlockControls(cells, hint, tool, store, reset);
}

void TG_GAME_CONTROLLER::fOfferSecondChance() {
    if (gameplay != nullptr) gameplay->fOfferSecondChance();
}

void TG_GAME_CONTROLLER::fGrantSecondChance() {
    if (gameplay != nullptr) gameplay->fGrantSecondChance();
}

// The cast drops the upper bits, so -1 asks for id 65535 and not for no pack.
const TG_PACK_DESCRIPTION* TG_GAME_CONTROLLER::fFindPack(std::int32_t packId) const {
    return packDescriptions.fFind(static_cast<std::uint16_t>(packId));
}

// An unknown id leaves currentPack null instead of keeping the last choice; currentLevel is not
// touched.
void TG_GAME_CONTROLLER::fSelectPack(std::int32_t packId) {
    currentPack = fFindPack(packId);
}

// ---- profiles ----

void TG_GAME_CONTROLLER::fSelectPlayer(TG_PLAYER* profile) {
    currentPlayer = profile;
    cursor.fSetVisible(profile == nullptr || profile->fGetGameCursor() ? 1 : 0);
    // fApplyVideoMode uses kcGAME without a check, so it is skipped while there is none.
    if (kcGAME != nullptr) fApplyVideoMode();
    const TG_PLAYER& volumes = profile != nullptr ? *profile : templatePlayer;
    fGetSound().fSetVolume("music", volumes.fGetMusicVolume());
    fGetSound().fSetVolume("sounds", volumes.fGetSoundVolume());
    fEvaluateTrophies(profile);
    // Hearts that came back while the profile was away arrive, and a missing one sets off.
    if (profile != nullptr) profile->fGetHeartTimer().fRefresh();
    players->fSelect(profile);
    windows->fRefreshAll();
}

TG_PLAYER* TG_GAME_CONTROLLER::fAddPlayer(const std::wstring& name) {
    std::unique_ptr<TG_PLAYER> profile = templatePlayer.fClone();
    profile->fSetName(name);
    // Taken before fAdd, which gets the owning pointer by reference and can empty it. When fAdd
    // refuses, the copy is destroyed on return and null goes back.
    TG_PLAYER* added = profile.get();
    return players->fAdd(profile) ? added : nullptr;
}

TG_PLAYER* TG_GAME_CONTROLLER::fCreatePlayer(const std::wstring& name) {
    TG_PLAYER* added = fAddPlayer(name);
    // The list makes a lone profile its current one; the controller follows it.
    if (added != nullptr && players->fGetCurrent() == added && currentPlayer != added) fSelectPlayer(added);
    return added;
}

bool TG_GAME_CONTROLLER::fSave() {
    if (!saveEnabled) return false;
    // Without a folder nothing can be saved; the player was told at the start.
    const std::string folder = fGetSettingsFolder();
    if (folder.empty()) return false;
    TG_SAVE_FAILURE failures[2];
    int failed = 0;
    // A failed players file does not stop the settings from being written: both are tried, and
    // failed is at once the count and the next free place in failures.
    if (!players->fSave(folder)) failures[failed++] = {players->fGetFailedFile(), players->fGetSaveError()};
    int reason = 0;
    if (!fSaveSettings(&reason)) failures[failed++] = {folder + kSETTINGS_FILE_NAME, reason};
    fTellSaveFailures(failures, failed);
    return failed == 0;
}

bool TG_GAME_CONTROLLER::fSpendHeart() {
    if (!fGetEdition().heart || currentPlayer == nullptr) return false;
    if (!currentPlayer->fGetHeartTimer().fSpend()) return false;
    // The save's answer is not used: the heart is spent even when the write fails.
    fSave();
    return true;
}

// The count the profile already holds goes to the catalogue, which decides whether another can be
// had. Without a profile there is nothing to find.
const KOR_GF::G_SHOP_ENTRY* TG_GAME_CONTROLLER::fFindStoreItem(const std::string& key) const {
    const TG_PLAYER* profile = players->fGetCurrent();
    if (profile == nullptr) return nullptr;
    return storeItems->fFindAvailable(key, profile->fGetItemCount(key));
}

// ---- sound ----

void TG_GAME_CONTROLLER::fPlayMusicTrack(const std::string& track) {
    fGetSound().fPlayTrack("music", track);
}

void TG_GAME_CONTROLLER::fPlaySound(const std::string& track) {
    fGetSound().fPlayTrack("sounds", track);
}

void TG_GAME_CONTROLLER::fPlaySoundEx(const std::string& track, float delay) {
    fGetSound().fPlayTrackDelayed("sounds", track, delay);
}

void TG_GAME_CONTROLLER::fStartMusic() {
    fGetSound().fPlay("music", 2.5f);
}

// ---- pack pager texts ----

std::wstring TG_GAME_CONTROLLER::fPackStarsToPassText(std::int32_t packId) const {
    const TG_PACK_DESCRIPTION* pack = fFindPack(packId);
    return pack != nullptr ? std::to_wstring(pack->stars2pass) : std::wstring();
}

std::wstring TG_GAME_CONTROLLER::fPackStarsText(std::int32_t packId) const {
    const TG_PLAYER* profile = players->fGetCurrent();
    if (profile == nullptr) return std::wstring();
    TG_PACK_PROGRESS* pack = profile->fFindPack(packId);
    if (pack == nullptr) return std::wstring();
    const std::int32_t stars = pack->fSumStars();
    // The total comes from the profile's own record, at three stars a level: 7 stars in a pack of
    // 4 levels read "7/12".
    return std::to_wstring(stars) + L"/" +
           std::to_wstring(3 * static_cast<std::int32_t>(pack->levels.size()));
}

// ---- advertising: no provider calls these here ----

void cAdDelegate::fOnAdLoaded(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) {
    if (manager == nullptr || placement == nullptr || placement->provider != 2) return;
    manager->fIsLoaded("flurry_top");
    manager->fIsLoaded("apple_top");
}

void cAdDelegate::fOnAdClosed(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) {
    if (manager == nullptr || placement == nullptr || placement->provider != 2) return;
    manager->fFindPlacement("apple_top");
    manager->fFindPlacement("flurry_top");
    manager->fFindPlacement("pellowick_fs");
    manager->fShow("apple_top");
}

// Reacts to provider 0, unlike the two above, which react to provider 2, and then asks for
// flurry_top to be shown.
void cAdDelegate::fOnAdFailed(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) {
    if (manager == nullptr || placement == nullptr || placement->provider != 0) return;
    manager->fIsLoaded("apple_top");
    manager->fShow("flurry_top");
}

} // namespace game
