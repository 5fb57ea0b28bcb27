// The game cursor (the file, drawing at the mouse of this moment, the system pointer) and the
// page dots (positions, the current dot, bounds).
#include "framework/G_CURSOR.h"
#include "tests/framework/framework_test_support.h"

#include "SERVICE/KC_WINDOW.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Cursor : ::testing::Test {
    ENGINE_WORLD world{fFrameworkSetup()};
    KC_WINDOW window;
    KC_WINDOW* oldWindow = nullptr;

    void SetUp() override {
        oldWindow = kcWINDOW;
        kcWINDOW = &window;
    }
    void TearDown() override { kcWINDOW = oldWindow; }
};

TEST_F(Cursor, MissingDocumentDrawsNothing) {
    G_CURSOR cursor;
    EXPECT_FALSE(cursor.fLoadFromFile("no_such.xml"));
    EXPECT_EQ(cursor.fGetSprite(), nullptr);
    cursor.fSetVisible(1);
    cursor.fDraw();
    EXPECT_EQ(world.render.submissions, 0);
    EXPECT_TRUE(window.fIsCursorVisible()); // nothing of ours is shown: keep the system pointer
}

TEST_F(Cursor, DrawnAtTheMouseOfThisFrameWithTheSystemPointerHidden) {
    {
        G_CURSOR cursor;
        ASSERT_TRUE(cursor.fLoadFromFile("gCursor.xml"));
        EXPECT_EQ(world.fRefs("gCursor.xml"), 0); // the document went back
        cursor.fLoadTexture();
        for (KS_POINT2 mouse : {KS_POINT2(100, 50), KS_POINT2(640, 480)}) {
            world.input.mouse = mouse; // the pump of this update moved it
            world.render.fFlush();
            cursor.fDraw();
            ASSERT_EQ(world.fBatchCount(), 4);
            EXPECT_FLOAT_EQ(world.fBatchVertex(0).x, mouse.x); // top-left corner at the mouse
            EXPECT_FLOAT_EQ(world.fBatchVertex(0).y, mouse.y);
            EXPECT_FLOAT_EQ(world.fBatchVertex(2).x, mouse.x + 24);
            EXPECT_FALSE(window.fIsCursorVisible());
        }
        cursor.fSetVisible(0);
        EXPECT_TRUE(window.fIsCursorVisible());
        world.render.fFlush();
        const int before = world.render.submissions;
        cursor.fDraw();
        EXPECT_EQ(world.render.submissions, before);
        cursor.fSetVisible(1);
        EXPECT_FALSE(window.fIsCursorVisible());
        window.fShowCursor(true); // shown by someone else: hidden again at the next frame
        cursor.fDraw();
        EXPECT_FALSE(window.fIsCursorVisible());
    }
    EXPECT_TRUE(window.fIsCursorVisible()); // given back with the cursor
}

TEST_F(Cursor, ReadingAgainExchangesTheLoadedTexture) {
    G_CURSOR cursor;
    cursor.fLoadFromFile("gCursor.xml");
    cursor.fLoadTexture();
    EXPECT_EQ(world.fRefs("cursor.png"), 1);
    cursor.fLoadFromFile("gCursor_dots.xml");
    EXPECT_EQ(world.fRefs("cursor.png"), 0);
    EXPECT_EQ(world.fRefs("dots.png"), 1);
    EXPECT_EQ(cursor.fGetSprite()->fGetHotSpot(), HS_UL);
    cursor.fUnloadTexture();
    EXPECT_EQ(world.fRefs("dots.png"), 0);
}

struct PageIndicator : ::testing::Test {
    ENGINE_WORLD world{fFrameworkSetup()};

    // Left edge, vertical middle and texture left of every dot drawn by one fDraw.
    struct DOT {
        float left, middle, u;
    };
    std::vector<DOT> fDraw(G_PAGE_INDICATOR& dots) {
        std::vector<DOT> out;
        world.render.fFlush();
        dots.fDraw();
        for (int i = 0; i + 3 < world.fBatchCount(); i += 4)
            out.push_back({world.fBatchVertex(i).x,
                           (world.fBatchVertex(i).y + world.fBatchVertex(i + 3).y) / 2,
                           world.fBatchVertex(i).u});
        return out;
    }
};

TEST_F(PageIndicator, DotPositions) {
    KOR::KS_TRANSFORM3 window;
    window.fSetPosition(500, 300, 0);
    XML_TEXT xml("<pages file='dots.png'><TRANSFORM>12 40 0 0 0 0 0 0 0 1 1 1</TRANSFORM></pages>");
    G_PAGE_INDICATOR dots(xml.fRoot());
    dots.fSetParent(&window);
    dots.fLoadTexture();
    EXPECT_EQ(dots.sprite.fGetWidth(), 20);
    const float cx = 512, cy = 340;

    struct CASE {
        unsigned pages;
        std::vector<float> lefts;
    };
    const CASE cases[] = {
        {0, {}},
        {1, {}},
        {4, {cx - 40, cx - 20, cx, cx + 20}},
        {3, {cx - 20, cx, cx + 20}}, // odd counts reach half a dot further right
    };
    for (const CASE& c : cases) {
        dots.fSetPageCount(c.pages);
        const std::vector<DOT> drawn = fDraw(dots);
        ASSERT_EQ(drawn.size(), c.lefts.size()) << c.pages;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_FLOAT_EQ(drawn[i].left, c.lefts[i]) << c.pages << " pages, dot " << i;
            EXPECT_FLOAT_EQ(drawn[i].middle, cy);
            EXPECT_FLOAT_EQ(drawn[i].u, i == 0 ? 0.0f : 0.5f); // cell 0 marks the current page
        }
    }
}

TEST_F(PageIndicator, NextAndPrevStayInRange) {
    G_PAGE_INDICATOR dots("dots.png");
    dots.fNext(); // no pages: nowhere to go
    EXPECT_EQ(dots.fGetCurrentPage(), 0);
    dots.fPrev();
    EXPECT_EQ(dots.fGetCurrentPage(), 0);
    dots.fSetPageCount(3);
    for (int i = 0; i < 5; ++i)
        dots.fNext();
    EXPECT_EQ(dots.fGetCurrentPage(), 2);
    dots.fPrev();
    EXPECT_EQ(dots.fGetCurrentPage(), 1);
}

} // namespace
