// Fuzzes the level file: any bytes as a level document, read into the layout and the board; a
// level that loads is played: lines along its edges and its diagonal, the mouse over its corners,
// hint and tutorial picks, frames drawn while the cells open, the whole picture, the sweep, and
// its textures given back.
#include "tests/game/play/play_test_support.h"
#include "tests/support/fuzz_absolute_paths.h"

#include <pugixml.hpp>

namespace {

struct SILENT_OWNER : game::TG_BOARD_OWNER {
    void fOnCellCorrect(game::TG_ELEMENT*) override {}
    void fOnCellWrong(game::TG_ELEMENT*) override {}
    void fCheckSolved() override {}
    void fPlaySound(const std::string&) override {}
};

void fFrames(PLAY_WORLD& world, game::TG_PROCESS& board, int count) {
    for (int i = 0; i < count; ++i) {
        board.fUpdate();
        board.fDraw();
        world.fClearBatch();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PLAY_WORLD world;
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    world.random.fSetSeed(static_cast<uint32_t>(size));
    SILENT_OWNER owner;
    game::TG_BOARD_LAYOUT layout;
    game::TG_PROCESS board(&owner);
    if (!game::fLoadBoard(doc.document_element(), "fuzz", layout, board)) return 0;
    board.openStep = 0.05f;
    board.fSetPings(layout.yes);
    board.fLoadTextures(world.fonts);
    const int columns = layout.grid.x, rows = layout.grid.y;
    board.fApplySelection(0, 0, 0, columns - 1, true);
    board.fApplySelection(0, 0, rows - 1, 0, false);
    board.fApplySelection(rows - 1, columns - 1, 0, 0, true);
    const int left = static_cast<int>(layout.origin.x), top = static_cast<int>(layout.origin.y);
    for (const KS_POINT2 mouse :
         {KS_POINT2(left, top), KS_POINT2(left + layout.boardSize.x, top + layout.boardSize.y),
          KS_POINT2(left - 1, top + layout.boardSize.y / 2)}) {
        const KS_POINT2 cell = layout.fMouseToCell(mouse.x, mouse.y);
        if (layout.fIsOverBoard(mouse.x, mouse.y))
            board.fApplySelection(cell.y, cell.x, cell.y, columns, false);
    }
    board.fPickHintCell();
    board.fPickTutorialBonus();
    fFrames(world, board, 8);
    board.fOpenAllFilled();
    board.fStartFinishSweep(900.0f, nullptr);
    fFrames(world, board, 40);
    board.fUnloadTextures();
    world.device->clearLog();
    return 0;
}
