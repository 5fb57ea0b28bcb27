// The board of a generated level on a real window under Xvfb, with the game's art, fonts,
// numbers.xml and effects.xml: opened and crossed cells where the level puts them, the clue
// numbers beside their rows and columns, crossings drawn over the numbers crossed out.
#include "game/play/TG_BOARD_LAYOUT.h"
#include "game/play/TG_NUMBER_PANEL.h"
#include "game/play/TG_PROCESS.h"

#include "KC_BUILD_SETTINGS.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_RANDOM.h"
#include "core/KC_XML_RESOURCE.h"
#include "platform/pf_image.h"
#include "platform/pf_render_device.h"
#include "tests/support/engine_world.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct NO_OWNER : game::TG_BOARD_OWNER {
    void fOnCellCorrect(game::TG_ELEMENT*) override {}
    void fOnCellWrong(game::TG_ELEMENT*) override {}
    void fCheckSolved() override {}
    void fPlaySound(const std::string&) override {}
};

struct BOARD_SCENE {
    ENGINE_WORLD world{{.resources = std::string(VANTORO_DATA_DIR) + "/",
                        .mounts = {{"data/share/main/GameProcess", VANTORO_PACK_PASSWORD},
                                   {"data/share/image/game", VANTORO_PACK_PASSWORD},
                                   {"data/share/font", VANTORO_PACK_PASSWORD},
                                   {"data/share/levels/pack01", VANTORO_PACK_PASSWORD},
                                   {"data/share/levels/pack02", VANTORO_PACK_PASSWORD}},
                        .window = "vantoro board display test"}};
    KEPT_GLOBAL<KC_RANDOM*> keptRandom{kcRANDOM};
    KC_RANDOM random{0};
    KC_FONT_LIBRARY fonts;
    NO_OWNER owner;
    game::TG_BOARD_LAYOUT layout;
    game::TG_PROCESS board{&owner};

    bool fOpen(const std::string& level) {
        if (!world.fOpened()) return false;
        world.render.fSetClearColor(KS_COLOR(0xFFF7F3EAu));
        kcRANDOM = &random;
        if (!fonts.fLoadFromXml("data/share/font fonts.xml")) return false;
        const KC_XML_RESOURCE effects("data/share/main/GameProcess effects.xml");
        if (!effects) return false;
        const pugi::xml_node open = effects.fRoot().child("effect_open_cell");
        layout.yes.fLoadFromNode(open.child("yes"));
        layout.no.fLoadFromNode(open.child("no"));
        layout.locked.fLoadFromNode(open.child("locked"));
        const KC_XML_RESOURCE file(level);
        if (!file) return false;
        if (!game::fLoadBoard(file.fRoot(), level, layout, board)) return false;
        layout.yes.fLoadTexture();
        layout.no.fLoadTexture();
        layout.locked.fLoadTexture();
        board.openStep = 0.05f;
        board.fLoadTextures(fonts);
        return true;
    }
    ~BOARD_SCENE() {
        board.fUnloadTextures();
        board.fClear();
        layout.yes.fUnloadTexture();
        layout.no.fUnloadTexture();
        layout.locked.fUnloadTexture();
        fonts.fReleaseTextures();
    }
    // Opens a cell with its right action.
    void fSolve(int row, int col) {
        const bool fill = board.fCell(row, col)->fIsFilled();
        board.fApplySelection(row, col, row, col, fill);
    }
    void fFrames(int count) {
        for (int i = 0; i < count; ++i) {
            kcFRAME_DT = 1.0f / 60.0f;
            world.input.fNextFrame();
            world.input.fPumpMessages(world.window.get());
            board.fUpdate();
            if (world.render.fBeginFrame() == 1) {
                board.fDraw();
                world.render.fEndFrame();
            }
        }
    }
    // The back buffer of one more frame as 0xAARRGGBB, top row first; saved as
    // board_display_<name>.png under VANTORO_SCREENSHOTS when that is set.
    std::vector<uint32_t> fShot(const std::string& name) {
        std::vector<uint32_t> pixels(1024 * 768);
        EXPECT_EQ(world.render.fBeginFrame(), 1);
        board.fDraw();
        world.render.fFlush();
        EXPECT_TRUE(world.render.fGetDevice()->readPixels(0, 0, 1024, 768, pixels.data()));
        world.render.fEndFrame();
        if (const char* folder = std::getenv("VANTORO_SCREENSHOTS"))
            pf::writePng(std::string(folder) + "/board_display_" + name + ".png", 1024, 768, pixels.data());
        return pixels;
    }
};

