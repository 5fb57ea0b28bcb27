// Paged lists with a fake item class at a fixed frame time: loading, layout, forwarding, momental
// and sliding turns (the page transform restored exactly, clicks during a slide, durations), and
// the page-item message protocol.
#include "framework/G_PAGES_ITEM.h"
#include "framework/gPages.h"
#include "tests/framework/framework_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using KOR::KC_BASE;
using KOR_GF::fFloatBits;
using KOR_GF::G_PAGES_ITEM;
using KOR_GF::gPages;

// A cell of a fixed size that logs what reaches it and counts as clicked when the mouse is on it.
class TEST_ITEM : public G_PAGES_ITEM {
public:
    // The log is a reference to the pager's own string, so the entries of all its items stand in
    // the order in which they were reached.
    TEST_ITEM(pugi::xml_node node, int index, std::string& log) : G_PAGES_ITEM(node, index), log(log) {}
    int fGetWidth() override { return width; }
    int fGetHeight() override { return height; }
    void fLoadResources() override { ++loads; }
    void fUnloadResources() override { --loads; }
    void fDraw() override {
        // The logged x is the world position, rounded: item 0 at local x -111 under a window at
        // 512 gives "d0@401".
        const KOR::KS_TRANSFORM3 world = transform.fGetWorld();
        log += "d" + std::to_string(fGetIndex()) + "@" + std::to_string(std::lround(world.position.x)) + " ";
    }
    void fRefresh() override { ++refreshes; }
    // By default a press passes through even when the mouse is on the cell; a test sets stopsPress
    // to have it stopped.
    int fOnMouseDown(int button) override { return fOver() && stopsPress ? KC_BASE::RESULT_STOP : 0; }
    int fOnMouseUp(int button) override {
        // Logged before the hit test, so the log shows which items were asked and not just the one
        // that was hit.
        log += "u" + std::to_string(fGetIndex()) + " ";
        return fOver() ? KC_BASE::RESULT_STOP : 0;
    }
    int fOnMouseMove() override {
        ++moves;
        return 0;
    }
    bool fOver() const {
        const KOR::KS_TRANSFORM3 world = transform.fGetWorld();
        // The edges count as inside. A width of 101 reaches 50.5 to either side, so a cell centred
        // at x 512 takes mouse columns 462 to 562.
        return std::fabs(static_cast<float>(kcMOUSE_POS->x) - world.position.x) <= width / 2.0f &&
               std::fabs(static_cast<float>(kcMOUSE_POS->y) - world.position.y) <= height / 2.0f;
    }

    static inline int width = 101;
    static inline int height = 50;
    std::string& log;
    int loads = 0, refreshes = 0, moves = 0;
    bool stopsPress = false;
};

// Makes a TEST_ITEM of every <item> and skips anything else.
class TEST_PAGES : public gPages {
public:
    KC_BASE* fCreateItem(pugi::xml_node node, int index) override {
        // Returning null makes the pager skip the child. The index is recorded after this check,
        // so the list holds just the indices of items really made.
        if (std::string(node.name()) != "item") return nullptr;
        indices.push_back(index);
        return new TEST_ITEM(node, index, log);
    }
    void fOnItemClicked(KC_BASE* item) override { clicked.push_back(item->id); }
    void fOnExample(pugi::xml_node) override { ++examples; }
    // The static cast holds because fCreateItem makes nothing but TEST_ITEMs.
    TEST_ITEM* fItem(int i) const { return static_cast<TEST_ITEM*>(fGetItem(i)); }
    // What one fDraw draws.
    std::string fDrawn() {
        log.clear();
        fDraw();
        return log;
    }

    std::string log;
    std::vector<int> indices;
    std::vector<int> clicked;
    int examples = 0;
};

// A loaded pager under a window transform at the centre of a 1024 x 768 screen. The world is
// declared first and so destroyed last, which keeps the engine alive while the pager goes.
struct Pages : ::testing::Test {
    ENGINE_WORLD world{fFrameworkSetup()};
    KOR::KS_TRANSFORM3 window;
    TEST_PAGES pages;

