// Shared doubles of the board tests: the engine world (renderer on the recording null device,
// input, fixed frame time) with the repository over the folders of tests/game/play/data,
// the engine's random generator, a font for the clue numbers, a board owner that records what the
// board reports, and cells and level files made from pictures of '#' (filled), '.' (empty) and
// 'x' (locked).
#pragma once

#include "tests/framework/framework_test_support.h"

#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_RANDOM.h"
#include "game/play/TG_BOARD_LAYOUT.h"
#include "game/play/TG_ELEMENT.h"
#include "game/play/TG_PROCESS.h"

#include "tests/support/source_dir.h"
#include <map>
#include <memory>
#include <string>
#include <vector>

// The folders of tests/game/play/data.
inline ENGINE_SETUP fPlaySetup() {
    return {.resources = fSourceDir() + "/tests/game/play/",
            .mounts = {{"data/share/main/GameProcess", ""},
                       {"data/share/levels/test", ""},
                       {"data/share/image/game", ""}}};
}

class PLAY_WORLD : public ENGINE_WORLD {
public:
    explicit PLAY_WORLD(uint32_t seed = 0, ENGINE_SETUP setup = fPlaySetup())
        : ENGINE_WORLD(std::move(setup)), random(seed) {
        kcRANDOM = &random;
        // Glyphs 0 to 9, 8 pixels wide, on the default texture.
        XML_TEXT description(R"(<font><common lineHeight="12"/><chars>
            <char id="48" width="8" height="12" xadvance="9"/><char id="49" width="8" height="12" xadvance="9"/>
            <char id="50" width="8" height="12" xadvance="9"/><char id="51" width="8" height="12" xadvance="9"/>
            <char id="52" width="8" height="12" xadvance="9"/><char id="53" width="8" height="12" xadvance="9"/>
            <char id="54" width="8" height="12" xadvance="9"/><char id="55" width="8" height="12" xadvance="9"/>
            <char id="56" width="8" height="12" xadvance="9"/><char id="57" width="8" height="12" xadvance="9"/>
            </chars></font>)");
        fonts.fonts["numbers"] = new KC_FONT(description.fRoot(), fDefault(), 600);
    }

private:
    KEPT_GLOBAL<KC_RANDOM*> keptRandom{kcRANDOM};

public:
    KC_RANDOM random;
    KC_FONT_LIBRARY fonts;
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

// A level file of the picture: 30-pixel cells in blocks of 5 with a 4-pixel gap around (512, 384);
// settings attributes may be replaced ("" drops one).
inline std::string fLevelText(const std::vector<std::string>& rows, unsigned bonuses = 0,
                              const std::map<std::string, std::string>& overrides = {}) {
    std::map<std::string, std::string> attributes = {
        {"elSize", "30 30"},
        {"block", "5 5"},
        {"shiftBlock", "-4 -4"},
        {"position", "512 384"},
        {"bonuses", std::to_string(bonuses)},
        {"grid", std::to_string(rows.front().size()) + " " + std::to_string(rows.size())}};
    for (const auto& [name, value] : overrides)
        attributes[name] = value;
    std::string text = "<level><settings";
    for (const auto& [name, value] : attributes)
        if (!value.empty()) text += " " + name + "=\"" + value + "\"";
    text += ">";
    for (const char* sprite : {"block", "selection", "selection_yes", "selection_no"})
        text +=
            std::string("<") + sprite + "><FILE>data/share/image/game corner16.png</FILE></" + sprite + ">";
    text += "</settings><gElements>";
    for (const std::string& row : rows)
        for (char mark : row)
            text += mark == '#'   ? "<e type=\"100\"/>"
                    : mark == 'x' ? "<e type=\"103\"/>"
                                  : "<e type=\"101\"/>";
    return text + "</gElements></level>";
}

// Everything the board reports, one line each: "right r c", "wrong r c", "solved", "sound name".
struct RECORDING_OWNER : game::TG_BOARD_OWNER {
    void fOnCellCorrect(game::TG_ELEMENT* cell) override {
        log.push_back("right " + std::to_string(cell->row) + " " + std::to_string(cell->col));
    }
    void fOnCellWrong(game::TG_ELEMENT* cell) override {
        log.push_back("wrong " + std::to_string(cell->row) + " " + std::to_string(cell->col));
    }
    void fCheckSolved() override { log.push_back("solved"); }
    void fPlaySound(const std::string& name) override { log.push_back("sound " + name); }
    std::string fTake() {
        std::string out;
        for (const std::string& line : log)
            out += (out.empty() ? "" : ", ") + line;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

// A board built from a level text through fLoadBoard.
struct BOARD {
    explicit BOARD(const std::string& text) : xml(text.c_str()) {}
    bool fLoad(const std::string& name = "test") {
        return game::fLoadBoard(xml.fRoot(), name, layout, board);
    }

    XML_TEXT xml;
    RECORDING_OWNER owner;
    game::TG_BOARD_LAYOUT layout;
    game::TG_PROCESS board{&owner};
};
