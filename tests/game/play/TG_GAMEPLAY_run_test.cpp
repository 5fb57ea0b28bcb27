// Scripted runs of the first 5x5 level through the controller with simulated mouse events and
// fixed frame times, every frame drawn: a win with currency, a hint, a bonus and three stars that
// unlocks the next level and is saved; a loss at the allowance that spends a heart and takes a
// granted second chance; an unload while a hint and a bonus fly; the tutorial and its skip.
//
// The heart of level 1:   . # . # .
//                         # # # # #
//                         # # # # #
//                         . # # # .
//                         . . # . .
#include "level_run_support.h"

#include "core/KC_STORE.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_PACK_DESCRIPTION.h"

#include <filesystem>

namespace {

using game::TG_GAMEPLAY;

struct LevelWin : LEVEL_RUN {};

TEST_F(LevelWin, SolvedWithAHintAndABonusForThreeStarsUnlocksAndSaves) {
    // Without this mark the tutorial would start on the first level and block cells this script
    // needs.
    fPlayer().passed_tutorial = true;
    ASSERT_TRUE(controller.fStartLevel(0, 0)) << kcMESSAGE;
    // A reference, so the checks further down read the running values and not a copy taken at the
    // start.
    const game::TG_LEVEL_RESULT& result = screen->fGetResult();
    const int hintsAtStart = result.hintsAvailable;
    EXPECT_EQ(hintsAtStart, fPlayer().fGetItemCount(game::kITEM_START_HINT));
    fFrames(30);

    fDrag(1, 0, 1, 4); // five right cells; the fourth passes a fifth of the picture
    EXPECT_EQ(fOpenedFilled(), 5);
    EXPECT_EQ(result.currency, 5 * screen->fGetSunimeOne());
    // The picture has 16 filled cells. The fourth makes 4 / 16 = 0.25, above a fifth; the fifth
    // cell makes 0.31, still short of the next share at 0.4.
    EXPECT_EQ(result.hintsEarned, 1);
    EXPECT_EQ(result.hintsAvailable, hintsAtStart + 1);
    fFrames(40);

    fClick(fHintButton());
    EXPECT_EQ(screen->fGetRunningEffects(), 0) << "the hint waits for the button's slide";
    fFrames(30);
    EXPECT_TRUE(screen->fIsLocked()) << "a hint in flight locks the board";
    EXPECT_EQ(result.hintsUsed, 1);
    // Time for the hint to land: it opens one more right cell, 5 + 1 = 6, and gives the board
    // back.
    fFrames(90);
    EXPECT_FALSE(screen->fIsLocked());
    EXPECT_EQ(fOpenedFilled(), 6);
    EXPECT_EQ(fPlayer().hint_use, 1u);

    bool bonusFlew = false;
    // Row, first column and last column of the 11 filled cells left after row 1. The hint has
    // opened one of them already, and dragging over it costs no error.
    const int rows[][3] = {{0, 1, 1}, {0, 3, 3}, {2, 0, 4}, {3, 1, 3}, {4, 2, 2}};
    for (const auto& line : rows) {
        fDrag(line[0], line[1], line[0], line[2]);
        // Looked at after each line, because the coin may have landed before the last one is
        // drawn.
        bonusFlew = bonusFlew || screen->fGetLiveBonuses() > 0;
        fFrames(5);
    }
    EXPECT_TRUE(bonusFlew) << "the level's bonus cell flew its coin";
    EXPECT_TRUE(screen->fIsFinished());
    EXPECT_EQ(result.errors, 0);
    // Long enough for everything in flight to land; the counter is complete only then.
    fFrames(300);
    EXPECT_EQ(screen->fGetLiveBonuses(), 0);
    // All 16 cells pay, the one the hint opened included, and the bonus cell adds its own amount.
    const int earned = 16 * screen->fGetSunimeOne() + screen->fGetSunimeBonus();
    EXPECT_EQ(screen->fGetHud().fGetCounter().value, earned);
    EXPECT_EQ(result.currency, earned) << "what flew into the counter is earned";

    game::TG_PACK_PROGRESS* pack = fPlayer().fFindPack(0);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->fFindLevel(0)->fGetStars(), 3);
    EXPECT_TRUE(pack->fFindLevel(1)->fIsOpen());
    EXPECT_EQ(fPlayer().without_error, 1u);
    // The level was clean but used a hint, so only the count for no errors goes up.
    EXPECT_EQ(fPlayer().without_hint, 0u);
    EXPECT_TRUE(std::filesystem::exists(game::fGetSettingsFolder() + "players.save"));
}

