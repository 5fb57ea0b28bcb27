// Paged list: loading the items, the layout, input forwarding and page turns.
#include "framework/gPages.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "bots/KC_BOT_COMMON.h"
#include "bots/KC_BOT_MOVE.h"
#include "bots/KC_BOT_SLEEP.h"
#include "core/KC_XML_RESOURCE.h"
#include "framework/G_PAGES_ITEM.h"
#include "gui/KS_HOT_SPOT.h"

#include <algorithm>

namespace KOR_GF {

using KOR::KC_BASE;

// Shows a list of items in pages of cols by rows cells and turns between the pages. fLoadFromFile
// builds the items through fCreateItem and gives them one shared parent, pageTransform;
// fLoadResources loads them and then places them, since the layout needs the size of the first.
// fPageRange picks the items of a page for drawing and clicks. A sliding turn pushes bots that
// fUpdate ticks: they move the shared transform, then switch currentPage and put the transform
// back, while fDraw also draws the target page beside the current one.
gPages::~gPages() {
    items.fDeleteAll();
    turnBots.fDeleteAll();
}

int gPages::fTurnTypeFromName(const std::string& name) {
    if (name == "MOMENTAL") return MOMENTAL;
    if (name == "SLIDE_HORIZONTAL") return SLIDE_HORIZONTAL;
    if (name == "SLIDE_VERTICAL") return SLIDE_VERTICAL;
    if (name == "SLIDE_TO_POINT") return SLIDE_TO_POINT;
    // An unknown name, or one in other letter case, gives TURN_NONE, with which fNextPage and
    // fPrevPage do nothing.
    return TURN_NONE;
}

void gPages::fCountPages() {
    itemsPerPage = cols * rows;
    // Rounds up: with 12 cells, 13 items give (13 + 11) / 12 = 2 pages, 12 items give 1 and none
    // give 0. A grid without cells skips the division and leaves the old count.
    if (itemsPerPage > 0) pageCount = (items.fGetCount() + itemsPerPage - 1) / itemsPerPage;
}

void gPages::fSetCols(int value) {
    cols = value;
    fCountPages();
}

void gPages::fSetRows(int value) {
    rows = value;
    fCountPages();
}

KOR::KC_BASE* gPages::fGetItem(int index) const {
    return index >= 0 && index < items.fGetCount() ? items.objects[static_cast<size_t>(index)] : nullptr;
}

void gPages::fLoadFromFile(const std::string& resourceName) {
    const KC_XML_RESOURCE document(resourceName);
    if (!document) return;
    const pugi::xml_node root = document.fRoot();
    if (pugi::xml_attribute a = root.attribute("cols")) fSetCols(a.as_int());
    if (pugi::xml_attribute a = root.attribute("rows")) fSetRows(a.as_int());
    if (pugi::xml_attribute a = root.attribute("interval_x")) intervalX = a.as_int();
    if (pugi::xml_attribute a = root.attribute("interval_y")) intervalY = a.as_int();
    if (pugi::xml_attribute a = root.attribute("turn_type")) turnType = fTurnTypeFromName(a.value());
    if (pugi::xml_attribute a = root.attribute("turn_speed")) turnSpeed = a.as_float();
    if (pugi::xml_attribute a = root.attribute("turn_time")) {
        turnTime = a.as_float();
        turnSpeed = 0.0f; // a time overrides a speed
    }
    if (pugi::xml_attribute a = root.attribute("turn_offset")) {
        turnOffset.fFromString(a.value());
    } else {
        const KS_POINT2 screen = KOR::fWindowSize();
        // Without an offset in the file a page slides by the whole window size, so the incoming
        // page starts just outside the screen.
        turnOffset = KS_VECTOR2(static_cast<float>(screen.x), static_cast<float>(screen.y));
    }

    int index = 0;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::string(child.name()) == "gEXAMPLE") continue;
        KC_BASE* item = fCreateItem(child, index);
        // A refused child does not advance the index, so the indices handed out stay without gaps.
        if (item == nullptr) continue;
        item->sortKey = -static_cast<float>(index);
        // Every item hangs on the same transform, so a slide moves that one object and needs no
        // step for each item.
        item->fOnMessage(KC_BASE::MSG_SET_PARENT, 0, 0, 0, &pageTransform);
        items.fPush(item);
        ++index;
    }
    if (pugi::xml_node example = root.child("gEXAMPLE")) fOnExample(example);
    // Needed again although the setters above have counted: they ran before the new items were in
    // the list.
    fCountPages();
    fRefresh();
}

