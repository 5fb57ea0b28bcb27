// The title side on the real data tree, driven through the controller with scripted input on a
// fixed frame time: the first start, the players, the greeting, the options, help and credits.
#include <gtest/gtest.h>

#include <filesystem>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_FONT.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "game/screens/TG_WINDOW_CONFIRM_EX.h"
#include "game/screens/TG_WINDOW_HELP.h"
#include "game/screens/TG_WINDOW_OPTIONS.h"
#include "game/screens/TG_WINDOW_PLAYERS.h"
#include "game/screens/TG_WINDOW_TITLE_TOP.h"
#include "gui/KC_GUI_BUTTON5.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_LISTBOX.h"
#include "gui/KC_GUI_SIMPLE_SLIDER.h"
#include "tests/game/screens/screens_world.h"

namespace screens_test {
namespace {

using game::fGetController;
using game::fGetPlayerList;
using game::fGetWindowManager;

// Screen points of the window files' widgets (window centre 512, 384 plus the file's position).
const KS_POINT2 kcPLAY{512, 424};
const KS_POINT2 kcOPTIONS{512, 509};
const KS_POINT2 kcEXIT{512, 594};
const KS_POINT2 kcEDIT_OK{417, 466};
const KS_POINT2 kcEDIT_CANCEL{607, 466};
// The confirm boxes put Yes and No on the same points as the edit box's OK and Cancel, so which
// button such a click reaches depends on the window open at that moment. Each test checks or knows
// which one that is before clicking.
const KS_POINT2 kcCONFIRM_YES{417, 466};
const KS_POINT2 kcCONFIRM_NO{607, 466};
const KS_POINT2 kcPLAYERS_NEW{312, 569};
const KS_POINT2 kcPLAYERS_DELETE{512, 569};
const KS_POINT2 kcPLAYERS_OK{712, 569};
// The y of the first row's centre: 274 + 40 / 2 = 294. The second row's centre would be 334.
constexpr int kcPLAYERS_FIRST_ROW_Y = 294; // the list's top 274, rows of 40
const KS_POINT2 kcOPTIONS_CANCEL{777, 574};
const KS_POINT2 kcOPTIONS_OK{602, 574};
const KS_POINT2 kcOPTIONS_CREDITS{422, 574};
const KS_POINT2 kcOPTIONS_HELP{247, 574};
const KS_POINT2 kcOPTIONS_FULLSCREEN{792, 404};
const KS_POINT2 kcDIALOG_CLOSE{827, 161};
const KS_POINT2 kcHELP_PREV{222, 579};
const KS_POINT2 kcHELP_NEXT{802, 579};

// Looks a window up by name whether or not it is open, so a test can keep the pointer and read the
// window's fields across closing and reopening. The caller names W, since the return type cannot
// be deduced from the argument.
template <class W> W* fWindow(const char* name) {
    return fGetWindowManager().fFind<W>(name);
}
bool fOpen(const char* name) {
    return fGetWindowManager().fIsOpen(name);
}
// The names come in list order, which the comparisons against whole vectors below rely on.
std::vector<std::wstring> fNames() {
    return fGetPlayerList().fNames();
}

// A point of the greeting panel's link text as the title screen draws it, on the line below the
// greeting.
const KS_POINT2 kcLINK{512, 57};

// Play without a profile has to go through the name box first. The fade starts once the name is
// accepted, and the packs replace the title during it.
TEST_F(TitleSideTest, FirstStartAsksTheNameSavesTheProfileAndFadesToThePacks) {
    ASSERT_TRUE(fOpen("Title"));
    world.fClick(kcPLAY.x, kcPLAY.y);
    ASSERT_TRUE(fOpen("Players_EditBox"));
    EXPECT_FALSE(fOpen("Fade_Transition"));
    world.fType(L"Ann");
    // The count of 1 keeps the next checks early in the fade, while the title is still open
    // beneath it. With a longer wait the packs would already have replaced it.
    world.fClick(kcEDIT_OK.x, kcEDIT_OK.y, 1);

    ASSERT_NE(fGetPlayerList().fGetCurrent(), nullptr);
    EXPECT_EQ(fGetPlayerList().fGetCurrent()->fGetName(), L"Ann");
    // Compares pointers, not names: the controller and the list must hold the same profile object,
    // or a change made through one would not show in the other.
    EXPECT_EQ(fGetController().fGetCurrentPlayer(), fGetPlayerList().fGetCurrent());
    EXPECT_TRUE(std::filesystem::exists(world.fSettingsFolder() + "players.save"));
    EXPECT_TRUE(fOpen("Fade_Transition"));
    EXPECT_TRUE(fOpen("Title"));

    world.fFrames(8);
    EXPECT_TRUE(fOpen("Packs"));
    EXPECT_TRUE(fOpen("Back"));
    EXPECT_FALSE(fOpen("Title"));
    EXPECT_FALSE(fOpen("Title_Top"));
    EXPECT_FALSE(fOpen("Fade_Transition"));
    // The fade's show-done is the title's no more: another screen's fade does not run it.
    KOR_GF::G_WINDOW* fade = fGetWindowManager().fFind("Fade_Transition");
    EXPECT_FALSE(fade->eventCallbacks[KOR_GF::G_WINDOW::ON_SHOW_DONE].fIsSet());
}

// Enter must do what a click on OK does, and the box must not judge its own text again after the
// profile exists.
TEST_F(TitleSideTest, ReturnConfirmsTheFirstNameAndTheNameIsNotCalledTaken) {
    world.fClick(kcPLAY.x, kcPLAY.y);
    auto* box = fWindow<KOR_GF::G_WINDOW_EDITBOX>("Players_EditBox");
    ASSERT_NE(box, nullptr);
    world.fType(L"Ann");
    world.fPress(kcVK_ENTER);
    world.fRelease(kcVK_ENTER);
    ASSERT_NE(fGetPlayerList().fGetCurrent(), nullptr);
    EXPECT_EQ(fGetPlayerList().fGetCurrent()->fGetName(), L"Ann");
    EXPECT_TRUE(fOpen("Fade_Transition"));
    // The box may stay open for a few frames while it closes, still holding "Ann", which is now a
    // name in the list. A check of the text in that time would report it as taken, so the error
    // label is looked at before each frame until the box is gone.
    for (int frame = 0; frame < 4 && fOpen("Players_EditBox"); ++frame) {
        EXPECT_FALSE(box->errorLabel->visible) << "frame " << frame;
        world.fFrames(1);
    }
    world.fFrames(8);
    EXPECT_TRUE(fOpen("Packs"));
}

TEST_F(TitleSideTest, CancellingOrRefusingTheFirstNameStaysOnTheTitle) {
    world.fClick(kcPLAY.x, kcPLAY.y);
    world.fType(L"Zed");
    world.fClick(kcEDIT_CANCEL.x, kcEDIT_CANCEL.y);
    EXPECT_TRUE(fNames().empty());
    EXPECT_TRUE(fOpen("Title"));
    EXPECT_FALSE(fOpen("Fade_Transition"));

    // A name that a profile has keeps OK disabled.
    fGetController().fCreatePlayer(L"Tmp");
    // Zed is made second on purpose. Tmp, added to the empty list, takes the place of the current
    // profile, and removing it leaves a list that holds Zed but has no current one. Selecting null
    // clears the controller's side as well, so the title asks for a name again although a profile
    // exists.
    fGetController().fCreatePlayer(L"Zed");
    fGetPlayerList().fRemove(L"Tmp");
    fGetController().fSelectPlayer(nullptr);
    // Options asks for the first name just as Play does while no profile is current.
    world.fClick(kcOPTIONS.x, kcOPTIONS.y);
    ASSERT_TRUE(fOpen("Players_EditBox"));
    world.fType(L"Zed");
    auto* box = fWindow<KOR_GF::G_WINDOW_EDITBOX>("Players_EditBox");
    // State 4 is a button's disabled state, here and in the other tests.
    EXPECT_EQ(box->okButton->state, 4);
    // The click lands on the disabled OK, so the list keeps its single Zed and the box stays open.
    world.fClick(kcEDIT_OK.x, kcEDIT_OK.y);
    EXPECT_EQ(fNames().size(), 1u);
    EXPECT_TRUE(fOpen("Players_EditBox"));
}

TEST_F(TitleSideTest, PlayersAddBobDeleteAnnAndTheGreetingNamesBob) {
    world.fClick(kcPLAY.x, kcPLAY.y);
    world.fType(L"Ann");
    // Ten frames carry the fade through to the packs, where the first test stops after one to look
    // at the middle of it.
    world.fClick(kcEDIT_OK.x, kcEDIT_OK.y, 10);
    ASSERT_TRUE(fOpen("Packs"));
    // Back on the title screen, as the pack menu's way back leaves it.
    fGetController().fClosePackScreens();
    fGetWindowManager().fHide("Packs", true);
    fGetController().fShowTitle();
    world.fFrames(8);

    // This pointer is used to the end of the test, after the players window has come and gone,
    // because the panel's object stays the same.
    auto* top = fWindow<game::TG_WINDOW_TITLE_TOP>("Title_Top");
    EXPECT_EQ(top->playerName, L"Ann");
    const KS_POINT2 link = kcLINK;
    world.fMove(link.x, link.y);
    EXPECT_TRUE(top->fIsLinkLit());
    world.fClick(link.x, link.y);
    ASSERT_TRUE(fOpen("Players"));
    auto* players = fWindow<game::TG_WINDOW_PLAYERS>("Players");
    // The list opens with the current profile's row selected.
    EXPECT_EQ(std::wstring(players->list->fGetSelectedItem()), L"Ann");

    world.fClick(kcPLAYERS_NEW.x, kcPLAYERS_NEW.y);
    ASSERT_TRUE(fOpen("Players_EditBox"));
    world.fType(L"Bob");
    world.fClick(kcEDIT_OK.x, kcEDIT_OK.y);
    // A new profile goes to the end of the list and its row is selected at once, but that
    // selection is separate from the current profile until OK commits it.
    EXPECT_EQ(fNames(), (std::vector<std::wstring>{L"Ann", L"Bob"}));
    EXPECT_EQ(std::wstring(players->list->fGetSelectedItem()), L"Bob");
    EXPECT_EQ(fGetPlayerList().fGetCurrent()->fGetName(), L"Ann"); // not before OK

    // Moves the selection from Bob back to Ann's row, so that Delete applies to the current
    // profile, the case in which the current pointers have to be cleared.
    world.fClick(512, kcPLAYERS_FIRST_ROW_Y);
    EXPECT_EQ(std::wstring(players->list->fGetSelectedItem()), L"Ann");
    world.fClick(kcPLAYERS_DELETE.x, kcPLAYERS_DELETE.y);
    ASSERT_TRUE(fOpen("Players_Confirm_Del"));
    // The box names the profile about to be deleted, taken from the selected row.
    EXPECT_EQ(fWindow<game::TG_WINDOW_CONFIRM_EX>("Players_Confirm_Del")->extraText, L"Ann");
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_EQ(fNames(), (std::vector<std::wstring>{L"Bob"}));
    // The deleted profile is nobody's current one, the controller's neither.
    EXPECT_EQ(fGetPlayerList().fGetCurrent(), nullptr);
    EXPECT_EQ(fGetController().fGetCurrentPlayer(), nullptr);
    EXPECT_EQ(std::wstring(players->list->fGetSelectedItem()), L"Bob");

    // OK makes the selected row's profile current. The extra frames let the window close and the
    // greeting below take the new name.
    world.fClick(kcPLAYERS_OK.x, kcPLAYERS_OK.y, 8);
    EXPECT_FALSE(fOpen("Players"));
    ASSERT_NE(fGetPlayerList().fGetCurrent(), nullptr);
    EXPECT_EQ(fGetPlayerList().fGetCurrent()->fGetName(), L"Bob");
    EXPECT_TRUE(fOpen("Title"));
    EXPECT_TRUE(fOpen("Title_Top"));
    // The greeting keeps its format with the %s in it, and the name is held apart in playerName.
    EXPECT_EQ(top->greeting, L"Hello, %s!");
    EXPECT_EQ(top->playerName, L"Bob");

    // The saved file holds Bob alone.
    KOR_GF::gPlayerList saved;
    ASSERT_TRUE(saved.fLoad(world.fSettingsFolder()));
    // Read into a list of its own, so this checks what reached the disk and not what the running
    // game has in memory.
    EXPECT_EQ(saved.fNames(), (std::vector<std::wstring>{L"Bob"}));
}

TEST_F(TitleSideTest, DeletingTheLastProfileLeavesThePlainGreetingAndCancelKeepsTheList) {
    // Creating and selecting through the controller gives a current profile without the name box
    // or the fade, which several tests below use as their starting point.
    fGetController().fSelectPlayer(fGetController().fCreatePlayer(L"Cleo"));
    fGetWindowManager().fShow("Players");
    // A window shown directly needs a few frames to finish opening before the clicks.
    world.fFrames(4);
    auto* players = fWindow<game::TG_WINDOW_PLAYERS>("Players");
    world.fClick(kcPLAYERS_DELETE.x, kcPLAYERS_DELETE.y);
    world.fClick(kcCONFIRM_NO.x, kcCONFIRM_NO.y);
    EXPECT_EQ(fNames().size(), 1u);
    EXPECT_EQ(std::wstring(players->list->fGetSelectedItem()), L"Cleo");

    world.fClick(kcPLAYERS_DELETE.x, kcPLAYERS_DELETE.y);
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_TRUE(fNames().empty());
    // With no row left there is nothing to delete, so the button is disabled.
    EXPECT_EQ(players->deleteButton->state, 4);
    world.fClick(kcPLAYERS_OK.x, kcPLAYERS_OK.y, 8);
    EXPECT_EQ(fGetPlayerList().fGetCurrent(), nullptr);
    auto* top = fWindow<game::TG_WINDOW_TITLE_TOP>("Title_Top");
    // Without a profile the panel uses a different text that has no place for a name, and
    // playerName is emptied.
    EXPECT_EQ(top->greeting, L"Hello!");
    EXPECT_EQ(top->playerName, L"");
}

// A profile added to an empty list becomes the list's current one, and the controller's too.
TEST_F(TitleSideTest, AProfileAddedToAnEmptyListIsTheControllersCurrentOne) {
    fGetController().fSelectPlayer(fGetController().fCreatePlayer(L"Cleo"));
    fGetWindowManager().fShow("Players");
    world.fFrames(4);
    world.fClick(kcPLAYERS_DELETE.x, kcPLAYERS_DELETE.y);
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    ASSERT_TRUE(fNames().empty());
    world.fClick(kcPLAYERS_NEW.x, kcPLAYERS_NEW.y);
    world.fType(L"Dan");
    world.fClick(kcEDIT_OK.x, kcEDIT_OK.y);
    // Checked before OK is clicked: with no current profile Dan takes the place at once, whereas
    // Bob, added while Ann was current, had to wait for OK.
    ASSERT_NE(fGetPlayerList().fGetCurrent(), nullptr);
    EXPECT_EQ(fGetPlayerList().fGetCurrent()->fGetName(), L"Dan");
    EXPECT_EQ(fGetController().fGetCurrentPlayer(), fGetPlayerList().fGetCurrent());
    world.fClick(kcPLAYERS_OK.x, kcPLAYERS_OK.y, 8);
    EXPECT_EQ(fGetController().fGetCurrentPlayer(), fGetPlayerList().fFind(L"Dan"));
}

TEST_F(TitleSideTest, TheNewButtonIsDisabledWhileTheListIsFull) {
    // Five profiles fill the list.
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"})
        fGetController().fCreatePlayer(name);
    fGetController().fSelectPlayer(fGetPlayerList().fFind(L"C"));
    fGetWindowManager().fShow("Players");
    world.fFrames(4);
    auto* players = fWindow<game::TG_WINDOW_PLAYERS>("Players");
    EXPECT_EQ(std::wstring(players->list->fGetSelectedItem()), L"C");
    EXPECT_EQ(players->newButton->state, 4);
    world.fClick(kcPLAYERS_NEW.x, kcPLAYERS_NEW.y);
    EXPECT_FALSE(fOpen("Players_EditBox"));

    // Deletes C, the selected row, which leaves four profiles and enables New again. The selection
    // then goes to the first row, A, and not to a neighbour of the deleted one.
    world.fClick(kcPLAYERS_DELETE.x, kcPLAYERS_DELETE.y);
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_NE(players->newButton->state, 4);
    EXPECT_EQ(std::wstring(players->list->fGetSelectedItem()), L"A");
    // A 16th character is refused.
    world.fClick(kcPLAYERS_NEW.x, kcPLAYERS_NEW.y);
    // Seventeen characters are typed and the box keeps the first fifteen, a to o.
    world.fType(L"abcdefghijklmnopq");
    EXPECT_EQ(fWindow<KOR_GF::G_WINDOW_EDITBOX>("Players_EditBox")->fGetText(), L"abcdefghijklmno");
}

TEST_F(TitleSideTest, TheGreetingLinkLightsUnderTheMouseAndOnlyTheLeftButtonClicksIt) {
    auto* top = fWindow<game::TG_WINDOW_TITLE_TOP>("Title_Top");
    EXPECT_EQ(top->greeting, L"Hello!");
    const KS_POINT2 link = kcLINK;
    world.fMove(link.x, link.y);
    EXPECT_TRUE(top->fIsLinkLit());
    // The mouse is still over the lit link here, so the button is the one thing that differs from
    // a click that works.
    world.fPress(kcMOUSE_RIGHT);
    world.fRelease(kcMOUSE_RIGHT);
    world.fFrames(4);
    EXPECT_FALSE(fOpen("Players_EditBox"));
    world.fMove(link.x, link.y + 200);
    EXPECT_FALSE(top->fIsLinkLit());

    // With no profile the link asks for a first name, then opens the players.
    world.fClick(link.x, link.y);
    ASSERT_TRUE(fOpen("Players_EditBox"));
    // The modal box above deactivates the panel: the link goes back to its colour.
    EXPECT_FALSE(top->fIsLinkLit());
    world.fType(L"Dora");
    world.fClick(kcEDIT_OK.x, kcEDIT_OK.y);
    // Accepting the name carries on with what the link was clicked for: the profile becomes
    // current, the players window opens and the panel already shows the new name.
    EXPECT_EQ(fGetPlayerList().fGetCurrent()->fGetName(), L"Dora");
    EXPECT_TRUE(fOpen("Players"));
    EXPECT_EQ(top->playerName, L"Dora");
}

TEST_F(TitleSideTest, OptionsSliderDragChangesTheMusicAndCancelRestoresItAndTheScreenMode) {
    game::TG_PLAYER* bob = fGetController().fCreatePlayer(L"Bob");
    // The profile keeps volumes in percent, while the music group and the sliders work from 0 to
    // 1, so 40 becomes 0.4. They are set before the profile is selected, because selecting it is
    // what applies them to the sound.
    bob->fSetMusicVolume(40.0f);
    bob->fSetSoundVolume(75.0f);
    fGetController().fSelectPlayer(bob);
    KC_MUSIC_GROUP* music = game::fGetSound().fFindGroup("music");
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->fGetVolume(), 0.4f);

