/*
 * Flattens the tutorial XML into one list of steps in file order and runs those of the started
 * level one after another. fStart finds the level's first step; its fRun sets the control blocks,
 * then points at cells of the board, which are looked up through the controller at each use
 * instead of being kept. A step ends either at a mouse release that fCheck accepts or at a control
 * event whose type fAdvanceOn matches, and both lead to fNextStep. Input, updates and drawing
 * reach the current step while the tutorial is active; fShow and fHide load and free the resources
 * of all steps together.
 */
#include "game/play/TG_TUTORIAL.h"

#include "bots/KC_BASE.h"
#include "core/KC_STRINGS.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_XML_NUMBERS.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_GAMEPLAY.h"
#include "gui/KC_GUI_BUILDER.h"
#include "gui/KC_GUI_LABEL.h"
#include "gui/KC_GUI_ROOT.h"

#include <cstring>

namespace game {

namespace {

// A name's index is its value in TG_TUTORIAL_STEP::TYPE, so both lists must keep the same order:
// CLICK_BONUS is at index 6 here and 6 there.
constexpr const char* TYPE_NAMES[] = {"CELL",        "CELL_EMPTY",  "TOOL",
                                      "HINT",        "MAKERROR",    "ENDLESS",
                                      "CLICK_BONUS", "CLICK_STORE", "USE_RESET_SELECTION"};

int fTypeFromName(const char* name) {
    for (int i = 0; i < static_cast<int>(std::size(TYPE_NAMES)); ++i)
        if (std::strcmp(name, TYPE_NAMES[i]) == 0) return i;
    // A step without a type attribute arrives as an empty name, matches nothing and becomes a CELL
    // step.
    return TG_TUTORIAL_STEP::CELL;
}

// An absent attribute counts as true, so a step blocks everything it does not explicitly release.
bool fFlag(pugi::xml_node step, const char* name) {
    const pugi::xml_attribute a = step.attribute(name);
    return !a || a.as_bool();
}

// Wide labels carry string-table keys; each becomes its text.
void fLocalize(KOR::KC_GUI_OBJECT* widget) {
    if (widget == nullptr) return;
    if (widget->kind == GUI_KIND_WLABEL) {
        auto* label = static_cast<KOR::KC_GUI_WLABEL*>(widget);
        label->fSetText(fUtf8ToWide(fGetStrings().fGet(fWideToUtf8(label->fGetText()))));
    }
    for (KOR::KC_GUI_OBJECT* child : widget->children)
        fLocalize(child);
}

TG_GAMEPLAY* fLevelScreen() {
    return dynamic_cast<TG_GAMEPLAY*>(fGetController().fGetGameplay());
}

// The target's x is the row and its y the column. Null when no level screen is up, so callers must
// test the result.
TG_ELEMENT* fTargetCell(KS_POINT2 target) {
    TG_GAMEPLAY* screen = fLevelScreen();
    return screen != nullptr ? screen->fGetBoard().fCell(target.x, target.y) : nullptr;
}

} // namespace

// ---- step ----

TG_TUTORIAL_STEP::TG_TUTORIAL_STEP(int pack, int level, pugi::xml_node step) : packId(pack), levelId(level) {
    type = fTypeFromName(step.attribute("type").value());
    blockElements = fFlag(step, "blockelements");
    blockHint = fFlag(step, "blockhint");
    blockTool = fFlag(step, "blocktool");
    blockStore = fFlag(step, "blockstore");
    blockReset = fFlag(step, "blockreset");
    if (const pugi::xml_node gui = step.child("GUI")) {
        panel = std::make_unique<KC_GUI_ROOT>();
        fGuiLoadFromXml(panel.get(), gui, nullptr);
        fLocalize(panel->rootWidget);
    }
    KOR_GF::fForEachChild(step.child("cells"), [this](pugi::xml_node cell) {
        KS_POINT2 target(-1, -1);
        target.fFromString(cell.child_value());
        targets.push_back(target);
    });
    if (const pugi::xml_node n = step.child("sprite_cells")) cellHighlight.fLoadFromNode(n);
    // fDraw draws the arrow for every step, so one without its own sprite node is parked at (-100,
    // -100).
    if (const pugi::xml_node n = step.child("sprite_arrow"))
        arrow.fLoadFromNode(n);
    else
        arrow.fGetTransform()->fSetPosition(-100.0f, -100.0f, 0.0f);
    runTargets = targets;
}

// Defined here because the header only forward declares KC_GUI_ROOT, and the unique_ptr needs the
// full type to delete the panel.
TG_TUTORIAL_STEP::~TG_TUTORIAL_STEP() = default;

// Must run after fBlockControls, as in fRun, so that unblocking the targets has the last word over
// a block of the board. Positions are copied once per run, and the highlight takes the size of the
// last target found; targets without a cell are skipped.
void TG_TUTORIAL_STEP::fPointAtTargets() {
    positions.clear();
    for (const KS_POINT2& target : runTargets) {
        if (TG_ELEMENT* cell = fTargetCell(target)) {
            positions.push_back(cell->fGetPosition());
            cell->blocked = false;
            highlightSize = cell->size;
        }
    }
    fFitHighlight();
    cellHighlight.fPlay(0.0f);
}

void TG_TUTORIAL_STEP::fRun() {
    runType = type;
    runTargets = targets;
    positions.clear();
    // The panel takes input while its step runs, as an active window's widgets do.
    if (panel != nullptr) panel->rootWidget->fTreeSetActive(true);
    fGetController().fBlockControls(blockElements, blockHint, blockTool, blockStore, blockReset);
    // From here on the step behaves as CELL, for drawing and for fCheck alike; type keeps
    // CLICK_BONUS, so another run picks a new bonus cell.
    if (runType == CLICK_BONUS) {
        runType = CELL;
        TG_GAMEPLAY* screen = fLevelScreen();
        const TG_CELL_POS bonus =
            screen != nullptr ? screen->fGetBoard().fPickTutorialBonus() : TG_CELL_POS();
        // With no bonus cell left nothing is highlighted, and runTargets stays as loaded. If the
        // file listed no cells, fCheck finds nothing unopened and the next release ends the step.
        if (bonus.row == -1) {
            arrow.fPlay(0.0f);
            return;
        }
        runTargets = {KS_POINT2(bonus.row, bonus.col)};
    }
    if (runType == CELL || runType == CELL_EMPTY || runType == HINT) fPointAtTargets();
    arrow.fPlay(0.0f);
}

int TG_TUTORIAL_STEP::fCheck() {
    if (panel != nullptr) {
        const KS_GUI_RESULT* pressed = panel->fOnMouseUp();
        if (pressed != nullptr && pressed->id == SKIP_BUTTON) {
            if (auto* confirm =
                    fGetWindowManager().fShow<KOR_GF::G_WINDOW_CONFIRM>("Confirm_Skip_Tutorial")) {
                // The step has no pointer to its tutorial, so the receiver of the answer comes
                // from the controller. fOnSkipConfirm resumes the game paused here, whichever
                // answer is given.
                auto* tutorial = dynamic_cast<TG_TUTORIAL*>(fGetController().fGetTutorial());
                if (tutorial != nullptr)
                    confirm->fSetResultCallback(
                        tutorial, &KOR_GF::fMemberCallback<TG_TUTORIAL, &TG_TUTORIAL::fOnSkipConfirm>);
                fGetController().fPauseGameplay();
            }
        }
    }
    switch (runType) {
    case CELL:
    case CELL_EMPTY:
        // One closed or missing target keeps the step going; the order in which the cells are
        // opened does not matter.
        for (const KS_POINT2& target : runTargets) {
            const TG_ELEMENT* cell = fTargetCell(target);
            if (cell == nullptr || !cell->fIsOpened()) return 0;
        }
        return KOR::KC_BASE::RESULT_FINISHED;
    case MAKERROR:
    case ENDLESS:
        return KOR::KC_BASE::RESULT_FINISHED;
    // A release lifts the block fOnMouseDown put on the target. The step itself ends through
    // fOnHintClicked, not here.
    case HINT:
        for (const KS_POINT2& target : runTargets)
            if (TG_ELEMENT* cell = fTargetCell(target)) cell->blocked = false;
        return 0;
    // TOOL, CLICK_STORE and USE_RESET_SELECTION steps wait for their control's event, so a release
    // does not end them.
    default:
        return 0;
    }
}

void TG_TUTORIAL_STEP::fFitHighlight() {
    if (highlightSize.x > 0.0f) cellHighlight.fSetSize(highlightSize.x, highlightSize.y);
}

void TG_TUTORIAL_STEP::fLoadResources() {
    arrow.fLoadTexture();
    cellHighlight.fLoadTexture(); // one cell of its sheet, until the step knows the board's cells
    // Repeated after loading, which sets the sprite to its sheet's cell size; a size already taken
    // from the board would otherwise be lost when fRun came before fLoadResources.
    fFitHighlight();
    if (panel != nullptr) panel->fLoadResources();
}

void TG_TUTORIAL_STEP::fFreeResources() {
    arrow.fUnloadTexture();
    cellHighlight.fUnloadTexture();
    if (panel != nullptr) panel->fFreeResources();
}

void TG_TUTORIAL_STEP::fUpdate() {
    arrow.fUpdate();
    cellHighlight.fUpdate();
    if (panel != nullptr) panel->fUpdate();
}

void TG_TUTORIAL_STEP::fDraw() {
    if (runType == CELL || runType == CELL_EMPTY)
        for (const KS_VECTOR2& at : positions)
            cellHighlight.fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
    arrow.fDraw();
    if (panel != nullptr) panel->fDraw();
}

int TG_TUTORIAL_STEP::fOnMouseDown() {
    if (panel != nullptr) panel->fOnMouseDown();
    if (runType != HINT) return 0;
    for (const KS_POINT2& target : runTargets) {
        TG_ELEMENT* cell = fTargetCell(target);
        // A press on a hint step's target must not start a line there.
        if (cell != nullptr && cell->fHitTest(1) == KOR::KC_BASE::RESULT_STOP) cell->blocked = true;
    }
    return 0;
}

void TG_TUTORIAL_STEP::fOnMouseMove() {
    if (panel != nullptr) panel->fOnMouseMove();
}

// ---- tutorial ----

TG_TUTORIAL::TG_TUTORIAL() = default;

TG_TUTORIAL::~TG_TUTORIAL() = default;

TG_TUTORIAL_STEP* TG_TUTORIAL::fGetStep(int index) const {
    return index >= 0 && index < static_cast<int>(steps.size()) ? steps[index].get() : nullptr;
}

bool TG_TUTORIAL::fLoad(pugi::xml_node tutorial) {
    steps.clear();
    // A document without a tutorial element is no failure: it leaves an empty list, and fStart
    // then answers false for every level.
    if (std::strcmp(tutorial.name(), "tutorial") != 0) return true;
    KOR_GF::fForEachFrom(tutorial, "level", [this](pugi::xml_node level) {
        // Level ids restart in each pack; a level without a pack is one of the first pack's.
        const int pack = level.attribute("pack").as_int();
        const int id = level.attribute("id").as_int();
        KOR_GF::fForEachFrom(level, "step", [this, pack, id](pugi::xml_node step) {
            steps.push_back(std::make_unique<TG_TUTORIAL_STEP>(pack, id, step));
        });
    });
    return true;
}

bool TG_TUTORIAL::fStart(std::int32_t pack, std::int32_t level) {
    for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
        if (steps[i]->packId != pack || steps[i]->levelId != level) continue;
        current = i;
        active = true;
        packId = pack;
        levelId = level;
        steps[i]->fRun();
        return true;
    }
    active = false;
    return false;
}

