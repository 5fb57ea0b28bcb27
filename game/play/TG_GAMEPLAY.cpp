/*
 * Runs one level from loading to the result window: mouse input becomes a straight line of cells
 * for the board, verdicts on cells become coins, errors and hints, and a win or loss is written
 * into the player's progress. fLoadLevelFor fills layout, board and HUD and sets loaded last;
 * before that, drawing and mouse input are refused. A press fixes the start cell and the action,
 * moves stretch the line, and the release hands it to the board. Verdicts arrive in fOnCellCorrect
 * and fOnCellWrong, and fFinish lets one outcome through to fOnWin or fOnLose. The flags locked,
 * paused and finished gate these paths and must be reset together with the level.
 */
#include "game/play/TG_GAMEPLAY.h"

#include "bots/KC_BOTS.h"
#include "core/KC_EVENT.h"
#include "core/KC_FONT.h"
#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_STORE.h"
#include "core/KC_STRINGS.h"
#include "core/KC_TIMER.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_CALLBACK.h"
#include "framework/G_SHOP_CATALOGUE.h"
#include "framework/G_TROPHY_LIST.h"
#include "framework/G_WINDOW.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_NUMBERS.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/TG_PLAYER.h"
#include "game/app/TG_PROGRESS.h"
#include "game/app/TG_STORE_SWITCH.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_PLAY_FILES.h"
#include "game/play/TG_PLAY_XML.h"
#include "gui/KS_HOT_SPOT.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {

constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
// The hint sprite is hidden between flights by giving it this colour, and shown again with the
// opaque one.
constexpr uint32_t CLEAR_WHITE = 0x00FFFFFFu;
// Delay handed to the sleep bot between two looks at the running effects in fOnSweepDone.
constexpr float FINISH_POLL = 0.12f;

using KOR_GF::fMemberCallback;
using CELL_EFFECT = KOR_GF::G_EFFECT_T<TG_ELEMENT*>;

// Copies the pointer's position, or gives (-1, -1) while no mouse position is available, so
// callers need no null check.
KS_POINT2 fMouse() {
    return kcMOUSE_POS != nullptr ? *kcMOUSE_POS : KS_POINT2(-1, -1);
}

} // namespace

// Resets the whole result but carries the store mode over: the constructor sets it, and loading a
// level does not set it again.
void TG_LEVEL_RESULT::fClear() {
    const bool inApp = inAppStore;
    *this = TG_LEVEL_RESULT();
    inAppStore = inApp;
}

// No error gives 3 stars, one gives 2, and two or more give 1, so a won level is worth at least
// one star.
int fStarsForErrors(int errors) {
    return errors == 0 ? 3 : errors == 1 ? 2 : 1;
}

// The solved share is cut into maxHints + 1 equal parts, and each hint earned moves the threshold
// one part on. With maxHints 3 the thresholds are 0.25, 0.5 and 0.75, each to be exceeded, not
// just reached. With maxHints 0 the first test already fails. A player holding maxHints hints
// earns none until one is spent.
bool fHintEarned(float solved, unsigned earned, unsigned available, unsigned maxHints) {
    return available < maxHints &&
           solved > static_cast<float>(earned + 1) * (1.0f / static_cast<float>(maxHints + 1));
}

// ---- life ----

TG_GAMEPLAY::TG_GAMEPLAY(KC_FONT_LIBRARY* fontLibrary)
    : fonts(fontLibrary), board(this), hud(fontLibrary),
      controlBar(static_cast<TG_GAMEPLAY*>(this), &fMemberCallback<TG_GAMEPLAY, &TG_GAMEPLAY::fUseHint>,
                 &fMemberCallback<TG_GAMEPLAY, &TG_GAMEPLAY::fResetSelection>) {
    result.inAppStore = fHasInAppStore();
    fLoadSettings();
    controlBar.fLoad();
    fLoadEffects();
    // Both events carry this object as their target and belong to it; sleep bots are merely lent
    // them.
    finishEvent = fNewEvent(&TG_GAMEPLAY::fOnSweepDone, nullptr, this);
    musicEvent = fNewEvent(&TG_GAMEPLAY::fRestoreMusic, nullptr, this);
}

TG_GAMEPLAY::~TG_GAMEPLAY() {
    // The bots go first, because a sleeping one may still hold finishEvent or musicEvent, which
    // are deleted below.
    bots.fDeleteAll();
    for (TG_EFFECT_BONUS* bonus : liveBonuses)
        delete bonus;
    liveBonuses.clear();
    delete finishEvent;
    delete musicEvent;
}

// All or nothing: the three members are written only when all three attributes exist, so a partly
// filled file cannot mix its values with the defaults.
bool TG_GAMEPLAY::fLoadSettings() {
    KC_XML_RESOURCE file(kcSETTINGS_FILE);
    if (!file) return false;
    const pugi::xml_node root = file.fRoot();
    const pugi::xml_attribute bonus = root.attribute("sunime_bonus");
    const pugi::xml_attribute one = root.attribute("sunime_one");
    const pugi::xml_attribute hints = root.attribute("max_hints");
    if (!bonus || !one || !hints) return false;
    sunimeOne = one.as_int();
    sunimeBonus = bonus.as_int();
    maxHints = hints.as_uint();
    return true;
}