uint32_t fAt(const std::vector<uint32_t>& shot, int x, int y) {
    return shot[static_cast<size_t>(y * 1024 + x)] & 0xFFFFFFu;
}

// Pixels of the colour within the square of half size r around (x, y).
int fCount(const std::vector<uint32_t>& shot, int x, int y, int r, uint32_t rgb) {
    int count = 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i)
            count += fAt(shot, i, j) == rgb;
    return count;
}

// Pixels within the square that stand out from the cream clear colour.
int fMarked(const std::vector<uint32_t>& shot, int x, int y, int r) {
    int count = 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) {
            const uint32_t c = fAt(shot, i, j);
            count += std::abs(static_cast<int>(c >> 16) - 0xF7) +
                         std::abs(static_cast<int>((c >> 8) & 0xFF) - 0xF3) +
                         std::abs(static_cast<int>(c & 0xFF) - 0xEA) >
                     90;
        }
    return count;
}

// Pixels within the square of a coral hue, blended or not.
int fCoralish(const std::vector<uint32_t>& shot, int x, int y, int r) {
    int count = 0;
    for (int j = y - r; j <= y + r; ++j)
        for (int i = x - r; i <= x + r; ++i) {
            const uint32_t c = fAt(shot, i, j);
            const int red = static_cast<int>(c >> 16), green = static_cast<int>((c >> 8) & 0xFF),
                      blue = static_cast<int>(c & 0xFF);
            count += red > 0xD0 && red - green > 0x28 && red - blue > 0x40;
        }
    return count;
}

constexpr uint32_t kcCREAM = 0xF7F3EAu;
constexpr uint32_t kcFILL = 0x2F6E78u;  // the fill picture's last frame
constexpr uint32_t kcCORAL = 0xEE8A6Eu; // the cross and the clue crossing

TEST(BoardDisplay, TenByTenPartSolvedShowsCellsNumbersAndCrossings) {
    BOARD_SCENE scene;
    ASSERT_TRUE(scene.fOpen("data/share/levels/pack02 level01.xml")) << kcMESSAGE;
    for (int col = 0; col < 10; ++col)
        scene.fSolve(0, col); // row 0 done: its clues crossed
    for (int row = 1; row < 10; ++row)
        scene.fSolve(row, 0); // so is column 0
    scene.fFrames(30);
    const std::vector<uint32_t> shot = scene.fShot("10x10");

    const game::TG_ELEMENT* filled = nullptr;
    const game::TG_ELEMENT* empty = nullptr;
    for (int col = 0; col < 10; ++col) {
        const game::TG_ELEMENT* cell = scene.board.fCell(0, col);
        (cell->fIsFilled() ? filled : empty) = cell;
    }
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(fAt(shot, static_cast<int>(filled->fGetX()), static_cast<int>(filled->fGetY())), kcFILL);
    EXPECT_GT(fCount(shot, static_cast<int>(empty->fGetX()), static_cast<int>(empty->fGetY()), 12, kcCORAL),
              10);
    const game::TG_ELEMENT* closed = scene.board.fCell(5, 5);
    EXPECT_EQ(fAt(shot, static_cast<int>(closed->fGetX()), static_cast<int>(closed->fGetY())), kcCREAM);

    // The number nearest to the board in every row and column stands beside its cells; those of
    // row 0 and column 0 carry their crossing, and so does the 1 above column 4's nearest number,
    // whose run ends at row 0.
    const int left = static_cast<int>(scene.layout.corner.x), top = static_cast<int>(scene.layout.corner.y);
    const int nearRow = left - static_cast<int>(scene.board.fGetRowPanel().shiftFirst.x);
    const game::TG_NUMBER_PANEL& columns = scene.board.fGetColumnPanel();
    const int nearColumn = top - static_cast<int>(columns.shiftFirst.y);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int rowY = static_cast<int>(scene.board.fCell(i, 0)->fGetY());
        const int colX = static_cast<int>(scene.board.fCell(0, i)->fGetX());
        EXPECT_GT(fMarked(shot, nearRow, rowY, 8), 8);
        EXPECT_GT(fMarked(shot, colX, nearColumn, 8), 8);
        EXPECT_EQ(fCoralish(shot, nearRow, rowY, 8) > 4, i == 0);
        EXPECT_EQ(fCoralish(shot, colX, nearColumn, 8) > 4, i == 0);
    }
    const int column4 = static_cast<int>(scene.board.fCell(0, 4)->fGetX());
    EXPECT_GT(fCoralish(shot, column4, nearColumn - columns.interval, 8), 4);
}

} // namespace
