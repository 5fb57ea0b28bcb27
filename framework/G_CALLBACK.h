// Plain callbacks: a (user data, function) pair that windows, confirmations, effect queues and
// the control bar store, and fMemberCallback, which makes such a function out of a member
// function of the object passed as user data. Header only; no state, any thread.
#pragma once

namespace KOR_GF {

// The callback shapes: no argument; an int (a choice 1, 0 or -1, or a widget id); a yes-or-no answer.
using G_CALLBACK_FN = void (*)(void* user);
using G_INT_CALLBACK_FN = void (*)(void* user, int value);
using G_BOOL_CALLBACK_FN = void (*)(void* user, bool answer);

// One registered callback; empty while the function is null. Registering replaces the pair.
template <class FN> struct G_CALLBACK {
    void* user = nullptr;
    FN function = nullptr;

    void fSet(void* userData, FN fn) {
        user = userData;
        function = fn;
    }
    void fClear() { fSet(nullptr, nullptr); }
    bool fIsSet() const { return function != nullptr; }
    // Calls the function when set. The pair is read before the call, so the callback may clear,
    // replace or destroy the record that holds it.
    template <class... ARGS> void fCall(ARGS... args) const {
        const FN fn = function;
        void* const data = user;
        if (fn) fn(data, args...);
    }
};

// An ordinary function of a callback's shape that calls MEMBER on the user data taken as a T:
//   window->fSetEventCallback(2, gameplay, &fMemberCallback<G_GAMEPLAY, &G_GAMEPLAY::fPause>);
// The argument types follow from the function pointer type it is assigned to. A virtual member
// runs the override of the object's dynamic class. The user data must point to a T (convert a
// derived object to T* before it is stored as void*).
template <class T, auto MEMBER, class... ARGS> void fMemberCallback(void* user, ARGS... args) {
    (static_cast<T*>(user)->*MEMBER)(args...);
}

} // namespace KOR_GF
