// Board layout: the settings element, the board's size and place, and the mouse mapping.
#include "game/play/TG_BOARD_LAYOUT.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Bounds that keep every pixel computation of the board within float and int range.
constexpr float kcMAX_CELL_SIZE = 512.0f;
// Limits the board's centre in fCheckGeometry and also clamps mouse offsets in fMouseToCell.
constexpr float kcMAX_POSITION = 100000.0f;
constexpr int kcMAX_SHIFT = 1000;

// The cell index along one axis for an offset from the origin.
int fAxisCell(int offset, float cellSize, int blockCells, int shift) {
    const float d = static_cast<float>(offset);
    // Rounding down rather than toward zero matters left of or above the origin: offset -1 must
    // give cell -1, not cell 0.
    if (blockCells <= 0) return static_cast<int>(std::floor(d / cellSize));
    // The distance from one block's start to the next. With 5 cells of 20 pixels and a shift of -4
    // it is 100 + 4 = 104, so offset 105 lies in block 1, 1 pixel in, which is cell 5.
    // fCheckGeometry keeps it at 1 or more, so the division below is never by zero.
    const float pitch = static_cast<float>(blockCells) * cellSize - static_cast<float>(shift);
    const int blockIndex = static_cast<int>(std::floor(d / pitch));
    const float within = d - static_cast<float>(blockIndex) * pitch;
    int inBlock = static_cast<int>(std::floor(within / cellSize));
    // A negative shift leaves a gap after the block's cells. With the numbers above, offset 102
    // gives 102 / 20 = 5, which is held at 4, the block's last cell.
    if (inBlock > blockCells - 1) inBlock = blockCells - 1;
    return blockIndex * blockCells + inBlock;
}

} // namespace

// Returns false so that a check can store its reason and leave in one statement.
bool TG_BOARD_LAYOUT::fFail(std::string reason) {
    error = std::move(reason);
    return false;
}

// Works in stages: attributes present, values read, sprites loaded, geometry checked, then derived
// fields computed. A failure after the first stage leaves new input values beside derived fields
// from before, so the layout may be used only after true.
bool TG_BOARD_LAYOUT::fLoad(pugi::xml_node settings) {
    error.clear();
    if (!settings) return fFail("no settings element");
    const char* const names[] = {"elSize", "grid", "block", "shiftBlock", "position", "bonuses"};
    for (const char* name : names)
        if (!settings.attribute(name)) return fFail(std::string("settings has no ") + name + " attribute");
    elSize.fFromString(settings.attribute("elSize").as_string());
    grid.fFromString(settings.attribute("grid").as_string());
    block.fFromString(settings.attribute("block").as_string());
    shiftBlock.fFromString(settings.attribute("shiftBlock").as_string());
    position.fFromString(settings.attribute("position").as_string());
    bonuses = settings.attribute("bonuses").as_uint();

    struct SPRITE {
        const char* name;
        KOR_GF::G_SPRITE* sprite;
    };
    const SPRITE sprites[] = {{"block", &blockSprite},
                              {"selection", &selection},
                              {"selection_yes", &selection_yes},
                              {"selection_no", &selection_no}};
    for (const SPRITE& s : sprites) {
        const pugi::xml_node node = settings.child(s.name);
        if (!node) return fFail(std::string("settings has no ") + s.name + " sprite");
        s.sprite->fLoadFromNode(node);
    }
    // Has to precede the computations below, which rely on block not being negative and on
    // products small enough for the conversions to int32_t.
    if (!fCheckGeometry()) return false;

    // A direction without blocks has no block count, whatever an earlier level computed.
    blockCount.x = block.x != 0 ? grid.x / block.x + (grid.x % block.x != 0 ? 1 : 0) : 0;
    // Rounds up so that a partial last block counts: 12 rows in blocks of 5 give 2 and a remainder
    // of 2, so 3 blocks.
    blockCount.y = block.y != 0 ? grid.y / block.y + (grid.y % block.y != 0 ? 1 : 0) : 0;
    // Subtracting a negative shift adds a gap before, between and after the blocks, one more than
    // there are blocks. Ten columns of 20 pixels in blocks of 5 with a shift of -4 give 5 * 20 * 2
    // + 3 * 4 = 212.
    boardSize.x = static_cast<int32_t>(
        std::trunc(static_cast<float>(block.x) * elSize.x * static_cast<float>(blockCount.x) -
                   static_cast<float>((blockCount.x + 1) * shiftBlock.x)));
    boardSize.y = static_cast<int32_t>(
        std::trunc(elSize.y * static_cast<float>(block.y) * static_cast<float>(blockCount.y) -
                   static_cast<float>((blockCount.y + 1) * shiftBlock.y)));
    corner = KS_VECTOR2(position.x - 0.5f * static_cast<float>(boardSize.x),
                        position.y - 0.5f * static_cast<float>(boardSize.y));
    // The origin steps over the leading gap. With a centre at x = 400 and the width of 212, the
    // corner is at 294 and the origin at 298, where cell 0 begins.
    origin = corner;
    origin.x -= static_cast<float>(shiftBlock.x);
    origin.y -= static_cast<float>(shiftBlock.y);
    return true;
}