    void SetUp() override {
        kcFRAME_DT = 1.0f / 60.0f;
        window.fSetPosition(512, 384, 0);
        pages.fSetParent(&window);
        pages.fLoadFromFile("pages_grid.xml");
        pages.fLoadResources();
    }
    // Ticks until the turn and its bots are over; the number of ticks.
    int fFinishTurn() {
        int ticks = 0;
        // Waits for both the turn flag and the bots, as a test needs the page at rest with nothing
        // left to move it. The cap of 1000 ticks ends a turn that would not finish.
        while ((pages.fIsTurning() || !pages.turnBots.fIsEmpty()) && ticks < 1000) {
            pages.fUpdate();
            ++ticks;
        }
        return ticks;
    }
};

// The settings checked here come from pages_grid.xml. The items hang on the page transform, so
// moving that one transform moves the whole page.
TEST_F(Pages, LoadingMakesOneItemPerChildInFileOrder) {
    EXPECT_EQ(pages.fGetItemCount(), 7);
    EXPECT_EQ(pages.indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})); // a skipped child takes no index
    EXPECT_EQ(pages.examples, 1);
    EXPECT_EQ(pages.fGetPageCount(), 2);
    EXPECT_EQ(pages.turnType, gPages::SLIDE_HORIZONTAL);
    EXPECT_EQ(pages.turnSpeed, 0.0f); // the time overrides the speed
    EXPECT_EQ(pages.turnTime, 0.5f);
    EXPECT_EQ(pages.turnOffset.x, 1000.0f);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pages.fItem(i)->fGetIndex(), i);
        EXPECT_EQ(pages.fItem(i)->transform.parent, &pages.pageTransform);
        EXPECT_EQ(pages.fItem(i)->refreshes, 1);
        EXPECT_EQ(pages.fItem(i)->loads, 1);
    }
    // Loading leaves no reference to the list file behind.
    EXPECT_EQ(world.fRefs("pages_grid.xml"), 0);
    pages.fUnloadResources();
    // The counter goes up on load and down on unload, so 0 means the two calls were balanced.
    EXPECT_EQ(pages.fItem(3)->loads, 0);
}

// A page holds three columns and two rows of 101 x 50 cells. The width 323 is 3 * 101 plus two
// gaps of 10, and the height 106 is 2 * 50 plus one gap of 6. Centres are therefore 111 apart
// across and 56 apart down, which gives -111, 0, 111 and -28, 28.
TEST_F(Pages, LayoutCentresEveryPageGrid) {
    EXPECT_EQ(pages.gridWidth, 323);
    EXPECT_EQ(pages.gridHeight, 106);
    const float xs[] = {-111, 0, 111, -111, 0, 111, -111};
    const float ys[] = {-28, -28, -28, 28, 28, 28, -28}; // item 6 opens page 1 at the top left
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pages.fItem(i)->transform.position.x, xs[i]) << i;
        EXPECT_EQ(pages.fItem(i)->transform.position.y, ys[i]) << i;
    }
    EXPECT_EQ(pages.fDrawn(), "d0@401 d1@512 d2@623 d3@401 d4@512 d5@623 ");
    pages.turnType = gPages::MOMENTAL;
    pages.fNextPage();
    // Seven items at six to a page leave item 6 alone on page 1, in the same cell that item 0 has
    // on page 0.
    EXPECT_EQ(pages.fDrawn(), "d6@401 ");
}

// A momental turn changes the current page within the call, so no updates are run before the
// checks.
TEST_F(Pages, MomentalTurnsStayInRange) {
    pages.turnType = gPages::MOMENTAL;
    pages.fPrevPage();
    EXPECT_EQ(pages.fGetCurrentPage(), 0);
    pages.fNextPage();
    pages.fNextPage(); // the last page stays
    EXPECT_EQ(pages.fGetCurrentPage(), 1);
    EXPECT_EQ(pages.fGetTargetPage(), 1);
    EXPECT_FALSE(pages.fCanTurnNext());
    EXPECT_TRUE(pages.fCanTurnPrev());
    pages.fPrevPage();
    EXPECT_EQ(pages.fGetCurrentPage(), 0);

    TEST_PAGES empty; // a pager without pages stays on page 0
    empty.fNextPage();
    EXPECT_EQ(empty.fGetCurrentPage(), 0);
    EXPECT_EQ(empty.fGetTargetPage(), 0);
}

