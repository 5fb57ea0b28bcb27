// Sprites on the null device: sprite XML, hot spots, repository references through load, unload,
// copy and assignment, the mouse test and drawing through the parent chain.
#include "framework/G_SPRITE.h"
#include "tests/framework/framework_test_support.h"

#include <gtest/gtest.h>

namespace {

using KOR_GF::G_SPRITE;

// Drives a sprite through reading XML, taking and giving back a texture, sizing, copying, hit
// testing and drawing. Each test gets a fresh world from this fixture and reads the results back
// from the sprite and from the world's reference counts and render batch. Naming a texture and
// loading it are separate steps, and the load may fill in the size and apply the hot spot again,
// so many expected values hold only after it. The texture sheet.png is 128 x 64, which is where
// the sizes, pivots and texture coordinates of the loaded sprites come from.
struct Sprite : ::testing::Test {
    ENGINE_WORLD world{fFrameworkSetup()};
};

// Size and pivot are settled only by the load, so each row is checked after it. In the row with
// twelve TRANSFORM numbers the pivot is first 7, 7; the load then sets the size to 128 x 64, and
// HS_UR, the upper right corner, makes the pivot 128, 0.
TEST_F(Sprite, XmlTable) {
    struct CASE {
        const char* xml;
        float width, height; // after fLoadTexture
        float pivotX, pivotY;
        float posX, posY;
        uint32_t color;
    };
    const CASE cases[] = {
        // No SIZE: the texture's size; HS_MID pivot follows it.
        {"<s><FILE>sheet.png</FILE></s>", 128, 64, 64, 32, 0, 0, 0xFFFFFFFF},
        // An explicit size stays; the whole texture is squeezed into it.
        {"<s><FILE>sheet.png</FILE><SIZE>40 20</SIZE><HOT_SPOT>HS_UL</HOT_SPOT></s>", 40, 20, 0, 0, 0, 0,
         0xFFFFFFFF},
        // A short SIZE is 0 x 0, which is a size: the texture does not replace it.
        {"<s><FILE>sheet.png</FILE><SIZE>40</SIZE></s>", 0, 0, 0, 0, 0, 0, 0xFFFFFFFF},
        // Only the height known: both come from the texture.
        {"<s><FILE>sheet.png</FILE><HOT_SPOT>HS_DR</HOT_SPOT></s>", 128, 64, 128, 64, 0, 0, 0xFFFFFFFF},
        // TRANSFORM overrides POS and the pivot of HOT_SPOT; the texture re-applies the hot spot.
        {"<s><FILE>sheet.png</FILE><HOT_SPOT>HS_UR</HOT_SPOT><POS>5 6</POS>"
         "<TRANSFORM>10 20 0 7 7 0 0 0 0 1 1 1</TRANSFORM><COLOR>128 255 0 0</COLOR></s>",
         128, 64, 128, 0, 10, 20, 0x80FF0000},
        // Eleven numbers: the identity; an unknown anchor name is HS_MID; a short colour white.
        {"<s><FILE>sheet.png</FILE><POS>5 6</POS><TRANSFORM>1 2 3 4 5 6 7 8 9 10 11</TRANSFORM>"
         "<HOT_SPOT>middle</HOT_SPOT><COLOR>1 2 3</COLOR></s>",
         128, 64, 64, 32, 0, 0, 0xFFFFFFFF},
        // A short POS is the origin.
        {"<s><FILE>sheet.png</FILE><POS>5</POS><HOT_SPOT>HS_UL</HOT_SPOT></s>", 128, 64, 0, 0, 0, 0,
         0xFFFFFFFF},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.xml);
        XML_TEXT xml(c.xml);
        G_SPRITE sprite(xml.fRoot());
        EXPECT_FALSE(sprite.fHasTexture()); // reading only names the texture
        sprite.fLoadTexture();
        EXPECT_TRUE(sprite.fHasTexture());
        EXPECT_EQ(sprite.fGetWidth(), c.width);
        EXPECT_EQ(sprite.fGetHeight(), c.height);
        // Corner 2 lies opposite corner 0, so in the sprite's own coordinates it equals the size.
        EXPECT_EQ(sprite.fGetQuad()[2].x, c.width);
        EXPECT_EQ(sprite.fGetQuad()[2].y, c.height);
        EXPECT_EQ(sprite.fGetTransform()->pivot.x, c.pivotX);
        EXPECT_EQ(sprite.fGetTransform()->pivot.y, c.pivotY);
        EXPECT_EQ(sprite.fGetTransform()->position.x, c.posX);
        EXPECT_EQ(sprite.fGetTransform()->position.y, c.posY);
        EXPECT_EQ(sprite.fGetColor().fGetArgb(), c.color);
        EXPECT_EQ(sprite.fGetQuad()[2].u, 1.0f);
    }
}

