// Particle presets: the preset's forms, absent fields, and what the writer writes reading back.
#include "bots/KC_PARTICLES_XML.h"

#include "tests/bots/particle_test_util.h"

#include <pugixml.hpp>

using namespace KOR;

namespace {

class Preset : public PARTICLE_TEST {
protected:
    // Loads the text and returns its root element. A new load throws the previous tree away, so a
    // node must be used before the next call. The check is an EXPECT because ASSERT needs a
    // function that returns void.
    pugi::xml_node fParse(const char* text) {
        EXPECT_TRUE(document.load_string(text));
        return document.document_element();
    }
    // Nodes are mere handles into this document, so it has to outlive them; as a member it lasts
    // for the whole test.
    pugi::xml_document document;
};

TEST_F(Preset, AreaIsACircleForOneNumberAndARectangleForTwo) {
    KC_PARTICLE_SYSTEM_EX circle(fDefault(), nullptr);
    // One number is a radius. The centre is (512, 384), which a circle keeps in left and top,
    // while right stays 0.
    fParticlesFromXml(circle, fParse(R"(<fx texture="a.png" area="200"/>)"));
    EXPECT_EQ(circle.left, 512);
    EXPECT_EQ(circle.top, 384);
    EXPECT_EQ(circle.right, 0);
    EXPECT_EQ(circle.radius, 200);

    KC_PARTICLE_SYSTEM_EX rect(fDefault(), nullptr);
    // Two numbers are width and height about the same centre: 512 - 150 = 362 to 662, and 384 - 50
    // = 334 to 434.
    fParticlesFromXml(rect, fParse(R"(<fx texture="a.png" area="300 100"/>)"));
    EXPECT_EQ(rect.left, 362);
    EXPECT_EQ(rect.top, 334);
    EXPECT_EQ(rect.right, 662);
    EXPECT_EQ(rect.bottom, 434);

    KC_PARTICLE_SYSTEM_EX untouched(fDefault(), nullptr);
    untouched.fSetAreaCircle(1, 2, 3);
    // An empty area has neither one number nor two, so the circle set before stays as it was.
    fParticlesFromXml(untouched, fParse(R"(<fx texture="a.png" area=""/>)"));
    EXPECT_EQ(untouched.left, 1);
    EXPECT_EQ(untouched.radius, 3);
}

TEST_F(Preset, ReadsEveryFieldAndKeepsWhatIsAbsent) {
    KC_PARTICLE_SYSTEM_EX system(fDefault(), nullptr);
    // Both forms are used here: general settings are attributes of the root, and the values of a
    // particle's life are child elements.
    fParticlesFromXml(system, fParse(R"(<p texture="x.png" multiply="false" maxCount="300" spreadAngle="0.5"
        frequency="12.5" gravity="3 -4">
        <lifetime>1.5</lifetime><velocity>10 20</velocity><tangent>2</tangent><radial>-3</radial>
        <startSize>6</startSize><endSize>1</endSize>
        <startColor>80ff0000</startColor><averColor>FF00FF00</averColor><endColor>0</endColor></p>)"));
    EXPECT_FALSE(system.key.fAdditive());
    // Bit 0x4 is the additive flag. It is masked out on both sides, so the check says that
    // multiply changes no other bit of the key.
    EXPECT_EQ(system.key.word & ~0x4u, KC_PARTICLE_SYSTEM::DEFAULT_KEY & ~0x4u);
    EXPECT_EQ(system.maxCount, 300);
    EXPECT_EQ(system.spreadAngle, 0.5f);
    EXPECT_EQ(system.frequency, 12.5f);
    // The period follows the frequency, 1 / 12.5 = 0.08, so the reader must not set the frequency
    // alone.
    EXPECT_EQ(system.period, 0.08f);
    EXPECT_EQ(system.gravity, KS_VECTOR3(3, -4, 0));
    EXPECT_EQ(system.templ.lifetime, 1.5f);
    EXPECT_EQ(system.velocity, KS_VECTOR3(10, 20, 0));
    EXPECT_EQ(system.tangentialAcceleration, 2);
    EXPECT_EQ(system.radialAcceleration, -3);
    EXPECT_EQ(system.startSize, 6);
    EXPECT_EQ(system.endSize, 1);
    // Colours are hexadecimal with alpha first: 80 is 128 / 255 and ff is full red. Case does not
    // matter, and a short text such as 0 is a valid number.
    EXPECT_EQ(system.startColor, KS_COLOR4F(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(system.averColor.fToArgb(), 0xFF00FF00u);
    EXPECT_EQ(system.endColor.fToArgb(), 0u);
    // The texture attribute must be present but its name is not loaded: the system keeps the
    // texture it was built with.
    EXPECT_EQ(system.texture, fDefault());
    EXPECT_EQ(system.radius, 0); // no area: unchanged

    KC_PARTICLE_SYSTEM_EX plain(fDefault(), nullptr);
    // A gravity of one number ends as the zero vector; it takes two numbers to set one.
    fParticlesFromXml(plain, fParse(R"(<p texture="x.png" gravity="5"/>)"));
    EXPECT_TRUE(plain.key.fAdditive());
    EXPECT_EQ(plain.gravity, KS_VECTOR3(0, 0, 0));
    EXPECT_EQ(plain.maxCount, 8096);
    EXPECT_EQ(plain.endSize, 20);
}

TEST_F(Preset, WithoutTextureNothingIsRead) {
    KC_PARTICLE_SYSTEM_EX system(fDefault(), nullptr);
    // The missing texture attribute stops the reader before anything else, so the count of 3, the
    // lifetime of 9 and the area of 10 are all ignored.
    fParticlesFromXml(system, fParse(R"(<p maxCount="3" area="10"><lifetime>9</lifetime></p>)"));
    EXPECT_EQ(system.maxCount, 8096);
    EXPECT_EQ(system.templ.lifetime, 2);
    EXPECT_EQ(system.radius, 0);
}

TEST_F(Preset, WrittenPresetReadsBackTheSameSystem) {
    struct CASE {
        float frequency;
        bool circle;
        bool additive;
    };
    // 2.7 has no exact binary form and 30 has no exact period, so these cases show whether the
    // frequency survives being written as text.
    for (const CASE& c : {CASE{2.7f, true, true}, CASE{0.5f, false, false}, CASE{30, true, false}}) {
        KC_PARTICLE_SYSTEM_EX system(fDefault(), nullptr);
        system.fSetFrequency(c.frequency);
        // The centre must be (512, 384): the area text carries only a size, and the reader puts it
        // back around that point.
        if (c.circle)
            system.fSetAreaCircle(512, 384, 37.5f);
        else
            system.fSetAreaRect(512, 384, 120, 64);
        system.key.fSetAdditive(c.additive);
        system.maxCount = 77;
        system.spreadAngle = 1.25f;
        system.gravity = KS_VECTOR3(-2.5f, 90, 0);
        system.velocity = KS_VECTOR3(12, -30.25f, 0);
        system.templ.lifetime = 0.75f;
        system.tangentialAcceleration = 5;
        system.radialAcceleration = -6.5f;
        system.startSize = 3;
        system.endSize = 40;
        system.startColor = KS_COLOR4F(0x80FF0000u);
        system.averColor = KS_COLOR4F(0xFF00FF00u);
        system.endColor = KS_COLOR4F(0x000000FFu);

        pugi::xml_document written;
        fParticlesToXmlNode(&system, written, "fx/spark.png");
        const pugi::xml_node node = written.child("particles");
        ASSERT_TRUE(node);
        EXPECT_STREQ(node.attribute("texture").value(), "fx/spark.png");
        EXPECT_STREQ(node.attribute("multiply").value(), c.additive ? "true" : "false");
        EXPECT_STREQ(node.child_value("startColor"), "80ff0000");
        // Colours are written in lower case without leading zeros, so 0x000000FF becomes ff. The
        // reader takes the missing digits as zero, which makes alpha 0 again.
        EXPECT_STREQ(node.child_value("endColor"), "ff");

        KC_PARTICLE_SYSTEM_EX back(fDefault(), nullptr);
        fParticlesFromXml(back, node);
        // Compared exactly, not nearly, so the writer has to put out enough digits for each float
        // to read back unchanged.
        EXPECT_EQ(back.frequency, system.frequency);
        EXPECT_EQ(back.left, system.left);
        EXPECT_EQ(back.top, system.top);
        EXPECT_EQ(back.right, system.right);
        EXPECT_EQ(back.bottom, system.bottom);
        EXPECT_EQ(back.radius, system.radius);
        EXPECT_EQ(back.key.word, system.key.word);
        EXPECT_EQ(back.maxCount, 77);
        EXPECT_EQ(back.spreadAngle, 1.25f);
        EXPECT_EQ(back.gravity, system.gravity);
        EXPECT_EQ(back.velocity, system.velocity);
        EXPECT_EQ(back.templ.lifetime, 0.75f);
        EXPECT_EQ(back.tangentialAcceleration, 5);
        EXPECT_EQ(back.radialAcceleration, -6.5f);
        EXPECT_EQ(back.startSize, 3);
        EXPECT_EQ(back.endSize, 40);
        EXPECT_EQ(back.startColor.fToArgb(), 0x80FF0000u);
        EXPECT_EQ(back.averColor.fToArgb(), 0xFF00FF00u);
        EXPECT_EQ(back.endColor.fToArgb(), 0x000000FFu);
    }
    // The fixture's document has not been loaded in this test and is still empty, so a null system
    // must add no node at all.
    fParticlesToXmlNode(nullptr, document, "none");
    EXPECT_FALSE(document.first_child());
    // The system is a temporary that is gone after this statement. The returned document stays
    // usable because it holds the values as text.
    const auto standalone = fParticlesToXml(KC_PARTICLE_SYSTEM_EX(fDefault(), nullptr), "a.png");
    EXPECT_STREQ(standalone->child("particles").attribute("frequency").value(), "1");
}

} // namespace
