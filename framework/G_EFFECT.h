// Effect queues: an effect is a queue of steps, each a bot list whose bots run together; when
// the last bot of the front step has finished, the step's handler runs and the next step begins.
// G_EFFECT_T adds one handler and one element per step; G_EFFECT_LIST owns the running effects,
// updates them once per frame and deletes the finished ones. Steps own their bots. Main thread.
#pragma once

#include "bots/KC_BOT_LIST.h"
#include "framework/G_CALLBACK.h"

#include <deque>
#include <vector>

namespace KOR_GF {

class G_EFFECT_BASE {
public:
    G_EFFECT_BASE() = default;
    // Deletes the bots of the steps that did not run out.
    virtual ~G_EFFECT_BASE();
    G_EFFECT_BASE(const G_EFFECT_BASE&) = delete;
    G_EFFECT_BASE& operator=(const G_EFFECT_BASE&) = delete;

    // Ticks the front step; true when it has no bots left (the step stays). False without steps.
    virtual bool fUpdate();
    virtual void fAddStep();
    // The step that fPush adds bots to: the newest one.
    KC_BOT_LIST& fNewestStep() { return steps.back(); }
    bool fHasSteps() const { return !steps.empty(); }
    int fGetStepCount() const { return static_cast<int>(steps.size()); }

protected:
    std::deque<KC_BOT_LIST> steps; // the front one runs
};

template <class T> class G_EFFECT_T : public G_EFFECT_BASE {
public:
    using HANDLER_FN = void (*)(void* user, T element);

    // A new empty step with its handler and element; push the step's bots into fNewestStep.
    void fAddHandledStep(void* user, HANDLER_FN handler, T element) {
        steps.emplace_back();
        handlers.push_back({user, handler});
        elements.push_back(element);
    }
    // A new empty step with no handler and a null element.
    void fAddStep() override { fAddHandledStep(nullptr, nullptr, T{}); }

    // One frame: ticks the front step; once its last bot has finished the step leaves the queue
    // and its handler runs (it may add steps to this effect or start other effects). True when no
    // step is left.
    bool fUpdate() override {
        if (steps.empty()) return false;
        steps.front().fTick();
        if (!steps.front().fIsEmpty()) return false;
        const G_CALLBACK<HANDLER_FN> handler = handlers.front();
        const T element = elements.front();
        steps.pop_front();
        handlers.pop_front();
        elements.pop_front();
        handler.fCall(element);
        return steps.empty();
    }

private:
    std::deque<G_CALLBACK<HANDLER_FN>> handlers;
    std::deque<T> elements;
};

class G_EFFECT_LIST {
public:
    G_EFFECT_LIST() = default;
    // Deletes the effects still running; their remaining handlers are not called.
    ~G_EFFECT_LIST();
    G_EFFECT_LIST(const G_EFFECT_LIST&) = delete;
    G_EFFECT_LIST& operator=(const G_EFFECT_LIST&) = delete;

    // Takes the effect; null is ignored.
    void fAdd(G_EFFECT_BASE* effect);
    // Every effect once, those added during the pass included; finished ones are deleted.
    void fUpdate();
    int fGetCount() const { return static_cast<int>(effects.size()); }

private:
    std::vector<G_EFFECT_BASE*> effects;
};

} // namespace KOR_GF
