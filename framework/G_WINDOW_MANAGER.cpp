// Window manager: building from the scenes list, opening by name, layer order, modality and passes.
#include "framework/G_WINDOW_MANAGER.h"

#include <algorithm>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "core/KC_XML_RESOURCE.h"

using KOR_GF::G_WINDOW;

// Keeps two lists of the same pointers: `all` owns the windows, `open` holds the shown ones. fAdd
// fills `all`, fShow puts a window into `open`, and hiding merely asks the window, whose entry
// stays until fUpdate gets UPDATE_CLOSED from it. The draw, input and update passes note their
// thread, which tells fShow whether to run the activation walk itself or leave it to fUpdate. The
// destructor deletes through `all` and takes no lock, so no other thread may still be using the
// manager.
G_WINDOW_MANAGER::~G_WINDOW_MANAGER() {
    for (G_WINDOW* window : all)
        delete window;
}

bool G_WINDOW_MANAGER::fLoadFromFile(const std::string& name) {
    const KC_XML_RESOURCE scenes(name);
    if (!scenes) return false;
    for (pugi::xml_node entry : scenes.fRoot().children()) {
        pugi::xml_attribute file = entry.attribute("file");
        if (!file) continue;
        const KC_XML_RESOURCE document(file.value());
        // fAdd drops a null answer, so a file whose type the factory does not know costs its own
        // window and the loop goes on.
        if (document && factory != nullptr) fAdd(factory(document.fDocument()));
    }
    return true;
}

void G_WINDOW_MANAGER::fAdd(G_WINDOW* window) {
    if (window == nullptr) return;
    std::lock_guard<std::recursive_mutex> hold(lock);
    all.push_back(window);
}

// Takes no lock, so the caller must hold it. The first match wins when names repeat: the window
// added earliest in `all`, the topmost one in `open`.
G_WINDOW* G_WINDOW_MANAGER::fFindIn(const std::vector<G_WINDOW*>& list, const std::string& name) const {
    for (G_WINDOW* window : list)
        if (window->fGetName() == name) return window;
    return nullptr;
}

G_WINDOW* G_WINDOW_MANAGER::fFind(const std::string& name) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return fFindIn(all, name);
}

G_WINDOW* G_WINDOW_MANAGER::fFindOpen(const std::string& name) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return fFindIn(open, name);
}

void G_WINDOW_MANAGER::fRemoveOpen(G_WINDOW* window) {
    open.erase(std::remove(open.begin(), open.end(), window), open.end());
}

G_WINDOW* G_WINDOW_MANAGER::fShow(const std::string& name, bool immediate) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    G_WINDOW* window = fFindIn(all, name);
    if (window == nullptr || window->fIsShown()) return window;
    // Loads under the lock, so passes on another thread wait until the load is done.
    if (!window->fIsLoaded()) window->fLoad();
    // A window shown again before the pass that removes it is still listed: it moves to the top
    // instead of being listed, updated and drawn twice.
    fRemoveOpen(window);
    // The front place and the stable sort below together put the window above its equals: with
    // open layers 5, 3, 3, a new window of layer 3 goes in first and ends up second, behind the 5
    // and before the older 3s.
    open.insert(open.begin(), window);
    if (window->fIsModal()) {
        if (fOffPassThread())
            activationPending = true;
        else
            fUpdateActivation();
    }
    window->fShow(immediate);
    fSortByLayer();
    return window;
}

G_WINDOW* G_WINDOW_MANAGER::fHide(const std::string& name, bool immediate) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    G_WINDOW* window = fFindIn(open, name);
    if (window != nullptr) window->fHide(immediate);
    return window;
}

void G_WINDOW_MANAGER::fHideAll() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    const std::vector<G_WINDOW*> pass = open;
    for (G_WINDOW* window : pass)
        window->fHide(false);
}

G_WINDOW* G_WINDOW_MANAGER::fLoadWindow(const std::string& name) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    G_WINDOW* window = fFindIn(all, name);
    if (window != nullptr) window->fLoad();
    return window;
}

G_WINDOW* G_WINDOW_MANAGER::fUnloadWindow(const std::string& name) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    G_WINDOW* window = fFindIn(all, name);
    if (window != nullptr) window->fUnload(false);
    return window;
}

