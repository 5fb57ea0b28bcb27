// The controller's screen flow, levels, input routing and profiles, with a logging level screen
// and tutorial and plain windows in the game's window manager.
#include "game/app/TG_GAME_CONTROLLER.h"

#include "tests/game/app/controller_test_support.h"

#include "game/app/gPlayerList.h"

#include <gtest/gtest.h>

namespace {

// Drives one controller through its screens, level starts, input and profiles, and checks the
// outcome by the names of the open windows and by a call log. The fixture registers plain windows
// under these names and gives the controller three pack descriptions and a template player. The
// fake level screen and the fake tutorial write to the same log, so the order of calls across both
// can be compared. The window manager and the player list are reached through global accessors, so
// windows are closed and profiles removed when a test is done with them.
const char* const kWindows[] = {"Title",      "Title_Top",  "Options",     "Trophy_Title", "Trophy",
                                "Back",       "Packs_Menu", "Sumie",       "Stars",        "Heart",
                                "Pack_Title", "Packs",      "Level_Title", "Levels"};

std::vector<std::string> OpenWindows() {
    std::vector<std::string> names;
    for (KOR_GF::G_WINDOW* window : game::fGetWindowManager().fGetOpenWindows())
        names.push_back(window->fGetName());
    // Sorted, so that an expected list can be written alphabetically whatever order the manager
    // keeps its windows in.
    std::sort(names.begin(), names.end());
    return names;
}

class Controller : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kWindows)
            fEnsureGameWindow(name, "_typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\"");
        Settle();
        // Packs 0, 1 and 5 are described here, but the template below holds only 0 and 1. Pack 5
        // therefore passes the description lookup in fStartLevel and fails at the template.
        fLoadPacks(controller.fGetPackDescriptions(),
                   "<p id=\"0\" key=\"a\" stars2pass=\"0\" price=\"0\" path=\"data/share/levels/pack01\"/>"
                   "<p id=\"1\" key=\"b\" stars2pass=\"12\" price=\"0\" path=\"data/share/levels/pack02\"/>"
                   "<p id=\"5\" key=\"c\" stars2pass=\"0\" price=\"0\" path=\"data/share/levels/pack06\"/>");
        pugi::xml_document doc;
        doc.load_string("<player name=\"template\"><packs>"
                        "<pack id=\"0\"><level id=\"1\" file=\"level01.xml\"/></pack>"
                        "<pack id=\"1\"><level id=\"1\" file=\"level01.xml\"/><level id=\"2\" "
                        "file=\"level02.xml\"/></pack>"
                        "</packs></player>");
        controller.fGetTemplatePlayer().fLoadFromNode(doc.document_element());
    }
    void TearDown() override {
        game::fGetWindowManager().fHideAll();
        Settle();
    }
    // Lets the open windows run their instant transitions to the end; an update pass lets one
    // closed window go.
    static void Settle() {
        // Twenty passes exceed the fourteen names in kWindows, so even closing all of them at once
        // comes to an end.
        for (int i = 0; i < 20; ++i)
            game::fGetWindowManager().fUpdate();
    }

    // The order of these members matters: level is built from log, and controller, declared last,
    // is destroyed first, while the level screen it was given by pointer still exists.
    APP_WORLD world;
    CALL_LOG log;
    FAKE_LEVEL level{log};
    game::TG_GAME_CONTROLLER controller;
};

TEST_F(Controller, OpensAndClosesTheScreensByName) {
    controller.fShowTitle();
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Title", "Title_Top"}));
    controller.fCloseTitle();
    // A closed window leaves the open list only during updates, so the list is read after
    // settling.
    Settle();
    EXPECT_TRUE(OpenWindows().empty());

    // Without hearts in the edition the bar never shows Heart, though the window exists.
    controller.fShowPacks();
    EXPECT_EQ(OpenWindows(),
              (std::vector<std::string>{"Back", "Pack_Title", "Packs", "Packs_Menu", "Stars", "Sumie"}));
    // Closes just the bar around the list (Back, Packs_Menu, Stars, Sumie); the pack list and its
    // title stay open.
    controller.fClosePackScreens();
    Settle();
    EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Pack_Title", "Packs"}));

    controller.fShowLevels(65537, true);
    Settle();
    EXPECT_EQ(controller.fGetCurrentPack(), nullptr) << "Levels is no level list here, so no pack is chosen";
    controller.fShowTrophies();
    controller.fCloseTrophyScreen(true);
    Settle();
    EXPECT_FALSE(game::fGetWindowManager().fIsOpen("Trophy"));
}

