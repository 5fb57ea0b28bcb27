// Fuzzes the level screen's own files: the first byte picks one of the GameProcess files (settings,
// effects, the HUD's ambient.xml, the clue panels' numbers.xml, the control files), the rest
// replaces it in a copy of the game's folder while the others stay as the game ships them. The
// level screen is built from the folder, a 7x6 board with its clue panels and HUD is read against
// it, given textures, played a little with frames drawn, and given back.
#include "game/play/TG_GAMEPLAY.h"
#include "game/play/TG_HUD.h"
#include "tests/game/play/play_test_support.h"
#include "tests/support/fuzz_absolute_paths.h"

#include <pugixml.hpp>
#include <unistd.h>

#include "tests/support/source_dir.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kFILES[] = {"settings.xml",        "effects.xml",      "ambient.xml",
                                  "numbers.xml",         "hint_button.xml",  "pause.xml",
                                  "reset_selection.xml", "store_button.xml", "store_button_empty.xml"};
constexpr const char* kFOLDER = "data/share/main/GameProcess";

void fWrite(const std::filesystem::path& path, const void* bytes, std::size_t size) {
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, file);
        std::fclose(file);
    }
}

struct LEVEL_FILES_WORLD {
    LEVEL_FILES_WORLD() {
        const std::filesystem::path from = std::filesystem::path(fSourceDir()) / "Resources" / kFOLDER;
        std::filesystem::create_directories(root / kFOLDER);
        for (const char* name : kFILES) {
            std::ifstream in(from / name, std::ios::binary);
            shipped.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            fWrite(root / kFOLDER / name, shipped.back().data(), shipped.back().size());
        }
        // The HUD's counter and highlight name fonts of their own; digits are enough.
        const XML_TEXT digits(R"(<font><common lineHeight="12"/><chars>
            <char id="48" width="8" height="12" xadvance="9"/><char id="49" width="8" height="12" xadvance="9"/>
            </chars></font>)");
        for (const char* name : {"counter", "text_bold"})
            world.fonts.fonts[name] = new KC_FONT(digits.fRoot(), world.fDefault(), 600);
    }
    // The picked file holds the bytes and the one picked before is shipped again; the folder is
    // mounted anew, so that the repository reads them again.
    void fPlace(std::size_t pick, const uint8_t* data, std::size_t size) {
        world.repository.fUnmount(kFOLDER);
        world.repository.fUnloadUnused();
        fWrite(root / kFOLDER / kFILES[last], shipped[last].data(), shipped[last].size());
        fWrite(root / kFOLDER / kFILES[pick], data, size);
        last = pick;
        world.repository.fMount(kFOLDER);
    }

    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("fuzz_level_screen_" + std::to_string(getpid()));
    // Each input mounts the folder anew.
    PLAY_WORLD world{0, {.resources = root.string(), .mounts = {}}};
    std::vector<std::string> shipped;
    std::size_t last = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LEVEL_FILES_WORLD* files = new LEVEL_FILES_WORLD();
    if (size == 0) return 0;
    files->fPlace(data[0] % std::size(kFILES), data + 1, size - 1);
    PLAY_WORLD& world = files->world;
    {
        game::TG_GAMEPLAY screen(&world.fonts);
        game::TG_BOARD_LAYOUT layout;
        game::TG_PROCESS& board = screen.fGetBoard();
        const std::string level =
            fLevelText({"##..#.#", ".#.###.", "#######", "x.....#", "#.#.#.#", "..##..."}, 2);
        pugi::xml_document doc;
        doc.load_string(level.c_str());
        const bool boardLoaded = game::fLoadBoard(doc.document_element(), "fuzz", layout, board);
        if (boardLoaded) {
            game::TG_HUD& hud = screen.fGetHud();
            const bool hudLoaded = hud.fLoad(layout);
            screen.fLoadTextures();
            board.fLoadTextures(world.fonts);
            if (hudLoaded) hud.fLoadTextures();
            board.fApplySelection(0, 0, 0, 6, true);
            board.fApplySelection(1, 1, 5, 1, false);
            for (int frame = 0; frame < 12; ++frame) {
                board.fUpdate();
                if (hudLoaded) {
                    hud.fAddError();
                    hud.fSetHighlightCell(board.fCell(frame % 6, frame % 7)->fGetPosition());
                    hud.fShowHighlight();
                    hud.fUpdate();
                    hud.fDrawBlocks();
                    hud.fDrawEars();
                    hud.fDrawHighlight();
                    hud.fDrawFrame();
                    hud.fDrawErrorPanel();
                    hud.fDrawCounter();
                }
                board.fDraw();
                world.fClearBatch();
            }
            if (hudLoaded) hud.fUnloadTextures();
            board.fUnloadTextures();
            screen.fUnloadTextures();
        }
    }
    world.device->clearLog();
    return 0;
}
