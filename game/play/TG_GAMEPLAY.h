// The level screen: the one screen where a level is played, driven by the game controller. It is
// built once by the load routine (on the loader thread), reads the rules' numbers (settings.xml)
// and the effect descriptions (effects.xml) then, and afterwards loads, runs and unloads one level
// after another on the main thread. It owns the board layout, the board, the HUD, the control bar,
// the line being dragged, the hint flight, the bonus template with the bonuses in flight and the
// result of the running level, and applies the rules of play: lines of fill and cross, the
// currency, errors and hints they earn, the win with its stars and unlocks, and the loss with its
// questions. Players, progress records and windows are borrowed from the controller.
#pragma once

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/G_PARTICLES.h"
#include "bots/KC_BOT_LIST.h"
#include "framework/G_ANIMATION.h"
#include "framework/G_EFFECT.h"
#include "framework/G_SPRITE.h"
#include "game/app/TG_SEAMS.h"
#include "game/play/TG_BOARD_LAYOUT.h"
#include "game/play/TG_CONTROL_BAR.h"
#include "game/play/TG_EFFECT_BONUS.h"
#include "game/play/TG_HUD.h"
#include "game/play/TG_PROCESS.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class KC_FONT;
class KC_FONT_LIBRARY;

namespace game {

class TG_ELEMENT;
class TG_LEVEL_PROGRESS;
class TG_PACK_PROGRESS;
class TG_PLAYER;

// The result of the running level; the level-finished window reads it.
struct TG_LEVEL_RESULT {
    bool inAppStore = false; // hints are not changed by the rules in such editions
    int packId = 0;
    int levelId = 0;
    float time = 0.0f; // seconds played, while loaded and not paused
    int errors = 0;
    int hintsEarned = 0;
    int hintsAvailable = 0;
    int hintsUsed = 0;
    int currency = 0; // sunime_one per opened filled cell

    // Every field but the in-app flag back to 0.
    void fClear();
};

// The level-finished window: given the result of the level just won.
class TG_RESULT_RECEIVER {
public:
    virtual void fSetResult(const TG_LEVEL_RESULT& result) = 0;

protected:
    ~TG_RESULT_RECEIVER() = default;
};

// Stars of a won level by its errors: 3 for none, 2 for one, 1 for more.
int fStarsForErrors(int errors);

// The strict progress test that earns the next hint: available < maxHints and
// solved > (earned + 1) / (maxHints + 1).
bool fHintEarned(float solved, unsigned earned, unsigned available, unsigned maxHints);

class TG_GAMEPLAY : public TG_LEVEL_SCREEN, public TG_BOARD_OWNER {
public:
    // The HUD's and the drag count's fonts come from the library.
    explicit TG_GAMEPLAY(KC_FONT_LIBRARY* fonts);
    ~TG_GAMEPLAY() override;

    // The framework's level-screen slots.
    bool fLoadLevel(const std::string& levelResource) override;
    bool fLoadLevelFor(const std::string& levelResource, const TG_LEVEL_START& start) override;
    bool fUnloadLevel() override;
    int fUpdate() override;
    void fDraw() override;
    int fOnMouseUp(int button) override;
    int fOnMouseDown(int button) override;
    int fOnMouseMove() override;
    void fOnEvent(const std::string& event, const std::string& product) override;
    void fSpareHook() override {}
    void fPause() override { paused = true; }
    void fResume() override;
    void fRestart() override;
    void fLoadTextures() override;
    void fUnloadTextures() override;

    // What the controller asks of the game's level screen.
    std::int32_t fGetLevelId() const override { return loaded ? result.levelId : -1; }
    float fGetSolvedFraction() const override { return board.fSolvedFraction(); }
    void fOfferSecondChance() override { fOfferSecondChanceWindow(); }
    void fGrantSecondChance() override;
    void fBlockControls(bool cells, bool hint, bool tool, bool store, bool reset) override;
    void fAddControlDelegate(TG_TUTORIAL_BASE* tutorial) override;

    bool fLoadSettings();
    void fLoadEffects();
    void fSetErrorAllowance(int allowance);
    bool fCanRefillHints() const;

    // Rules of play.
    void fUpdateHoverCell();
    void fOnHoverChanged();
    void fUpdateSelection();
    void fResetSelection();
    void fDrawSelection();
    void fOnCellCorrect(TG_ELEMENT* cell) override;
    void fOnCellWrong(TG_ELEMENT* cell) override;
    void fPlaySound(const std::string& name) override;
    void fLaunchBonus(TG_ELEMENT* cell);
    void fUseHint();
    void fOnHintArrived(TG_ELEMENT* cell);
    void fLockFor(float seconds);

