// Meshes and quad sprites: regions, frames, anchors, turned regions, copies and transforms.
#include "core/KC_QUAD_SPRITE.h"
#include "tests/core/render_null.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks how a quad sprite turns a texture, region, grid cell or pixel box into corner
// coordinates, how pivot and transform place it, and what a copy takes along, then the same kind
// of operations on a plain mesh. The fixture's texture is 256 x 128, so exchanged axes show up in
// sizes and coordinates, and it is created after the base set-up because it comes from that
// renderer. Most checks read the quad's own vertices, key and transform straight after a setter.
// The turned-anchor test instead begins a frame, draws and flushes, since it reads the moved
// vertices from the batch.
struct QuadSprite : NullRenderTest {
    KS_TEXTURE* texture = nullptr;

    void SetUp() override {
        NullRenderTest::SetUp();
        texture = render->fCreateTexture(256, 128);
    }
};

// Corner 0 is the picture's top left and corner 2 its bottom right, so for an upright quad these
// two fix the whole box. A turned quad needs all four checked.
void fExpectUv(const KC_QUAD_SPRITE& q, int vertex, float u, float v) {
    EXPECT_NEAR(q.storage[vertex].u, u, 1e-6f) << "vertex " << vertex;
    EXPECT_NEAR(q.storage[vertex].v, v, 1e-6f) << "vertex " << vertex;
}

TEST_F(QuadSprite, DefaultQuadIsEmptyTransparentAndKeyedForTexturedTriangles) {
    KC_QUAD_SPRITE q;
    EXPECT_EQ(q.fGetVertexCount(), 4);
    EXPECT_EQ(q.fGetIndexCount(), 6);
    EXPECT_EQ(q.fGetWidth(), 0.0f);
    EXPECT_EQ(q.fGetVertexColor(2).fGetArgb(), 0u);
    EXPECT_TRUE(q.key.fBlending());
    EXPECT_EQ(q.key.fFilter(), 3);
    EXPECT_TRUE(q.key.fTextured());
    EXPECT_EQ(q.key.fPrimitive(), 2);
    // The default constructor makes no transform, while the constructor with a texture and a null
    // transform gives the quad one of its own.
    EXPECT_EQ(q.fGetTransform(), nullptr);
}

TEST_F(QuadSprite, AssignTextureShowsTheWholeTextureAtItsSize) {
    KC_QUAD_SPRITE q(texture, nullptr);
    EXPECT_FLOAT_EQ(q.fGetWidth(), 256);
    EXPECT_FLOAT_EQ(q.fGetHeight(), 128);
    EXPECT_TRUE(q.ownsTransform);
    ASSERT_NE(q.fGetTransform(), nullptr);
    fExpectUv(q, 0, 0, 0);
    fExpectUv(q, 2, 1, 1);
    EXPECT_EQ(q.fGetVertexColor(3).fGetArgb(), 0xFFFFFFFFu);
}

TEST_F(QuadSprite, SetImageTruncatesTheSizeAndRefusesMissingRegions) {
    KC_QUAD_SPRITE q(texture, nullptr);
    // The four numbers after the size are v min, u max, u min and v max, as the expected corners
    // show: u runs from 0.5 to 0.75 and v from 0.25 to 0.5.
    const KS_IMAGE_REGION wide{texture, KS_VECTOR2(10.7f, 5.9f), 0.25f, 0.75f, 0.5f, 0.5f, false};
    EXPECT_EQ(q.fSetImage(&wide, nullptr), 1);
    EXPECT_FLOAT_EQ(q.fGetWidth(), 10);
    EXPECT_FLOAT_EQ(q.fGetHeight(), 5);
    fExpectUv(q, 0, 0.5f, 0.25f);
    fExpectUv(q, 2, 0.75f, 0.5f);
    const KS_IMAGE_REGION none{nullptr, KS_VECTOR2(3, 3), 0, 1, 0, 1, false};
    EXPECT_EQ(q.fSetImage(&none, nullptr), -1);
    EXPECT_EQ(q.fSetImage(nullptr, nullptr), -1);
    // A refused region leaves the quad as it was: the width is still 10, not the 3 of the region
    // without a texture.
    EXPECT_FLOAT_EQ(q.fGetWidth(), 10);
    // A region keeps its fractional size.
    q.fSetRegion(&wide);
    EXPECT_FLOAT_EQ(q.fGetWidth(), 10.7f);
}

