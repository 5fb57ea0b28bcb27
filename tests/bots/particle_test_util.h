// Test helpers for particles: a renderer on the null device, a seeded random generator and the
// quarter-second frame time.
#pragma once

#include "bots/KC_PARTICLE_SYSTEM.h"
#include "core/KC_RANDOM.h"
#include "core/KC_RENDER.h"
#include "core/KC_TIMER.h"
#include "platform/pf_null_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class PARTICLE_TEST : public ::testing::Test {
protected:
    void SetUp() override {
        kcFRAME_DT = 0.25f;
        auto owned = std::make_unique<pf::NullDevice>();
        device = owned.get();
        render = std::make_unique<KC_RENDER>(std::move(owned));
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
        random = std::make_unique<KC_RANDOM>(1234);
    }

    KS_TEXTURE* fDefault() const { return render->fGetDefaultTexture(); }

    static std::vector<const KS_PARTICLE*> fLive(const KOR::KC_PARTICLE_SYSTEM& system) {
        std::vector<const KS_PARTICLE*> out;
        for (const KS_PARTICLE* p = system.live; p; p = p->next)
            out.push_back(p);
        return out;
    }

    pf::NullDevice* device = nullptr;
    std::unique_ptr<KC_RENDER> render;
    std::unique_ptr<KC_RANDOM> random;
};
