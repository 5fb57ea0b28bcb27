// Clue number panels: numbers.xml, drawing the numbers and starting their crossings.
#include "game/play/TG_NUMBER_PANEL.h"

#include "core/KC_FONT.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_GEOMETRY.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

namespace game {

TG_NUMBER_PANEL::~TG_NUMBER_PANEL() {
    fDeleteCrossings();
}

void TG_NUMBER_PANEL::fDeleteCrossings() {
    for (KOR_GF::G_ANIMATION* crossing : crossings)
        delete crossing;
    crossings.clear();
}

bool TG_NUMBER_PANEL::fLoad(pugi::xml_node node, int newBlockShift, int newStep, int newLineCount,
                            int newBlockSize) {
    if (!node) return false;
    blockShift = newBlockShift;
    step = newStep;
    lineCount = newLineCount;
    blockSize = newBlockSize;
    const pugi::xml_attribute fontAttribute = node.attribute("font");
    if (!fontAttribute) return false;
    fontName = fontAttribute.as_string();
    const pugi::xml_attribute colorAttribute = node.attribute("font_color");
    if (!colorAttribute) return false;
    fontColor = fColorFromHex(colorAttribute.as_string());
    const pugi::xml_attribute crossAttribute = node.attribute("font_cross");
    if (!crossAttribute) return false;
    fontCross = fColorFromHex(crossAttribute.as_string());
    const pugi::xml_attribute intervalAttribute = node.attribute("interval");
    if (!intervalAttribute) return false;
    interval = intervalAttribute.as_int();
    const pugi::xml_attribute shiftAttribute = node.attribute("shift_first");
    if (!shiftAttribute) return false;
    shiftFirst.fFromString(shiftAttribute.as_string());
    crossingTemplate.fLoadFromNode(node);
    return true;
}

void TG_NUMBER_PANEL::fSetClues(TG_CLUE_LINES* lines) {
    clues = lines;
    fDeleteCrossings();
}

void TG_NUMBER_PANEL::fLoadResources(const KC_FONT_LIBRARY& fonts) {
    font = fonts.fGet(fontName);
    crossingTemplate.fLoadTexture();
}

void TG_NUMBER_PANEL::fUnloadResources() {
    crossingTemplate.fUnloadTexture();
}

void TG_NUMBER_PANEL::fUpdate() {
    for (KOR_GF::G_ANIMATION* crossing : crossings)
        crossing->fUpdate();
}

void TG_NUMBER_PANEL::fDrawClue(TG_CLUE& clue, const std::wstring& text, int x, int y) {
    // The colour is chosen first: a crossing that starts now shows the crossed colour next frame.
    font->fSetColor(clue.shownCrossed ? fontCross : fontColor);
    font->fPrintW(x, y, L"%i", clue.length);
    if (!clue.crossPending) return;
    KOR_GF::G_ANIMATION* crossing = new KOR_GF::G_ANIMATION(crossingTemplate);
    crossings.push_back(crossing);
    // The crossing covers the glyphs of its number, whatever the size of its picture.
    int top = font->fGetLineHeight(), bottom = 0;
    for (const wchar_t c : text)
        if (const KS_GLYPH* glyph = font->fFindGlyph(static_cast<int>(c))) {
            top = std::min(top, glyph->yOffset);
            bottom = std::max(bottom, glyph->yOffset + glyph->height);
        }
    if (bottom > top) {
        crossing->fSetSize(static_cast<float>(font->fGetTextWidthW(text.c_str())),
                           static_cast<float>(bottom - top));
        // The glyphs' middle from the middle of the line the number is centred on.
        y += (top + bottom - font->fGetLineHeight()) / 2;
    }
    crossing->fGetTransform()->fMoveXY(static_cast<float>(x), static_cast<float>(y));
    crossing->fPlay(0.0f);
    clue.crossPending = false;
    clue.shownCrossed = true;
}

void TG_NUMBER_PANEL::fDraw() {
    if (font == nullptr || clues == nullptr) return;
    const int alignment = font->alignment;
    font->alignment = 4;
    const bool columns = kind == kcPANEL_COLUMNS;
    const int digit = font->fGetTextWidthW(L"0");
    // Along the lines: the first line's place, then one step per line, the block shift taken
    // at the start of every block as the board places its cells.
    int along = static_cast<int>(std::trunc(columns ? position.x + shiftFirst.x : position.y + shiftFirst.y));
    const int outward =
        static_cast<int>(std::trunc(columns ? position.y - shiftFirst.y : position.x - shiftFirst.x));
    for (int i = 0; i < lineCount; ++i) {
        if (blockSize != 0 && i % blockSize == 0) along -= blockShift;
        if (static_cast<size_t>(i) < clues->size()) {
            TG_CLUE_LINE& line = (*clues)[static_cast<size_t>(i)];
            int across = outward;
            for (auto clue = line.rbegin(); clue != line.rend(); ++clue) {
                const std::wstring text = std::to_wstring((*clue)->length);
                if (columns) {
                    fDrawClue(**clue, text, along, across);
                    across -= interval;
                    continue;
                }
                // A row's number wider than a digit ends where a digit would and moves the
                // numbers beyond it out by its extra width.
                const int extra = std::max(0, font->fGetTextWidthW(text.c_str()) - digit);
                fDrawClue(**clue, text, across - extra / 2, along);
                across -= interval + extra;
            }
        }
        along += step;
    }
    font->alignment = alignment;
}

void TG_NUMBER_PANEL::fDrawCrossings() {
    for (KOR_GF::G_ANIMATION* crossing : crossings)
        crossing->KC_MESH::fDraw();
}

} // namespace game
