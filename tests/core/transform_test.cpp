// Transforms: world cases, point mapping, the twelve-number text form and automatic placement.
#include "core/KS_TRANSFORM3.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using KOR::KS_TRANSFORM3;
using KOR_GF::KS_TRANSFORM3_AUTO;

// A quarter turn takes an offset (x, y) to (-y, x), which keeps the expected positions easy to
// work out by hand.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// The scale applies to x and y only; z keeps scale 1, which is why the tests expect scales such as
// (2, 2, 1).
KS_TRANSFORM3 fPlaced(float x, float y, float scale = 1.0f, float rotationZ = 0.0f) {
    KS_TRANSFORM3 t;
    t.fSetPosition(x, y, 0);
    t.fSetScale(scale, scale, 1);
    t.fSetRotationZ(rotationZ);
    return t;
}

TEST(Transform, WorldWithoutParentIsAnExactCopy) {
    KS_TRANSFORM3 t = fPlaced(1.25f, -3.5f, 0.75f, 0.3f);
    t.tag = 77;
    t.fSetPivot(4, 5, 6);
    // All three skip flags are set to show that they have no effect without a parent. The tag
    // comes along too, unlike in an assignment.
    const KS_TRANSFORM3 w = t.fGetWorld(true, true, true);
    EXPECT_EQ(w.tag, 77u);
    EXPECT_EQ(w.position, t.position);
    EXPECT_EQ(w.pivot, t.pivot);
    EXPECT_EQ(w.rotation, t.rotation);
    EXPECT_EQ(w.scale, t.scale);
    EXPECT_EQ(w.parent, nullptr);
}

TEST(Transform, WorldCases) {
    struct Case {
        const char* what;
        KS_TRANSFORM3 parent;
        bool skipPosition, skipRotation, skipScale;
        KS_VECTOR2 position;
        float scale, rotationZ;
    } cases[] = {
        {"parent scale 2", fPlaced(100, 50, 2), false, false, false, {120, 50}, 2, 0.1f},
        {"skip scale", fPlaced(100, 50, 2), false, false, true, {110, 50}, 1, 0.1f},
        {"parent rotation", fPlaced(100, 50, 1, kHalfPi), false, false, false, {100, 60}, 1, kHalfPi + 0.1f},
        {"skip position still rotates about it",
         fPlaced(100, 50, 1, kHalfPi),
         true,
         false,
         false,
         {150, -40},
         1,
         kHalfPi + 0.1f},
        {"skip rotation", fPlaced(100, 50, 1, kHalfPi), false, true, false, {110, 50}, 1, 0.1f},
    };
    // The child sits at (10, 0). Under scale 2 it lands at 100 + 10 × 2 = 120. With the position
    // skipped it stays at (10, 0) but still turns about (100, 50): the offset (-90, -50) becomes
    // (50, -90), which gives (150, -40).
    for (auto& c : cases) {
        KS_TRANSFORM3 child = fPlaced(10, 0, 1, 0.1f);
        child.parent = &c.parent;
        const KS_TRANSFORM3 w = child.fGetWorld(c.skipPosition, c.skipRotation, c.skipScale);
        EXPECT_NEAR(w.position.x, c.position.x, 1e-4) << c.what;
        EXPECT_NEAR(w.position.y, c.position.y, 1e-4) << c.what;
        EXPECT_EQ(w.scale, KS_VECTOR3(c.scale, c.scale, 1)) << c.what;
        EXPECT_FLOAT_EQ(w.rotation.z, c.rotationZ) << c.what;
        // The world transform still points to the parent, although the parent is already combined
        // into it.
        EXPECT_EQ(w.parent, &c.parent) << c.what;
    }
}

TEST(Transform, WorldCombinesTheWholeChain) {
    KS_TRANSFORM3 root = fPlaced(100, 100, 2);
    KS_TRANSFORM3 middle = fPlaced(10, 0, 1, kHalfPi);
    middle.parent = &root;
    KS_TRANSFORM3 leaf = fPlaced(5, 0);
    leaf.fSetPosition(5, 0, 7);
    leaf.fSetPivot(1, 1, 1);
    leaf.parent = &middle;
    // middle's world: (120, 100), scale 2, rotation π/2. leaf: (5, 0) × 2 + (120, 100) = (130, 100),
    // rotated about (120, 100) by π/2: (120, 110).
    const KS_TRANSFORM3 w = leaf.fGetWorld();
    EXPECT_NEAR(w.position.x, 120, 1e-4);
    EXPECT_NEAR(w.position.y, 110, 1e-4);
    // Both ancestors are at z 0 with z scale 1, so the leaf's own z comes through. The pivot is
    // the leaf's own as well.
    EXPECT_EQ(w.position.z, 7.0f);
    EXPECT_EQ(w.pivot, KS_VECTOR3(1, 1, 1));
    EXPECT_EQ(w.scale, KS_VECTOR3(2, 2, 1));
}

TEST(Transform, CombineUnscaledKeepsPositionUnscaled) {
    KS_TRANSFORM3 t = fPlaced(10, 0);
    t.fCombineUnscaled(fPlaced(100, 50, 3, kHalfPi));
    // The offset 10 is not multiplied by the scale 3: (110, 50) turned about (100, 50) gives (100,
    // 60). With scaling, y would be 80. The scale itself is still combined.
    EXPECT_NEAR(t.position.x, 100, 1e-4);
    EXPECT_NEAR(t.position.y, 60, 1e-4);
    EXPECT_EQ(t.scale, KS_VECTOR3(3, 3, 1));
}