TEST_F(Pages, SlideEndsOnTheNewPageWithThePageTransformRestoredExactly) {
    // Neither 3.3 nor 7.7 is exact in a float, so moving the page out and back by arithmetic could
    // leave a rounding error. The exact comparisons with the saved copy below would catch it.
    pages.fSetPosition(3.3f, 7.7f);
    const KOR::KS_TRANSFORM3 before = pages.pageTransform;
    pages.fPrevPage(); // nothing before page 0
    EXPECT_FALSE(pages.fIsTurning());
    pages.fNextPage();
    EXPECT_TRUE(pages.fIsTurning());
    EXPECT_EQ(pages.fGetTargetPage(), 1);
    EXPECT_FALSE(pages.fCanTurnNext());

    // The page being entered is drawn one offset beyond the page being left.
    EXPECT_EQ(pages.fDrawn(), "d0@404 d1@515 d2@626 d3@404 d4@515 d5@626 d6@1404 ");
    // Fifteen ticks of 1/60 s are a quarter of a second, half of the 0.5 s turn, so the page has
    // gone 500 of its 1000 units to the left.
    for (int i = 0; i < 15; ++i)
        pages.fUpdate();
    EXPECT_NEAR(pages.pageTransform.position.x, 3.3f - 500.0f, 0.01f);
    pages.fNextPage(); // a second turn while sliding does nothing
    // The count is still the three bots of one slide, so the second call added none.
    EXPECT_EQ(pages.turnBots.fGetCount(), 3);
    EXPECT_EQ(pages.fGetCurrentPage(), 0);

    // The 0.5 s turn takes 30 ticks of 1/60 s, 15 of which ran above; rounding in the summed time
    // may shift the end by one tick.
    const int ticks = 15 + fFinishTurn();
    EXPECT_NEAR(ticks, 30, 1);
    EXPECT_EQ(pages.fGetCurrentPage(), 1);
    EXPECT_EQ(pages.pageTransform.position.x, before.position.x);
    EXPECT_EQ(pages.pageTransform.position.y, before.position.y);
    EXPECT_EQ(pages.pageTransform.parent, &window);
    EXPECT_EQ(pages.fDrawn(), "d6@404 ");

    // And back: the previous page comes in from the other side.
    pages.fPrevPage();
    // Item 0 rests at 512 + 3.3 - 111 = 404.3; one offset to the left of that is -595.7, logged as
    // -596. The page being left is drawn first.
    EXPECT_EQ(pages.fDrawn(), "d6@404 d0@-596 d1@-485 d2@-374 d3@-596 d4@-485 d5@-374 ");
    fFinishTurn();
    EXPECT_EQ(pages.fGetCurrentPage(), 0);
    EXPECT_EQ(pages.pageTransform.position.x, before.position.x);
}