TEST_F(QuadSprite, FramesOfAGrid) {
    KC_QUAD_SPRITE q(texture, nullptr);
    // Frames count along the rows from 0. Frame 5 of 4 columns is column 5 % 4 = 1, row 5 / 4 = 1,
    // so u is 1/4 to 2/4 and v is 1/2 to 2/2.
    q.fSetFrame(4, 2, 5, false);
    fExpectUv(q, 0, 0.25f, 0.5f);
    fExpectUv(q, 2, 0.5f, 1.0f);
    q.fSetFrame(4, 2, 5, true);
    EXPECT_FLOAT_EQ(q.fGetWidth(), 64);
    EXPECT_FLOAT_EQ(q.fGetHeight(), 64);
    q.fSetFrame(4, 2, 0, true); // every resize divides again
    EXPECT_FLOAT_EQ(q.fGetWidth(), 16);
    q.fSetFrame(0, 0, 0, false); // an empty grid is one cell, no division by zero
    // The cell is cut from the full box again, not from the frame shown before, whose far corner
    // was (0.25, 0.5).
    fExpectUv(q, 2, 1.0f, 1.0f);
    // Inside a region the grid covers the region only.
    q.fSetUvBox(0.5f, 0.0f, 1.0f, 0.5f);
    // Frame 1 of two columns is the right half of u 0.5 to 1, which starts at 0.75. With one row,
    // v keeps the box's 0 to 0.5.
    q.fSetFrame(2, 1, 1, false);
    fExpectUv(q, 0, 0.75f, 0.0f);
    fExpectUv(q, 2, 1.0f, 0.5f);
}

TEST_F(QuadSprite, AnchorsPlaceThePivot) {
    KC_QUAD_SPRITE q(texture, nullptr);
    q.fSetSize(100, 50);
    const float expected[9][2] = {{0, 0},    {50, 0}, {100, 0}, {0, 25},  {50, 25},
                                  {100, 25}, {0, 50}, {50, 50}, {100, 50}};
    // The code is column + 3 * row, each step being half the size, and the offset is added after.
    // Code 5 is column 2, row 1: (100, 25) plus (1, 2) gives (101, 27).
    for (int code = 0; code < 9; ++code) {
        q.fSetHotSpot(code, 1, 2);
        EXPECT_FLOAT_EQ(q.fGetTransform()->pivot.x, expected[code][0] + 1) << code;
        EXPECT_FLOAT_EQ(q.fGetTransform()->pivot.y, expected[code][1] + 2) << code;
    }
    q.fSetHotSpot(4, 0, 0);
    // A code past 8 is ignored together with its offset, so the centre pivot of code 4 stays.
    q.fSetHotSpot(9, 7, 7);
    EXPECT_FLOAT_EQ(q.fGetTransform()->pivot.x, 50);
    EXPECT_FLOAT_EQ(q.fGetTransform()->pivot.y, 25);
}

