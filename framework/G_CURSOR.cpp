// The game cursor and the page dots.
#include "framework/G_CURSOR.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_INPUT.h"
#include "SERVICE/KC_WINDOW.h"
#include "core/KC_XML_RESOURCE.h"

#include <algorithm>

// Draws a custom mouse pointer in place of the system one, and a row of page dots. Loading a
// cursor only prepares its sprite; fSetVisible and fDraw then bring the system pointer into line
// through fApplySystemPointer, and destruction restores it. The page indicator draws a single
// sprite repeatedly, switching its cell for the current page.
G_CURSOR::~G_CURSOR() {
    if (systemHidden && kcWINDOW != nullptr) kcWINDOW->fShowCursor(true);
    delete sprite;
}

bool G_CURSOR::fLoadFromFile(const std::string& resourceName) {
    std::string file;
    {
        const KC_XML_RESOURCE document(resourceName);
        if (!document) return false;
        // Copied into a string because the text belongs to the document, which is destroyed at the
        // end of this block.
        file = document.fRoot().child("file").child_value();
    }
    // Reusing the sprite keeps pointers handed out by fGetSprite valid across a reload.
    if (sprite != nullptr)
        sprite->fSetFile(file);
    else
        sprite = new KOR_GF::G_SPRITE(file);
    sprite->fSetHotSpot(HS_UL, 0.0f, 0.0f);
    return true;
}

void G_CURSOR::fLoadTexture() {
    if (sprite) sprite->fLoadTexture();
}

void G_CURSOR::fUnloadTexture() {
    if (sprite) sprite->fUnloadTexture();
}

void G_CURSOR::fApplySystemPointer() {
    if (kcWINDOW == nullptr) return;
    // The window is called only on a mismatch: pointer visible while it should be hidden, or the
    // reverse.
    const bool hide = fIsShown();
    // Against the window's own state: the controller may show or hide the pointer itself.
    if (kcWINDOW->fIsCursorVisible() == hide) kcWINDOW->fShowCursor(!hide);
    systemHidden = hide;
}

void G_CURSOR::fSetVisible(int on) {
    visible = on;
    fApplySystemPointer();
}

void G_CURSOR::fDraw() {
    // The file may have been read on the loader thread after the last fSetVisible.
    fApplySystemPointer();
    if (!fIsShown() || kcMOUSE_POS == nullptr) return;
    sprite->fDrawAt(static_cast<float>(kcMOUSE_POS->x), static_cast<float>(kcMOUSE_POS->y), 0.0f, 1.0f, 1.0f);
}

G_PAGE_INDICATOR::G_PAGE_INDICATOR(const std::string& file) : sprite(file) {}

G_PAGE_INDICATOR::G_PAGE_INDICATOR(pugi::xml_node node) {
    if (pugi::xml_attribute file = node.attribute("file")) sprite.fSetFile(file.value());
    if (pugi::xml_node t = node.child("TRANSFORM")) transform.fFromString(t.child_value());
}

void G_PAGE_INDICATOR::fNext() {
    // Signed: with no pages there is no next one.
    if (currentPage < static_cast<int>(pageCount) - 1) ++currentPage;
}

void G_PAGE_INDICATOR::fPrev() {
    if (currentPage != 0) --currentPage;
}

void G_PAGE_INDICATOR::fSetCurrentPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs low <=
    // high. fSetPageCount does not adjust the current page, so set the count first.
    currentPage = std::clamp(page, 0, std::max(0, static_cast<int>(pageCount) - 1));
}

void G_PAGE_INDICATOR::fLoadTexture() {
    sprite.fLoadTexture();
    if (KS_TEXTURE* texture = sprite.fGetTexture()) sprite.fSetWidth(static_cast<float>(texture->size.x / 2));
    sprite.fSetHotSpot(HS_ML, 0.0f, 0.0f);
}

void G_PAGE_INDICATOR::fDraw() {
    if (pageCount < 2) return;
    const KOR::KS_TRANSFORM3 world = transform.fGetWorld();
    const float w = sprite.fGetWidth();
    // The halving is integral: 5 dots of width 10 start at -20, -10, 0, 10 and 20 from the
    // position.
    const float x0 = world.position.x - w * static_cast<float>(pageCount / 2);
    for (unsigned i = 0; i < pageCount; ++i) {
        // The dots share one sprite, so the cell is chosen again before each draw.
        sprite.fSetCell(2, 1, static_cast<int>(i) == currentPage ? 0 : 1);
        sprite.fDrawAt(x0 + w * static_cast<float>(i), world.position.y, 0.0f, 1.0f, 1.0f);
    }
}