    // Winning and losing.
    void fCheckSolved() override;
    void fFinish(bool won);
    // The questions after a loss: the second chance when it is on sale, else restart or leave.
    void fAskAfterLoss();
    // True when "Confirm_SecondChance" opened: the level has a record and the second chance can
    // be paid.
    bool fOfferSecondChanceWindow();
    // Without an in-app store the shop catalogue's "second_chance" sells it for coins; with one,
    // the store's product of that name.
    bool fCanPaySecondChance() const;
    void fOnSecondChanceConfirm(int choice);
    void fOnSecondChanceBuyConfirm(int choice);
    void fOnRestartFinishConfirm(bool yes);
    void fOnRestartNoHealthConfirm(bool yes);
    void fRestartOrLeave(bool restart, bool toShop);
    static void fLeaveToLevels(void* user);
    static void fLeaveToShop(void* user);

    // State the controller, the tutorial, the level-finished window and tests read.
    const TG_LEVEL_RESULT& fGetResult() const { return result; }
    TG_PROCESS& fGetBoard() { return board; }
    TG_CONTROL_BAR& fGetControlBar() { return controlBar; }
    TG_HUD& fGetHud() { return hud; }
    const TG_BOARD_LAYOUT& fGetLayout() const { return layout; }
    const std::vector<TG_ELEMENT*>& fGetSelection() const { return selection; }
    int fGetErrorAllowance() const { return errorAllowance; }
    unsigned fGetMaxHints() const { return maxHints; }
    int fGetSunimeOne() const { return sunimeOne; }
    int fGetSunimeBonus() const { return sunimeBonus; }
    float fGetHintSpeed() const { return hintSpeed; }
    float fGetEndSpeed() const { return endSpeed; }
    bool fIsLocked() const { return locked; }
    bool fIsFinished() const { return finished; }
    bool fIsDragging() const { return dragging; }
    int fGetAction() const { return action; }
    KS_POINT2 fGetHoverCell() const { return {hoverCol, hoverRow}; }
    int fGetRunningEffects() const { return effects->fGetCount(); }
    int fGetLiveBonuses() const { return static_cast<int>(liveBonuses.size()); }
    const KOR_GF::G_ANIMATION& fGetHintSprite() const { return hintSprite; }
    const std::string& fGetLevelName() const { return levelName; }

private:
    // kcMESSAGE := why the level did not load (naming the file); false.
    static bool fFailLoad(const std::string& reason);
    void fOnWin();
    void fOnLose();
    // Opens a loss question: answer callback set by setAnswer, pauses once shown, waits for the
    // error marks still queued, locks the board.
    bool fOpenLossQuestion(const std::string& name, bool choice);
    // Takes the catalogue's price and gives the board back; false when it cannot be paid.
    bool fBuySecondChanceForCoins();
    void fRefreshHintButtons();
    // Flights, bonuses, timers and the dragged line of the level being left.
    void fDropLevelState();
    void fReportTrophy(const std::string& name, std::uint32_t rawValue);
    static int32_t fOnSweepDone(void* target, void* sender);
    static int32_t fRestoreMusic(void* target, void* sender);
    static void fOnBonusShown(void* user, TG_EFFECT_BONUS* bonus);
    static void fOnBonusArrived(void* user, TG_EFFECT_BONUS* bonus);
    static void fOnBonusFinished(void* user, TG_EFFECT_BONUS* bonus);
    static void fOnHintFlightDone(void* user, TG_ELEMENT* cell);

    KC_FONT_LIBRARY* fonts;
    int errorAllowance = 6;
    unsigned maxHints = 4;
    int sunimeOne = 0;
    int sunimeBonus = 0;
    int action = 1;
    bool locked = false;
    TG_PACK_PROGRESS* packProgress = nullptr;
    TG_LEVEL_PROGRESS* levelProgress = nullptr;
    TG_PLAYER* player = nullptr;
    std::string levelName;
    KS_EVENT* finishEvent = nullptr;
    KS_EVENT* musicEvent = nullptr;
    TG_LEVEL_RESULT result;
    TG_BOARD_LAYOUT layout;
    KC_BOT_LIST bots;
    std::unique_ptr<KOR_GF::G_EFFECT_LIST> effects = std::make_unique<KOR_GF::G_EFFECT_LIST>();
    TG_PROCESS board;
    TG_HUD hud;
    TG_CONTROL_BAR controlBar;
    std::vector<TG_ELEMENT*> selection;
    KC_FONT* selectionFont = nullptr;
    KOR_GF::G_SPRITE packBackground;
    bool overBoard = false;
    bool dragging = false;
    bool finished = false;
    int startRow = -1;
    int startCol = -1;
    int hoverRow = -1;
    int hoverCol = -1;
    KOR_GF::G_ANIMATION hintSprite;
    KOR_GF::G_PARTICLES hintFinishParticles;
    KOR_GF::G_PARTICLES hintFollowParticles;
    int deflection1 = 0;
    int deflection2 = 0;
    float hintSpeed = 0.0f;
    KOR_GF::G_ANIMATION endAnimation;
    float endSpeed = 1.5f;
    TG_EFFECT_BONUS bonusTemplate;
    std::list<TG_EFFECT_BONUS*> liveBonuses;
    bool hintHomeSet = false;
    KS_VECTOR2 hintHome;
    bool texturesLoaded = false;
};

} // namespace game
