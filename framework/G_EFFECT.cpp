// Effect queues: the base step queue and the list of running effects.
#include "framework/G_EFFECT.h"

namespace KOR_GF {

G_EFFECT_BASE::~G_EFFECT_BASE() {
    for (KC_BOT_LIST& step : steps)
        step.fDeleteAll();
}

bool G_EFFECT_BASE::fUpdate() {
    if (steps.empty()) return false;
    steps.front().fTick();
    return steps.front().fIsEmpty();
}

void G_EFFECT_BASE::fAddStep() {
    steps.emplace_back();
}

G_EFFECT_LIST::~G_EFFECT_LIST() {
    for (G_EFFECT_BASE* effect : effects)
        delete effect;
}

void G_EFFECT_LIST::fAdd(G_EFFECT_BASE* effect) {
    if (effect != nullptr) effects.push_back(effect);
}

void G_EFFECT_LIST::fUpdate() {
    // By index: a handler may append effects, which get their first update in this pass.
    for (size_t i = 0; i < effects.size();) {
        G_EFFECT_BASE* effect = effects[i];
        if (effect->fUpdate()) {
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
            delete effect;
        } else {
            ++i;
        }
    }
}

} // namespace KOR_GF
