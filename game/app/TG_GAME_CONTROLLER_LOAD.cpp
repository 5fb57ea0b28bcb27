// The game controller's load routine, per-frame work, input routing and shut-down.
#include "game/app/TG_GAME_CONTROLLER.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_LOADER.h"
#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_STORE.h"
#include "core/KC_STRING_TABLE.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_LEADERBOARDS.h"
#include "framework/G_SHOP_CATALOGUE.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_DATA_CHECK.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_STATE.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "game/app/gPlayerList.h"

namespace game {
namespace {

// Fetches the document, hands its root (or the named child of it) to read, releases it; false
// when it is missing.
template <class READ> bool WithDocument(const std::string& name, READ read) {
    // What read returns is ignored, so true says only that the document was there, not that its
    // contents were accepted. The document goes away when this function returns, so read copies
    // what it wants to keep and holds no node past the call.
    const KC_XML_RESOURCE document(name);
    if (!document) return false;
    read(document.fRoot());
    return true;
}

} // namespace

// Runs on the loader thread through fLoadingWork and stops at the first required file that fails,
// leaving its name in loadFailure through fFailLoad. What was loaded before that stays as it is.
// The order matters: the string table comes before the texts looked up in it, and the check of the
// data files comes last because its list is built from the packs and the template player.
bool TG_GAME_CONTROLLER::fLoadAll() {
    const auto Missing = [this](const std::string& name) { return fFailLoad(kcRESOURCES->fFileOf(name)); };
    const std::string folder = fGetSettingsFolder();
    if (!folder.empty()) players->fLoad(folder);

    if (!fonts->fLoadFromXml("data/share/font fonts.xml")) return Missing("data/share/font fonts.xml");
    // The table is handed the node above the root, unlike the other readers here, which get the
    // root or a named child of it.
    if (!WithDocument("strings.xml",
                      [&](pugi::xml_node root) { strings->fLoadFromXml(root.parent(), 1, 2); }))
        return Missing("data/" + fGetLanguage() + " strings.xml");
    heartText = strings->fGetW("m_notification_health");

    const TG_EDITION& edition = fGetEdition();
    if (!WithDocument(edition.player, [&](pugi::xml_node root) { templatePlayer.fLoadFromNode(root); }))
        return Missing(edition.player);

    // The profile becomes the list's current one here; the main thread chooses it for the screen
    // (cursor, video mode, volumes) when the game starts.
    if (edition.default_player && players->fCount() == 0) {
        // Only an empty player list gets a default profile, so a player with saved profiles gains
        // no extra one. A null answer from fAddPlayer leaves the list without a selection and does
        // not stop the load.
        if (TG_PLAYER* profile = fAddPlayer(L"player")) players->fSelect(profile);
    }

    if (fHasInAppStore()) {
        KC_STORE& store = fGetPurchaseManager();
        // A missing product document does not fail the load here: the callbacks stay unset and
        // loading goes on. The lambdas capture nothing and only pass the store's events on to the
        // game's purchase functions.
        if (WithDocument(edition.inapp, [&](pugi::xml_node root) { store.fLoadProducts(root); })) {
            store.beginCallback = [] { fOnPurchaseStart(); };
            store.finishCallback = [](KS_STORE_PRODUCT* product, std::int32_t ok) {
                fOnPurchaseFinish(product, ok);
            };
            store.grantCallback = [](KS_STORE_PRODUCT* product, std::int32_t restored) {
                fOnPurchaseGrant(product, restored);
            };
        }
    }

    // A tutorial kept from an earlier load is reused, so running the routine again does not create
    // a second one.
    if (!tutorial) tutorial = fNewTutorial();
    if (!WithDocument(edition.tutorial, [&](pugi::xml_node root) {
            // The tutorial may be the document's root or a child of it; both layouts end in the
            // same element.
            pugi::xml_node element = std::string(root.name()) == "tutorial" ? root : root.child("tutorial");
            if (tutorial) tutorial->fLoad(element);
        }))
        return Missing(edition.tutorial);

    KC_MUSIC_MANAGER& sound = fGetSound();
    if (!WithDocument("data/share/main/other sound.xml", [&](pugi::xml_node root) {
            sound.fLoadFromXml(std::string(root.name()) == "sound" ? root : root.child("sound"));
        }))
        return Missing("data/share/main/other sound.xml");
    // The two groups are loaded by name after their document has been read; fShutdown releases and
    // clears the same two names.
    sound.fLoad("music");
    sound.fLoad("sounds");

    if (!WithDocument(edition.store, [&](pugi::xml_node root) { storeItems->fLoadFromNode(root); }))
        return Missing(edition.store);
    if (!fGetTrophies().fLoadFromFile(edition.trophies)) return Missing(edition.trophies);
    // The result is not looked at, so leaderboards that cannot be read do not stop the load at
    // this step.
    if (!edition.leaderboard.empty()) fGetLeaderboards().fLoadFromFile(edition.leaderboard);
    // Each pack looks up its title while it is read, so the string table must already be filled.
    if (!fLoadPackDescriptions()) return Missing("data/share/main/other packs_description.xml");
    if (!cursor.fLoadFromFile("data/share/main/other gCursor.xml"))
        return Missing("data/share/main/other gCursor.xml");
    if (!windows->fLoadFromFile(edition.scenes)) return Missing(edition.scenes);
    if (!fLoadPurchaseOverlay()) return fFailLoad("data/data.xml (purchase)");
    return fCheckDataFiles();
}

// Collects the names of the data files in one list and has them checked together, so a broken
// level file is reported during loading and not when the player opens that level. A data file
// added to the load routine belongs in this list too.
bool TG_GAME_CONTROLLER::fCheckDataFiles() {
    const TG_EDITION& edition = fGetEdition();
    std::vector<std::string> files = {"data data.xml",
                                      "data/share/font fonts.xml",
                                      "data/share/main/other sound.xml",
                                      "data/share/main/other gCursor.xml",
                                      "data/share/main/other screen_loading.xml",
                                      "data/share/main/other packs_description.xml",
                                      edition.scenes,
                                      edition.store,
                                      edition.tutorial,
                                      edition.trophies,
                                      edition.player};
    // The edition may name no file of these; the files it names are checked like the others.
    for (const std::string* optional : {&edition.inapp, &edition.ad, &edition.leaderboard})
        if (!optional->empty()) files.push_back(*optional);
    for (const std::string& file : fLevelScreenFiles())
        files.push_back(file);
    for (const auto& pack : packDescriptions.fGetAll()) {
        // Level names come from the template player's progress, the folder from the pack
        // description. A pack the template has no record of adds no files. Folder and file are
        // joined by a space, the form the other resource names here use.
        if (const TG_PACK_PROGRESS* progress = templatePlayer.fFindPack(pack->fGetId()))
            for (const auto& level : progress->levels)
                files.push_back(pack->fGetPath() + " " + level->file);
    }
    const std::string broken = fFindBrokenDataFile(files);
    // An empty name means nothing was broken and gives true without touching loadFailure;
    // otherwise fFailLoad stores the name and its false becomes the result.
    return broken.empty() || fFailLoad(broken);
}

// Returns false in all cases so that a caller can record the failure and leave in one return
// statement. A later call replaces the earlier message.
bool TG_GAME_CONTROLLER::fFailLoad(const std::string& file) {
    loadFailure = "The game data file " + file + " is missing or broken.";
    return false;
}

bool TG_GAME_CONTROLLER::fLoadPackDescriptions() {
    return packDescriptions.fLoadFromFile("data/share/main/other packs_description.xml");
}

bool TG_GAME_CONTROLLER::fLoadWindows() {
    windows->fUnloadAll(false);
    cursor.fLoadTexture();
    // fUnloadWindows walks the same fStartupWindows list, so a window added there is both loaded
    // and unloaded.
    for (const std::string& name : fStartupWindows())
        windows->fLoadWindow(name);
    return true;
}

bool TG_GAME_CONTROLLER::fUnloadWindows() {
    for (const std::string& name : fStartupWindows())
        windows->fUnloadWindow(name);
    return true;
}

// The loader's work function: 1 on success, -112 on failure. Progress is set to 100 on the failing
// paths as well as on the good one. The values between are fixed marks after each stage, not
// measured amounts.
std::int32_t fLoadingWork(KOR::KC_LOADER* loader) {
    TG_GAME_CONTROLLER& controller = fGetController();
    loader->fSetProgress(10);
    if (!controller.fLoadAll()) {
        loader->fSetProgress(100);
        return -112;
    }
    loader->fSetProgress(40);
    // An existing level screen is kept, so a second run does not lose the first object. The
    // controller gets a plain pointer; gLevelScreen remains the owner.
    if (gLevelScreen == nullptr) gLevelScreen = fNewLevelScreen();
    controller.fSetGameplay(gLevelScreen);
    if (!controller.fLoadWindows()) {
        loader->fSetProgress(100);
        return -112;
    }
    loader->fSetProgress(70);
    fGetWindowManager().fRefreshAll();
    controller.fShowTitle();
    loader->fSetProgress(100);
    return 1;
}

// A running purchase freezes the rest of the game: level, tutorial, windows, trophy popups and the
// heart countdown stand still while only the purchase animation moves. Hearts lose nothing by it,
// because TG_HEART_TIMER::fRefresh works from wall-clock spend times.
int TG_GAME_CONTROLLER::fUpdate() {
    if (purchaseRunning) {
        purchaseAnimation.fUpdate();
        return 1;
    }
    if (gameplay != nullptr) {
        gameplay->fUpdate();
        if (tutorial != nullptr) tutorial->fUpdate();
    }
    windows->fUpdate();
    fUpdateTrophyPopups();
    if (currentPlayer != nullptr) currentPlayer->fTickHearts();
    return 1;
}

// Draws from back to front: level, its tutorial, windows, cursor. The purchase overlay comes last
// and so lies over the cursor too. A level screen that is not loaded is skipped here, although
// fUpdate still updates it.
void TG_GAME_CONTROLLER::fDraw() {
    if (gameplay != nullptr && gameplay->loaded) {
        gameplay->fDraw();
        if (tutorial != nullptr) tutorial->fDraw();
    }
    windows->fDraw();
    cursor.fDraw();
    if (purchaseRunning) {
        purchaseBackground.fDraw();
        purchaseAnimation.fDraw();
    }
}

// A paused level lies under a window that has the input (the pause menu, the shop, a question),
// and so does its tutorial.
bool TG_GAME_CONTROLLER::fTutorialTakesInput() const {
    // The null tests also protect the mouse handlers, which call the tutorial after this check
    // without testing the pointer themselves.
    return tutorial != nullptr && gameplay != nullptr && gameplay->loaded && !gameplay->paused;
}

// Nobody consumes a mouse event: level screen, tutorial and windows each get it in turn. During a
// purchase it is dropped before any of them sees it.
int TG_GAME_CONTROLLER::fOnMouseMove() {
    if (purchaseRunning) return 1;
    if (gameplay != nullptr) {
        gameplay->fOnMouseMove();
        if (fTutorialTakesInput()) tutorial->fOnMouseMove();
    }
    windows->fOnMouseMove();
    return 1;
}

int TG_GAME_CONTROLLER::fOnMouseUp(int button) {
    if (purchaseRunning) return 1;
    if (gameplay != nullptr) {
        gameplay->fOnMouseUp(button);
        // Tested after the level screen has handled the release, so if that release pauses the
        // level, the tutorial no longer receives it.
        if (fTutorialTakesInput()) tutorial->fOnMouseUp(button);
    }
    windows->fOnMouseUp(button);
    return 1;
}

int TG_GAME_CONTROLLER::fOnMouseDown(int button) {
    if (purchaseRunning) return 1;
    if (gameplay != nullptr) {
        // On a press the tutorial goes first, the reverse of move and release, so it sees the
        // level before the press has changed anything there.
        if (fTutorialTakesInput()) tutorial->fOnMouseDown(button);
        gameplay->fOnMouseDown(button);
    }
    windows->fOnMouseDown(button);
    return 1;
}

void TG_GAME_CONTROLLER::fShutdown() {
    cursor.fUnloadTexture();
    fUnloadLevel();
    fUnloadGameplayTextures();
    fUnloadWindows();
    // The startup windows have been unloaded by name; this call covers the whole manager, with
    // true where fLoadWindows passes false.
    windows->fUnloadAll(true);
    fonts->fReleaseTextures();
    if (fHasInAppStore()) {
        purchaseBackground.fUnloadTexture();
        purchaseAnimation.fUnloadTexture();
    }
    KC_MUSIC_MANAGER& sound = fGetSound();
    sound.fRelease("music");
    sound.fRelease("sounds");
    sound.fClear("music");
    sound.fClear("sounds");
    // Saving is the last step, so nothing above may discard data that still has to be written.
    fSave();
}

} // namespace game
