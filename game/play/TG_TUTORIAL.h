// The tutorial of the first levels: for each level the edition's tutorial file lists steps; each
// step shows a panel, points at cells with an arrow and cell highlights, blocks what the player
// should not touch yet, and ends when the player has done what it asks (opened cells, pressed a
// control, made a move). The controller owns it, starts it for every level the current player
// starts until the player has finished it once, and passes it input, updates and drawing; it also
// listens to the control bar. It owns its steps and their panels. Main thread only (loaded on the
// loader thread).
#pragma once

#include "core/KS_POINT2.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_ANIMATION.h"
#include "game/app/TG_SEAMS.h"
#include "game/play/TG_CONTROL_BAR.h"

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KC_GUI_ROOT;

namespace game {

class TG_GAMEPLAY;

class TG_TUTORIAL_STEP {
public:
    enum TYPE {
        CELL = 0,
        CELL_EMPTY = 1,
        TOOL = 2,
        HINT = 3,
        MAKERROR = 4,
        ENDLESS = 5,
        CLICK_BONUS = 6,
        CLICK_STORE = 7,
        USE_RESET_SELECTION = 8,
    };
    static constexpr int SKIP_BUTTON = 200;

    TG_TUTORIAL_STEP(int packId, int levelId, pugi::xml_node step);
    ~TG_TUTORIAL_STEP();
    TG_TUTORIAL_STEP(const TG_TUTORIAL_STEP&) = delete;
    TG_TUTORIAL_STEP& operator=(const TG_TUTORIAL_STEP&) = delete;

    // Blocks as the step says and points at its targets. A bonus step runs as a cell step on a
    // fresh bonus cell; the step as loaded stays a bonus step for the next run.
    void fRun();
    // At a release: -113 when the step is done.
    int fCheck();
    void fLoadResources();
    void fFreeResources();
    void fUpdate();
    void fDraw();
    int fOnMouseDown();
    void fOnMouseMove();

    int fGetType() const { return type; }
    int fGetRunType() const { return runType; }
    const std::vector<KS_POINT2>& fGetTargets() const { return runTargets; }
    const std::vector<KS_VECTOR2>& fGetTargetPositions() const { return positions; }
    KC_GUI_ROOT* fGetPanel() const { return panel.get(); }

    int packId;
    int levelId;
    bool blockElements = true;
    bool blockHint = true;
    bool blockTool = true;
    bool blockStore = true;
    bool blockReset = true;

private:
    void fPointAtTargets();
    // The highlight takes the size of the board's cells.
    void fFitHighlight();

    int type = CELL;
    int runType = CELL;
    std::vector<KS_POINT2> targets; // (row, column) as the file gives them
    std::vector<KS_POINT2> runTargets;
    std::vector<KS_VECTOR2> positions;
    KS_VECTOR2 highlightSize;
    KOR_GF::G_ANIMATION cellHighlight;
    KOR_GF::G_ANIMATION arrow;
    std::unique_ptr<KC_GUI_ROOT> panel;
};

class TG_TUTORIAL : public TG_TUTORIAL_BASE, public cControlDelegate {
public:
    TG_TUTORIAL();
    ~TG_TUTORIAL() override;

    bool fLoad(pugi::xml_node tutorial) override;
    bool fStart(std::int32_t packId, std::int32_t levelId) override;
    void fStop() override { active = false; }
    void fShow() override;
    void fHide() override;
    void fUpdate() override;
    void fDraw() override;
    int fOnMouseMove() override;
    int fOnMouseUp(int button) override;
    int fOnMouseDown(int button) override;

    void fOnStoreClicked() override;
    void fOnHintClicked() override;
    void fOnCheckModeClicked() override;
    void fOnResetUsed() override;

    void fOnSkipConfirm(bool yes);
    void fNextStep();
    void fFinish();

    bool fIsActive() const { return active; }
    bool fIsShown() const { return shown; }
    int fGetCurrent() const { return current; }
    int fGetStepCount() const { return static_cast<int>(steps.size()); }
    TG_TUTORIAL_STEP* fGetStep(int index) const;

private:
    TG_TUTORIAL_STEP* fCurrentStep() const { return active ? fGetStep(current) : nullptr; }
    // Goes on when the current step is of that type.
    void fAdvanceOn(int type);
    void fOpenSkipQuestion();

    bool shown = false;
    bool active = false;
    int current = -1;
    std::vector<std::unique_ptr<TG_TUTORIAL_STEP>> steps;
    int packId = -1;
    int levelId = -1;
};

} // namespace game
