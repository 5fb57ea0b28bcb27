// Nine-slice geometry: minimum sizes from the borders, stretched edges and middle, and where
// every piece lands around the frame's centre.
#include "framework/G_NINE_SLICE.h"
#include "tests/framework/framework_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using KOR_GF::G_NINE_SLICE;
using KOR_GF::G_SPRITE;

// Lays out nine-slice frames and checks the rectangles of their pieces, the draw submissions and
// the texture references. The fixture's engine world supplies the textures and the counters; each
// test names the pieces, through fNameAll or an XML node, then calls fMeasure and, where geometry
// matters, fSetSize. fRect turns a placed piece into its edges, so neighbours can be compared side
// to side.
struct RECT {
    float left, top, right, bottom;
};

// The piece's rectangle in the frame's parent space (rotation and scale are identity here).
RECT fRect(const G_SPRITE& piece) {
    // The world position is where the pivot lands, so subtracting the pivot gives the top-left
    // corner; a turned or scaled piece would need more than this.
    const KOR::KS_TRANSFORM3 world = piece.fGetTransform()->fGetWorld();
    const float left = world.position.x - world.pivot.x, top = world.position.y - world.pivot.y;
    return {left, top, left + piece.fGetWidth(), top + piece.fGetHeight()};
}

struct NineSlice : ::testing::Test {
    ENGINE_WORLD world{fFrameworkSetup()};

    // Every piece named: 16 x 16 corners (the lower ones `bottom` high), 16 x 16 edges and middle.
    static void fNameAll(G_NINE_SLICE& frame, const char* bottom = "corner16.png") {
        // The arguments run row by row from the upper left, so the seventh and ninth are the lower
        // corners, the two that bottom replaces.
        frame.fSetTextures("corner16.png", "edge.png", "corner16.png", "edge.png", "middle.png", "edge.png",
                           bottom, "edge.png", bottom);
    }
};

TEST_F(NineSlice, GeometryTable) {
    struct CASE {
        const char* name;
        const char* bottomCorners; // "" for no lower corners
        bool edges;
        int w, h;
        float minW, minH, midW, midH;
    };
    // The minimum is the sum of opposite borders and the middle gets the rest: 16 + 16 = 32 leaves
    // 100 - 32 = 68 across. With lower corners 24 high the minimum height is 16 + 24 = 40, leaving
    // 60. A 10 x 10 request grows to 32 x 32 with a middle of 0, not -22.
    const CASE cases[] = {
        {"all pieces", "corner16.png", true, 100, 60, 32, 32, 68, 28},
        {"below the minimum", "corner16.png", true, 10, 10, 32, 32, 0, 0},
        {"taller lower corners", "corner24.png", true, 100, 100, 32, 40, 68, 60},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        G_NINE_SLICE frame;
        fNameAll(frame, c.bottomCorners);
        frame.fSetPosition(300, 200);
        frame.fMeasure();
        EXPECT_EQ(frame.fGetWidth(), c.minW); // the minimum until a size is set
        frame.fSetSize(c.w, c.h);
        EXPECT_EQ(frame.fGetMinWidth(), c.minW);
        EXPECT_EQ(frame.fGetMinHeight(), c.minH);
        // The explicit float is needed because std::max cannot deduce one type from a float and an
        // int.
        EXPECT_EQ(frame.fGetWidth(), std::max<float>(c.minW, c.w));
        EXPECT_EQ(frame.fGetHeight(), std::max<float>(c.minH, c.h));
        const G_SPRITE& mid = frame.fGetPiece(G_NINE_SLICE::MID);
        EXPECT_EQ(mid.fGetWidth(), c.midW);
        EXPECT_EQ(mid.fGetHeight(), c.midH);
        EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::UP).fGetWidth(), c.midW);
        EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::DN).fGetWidth(), c.midW);
        EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::LT).fGetHeight(), c.midH);
        EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::RT).fGetHeight(), c.midH);
        EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::UL).fGetWidth(), 16); // corners keep their size

        // The middle is centred; every piece touches it; together they cover the outer size.
        const RECT m = fRect(mid);
        EXPECT_EQ(m.left, 300 - c.midW / 2);
        // The position centres the middle piece, not the outer rectangle. In the third case the
        // middle runs from 170 to 230, so the frame reaches from 154 to 254: 46 above the position
        // and 54 below.
        EXPECT_EQ(m.top, 200 - c.midH / 2);
        const RECT ul = fRect(frame.fGetPiece(G_NINE_SLICE::UL)),
                   dr = fRect(frame.fGetPiece(G_NINE_SLICE::DR));
        const RECT up = fRect(frame.fGetPiece(G_NINE_SLICE::UP)),
                   lt = fRect(frame.fGetPiece(G_NINE_SLICE::LT));
        const RECT dn = fRect(frame.fGetPiece(G_NINE_SLICE::DN)),
                   rt = fRect(frame.fGetPiece(G_NINE_SLICE::RT));
        EXPECT_EQ(ul.right, m.left);
        EXPECT_EQ(ul.bottom, m.top);
        EXPECT_EQ(dr.left, m.right);
        EXPECT_EQ(dr.top, m.bottom);
        EXPECT_EQ(up.bottom, m.top);
        EXPECT_EQ(up.left, m.left);
        EXPECT_EQ(dn.top, m.bottom);
        EXPECT_EQ(lt.right, m.left);
        EXPECT_EQ(lt.top, m.top);
        EXPECT_EQ(rt.left, m.right);
        EXPECT_EQ(dr.right - ul.left, frame.fGetWidth());
        EXPECT_EQ(dr.bottom - ul.top, frame.fGetHeight());
    }
}