// Each missing node or guarded attribute leaves the member as it was, so an incomplete effects
// file still gives a playable level.
void TG_GAMEPLAY::fLoadEffects() {
    KC_XML_RESOURCE file(kcEFFECTS_FILE);
    if (file) {
        const pugi::xml_node root = file.fRoot();
        if (const pugi::xml_node open = root.child("effect_open_cell")) {
            if (const pugi::xml_attribute a = open.attribute("anim_delay"))
                board.openStep = KOR_GF::fXmlFloat(a);
            if (const pugi::xml_node n = open.child("yes")) layout.yes.fLoadFromNode(n);
            if (const pugi::xml_node n = open.child("no")) layout.no.fLoadFromNode(n);
            if (const pugi::xml_node n = open.child("locked")) layout.locked.fLoadFromNode(n);
        }
        if (const pugi::xml_node fly = root.child("hint_fly")) {
            // These two are read without a check: a missing deflection becomes 0, which leaves
            // that control point of the flight on the straight line.
            deflection1 = fly.attribute("deflection1").as_int();
            deflection2 = fly.attribute("deflection2").as_int();
            hintSpeed = KOR_GF::fXmlFloat(fly.attribute("speed"));
            if (const pugi::xml_node n = fly.child("sprite_fly")) hintSprite.fLoadFromNode(n);
            if (const pugi::xml_node n = fly.child("particles_finish")) hintFinishParticles.fLoadFromNode(n);
            if (const pugi::xml_node n = fly.child("particles_follow")) hintFollowParticles.fLoadFromNode(n);
        }
    }
    // Placed ahead of the file check so that the sprite starts invisible even without an effects
    // file; fUseHint makes it visible.
    hintSprite.fSetColor(KS_COLOR(CLEAR_WHITE));
    if (!file) return;
    const pugi::xml_node root = file.fRoot();
    if (const pugi::xml_node end = root.child("end_level_effect")) {
        if (const pugi::xml_node n = end.child("sprite_anim")) endAnimation.fLoadFromNode(n);
        if (const pugi::xml_attribute a = end.attribute("speed")) endSpeed = KOR_GF::fXmlFloat(a);
    }
    // Loaded once as a pattern; fLaunchBonus copies it for each flight.
    if (const pugi::xml_node n = root.child("bonus_effect")) bonusTemplate.fLoad(n, *fonts, fGetStrings());
}

// ---- loading ----

bool TG_GAMEPLAY::fFailLoad(const std::string& reason) {
    // The constant false lets a loading step store its reason and leave in a single return
    // statement.
    kcMESSAGE = reason;
    return false;
}

bool TG_GAMEPLAY::fLoadLevel(const std::string& levelResource) {
    return fLoadLevelFor(levelResource, fGetController().fCurrentLevelStart());
}

bool TG_GAMEPLAY::fLoadLevelFor(const std::string& levelResource, const TG_LEVEL_START& start) {
    if (!levelName.empty()) fUnloadLevel();
    // fUnloadLevel does not touch these two. After a won or lost level both are still true, and
    // without this reset the new level would ignore clicks and could not end.
    locked = false;
    finished = false;
    player = start.player;
    if (player == nullptr) return fFailLoad("no profile is chosen");
    const TG_PACK_DESCRIPTION* pack = start.pack;
    packProgress = pack != nullptr ? player->fFindPack(pack->fGetId()) : nullptr;
    // A null pack also gives a null packProgress, so past this check pack is not null; the
    // background line further down relies on that.
    if (packProgress == nullptr) return fFailLoad("the profile has no record of the pack");
    // May stay null when the start names no level or the profile has no record of it. The level is
    // still playable: its id becomes -1, and fOnWin skips stars, best time and unlocking.
    levelProgress = start.level != nullptr ? packProgress->fFindLevel(start.level->fGetId()) : nullptr;

    KC_XML_RESOURCE file(levelResource);
    if (!file) return fFailLoad("the level file " + fDataFilePath(levelResource) + " is missing or broken");
    levelName = levelResource;
    if (!fLoadBoard(file.fRoot(), levelResource, layout, board)) return false; // kcMESSAGE says why
    if (!hud.fLoad(layout))
        return fFailLoad("level " + fDataFilePath(levelResource) + ": the HUD's file " +
                         fDataFilePath(kcAMBIENT_FILE) + " did not load");

    if (pack->fGetBackground() != nullptr) packBackground = *pack->fGetBackground();
    selectionFont = hud.fGetHighlight().font;
    result.packId = packProgress->fGetId();
    result.levelId = levelProgress != nullptr ? levelProgress->fGetId() : -1;
    fSetErrorAllowance(player->fGetItemCount(kITEM_ERRORS));
    // Start hints are added to the count only outside the in-app store mode.
    if (!result.inAppStore) result.hintsAvailable += player->fGetItemCount(kITEM_START_HINT);
    controlBar.fResetCheckMode();
    fRefreshHintButtons();
    // Set after the last step that can fail, so a failed load leaves fUpdate, fDraw and the mouse
    // handlers turned away.
    loaded = true;
    paused = false;
    board.fSetPings(endAnimation);
    return true;
}

void TG_GAMEPLAY::fDropLevelState() {
    // Flights and bonuses point at cells and counters of the level being left; their handlers do
    // not run.
    effects = std::make_unique<KOR_GF::G_EFFECT_LIST>();
    // liveBonuses owns these objects. fOnBonusFinished, which normally frees them, can no longer
    // be reached once their effects are gone.
    for (TG_EFFECT_BONUS* bonus : liveBonuses)
        delete bonus;
    liveBonuses.clear();
    hintSprite.fStop();
    hintSprite.fSetColor(KS_COLOR(CLEAR_WHITE));
    hintFollowParticles.system.fStop();
    // After a win a bot is waiting to bring the music back from half volume, and deleting it would
    // leave the music low. Any other bot also counts here, which does no more than set the
    // player's normal volume.
    const bool musicLowered = bots.fGetCount() > 0;
    bots.fDeleteAll();
    if (musicLowered) fRestoreMusic(this, nullptr);
    selection.clear();
    dragging = false;
    startRow = startCol = -1;
    hoverRow = hoverCol = -1;
    overBoard = false;
    controlBar.fDisarmReset();
    controlBar.fDropPendingHint();
    hud.fHideHighlight();
}

// Answers false and changes nothing when no level is loaded.
bool TG_GAMEPLAY::fUnloadLevel() {
    if (!loaded) return false;
    loaded = false;
    levelName.clear();
    // Must run before the board is cleared, as the selection and the flights hold pointers to its
    // cells, and before player is nulled, as fRestoreMusic prefers this player's volume.
    fDropLevelState();
    result.fClear();
    board.fClear();
    hud.fReset();
    player = nullptr;
    levelProgress = nullptr;
    packProgress = nullptr;
    selectionFont = nullptr;
    return true;
}

