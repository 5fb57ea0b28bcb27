// On screen: a sprite that move and colour bots slide and fade, and particle effects drawn as point
// sprites, additive and in normal blending, read back from the GL back buffer.
#include "bots/KC_BOT_COLOR.h"
#include "bots/KC_BOT_LIST.h"
#include "bots/KC_BOT_MOVE.h"
#include "bots/KC_PARTICLES_XML.h"
#include "core/KC_RANDOM.h"
#include "core/KC_TIMER.h"
#include "tests/core/render_display.h"

#include <pugixml.hpp>

#include <cstdlib>

using namespace KOR;

namespace {

using BotsDisplay = RenderDisplayFixture;

// Moves the wanted byte of an ARGB value to the bottom: shift 0 is blue, 8 green, 16 red, 24
// alpha. 0x7FFF0000 with shift 16 gives 0xFF.
uint32_t fChannel(uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

// Checks blue, green and red one by one and leaves alpha out. The tolerance of 2 levels allows for
// rounding in blending.
void fExpectGrey(uint32_t argb, uint32_t level, const char* where) {
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>(fChannel(argb, shift)), static_cast<int>(level), 2) << where;
}

TEST_F(BotsDisplay, BotsPlaceAndFadeASpriteAndParticlesDrawAsPointSprites) {
    KC_RANDOM random(42);
    kcFRAME_DT = 0.25f;
    render->fSetClearColor(KS_COLOR(0xFF000000u));

    // A 40 x 40 red square, untextured, alpha-blended, slid from x 100 toward 500 and faded out.
    KS_VERTEX vertices[4]{};
    // The corners lie around the origin, so the position in place is the centre of the square.
    const float corners[4][2] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    for (int i = 0; i < 4; ++i)
        vertices[i].x = corners[i][0], vertices[i].y = corners[i][1];
    uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    KS_TRANSFORM3 place;
    place.fSetPosition(100, 200, 0);
    KC_MESH sprite(vertices, 4, nullptr, &place, indices, 6);
    sprite.key.fSetBlending(true);
    sprite.key.fSetPrimitive(2);
    sprite.fFillColor(KS_COLOR(0xFFFF0000u));
    KC_BOT_LIST bots;
    bots.fPush(fNewBotMove(&place, 1, 0, 500, 200, 0, 0));
    bots.fPush(fNewBotColor(&sprite, 1, 0x00FF0000u, 0));
    // Three ticks leave both bots halfway, not at three quarters: x is 100 + (500 - 100) / 2 =
    // 300, and alpha is 255 / 2 = 127, which is 0x7F.
    for (int i = 0; i < 3; ++i)
        bots.fTick();
    EXPECT_EQ(place.fGetPosition(), KS_VECTOR3(300, 200, 0));
    EXPECT_EQ(sprite.fGetColor().fGetArgb(), 0x7FFF0000u);

    // Two still particles of 0x404040 on one spot: additive gives 0x80, normal blending 0x40.
    KS_TEXTURE* white = render->fCreateTexture(8, 8);
    ASSERT_NE(white, nullptr);
    // One opaque white value for each of the 8 x 8 texels, so the particle colour alone decides
    // what is drawn.
    const std::vector<uint32_t> pixels(64, 0xFFFFFFFFu);
    fUploadTexture(white, pixels.data());
    pugi::xml_document presets;
    // Equal colours and sizes at every stage, no speed and a long lifetime keep the particles
    // constant, so the pixel does not depend on their age.
    ASSERT_TRUE(presets.load_string(R"(<fx>
        <glow texture="white" gravity="0 0" area="0"><velocity>0 0</velocity><startSize>16</startSize>
          <endSize>16</endSize><startColor>ff404040</startColor><averColor>ff404040</averColor>
          <endColor>ff404040</endColor><lifetime>100</lifetime></glow>
        <smoke texture="white" multiply="false" gravity="0 0" area="0"><velocity>0 0</velocity>
          <startSize>16</startSize><endSize>16</endSize><startColor>ff404040</startColor>
          <averColor>ff404040</averColor><endColor>ff404040</endColor><lifetime>100</lifetime></smoke>
        </fx>)"));
    KC_PARTICLE_SYSTEM_EX glow(white, nullptr), smoke(white, nullptr);
    fParticlesFromXml(glow, presets.child("fx").child("glow"));
    fParticlesFromXml(smoke, presets.child("fx").child("smoke"));
    glow.fSetTexture(white);
    smoke.fSetTexture(white);
    for (KC_PARTICLE_SYSTEM_EX* system : {&glow, &smoke}) {
        // The burst makes the two overlapping particles, and emission stops before the first
        // update so that no third one adds its light. Over black, 0x40 + 0x40 = 0x80.
        system->fSetEmitting();
        system->fBurst(2, 0, 0);
        system->fStop();
    }
    glow.fSetPosition(700, 200); // the area only: live particles stay where they were born
    KS_TRANSFORM3 emitter;
    emitter.fSetPosition(700, 200, 0);
    glow.fSetParent(&emitter);
    // The emitters stand 150 pixels apart, far more than the particle size of 16, so neither
    // effect reaches the pixel read for the other.
    KS_TRANSFORM3 smokeEmitter;
    smokeEmitter.fSetPosition(850, 200, 0);
    smoke.fSetParent(&smokeEmitter);
    glow.fUpdate();
    smoke.fUpdate();

    // A fountain for the screenshot: every particle is lit where the system says it is.
    KC_PARTICLE_SYSTEM_EX fountain(white, nullptr);
    fountain.fSetAreaCircle(512, 600, 10);
    fountain.velocity = KS_VECTOR3(0, -260, 0);
    fountain.spreadAngle = 1.2f;
    fountain.fSetFrequency(60);
    fountain.startSize = 6;
    fountain.endSize = 14;
    fountain.fStart();
    // The frame time is global, so it changes only after the bots and the still particles have had
    // their quarter-second steps.
    kcFRAME_DT = 1.0f / 60.0f;
    // 120 steps of 1/60 s are two seconds, about 120 births at a frequency of 60.
    for (int i = 0; i < 120; ++i)
        fountain.fUpdate();
    ASSERT_GT(fountain.liveCount, 100);

    ASSERT_EQ(render->fBeginFrame(), 1);
    sprite.fDraw();
    render->fFlush();
    glow.fDraw();
    smoke.fDraw();
    fountain.fDraw();
    int lit = 0;
    for (const KS_PARTICLE* p = fountain.live; p; p = p->next) {
        const int x = static_cast<int>(p->position.x), y = static_cast<int>(p->position.y);
        // Particles outside the 1024 x 768 picture have no pixel to read.
        if (x < 0 || x >= 1024 || y < 0 || y >= 768) continue;
        lit += fPixel(x, y) != 0xFF000000u;
        EXPECT_NE(fPixel(x, y), 0xFF000000u) << x << " " << y;
    }
    // Without this count the loop would also pass with every particle off the screen.
    EXPECT_GT(lit, 100);
    const uint32_t spriteCentre = fPixel(300, 200);
    // Full red at alpha 127 over black leaves 255 * 127 / 255 = 127.
    EXPECT_NEAR(static_cast<int>(fChannel(spriteCentre, 16)), 127, 2);
    EXPECT_EQ(fChannel(spriteCentre, 8), 0u);
    EXPECT_EQ(fPixel(100, 200), 0xFF000000u); // where it started
    EXPECT_EQ(fPixel(500, 200), 0xFF000000u);
    // The square now spans x 280 to 320, so 330 lies just past its right edge.
    EXPECT_EQ(fPixel(330, 200), 0xFF000000u);
    fExpectGrey(fPixel(700, 200), 0x80, "additive particles");
    fExpectGrey(fPixel(850, 200), 0x40, "blended particles");
    EXPECT_EQ(fPixel(700, 230), 0xFF000000u);
    fScreenshot("bots_display");
    EXPECT_EQ(render->fEndFrame(), 0);
    render->fReleaseTexture(white);
    bots.fDeleteAll();
}

} // namespace