    world.fClick(kcOPTIONS.x, kcOPTIONS.y);
    ASSERT_TRUE(fOpen("Options"));
    auto* options = fWindow<game::TG_WINDOW_OPTIONS>("Options");
    auto* musicSlider = options->gui.fFind<KOR::KC_GUI_SIMPLE_SLIDER>(10);
    auto* soundSlider = options->gui.fFind<KOR::KC_GUI_SIMPLE_SLIDER>(9);
    EXPECT_FLOAT_EQ(musicSlider->value, 0.4f);
    EXPECT_FLOAT_EQ(soundSlider->value, 0.75f);

    // The thumb of the music slider (track centre 682, 264; 228 pixels of travel) moves right.
    const int thumb = 682 - 114 + static_cast<int>(0.4f * 228.0f);
    world.fDrag(thumb, 264, thumb + 57, 264);
    world.fFrames(2);
    EXPECT_NEAR(bob->fGetMusicVolume(), 65.0f, 1.0f);
    EXPECT_NEAR(music->fGetVolume(), 0.65f, 0.01f);
    EXPECT_FLOAT_EQ(bob->fGetSoundVolume(), 75.0f);

    world.fClick(kcOPTIONS_FULLSCREEN.x, kcOPTIONS_FULLSCREEN.y);
    // The volume and the screen mode both take effect while the window is open, before OK, so
    // Cancel has to put back the values from when it was opened.
    EXPECT_TRUE(game::fIsFullscreen());

