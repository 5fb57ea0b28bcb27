// A paged grid of items: cols x rows items per page laid out around the page transform, one page
// shown at a time, turned at once or by sliding the old page out and the new one in. The derived
// pager makes the items from the children of its paged-list XML (fCreateItem) and hears of
// clicks (fOnItemClicked); it talks to them only through page-item messages. The pager owns its
// items and its turn bots. It is built and loaded during the load routine, used on the main
// thread afterwards.
#pragma once

#include "bots/KC_BOT_LIST.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR2.h"

#include <pugixml.hpp>

#include <string>

namespace KOR_GF {

class gPages {
public:
    static constexpr int MOMENTAL = 0;
    static constexpr int SLIDE_HORIZONTAL = 1;
    static constexpr int SLIDE_VERTICAL = 2;
    static constexpr int SLIDE_TO_POINT = 3;
    static constexpr int TURN_NONE = 5; // an unknown name: pages never turn

    gPages() = default;
    // Deletes the items and any running turn bots.
    virtual ~gPages();
    gPages(const gPages&) = delete;
    gPages& operator=(const gPages&) = delete;

    // The current page, and while a turn runs the target page one offset beyond it.
    virtual void fDraw();
    // Ticks the items, then the turn bots; 1.
    virtual int fUpdate();
    // Buttons 1 and 2 only, to the current page's items in index order: the first item that
    // answers -109 to the release is clicked (answer 1); -109 to the press ends it (answer -109).
    virtual int fOnMouseUp(int button);
    virtual int fOnMouseDown(int button);
    // To every item of every page; 0.
    virtual int fOnMouseMove();
    // The settings from the root's attributes and one item per child; nothing for a missing file.
    virtual void fLoadFromFile(const std::string& resourceName);
    virtual void fRefresh();
    // Loads every item's resources, then lays them out with the first item's size.
    virtual void fLoadResources();
    virtual void fUnloadResources();
    virtual void fNextPage();
    virtual void fPrevPage();
    virtual void fSetPosition(float x, float y);
    virtual void fOnExample(pugi::xml_node node) {}
    // The item for a child of the file with the running index, or null to skip the child.
    virtual KOR::KC_BASE* fCreateItem(pugi::xml_node node, int index) = 0;
    virtual void fOnItemClicked(KOR::KC_BASE* item) = 0;
    virtual void fDrawPage(int page);

    void fSetParent(KOR::KS_TRANSFORM3* parent) { pageTransform.parent = parent; }
    bool fCanTurnNext() const { return targetPage + 1 < pageCount; }
    bool fCanTurnPrev() const { return targetPage > 0; }
    bool fIsTurning() const { return currentPage != targetPage; }
    void fResetPage() { currentPage = targetPage = 0; }
    void fSetCols(int value);
    void fSetRows(int value);
    void fLayoutItems();
    static int fTurnTypeFromName(const std::string& name);

    int fGetCurrentPage() const { return currentPage; }
    int fGetTargetPage() const { return targetPage; }
    int fGetPageCount() const { return pageCount; }
    int fGetItemCount() const { return items.fGetCount(); }
    KOR::KC_BASE* fGetItem(int index) const;

    int turnType = MOMENTAL;
    float turnSpeed = 0.0f;
    float turnTime = 0.0f;
    KS_VECTOR2 turnOffset{0.0f, 0.0f};
    KOR::KS_TRANSFORM3 pageTransform; // the items' parent; its position is the visible page's centre
    KC_BOT_LIST items;
    KC_BOT_LIST turnBots;
    int currentPage = 0;
    int targetPage = 0;
    int cols = 0;
    int rows = 0;
    int intervalX = 0;
    int intervalY = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    int itemsPerPage = 0;
    int pageCount = 0;

private:
    void fCountPages();
    // Starts a slide to page `to`, moving the page transform by (dx, dy) times the offset.
    void fSlide(int to, float sign);
    // The offset of a slide of this turn type; sign +1 towards the next page.
    KS_VECTOR2 fSlideOffset() const;
    // The first index and the end of a page's items; empty for a page that does not exist.
    bool fPageRange(int page, int& first, int& end) const;
};

} // namespace KOR_GF
