// Particle system: births at most one per update, the maximum count, emitting for a time, the
// colour blend over a life, birth areas and their random draws in order, bursts, the size growth
// and the point-sprite draw.
#include "bots/KC_PARTICLE_SYSTEM.h"

#include "tests/bots/particle_test_util.h"

#include <cmath>

using namespace KOR;

namespace {

using ParticleSystem = PARTICLE_TEST;

TEST_F(ParticleSystem, DefaultsOfAnEmitter) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    EXPECT_EQ(system.maxCount, 8096);
    EXPECT_EQ(system.gravity, KS_VECTOR3(0, 140, 0));
    EXPECT_EQ(system.key.word, 0x3416u);
    EXPECT_TRUE(system.key.fAdditive());
    EXPECT_EQ(system.key.fPrimitive(), 3);
    EXPECT_EQ(system.templ.size, 16.0f);
    EXPECT_EQ(system.templ.color.fGetArgb(), 0xFFFFFFFFu);
    EXPECT_EQ(system.templ.lifetime, 2.0f);
    EXPECT_EQ(system.templ.velocity, KS_VECTOR3(0, 150, 0));
    EXPECT_EQ(system.endColor.fToArgb(), 0x88FFF700u);
    EXPECT_EQ(system.emitting, 0);

    // All fields are zero except the lifetime. A given template replaces the default one as a
    // whole, so its size is 0 and not 16.
    KS_PARTICLE given{};
    given.lifetime = 7;
    KC_PARTICLE_SYSTEM withTemplate(fDefault(), &given);
    EXPECT_EQ(withTemplate.templ.lifetime, 7.0f);
    EXPECT_EQ(withTemplate.templ.size, 0.0f);

    // Without arguments there is no texture and an empty key, but the template colour is still
    // white.
    KC_PARTICLE_SYSTEM empty;
    EXPECT_EQ(empty.texture, nullptr);
    EXPECT_EQ(empty.key.word, 0u);
    EXPECT_EQ(empty.templ.color.fGetArgb(), 0xFFFFFFFFu);
}

TEST_F(ParticleSystem, BirthsAtMostOnePerUpdateAndDropsTheRemainder) {
    KC_PARTICLE_SYSTEM fast(fDefault(), nullptr);
    // A long lifetime keeps particles from dying, so the live count equals the number of births.
    fast.templ.lifetime = 100;
    // At 100 a second and 60 updates a second 1.67 births fall due per update, yet only one is
    // made. The frame rate is thus the upper limit of the birth rate.
    fast.fSetFrequency(100);
    fast.fSetEmitting();
    kcFRAME_DT = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i)
        fast.fUpdate();
    EXPECT_EQ(fast.liveCount, 60);

    kcFRAME_DT = 0.3f;
    KC_PARTICLE_SYSTEM slow(fDefault(), nullptr);
    slow.templ.lifetime = 100;
    // The default rate is one a second. The sums run 0.3, 0.6, 0.9, 1.2, and the birth puts the
    // sum back to 0, so the next one comes four updates later. Had the 0.2 been kept, it would
    // come after three, on the seventh update.
    slow.fSetEmitting();
    int births[8];
    for (int& b : births) {
        slow.fUpdate();
        b = slow.liveCount;
    }
    // 1.2 s accumulated at the fourth update: one birth, and the 0.2 s over is dropped.
    const int expected[8] = {0, 0, 0, 1, 1, 1, 1, 2};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(births[i], expected[i]) << i;
}

TEST_F(ParticleSystem, StartBirthsOnceAndTheRateFollowsAFullPeriodLater) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.templ.lifetime = 100;
    // Two a second is a period of 0.5 s, or two updates. The birth made by fStart does not count
    // towards it.
    system.fSetFrequency(2);
    system.fStart();
    EXPECT_EQ(system.liveCount, 1); // counted once
    EXPECT_EQ(fLive(system).size(), 1u);
    system.fUpdate();
    EXPECT_EQ(system.liveCount, 1);
    system.fUpdate();
    EXPECT_EQ(system.liveCount, 2);
    // Repeated starts must keep the counter and the linked list in step, since the counter is what
    // the maximum is checked against.
    for (int i = 0; i < 20; ++i)
        system.fStart();
    EXPECT_EQ(system.liveCount, static_cast<int>(fLive(system).size()));
}