// Three numbers are too few for a transform, so the whole of it goes back to the identity, parent
// link included; a sprite attached to a parent has to be attached again after such a load.
TEST_F(Sprite, ShortTransformClearsTheParentLink) {
    KOR::KS_TRANSFORM3 parent;
    G_SPRITE sprite;
    sprite.fGetTransform()->parent = &parent;
    XML_TEXT xml("<s><TRANSFORM>1 2 3</TRANSFORM></s>");
    sprite.fLoadFromNode(xml.fRoot());
    EXPECT_EQ(sprite.fGetTransform()->parent, nullptr);
    EXPECT_EQ(sprite.fGetTransform()->scale.x, 1.0f);
}

// Codes 0 to 8 run row by row over a 3 x 3 grid, column code % 3 and row code / 3, in steps of
// half the size. For 40 x 20, code 5 is column 2, row 1, which is 40, 10, and the offset 1, 2
// moves the pivot to 41, 12.
TEST_F(Sprite, HotSpotPivotsAndReapplication) {
    G_SPRITE sprite;
    sprite.fSetSize(40, 20);
    const float expected[9][2] = {{0, 0},   {20, 0}, {40, 0},  {0, 10}, {20, 10},
                                  {40, 10}, {0, 20}, {20, 20}, {40, 20}};
    for (int code = 0; code < 9; ++code) {
        sprite.fSetHotSpot(code, 1, 2);
        EXPECT_EQ(sprite.fGetTransform()->pivot.x, expected[code][0] + 1) << code;
        EXPECT_EQ(sprite.fGetTransform()->pivot.y, expected[code][1] + 2) << code;
    }
    sprite.fSetHotSpot(9, 0, 0); // stored, pivot left alone
    // Left over from the last round of the loop: code 8 gives 40, plus the offset 1.
    EXPECT_EQ(sprite.fGetTransform()->pivot.x, 41);
    sprite.fSetHotSpot(4, 5, 5);
    sprite.fSetSize(100, 50); // the offset is dropped
    // With the offset of 5 kept this would be 55; a resize works the pivot out from the code and
    // the new size alone.
    EXPECT_EQ(sprite.fGetTransform()->pivot.x, 50);
    EXPECT_EQ(sprite.fGetTransform()->pivot.y, 25);
    sprite.fSetHotSpot(8, 0, 0);
    sprite.fSetWidth(30);
    EXPECT_EQ(sprite.fGetTransform()->pivot.x, 30);
    sprite.fSetHeight(12);
    EXPECT_EQ(sprite.fGetTransform()->pivot.y, 12);
}

