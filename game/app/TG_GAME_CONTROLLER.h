// The game controller: the one object through which the screens change. It opens and closes the
// windows by name, starts, restarts and leaves levels on the level screen, chooses the current
// profile, spends hearts, saves, plays music and sounds, grants purchases and pays and shows
// trophies; it runs the load routine and then the per-frame update, drawing and input routing.
// It owns the template profile, the pack descriptions, the tutorial, the game cursor and the
// purchase overlay; it points at the level screen (owned by game::gLevelScreen) and at the shared
// managers. One instance, game::fGetController. The load routine runs on the loader thread while
// the main thread touches nothing of it; everything else runs on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/KC_AD_MANAGER.h"
#include "core/KC_STORE.h"
#include "framework/G_ANIMATION.h"
#include "framework/G_CALLBACK.h"
#include "framework/G_CURSOR.h"
#include "framework/G_SPRITE.h"
#include "game/app/TG_PACK_DESCRIPTION.h"
#include "game/app/TG_PLAYER.h"
#include "game/app/TG_SEAMS.h"

class G_WINDOW_MANAGER;
class KC_FONT_LIBRARY;
class KC_STRING_TABLE;

namespace KOR {
class KC_LOADER;
}

namespace KOR_GF {
class gPlayerList;
class G_SHOP_CATALOGUE;
class G_SHOP_ENTRY;
class G_TROPHY;
} // namespace KOR_GF

namespace game {

// Receives advertising notifications; no provider exists here, so nothing ever calls it.
class cAdDelegate : public KOR::KC_AD_DELEGATE {
public:
    void fOnAdLoaded(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) override;
    void fOnAdClosed(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) override;
    void fOnAdFailed(KC_AD_MANAGER* manager, KS_AD_PLACEMENT* placement) override;
};

class TG_GAME_CONTROLLER {
public:
    // Windows opened by the load routine, in this order.
    static const std::vector<std::string>& fStartupWindows();

    TG_GAME_CONTROLLER();
    ~TG_GAME_CONTROLLER();
    TG_GAME_CONTROLLER(const TG_GAME_CONTROLLER&) = delete;
    TG_GAME_CONTROLLER& operator=(const TG_GAME_CONTROLLER&) = delete;

    // Screens by window name. A name the scenes list lacks does nothing.
    void fShowTitle();
    void fCloseTitle();
    void fShowOptions();
    void fShowTrophies();
    void fCloseTrophyScreen(bool immediate);
    // Back, Packs_Menu, and Sumie, Stars and (in editions with hearts) Heart where they exist.
    void fShowPackBars();
    void fShowPacks();
    void fShowLevels(std::int32_t packId, bool immediate);
    void fClosePackScreens();
    // The callback goes to the hide-done of the first of Sumie, Stars, Heart and Packs_Menu that
    // was open; nowhere when none was.
    void fCloseLevelScreens(void* owner, KOR_GF::G_CALLBACK_FN callback);

    // The level screen; operations on it do nothing (or answer false) while there is none.
    void fSetGameplay(TG_LEVEL_SCREEN* levelScreen) { gameplay = levelScreen; }
    TG_LEVEL_SCREEN* fGetGameplay() const { return gameplay; }
    // Loads level levelId of pack packId; false when the pack, the template's level or the level
    // file is missing. A level screen that cannot load the level says why (kcMESSAGE, naming the
    // file) in a message box.
    bool fStartLevel(std::int32_t levelId, std::int32_t packId);
    // A level that no longer loads is reported as fStartLevel does, and the level list opens.
    void fRestartLevel();
    void fStartTutorialForLevel();
    void fUnloadLevel();
    bool fLoadGameplayTextures();
    bool fUnloadGameplayTextures();
    void fPauseGameplay();
    void fResumeGameplay();
    void fSendGameplayEvent(const std::string& event, const std::string& productKey);
    void fBlockControls(bool cells, bool hint, bool tool, bool store, bool reset);
    void fOfferSecondChance();
    void fGrantSecondChance();