void G_WINDOW_MANAGER::fUnloadAll(bool force) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    for (G_WINDOW* window : all)
        if (window->fIsLoaded()) window->fUnload(force);
    // Comes after the loop, so that resources held by nothing but the unloaded windows can count
    // as unused.
    if (kcRESOURCES != nullptr) kcRESOURCES->fUnloadUnused();
}

void G_WINDOW_MANAGER::fRefreshAll() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    for (G_WINDOW* window : all)
        window->fRefresh();
}

void G_WINDOW_MANAGER::fNotify(const std::string& name, int32_t a, int32_t b) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    if (G_WINDOW* window = fFindIn(all, name)) window->fOnNotify(a, b);
}

bool G_WINDOW_MANAGER::fOffPassThread() const {
    // A default id means that no pass has run yet; every thread then counts as the right one and
    // fShow activates at once. Relaxed order is enough because the id is written and read here
    // under the manager's lock.
    const std::thread::id passes = passThread.load(std::memory_order_relaxed);
    return passes != std::thread::id() && passes != std::this_thread::get_id();
}

void G_WINDOW_MANAGER::fDraw() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    fNotePassThread();
    const std::vector<G_WINDOW*> pass = open;
    // Walks backwards so that the top window is painted last, over the others.
    for (auto it = pass.rbegin(); it != pass.rend(); ++it)
        (*it)->fDraw();
}

template <class PASS> bool G_WINDOW_MANAGER::fInputPass(PASS pass) {
    std::lock_guard<std::recursive_mutex> hold(lock);
    fNotePassThread();
    // A window that a callback removes from `open` during the pass may still be visited through
    // the copy. Its pointer stays good, since windows are deleted in the manager's destructor and
    // not on closing.
    const std::vector<G_WINDOW*> windows = open;
    for (G_WINDOW* window : windows) {
        if (pass(window)) return true;
        // A modal window that does not answer still blocks those below it: with A, modal B and C
        // from the top, C is not asked and the result is false.
        if (window->fIsModal()) return false;
    }
    return false;
}

bool G_WINDOW_MANAGER::fOnMouseMove() {
    return fInputPass([](G_WINDOW* w) { return static_cast<bool>(w->fOnMouseMove()); });
}

bool G_WINDOW_MANAGER::fOnMouseDown(int32_t button) {
    return fInputPass([button](G_WINDOW* w) { return static_cast<bool>(w->fOnMouseDown(button)); });
}

bool G_WINDOW_MANAGER::fOnMouseUp(int32_t button) {
    return fInputPass([button](G_WINDOW* w) { return static_cast<bool>(w->fOnMouseUp(button)); });
}

void G_WINDOW_MANAGER::fUpdate() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    fNotePassThread();
    if (activationPending) {
        activationPending = false;
        fUpdateActivation();
    }
    const std::vector<G_WINDOW*> pass = open;
    for (G_WINDOW* window : pass) {
        const int32_t answer = window->fUpdate();
        if (answer == G_WINDOW::UPDATE_CLOSED) {
            // The removal must come before the activation walk, or the closed modal window would
            // still cover those below it. The windows below get their update in the next pass, so
            // two that close together leave the list one pass apart.
            fRemoveOpen(window);
            if (window->fIsModal()) fUpdateActivation();
            return;
        }
        if (answer == 1) return;
    }
}

void G_WINDOW_MANAGER::fUpdateActivation() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    const std::vector<G_WINDOW*> pass = open;
    bool covered = false;
    for (G_WINDOW* window : pass) {
        if (covered) {
            window->fDeactivate();
            continue;
        }
        window->fActivate();
        // Set after the window's own activation, so a modal window is active itself and covers
        // just those below: with A, modal B and C from the top, A and B are activated and C is
        // deactivated.
        covered = window->fIsModal();
    }
}

void G_WINDOW_MANAGER::fSortByLayer() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    std::stable_sort(open.begin(), open.end(), fLayerGreater);
}

bool G_WINDOW_MANAGER::fLayerGreater(const G_WINDOW* a, const G_WINDOW* b) {
    // Strictly greater, as the sort requires: two windows of one layer compare false both ways and
    // so keep their order.
    return a->fGetLayer() > b->fGetLayer();
}

std::vector<G_WINDOW*> G_WINDOW_MANAGER::fGetOpenWindows() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return open;
}

std::vector<G_WINDOW*> G_WINDOW_MANAGER::fGetAllWindows() {
    std::lock_guard<std::recursive_mutex> hold(lock);
    return all;
}