TEST_F(ParticleSystem, MaximumCountHoldsBirthsBackUntilAParticleDies) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.maxCount = 2;
    system.templ.lifetime = 0.5f;
    system.fSetFrequency(4); // every update
    system.fStart();
    system.fUpdate();
    EXPECT_EQ(system.liveCount, 2);
    system.fUpdate();
    system.fUpdate();
    EXPECT_EQ(system.liveCount, 2);
    // While the maximum holds births back the time still adds up, 0.25 on each of the two updates.
    // However much has gathered, the next birth uses all of it and makes one particle.
    EXPECT_FLOAT_EQ(system.accumulator, 0.5f);
    // The first particle's life went below 0 on the third update; the fourth unlinks it and
    // births at once.
    const KS_PARTICLE* oldest = fLive(system).back();
    system.fUpdate();
    EXPECT_EQ(system.liveCount, 2);
    EXPECT_EQ(system.accumulator, 0.0f);
    EXPECT_NE(fLive(system).back(), oldest);
}

TEST_F(ParticleSystem, AParticleLivesItsLifetimeAndOneUpdateMore) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.templ.lifetime = 1;
    system.fStart();
    // Stopping ends further births but not the particle already alive, so the count follows that
    // one alone.
    system.fStop();
    for (int i = 0; i < 5; ++i) {
        system.fUpdate();
        EXPECT_EQ(system.liveCount, 1) << i;
    }
    // The life runs 0.75, 0.5, 0.25, 0, -0.25. A particle is removed at the start of an update if
    // its life is already below 0, so exactly 0 survives and the sixth update takes it out.
    EXPECT_FLOAT_EQ(system.live->life, -0.25f);
    system.fUpdate();
    EXPECT_EQ(system.liveCount, 0);
    EXPECT_EQ(system.live, nullptr);
    // The same update also clears the dead list, so no removed particle is left waiting there.
    EXPECT_EQ(system.dead, nullptr);
}

TEST_F(ParticleSystem, EmitForCountsDownAfterTheUpdatesBirth) {
    KC_PARTICLE_SYSTEM brief(fDefault(), nullptr);
    // A time of 0 is raised to 0.1 s, so emitting is switched on and the next update can still run
    // with it.
    brief.fEmitFor(0);
    EXPECT_FLOAT_EQ(brief.emitTimeLeft, 0.1f);
    EXPECT_EQ(brief.emitting, 1);

    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.templ.lifetime = 100;
    system.fSetFrequency(4);
    // Two seconds are eight updates of 0.25 s, and four births a second make one in each. Nothing
    // is born by this call itself, or the count would reach 9.
    system.fEmitFor(2);
    for (int i = 0; i < 7; ++i)
        system.fUpdate();
    EXPECT_EQ(system.emitting, 1);
    system.fUpdate(); // the eighth update births, then counts the 2 s out
    EXPECT_EQ(system.liveCount, 8);
    EXPECT_EQ(system.emitting, 0);
    EXPECT_EQ(system.emitTimeLeft, 0.0f);
    system.fUpdate();
    EXPECT_EQ(system.liveCount, 8);
}

TEST_F(ParticleSystem, ColourBlendsThroughTheThreeKeyColours) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.templ.lifetime = 1;
    system.fStart();
    system.fStop();
    EXPECT_EQ(system.live->color.fGetArgb(), 0xFFFFFFFFu);
    system.fUpdate(); // life 0.75: halfway from the start to the average colour
    // Halfway between white and 0xFF00FF00, red and blue are 127.5 and round up to 0x80, while
    // green and alpha stay at 0xFF.
    EXPECT_EQ(system.live->color.fGetArgb(), 0xFF80FF80u);
    system.fUpdate(); // life 0.5
    EXPECT_EQ(system.live->color.fGetArgb(), 0xFF00FF00u);
    system.fUpdate();
    system.fUpdate(); // life 0
    EXPECT_EQ(system.live->color.fGetArgb(), 0x88FFF700u);
    system.fUpdate(); // past the end: red clamped, alpha still falling
    EXPECT_EQ(system.live->color.r, 255);
    // The second half takes alpha from 255 to 136 in two updates, 59.5 each. The particle's extra
    // update carries on at that pace to about 76, so the blend runs past its end colour.
    EXPECT_LT(system.live->color.a, 0x88);
}

