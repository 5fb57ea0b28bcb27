// The game's own mouse pointer, drawn at the mouse position on top of everything, and the row of
// page dots under a paged list. The cursor owns its sprite; the indicator holds its dot sprite by
// value. Files and textures may be read on the loader thread; drawing, visibility and the
// system pointer belong to the main thread.
#pragma once

#include "framework/G_SPRITE.h"

#include <string>

class G_CURSOR {
public:
    G_CURSOR() = default;
    // Gives the system pointer back when this cursor hid it.
    ~G_CURSOR();
    G_CURSOR(const G_CURSOR&) = delete;
    G_CURSOR& operator=(const G_CURSOR&) = delete;

    // The child element `file` of the document names the picture, whose top-left corner sits at
    // the mouse; false when the document is missing. The texture is not fetched here.
    bool fLoadFromFile(const std::string& resourceName);
    void fLoadTexture();
    void fUnloadTexture();
    // The system pointer is hidden while this cursor is shown and comes back when it is not.
    void fSetVisible(int on);
    int fGetVisible() const { return visible; }
    bool fIsShown() const { return visible != 0 && sprite != nullptr; }
    // At the mouse position of this moment, so the picture never trails the pointer by a frame.
    void fDraw();
    KOR_GF::G_SPRITE* fGetSprite() const { return sprite; }

private:
    void fApplySystemPointer();

    int visible = 1;
    KOR_GF::G_SPRITE* sprite = nullptr;
    bool systemHidden = false; // this cursor hid the system pointer
};

class G_PAGE_INDICATOR {
public:
    // The dot picture: two equal cells side by side, cell 0 the current page's dot.
    explicit G_PAGE_INDICATOR(const std::string& file);
    // The attribute `file` and the child TRANSFORM, both optional.
    explicit G_PAGE_INDICATOR(pugi::xml_node node);

    void fSetParent(KOR::KS_TRANSFORM3* parent) { transform.parent = parent; }
    void fSetPosition(float x, float y) { transform.fSetPosition(x, y, 0.0f); }
    void fSetPageCount(unsigned count) { pageCount = count; }
    unsigned fGetPageCount() const { return pageCount; }
    int fGetCurrentPage() const { return currentPage; }
    void fNext();
    void fPrev();
    // The dot of that page, within the pages there are.
    void fSetCurrentPage(int page);
    // Fetches the dots; one dot is half the texture wide, anchored at its left middle.
    void fLoadTexture();
    void fUnloadTexture() { sprite.fUnloadTexture(); }
    // One dot per page from the world position leftwards by half the count; nothing below 2 pages.
    void fDraw();

    KOR::KS_TRANSFORM3 transform;
    unsigned pageCount = 0;
    int currentPage = 0;
    KOR_GF::G_SPRITE sprite;
};
