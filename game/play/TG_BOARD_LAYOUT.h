// The geometry of the board from a level file's settings element: cell size, grid, blocks of
// cells with a gap between them, where the board stands, the bonus count, and the sprites the
// board and the HUD draw. It computes the block counts, the board's size, corner and origin, and
// maps the mouse to a cell. The level screen owns the one layout and fills it at every level load
// (its yes, no and locked members from the effects file); the board, the HUD and the clue panels
// read it. The layout owns its sprites. Main thread only.
#pragma once

#include "core/KS_POINT2.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_ANIMATION.h"
#include "framework/G_SPRITE.h"

#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
}

namespace game {

// Most cells a side a level may have; a larger grid is refused.
constexpr int kcMAX_GRID_SIDE = 30;

class TG_BOARD_LAYOUT {
public:
    TG_BOARD_LAYOUT() = default;
    ~TG_BOARD_LAYOUT() = default;
    TG_BOARD_LAYOUT(const TG_BOARD_LAYOUT&) = delete;
    TG_BOARD_LAYOUT& operator=(const TG_BOARD_LAYOUT&) = delete;

    // Reads elSize, grid, block, shiftBlock, position and bonuses, then the sprites block,
    // selection, selection_yes and selection_no, all required, and computes the derived fields.
    // False for a missing part or a geometry no board can have (a grid of 0 or above
    // kcMAX_GRID_SIDE a side, a cell size below 1 pixel, numbers that are not finite); the
    // reason is in fGetError.
    bool fLoad(pugi::xml_node settings);
    const std::string& fGetError() const { return error; }

    // The cell under an integer mouse position as (column x, row y). Block gaps belong to the
    // last cell of the block before them; past the board's right or bottom border the answer is
    // column grid x or row grid y, where there is no cell.
    KS_POINT2 fMouseToCell(int mx, int my) const;
    // origin <= mouse <= origin + board size, borders included.
    bool fIsOverBoard(int mx, int my) const;

    KS_VECTOR2 position; // board centre
    KS_VECTOR2 elSize;
    KS_POINT2 shiftBlock; // the cells of each next block move by minus this
    KS_POINT2 block;      // cells per block; 0: no blocks in that direction
    KS_POINT2 grid;       // columns, rows
    uint32_t bonuses = 0;
    KS_POINT2 blockCount;
    KS_VECTOR2 corner; // top-left corner before the block shift
    KS_VECTOR2 origin; // corner minus shiftBlock: the reference of cells and mouse mapping
    KS_POINT2 boardSize;
    KOR_GF::G_SPRITE blockSprite;
    KOR_GF::G_ANIMATION yes; // opening animation of a filled cell
    KOR_GF::G_ANIMATION no;  // opening animation of an empty cell
    KOR_GF::G_SPRITE locked;
    KOR_GF::G_SPRITE selection;
    KOR_GF::G_SPRITE selection_yes;
    KOR_GF::G_SPRITE selection_no;

private:
    bool fFail(std::string reason);
    bool fCheckGeometry();

    std::string error;
};

} // namespace game