void TG_GAMEPLAY::fResume() {
    if (loaded) paused = false;
}

void TG_GAMEPLAY::fRestart() {
    // A copy is needed because fUnloadLevel clears levelName before the name is used to load
    // again.
    const std::string name = levelName;
    fUnloadLevel();
    fUnloadTextures();
    if (fLoadLevel(name)) fLoadTextures();
}

// Call it after a level has loaded: the cell size, the board and the pack's background come from
// there.
void TG_GAMEPLAY::fLoadTextures() {
    packBackground.fLoadTexture();
    packBackground.fGetTransform()->fSetPosition(0.0f, 0.0f, 0.0f);
    packBackground.fSetHotSpot(HS_UL, 0.0f, 0.0f);
    hud.fLoadTextures();
    controlBar.fShow();
    layout.blockSprite.fLoadTexture();
    layout.yes.fLoadTexture();
    layout.no.fLoadTexture();
    layout.locked.fLoadTexture();
    // One open-cell look serves every level: it takes the size of this level's cells.
    for (KOR_GF::G_SPRITE* look : {static_cast<KOR_GF::G_SPRITE*>(&layout.yes),
                                   static_cast<KOR_GF::G_SPRITE*>(&layout.no), &layout.locked})
        look->fSetSize(layout.elSize.x, layout.elSize.y);
    layout.selection.fLoadTexture();
    layout.selection_yes.fLoadTexture();
    layout.selection_no.fLoadTexture();
    board.fLoadTextures(*fonts);
    hintSprite.fLoadTexture();
    hintFinishParticles.fLoadTexture();
    hintFollowParticles.fLoadTexture();
    for (TG_EFFECT_BONUS* bonus : liveBonuses)
        bonus->fLoadTextures();
}

// Bonuses in flight are included because each loaded its own textures in fLaunchBonus.
void TG_GAMEPLAY::fUnloadTextures() {
    packBackground.fUnloadTexture();
    hud.fUnloadTextures();
    controlBar.fHide();
    layout.blockSprite.fUnloadTexture();
    layout.yes.fUnloadTexture();
    layout.no.fUnloadTexture();
    layout.locked.fUnloadTexture();
    layout.selection.fUnloadTexture();
    layout.selection_yes.fUnloadTexture();
    layout.selection_no.fUnloadTexture();
    board.fUnloadTextures();
    hintSprite.fUnloadTexture();
    hintFinishParticles.fUnloadTexture();
    hintFollowParticles.fUnloadTexture();
    for (TG_EFFECT_BONUS* bonus : liveBonuses)
        bonus->fUnloadTextures();
}

// Brings a running level up to date after a purchase; with no level loaded there is nothing to
// adjust, since loading reads the item counts itself. A refill adds the whole start-hint count to
// what is left: 2 left and 3 owned give 5.
void TG_GAMEPLAY::fOnEvent(const std::string& event, const std::string& product) {
    if (!loaded || event != "buy" || player == nullptr) return;
    if (product == kITEM_REFILL_HINT) {
        if (!result.inAppStore) result.hintsAvailable += player->fGetItemCount(kITEM_START_HINT);
        fRefreshHintButtons();
    } else if (product == kITEM_ERRORS) {
        fSetErrorAllowance(player->fGetItemCount(kITEM_ERRORS));
    }
}

// The allowance lives twice, here for the losing test in fOnCellWrong and in the HUD for display,
// so change it through this method.
void TG_GAMEPLAY::fSetErrorAllowance(int allowance) {
    errorAllowance = allowance;
    hud.fSetErrorAllowance(allowance);
}

// A refill is open only to a player who owns start hints and has used up the current ones.
bool TG_GAMEPLAY::fCanRefillHints() const {
    return player != nullptr && player->fGetItemCount(kITEM_START_HINT) > 0 && result.hintsAvailable == 0;
}

// The cells flag goes to the board alone; the other four go to the control bar.
void TG_GAMEPLAY::fBlockControls(bool cells, bool hint, bool tool, bool store, bool reset) {
    controlBar.fBlock(hint, tool, store, reset);
    board.fBlockAll(cells);
}

// A tutorial that does not also derive from cControlDelegate turns into null here, and that null
// is passed on.
void TG_GAMEPLAY::fAddControlDelegate(TG_TUTORIAL_BASE* tutorial) {
    controlBar.fAddDelegate(dynamic_cast<cControlDelegate*>(tutorial));
}

void TG_GAMEPLAY::fRefreshHintButtons() {
    controlBar.fSetHintCount(result.hintsAvailable);
}

// ---- frame ----

int TG_GAMEPLAY::fUpdate() {
    // Ticked ahead of the pause check, because the result and loss windows pause the level while
    // bots may still have to restore the music or lift a lock.
    bots.fTick();
    if (!loaded || paused) return -1;
    // Counts fixed steps rather than clock time, so paused frames add nothing to the level time.
    result.time += kcFRAME_DT;
    hud.fUpdate();
    controlBar.fUpdate();
    board.fUpdate();
    // Finished flights remove and delete their bonus from within this call. Keep it outside the
    // loop over liveBonuses below, which would otherwise lose its place in the list.
    effects->fUpdate();
    hintFinishParticles.fUpdate();
    hintFollowParticles.fUpdate();
    hintSprite.fUpdate();
    for (TG_EFFECT_BONUS* bonus : liveBonuses)
        bonus->fUpdate();
    return 0;
}

