// One panel of clue numbers beside the board: the row panel left of it (one line of numbers per
// row) or the column panel above it (one per column). It draws the lengths of the clue model's
// lines in line with the board's rows or columns, a crossed-out clue in a second colour, and
// starts a crossing animation on a number in the draw in which it finds the clue newly crossed.
// The board owns both panels; a panel borrows the clue lines and the font and owns its crossing
// animations. Main thread only.
#pragma once

#include "core/KS_COLOR.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_ANIMATION.h"
#include "game/play/TG_NUMBERCROSS.h"

#include <string>
#include <vector>

class KC_FONT;
class KC_FONT_LIBRARY;

namespace pugi {
class xml_node;
}

namespace game {

constexpr int kcPANEL_COLUMNS = 0; // numbers above the board, lines along x
constexpr int kcPANEL_ROWS = 1;    // numbers left of the board, lines along y

class TG_NUMBER_PANEL {
public:
    explicit TG_NUMBER_PANEL(int kind) : kind(kind) {}
    ~TG_NUMBER_PANEL();
    TG_NUMBER_PANEL(const TG_NUMBER_PANEL&) = delete;
    TG_NUMBER_PANEL& operator=(const TG_NUMBER_PANEL&) = delete;

    // Stores the four numbers, then reads font, font_color, font_cross, interval and shift_first
    // (all required) and the crossing animation from the same element. False for an empty node or
    // at the first missing attribute.
    bool fLoad(pugi::xml_node node, int newBlockShift, int newStep, int newLineCount, int newBlockSize);
    void fSetPosition(int x, int y) { position = KS_VECTOR2(static_cast<float>(x), static_cast<float>(y)); }
    // New lines (null: none); the crossing animations of the old ones are deleted.
    void fSetClues(TG_CLUE_LINES* lines);
    // The font by name from the library (null when it has none), and the crossing's texture.
    void fLoadResources(const KC_FONT_LIBRARY& fonts);
    void fUnloadResources();
    void fUpdate();
    // The numbers, centred on their points (a row's number wider than a digit ends where a digit
    // on its point would, and moves the numbers beyond it out); starts the crossing of every newly
    // crossed clue, sized to its number's glyphs. Nothing while the font or the lines are missing.
    void fDraw();
    void fDrawCrossings();

    int fGetCrossingCount() const { return static_cast<int>(crossings.size()); }
    const KOR_GF::G_ANIMATION& fGetCrossing(int index) const {
        return *crossings[static_cast<size_t>(index)];
    }

    int kind;
    KC_FONT* font = nullptr;        // the library's
    TG_CLUE_LINES* clues = nullptr; // the clue model's
    KS_COLOR fontCross{0xFFFFFFFFu};
    KS_COLOR fontColor{0xFFFFCC00u};
    std::string fontName;
    KOR_GF::G_ANIMATION crossingTemplate;
    KS_VECTOR2 shiftFirst;
    int interval = 10;
    KS_VECTOR2 position; // the board's top-left corner
    int blockShift = 0;
    int step = 0;
    int lineCount = 0;
    int blockSize = 0;

private:
    void fDeleteCrossings();
    // One number at (x, y), and its crossing when the clue was newly crossed.
    void fDrawClue(TG_CLUE& clue, const std::wstring& text, int x, int y);

    std::vector<KOR_GF::G_ANIMATION*> crossings; // owned, in the order started
};

} // namespace game
