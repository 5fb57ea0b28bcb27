// The particle effect: its texture's reference counting through the repository, preset files,
// moving the area and copies.
#include "bots/G_PARTICLES.h"

#include "platform/pf_image.h"
#include "tests/bots/particle_test_util.h"

#include <pugixml.hpp>

using KOR_GF::G_PARTICLES;

namespace {

// An effect's repository: a Resources folder with a particle texture and a preset file.
class Effect : public PARTICLE_TEST {
protected:
    void SetUp() override {
        const uint32_t pixels[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        ASSERT_TRUE(pf::writePng(folder / "spark.png", 2, 2, pixels));
        WriteBytes(
            folder / "fx.xml",
            R"(<?xml version="1.0"?><!-- effect --><sparks texture="spark.png" maxCount="40" area="10 20"/>)");
        // Comes after both files are written, so that the repository is mounted with them in
        // place.
        ASSERT_TRUE(world.fRemount());
    }

    // Uses the entry without a null check, so call it only once the repository knows the texture.
    // The entry can still be found when its count is 0.
    int fReferences() { return world.repository.fFind("spark.png")->mRefCount; }
};

TEST_F(Effect, LoadsItsPresetButItsTextureOnlyOnDemand) {
    G_PARTICLES effect("fx.xml");
    EXPECT_EQ(effect.textureName, "spark.png");
    EXPECT_EQ(effect.system.maxCount, 40);
    EXPECT_FALSE(effect.fHasTexture());
    effect.fLoadTexture();
    // The second load takes no further reference, so a single unload brings the count back to 0.
    effect.fLoadTexture();
    EXPECT_TRUE(effect.fHasTexture());
    EXPECT_EQ(fReferences(), 1);
    EXPECT_EQ(effect.system.textureHeight, 2);
    effect.fUnloadTexture();
    EXPECT_FALSE(effect.fHasTexture());
    EXPECT_EQ(fReferences(), 0);
    EXPECT_EQ(effect.system.texture, fDefault());

    // A preset that cannot be found leaves the texture name empty, and loading is then a harmless
    // no-op.
    G_PARTICLES missing("nothing.xml");
    EXPECT_EQ(missing.textureName, "");
    missing.fLoadTexture();
    EXPECT_FALSE(missing.fHasTexture());
}

TEST_F(Effect, ReloadingAPresetGivesTheHeldTextureBack) {
    G_PARTICLES effect("fx.xml");
    effect.fLoadTexture();
    EXPECT_EQ(fReferences(), 1);
    pugi::xml_document other;
    other.load_string(R"(<p texture="spark.png" maxCount="5"/>)");
    // The held texture is given back even though the new preset names the same one; it stays
    // unloaded until fLoadTexture is called.
    effect.fLoadFromNode(other.document_element());
    EXPECT_EQ(fReferences(), 0);
    EXPECT_EQ(effect.system.maxCount, 5);
    effect.fLoadTexture();
    // Unlike fLoadFromNode above, a reload with the texture held ends with it held again, still at
    // one reference.
    effect.fReload("fx.xml");
    EXPECT_TRUE(effect.fHasTexture());
    EXPECT_EQ(fReferences(), 1);
    EXPECT_EQ(effect.system.maxCount, 40);
}

TEST_F(Effect, CopiesHoldTheirOwnTextureAndParticles) {
    // On the heap so that it can be deleted before the copy: the copy must go on working with its
    // own particles and its own reference.
    auto* source = new G_PARTICLES("fx.xml");
    source->fLoadTexture();
    source->system.fSetEmitting();
    source->system.fEmit(3);
    G_PARTICLES copy(*source);
    EXPECT_EQ(fReferences(), 2);
    EXPECT_EQ(copy.system.liveCount, 3);
    EXPECT_NE(copy.system.live, source->system.live);
    delete source;
    EXPECT_EQ(fReferences(), 1);
    copy.fUpdate();
    copy.system.fEmit(1); // the emitting flag came along
    EXPECT_EQ(copy.system.liveCount, 4);
    {
        G_PARTICLES second(copy);
        // The inner copy takes a second reference and its destructor returns it at the end of the
        // block.
        EXPECT_EQ(fReferences(), 2);
    }
    EXPECT_EQ(fReferences(), 1);
}

TEST_F(Effect, SetXAndSetYKeepTheOtherCoordinateTruncated) {
    G_PARTICLES effect;
    // For a circle, left and top are the centre, so fSetX stores 100 as it is, while the untouched
    // 20.75 is cut to 20.
    effect.system.fSetAreaCircle(10, 20.75f, 4);
    effect.fSetX(100);
    EXPECT_EQ(effect.system.left, 100);
    EXPECT_EQ(effect.system.top, 20);
    EXPECT_EQ(effect.system.radius, 4);
    effect.system.left = 0, effect.system.top = 0, effect.system.right = 50, effect.system.bottom = 30;
    // For a rectangle the value is the new centre: the width of 50 gives 100 - 25 = 75 and 100 +
    // 25 = 125. In the same way fSetY(0) on a height of 30 puts the top at -15.
    effect.fSetX(100);
    EXPECT_EQ(effect.system.left, 75);
    EXPECT_EQ(effect.system.top, 0);
    EXPECT_EQ(effect.system.right, 125);
    EXPECT_EQ(effect.system.bottom, 30);
    effect.fSetY(0);
    EXPECT_EQ(effect.system.top, -15);
    EXPECT_EQ(effect.system.left, 75);
}

} // namespace