void TG_GAMEPLAY::fDraw() {
    if (!loaded) return;
    // The qualified name makes the mesh's own drawing run, whatever a derived class overrides.
    packBackground.KC_MESH::fDraw();
    hud.fDrawBlocks();
    hud.fDrawEars();
    hud.fDrawHighlight();
    // What is drawn later covers what came before: the selection lies on the cells, and the frame
    // and counters lie on both.
    board.fDraw();
    fDrawSelection();
    controlBar.fDrawHint();
    controlBar.fDrawStore();
    hud.fDrawFrame();
    hud.fDrawErrorPanel();
    hud.fDrawCounter();
    controlBar.fDrawReset();
    controlBar.fDrawCheckMode();
    controlBar.fDrawPause();
    if (hintSprite.fIsPlaying()) {
        hintSprite.fDraw();
        hintFinishParticles.fDraw();
        const KS_VECTOR2 at = hintSprite.fGetTransform()->fGetPositionXY();
        // Moving the emitter to the sprite's present place before each draw is what makes the
        // trail follow the flight.
        hintFollowParticles.system.fSetPosition(at.x, at.y);
        hintFollowParticles.fDraw();
    }
    for (TG_EFFECT_BONUS* bonus : liveBonuses)
        bonus->fDraw();
}

// ---- input ----

int TG_GAMEPLAY::fOnMouseDown(int button) {
    // The lock stops presses and releases but not moves, so the hover highlight stays alive during
    // a hint flight or fLockFor.
    if (!loaded || paused || locked) return 0;
    controlBar.fOnMouseDown(button);
    // The hover cell and overBoard come from the last fOnMouseMove; the press itself does not work
    // out a new cell.
    if (!overBoard) return 0;
    TG_ELEMENT* cell = board.fCell(hoverRow, hoverCol);
    if (cell == nullptr) return -1;
    // The cell turns the press down when the tutorial has blocked it, or when the button is
    // neither 1 nor 2.
    if (cell->fHitTest(button) != KOR::KC_BASE::RESULT_STOP) return 0;
    const bool fill = controlBar.fIsFillMode();
    // Button 1 does what the current mode says, and the other button does the opposite: in cross
    // mode button 2 gives 1, a fill. The choice holds for the whole drag, even if the mode changes
    // meanwhile.
    action = (button == 1 ? fill : !fill) ? 1 : 0;
    dragging = true;
    startRow = hoverRow;
    startCol = hoverCol;
    controlBar.fArmReset();
    fUpdateSelection();
    return KOR::KC_BASE::RESULT_STOP;
}

// Leaving the board during a drag keeps the last hover cell, so a release outside still applies
// the line reached so far. Without a drag the hover cell and its highlight are dropped.
int TG_GAMEPLAY::fOnMouseMove() {
    if (!loaded || paused) return -1;
    controlBar.fOnMouseMove();
    const KS_POINT2 mouse = fMouse();
    if (layout.fIsOverBoard(mouse.x, mouse.y)) {
        overBoard = true;
        fUpdateHoverCell();
    } else {
        overBoard = false;
        if (!dragging) {
            hoverRow = hoverCol = -1;
            hud.fHideHighlight();
        }
    }
    return -1;
}

int TG_GAMEPLAY::fOnMouseUp(int button) {
    if (!loaded || paused || locked) return 0;
    controlBar.fOnMouseUp(button);
    // No drag is under way, either because the press missed the board or because fResetSelection
    // cancelled it.
    if (startRow == -1 || startCol == -1) return 0;
    // The start is copied because the drag state is wiped before the board acts. With dragging
    // false, fUpdateSelection empties the line.
    const int r0 = startRow, c0 = startCol;
    dragging = false;
    startRow = startCol = -1;
    fUpdateSelection();
    controlBar.fDisarmReset();
    board.fApplySelection(r0, c0, hoverRow, hoverCol, action == 1);
    return 0;
}

// During a drag the pointer is clamped to the last row and column, then bent onto a straight line
// through the start cell along the axis with the larger distance. From row 2, column 3, a pointer
// at row 3, column 7 gives row 2, column 7. Equal distances keep the row, so a diagonal becomes
// horizontal.
void TG_GAMEPLAY::fUpdateHoverCell() {
    const KS_POINT2 mouse = fMouse();
    const KS_POINT2 cell = layout.fMouseToCell(mouse.x, mouse.y);
    int row = cell.y;
    int col = cell.x;
    if (dragging) {
        if (row >= layout.grid.y) row = layout.grid.y - 1;
        if (col >= layout.grid.x) col = layout.grid.x - 1;
        if (std::abs(row - startRow) <= std::abs(col - startCol))
            row = startRow;
        else
            col = startCol;
    }
    // Moves inside the same cell end here, which saves rebuilding the line for each mouse event.
    if (row == hoverRow && col == hoverCol) return;
    hoverRow = row;
    hoverCol = col;
    fOnHoverChanged();
}

// When the position has no cell, the highlight stays where it was; hiding it is left to
// fOnMouseMove.
void TG_GAMEPLAY::fOnHoverChanged() {
    fUpdateSelection();
    if (TG_ELEMENT* cell = board.fCell(hoverRow, hoverCol)) {
        hud.fShowHighlight();
        hud.fSetHighlightCell(cell->fGetPosition());
    }
}

// Rebuilds the line from scratch out of the start and hover cells, so callers must update those
// and dragging first.
void TG_GAMEPLAY::fUpdateSelection() {
    selection.clear();
    if (dragging) selection = board.fLineCells(startRow, startCol, hoverRow, hoverCol);
}

// Cancels a drag without applying it. With startRow at -1 the coming release returns before it
// reaches the board.
void TG_GAMEPLAY::fResetSelection() {
    selection.clear();
    dragging = false;
    startRow = startCol = -1;
    hoverRow = hoverCol = -1;
    controlBar.fDisarmReset();
}