    TG_PLAYER& fGetTemplatePlayer() { return templatePlayer; }
    const TG_PACK_DESCRIPTION* fGetCurrentPack() const { return currentPack; }
    // The template profile's record of the level last started, or null.
    TG_LEVEL_PROGRESS* fGetCurrentLevel() const { return currentLevel; }
    // The current profile, pack and level: what the level screen starts a level with.
    TG_LEVEL_START fCurrentLevelStart() const { return {currentPlayer, currentPack, currentLevel}; }
    // Ids compare as 16-bit values: 65537 finds pack 1.
    const TG_PACK_DESCRIPTION* fFindPack(std::int32_t packId) const;
    void fSelectPack(std::int32_t packId);
    const TG_PACK_DESCRIPTIONS& fGetPackDescriptions() const { return packDescriptions; }
    TG_PACK_DESCRIPTIONS& fGetPackDescriptions() { return packDescriptions; }

    // Profiles. fSelectPlayer sets the cursor, the video mode, the volumes and the trophies' got
    // flags for the profile (or none) and makes it the list's current one.
    void fSelectPlayer(TG_PLAYER* profile);
    TG_PLAYER* fGetCurrentPlayer() const { return currentPlayer; }
    // A copy of the template with that name, added to the list; null when the name is taken.
    TG_PLAYER* fCreatePlayer(const std::wstring& name);
    // players.save, then the settings document. Nothing is written (false) until loading has read
    // players.save and the game has started; false when a file could not be written.
    bool fSave();
    void fSetSaveEnabled(bool enabled) { saveEnabled = enabled; }
    bool fIsSaveEnabled() const { return saveEnabled; }
    // In editions with hearts, one heart of the current profile, then a save; false when none was
    // spent.
    bool fSpendHeart();
    // The catalogue entry of that name the current profile can still get, or null.
    const KOR_GF::G_SHOP_ENTRY* fFindStoreItem(const std::string& key) const;

    // Music group "music" and sound group "sounds".
    void fPlayMusicTrack(const std::string& track);
    void fPlaySound(const std::string& track);
    void fPlaySoundEx(const std::string& track, float delay);
    void fStartMusic();

    // Texts of the pack pager: the stars that open the pack; the current profile's stars in it
    // over three per level ("12/30"). Empty when the pack (or the profile's record) is missing.
    std::wstring fPackStarsToPassText(std::int32_t packId) const;
    std::wstring fPackStarsText(std::int32_t packId) const;
    std::wstring fGetHeartText() const { return heartText; }
    // Why the load routine stopped, naming the file; empty while nothing failed. Read it on the main
    // thread after the routine has returned.
    const std::string& fGetLoadFailure() const { return loadFailure; }

    // The load routine's parts (loader thread). Each false means a required file is missing;
    // fGetLoadFailure then names it.
    bool fLoadAll();
    // Every file the data tree names, from the edition's files, the start-up's documents, the level
    // screen's files and every pack's level files on, is there and reads (fFindBrokenDataFile);
    // false with fGetLoadFailure naming the first that does not.
    bool fCheckDataFiles();
    bool fLoadPackDescriptions();
    bool fLoadWindows();
    bool fUnloadWindows();

    // Per frame in the game phase, update first; input routed to the tutorial (while its level
    // runs unpaused), the level screen and the windows. Every answer is 1.
    int fUpdate();
    void fDraw();
    int fOnMouseMove();
    int fOnMouseUp(int button);
    int fOnMouseDown(int button);
    // Unloads the cursor, the level, the windows, fonts, the overlay and the sounds, then saves.
    void fShutdown();

    // Purchase overlay: while it runs only its animation moves, input is swallowed and it is
    // drawn over everything.
    bool fLoadPurchaseOverlay();
    void fStartPurchaseOverlay();
    void fStopPurchaseOverlay();
    bool fIsPurchaseRunning() const { return purchaseRunning; }
    KC_AD_MANAGER& fGetAdManager() { return adManager; }

