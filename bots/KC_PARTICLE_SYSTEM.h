// Point-sprite particle emitter: births particles from a rectangle or circle at a fixed rate, ages
// them through three key colours under gravity and hands the live list to the renderer.
#pragma once

#include "bots/KS_PARTICLE.h"
#include "core/KC_RENDER.h"
#include "core/KS_COLOR.h"
#include "core/KS_TRANSFORM3.h"
#include "core/KS_VECTOR3.h"

#include <cstdint>

namespace KOR {

class KC_PARTICLE_SYSTEM {
public:
    static constexpr int32_t DEFAULT_MAX_COUNT = 8096;
    // Blending, additive, filter 1 / textured, point sprites.
    static constexpr uint32_t DEFAULT_KEY = 0x3416;

    // Everything zero: no texture, no particles, a cleared key, an opaque white template colour.
    KC_PARTICLE_SYSTEM();
    // The defaults of an emitter; without a template the particle template is made from them.
    KC_PARTICLE_SYSTEM(KS_TEXTURE* texture, const KS_PARTICLE* templateParticle);
    // Copies every parameter and each live particle in order; the dead list starts empty.
    KC_PARTICLE_SYSTEM(const KC_PARTICLE_SYSTEM& other);
    KC_PARTICLE_SYSTEM& operator=(const KC_PARTICLE_SYSTEM&) = delete;
    virtual ~KC_PARTICLE_SYSTEM();

    // One frame: ages and moves the live particles, births at most one, frees the dead.
    virtual void fUpdate();
    virtual void fOnBirth(KS_PARTICLE* particle) {}
    virtual void fOnUpdate(KS_PARTICLE* particle) {}

    void fDraw();
    void fStart();
    void fSetEmitting() { emitting = 1; }
    void fStop() { emitting = 0; }
    // Emits for the time (0.1 s when it is 0 or less).
    void fEmitFor(float time);
    void fSetFrequency(float perSecond);
    void fSetAreaRect(float x, float y, float w, float h);
    void fSetAreaCircle(float x, float y, float r);
    // Moves the area so that its centre is (x, y), keeping its size.
    void fSetPosition(float x, float y);
    // Rebuilds the area around (x, y) with the same size or radius.
    void fMoveTo(float x, float y);
    void fSetTexture(KS_TEXTURE* newTexture);
    void fSetParent(KS_TRANSFORM3* transform) { parent = transform; }
    KS_TRANSFORM3* fGetParent() const { return parent; }
    // n births while emitting, with no maximum check.
    void fEmit(int32_t n);
    // n births at exactly (x, y) while emitting; the area stays as it was.
    void fBurst(int32_t n, int32_t x, int32_t y);
    void fClearLive();
    void fClearDead();
    void fClear();

    // The centre of the area: (left, top) for a circle, the middle of a rectangle.
    float fCenterX() const { return right == 0.0f ? left : (left + right) / 2.0f; }
    float fCenterY() const { return right == 0.0f ? top : (top + bottom) / 2.0f; }

    int32_t liveCount = 0;
    int32_t maxCount = 0;
    KS_VECTOR3 gravity;
    KS_VECTOR3 velocity;
    float spreadAngle = 0.0f; // radians
    KS_COLOR4F startColor;
    KS_COLOR4F averColor;
    KS_COLOR4F endColor;
    KS_RENDER_STATE key;
    KS_PARTICLE templ{};
    KS_PARTICLE* live = nullptr;
    KS_PARTICLE* dead = nullptr;
    KS_TRANSFORM3* parent = nullptr; // not owned
    float emitTimeLeft = 0.0f;       // 0: no limit
    uint8_t emitting = 0;
    float frequency = 0.0f; // births per second
    float period = 0.0f;
    float accumulator = 0.0f;      // seconds since the last birth
    KS_TEXTURE* texture = nullptr; // not owned
    int32_t textureHeight = 0;
    // A rectangle (left, top, right, bottom, radius 0) or a circle (centre in left and top,
    // right and bottom 0, radius); a rectangle exactly when right is not 0.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float radius = 0.0f;

private:
    void fBirth();
};

} // namespace KOR

// Adds a size that grows from a start to an end size over each particle's life and accelerations
// along and across each particle's direction of motion.
class KC_PARTICLE_SYSTEM_EX : public KOR::KC_PARTICLE_SYSTEM {
public:
    KC_PARTICLE_SYSTEM_EX(KS_TEXTURE* texture, const KS_PARTICLE* templateParticle);
    KC_PARTICLE_SYSTEM_EX(const KC_PARTICLE_SYSTEM_EX&) = default;

    void fOnBirth(KS_PARTICLE* particle) override;
    void fOnUpdate(KS_PARTICLE* particle) override;

    float startSize = 4.0f;
    float endSize = 20.0f;
    float tangentialAcceleration = 0.0f;
    float radialAcceleration = 0.0f;
};
