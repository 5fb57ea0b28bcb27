// The still and slowly changing picture around the level screen's board: block backgrounds and
// the frame, the two ears behind the clue numbers with their dividers, the two highlight bars
// through the hovered cell, the error panel (one mark per error, locks beyond the allowance) and
// the counter of the currency earned in this level. TG_HUD loads all of it from ambient.xml at
// every level load and offers one operation for each thing that changes it; it takes no input.
// The level screen owns it; the layout and fonts are borrowed. Main thread only.
#pragma once

#include "core/KC_FONT_LIBRARY.h"
#include "core/KS_POINT2.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR2.h"
#include "framework/G_ANIMATION.h"
#include "framework/G_NINE_SLICE.h"
#include "framework/G_SPRITE.h"

#include <pugixml.hpp>

#include <list>

namespace game {

class TG_BOARD_LAYOUT;

// The layout values the HUD draws by, taken from the board layout at each load.
struct TG_HUD_GEOMETRY {
    KS_VECTOR2 cellSize;
    KS_POINT2 shiftBlock;
    KS_POINT2 block;
    KS_POINT2 grid;
    KS_POINT2 blockCount;
    KS_POINT2 boardSize; // W, H
    KS_VECTOR2 corner;   // top-left of the board, without the block shift

    static TG_HUD_GEOMETRY fFrom(const TG_BOARD_LAYOUT& layout);
};

class TG_HUD_BORDER {
public:
    bool fLoad(pugi::xml_node node, const TG_HUD_GEOMETRY& geometry, const KOR_GF::G_SPRITE& blockSprite);
    void fLoadTextures();
    void fUnloadTextures();
    void fDrawBlocks();
    void fDrawFrame() { frame.fDraw(); }
    KS_POINT2 fGetFrameMinSize() const;
    const KOR_GF::G_NINE_SLICE& fGetFrame() const { return frame; }

private:
    TG_HUD_GEOMETRY geometry;
    KOR_GF::G_SPRITE blockSprite;
    KOR_GF::G_NINE_SLICE frame;
};

class TG_HUD_EAR {
public:
    // halfShiftSource: the block shift along the ear; step: the cell size along it.
    bool fLoad(pugi::xml_node node, int shift, int step, int lineCount, int blockSize);
    // The up ear stands on the board's top edge; the left ear, turned a quarter, on its left edge.
    void fPlace(float x, float y, float angle, float length);
    void fLoadTextures();
    void fUnloadTextures();
    void fDraw();

private:
    KOR::KS_TRANSFORM3 transform;
    float halfShift = 0.0f;
    int step = 0;
    int lineCount = 0;
    int blockSize = 0;
    KOR_GF::G_SPRITE background;
    KOR_GF::G_SPRITE stick;
    KOR_GF::G_SPRITE stickBlock;
};

class TG_HUD_HIGHLIGHT {
public:
    bool fLoad(pugi::xml_node node, KC_FONT_LIBRARY* fonts);
    void fSetGeometry(const TG_HUD_GEOMETRY& geometry);
    void fLoadTextures();
    void fUnloadTextures();
    void fDraw();
    void fSetCell(KS_VECTOR2 position);

    bool visible = false;
    KC_FONT* font = nullptr;
    KS_COLOR fontColor;
    KS_POINT2 shift;

private:
    void fResize();

    KS_POINT2 boardSize;
    KS_VECTOR2 cellSize;
    KOR_GF::G_SPRITE horizontal;
    KOR_GF::G_SPRITE vertical;
};

class TG_HUD_ERROR_PANEL {
public:
    TG_HUD_ERROR_PANEL() = default;
    ~TG_HUD_ERROR_PANEL() { fResetErrors(); }
    TG_HUD_ERROR_PANEL(const TG_HUD_ERROR_PANEL&) = delete;
    TG_HUD_ERROR_PANEL& operator=(const TG_HUD_ERROR_PANEL&) = delete;

    bool fLoad(pugi::xml_node node);
    void fLoadTextures();
    void fUnloadTextures();
    // Queues one mark unless it would pass the allowance.
    void fAddError();
    void fResetErrors();
    void fUpdate();
    void fDraw();
    // Seconds until every queued mark has appeared and played.
    float fGetPendingTime() const;

    int fGetShownCount() const { return static_cast<int>(shown.size()); }
    int fGetPendingCount() const { return static_cast<int>(pending.size()); }
    int fGetCount() const { return count; }
    // The slots that show the lock: max(0, columns x rows - allowance).
    int fGetLockedSlots() const;

    int allowance = 0;

private:
    KS_POINT2 pos;
    int count = 0;
    float ping = 0.0f;
    float timer = 0.0f;
    KS_POINT2 grid;
    KS_POINT2 interval;
    KS_POINT2 slotSize;
    KOR_GF::G_ANIMATION markTemplate;
    KOR_GF::G_ANIMATION background;
    KOR_GF::G_ANIMATION lock;
    std::list<KOR_GF::G_ANIMATION*> shown;
    std::list<KOR_GF::G_ANIMATION*> pending; // newest first
};

class TG_HUD_COUNTER {
public:
    bool fLoad(pugi::xml_node node, KC_FONT_LIBRARY* fonts);
    void fDraw();

    bool loaded = false;
    int value = 0;
    KS_FONT_STYLE style;
    KS_POINT2 pos;
};

class TG_HUD {
public:
    // The highlight and the counter take their fonts from the library.
    explicit TG_HUD(KC_FONT_LIBRARY* fonts);

    // Reads ambient.xml for the layout; false at the first piece that fails.
    bool fLoad(const TG_BOARD_LAYOUT& layout);
    void fLoadTextures();
    void fUnloadTextures();

    void fDrawBlocks() { border.fDrawBlocks(); }
    void fDrawEars();
    void fDrawHighlight() { highlight.fDraw(); }
    void fDrawFrame() { border.fDrawFrame(); }
    void fDrawErrorPanel() { errorPanel.fDraw(); }
    void fDrawCounter() { counter.fDraw(); }

    int fUpdate();
    void fAddCurrency(int amount) { counter.value += amount; }
    void fSetCurrency(int value) { counter.value = value; }
    void fShowHighlight() { highlight.visible = true; }
    void fHideHighlight() { highlight.visible = false; }
    void fSetHighlightCell(KS_VECTOR2 position) { highlight.fSetCell(position); }
    void fSetErrorAllowance(int allowance) { errorPanel.allowance = allowance; }
    void fAddError() { errorPanel.fAddError(); }
    void fResetErrors() { errorPanel.fResetErrors(); }
    // At level unload: no marks and a counter of 0.
    void fReset();

    TG_HUD_HIGHLIGHT& fGetHighlight() { return highlight; }
    TG_HUD_ERROR_PANEL& fGetErrorPanel() { return errorPanel; }
    const TG_HUD_COUNTER& fGetCounter() const { return counter; }
    const TG_HUD_BORDER& fGetBorder() const { return border; }

private:
    KC_FONT_LIBRARY* fonts;
    const TG_BOARD_LAYOUT* layout = nullptr;
    TG_HUD_BORDER border;
    TG_HUD_EAR leftEar;
    TG_HUD_EAR upEar;
    TG_HUD_HIGHLIGHT highlight;
    TG_HUD_ERROR_PANEL errorPanel;
    TG_HUD_COUNTER counter;
};

} // namespace game