TEST_F(QuadSprite, AnchorIsWhereThePositionLandsAndTheTurnCentre) {
    ASSERT_EQ(render->fBeginFrame(), 1);
    KC_QUAD_SPRITE q(texture, nullptr);
    q.fSetSize(100, 50);
    q.fSetHotSpot(4, 0, 0);
    q.fGetTransform()->fSetPosition(512, 384, 0);
    q.fGetTransform()->fSetRotationZ(static_cast<float>(M_PI / 2));
    q.fDraw();
    // The quad waits in the batch until the flush, so the draw count below is right only after it.
    render->fFlush();
    const KS_VERTEX* v = fVertices();
    // The top-left corner (-50, -25) from the centre turns to (25, -50): +x turns towards +y.
    EXPECT_NEAR(v[0].x, 512 + 25, 1e-3f);
    EXPECT_NEAR(v[0].y, 384 - 50, 1e-3f);
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(QuadSprite, TurnedRegionShowsThePictureUpright) {
    KC_QUAD_SPRITE q(texture, nullptr);
    const KS_IMAGE_REGION turned{texture, KS_VECTOR2(20, 40), 0.5f, 0.5f, 0.25f, 1.0f, true};
    q.fSetImage(&turned, nullptr);
    // In a turned region the picture's x axis runs up the texture and its y axis runs right, hence
    // corner 0 to corner 1 goes from v max to v min at one u.
    fExpectUv(q, 0, 0.25f, 1.0f); // (u min, v max)
    fExpectUv(q, 1, 0.25f, 0.5f);
    fExpectUv(q, 2, 0.5f, 0.5f); // (u max, v min)
    fExpectUv(q, 3, 0.5f, 1.0f);
    // The copy of a turned quad has width and height exchanged from the texture's axes.
    KC_QUAD_SPRITE copy(q);
    // The copy works its size out from the coordinates and the texture instead of taking the
    // region's 20 x 40: width is the v span 0.5 * 128, height the u span 0.25 * 256.
    EXPECT_FLOAT_EQ(copy.fGetWidth(), 0.5f * 128);
    EXPECT_FLOAT_EQ(copy.fGetHeight(), 0.25f * 256);
    EXPECT_TRUE(copy.rotated);
}

TEST_F(QuadSprite, CopyOwnsACopyOfAnOwnedTransformAndSharesAForeignOne) {
    KC_QUAD_SPRITE owner(texture, nullptr);
    owner.fGetTransform()->fSetPosition(3, 4, 0);
    owner.fSetColor(KS_COLOR(0xFF123456u));
    owner.fSetFilter(1);
    KC_QUAD_SPRITE copy(owner);
    EXPECT_TRUE(copy.ownsTransform);
    // Two quads that each own their transform must not hold the same one, or the end of one would
    // leave the other with a dangling pointer.
    EXPECT_NE(copy.fGetTransform(), owner.fGetTransform());
    EXPECT_FLOAT_EQ(copy.fGetTransform()->position.x, 3);
    EXPECT_EQ(copy.fGetVertexColor(0).fGetArgb(), 0xFFFFFFFFu); // colours are not copied
    EXPECT_EQ(copy.key.fFilter(), 1);

    KOR::KS_TRANSFORM3 shared;
    KC_QUAD_SPRITE user(texture, &shared);
    KC_QUAD_SPRITE userCopy(user);
    EXPECT_FALSE(userCopy.ownsTransform);
    EXPECT_EQ(userCopy.fGetTransform(), &shared);
}

TEST_F(QuadSprite, TransformOwnership) {
    KC_QUAD_SPRITE q(texture, nullptr);
    KOR::KS_TRANSFORM3 outside;
    q.fUseTransform(nullptr); // changes nothing
    EXPECT_TRUE(q.ownsTransform);
    q.fUseTransform(&outside);
    EXPECT_FALSE(q.ownsTransform);
    EXPECT_EQ(q.fGetTransform(), &outside);
    // Null here gives the quad a transform of its own again, unlike the null passed to
    // fUseTransform above.
    q.fSetTransform(nullptr);
    EXPECT_TRUE(q.ownsTransform);
    EXPECT_NE(q.fGetTransform(), &outside);
}

TEST_F(QuadSprite, AutoFilterLooksAtTheWorldTransform) {
    KOR::KS_TRANSFORM3 parent, own;
    own.parent = &parent;
    KC_QUAD_SPRITE q(texture, &own);
    EXPECT_FALSE(q.fAutoFilter());
    EXPECT_EQ(q.key.fFilter(), 0);
    // The quad's own scale stays 1. The doubled parent alone makes the world scale 2 and switches
    // the filter from 0 to 3.
    parent.fSetScale(2, 2, 1);
    EXPECT_TRUE(q.fAutoFilter());
    EXPECT_EQ(q.key.fFilter(), 3);
}

TEST_F(QuadSprite, TextureCoordinateHelpers) {
    KC_QUAD_SPRITE q(texture, nullptr);
    q.fInsetUv(0);
    fExpectUv(q, 0, 0.01f, 0.01f);
    fExpectUv(q, 2, 0.99f, 0.99f);
    // The arguments are left, top, right and bottom edges in texels, not a size: 128 / 256 = 0.5
    // is the right edge.
    q.fSetUvPixels(64, 32, 128, 64);
    fExpectUv(q, 0, 0.25f, 0.25f);
    fExpectUv(q, 2, 0.5f, 0.5f);
    q.fSetSize(512, 64);
    // The coordinates become size over texture size: 512 / 256 = 2 shows the texture twice across,
    // 64 / 128 = 0.5 shows half its height.
    q.fFitUvToSize();
    fExpectUv(q, 2, 2.0f, 0.5f);
    q.fSetAddressMode(7);
    EXPECT_EQ(q.key.fAddressMode(), 3);
}

TEST_F(QuadSprite, MeshOperations) {
    KOR::KS_TRANSFORM3 t;
    KOR::KC_MESH mesh(4, nullptr, &t, nullptr, 0);
    EXPECT_EQ(mesh.fGetColor().fGetArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(mesh.fGetVertex(4), nullptr);
    EXPECT_EQ(mesh.fSetTexture(texture), 1);
    EXPECT_TRUE(mesh.key.fTextured());
    EXPECT_EQ(mesh.fSetTexture(nullptr), 1);
    EXPECT_FALSE(mesh.key.fTextured()); // drawn untextured, not with the default texture
    // A y scale of 0 stands for the same scale as x, so (2, 0, 1) is stored as (2, 2, 1).
    mesh.fSetScale(2, 0, 1);
    EXPECT_EQ(t.scale, KS_VECTOR3(2, 2, 1));

    KS_VERTEX* v = mesh.fGetVertex(0);
    v->u = 1.0f, v->v = 0.5f;
    mesh.fRotateUv(0.0f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v->u, 1.0f);
    // About the centre, (1, 0.5) is the offset (0.5, 0). A quarter turn makes it (0, 0.5), which
    // lands on (0.5, 1).
    mesh.fRotateUv(static_cast<float>(M_PI / 2), 0.5f, 0.5f);
    EXPECT_NEAR(v->u, 0.5f, 1e-6f);
    EXPECT_NEAR(v->v, 1.0f, 1e-6f);

    t.fSetPosition(1, 2, 5);
    t.fSetScale(3, 3, 2);
    // Drawing at another place borrows the mesh's transform and puts x and y back afterwards, but
    // z ends at position 0 and scale 1 instead of the 5 and 2 set before.
    mesh.fDrawAt(10, 20, 0.5f, 4, 0);
    EXPECT_EQ(t.position, KS_VECTOR3(1, 2, 0));
    EXPECT_EQ(t.scale, KS_VECTOR3(3, 3, 1));
    mesh.fFreeVertices();

    KOR::KC_MESH empty;
    // A mesh without vertices refuses a texture, and its key stays untextured.
    EXPECT_EQ(empty.fSetTexture(texture), -1);
    EXPECT_EQ(empty.fGetTexture(), nullptr);
    EXPECT_FALSE(empty.key.fTextured());
}

TEST_F(QuadSprite, ApplyTransformMovesEachVertexOnce) {
    KOR::KC_MESH mesh(3, nullptr, nullptr, nullptr, 0);
    mesh.fGetVertex(1)->x = 1.0f;
    mesh.fGetVertex(2)->x = 2.0f;
    KOR::KS_TRANSFORM3 t;
    t.fSetPosition(10, 0, 0);
    t.fSetRotationZ(static_cast<float>(M_PI / 2));
    // A vertex moved twice would stand out: (2, 0) goes to (0, 12), and a second pass would take
    // it to (-12, 10).
    mesh.fApplyTransform(t);
    // Moved by 10, then a quarter turn: (10 + x, 0) becomes (0, 10 + x) for every vertex alike.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mesh.fGetVertex(i)->x, 0.0f, 1e-4f) << i;
        EXPECT_NEAR(mesh.fGetVertex(i)->y, 10.0f + static_cast<float>(i), 1e-4f) << i;
    }
    mesh.fFreeVertices();
}

} // namespace