TEST_F(NineSlice, TheFirstCaseSpansTheOuterRectangle) {
    G_NINE_SLICE frame;
    fNameAll(frame);
    frame.fMeasure();
    frame.fSetSize(100, 60);
    const RECT ul = fRect(frame.fGetPiece(G_NINE_SLICE::UL)), dr = fRect(frame.fGetPiece(G_NINE_SLICE::DR));
    // No position was set, so the centre is 0, 0: half the 68 wide middle plus a 16 wide corner
    // gives -34 - 16 = -50.
    EXPECT_EQ(ul.left, -50);
    EXPECT_EQ(ul.top, -30);
    EXPECT_EQ(dr.right, 50);
    EXPECT_EQ(dr.bottom, 30);
}

TEST_F(NineSlice, OnlyTheMiddleTakesTheWholeSize) {
    XML_TEXT xml("<frame mid='middle.png'/>");
    G_NINE_SLICE frame(xml.fRoot());
    frame.fMeasure();
    EXPECT_EQ(frame.fGetMinWidth(), 0);
    EXPECT_EQ(frame.fGetMinHeight(), 0);
    frame.fSetSize(80, 40);
    const RECT m = fRect(frame.fGetPiece(G_NINE_SLICE::MID));
    EXPECT_EQ(m.left, -40);
    EXPECT_EQ(m.bottom, 20);
    // Only pieces with a texture are drawn.
    world.render.fFlush();
    const int before = world.render.submissions;
    frame.fDraw();
    EXPECT_EQ(world.render.submissions - before, 1);
}

TEST_F(NineSlice, XmlNamesTheRepeatingPiecesAndUnloadGivesEverythingBack) {
    XML_TEXT xml("<frame ul='corner16.png' up='edge.png' ur='corner16.png' lt='edge.png' mid='middle.png' "
                 "rt='edge.png' dl='corner16.png' dn='edge.png' dr='corner16.png'/>");
    G_NINE_SLICE frame(xml.fRoot());
    EXPECT_EQ(world.fRefs("corner16.png"), 0); // reading loads nothing
    // The mode follows the slot, not the file: UP and LT both name edge.png yet read 1 and 2.
    EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::UP).key.fAddressMode(), 1);
    EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::LT).key.fAddressMode(), 2);
    EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::MID).key.fAddressMode(), 3);
    EXPECT_EQ(frame.fGetPiece(G_NINE_SLICE::UL).key.fAddressMode(), 0);
    frame.fMeasure();
    // Measuring is what loads the textures, and each piece holds its own reference, so four
    // corners on one file count 4.
    EXPECT_EQ(world.fRefs("corner16.png"), 4);
    EXPECT_EQ(world.fRefs("edge.png"), 4);
    const int before = world.render.submissions;
    frame.fDraw();
    EXPECT_EQ(world.render.submissions - before, 9);
    frame.fUnloadTextures();
    EXPECT_EQ(world.fRefs("corner16.png"), 0);
    EXPECT_EQ(world.fRefs("middle.png"), 0);
}

} // namespace