TEST_F(ParticleSystem, MovesUnderGravityWithTheNewVelocity) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.fStart();
    system.fUpdate();
    // Gravity adds 140 x 0.25 = 35 to 150. The position then moves by the new velocity, 185 x 0.25
    // = 46.25; the old one would give 37.5.
    EXPECT_EQ(system.live->velocity, KS_VECTOR3(0, 185, 0));
    EXPECT_EQ(system.live->position, KS_VECTOR3(0, 46.25f, 0));
}

TEST_F(ParticleSystem, RectangleBirthsAtWholePixelsInsideTheHalfOpenArea) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.fSetAreaRect(512, 384, 100, 50);
    EXPECT_EQ(system.left, 462);
    EXPECT_EQ(system.bottom, 409);
    system.fSetEmitting();
    // With 100 columns and 50 rows, 2000 births make it very unlikely that an edge is missed, so
    // the extremes below are the true ends of the area. Its right edge 562 and bottom edge 409 are
    // themselves never reached.
    system.fEmit(2000);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const KS_PARTICLE* p : fLive(system)) {
        EXPECT_EQ(p->position.x, std::floor(p->position.x));
        EXPECT_EQ(p->position.y, std::floor(p->position.y));
        minX = std::min(minX, p->position.x), maxX = std::max(maxX, p->position.x);
        minY = std::min(minY, p->position.y), maxY = std::max(maxY, p->position.y);
    }
    EXPECT_EQ(minX, 462);
    EXPECT_EQ(maxX, 561);
    EXPECT_EQ(minY, 359);
    EXPECT_EQ(maxY, 408);
}

TEST_F(ParticleSystem, BirthDrawsItsRandomNumbersInOrder) {
    // Rectangle: x, then y, then the turn; circle: distance, then angle, then the turn.
    KC_PARTICLE_SYSTEM rect(fDefault(), nullptr);
    rect.fSetAreaRect(100, 100, 40, 20);
    rect.spreadAngle = 1.0f;
    KC_PARTICLE_SYSTEM circle(fDefault(), nullptr);
    circle.fSetAreaCircle(10, 20, 30);
    circle.spreadAngle = 1.0f;

    // Both systems draw from this one generator, so the order of the two starts is part of what
    // the reference must repeat.
    random->fSetSeed(77);
    rect.fStart();
    circle.fStart();

    KC_RANDOM reference(77);
    // The limits are the area itself: 100 less and plus 20 across, 100 less and plus 10 down. They
    // are drawn as integers, hence the whole pixels.
    const float x = static_cast<float>(reference.fInt(80, 120));
    const float y = static_cast<float>(reference.fInt(90, 110));
    const double u = reference.fFloat(0, 1.0f);
    EXPECT_EQ(rect.live->position.x, x);
    EXPECT_EQ(rect.live->position.y, y);
    // The velocity (0, 150) is first turned back by half the spread and then forward by the drawn
    // u. The result is 150 x sin(u - 0.5) and 150 x cos(u - 0.5), so u = 0.5 leaves the direction
    // unchanged and the spread lies evenly on both sides.
    const double x1 = 150 * std::sin(-0.5), y1 = 150 * std::cos(0.5);
    EXPECT_FLOAT_EQ(rect.live->velocity.x, static_cast<float>(x1 * std::cos(u) + y1 * std::sin(u)));
    EXPECT_FLOAT_EQ(rect.live->velocity.y, static_cast<float>(-x1 * std::sin(u) + y1 * std::cos(u)));

    // The distance is drawn evenly from 0 to the radius with no correction for area, so births lie
    // denser near the centre. The angle covers a full turn in radians.
    const float d = reference.fFloat(0, 30);
    const float a = reference.fFloat(0, 6.2831855f);
    EXPECT_FLOAT_EQ(circle.live->position.x, 10 + std::cos(a) * d);
    EXPECT_FLOAT_EQ(circle.live->position.y, 20 + std::sin(a) * d);
    reference.fFloat(0, 1.0f); // the circle's turn
    // Equal states mean that the births made no further draws. One draw more or less would shift
    // everything that comes after it from the same seed.
    EXPECT_EQ(random->state, reference.state);
}

