// Test helpers for particles: the engine world over an empty scratch Resources folder of its own
// on the quarter-second frame time, and a seeded random generator.
#pragma once

#include "bots/KC_PARTICLE_SYSTEM.h"
#include "core/KC_RANDOM.h"
#include "tests/support/engine_world.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class PARTICLE_TEST : public ::testing::Test {
protected:
    KS_TEXTURE* fDefault() const { return world.fDefault(); }

    static std::vector<const KS_PARTICLE*> fLive(const KOR::KC_PARTICLE_SYSTEM& system) {
        std::vector<const KS_PARTICLE*> out;
        for (const KS_PARTICLE* p = system.live; p; p = p->next)
            out.push_back(p);
        return out;
    }

    ScratchFolder folder;
    ENGINE_WORLD world{{.resources = folder.path(), .frameTime = 0.25f}};
    std::unique_ptr<KC_RANDOM> random = std::make_unique<KC_RANDOM>(1234);
};