void gPages::fLayoutItems() {
    KC_BASE* first = fGetItem(0);
    if (first == nullptr) return;
    // The first item's size stands for all, so the grid assumes items of equal size.
    const int w = first->fOnMessage(KC_BASE::MSG_GET_WIDTH, 0, 0, 0, nullptr);
    const int h = first->fOnMessage(KC_BASE::MSG_GET_HEIGHT, 0, 0, 0, nullptr);
    gridWidth = w * cols + intervalX * (cols - 1);
    gridHeight = h * rows + intervalY * (rows - 1);
    int c = 0, r = 0;
    for (int i = 0; i < items.fGetCount(); ++i) {
        if (i > 0) {
            if (++c >= cols) {
                c = 0;
                ++r;
            }
            // Starts again at the top row after a full page, so the items of all pages share the
            // same cell positions and the page range alone decides which are seen.
            if (r >= rows) r = 0;
        }
        // Centres the grid on the parent's origin: with w 100, intervalX 10 and 3 columns
        // gridWidth is 320, and the columns land at 50 - 160 = -110, at 0 and at 110.
        const int x = w / 2 + c * (w + intervalX) - gridWidth / 2;
        const int y = h / 2 + r * (h + intervalY) - gridHeight / 2;
        KC_BASE* item = fGetItem(i);
        item->fOnMessage(KC_BASE::MSG_SET_POSITION, fFloatBits(static_cast<float>(x)),
                         fFloatBits(static_cast<float>(y)), 0, nullptr);
        // Matches the halves of w and h above, which aim at the middle of a cell.
        item->fOnMessage(KC_BASE::MSG_SET_HOT_SPOT, 0, 0, 0, fIntData(HS_MID));
    }
}

// Gives the half-open range of a page: 13 items at 12 a page give 12 to 13 for page 1 and false
// for page 2. The outputs hold a usable range only when the answer is true.
bool gPages::fPageRange(int page, int& first, int& end) const {
    const int count = items.fGetCount();
    if (page < 0 || itemsPerPage <= 0) return false;
    first = page * itemsPerPage;
    if (first >= count) return false;
    end = std::min(count, first + itemsPerPage);
    return true;
}

void gPages::fDrawPage(int page) {
    int first = 0, end = 0;
    if (!fPageRange(page, first, end)) return;
    for (int i = first; i < end; ++i)
        fGetItem(i)->fOnMessage(KC_BASE::MSG_DRAW, 0, 0, 0, nullptr);
}

KS_VECTOR2 gPages::fSlideOffset() const {
    switch (turnType) {
    case SLIDE_HORIZONTAL:
        return {turnOffset.x, 0.0f};
    case SLIDE_VERTICAL:
        return {0.0f, turnOffset.y};
    case SLIDE_TO_POINT:
        return turnOffset;
    default:
        return {0.0f, 0.0f};
    }
}

void gPages::fDraw() {
    fDrawPage(currentPage);
    if (!fIsTurning()) return;
    // The target page lies on the side it comes from, and fSlide moves the transform the opposite
    // way by the same amount. With an offset of 800 a next page starts at 800, stands at 400 when
    // the transform has reached -400, and arrives at 0.
    const float s = targetPage < currentPage ? -1.0f : 1.0f;
    const KS_VECTOR2 shift = fSlideOffset();
    const KS_VECTOR3 saved = pageTransform.position;
    pageTransform.fMoveXY(s * shift.x, s * shift.y);
    fDrawPage(targetPage);
    // The shift is borrowed for one drawing; left in place, it would add up from frame to frame
    // and disturb the running move.
    pageTransform.position = saved; // exactly as it was, not shifted back by float arithmetic
}

int gPages::fUpdate() {
    items.fTick();
    turnBots.fTick();
    return 1;
}

