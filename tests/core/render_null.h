// Test helpers: a renderer on the recording null device, its batch buffers and a particle record.
#pragma once

#include "core/KC_RENDER.h"
#include "platform/pf_null_device.h"

#include <gtest/gtest.h>

#include <memory>

struct NullRenderTest : ::testing::Test {
    pf::NullDevice* device = nullptr;
    std::unique_ptr<KC_RENDER> render;

    void SetUp() override {
        auto owned = std::make_unique<pf::NullDevice>();
        device = owned.get();
        render = std::make_unique<KC_RENDER>(std::move(owned));
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
        device->clearLog();
    }

    const KS_VERTEX* fVertices() const {
        return reinterpret_cast<const KS_VERTEX*>(
            static_cast<pf::NullBuffer*>(render->vertexBuffer)->bytes.data());
    }
    const uint16_t* fIndices() const {
        return reinterpret_cast<const uint16_t*>(
            static_cast<pf::NullBuffer*>(render->indexBuffer)->bytes.data());
    }
};

// A particle as the particle systems lay it out: the point-sprite vertex first, linked by next.
struct TestParticle {
    KS_POINT_VERTEX point;
    float life, lifetime, vx, vy, vz;
    uint32_t spare[3];
    TestParticle* next;
    TestParticle* previous;
};

// A particle system's key: blending, additive, filter code 1, textured, point sprites.
inline KS_RENDER_STATE fParticleKey() {
    KS_RENDER_STATE key;
    key.fSetBlending(true);
    key.fSetAdditive(true);
    key.fSetFilter(1);
    key.fSetTextured(true);
    key.fSetPrimitive(3);
    return key;
}
