// Shared doubles of the board tests: the framework's world (renderer on the recording null
// device, input, fixed frame time) with the repository over tests/game/play/data, and boards made
// from pictures of '#' (filled), '.' (empty) and 'x' (locked).
#pragma once

#include "tests/framework/framework_test_support.h"

#include "game/play/TG_ELEMENT.h"

#include <memory>
#include <string>
#include <vector>

class PLAY_WORLD : public FRAMEWORK_WORLD {
public:
    PLAY_WORLD() {
        const char* source = std::getenv("VANTORO_SOURCE_DIR");
        files->fSetResourcesDir(std::string(source != nullptr ? source : ".") + "/tests/game/play/data/");
        repository.fMount("data/share/main/GameProcess");
        repository.fMount("data/share/levels/test");
    }
};

// Cells of a picture, row-major; rows are the strings.
struct PICTURE_CELLS {
    explicit PICTURE_CELLS(const std::vector<std::string>& rows) {
        grid = KS_POINT2(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
        for (int r = 0; r < grid.y; ++r)
            for (int c = 0; c < grid.x; ++c) {
                const char mark = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
                const int type = mark == '#'   ? game::kcCELL_FILLED
                                 : mark == 'x' ? game::kcCELL_LOCKED
                                               : game::kcCELL_EMPTY;
                owned.push_back(std::make_unique<game::TG_ELEMENT>(type, r, c));
                cells.push_back(owned.back().get());
            }
    }
    game::TG_ELEMENT& fAt(int row, int col) { return *cells[static_cast<size_t>(col + row * grid.x)]; }

    KS_POINT2 grid;
    std::vector<std::unique_ptr<game::TG_ELEMENT>> owned;
    std::vector<game::TG_ELEMENT*> cells;
};
