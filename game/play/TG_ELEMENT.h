// One cell of the board: its place, its true content from the level file, what the player has
// revealed of it, its bonus and tutorial-block flags, the verdict of an action on it, the delayed
// opening with its animation, the mouse hit test and four draw layers. The board owns its cells,
// sets their size and position and hands them the shared look of the layout. Main thread only.
#pragma once

#include "core/KC_QUAD_SPRITE.h"
#include "core/KS_POINT2.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_ANIMATION.h"

#include <string>

namespace game {

class TG_BOARD_LAYOUT;

// Cell content codes of the level file and of a cell's shown state.
constexpr int kcCELL_FILLED = 100;
constexpr int kcCELL_EMPTY = 101;
constexpr int kcCELL_CLOSED = 102; // shown state of a cell not yet revealed
constexpr int kcCELL_LOCKED = 103; // not playable, revealed from the start

// Verdicts of an opening.
constexpr int kcOPEN_NOTHING = 0; // already opened, or locked
constexpr int kcOPEN_RIGHT = 1;
constexpr int kcOPEN_WRONG = 2;

class TG_ELEMENT {
public:
    TG_ELEMENT(int type, int row, int col);
    ~TG_ELEMENT() = default;
    TG_ELEMENT(const TG_ELEMENT&) = delete;
    TG_ELEMENT& operator=(const TG_ELEMENT&) = delete;

    // The cell's size, and the hit rectangle's.
    void fSetSize(KS_VECTOR2 newSize);
    // The hit rectangle's size apart from the cell's: a block's last cell also takes the gap
    // after it, as the mouse mapping gives it that cell.
    void fSetHitSize(KS_VECTOR2 extent) { hitSize = extent; }
    void fSetPosition(KS_VECTOR2 centre);
    // Hit corner := the top-left corner, each coordinate cut toward zero.
    void fUpdateHitRect();
    float fGetX() const { return transform.position.x; }
    float fGetY() const { return transform.position.y; }
    KS_VECTOR2 fGetPosition() const { return transform.fGetPositionXY(); }

    bool fIsFilled() const { return type == kcCELL_FILLED; }
    bool fIsOpened() const { return shown == type; }
    bool fIsBonus() const { return bonus; }
    void fSetBonus() { bonus = true; }

    // -109 when the cell is not blocked, the button is 1 or 2 and the input object's mouse lies
    // in the hit rectangle (hit corner, hit size), borders included; else 0.
    int fHitTest(int button) const;
    int fContainsMouse(int button) const { return fHitTest(button); }
    int fIdle() { return 0; }

    // The cell counts as opened at once; its picture follows after the delay (0: now). Answers
    // kcOPEN_RIGHT, kcOPEN_WRONG or kcOPEN_NOTHING. A wrong action still reveals the true content.
    int fOpenAsFill(float delay);
    int fOpenAsCross(float delay);
    // Shows the revealed content now and starts its opening animation.
    void fShowOpened(int code);

    // Copies the layout's open-cell look (yes, no, locked), drawn the size of the cell, and fetches
    // the ping's texture.
    void fSetLook(const TG_BOARD_LAYOUT& layout);
    void fSetPing(const KOR_GF::G_ANIMATION& pingTemplate);
    // Gives back the textures that the look and the ping took; the cell draws with the default.
    void fUnloadTextures();

    // One frame. Answers 1 in the frame in which the open delay runs out: the owner then plays
    // the delayed sound. Animations are not ticked in a frame that counts the delay down.
    int fUpdate();
    void fDrawFill();
    void fDrawCross();
    void fDrawLocked();
    void fDrawPing();

    bool blocked = false; // the tutorial refuses input here; a closed cell shows the locked tile
    int row;
    int col;
    KOR::KS_TRANSFORM3 transform; // the cell centre; parent of the four visuals
    KS_POINT2 hitCorner;
    KS_VECTOR2 size;
    KS_VECTOR2 hitSize; // the size, gaps after the cell included
    int type;
    int shown;
    bool bonus = false;
    KOR_GF::G_ANIMATION fillAnimation;
    KOR_GF::G_ANIMATION crossAnimation;
    KC_QUAD_SPRITE lockedTile;
    KOR_GF::G_ANIMATION ping;
    bool pingStarted = false; // written by the board's finishing sweep
    float openDelay = 0.0f;
    std::string delayedSound;

private:
    int fOpen(float delay, int rightType);
    void fParentVisuals();
};

} // namespace game