TEST_F(Controller, TheLevelScreensHandTheirCallbackToTheFirstBarOpen) {
    int calls = 0;
    auto count = [](void* user) { ++*static_cast<int*>(user); };
    // With no window to hand it to, the callback is neither called at once nor kept for a later
    // close.
    controller.fCloseLevelScreens(&calls, count);
    Settle();
    EXPECT_EQ(calls, 0) << "nothing open: the callback is set nowhere";

    controller.fShowLevels(1, true);
    Settle();
    // Several windows close here, yet the count ends at 1, because a single window carries the
    // callback.
    controller.fCloseLevelScreens(&calls, count);
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(OpenWindows().empty()) << ::testing::PrintToString(OpenWindows());
    // The callback's user pointer is the address of the local calls. Clearing it on Sumie keeps a
    // later hide, such as the one in TearDown, from writing to a variable that no longer exists.
    game::fGetWindowManager().fFind("Sumie")->fSetEventCallback(KOR_GF::G_WINDOW::ON_HIDE_DONE, nullptr,
                                                                nullptr);
}

TEST_F(Controller, PacksAreFoundByTheirSixteenBitId) {
    // Only the low 16 bits of an id count: 65537 is 65536 + 1, so it names pack 1.
    ASSERT_NE(controller.fFindPack(65537), nullptr);
    EXPECT_EQ(controller.fFindPack(65537)->fGetId(), 1);
    EXPECT_EQ(controller.fFindPack(2), nullptr);
    EXPECT_EQ(controller.fPackStarsToPassText(1), L"12");
    // An unknown pack gives an empty text, not a zero, so the two can be told apart.
    EXPECT_EQ(controller.fPackStarsToPassText(2), L"");
    EXPECT_EQ(controller.fPackStarsText(1), L"") << "no current profile";
}

TEST_F(Controller, StartingALevel) {
    EXPECT_FALSE(controller.fStartLevel(1, 1)) << "no level screen";
    controller.fSetGameplay(&level);
    // The controller takes ownership of the tutorial; the test follows it only through the log.
    controller.fSetTutorial(std::make_unique<FAKE_TUTORIAL>(log));

    struct CASE {
        std::int32_t levelId, packId;
        const char* why;
    };
    // Each case passes one lookup more than the one before: pack 2 has no description, pack 5 has
    // one but is not in the template, and pack 1 is in both but has only levels 1 and 2.
    for (const CASE& c : {CASE{1, 2, "no such pack description"}, CASE{1, 5, "the template lacks the pack"},
                          CASE{3, 1, "the template's pack lacks the level"}}) {
        EXPECT_FALSE(controller.fStartLevel(c.levelId, c.packId)) << c.why;
        EXPECT_EQ(controller.fGetCurrentLevel(), nullptr) << c.why;
    }
    EXPECT_TRUE(log.empty()) << "the level screen is untouched";

    // The folder in the log comes from the pack's description and the file name from the
    // template's level. The tutorial is set up only after the level has loaded and its textures
    // are in place, and the delegate comes last.
    ASSERT_TRUE(controller.fStartLevel(2, 65537));
    EXPECT_EQ(controller.fGetCurrentLevel(), controller.fGetTemplatePlayer().fFindLevel(1, 2));
    EXPECT_EQ(log, (CALL_LOG{"load data/share/levels/pack02 level02.xml", "textures", "block 00000",
                             "tutorial 1 7", "tutorial-show", "delegate"}));

    log.clear();
    // The fake now refuses the file. The log must end after the load entry: no textures, tutorial
    // or delegate for a level that did not load.
    level.acceptLevels = false;
    EXPECT_FALSE(controller.fStartLevel(1, 0)) << "the level file did not load";
    // Unlike a failed lookup, a failed load leaves the level chosen, so a non-null current level
    // does not prove that one is running.
    EXPECT_NE(controller.fGetCurrentLevel(), nullptr) << "the level stays chosen";
    EXPECT_EQ(log, (CALL_LOG{"load data/share/levels/pack01 level01.xml"}));
}