// A turn time takes precedence; without one the duration is distance over speed, and with neither
// it is one second. The distance depends on the type: the size of the x offset for horizontal, the
// y offset for vertical, the straight line for a point.
TEST_F(Pages, SlideDurations) {
    struct CASE {
        const char* name;
        int type;
        float time, speed, offsetX, offsetY;
        int ticks;
        // Rows that give no step of their own run at 60 frames a second.
        float dt = 1.0f / 60.0f;
    };
    // Speed rows worked out: 1000 / 2000 is 0.5 s or 30 ticks, whichever way the offset points.
    // The vertical one ignores its x of 5000 and takes 768 / 1000 = 0.768 s, about 46 ticks. The
    // point at (600, 800) is 1000 away, so 1 s or 60 ticks.
    const CASE cases[] = {
        {"time", gPages::SLIDE_HORIZONTAL, 0.25f, 0, 1000, 0, 15},
        {"speed", gPages::SLIDE_HORIZONTAL, 0, 2000, 1000, 0, 30},
        {"speed, offset to the left", gPages::SLIDE_HORIZONTAL, 0, 2000, -1000, 0, 30},
        {"neither: the move's one second", gPages::SLIDE_HORIZONTAL, 0, 0, 1000, 0, 60},
        {"vertical by speed", gPages::SLIDE_VERTICAL, 0, 1000, 5000, 768, 46},
        {"to a point by speed", gPages::SLIDE_TO_POINT, 0, 1000, 600, 800, 60},
        // The time runs out to exactly 0: the move's last step and the restore share a tick.
        {"whole frames", gPages::SLIDE_HORIZONTAL, 0.5f, 0, 1000, 0, 33, 1.0f / 64.0f},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        kcFRAME_DT = c.dt;
        TEST_PAGES p;
        p.fLoadFromFile("pages_grid.xml");
        // These four fields replace what the file set, so they must be assigned after loading and
        // before the turn starts.
        p.turnType = c.type;
        p.turnTime = c.time;
        p.turnSpeed = c.speed;
        p.turnOffset = KS_VECTOR2(c.offsetX, c.offsetY);
        p.fSetPosition(10, 20);
        p.fNextPage();
        int ticks = 0;
        // The same wait as fFinishTurn, on this case's own pager, which has no parent.
        while ((p.fIsTurning() || !p.turnBots.fIsEmpty()) && ticks < 1000) {
            p.fUpdate();
            ++ticks;
        }
        EXPECT_NEAR(ticks, c.ticks, 1);
        EXPECT_EQ(p.fGetCurrentPage(), 1);
        EXPECT_EQ(p.pageTransform.position.x, 10.0f);
        EXPECT_EQ(p.pageTransform.position.y, 20.0f);
    }
}

TEST_F(Pages, ClicksDuringASlideLandOnThePageBeingLeft) {
    pages.fNextPage();
    for (int i = 0; i < 6; ++i)
        pages.fUpdate();
    // Item 0 has moved left with the page; click where it is now.
    const KOR::KS_TRANSFORM3 at = pages.fItem(0)->transform.fGetWorld();
    // Cutting the position to whole pixels moves the point by less than one, well within the
    // cell's half width of 50.5.
    world.input.mouse = {static_cast<int>(at.position.x), static_cast<int>(at.position.y)};
    // No item stops the press, so the pager answers 0; the release below is what makes the click.
    EXPECT_EQ(pages.fOnMouseDown(1), 0);
    pages.log.clear();
    EXPECT_EQ(pages.fOnMouseUp(1), 1);
    EXPECT_EQ(pages.clicked, (std::vector<int>{0}));
    EXPECT_EQ(pages.log, "u0 "); // item 6 of the page coming in was not asked
}

TEST_F(Pages, InputForwarding) {
    // Item 1 is the middle cell of the top row: x 512 + 0, y 384 - 28 = 356.
    world.input.mouse = {512, 356}; // item 1
    pages.log.clear();
    EXPECT_EQ(pages.fOnMouseUp(4), 0); // only buttons 1 and 2
    EXPECT_EQ(pages.fOnMouseUp(2), 1);
    // Items are asked in order until one stops the release: item 0 misses, item 1 is hit, and the
    // rest are not asked. The refused button 4 left no entry at all.
    EXPECT_EQ(pages.log, "u0 u1 ");
    EXPECT_EQ(pages.clicked, (std::vector<int>{1}));
    world.input.mouse = {0, 0};
    EXPECT_EQ(pages.fOnMouseUp(1), 0);

    world.input.mouse = {512, 356};
    pages.fItem(1)->stopsPress = true;
    EXPECT_EQ(pages.fOnMouseDown(1), KC_BASE::RESULT_STOP);
    // Item 1 is still under the mouse and would stop the press, so the 0 shows that button 3 is
    // not passed on.
    EXPECT_EQ(pages.fOnMouseDown(3), 0);

    EXPECT_EQ(pages.fOnMouseMove(), 0); // every item of every page
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(pages.fItem(i)->moves, 1);
}