bool TG_BOARD_LAYOUT::fCheckGeometry() {
    if (grid.x < 1 || grid.y < 1 || grid.x > kcMAX_GRID_SIDE || grid.y > kcMAX_GRID_SIDE)
        return fFail("grid " + std::to_string(grid.x) + " by " + std::to_string(grid.y) + " is not 1 to " +
                     std::to_string(kcMAX_GRID_SIDE) + " cells a side");
    // Written as a negated range test because a comparison with NaN is false: NaN therefore fails
    // here, as it would not with "below 1 or above 512". The position test below works the same
    // way.
    if (!(elSize.x >= 1.0f && elSize.x <= kcMAX_CELL_SIZE && elSize.y >= 1.0f && elSize.y <= kcMAX_CELL_SIZE))
        return fFail("elSize is not 1 to 512 pixels a side");
    if (!(std::fabs(position.x) <= kcMAX_POSITION && std::fabs(position.y) <= kcMAX_POSITION))
        return fFail("position is off every screen");
    if (block.x < 0 || block.y < 0 || block.x > kcMAX_GRID_SIDE || block.y > kcMAX_GRID_SIDE)
        return fFail("block is not 0 to " + std::to_string(kcMAX_GRID_SIDE) + " cells");
    if (std::abs(shiftBlock.x) > kcMAX_SHIFT || std::abs(shiftBlock.y) > kcMAX_SHIFT)
        return fFail("shiftBlock is beyond 1000 pixels");
    // A shift that lets one block reach over the next leaves no place for the mouse to tell them apart.
    if ((block.x > 0 && static_cast<float>(block.x) * elSize.x - static_cast<float>(shiftBlock.x) < 1.0f) ||
        (block.y > 0 && static_cast<float>(block.y) * elSize.y - static_cast<float>(shiftBlock.y) < 1.0f))
        return fFail("shiftBlock lays the blocks over each other");
    return true;
}

KS_POINT2 TG_BOARD_LAYOUT::fMouseToCell(int mx, int my) const {
    // Far outside the board every position maps beyond the grid; the clamp keeps the sums in range.
    const auto offset = [](int m, float from) {
        // The difference is rounded down before the cast, since the cast alone would turn -0.5
        // into 0 and count a mouse just left of the origin as cell 0.
        return static_cast<int>(
            std::clamp(std::floor(static_cast<float>(m) - from), -kcMAX_POSITION, kcMAX_POSITION));
    };
    const int dx = offset(mx, origin.x), dy = offset(my, origin.y);
    return KS_POINT2(fAxisCell(dx, elSize.x, block.x, shiftBlock.x),
                     fAxisCell(dy, elSize.y, block.y, shiftBlock.y));
}

// True does not promise a cell. With origin 298 and width 212, mouse x 510 passes, yet its offset
// of 212 maps to block 2, cell 10, one past the last of ten columns. Check the result of
// fMouseToCell against the grid before using it as an index.
bool TG_BOARD_LAYOUT::fIsOverBoard(int mx, int my) const {
    const float x = static_cast<float>(mx), y = static_cast<float>(my);
    return origin.x <= x && x <= origin.x + static_cast<float>(boardSize.x) && origin.y <= y &&
           y <= origin.y + static_cast<float>(boardSize.y);
}

} // namespace game