void TG_GAMEPLAY::fDrawSelection() {
    const TG_HUD_HIGHLIGHT& highlight = hud.fGetHighlight();
    if (selectionFont != nullptr) {
        selectionFont->alignment = HS_MID;
        selectionFont->fSetColor(highlight.fontColor);
    }
    KOR_GF::G_SPRITE& actionSign = action == 1 ? layout.selection_yes : layout.selection_no;
    const auto printAt = [&](KS_VECTOR2 at, int number) {
        selectionFont->fPrintW(static_cast<int>(at.x + static_cast<float>(highlight.shift.x)),
                               static_cast<int>(at.y + static_cast<float>(highlight.shift.y)), L"%i", number);
    };
    // The last cell of the line is left to the hover drawing below, so it does not get its sign
    // twice: a line of four prints 1, 2, 3 here and 4 there. Writing i + 1 on the left keeps an
    // empty selection from wrapping below zero.
    for (size_t i = 0; i + 1 < selection.size(); ++i) {
        const KS_VECTOR2 at = selection[i]->fGetPosition();
        actionSign.fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
        if (selectionFont != nullptr) printAt(at, static_cast<int>(i) + 1);
    }
    TG_ELEMENT* hover = board.fCell(hoverRow, hoverCol);
    if (hover == nullptr) return;
    // Without a drag the hovered cell previews the current mode; during one it shows the action
    // fixed by the press.
    const bool fill = selection.empty() ? controlBar.fIsFillMode() : action == 1;
    const KS_VECTOR2 at = hover->fGetPosition();
    (fill ? layout.selection_yes : layout.selection_no).fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
    // printAt uses the font unchecked, so each call to it has to test selectionFont first.
    if (selectionFont != nullptr && !selection.empty()) printAt(at, static_cast<int>(selection.size()));
}

// ---- verdicts ----

void TG_GAMEPLAY::fOnCellCorrect(TG_ELEMENT* cell) {
    // A correctly crossed empty cell pays nothing and earns no hint.
    if (!cell->fIsFilled()) return;
    result.currency += sunimeOne;
    // The HUD may lag behind the result. With sunimeOne 10 and sunimeBonus 50, a bonus cell puts
    // 60 into the result at once, while the HUD gets 10 now and 50 in fOnBonusArrived.
    hud.fAddCurrency(sunimeOne);
    if (cell->fIsBonus()) {
        // Earned with its cell, like the cell's own coins; the counter takes it when the coin lands.
        result.currency += sunimeBonus;
        fLaunchBonus(cell);
    }
    if (fHintEarned(board.fSolvedFraction(), static_cast<unsigned>(result.hintsEarned),
                    static_cast<unsigned>(result.hintsAvailable), maxHints)) {
        // In the in-app store mode hints are not earned by play, so the counts stay as they are.
        if (!result.inAppStore) {
            ++result.hintsEarned;
            ++result.hintsAvailable;
        }
        fRefreshHintButtons();
    }
}

void TG_GAMEPLAY::fPlaySound(const std::string& name) {
    fGetController().fPlaySound(name);
}

void TG_GAMEPLAY::fOnCellWrong(TG_ELEMENT* cell) {
    // A filled cell that was wrongly crossed still pays its coins, but brings neither its bonus
    // nor a chance of a hint.
    if (cell->fIsFilled()) {
        result.currency += sunimeOne;
        hud.fAddCurrency(sunimeOne);
    }
    ++result.errors;
    hud.fAddError();
    // The error that reaches the allowance already loses: with an allowance of 3 the third one
    // ends the level.
    if (result.errors >= errorAllowance) fFinish(false);
}

// ---- bonus flight ----

void TG_GAMEPLAY::fLaunchBonus(TG_ELEMENT* cell) {
    auto* bonus = new TG_EFFECT_BONUS(bonusTemplate);
    // From here liveBonuses owns the copy, for drawing, textures and clean-up, until
    // fOnBonusFinished deletes it.
    liveBonuses.push_back(bonus);
    bonus->fLoadTextures();
    effects->fAdd(bonus->fLaunch(cell->fGetPosition(), this, &TG_GAMEPLAY::fOnBonusShown,
                                 &TG_GAMEPLAY::fOnBonusArrived, &TG_GAMEPLAY::fOnBonusFinished));
}

void TG_GAMEPLAY::fOnBonusShown(void*, TG_EFFECT_BONUS* bonus) {
    bonus->fStartTrail();
}

void TG_GAMEPLAY::fOnBonusArrived(void* user, TG_EFFECT_BONUS* bonus) {
    auto* self = static_cast<TG_GAMEPLAY*>(user);
    // The amount shown by the coin and the HUD's gain are set together on landing; the result was
    // credited at launch and must not be credited again.
    bonus->fSetAmount(self->sunimeBonus);
    self->hud.fAddCurrency(self->sunimeBonus);
}

void TG_GAMEPLAY::fOnBonusFinished(void* user, TG_EFFECT_BONUS* bonus) {
    auto* self = static_cast<TG_GAMEPLAY*>(user);
    // Unlisted before it is deleted, so that fUpdate and fDraw do not meet a dangling pointer.
    self->liveBonuses.remove(bonus);
    delete bonus;
}

// ---- hints ----

void TG_GAMEPLAY::fUseHint() {
    // The cell is picked first, so when there is none left to hint, no hint is spent and input is
    // not locked.
    TG_ELEMENT* cell = board.fPickHintCell();
    if (cell == nullptr) return;
    // Holds clicks back until fOnHintArrived, so the player cannot act on the board while the
    // chosen cell waits for its hint.
    locked = true;
    KOR::KS_TRANSFORM3* flying = hintSprite.fGetTransform();
    // The sprite ends each flight at a cell, so its place is remembered on the first use and later
    // flights start from there again.
    if (!hintHomeSet) {
        hintHome = flying->fGetPositionXY();
        hintHomeSet = true;
    }
    hintSprite.fSetColor(KS_COLOR(OPAQUE_WHITE));
    flying->fSetPosition(hintHome.x, hintHome.y, 0.0f);

    const KS_VECTOR2 s = hintHome;
    const KS_VECTOR2 e = cell->fGetPosition();
    const KS_VECTOR2 d = e - s;
    // The control points sit at about one and two thirds of the straight way, shifted vertically
    // by the deflections. From (100, 100) to (400, 400) with deflections 50 and -50 they are (199,
    // 249) and (298, 248).
    const KS_VECTOR3 c1(s.x + 0.33f * d.x, s.y + 0.33f * d.y + static_cast<float>(deflection1), 0.0f);
    const KS_VECTOR3 c2(s.x + 0.66f * d.x, s.y + 0.66f * d.y + static_cast<float>(deflection2), 0.0f);
    const KS_VECTOR3 end(e.x, e.y, 0.0f);
    auto* effect = new CELL_EFFECT();
    effect->fAddHandledStep(this, &TG_GAMEPLAY::fOnHintFlightDone, cell);
    // Without a speed the flight takes one second instead of never ending.
    effect->fNewestStep().fPush(
        KOR::fNewBotMoveCubeBezier(flying, &c1, &c2, &end, hintSpeed > 0.0f ? 0.0f : 1.0f, hintSpeed, 0.0f));
    // Parked away from the place of the last flight until fDraw moves the emitter to the sprite.
    hintFollowParticles.system.fSetPosition(-500.0f, -500.0f);
    hintFollowParticles.system.fStart();
    effects->fAdd(effect);
    hintSprite.fPlay(0.0f);
    // The count stops at zero and is left alone in the in-app store mode. hintsUsed decides in
    // fOnWin whether the run of wins without hints goes on.
    if (!result.inAppStore && result.hintsAvailable > 0) {
        --result.hintsAvailable;
        ++result.hintsUsed;
    }
    fRefreshHintButtons();
}