TEST_F(Pages, UnknownTypeZeroColumnsAndMissingFiles) {
    TEST_PAGES plain;
    plain.fLoadFromFile("pages_plain.xml");
    EXPECT_EQ(plain.turnType, gPages::TURN_NONE);
    EXPECT_EQ(plain.turnOffset.x, 1024.0f); // the window size when no offset is given
    EXPECT_EQ(plain.turnOffset.y, 768.0f);
    EXPECT_EQ(plain.fGetItemCount(), 2);
    // The two items exist, but without columns there is no page to hold them, so the draw below
    // shows nothing.
    EXPECT_EQ(plain.fGetPageCount(), 0);
    plain.fLoadResources();
    EXPECT_EQ(plain.fDrawn(), "");
    // Two columns by one row have room for both items on a single page, which leaves no next page
    // to turn to.
    plain.fSetCols(2);
    plain.fSetRows(1);
    EXPECT_EQ(plain.fGetPageCount(), 1);
    plain.fNextPage();
    EXPECT_FALSE(plain.fIsTurning());
    EXPECT_TRUE(plain.turnBots.fIsEmpty());
    world.input.mouse = {0, 0};
    plain.fSetCols(0); // no page shows anything, the count stays
    EXPECT_EQ(plain.fGetPageCount(), 1);
    EXPECT_EQ(plain.fDrawn(), "");
    EXPECT_EQ(plain.fOnMouseUp(1), 0);

    // A file that cannot be found leaves an empty pager, on which loading and drawing still work.
    TEST_PAGES missing;
    missing.fLoadFromFile("no_such.xml");
    EXPECT_EQ(missing.fGetItemCount(), 0);
    missing.fLoadResources();
    EXPECT_EQ(missing.fDrawn(), "");
}

// Sends messages straight to an item, without a pager, and compares the answers. The rows run in
// table order on one item, so what an earlier row sets is still there for the later ones. Floats
// travel as their bits in the integer arguments, which is why -12.5 and 40.25 arrive exactly.
TEST_F(Pages, PageItemMessageAnswers) {
    std::string log;
    XML_TEXT xml("<item/>");
    TEST_ITEM item(xml.fRoot(), 5, log);
    KOR::KS_TRANSFORM3 parent;
    struct CASE {
        int code, a, b;
        void* data;
        int answer;
    };
    const CASE cases[] = {
        {KC_BASE::MSG_TICK, 0, 0, nullptr, 0},
        {KC_BASE::MSG_DRAW, 0, 0, nullptr, 0},
        {KC_BASE::MSG_SET_POSITION, fFloatBits(-12.5f), fFloatBits(40.25f), nullptr, 1},
        {KC_BASE::MSG_GET_WIDTH, 0, 0, nullptr, 101},
        {KC_BASE::MSG_GET_HEIGHT, 0, 0, nullptr, 50},
        {KC_BASE::MSG_SET_HOT_SPOT, 0, 0, KOR_GF::fIntData(4), 0},
        {KC_BASE::MSG_SET_PARENT, 0, 0, &parent, 0},
        {KC_BASE::MSG_MOUSE_UP, 0, 0, KOR_GF::fIntData(1), 0},
        {KC_BASE::MSG_LOAD_RESOURCES, 0, 0, nullptr, 1},
        {KC_BASE::MSG_UNLOAD_RESOURCES, 0, 0, nullptr, 1},
        {KC_BASE::MSG_REFRESH, 0, 0, nullptr, 1},
        {KC_BASE::MSG_SET_STATE, 0, 0, nullptr, 0},
        {KC_BASE::MSG_DRAW_TEXT, 0, 0, nullptr, 0},
    };
    // Far from the item, so that the mouse-up row misses and is answered with 0 instead of a stop.
    world.input.mouse = {1000, 1000};
    for (const CASE& c : cases)
        EXPECT_EQ(item.fOnMessage(c.code, c.a, c.b, 0, c.data), c.answer) << c.code;
    EXPECT_EQ(item.transform.position.x, -12.5f);
    EXPECT_EQ(item.transform.position.y, 40.25f);
    EXPECT_EQ(item.transform.parent, &parent);
    EXPECT_EQ(item.fGetIndex(), 5);
    // The element has no attributes, so the name and the active flag show their defaults.
    EXPECT_EQ(item.name, "nonamed");
    EXPECT_EQ(item.active, 1);
    // The draw row comes before the one that sets the position, hence x 0. The mouse-up row leaves
    // an entry although it missed.
    EXPECT_EQ(log, "d5@0 u5 ");
}

} // namespace