// A sprite holds at most one reference to its texture, each copy holds its own, and it is given
// back on unload, on being assigned over and on destruction. The counts follow this through: 1 for
// the sprite, 2 with the copy, 3 with the target, and 1 again when the inner scope ends.
TEST_F(Sprite, ReferencesThroughLoadUnloadCopyAndAssignment) {
    {
        G_SPRITE sprite("sheet.png");
        sprite.fLoadTexture();
        sprite.fLoadTexture(); // already held: no second reference
        EXPECT_EQ(world.fRefs("sheet.png"), 1);
        {
            G_SPRITE copy(sprite);
            EXPECT_TRUE(copy.fHasTexture());
            EXPECT_EQ(world.fRefs("sheet.png"), 2);
            G_SPRITE target("dots.png");
            target.fLoadTexture();
            target = sprite;
            EXPECT_EQ(world.fRefs("dots.png"), 0);
            EXPECT_EQ(world.fRefs("sheet.png"), 3);
            // Self-assignment must keep the reference; giving it back without taking it again
            // would show as 2.
            target = target;
            EXPECT_EQ(world.fRefs("sheet.png"), 3);
        }
        EXPECT_EQ(world.fRefs("sheet.png"), 1);
        sprite.fUnloadTexture();
        // The second unload finds nothing held and must not give back a reference twice.
        sprite.fUnloadTexture();
        EXPECT_EQ(world.fRefs("sheet.png"), 0);
        EXPECT_EQ(sprite.fGetTexture(), world.fDefault());
        // Held once more so that the destructor has something to give back; without this load the
        // count after the scope would be 0 anyway.
        sprite.fLoadTexture();
    }
    EXPECT_EQ(world.fRefs("sheet.png"), 0); // the destructor gave it back

    // A file that does not exist and an empty name both leave the sprite without a texture, and
    // unloading after the failed load is allowed.
    G_SPRITE missing("no_such.png"), unnamed;
    missing.fLoadTexture();
    unnamed.fLoadTexture();
    EXPECT_FALSE(missing.fHasTexture());
    EXPECT_EQ(missing.fGetWidth(), -1); // keeps its unknown size
    missing.fUnloadTexture();
    EXPECT_FALSE(unnamed.fHasTexture());
}