TEST(LevelRules, StarsByErrors) {
    // The index is the number of errors. From two on it stays at one star, so a solved level never
    // gets none.
    const int expected[] = {3, 2, 1, 1, 1};
    for (int errors = 0; errors < 5; ++errors)
        EXPECT_EQ(game::fStarsForErrors(errors), expected[errors]) << errors;
}

TEST(LevelRules, HintEarningIsStrictlyAboveEachShare) {
    struct CASE {
        float solved;
        unsigned earned, available;
        bool expected;
    };
    // The last argument below, 4, is the most hints there can be, so the shares lie at fifths.
    // With one hint earned the next border is 2/5: 8 of 20 is exactly on it and earns nothing, 9
    // of 20 does.
    const CASE cases[] = {
        {4.0f / 20.0f, 0, 0, false}, // exactly a fifth
        {5.0f / 20.0f, 0, 0, true},  {8.0f / 20.0f, 1, 1, false},
        {9.0f / 20.0f, 1, 1, true},  {0.99f, 1, 4, false}, // a full hand is not earned and not made up later
        {0.99f, 4, 3, false},                              // past the last share
    };
    for (const CASE& c : cases)
        EXPECT_EQ(game::fHintEarned(c.solved, c.earned, c.available, 4), c.expected)
            << c.solved << " earned " << c.earned << " available " << c.available;
}

struct LevelLoss : LEVEL_RUN {};

TEST_F(LevelLoss, LosesMidLineSpendsAHeartAndTakesAGrantedSecondChance) {
    fPlayer().passed_tutorial = true;
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    fFrames(30);
    const game::TG_LEVEL_RESULT& result = screen->fGetResult();
    const int allowance = screen->fGetErrorAllowance();
    // The script counts on this number: one error from the single cell and two from the next line
    // reach it.
    ASSERT_EQ(allowance, 3);
    const int hearts = fPlayer().fGetHeartTimer().count;

    fDrag(0, 0, 0, 0); // fill on empty: 1 error
    EXPECT_EQ(result.errors, 1);
    // The row is . . # . . so the errors go 2, 3, then a right cell, then 4 and 5. The loss falls
    // in the middle, and the line is still played to its end.
    fDrag(4, 0, 4, 4); // wrong, wrong (the loss), right, wrong, wrong
    EXPECT_TRUE(screen->fIsFinished());
    EXPECT_EQ(result.errors, 5) << "the rest of the line still counts";
    EXPECT_TRUE(fCell(4, 2).fIsOpened());
    EXPECT_EQ(result.currency, screen->fGetSunimeOne()) << "the right cell after the loss still pays";
    // The heart goes at the moment of the loss, before any question is asked, so buying a second
    // chance has to give it back.
    EXPECT_EQ(fPlayer().fGetHeartTimer().count, hearts - 1);
    EXPECT_EQ(fPlayer().bad_level, 1u);
    EXPECT_TRUE(screen->fIsLocked());

    fFrames(120); // the error marks, then the question
    KOR_GF::G_WINDOW_CONFIRM* question = fQuestion("Confirm_SecondChance");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(screen->paused);
    question->fOnCommand(KOR_GF::G_WINDOW_CONFIRM::ID_THIRD); // buy
    fFrames(10);
    KOR_GF::G_WINDOW_CONFIRM* buy = fQuestion("Confirm_SecondChanceBuy");
    ASSERT_NE(buy, nullptr);
    // Read just before paying, so the comparison sees this purchase and nothing earlier.
    const std::uint32_t coins = fPlayer().score;
    buy->fOnCommand(KOR_GF::G_WINDOW_CONFIRM::ID_YES); // paid with coins
    EXPECT_EQ(fQuestion("Confirm_SecondChance"), nullptr) << "a second chance paid for asks nothing more";
    EXPECT_LT(fPlayer().score, coins);
    EXPECT_EQ(fPlayer().fGetHeartTimer().count, hearts) << "the heart the loss spent comes back";
    fFrames(10);
    EXPECT_FALSE(screen->fIsFinished());
    EXPECT_FALSE(screen->fIsLocked());
    EXPECT_FALSE(screen->paused);
    // The second chance clears the errors and their marks but leaves the opened cells alone.
    EXPECT_EQ(result.errors, 0);
    EXPECT_EQ(screen->fGetHud().fGetErrorPanel().fGetCount(), 0);

    fDrag(1, 0, 1, 4); // play goes on on the same board
    EXPECT_EQ(result.errors, 0);
    // The five cells of row 1 and the one at (4, 2) that was opened in the lost line.
    EXPECT_EQ(fOpenedFilled(), 6);
}

