// Window manager: owns every window built from the scenes list, keeps the open ones ordered by
// layer (top first) and hands them input, updates and drawing with modality applied.
// During loading the loader thread builds, loads, refreshes and opens windows while the main thread
// updates and draws the open list, so every operation holds the manager's lock; the lock is
// recursive, so window hooks and callbacks may call the manager from inside its passes; they run
// under it, so they must not wait for a thread that uses the manager. A caller that uses a window
// it found on another thread than the main one holds fLock() meanwhile. Activation runs a window's
// mouse pass, which reads the main thread's input object, so a modal window opened on another
// thread than the one that runs the passes is activated by the next update pass.
// Passes walk a copy of the open list, so callbacks may open, close, re-show or unload windows,
// the calling window included.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "framework/G_WINDOW.h"

// Builds the window class that the parsed window file names, or answers null.
using G_WINDOW_FACTORY = KOR_GF::G_WINDOW* (*)(pugi::xml_document* document);

class G_WINDOW_MANAGER {
public:
    explicit G_WINDOW_MANAGER(G_WINDOW_FACTORY factory) : factory(factory) {}
    // Deletes every window.
    ~G_WINDOW_MANAGER();
    G_WINDOW_MANAGER(const G_WINDOW_MANAGER&) = delete;
    G_WINDOW_MANAGER& operator=(const G_WINDOW_MANAGER&) = delete;

    // Builds a window of every child of the scenes list's root that names a window file in its
    // "file" attribute; false without the scenes list. The windows are built outside the lock.
    bool fLoadFromFile(const std::string& name);
    // Adds a window that the caller built; the manager owns it from then on.
    void fAdd(KOR_GF::G_WINDOW* window);

    KOR_GF::G_WINDOW* fFind(const std::string& name);
    // The window of that name when it is a T (a window class or a base another window class
    // has), else null; also null when no window has the name.
    template <class T> T* fFind(const std::string& name) { return dynamic_cast<T*>(fFind(name)); }
    KOR_GF::G_WINDOW* fFindOpen(const std::string& name);
    bool fIsOpen(const std::string& name) { return fFindOpen(name) != nullptr; }
    // Opens the window (loading it first when needed) above the open windows of its layer; an
    // already shown window is returned unchanged. Null when no window has the name. A modal
    // window runs the activation walk before it shows (on another thread than the passes': at the
    // next update pass).
    KOR_GF::G_WINDOW* fShow(const std::string& name, bool immediate = false);
    // fShow, answering the window when it is a T; a window of another kind opens all the same and
    // null is answered.
    template <class T> T* fShow(const std::string& name, bool immediate = false) {
        return dynamic_cast<T*>(fShow(name, immediate));
    }
    // Hides the open window of that name; null when it is not open.
    KOR_GF::G_WINDOW* fHide(const std::string& name, bool immediate = false);
    void fHideAll();
    KOR_GF::G_WINDOW* fLoadWindow(const std::string& name);
    KOR_GF::G_WINDOW* fUnloadWindow(const std::string& name);
    // Unloads every loaded window, then whatever the repository holds unused.
    void fUnloadAll(bool force);
    void fRefreshAll();
    void fNotify(const std::string& name, int32_t a, int32_t b);

    // The open windows from the bottom to the top.
    void fDraw();
    // Input passes from the top: they stop at the first window that answers and after a modal
    // window. True when a window answered.
    bool fOnMouseMove();
    bool fOnMouseDown(int32_t button);
    bool fOnMouseUp(int32_t button);
    // Updates the open windows from the top; the first that has closed leaves the open list and
    // ends the pass, and so does an answer of 1.
    void fUpdate();
    // Activates the open windows from the top down to the first modal one, deactivates the rest.
    void fUpdateActivation();
    // Stable: windows of one layer keep their order, whatever their number.
    void fSortByLayer();
    static bool fLayerGreater(const KOR_GF::G_WINDOW* a, const KOR_GF::G_WINDOW* b);

    // Holds the manager for several calls in a row.
    std::unique_lock<std::recursive_mutex> fLock() { return std::unique_lock<std::recursive_mutex>(lock); }
    // Copies of the lists, top first for the open one.
    std::vector<KOR_GF::G_WINDOW*> fGetOpenWindows();
    std::vector<KOR_GF::G_WINDOW*> fGetAllWindows();

private:
    template <class PASS> bool fInputPass(PASS pass);
    KOR_GF::G_WINDOW* fFindIn(const std::vector<KOR_GF::G_WINDOW*>& list, const std::string& name) const;
    void fRemoveOpen(KOR_GF::G_WINDOW* window);
    void fNotePassThread() { passThread.store(std::this_thread::get_id(), std::memory_order_relaxed); }
    bool fOffPassThread() const;

    std::recursive_mutex lock;
    std::vector<KOR_GF::G_WINDOW*> open; // not owned; top first
    std::vector<KOR_GF::G_WINDOW*> all;  // owned, in the order of the scenes list
    G_WINDOW_FACTORY factory;
    std::atomic<std::thread::id> passThread{}; // of the update, draw and input passes; none before
    bool activationPending = false;
};
