// Point-sprite particle emitter.
#include "bots/KC_PARTICLE_SYSTEM.h"

#include "core/KC_RANDOM.h"
#include "core/KC_TIMER.h"

#include <cmath>

namespace KOR {

namespace {

// Runs an emitter on two doubly linked lists of heap particles that the system owns, live and
// dead. fBirth clones the template, places and aims the clone, passes it to fOnBirth and links it
// at the head of the live list. fUpdate ages, colours and moves the live particles, passes them to
// fOnUpdate, shifts expired ones to the dead list and frees that list before it returns. fDraw
// hands the live list to the renderer. The derived class works through the two hooks alone, and
// liveCount has to follow each link and unlink because the birth limit is checked against it.
void fFreeList(KS_PARTICLE*& head) {
    while (head) {
        KS_PARTICLE* next = head->next;
        delete head;
        head = next;
    }
}

} // namespace

// The maximum is 0 here, so fUpdate and fStart birth nothing until it is raised.
KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM() {
    templ.color = KS_COLOR(0xFFFFFFFFu);
}

// The texture is read for its height, so it must not be null. The area is left as a circle of
// radius 0 at the origin.
KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(KS_TEXTURE* texture, const KS_PARTICLE* templateParticle)
    : maxCount(DEFAULT_MAX_COUNT), gravity(0.0f, 140.0f, 0.0f), velocity(0.0f, 150.0f, 0.0f),
      startColor(1.0f, 1.0f, 1.0f, 1.0f), averColor(0.0f, 1.0f, 0.0f, 1.0f),
      endColor(KS_COLOR4F(0x88FFF700u)), key(DEFAULT_KEY), frequency(1.0f), period(1.0f), texture(texture),
      textureHeight(texture->size.y) {
    // A given template is taken whole, so its life and lifetime must already be usable: fUpdate
    // divides by the lifetime. Its colour and its x and y of position and velocity are replaced at
    // each birth.
    if (templateParticle) {
        templ = *templateParticle;
        return;
    }
    templ.size = static_cast<float>(textureHeight);
    templ.color = KS_COLOR(startColor.fToArgb());
    templ.life = 1.0f;
    templ.lifetime = 2.0f;
    templ.velocity = velocity;
}

KC_PARTICLE_SYSTEM::KC_PARTICLE_SYSTEM(const KC_PARTICLE_SYSTEM& o)
    : liveCount(o.liveCount), maxCount(o.maxCount), gravity(o.gravity), velocity(o.velocity),
      spreadAngle(o.spreadAngle), startColor(o.startColor), averColor(o.averColor), endColor(o.endColor),
      key(o.key), templ(o.templ), parent(o.parent), emitTimeLeft(o.emitTimeLeft), emitting(o.emitting),
      frequency(o.frequency), period(o.period), accumulator(o.accumulator), texture(o.texture),
      textureHeight(o.textureHeight), left(o.left), top(o.top), right(o.right), bottom(o.bottom),
      radius(o.radius) {
    // The nodes are cloned so that each system can free its own; texture and parent stay shared.
    // While there is no tail, the assignment below sets the list head instead of a next link.
    KS_PARTICLE* tail = nullptr;
    for (const KS_PARTICLE* p = o.live; p; p = p->next) {
        auto* copy = new KS_PARTICLE(*p);
        copy->previous = tail;
        // The clone still points into the source's list, so the link is cut until the next clone
        // is attached.
        copy->next = nullptr;
        (tail ? tail->next : live) = copy;
        tail = copy;
    }
}

KC_PARTICLE_SYSTEM::~KC_PARTICLE_SYSTEM() {
    fClear();
}

void KC_PARTICLE_SYSTEM::fBirth() {
    auto* p = new KS_PARTICLE(templ);
    p->color = KS_COLOR(startColor.fToArgb());
    KC_RANDOM& random = *kcRANDOM_CURRENT;
    if (right != 0.0f) {
        // Whole pixels: x is drawn before y.
        p->position.x =
            static_cast<float>(random.fInt(static_cast<int32_t>(left), static_cast<int32_t>(right)));
        p->position.y =
            static_cast<float>(random.fInt(static_cast<int32_t>(top), static_cast<int32_t>(bottom)));
    } else {
        // The distance is drawn evenly, not the area, so births crowd towards the centre: about
        // half land within half the radius. A radius of 0 gives the centre itself.
        const float d = random.fFloat(0.0f, radius);
        const float a = random.fFloat(0.0f, 6.2831855f);
        p->position.x = left + std::cos(a) * d;
        p->position.y = top + std::sin(a) * d;
    }
    // Turn the system velocity by +spread/2, then back by a random share of the spread.
    const double h = spreadAngle / 2.0;
    const double x1 = velocity.x * std::cos(h) + velocity.y * std::sin(-h);
    const double y1 = velocity.x * std::sin(h) + velocity.y * std::cos(h);
    // With velocity (0, 150) and a spread of pi/2, the first turn gives about (-106, 106). A draw
    // of 0 keeps that, pi/4 gives (0, 150) and pi/2 gives (106, 106), so the fan is centred on the
    // system velocity.
    const double u = random.fFloat(0.0f, spreadAngle);
    p->velocity.x = static_cast<float>(x1 * std::cos(u) + y1 * std::sin(u));
    p->velocity.y = static_cast<float>(-x1 * std::sin(u) + y1 * std::cos(u));
    // The hook runs before the particle is linked and counted, with its links still those of the
    // template.
    fOnBirth(p);
    p->previous = nullptr;
    p->next = live;
    if (live) live->previous = p;
    live = p;
    ++liveCount;
}

void KC_PARTICLE_SYSTEM::fUpdate() {
    const float dt = kcFRAME_DT;
    for (KS_PARTICLE* p = live; p;) {
        // Saved first, because moving the particle to the dead list overwrites its next link.
        KS_PARTICLE* next = p->next;
        // Tested before ageing, so a particle whose life drops below 0 in this update stays in the
        // list, and can be drawn, until the next one.
        if (p->life < 0.0f) {
            (p->previous ? p->previous->next : live) = next;
            if (next) next->previous = p->previous;
            --liveCount;
            p->previous = nullptr;
            p->next = dead;
            if (dead) dead->previous = p;
            dead = p;
        } else {
            p->life -= dt / p->lifetime;
            // Life 0.75 is halfway from the start to the middle colour, 0.25 halfway from the
            // middle to the end colour. At 0.5 both formulas give the middle colour, so there is
            // no jump.
            const KS_COLOR4F color = p->life > 0.5f
                                         ? startColor + (averColor - startColor) * (2.0f * (1.0f - p->life))
                                         : averColor + (endColor - averColor) * (1.0f - 2.0f * p->life);
            p->color = KS_COLOR(color.fToArgb());
            // Velocity changes before position, so this frame's gravity already counts in this
            // frame's move; what fOnUpdate adds to the velocity moves the particle from the next
            // frame on.
            p->velocity += gravity * dt;
            p->position += p->velocity * dt;
            fOnUpdate(p);
        }
        p = next;
    }
    // Time also gathers while emission is stopped or the system is full, so a birth can follow at
    // once when that ends. A birth restarts the count from 0: with frames of 0.04 s and a period
    // of 0.1 s, every third frame births one.
    accumulator += dt;
    if (emitting && liveCount < maxCount && accumulator >= period) {
        fBirth();
        accumulator = 0.0f;
    }
    fClearDead();
    // Exactly 0 means no limit, so the expired timer is set back to 0 after emission is switched
    // off. Live particles play out their lives.
    if (emitTimeLeft != 0.0f) {
        emitTimeLeft -= dt;
        if (emitTimeLeft <= 0.0f) {
            emitting = 0;
            emitTimeLeft = 0.0f;
        }
    }
}

void KC_PARTICLE_SYSTEM::fDraw() {
    const KS_TRANSFORM3 world = parent ? parent->fGetWorld() : KS_TRANSFORM3();
    kcRENDER_LIVE->fSetTransform(world);
    kcRENDER_LIVE->fDrawPointSprites(live, texture, key);
}

void KC_PARTICLE_SYSTEM::fStart() {
    emitting = 1;
    // If the system is full now, the full period lets the first update with room birth a particle
    // without a wait.
    accumulator = period;
    if (liveCount < maxCount) {
        fBirth(); // counts the particle once
        accumulator = 0.0f;
    }
}

void KC_PARTICLE_SYSTEM::fEmitFor(float time) {
    // A stored 0 would mean emission without end, hence the small positive time.
    emitTimeLeft = time <= 0.0f ? 0.1f : time;
    emitting = 1;
}

void KC_PARTICLE_SYSTEM::fSetFrequency(float perSecond) {
    frequency = perSecond;
    // A frequency of 0 makes the period infinite, which the accumulator does not reach, so timed
    // births stop.
    period = 1.0f / perSecond;
}

void KC_PARTICLE_SYSTEM::fSetAreaRect(float x, float y, float w, float h) {
    left = x - w / 2.0f;
    top = y - h / 2.0f;
    right = x + w / 2.0f;
    bottom = y + h / 2.0f;
    radius = 0.0f;
}

void KC_PARTICLE_SYSTEM::fSetAreaCircle(float x, float y, float r) {
    left = x;
    top = y;
    right = 0.0f;
    bottom = 0.0f;
    radius = r;
}

void KC_PARTICLE_SYSTEM::fSetPosition(float x, float y) {
    // Both offsets are taken before any edge moves, since the centre is computed from the edges. A
    // circle's zero right and bottom stay 0, as they mark it as a circle.
    const float dx = x - fCenterX();
    const float dy = y - fCenterY();
    left += dx;
    top += dy;
    if (right != 0.0f) right += dx;
    if (bottom != 0.0f) bottom += dy;
}

void KC_PARTICLE_SYSTEM::fMoveTo(float x, float y) {
    if (right != 0.0f && bottom != 0.0f)
        fSetAreaRect(x, y, right - left, bottom - top);
    else
        fSetAreaCircle(x, y, radius);
}

void KC_PARTICLE_SYSTEM::fSetTexture(KS_TEXTURE* newTexture) {
    texture = newTexture;
    textureHeight = newTexture->size.y;
}

void KC_PARTICLE_SYSTEM::fEmit(int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        if (emitting) fBirth();
}

void KC_PARTICLE_SYSTEM::fBurst(int32_t n, int32_t x, int32_t y) {
    // The area is swapped for a circle of radius 0 during the births and then put back; the
    // direction spread still applies.
    const float area[5] = {left, top, right, bottom, radius};
    fSetAreaCircle(static_cast<float>(x), static_cast<float>(y), 0.0f);
    fEmit(n);
    left = area[0], top = area[1], right = area[2], bottom = area[3], radius = area[4];
}

void KC_PARTICLE_SYSTEM::fClearLive() {
    fFreeList(live);
    liveCount = 0;
}

void KC_PARTICLE_SYSTEM::fClearDead() {
    fFreeList(dead);
}

void KC_PARTICLE_SYSTEM::fClear() {
    fClearLive();
    fClearDead();
}

} // namespace KOR

KC_PARTICLE_SYSTEM_EX::KC_PARTICLE_SYSTEM_EX(KS_TEXTURE* texture, const KS_PARTICLE* templateParticle)
    : KC_PARTICLE_SYSTEM(texture, templateParticle) {}

void KC_PARTICLE_SYSTEM_EX::fOnBirth(KS_PARTICLE* particle) {
    // Replaces the template's size, including the texture height set by the base constructor.
    particle->size = startSize;
}

void KC_PARTICLE_SYSTEM_EX::fOnUpdate(KS_PARTICLE* p) {
    const float dt = kcFRAME_DT;
    // The steps add up to the whole difference over one lifetime: from 4 to 20 in 2 s, a frame of
    // 0.1 s adds 0.8.
    p->size += (endSize - startSize) * dt / p->lifetime;
    // The direction is taken once, so the radial push does not turn the axis used for the
    // tangential one.
    KS_VECTOR3 n = p->velocity;
    n.fNormalize();
    p->velocity += n * radialAcceleration * dt;
    p->velocity += n.fPerpXY() * tangentialAcceleration * dt;
}