void TG_GAMEPLAY::fOnHintFlightDone(void* user, TG_ELEMENT* cell) {
    static_cast<TG_GAMEPLAY*>(user)->fOnHintArrived(cell);
}

void TG_GAMEPLAY::fOnHintArrived(TG_ELEMENT* cell) {
    if (cell == nullptr) return;
    // Unlocked before the cell is opened: if that opening wins the level, the lock set by fOnWin
    // must stay in force.
    locked = false;
    const KS_VECTOR2 at = hintSprite.fGetTransform()->fGetPositionXY();
    hintFinishParticles.system.fSetPosition(at.x, at.y);
    hintFinishParticles.system.fEmitFor(0.5f);
    hintFollowParticles.system.fStop();
    hintSprite.fSetColor(KS_COLOR(CLEAR_WHITE));
    hintSprite.fStop();
    // A line from the cell to itself, applied as a fill, sends the hint through the same board
    // call as a player's drag.
    board.fApplySelection(cell->row, cell->col, cell->row, cell->col, true);
    if (player != nullptr) {
        ++player->hint_use;
        fReportTrophy("tr_hint_use", player->hint_use);
    }
}

// The bot gets the flag's address and the value false, to lift the lock later. Bots tick during a
// pause too, so the delay runs on through it.
void TG_GAMEPLAY::fLockFor(float seconds) {
    locked = true;
    bots.fPush(KOR::fNewBotSleepTemplate<bool>(&locked, nullptr, seconds, false));
}

// Takes the raw value of a trophy: for shares and times fOnWin passes the value member of an
// fFloat result, while counts go in directly. The controller hears of it only when the list
// reports a change.
void TG_GAMEPLAY::fReportTrophy(const std::string& name, std::uint32_t rawValue) {
    KOR_GF::G_TROPHY_LIST& trophies = fGetTrophies();
    if (trophies.fUpdate(name, KOR_GF::G_TROPHY_VALUE::fUInt(rawValue)))
        fGetController().fOnTrophyGot(trophies.fFind(name));
}

// ---- winning and losing ----

void TG_GAMEPLAY::fCheckSolved() {
    if (board.fSolvedFraction() >= 1.0f) fFinish(true);
}

// Lets the first outcome through and ignores later ones until a new load or fGrantSecondChance
// clears the flag, so a level is not rewarded or charged twice.
void TG_GAMEPLAY::fFinish(bool won) {
    if (finished) return;
    finished = true;
    if (won)
        fOnWin();
    else
        fOnLose();
}