    world.fClick(kcOPTIONS_CANCEL.x, kcOPTIONS_CANCEL.y);
    EXPECT_FALSE(fOpen("Options"));
    EXPECT_FLOAT_EQ(bob->fGetMusicVolume(), 40.0f);
    EXPECT_FLOAT_EQ(music->fGetVolume(), 0.4f);
    EXPECT_FALSE(game::fIsFullscreen());
}

TEST_F(TitleSideTest, OptionsOkSavesAndCreditsCloseWithTheirButton) {
    game::TG_PLAYER* ann = fGetController().fCreatePlayer(L"Ann");
    fGetController().fSelectPlayer(ann);
    world.fClick(kcOPTIONS.x, kcOPTIONS.y);
    world.fClick(kcOPTIONS_FULLSCREEN.x, kcOPTIONS_FULLSCREEN.y);
    // Credits opens over the options, and closing it must leave them open with the full-screen
    // choice still pending for OK.
    world.fClick(kcOPTIONS_CREDITS.x, kcOPTIONS_CREDITS.y);
    ASSERT_TRUE(fOpen("Credits"));
    world.fClick(kcDIALOG_CLOSE.x, kcDIALOG_CLOSE.y);
    EXPECT_FALSE(fOpen("Credits"));
    EXPECT_TRUE(fOpen("Options"));
    world.fClick(kcOPTIONS_OK.x, kcOPTIONS_OK.y);
    EXPECT_FALSE(fOpen("Options"));
    EXPECT_TRUE(game::fIsFullscreen());
    EXPECT_TRUE(std::filesystem::exists(world.fSettingsFolder() + "players.save"));
}

TEST_F(TitleSideTest, HelpPagesTurnWithTheirButtonsWhichFollowThePage) {
    fGetController().fSelectPlayer(fGetController().fCreatePlayer(L"Ann"));
    world.fClick(kcOPTIONS.x, kcOPTIONS.y);
    world.fClick(kcOPTIONS_HELP.x, kcOPTIONS_HELP.y);
    ASSERT_TRUE(fOpen("Help"));
    auto* help = fWindow<game::TG_WINDOW_HELP>("Help");
    // Button 3 turns back and button 4 forward. The state is looked up anew at each call, so the
    // same lambda serves before and after the page turns.
    auto state = [&](int id) { return help->gui.fFind<KOR::KC_GUI_BUTTON5>(id)->state; };
    const int pages = help->pager->fGetPageCount();
    ASSERT_GE(pages, 5);
    EXPECT_EQ(state(3), 4);
    EXPECT_NE(state(4), 4);
    // Pages count from 0, so pages - 1 clicks reach the last one: with 5 pages, four clicks end on
    // page 4. The pager and the indicator keep separate page numbers that must stay equal.
    for (int i = 1; i < pages; ++i)
        world.fClick(kcHELP_NEXT.x, kcHELP_NEXT.y, 1);
    EXPECT_EQ(help->pager->fGetCurrentPage(), pages - 1);
    EXPECT_EQ(help->indicator->fGetCurrentPage(), pages - 1);
    EXPECT_EQ(state(4), 4);
    EXPECT_NE(state(3), 4);
    // Forward on the last page: both clamp, the button stays disabled.
    help->fOnCommand(4);
    EXPECT_EQ(help->pager->fGetCurrentPage(), pages - 1);
    EXPECT_EQ(help->indicator->fGetCurrentPage(), pages - 1);
    EXPECT_EQ(state(4), 4);
    world.fClick(kcHELP_PREV.x, kcHELP_PREV.y, 1);
    EXPECT_EQ(help->pager->fGetCurrentPage(), pages - 2);
    world.fClick(kcDIALOG_CLOSE.x, kcDIALOG_CLOSE.y);
    EXPECT_FALSE(fOpen("Help"));
    EXPECT_TRUE(fOpen("Options"));
}

TEST_F(TitleSideTest, ExitAsksAndOnlyYesEndsTheMainLoop) {
    // No main loop runs in the test, so the flag is set by hand to give the answer No a value to
    // leave alone.
    kcGAME->running = 1;
    world.fClick(kcEXIT.x, kcEXIT.y);
    ASSERT_TRUE(fOpen("Confirm_Exit"));
    world.fClick(kcCONFIRM_NO.x, kcCONFIRM_NO.y);
    EXPECT_EQ(kcGAME->running, 1);
    world.fClick(kcEXIT.x, kcEXIT.y);
    world.fClick(kcCONFIRM_YES.x, kcCONFIRM_YES.y);
    EXPECT_EQ(kcGAME->running, 0);
}

} // namespace
} // namespace screens_test