TEST_F(LevelLoss, RestartQuestionWhenNoSecondChanceIsOffered) {
    fPlayer().passed_tutorial = true;
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    fFrames(10);
    // The answer is handed in directly, without playing to a loss. The restart gives a loaded
    // board with nothing opened.
    screen->fOnSecondChanceConfirm(1); // play again with hearts left: a restart
    fFrames(5);
    EXPECT_EQ(screen->fGetResult().errors, 0);
    EXPECT_TRUE(screen->loaded);
    EXPECT_EQ(fOpenedFilled(), 0);
}

struct LevelStart : LEVEL_RUN {};

TEST_F(LevelStart, TheLevelScreenLoadsForTheProfileAndPackItIsGiven) {
    const game::TG_PACK_DESCRIPTION* pack = controller.fFindPack(1);
    ASSERT_NE(pack, nullptr);
    const game::TG_LEVEL_PROGRESS* level = controller.fGetTemplatePlayer().fFindLevel(1, 0);
    ASSERT_NE(level, nullptr);
    const std::string file = pack->fGetPath() + " " + level->fGetFile();
    // The controller now points at another pack than the one passed in, so the id 1 below can come
    // only from the argument.
    controller.fSelectPack(0);
    ASSERT_TRUE(screen->fLoadLevelFor(file, {&fPlayer(), pack, level})) << kcMESSAGE;
    EXPECT_EQ(screen->fGetResult().packId, 1) << "not the controller's pack";
    EXPECT_FALSE(screen->fLoadLevelFor(file, {nullptr, pack, level}))
        << "no profile given, though one is chosen";
    // The load before this one succeeded, so a refused load must also drop the level that was
    // there.
    EXPECT_FALSE(screen->loaded);
}

struct LevelUnload : LEVEL_RUN {};

TEST_F(LevelUnload, LeavingWhileAHintAndABonusFlyLeavesNothingBehind) {
    fPlayer().passed_tutorial = true;
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    fFrames(30);
    game::TG_ELEMENT* bonus = nullptr;
    for (game::TG_ELEMENT* cell : screen->fGetBoard().fGetFilled())
        if (cell->fIsBonus()) bonus = cell;
    ASSERT_NE(bonus, nullptr);
    fDrag(bonus->row, bonus->col, bonus->row, bonus->col);
    // Called without the button, so there is no slide to wait for and the hint flies together with
    // the bonus.
    screen->fUseHint();
    fFrames(2);
    EXPECT_GT(screen->fGetRunningEffects(), 0);
    EXPECT_GT(screen->fGetLiveBonuses(), 0);
    fDrag(1, 0, 1, 4); // a line held through the leaving: ignored while the hint locks the board
    fMoveTo(fCell(2, 0).fGetPosition());
    // The button is pressed and never released, so the unload meets a mouse that is still down.
    fDown(1);

    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
    EXPECT_EQ(screen->fGetRunningEffects(), 0);
    EXPECT_EQ(screen->fGetLiveBonuses(), 0);
    EXPECT_TRUE(screen->fGetSelection().empty());
    EXPECT_FALSE(screen->fIsDragging());
    // Frames without a level: an effect left in a list would call back into the emptied screen
    // here.
    fFrames(120);

    ASSERT_TRUE(controller.fStartLevel(0, 0));
    // The hint that held the lock was cut off in flight and never landed to release it, so the new
    // start must begin unlocked.
    EXPECT_FALSE(screen->fIsLocked());
    fFrames(30);
    fDrag(1, 0, 1, 4);
    // Exactly five: the bonus cell opened before leaving does not carry over.
    EXPECT_EQ(fOpenedFilled(), 5);
}