TEST_F(ParticleSystem, SpreadZeroKeepsTheSystemVelocityAndRadiusZeroTheCentre) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    // Births take their velocity from the system, not from the template, whose default is (0, 150,
    // 0).
    system.velocity = KS_VECTOR3(30, -40, 0);
    system.fSetAreaCircle(7, 8, 0);
    system.fSetEmitting();
    system.fEmit(20);
    for (const KS_PARTICLE* p : fLive(system)) {
        EXPECT_EQ(p->velocity, KS_VECTOR3(30, -40, 0));
        EXPECT_FLOAT_EQ(p->position.x, 7);
        EXPECT_FLOAT_EQ(p->position.y, 8);
    }
    // With no area set the births fall on the origin.
    KC_PARTICLE_SYSTEM origin(fDefault(), nullptr);
    origin.fStart();
    EXPECT_EQ(origin.live->position, KS_VECTOR3(0, 0, 0));
}

TEST_F(ParticleSystem, SetPositionMovesTheCentreAndMoveToKeepsTheSize) {
    KC_PARTICLE_SYSTEM circle(fDefault(), nullptr);
    circle.fSetAreaCircle(10, 20, 5);
    circle.fSetPosition(300, 200);
    EXPECT_EQ(circle.left, 300);
    EXPECT_EQ(circle.top, 200);
    EXPECT_EQ(circle.right, 0);
    EXPECT_EQ(circle.radius, 5);

    KC_PARTICLE_SYSTEM rect(fDefault(), nullptr);
    rect.fSetAreaRect(512, 384, 100, 50);
    // Done twice because the new edges are worked out from the old ones: 300 less and plus 50, 200
    // less and plus 25. A second call must not let the size drift.
    for (int i = 0; i < 2; ++i) {
        rect.fSetPosition(300, 200);
        EXPECT_EQ(rect.left, 250);
        EXPECT_EQ(rect.top, 175);
        EXPECT_EQ(rect.right, 350);
        EXPECT_EQ(rect.bottom, 225);
    }
    // The size of 100 by 50 stays, so a centre at the origin puts left at -50 and bottom at 25.
    rect.fMoveTo(0, 0);
    EXPECT_EQ(rect.left, -50);
    EXPECT_EQ(rect.bottom, 25);
    // For a circle only the centre moves; left and top are the point itself, not an edge.
    circle.fMoveTo(1, 2);
    EXPECT_EQ(circle.left, 1);
    EXPECT_EQ(circle.radius, 5);
}

TEST_F(ParticleSystem, BurstBirthsAtItsPointAboveTheMaximumOnlyWhileEmitting) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.maxCount = 3;
    system.fSetAreaRect(512, 384, 100, 50);
    // Emitting is off, so this burst does nothing, and it is not made up for when emitting starts.
    system.fBurst(10, 40, 50);
    EXPECT_EQ(system.liveCount, 0);
    system.fSetEmitting();
    // A burst passes over the maximum: ten are born although maxCount is 3.
    system.fBurst(10, 40, 50);
    EXPECT_EQ(system.liveCount, 10);
    for (const KS_PARTICLE* p : fLive(system)) {
        EXPECT_FLOAT_EQ(p->position.x, 40);
        EXPECT_FLOAT_EQ(p->position.y, 50);
    }
    // The burst borrows the area to place its births at one point, so the rectangle must be back
    // afterwards for the normal births.
    EXPECT_EQ(system.left, 462);
    EXPECT_EQ(system.right, 562);
    EXPECT_EQ(system.radius, 0);
}

TEST_F(ParticleSystem, ExtendedSystemGrowsTheSizeOverTheLife) {
    KC_PARTICLE_SYSTEM_EX system(fDefault(), nullptr);
    system.templ.lifetime = 2;
    system.fStart();
    system.fStop();
    EXPECT_EQ(system.live->size, 4);
    for (int i = 0; i < 4; ++i)
        system.fUpdate();
    // The size goes from 4 to 20 over the 2 s life. After four updates 1 s is gone, half the way:
    // 4 + 16 x 0.5 = 12.
    EXPECT_EQ(system.live->size, 12);
}