    // Trophies: got flags rebuilt from a profile (nothing paid); whether every counted trophy is
    // got; a trophy just got is paid and queued for its pop-up (then "tr_all_trophy" is tried);
    // one pop-up at a time once the delay has run out.
    void fEvaluateTrophies(TG_PLAYER* profile);
    bool fAllTrophiesOwned() const;
    void fOnTrophyGot(KOR_GF::G_TROPHY* trophy);
    void fUpdateTrophyPopups();
    // The pop-up's show-begin and hide-done callbacks over a running level: pause, then resume
    // the level screen; each clears itself.
    void fOnTrophyPopupShown();
    void fOnTrophyPopupClosed();
    void fSubmitLeaderboards();
    void fSetTrophyPopupDelay(float seconds) { trophyPopupDelay = seconds; }
    float fGetTrophyPopupDelay() const { return trophyPopupDelay; }
    // Newest first; the pop-up takes the back.
    const std::vector<KOR_GF::G_TROPHY*>& fGetTrophyQueue() const { return trophyQueue; }

    G_CURSOR& fGetCursor() { return cursor; }
    TG_TUTORIAL_BASE* fGetTutorial() const { return tutorial.get(); }
    // The load routine makes it with fNewTutorial when none is set.
    void fSetTutorial(std::unique_ptr<TG_TUTORIAL_BASE> newTutorial) { tutorial = std::move(newTutorial); }

    // Every heart of the profile back at once; the refill timer stops.
    void fRefillHearts(TG_PLAYER* profile);
    // A second chance paid for: the lost level goes on and the heart its loss spent comes back.
    void fGiveSecondChance(TG_PLAYER* profile);

private:
    bool fTutorialTakesInput() const;
    // fCreatePlayer without choosing the profile for the screen: the list may make it its current
    // one. The load routine's way, on the loader thread.
    TG_PLAYER* fAddPlayer(const std::wstring& name);
    // Sets the load failure naming the file; false.
    bool fFailLoad(const std::string& file);
    // The current pack's folder, a blank and the current level's file; empty without them.
    std::string fCurrentLevelFile() const;
    // A message box with the level screen's reason (kcMESSAGE), or naming the level file.
    void fReportLevelFailure(const std::string& file);

    G_CURSOR cursor;
    TG_PLAYER templatePlayer;
    TG_PLAYER* currentPlayer = nullptr;
    float trophyPopupDelay = 0.0f;
    std::vector<KOR_GF::G_TROPHY*> trophyQueue;
    const TG_PACK_DESCRIPTION* currentPack = nullptr;
    TG_LEVEL_PROGRESS* currentLevel = nullptr;
    TG_PACK_DESCRIPTIONS packDescriptions;
    std::unique_ptr<TG_TUTORIAL_BASE> tutorial;
    std::wstring heartText;
    TG_LEVEL_SCREEN* gameplay = nullptr;
    G_WINDOW_MANAGER* windows;
    KOR_GF::gPlayerList* players;
    KC_FONT_LIBRARY* fonts;
    KC_STRING_TABLE* strings;
    KOR_GF::G_SHOP_CATALOGUE* storeItems;
    bool purchaseRunning = false;
    KOR_GF::G_ANIMATION purchaseAnimation;
    KOR_GF::G_SPRITE purchaseBackground;
    KC_AD_MANAGER adManager;
    cAdDelegate adDelegate;
    bool saveEnabled = false;
    std::string loadFailure;
};

TG_GAME_CONTROLLER& fGetController();

// The load routine on the loader thread: progress 10, 40, 70, 100; 1, or -112 when a required
// file is missing.
std::int32_t fLoadingWork(KOR::KC_LOADER* loader);

// The purchase service's callbacks: start, grant (the product), finish (the product, succeeded).
void fOnPurchaseStart();
void fOnPurchaseGrant(KS_STORE_PRODUCT* product, std::int32_t restored);
void fOnPurchaseFinish(KS_STORE_PRODUCT* product, std::int32_t succeeded);

} // namespace game