void TG_TUTORIAL::fShow() {
    if (shown) return;
    for (auto& step : steps)
        step->fLoadResources();
    shown = true;
}

void TG_TUTORIAL::fHide() {
    if (!shown) return;
    for (auto& step : steps)
        step->fFreeResources();
    shown = false;
}

void TG_TUTORIAL::fUpdate() {
    if (TG_TUTORIAL_STEP* step = fCurrentStep()) step->fUpdate();
}

void TG_TUTORIAL::fDraw() {
    if (TG_TUTORIAL_STEP* step = fCurrentStep()) step->fDraw();
}

int TG_TUTORIAL::fOnMouseDown(int) {
    if (TG_TUTORIAL_STEP* step = fCurrentStep()) step->fOnMouseDown();
    return 0;
}

int TG_TUTORIAL::fOnMouseMove() {
    if (TG_TUTORIAL_STEP* step = fCurrentStep()) step->fOnMouseMove();
    return 0;
}

int TG_TUTORIAL::fOnMouseUp(int) {
    TG_TUTORIAL_STEP* step = fCurrentStep();
    if (step != nullptr && step->fCheck() == KOR::KC_BASE::RESULT_FINISHED) fNextStep();
    return 0;
}

// Compares the run type, so pressing a control the current step did not ask for changes nothing.
void TG_TUTORIAL::fAdvanceOn(int type) {
    TG_TUTORIAL_STEP* step = fCurrentStep();
    if (step != nullptr && step->fGetRunType() == type) fNextStep();
}