TEST_F(Controller, TheLevelScreenIsGivenTheProfilePackAndLevelToStart) {
    controller.fSetGameplay(&level);
    game::TG_PLAYER* profile = controller.fCreatePlayer(L"Bea");
    ASSERT_NE(profile, nullptr);
    controller.fSelectPlayer(profile);
    ASSERT_TRUE(controller.fStartLevel(2, 1));
    EXPECT_EQ(level.started.player, profile);
    EXPECT_EQ(level.started.pack, controller.fFindPack(1));
    // Even with a profile selected, the level handed over is the template's object and not the
    // profile's own copy; the comparison is by address.
    EXPECT_EQ(level.started.level, controller.fGetTemplatePlayer().fFindLevel(1, 2));
    // Deselected before removal, so the controller is not left with a current profile that has
    // gone from the list.
    controller.fSelectPlayer(nullptr);
    game::fGetPlayerList().fRemove(L"Bea");
}

TEST_F(Controller, InputReachesTheTutorialBeforeTheBoardOnAPressOnly) {
    controller.fSetGameplay(&level);
    controller.fSetTutorial(std::make_unique<FAKE_TUTORIAL>(log));
    controller.fOnMouseDown(1);
    EXPECT_EQ(log, (CALL_LOG{"board-down 1"})) << "no level loaded: the tutorial is left out";

    level.loaded = true;
    log.clear();
    controller.fOnMouseDown(2);
    controller.fOnMouseUp(2);
    controller.fOnMouseMove();
    // The order differs by event: a press goes to the tutorial first, while a release and a move
    // go to the board first.
    EXPECT_EQ(log, (CALL_LOG{"tutorial-down 2", "board-down 2", "board-up 2", "tutorial-up 2", "board-move",
                             "tutorial-move"}));

    // While a purchase runs nothing moves and no input arrives.
    log.clear();
    controller.fStartPurchaseOverlay();
    controller.fOnMouseDown(1);
    controller.fOnMouseUp(1);
    controller.fOnMouseMove();
    controller.fUpdate();
    EXPECT_TRUE(log.empty());
    controller.fStopPurchaseOverlay();
    controller.fUpdate();
    EXPECT_EQ(log, (CALL_LOG{"update"}));
}

TEST_F(Controller, ProfilesAreCopiesOfTheTemplateWithUniqueNames) {
    KOR_GF::gPlayerList& players = game::fGetPlayerList();
    game::TG_PLAYER* created = controller.fCreatePlayer(L"Ada");
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created->fFindLevel(1, 2), nullptr) << "the template's packs come along";
    // Different addresses for the same level show a deep copy: progress made in the profile cannot
    // alter the template.
    EXPECT_NE(created->fFindLevel(1, 2), controller.fGetTemplatePlayer().fFindLevel(1, 2));
    EXPECT_EQ(controller.fCreatePlayer(L"Ada"), nullptr);

    // Set before the selection, because selecting a profile is what applies its cursor choice to
    // the controller's cursor.
    created->fSetGameCursor(false);
    controller.fSelectPlayer(created);
    EXPECT_EQ(players.fGetCurrent(), created);
    EXPECT_EQ(controller.fGetCursor().fGetVisible(), 0) << "the system pointer shows";
    // Pack 1 has two levels with up to three stars each, which makes 6; none is earned yet.
    EXPECT_EQ(controller.fPackStarsText(1), L"0/6");
    // Without a profile the game's cursor comes back, whatever the last profile had chosen.
    controller.fSelectPlayer(nullptr);
    EXPECT_EQ(controller.fGetCursor().fGetVisible(), 1);
    EXPECT_EQ(controller.fGetCurrentPlayer(), nullptr);
    EXPECT_FALSE(controller.fSpendHeart()) << "no current profile, and no hearts in this edition";
    EXPECT_FALSE(controller.fSave()) << "no save before the game has started";
    players.fRemove(L"Ada");
}

} // namespace
