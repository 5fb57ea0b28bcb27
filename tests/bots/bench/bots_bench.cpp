// Speed of a bot list pass over many move bots, and of a particle system's update near its maximum.
#include "bots/KC_BOT_LIST.h"
#include "bots/KC_BOT_MOVE.h"
#include "bots/KC_PARTICLE_SYSTEM.h"
#include "core/KC_RANDOM.h"
#include "core/KC_TIMER.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_BotListTick(benchmark::State& state) {
    kcFRAME_DT = 1.0f / 60.0f;
    const int count = static_cast<int>(state.range(0));
    std::vector<KOR::KS_TRANSFORM3> targets(static_cast<size_t>(count));
    KC_BOT_LIST list;
    for (KOR::KS_TRANSFORM3& t : targets)
        list.fPush(KOR::fNewBotMove(&t, 1e9f, 0, 100, 100, 0, 0));
    for (auto _ : state)
        list.fTick();
    list.fDeleteAll();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BotListTick)->Arg(100)->Arg(10000);

// One update of an extended system holding its default maximum of live particles.
void BM_ParticleUpdate(benchmark::State& state) {
    kcFRAME_DT = 1.0f / 60.0f;
    KC_RANDOM random(1);
    KS_TEXTURE texture;
    texture.size = KS_POINT2(16, 16);
    KC_PARTICLE_SYSTEM_EX system(&texture, nullptr);
    system.templ.lifetime = 1e9f;
    system.fSetAreaCircle(512, 384, 100);
    system.spreadAngle = 1.0f;
    system.tangentialAcceleration = 10;
    system.fSetEmitting();
    system.fEmit(system.maxCount);
    for (auto _ : state)
        system.fUpdate();
    state.SetItemsProcessed(state.iterations() * system.liveCount);
}
BENCHMARK(BM_ParticleUpdate);

} // namespace