TEST(Transform, WorldToLocalAndPivot) {
    KS_TRANSFORM3 parent = fPlaced(100, 50);
    KS_TRANSFORM3 t = fPlaced(10, 0, 1, kHalfPi);
    t.fSetPivot(3, 4, 0);
    t.parent = &parent;
    float x = 110, y = 60; // world position (110, 50), rotated by π/2: local (10, 0)
    t.fWorldToLocal(x, y);
    EXPECT_NEAR(x, 10, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);
    // fWorldToLocal wrote its result into x and y, so the world point has to be set again.
    x = 110, y = 60;
    fWorldToPivot(x, y, t);
    // The pivot is added to the local point: (10, 0) + (3, 4) = (13, 4).
    EXPECT_NEAR(x, 13, 1e-4);
    EXPECT_NEAR(y, 4, 1e-4);
}

TEST(Transform, TextForm) {
    KS_TRANSFORM3 t;
    t.fSetPosition(1, 2, 3);
    t.fSetPivot(4, 5, 6);
    t.fSetRotation(0.5f, 0, -1);
    t.fSetScale(2, 2, 1);
    // The order is position, pivot, rotation, scale, each number with three decimals. The values
    // used here lose nothing at that precision, so reading the text back can be compared exactly.
    EXPECT_STREQ(t.fToString(), "1.000 2.000 3.000 4.000 5.000 6.000 0.500 0.000 -1.000 2.000 2.000 1.000");

    KS_TRANSFORM3 other;
    KS_TRANSFORM3 read;
    // The tag and the parent are set beforehand to show that reading a text resets both, although
    // neither is part of it.
    read.tag = 5;
    read.parent = &other;
    read.fFromString(t.fToString());
    EXPECT_EQ(read.position, t.position);
    EXPECT_EQ(read.pivot, t.pivot);
    EXPECT_EQ(read.rotation, t.rotation);
    EXPECT_EQ(read.scale, t.scale);
    EXPECT_EQ(read.tag, 0u);
    EXPECT_EQ(read.parent, nullptr);

    // Eleven numbers: the identity, the parent cleared too.
    read.parent = &other;
    read.fFromString("1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ(read.position, KS_VECTOR3());
    EXPECT_EQ(read.scale, KS_VECTOR3(1, 1, 1));
    EXPECT_EQ(read.parent, nullptr);

    // The double space makes an empty fourth part. Everything after it moves one place, so the
    // scale is read from 0, 1, 1 and the last two numbers are ignored.
    const KS_TRANSFORM3 fromText("0 0 0  0 0 0 0 0 0 1 1 1 9");
    EXPECT_EQ(fromText.position, KS_VECTOR3());
    EXPECT_EQ(fromText.scale, KS_VECTOR3(0, 1, 1)); // the empty part reads 0 and shifts the rest
}

TEST(Transform, AssignmentKeepsTheTag) {
    KS_TRANSFORM3 a = fPlaced(1, 2);
    a.tag = 1;
    KS_TRANSFORM3 b;
    b.tag = 2;
    b = a;
    // Assignment copies the placement but leaves the target's own tag alone.
    EXPECT_EQ(b.tag, 2u);
    EXPECT_EQ(b.position, a.position);
    EXPECT_EQ(KS_TRANSFORM3().tag, 0u);
}

TEST(Transform, AutoFromXml) {
    pugi::xml_document doc;
    doc.load_string("<t auto_x=\"0.5\" auto_y=\"0.25\">1 2 3 0 0 0 0 0 0 1 1 1</t>"
                    "<u auto_x=\"0.5\">1 2 3 0 0 0 0 0 0 1 1 1</u>"
                    "<v auto_y=\"1\">short</v>");
    const KS_TRANSFORM3_AUTO t(doc.child("t"));
    // The automatic factors replace x and y with a share of the screen size: 0.5 × 1024 = 512 and
    // 0.25 × 768 = 192. The z value still comes from the text.
    EXPECT_EQ(t.position, KS_VECTOR3(512, 192, 3));
    EXPECT_EQ(t.autoX, 0.5f);
    EXPECT_EQ(t.autoY, 0.25f);
    const KS_TRANSFORM3_AUTO u(doc.child("u"));
    // Without auto_y the y from the text is kept.
    EXPECT_EQ(u.position, KS_VECTOR3(512, 2, 3));
    const KS_TRANSFORM3_AUTO v(doc.child("v"));
    // The text is too short and reads as the identity, yet auto_y is still applied on top of it.
    EXPECT_EQ(v.position, KS_VECTOR3(0, 768, 0));

    KS_TRANSFORM3_AUTO::fSetScreenSize(1920, 1080);
    KS_TRANSFORM3_AUTO w;
    w.fSetAuto(0.5f, 0.5f);
    EXPECT_EQ(w.position, KS_VECTOR3(960, 540, 0));
    // The screen size is shared by all transforms of this type, so it is put back for tests that
    // run later in the same process.
    KS_TRANSFORM3_AUTO::fSetScreenSize(1024, 768);
}

} // namespace