TEST_F(Sprite, UnloadAndLoadKeepColourRectangleSizeAndHotSpot) {
    G_SPRITE sprite("sheet.png");
    sprite.fLoadTexture();
    sprite.fSetColor(KS_COLOR(0x80112233u));
    // The numbers are left, top, right and bottom, not a width and height: on 128 x 64, u runs
    // from 32 / 128 = 0.25 to 64 / 128 = 0.5, and v ends at 32 / 64 = 0.5.
    sprite.fSetUvPixels(32, 0, 64, 32);
    sprite.fSetHotSpot(0, 0, 0);
    sprite.fUnloadTexture();
    sprite.fLoadTexture();
    EXPECT_EQ(sprite.fGetColor().fGetArgb(), 0x80112233u);
    EXPECT_EQ(sprite.fGetQuad()[0].u, 0.25f);
    EXPECT_EQ(sprite.fGetQuad()[2].u, 0.5f);
    EXPECT_EQ(sprite.fGetQuad()[2].v, 0.5f);
    EXPECT_EQ(sprite.fGetWidth(), 128);
    EXPECT_EQ(sprite.fGetHotSpot(), 0);

    // A copy starts white with the whole texture.
    G_SPRITE copy(sprite);
    EXPECT_EQ(copy.fGetColor().fGetArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(copy.fGetQuad()[0].u, 0.0f);
    // The size does carry over to the copy, unlike the colour and the texture rectangle.
    EXPECT_EQ(copy.fGetWidth(), 128);
}

// The effect of fSetFile depends on whether a texture is held. Without one it only records the
// name for a later load; with one it gives the old texture back and takes the new one in the same
// call, so the texture held and the file name stay in step.
TEST_F(Sprite, SetFileExchangesAHeldTextureAtOnce) {
    G_SPRITE sprite("sheet.png");
    sprite.fSetFile("dots.png"); // nothing held: only the name
    EXPECT_EQ(world.fRefs("dots.png"), 0);
    sprite.fLoadTexture();
    sprite.fSetFile("sheet.png");
    EXPECT_EQ(world.fRefs("dots.png"), 0);
    EXPECT_EQ(world.fRefs("sheet.png"), 1);
    EXPECT_EQ(sprite.fGetFile(), "sheet.png");
}

// A borrowed transform belongs to the caller, so copies point at the same one, and shared is
// declared first to outlive the sprites using it. An owned transform is cloned, which lets the
// copy move or go away without touching the original.
TEST_F(Sprite, CopiesShareABorrowedTransformAndCloneAnOwnedOne) {
    KOR::KS_TRANSFORM3 shared;
    G_SPRITE borrower;
    borrower.fSetTransform(&shared);
    EXPECT_FALSE(borrower.fOwnsTransform());
    G_SPRITE borrowerCopy(borrower);
    EXPECT_EQ(borrowerCopy.fGetTransform(), &shared);

    G_SPRITE owner;
    owner.fSetX(7);
    owner.fSetTransform(owner.fGetTransform()); // its own transform again: still owned, not leaked
    EXPECT_TRUE(owner.fOwnsTransform());
    G_SPRITE ownerCopy(owner);
    ASSERT_NE(ownerCopy.fGetTransform(), owner.fGetTransform());
    EXPECT_EQ(ownerCopy.fGetTransform()->position.x, 7);
    ownerCopy = borrower; // the owned transform goes, the borrowed one is shared
    EXPECT_EQ(ownerCopy.fGetTransform(), &shared);
}

// The middle hot spot lays the 40 x 20 rectangle around the parent's 100, 100, from 80 to 120 and
// from 90 to 110. Scaled by 2 it would reach from 60 to 140, so the point 130, 100 being outside
// shows that the scale is not used.
TEST_F(Sprite, MouseTestUsesTheUnscaledRectangleBordersIncluded) {
    KOR::KS_TRANSFORM3 parent;
    parent.fSetPosition(100, 100, 0);
    G_SPRITE sprite;
    sprite.fSetSize(40, 20);
    sprite.fSetHotSpot(4, 0, 0);
    sprite.fGetTransform()->parent = &parent;
    sprite.fGetTransform()->fSetScale(2, 2, 1);
    const struct {
        int x, y;
        bool over;
    } points[] = {{80, 90, true},    {120, 110, true},  {100, 100, true}, {79, 100, false},
                  {121, 100, false}, {100, 111, false}, {130, 100, false}};
    for (const auto& p : points) {
        world.input.mouse = {p.x, p.y};
        EXPECT_EQ(sprite.fIsMouseOver(), p.over) << p.x << "," << p.y;
    }
}

// The parent's 200, 100 plus the sprite's own 10, 0 puts the hot spot at 210, 100. It is the
// middle by default, so the corners lie 64 and 32 to either side of it.
TEST_F(Sprite, DrawPlacesTheHotSpotAtTheWorldPosition) {
    KOR::KS_TRANSFORM3 parent;
    parent.fSetPosition(200, 100, 0);
    G_SPRITE sprite("sheet.png");
    sprite.fLoadTexture();
    sprite.fGetTransform()->parent = &parent;
    sprite.fGetTransform()->fSetPosition(10, 0, 0);
    // Empties the batch, so that the four vertices counted after the draw are this sprite's and
    // vertex 0 is its first corner.
    world.render.fFlush();
    sprite.fDraw();
    ASSERT_EQ(world.fBatchCount(), 4);
    EXPECT_FLOAT_EQ(world.fBatchVertex(0).x, 210 - 64);
    EXPECT_FLOAT_EQ(world.fBatchVertex(0).y, 100 - 32);
    EXPECT_FLOAT_EQ(world.fBatchVertex(2).x, 210 + 64);
    EXPECT_FLOAT_EQ(world.fBatchVertex(2).y, 100 + 32);
    EXPECT_EQ(world.render.currentTexture, sprite.fGetTexture());
}

TEST_F(Sprite, CellsAndTiling) {
    G_SPRITE sprite("sheet.png");
    sprite.fLoadTexture();
    // Four columns, two rows, cells counted from 0: cell 6 is column 6 % 4 = 2 and row 6 / 4 = 1,
    // so u runs from 2 / 4 to 3 / 4 and v from 1 / 2 to 1.
    sprite.fSetCell(4, 2, 6);
    EXPECT_EQ(sprite.fGetQuad()[0].u, 0.5f);
    EXPECT_EQ(sprite.fGetQuad()[0].v, 0.5f);
    EXPECT_EQ(sprite.fGetQuad()[2].u, 0.75f);
    EXPECT_EQ(sprite.fGetQuad()[2].v, 1.0f);
    sprite.fSetSize(320.7f, 32);
    sprite.fSetUvFromSize();
    // The width is cut to whole pixels before the division: 320 / 128 is exactly 2.5, while 320.7
    // / 128 would be about 2.505.
    EXPECT_EQ(sprite.fGetQuad()[2].u, 2.5f);
    EXPECT_EQ(sprite.fGetQuad()[2].v, 0.5f);
}

} // namespace