void TG_GAMEPLAY::fOnWin() {
    // Nothing in the winning path lifts this lock; the next load does.
    locked = true;
    TG_GAME_CONTROLLER& controller = fGetController();
    const float sweep = board.fStartFinishSweep(endSpeed, finishEvent);
    // Has to come before the trophy reports below, so their pop-ups wait for most of the sweep: a
    // sweep of 2 seconds gives a delay of 1.9.
    controller.fSetTrophyPopupDelay(sweep * 0.95f);

    KC_MUSIC_MANAGER& music = fGetSound();
    const float volume = player != nullptr ? player->fGetMusicVolume() : 1.0f;
    music.fSetVolume("music", volume * 0.5f);
    controller.fPlaySound("levelwin");
    // The music stays at half volume for the length of the winning sound, then musicEvent runs
    // fRestoreMusic.
    bots.fPush(KOR::fNewBotSleep(nullptr, musicEvent,
                                 static_cast<float>(music.fGetTrackLength("sounds", "levelwin")), 0));

    // Without a profile the sweep and the sound still run, but there is nowhere to record the win.
    if (player == nullptr || packProgress == nullptr) return;
    if (result.hintsUsed == 0) {
        ++player->without_hint;
        player->without_hint_max = std::max(player->without_hint_max, player->without_hint);
    } else {
        player->without_hint = 0;
    }
    if (result.errors == 0) {
        ++player->without_error;
        player->without_error_max = std::max(player->without_error_max, player->without_error);
    } else {
        player->without_error = 0;
    }
    player->bad_level = 0;
    // score is the balance that fBuySecondChanceForCoins draws on. The level's coins are added
    // here on a win; fOnLose adds none.
    player->score += static_cast<std::uint32_t>(result.currency);
    player->min_level_time = std::min(player->min_level_time, result.time);

    if (levelProgress != nullptr) {
        levelProgress->fKeepStars(fStarsForErrors(result.errors));
        levelProgress->fKeepBestTime(result.time);
        if (!packProgress->fIsLastLevel(levelProgress)) {
            // A pack whose ids are not consecutive has no next record to open.
            if (TG_LEVEL_PROGRESS* next = packProgress->fFindLevel(levelProgress->fGetId() + 1))
                next->fSetLocked(false);
        }
    }
    if (fGetEdition().pack_logic_stars) {
        // Counted after fKeepStars, so the stars just won already help to open later packs. The
        // walk goes up by id and stops at the first id the profile lacks.
        const std::int32_t total = player->fTotalStars();
        for (std::int32_t id = packProgress->fGetId() + 1;; ++id) {
            TG_PACK_PROGRESS* later = player->fFindPack(id);
            if (later == nullptr) break;
            later->fLockFirstLevelByStars(total, controller.fGetPackDescriptions());
        }
    } else if (levelProgress != nullptr && packProgress->fIsLastLevel(levelProgress)) {
        // Without star logic, winning the last level of a pack opens the first level of the next
        // one.
        if (TG_PACK_PROGRESS* nextPack = player->fFindPack(packProgress->fGetId() + 1))
            if (TG_LEVEL_PROGRESS* first = nextPack->fGetLevel(0)) first->fSetLocked(false);
    }

    // Pack ids count one lower than the trophy names: pack 0 reports to tr_pack_1.
    fReportTrophy("tr_pack_" + std::to_string(packProgress->fGetId() + 1),
                  KOR_GF::G_TROPHY_VALUE::fFloat(packProgress->fPlayedShare()).value);
    G_WINDOW_MANAGER& windows = fGetWindowManager();
    // The window only receives its data here; fOnSweepDone shows it later. Pausing once it is
    // fully shown lets the level keep moving behind it until then.
    if (auto* receiver = windows.fFind<TG_RESULT_RECEIVER>("GP_Finish")) {
        windows.fFind("GP_Finish")
            ->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, static_cast<KOR_GF::G_GAMEPLAY*>(this),
                                &fMemberCallback<KOR_GF::G_GAMEPLAY, &KOR_GF::G_GAMEPLAY::fPause>);
        receiver->fSetResult(result);
    }
    // The best runs are reported rather than the current ones, so a broken run does not lower the
    // value.
    fReportTrophy("pc_tr_without_hint", player->without_hint_max);
    fReportTrophy("tr_without_error", player->without_error_max);
    fReportTrophy("m_tr_without_error", player->without_error_max);
    fReportTrophy("m_tr_time", KOR_GF::G_TROPHY_VALUE::fFloat(player->min_level_time).value);
    const auto threeStars = static_cast<std::uint32_t>(player->fCountThreeStarLevels());
    for (const char* name : {"tr_stars_1", "tr_stars_2", "tr_stars_3"})
        fReportTrophy(name, threeStars);
    const auto coins = static_cast<std::uint32_t>(player->fNoteCoinsHeld());
    for (const char* name : {"tr_bronze_coin", "tr_silver_coin", "tr_gold_coin"})
        fReportTrophy(name, coins);
    controller.fSubmitLeaderboards();
    // Saved last, so that the coins, stars, unlocked levels and trophy values set above are all in
    // place.
    controller.fSave();
}

// Shows the result window once no effect is left, and otherwise asks again after FINISH_POLL. The
// window pauses the level, which would freeze a bonus coin in mid-air before the HUD had counted
// it.
int32_t TG_GAMEPLAY::fOnSweepDone(void* target, void*) {
    auto* self = static_cast<TG_GAMEPLAY*>(target);
    if (self->effects->fGetCount() == 0)
        fGetWindowManager().fShow("GP_Finish");
    else
        self->bots.fPush(KOR::fNewBotSleep(nullptr, self->finishEvent, FINISH_POLL, 0));
    return 0;
}

// Serves both as the musicEvent handler and as a direct call from fDropLevelState. With no player
// in the level it falls back to the controller's current one, then to full volume.
int32_t TG_GAMEPLAY::fRestoreMusic(void* target, void*) {
    auto* self = static_cast<TG_GAMEPLAY*>(target);
    const TG_PLAYER* current = self->player != nullptr ? self->player : fGetController().fGetCurrentPlayer();
    fGetSound().fSetVolume("music", current != nullptr ? current->fGetMusicVolume() : 1.0f);
    return 1;
}

void TG_GAMEPLAY::fOnLose() {
    TG_GAME_CONTROLLER& controller = fGetController();
    controller.fPlaySound("levelloose");
    if (player != nullptr) {
        ++player->bad_level;
        player->bad_level_max = std::max(player->bad_level_max, player->bad_level);
        player->without_error = 0;
        player->without_hint = 0;
    }
    // The heart is spent before the question is chosen, as fAskAfterLoss decides by the hearts
    // that remain.
    controller.fSpendHeart();
    fAskAfterLoss();
}

// Tries the second chance first, then a restart if a heart is left, and finally the window for a
// player without hearts. Refused purchases come back here too, so the choice follows the present
// balance.
void TG_GAMEPLAY::fAskAfterLoss() {
    if (fOfferSecondChanceWindow()) return;
    if (player != nullptr && player->fGetHeartTimer().count > 0)
        fOpenLossQuestion("Confirm_Restart_Finish", false);
    else
        fOpenLossQuestion("Confirm_Restart_NoHealth", false);
}

bool TG_GAMEPLAY::fOpenLossQuestion(const std::string& name, bool choice) {
    auto* window = fGetWindowManager().fFind<KOR_GF::G_WINDOW_CONFIRM>(name);
    if (window == nullptr) return false;
    // choice selects the three-way answer of the second chance; the other two windows answer yes
    // or no, and their name decides the handler.
    if (choice)
        window->fSetChoiceCallback(this, &fMemberCallback<TG_GAMEPLAY, &TG_GAMEPLAY::fOnSecondChanceConfirm>);
    else if (name == "Confirm_Restart_Finish")
        window->fSetResultCallback(this,
                                   &fMemberCallback<TG_GAMEPLAY, &TG_GAMEPLAY::fOnRestartFinishConfirm>);
    else
        window->fSetResultCallback(this,
                                   &fMemberCallback<TG_GAMEPLAY, &TG_GAMEPLAY::fOnRestartNoHealthConfirm>);
    window->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, static_cast<KOR_GF::G_GAMEPLAY*>(this),
                              &fMemberCallback<KOR_GF::G_GAMEPLAY, &KOR_GF::G_GAMEPLAY::fPause>);
    // Holds the window back until the error panel has finished its pending work, so the last error
    // is seen first.
    window->fSetDelay(true, hud.fGetErrorPanel().fGetPendingTime());
    locked = true;
    fGetWindowManager().fShow(name);
    return true;
}