void TG_TUTORIAL::fOnStoreClicked() {
    fAdvanceOn(TG_TUTORIAL_STEP::CLICK_STORE);
}
void TG_TUTORIAL::fOnHintClicked() {
    fAdvanceOn(TG_TUTORIAL_STEP::HINT);
}
void TG_TUTORIAL::fOnCheckModeClicked() {
    fAdvanceOn(TG_TUTORIAL_STEP::TOOL);
}
void TG_TUTORIAL::fOnResetUsed() {
    fAdvanceOn(TG_TUTORIAL_STEP::USE_RESET_SELECTION);
}

void TG_TUTORIAL::fOnSkipConfirm(bool yes) {
    fGetController().fResumeGameplay();
    if (yes) fFinish();
}

// Relies on a level's steps being adjacent in the list. With steps of levels 0, 0 and 1, the end
// of the second moves current to 2, sees another level and only goes inactive; passed_tutorial
// stays unset, and fStart searches again for the next level. Running past the last step finishes
// the tutorial.
void TG_TUTORIAL::fNextStep() {
    ++current;
    TG_TUTORIAL_STEP* next = fGetStep(current);
    if (next == nullptr) {
        fFinish();
        return;
    }
    if (next->packId == packId && next->levelId == levelId) {
        next->fRun();
        return;
    }
    active = false;
    fGetController().fBlockControls(false, false, false, false, false);
}

// Reached after the last step and after a confirmed skip alike; without a current player the
// controls are still released but nothing is saved.
void TG_TUTORIAL::fFinish() {
    active = false;
    TG_GAME_CONTROLLER& controller = fGetController();
    controller.fBlockControls(false, false, false, false, false);
    if (TG_PLAYER* player = controller.fGetCurrentPlayer()) {
        player->passed_tutorial = true;
        controller.fSave();
    }
}

} // namespace game