namespace screens_test {
namespace {

TEST_F(TitleSideTest, ASmallDesktopHidesTheFullScreenChoice) {
    fGetController().fSelectPlayer(fGetController().fCreatePlayer(L"Ann"));
    // The desktop size is a global that the options window reads when it is shown, so it must be
    // small before fShow.
    kcDESKTOP_SIZE[0] = 1280;
    kcDESKTOP_SIZE[1] = 720;
    fGetWindowManager().fShow("Options");
    world.fFrames(4);
    // Put back before the first check, so that a failing one cannot leave the small desktop to
    // later tests. The window has made its choice by now and keeps it.
    kcDESKTOP_SIZE[0] = 1920;
    kcDESKTOP_SIZE[1] = 1080;
    auto* options = fWindow<game::TG_WINDOW_OPTIONS>("Options");
    KOR::KC_GUI_OBJECT* box = options->gui.fFind(game::TG_WINDOW_OPTIONS::ID_FULLSCREEN);
    KOR::KC_GUI_OBJECT* caption = options->gui.fFind(game::TG_WINDOW_OPTIONS::ID_FULLSCREEN_CAPTION);
    EXPECT_FALSE(box->visible);
    EXPECT_FALSE(box->enabled);
    EXPECT_FALSE(caption->visible);
    // Clicks the place where the box would be, to show that the hidden widget takes no input.
    world.fClick(kcOPTIONS_FULLSCREEN.x, kcOPTIONS_FULLSCREEN.y);
    EXPECT_FALSE(game::fIsFullscreen());
    // For good in a real run; this process's later tests want it back.
    box->fSetVisible(true);
    box->fSetEnabled(true);
    caption->fSetVisible(true);
}

// Builds the window straight from XML, outside the manager, so the unique_ptr owns it. With no
// page list in the file there is neither pager nor indicator, and showing the window or turning a
// page must cope with both being null.
TEST(HelpWindow, WithoutPagesOnlyTheTreeIsThereAndTheTurnsDoNothing) {
    pugi::xml_document document;
    document.load_string(R"(<w _type="TG_WINDOW_HELP" _name="Help2"><GUI>
        <BUTTON5 ID="3" TEXTURE="b"/><BUTTON5 ID="4" TEXTURE="b" ENABLE="false"/></GUI>
        <IOS_PAGE_NUMBER file="d"/></w>)");
    std::unique_ptr<KOR_GF::G_WINDOW> window(game::fCreateGameWindow(&document));
    auto* help = dynamic_cast<game::TG_WINDOW_HELP*>(window.get());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->pager, nullptr);
    EXPECT_EQ(help->indicator, nullptr);
    help->fOnShowBegin();
    help->fOnCommand(game::TG_WINDOW_HELP::ID_NEXT);
    help->fOnCommand(game::TG_WINDOW_HELP::ID_PREV);
    // The states are still those the XML gave: button 3 enabled by default, button 4 disabled by
    // its ENABLE attribute. The turns changed neither.
    EXPECT_EQ(help->gui.fFind<KOR::KC_GUI_BUTTON5>(3)->state, 0);
    EXPECT_EQ(help->gui.fFind<KOR::KC_GUI_BUTTON5>(4)->state, 4);
}

} // namespace
} // namespace screens_test