int gPages::fOnMouseDown(int button) {
    if (button != 1 && button != 2) return 0;
    int first = 0, end = 0;
    if (!fPageRange(currentPage, first, end)) return 0;
    // The first item that answers RESULT_STOP takes the press; the items after it do not get the
    // message.
    for (int i = first; i < end; ++i)
        if (fGetItem(i)->fOnMessage(KC_BASE::MSG_MOUSE_DOWN, 0, 0, 0, fIntData(button)) ==
            KC_BASE::RESULT_STOP)
            return KC_BASE::RESULT_STOP;
    return 0;
}

int gPages::fOnMouseUp(int button) {
    if (button != 1 && button != 2) return 0;
    int first = 0, end = 0;
    // During a slide currentPage is still the page being left, so that page takes the click, not
    // the incoming one.
    if (!fPageRange(currentPage, first, end)) return 0;
    for (int i = first; i < end; ++i) {
        KC_BASE* item = fGetItem(i);
        if (item->fOnMessage(KC_BASE::MSG_MOUSE_UP, 0, 0, 0, fIntData(button)) == KC_BASE::RESULT_STOP) {
            fOnItemClicked(item);
            return 1;
        }
    }
    return 0;
}

int gPages::fOnMouseMove() {
    // Goes to the items of every page, unlike the presses, and the answer of 0 claims nothing for
    // the pager.
    items.fSend(KC_BASE::MSG_MOUSE_MOVE, 0, 0, 0, nullptr);
    return 0;
}

void gPages::fRefresh() {
    items.fSend(KC_BASE::MSG_REFRESH, 0, 0, 0, nullptr);
}

void gPages::fLoadResources() {
    items.fSend(KC_BASE::MSG_LOAD_RESOURCES, 0, 0, 0, nullptr);
    // Has to follow the load message, because the layout asks the first item for its width and
    // height.
    fLayoutItems();
}

void gPages::fUnloadResources() {
    items.fSend(KC_BASE::MSG_UNLOAD_RESOURCES, 0, 0, 0, nullptr);
}

void gPages::fSetPosition(float x, float y) {
    pageTransform.fSetPosition(x, y, 0.0f);
}

void gPages::fSlide(int to, float sign) {
    // Set before the bots run, as fDraw takes the side of the incoming page from comparing it with
    // currentPage.
    targetPage = to;
    const KS_VECTOR2 shift = fSlideOffset();
    KOR::KC_BOT_MOVE_ON* mover =
        KOR::fNewBotMoveOn(&pageTransform, turnTime, turnSpeed, -sign * shift.x, -sign * shift.y);
    // The sleeps last exactly as long as the move: its own time, from the distance's length when
    // only a speed is given, and its one-second default when neither is.
    const float d = mover->totalTime;
    // Equal sort keys keep the push order, so the move takes its last step before the sleep puts
    // the page transform back in the same tick.
    mover->sortKey = KC_BASE::BOT_SORT_KEY;
    turnBots.fPush(mover);
    // Both sleeps last d, so the page number changes in the tick that puts the transform back. One
    // without the other would show a page in the wrong place for a frame.
    turnBots.fPush(KOR::fNewBotSleepTemplate<int>(&currentPage, nullptr, d, to));
    turnBots.fPush(KOR::fNewBotSleepTemplate<KOR::KS_TRANSFORM3>(&pageTransform, nullptr, d, pageTransform));
}

void gPages::fNextPage() {
    // A second slide started now would take the half-moved transform as the place to return to,
    // and the pages would stay shifted.
    if (fIsTurning()) return;
    const int n = currentPage + 1;
    if (turnType == MOMENTAL) {
        // Clamps at the end: with 3 pages, a turn from page 2 gives n = 3 and stays on 2. The
        // sliding types do not start a turn there at all.
        currentPage = n < pageCount ? n : pageCount - 1;
        if (currentPage < 0) currentPage = 0; // an empty pager stays on page 0
        targetPage = currentPage;
    } else if (turnType != TURN_NONE && n < pageCount) {
        fSlide(n, 1.0f);
    }
}

void gPages::fPrevPage() {
    if (fIsTurning()) return;
    const int n = currentPage - 1;
    if (turnType == MOMENTAL) {
        currentPage = n < 0 ? 0 : n;
        targetPage = currentPage;
    } else if (turnType != TURN_NONE && n >= 0) {
        // The negative sign brings the page in from the side opposite to fNextPage, in line with
        // the sign that fDraw works out from the page numbers.
        fSlide(n, -1.0f);
    }
}

} // namespace KOR_GF