bool TG_GAMEPLAY::fOfferSecondChanceWindow() {
    if (levelProgress == nullptr || !fCanPaySecondChance()) return false;
    return fOpenLossQuestion("Confirm_SecondChance", true);
}

bool TG_GAMEPLAY::fCanPaySecondChance() const {
    if (player == nullptr) return false;
    if (result.inAppStore) return fGetPurchaseManager().fFindProduct(kITEM_SECOND_CHANCE) != nullptr;
    const KOR_GF::G_SHOP_ENTRY* item = fGetController().fFindStoreItem(kITEM_SECOND_CHANCE);
    // The sign is tested before the cast, since a negative price would become a huge unsigned
    // number. A price equal to the balance is payable.
    return item != nullptr && item->price >= 0 && static_cast<std::uint32_t>(item->price) <= player->score;
}

bool TG_GAMEPLAY::fBuySecondChanceForCoins() {
    // Checked again at the moment of payment: it guarantees that the item exists and that the
    // unsigned score does not wrap below zero. The caller comes here only outside the in-app store
    // mode.
    if (!fCanPaySecondChance()) return false;
    TG_GAME_CONTROLLER& controller = fGetController();
    player->score -= static_cast<std::uint32_t>(controller.fFindStoreItem(kITEM_SECOND_CHANCE)->price);
    controller.fPlaySound("buy");
    controller.fGiveSecondChance(player);
    fGetWindowManager().fRefreshAll();
    controller.fSave();
    return true;
}

// An answer of 1 restarts if a heart is left, -1 goes on to the purchase question with its price,
// and 0 leaves for the level list.
void TG_GAMEPLAY::fOnSecondChanceConfirm(int choice) {
    if (choice == 1) {
        if (player != nullptr && player->fGetHeartTimer().count > 0)
            fRestartOrLeave(true, false);
        else
            fOpenLossQuestion("Confirm_Restart_NoHealth", false);
    } else if (choice == -1) {
        auto* window = fGetWindowManager().fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_SecondChanceBuy");
        if (window == nullptr) return;
        window->fSetChoiceCallback(this,
                                   &fMemberCallback<TG_GAMEPLAY, &TG_GAMEPLAY::fOnSecondChanceBuyConfirm>);
        if (result.inAppStore) {
            if (const KS_STORE_PRODUCT* product = fGetPurchaseManager().fFindProduct(kITEM_SECOND_CHANCE))
                window->fSetText(fUtf8ToWide(product->price));
        } else if (const KOR_GF::G_SHOP_ENTRY* item = fGetController().fFindStoreItem(kITEM_SECOND_CHANCE)) {
            window->fSetText(std::to_wstring(item->price));
        }
    } else if (choice == 0) {
        fRestartOrLeave(false, false);
    }
}

void TG_GAMEPLAY::fOnSecondChanceBuyConfirm(int choice) {
    if (choice == 1) {
        // A purchase that goes through ends the questions; a failed or declined one falls through
        // to asking again.
        if (result.inAppStore ? fGetPurchaseManager().fBuy(kITEM_SECOND_CHANCE) : fBuySecondChanceForCoins())
            return;
    }
    fAskAfterLoss();
}

// Continues the same level: opened cells, coins and time stay, while the errors go back to zero in
// both the HUD and the result. Clearing finished lets the level be won or lost again.
void TG_GAMEPLAY::fGrantSecondChance() {
    locked = false;
    finished = false;
    hud.fResetErrors();
    fResume();
    result.errors = 0;
}

void TG_GAMEPLAY::fOnRestartFinishConfirm(bool yes) {
    fRestartOrLeave(yes, false);
}

// With no heart left a restart is out of the question, so yes leads to the shop and no to the
// level list.
void TG_GAMEPLAY::fOnRestartNoHealthConfirm(bool yes) {
    fRestartOrLeave(false, yes);
}

// Leaving waits until the fade is fully shown, so the unloading and the change of screen happen
// behind it.
void TG_GAMEPLAY::fRestartOrLeave(bool restart, bool toShop) {
    if (restart) {
        fGetController().fRestartLevel();
        return;
    }
    // The shop sells hearts in every edition: for coins, or through the in-app store.
    if (KOR_GF::G_WINDOW* fade = fGetWindowManager().fShow("Fade_Transition"))
        fade->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, this,
                                toShop ? &TG_GAMEPLAY::fLeaveToShop : &TG_GAMEPLAY::fLeaveToLevels);
}

void TG_GAMEPLAY::fLeaveToLevels(void*) {
    TG_GAME_CONTROLLER& controller = fGetController();
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
    const TG_PACK_DESCRIPTION* pack = controller.fGetCurrentPack();
    controller.fShowLevels(pack != nullptr ? pack->fGetId() : 0, true);
    // The fade window is shared, so its callback is removed; otherwise its next showing would run
    // this exit again.
    if (KOR_GF::G_WINDOW* fade = fGetWindowManager().fHide("Fade_Transition"))
        fade->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, nullptr, nullptr);
}

void TG_GAMEPLAY::fLeaveToShop(void*) {
    TG_GAME_CONTROLLER& controller = fGetController();
    controller.fUnloadLevel();
    controller.fUnloadGameplayTextures();
    const TG_PACK_DESCRIPTION* pack = controller.fGetCurrentPack();
    controller.fShowLevels(pack != nullptr ? pack->fGetId() : 0, true);
    // Opened on top of the level list and before the fade lifts, so closing the shop leaves the
    // player at the levels.
    fGetWindowManager().fShow("Shop");
    if (KOR_GF::G_WINDOW* fade = fGetWindowManager().fHide("Fade_Transition"))
        fade->fSetEventCallback(KOR_GF::G_WINDOW::ON_SHOW_DONE, nullptr, nullptr);
}

} // namespace game
