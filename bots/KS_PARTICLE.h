// One particle: its first 20 bytes are the renderer's point-sprite vertex (position, size,
// colour); the renderer walks a system's particles through the next link.
#pragma once

#include "core/KS_COLOR.h"
#include "core/KS_VECTOR3.h"

#include <cstddef>
#include <cstdint>

struct KS_PARTICLE {
    KS_VECTOR3 position;
    float size;
    KS_COLOR color;
    float life;     // 1 at birth, falls by frame time / lifetime each update
    float lifetime; // seconds in which life falls by 1
    KS_VECTOR3 velocity;
    uint32_t spare[3]; // copied from the template; nothing reads them
    KS_PARTICLE* next;
    KS_PARTICLE* previous;
};

static_assert(offsetof(KS_PARTICLE, size) == 12 && offsetof(KS_PARTICLE, color) == 16 &&
                  sizeof(KS_VECTOR3) == 12 && sizeof(KS_COLOR) == 4,
              "the first 20 bytes of a particle are a point-sprite vertex");