struct LevelTutorial : LEVEL_RUN {};

TEST_F(LevelTutorial, StepsRunToTheEndAndMarkThePlayer) {
    ASSERT_FALSE(fPlayer().fGetPassedTutorial());
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    // The controller gives out a base pointer; the cast yields null if another kind of tutorial is
    // running, and the next check stops the test there.
    auto* tutorial = dynamic_cast<game::TG_TUTORIAL*>(controller.fGetTutorial());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->fIsActive());
    fFrames(30);
    EXPECT_TRUE(fCell(2, 0).blocked) << "cells outside the step are blocked";
    fDrag(2, 0, 2, 4);
    EXPECT_EQ(fOpenedFilled(), 0) << "a blocked cell starts no line";
    EXPECT_EQ(tutorial->fGetCurrent(), 0);

    fDrag(1, 0, 1, 4); // fill the row the step points at
    EXPECT_EQ(tutorial->fGetCurrent(), 1);
    fClick({937, 322}); // the switch
    EXPECT_EQ(tutorial->fGetCurrent(), 2);
    EXPECT_FALSE(screen->fGetControlBar().fIsFillMode());
    fFrames(20);
    // The empty cells of row 0, crossed one at a time because a single line would run over the
    // filled cells between them.
    for (int col : {0, 2, 4})
        fDrag(0, col, 0, col);
    EXPECT_EQ(tutorial->fGetCurrent(), 3);
    EXPECT_EQ(screen->fGetResult().errors, 0);
    fFrames(20);
    fClick({937, 322});
    EXPECT_EQ(tutorial->fGetCurrent(), 4);
    EXPECT_TRUE(screen->fGetControlBar().fIsFillMode());
    fFrames(40);
    fClick(fHintButton());
    // The step moves on with the click itself, before the hint has flown; its cell is counted
    // after the frames below.
    EXPECT_EQ(tutorial->fGetCurrent(), 5);
    fFrames(120);
    EXPECT_EQ(fOpenedFilled(), 6) << "the hint went to a cell the step left open";
    fDrag(3, 1, 3, 3);
    EXPECT_EQ(tutorial->fGetCurrent(), 6);
    EXPECT_TRUE(tutorial->fIsActive()) << "the last step waits for the next move";
    // This line ends the tutorial and marks the profile, which would keep it from starting again.
    fDrag(4, 2, 4, 2);
    EXPECT_FALSE(tutorial->fIsActive());
    EXPECT_TRUE(fPlayer().fGetPassedTutorial());
}

TEST_F(LevelTutorial, SkipAskedAndConfirmed) {
    ASSERT_TRUE(controller.fStartLevel(0, 0));
    auto* tutorial = dynamic_cast<game::TG_TUTORIAL*>(controller.fGetTutorial());
    ASSERT_NE(tutorial, nullptr);
    fFrames(30);
    fClick({888, 704}); // the panel's skip button
    KOR_GF::G_WINDOW_CONFIRM* question = fQuestion("Confirm_Skip_Tutorial");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(screen->paused);
    question->fOnCommand(KOR_GF::G_WINDOW_CONFIRM::ID_NO);
    EXPECT_FALSE(screen->paused);
    EXPECT_TRUE(tutorial->fIsActive()) << "no keeps the step";
    // Asked a second time after a no, so the first answer must leave the button working.
    fClick({888, 704});
    fQuestion("Confirm_Skip_Tutorial")->fOnCommand(KOR_GF::G_WINDOW_CONFIRM::ID_YES);
    EXPECT_FALSE(tutorial->fIsActive());
    EXPECT_TRUE(fPlayer().fGetPassedTutorial());
    // This cell is blocked during the first step; ending the tutorial early has to free the board
    // as a full run does.
    EXPECT_FALSE(fCell(2, 0).blocked);
}

} // namespace