TEST_F(ParticleSystem, ExtendedSystemAcceleratesAlongAndAcrossTheMotion) {
    KC_PARTICLE_SYSTEM_EX system(fDefault(), nullptr);
    // Gravity is taken out so that only the two accelerations act on the velocity.
    system.gravity = KS_VECTOR3(0, 0, 0);
    system.velocity = KS_VECTOR3(10, 0, 0);
    system.radialAcceleration = 8;
    system.tangentialAcceleration = 4;
    system.fStart();
    system.fUpdate();
    EXPECT_EQ(system.live->velocity, KS_VECTOR3(12, 1, 0));
    // The radial part adds 8 x 0.25 = 2 along the motion and the tangential part 4 x 0.25 = 1
    // across it. The position moves by the velocity from before that, 10 x 0.25 = 2.5, unlike the
    // plain system, which uses the new one.
    EXPECT_EQ(system.live->position, KS_VECTOR3(2.5f, 0, 0));
}

TEST_F(ParticleSystem, SameSeedRepeatsTheEffect) {
    // Each run seeds the shared generator and builds its own system, so nothing but the seed can
    // make two runs differ.
    auto run = [&](uint32_t seed) {
        random->fSetSeed(seed);
        KC_PARTICLE_SYSTEM_EX system(fDefault(), nullptr);
        system.fSetAreaCircle(512, 384, 60);
        system.spreadAngle = 2.0f;
        system.fSetFrequency(30);
        system.tangentialAcceleration = 20;
        system.fStart();
        kcFRAME_DT = 1.0f / 60.0f;
        for (int i = 0; i < 240; ++i)
            system.fUpdate();
        std::vector<float> out;
        for (const KS_PARTICLE* p : fLive(system))
            out.insert(out.end(), {p->position.x, p->position.y, p->size});
        return out;
    };
    const std::vector<float> first = run(99);
    // Three floats are stored per particle, so this asks for more than ten of them. Without it two
    // empty results would count as equal.
    EXPECT_GT(first.size(), 30u);
    EXPECT_EQ(run(99), first);
    EXPECT_NE(run(100), first);
}

TEST_F(ParticleSystem, CopyHasItsOwnParticlesInTheSameOrder) {
    // Made on the heap so that it can be deleted before the copy is used.
    auto* system = new KC_PARTICLE_SYSTEM_EX(fDefault(), nullptr);
    system->fSetEmitting();
    system->fEmit(5);
    KC_PARTICLE_SYSTEM_EX copy(*system);
    ASSERT_EQ(fLive(copy).size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NE(fLive(copy)[i], fLive(*system)[i]);
        EXPECT_EQ(fLive(copy)[i]->position, fLive(*system)[i]->position);
    }
    // The links must be rebuilt within the copy: its first particle has none before it, and the
    // second points back to the first of the same list.
    EXPECT_EQ(copy.live->previous, nullptr);
    EXPECT_EQ(copy.live->next->previous, copy.live);
    delete system;
    // Runs after the original and its particles are gone, so a link still leading into the old
    // list would be followed here.
    copy.fUpdate();
    EXPECT_EQ(copy.liveCount, 5);
}

TEST_F(ParticleSystem, DrawsTheLiveParticlesAsAdditivePointSprites) {
    KC_PARTICLE_SYSTEM system(fDefault(), nullptr);
    system.fSetEmitting();
    system.fEmit(600);
    ASSERT_EQ(world.render.fBeginFrame(), 1);
    // Clears what starting the frame has recorded, so the counts below belong to this draw alone.
    world.device->draws.clear();
    world.device->states.clear();
    system.fDraw();
    ASSERT_EQ(world.device->draws.size(), 2u); // 512 and 88 in chunks of the point buffer
    EXPECT_EQ(world.device->draws[0].primitives + world.device->draws[1].primitives, 600);
    EXPECT_EQ(world.device->draws[0].stride, 20);
    std::string blend;
    // Keeps the last blend state recorded. Its text ends with the destination factor, and one
    // there means that the sprites add to what is already drawn.
    for (const std::string& s : world.device->states)
        if (s.rfind("blendfunc", 0) == 0) blend = s;
    EXPECT_EQ(blend.substr(blend.rfind(' ') + 1), "one") << blend;
    world.render.fEndFrame();

    // Without live particles no draw call is made, not even an empty one.
    KC_PARTICLE_SYSTEM none(fDefault(), nullptr);
    world.device->draws.clear();
    none.fDraw();
    EXPECT_TRUE(world.device->draws.empty());
}

} // namespace
