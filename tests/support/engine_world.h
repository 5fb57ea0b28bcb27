// Test helper: the engine a test runs on. A renderer on the recording null device (or, for a
// drawing test, on a window of the private display), an input object and a repository that
// mounts the folders and packs it is given under the Resources folder it is given. It publishes
// them in the engine's globals (the file system's Resources folder, kcRESOURCES,
// kcEVENT_RELEASE_RESOURCE with the service's handler, kcFRAME_DT, kcWINDOW for a window, on
// request kcRENDER, kcTIMER and kcGAME as the service's init leaves them, and the working folder)
// and, when it goes, puts every global it touched back as it found it, after its objects are
// gone. The world owns everything it makes. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "platform/pf_null_device.h"

// A folder or pack of the Resources folder and its password ("" for none).
struct KS_TEST_MOUNT {
    std::string name;
    std::string password;
};

struct ENGINE_SETUP {
    // The Resources folder; the repository's "" mount lists it.
    std::string resources = "";
    // Mounted in this order.
    std::vector<KS_TEST_MOUNT> mounts = {{"", ""}};
    float frameTime = 1.0f / 60.0f;
    // The title of a window on the display, drawn through OpenGL; null for the null device.
    const char* window = nullptr;
    // kcRENDER points at the world's renderer, as the service's init leaves it.
    bool publishRender = false;
    // kcGAME is the service and kcTIMER the world's timer.
    bool publishService = false;
    // The process's working folder while the world lives; "" leaves it as it is.
    std::string workingFolder = "";
};

// A global put back, when the keeper goes, to the value it had when the keeper was made.
template <class T> class KEPT_GLOBAL {
public:
    explicit KEPT_GLOBAL(T& global) : global(global), old(global) {}
    ~KEPT_GLOBAL() { global = old; }
    KEPT_GLOBAL(const KEPT_GLOBAL&) = delete;
    KEPT_GLOBAL& operator=(const KEPT_GLOBAL&) = delete;

private:
    T& global;
    T old;
};

class ENGINE_WORLD {
    // The near and far planes: the service's for a window, and the null device's of the tests.
    static constexpr float kcDISPLAY_NEAR = 0.1f, kcDISPLAY_FAR = 0.0f, kcNULL_NEAR = 0.0f, kcNULL_FAR = 1.0f;

    // Declared first, so it goes last: the renderer and the input object clear their own globals
    // as they go, and these come back over that.
    struct KEPT {
        KEPT()
            : frameTime(kcFRAME_DT), resourcesFolder(KC_FILE_SYSTEM::fGetFileSystem()->fGetResourcesDir()),
              workingFolder(std::filesystem::current_path()) {}
        ~KEPT() {
            kcFRAME_DT = frameTime;
            KC_FILE_SYSTEM::fGetFileSystem()->fSetResourcesDir(resourcesFolder);
            std::error_code ignored;
            std::filesystem::current_path(workingFolder, ignored);
        }
        KEPT_GLOBAL<KC_RESOURCE_REPOSITORY*> resources{kcRESOURCES};
        KEPT_GLOBAL<KS_EVENT*> release{kcEVENT_RELEASE_RESOURCE};
        KEPT_GLOBAL<KC_RENDER*> render{kcRENDER}, liveRender{kcRENDER_LIVE};
        KEPT_GLOBAL<KC_INPUT*> liveInput{kcINPUT_LIVE};
        KEPT_GLOBAL<KS_POINT2*> mouse{kcMOUSE_POS};
        KEPT_GLOBAL<KC_TIMER*> timer{kcTIMER};
        KEPT_GLOBAL<KC_GAME*> game{kcGAME};
        KEPT_GLOBAL<KC_WINDOW*> window{kcWINDOW};
        float frameTime;
        std::string resourcesFolder;
        std::filesystem::path workingFolder;
    } kept;

public:
    explicit ENGINE_WORLD(ENGINE_SETUP setup)
        : setup(std::move(setup)), device(this->setup.window ? nullptr : new pf::NullDevice()),
          render(std::unique_ptr<pf::RenderDevice>(device)) {
        opened = fStart();
    }
    ENGINE_WORLD(const ENGINE_WORLD&) = delete;
    ENGINE_WORLD& operator=(const ENGINE_WORLD&) = delete;

    // The window and the renderer came up and every mount answered 1.
    bool fOpened() const { return opened; }

    // Mounts the setup's folders anew: a mount lists its files when it is made.
    bool fRemount() {
        for (auto it = setup.mounts.rbegin(); it != setup.mounts.rend(); ++it)
            repository.fUnmount(it->name.c_str());
        bool all = true;
        for (const KS_TEST_MOUNT& mount : setup.mounts)
            all = repository.fMount(mount.name.c_str(), mount.password) == 1 && all;
        return all;
    }

    // References the repository counts for an entry (0 for an unknown or unloaded name).
    int fRefs(const std::string& name) {
        KS_RESOURCE* r = repository.fFind(name);
        return r != nullptr && r->mLoaded ? r->mRefCount : 0;
    }
    KS_TEXTURE* fTexture(const std::string& name) { return repository.fGetTexture(name); }
    KS_TEXTURE* fDefault() const { return render.fGetDefaultTexture(); }
    // Vertex i of the renderer's open batch (positions already through the current matrix); null
    // device only.
    const KS_VERTEX& fBatchVertex(int i) const {
        const auto* buffer = static_cast<const pf::NullBuffer*>(render.vertexBuffer);
        return reinterpret_cast<const KS_VERTEX*>(buffer->bytes.data())[i];
    }
    int fBatchCount() const { return render.batchVertices; }
    void fClearBatch() { render.batchVertices = render.batchIndices = 0; }

private:
    ENGINE_SETUP setup;
    // Before the objects, so that it outlives every release they may fire as they go.
    KS_EVENT release{KC_GAME::fReleaseResource};

public:
    KC_INPUT input;
    std::unique_ptr<KC_WINDOW> window;
    pf::NullDevice* device; // the renderer's, null for a window
    KC_RENDER render;
    KC_RESOURCE_REPOSITORY repository;
    KC_TIMER timer;
    KC_FILE_SYSTEM* files = KC_FILE_SYSTEM::fGetFileSystem();

private:
    bool fStart() {
        if (setup.window != nullptr) {
            window = std::make_unique<KC_WINDOW>();
            if (window->fCreate(setup.window) != 1) return false;
            kcWINDOW = window.get();
            if (render.fInit(window->fGetHandle(), kcDISPLAY_NEAR, kcDISPLAY_FAR) != 1) return false;
        } else {
            render.fInit(nullptr, kcNULL_NEAR, kcNULL_FAR);
        }
        // The file system joins names to the folder as they stand.
        files->fSetResourcesDir(setup.resources.ends_with('/') ? setup.resources : setup.resources + "/");
        kcRESOURCES = &repository;
        kcEVENT_RELEASE_RESOURCE = &release;
        kcFRAME_DT = setup.frameTime;
        if (setup.publishRender) kcRENDER = &render;
        if (setup.publishService) {
            kcGAME = KC_GAME::fGetGame();
            kcTIMER = &timer;
        }
        if (!setup.workingFolder.empty()) std::filesystem::current_path(setup.workingFolder);
        return fRemount();
    }

    bool opened = false;
};

// The engine as the service's init leaves it for the game's init handler, which mounts the data
// tree of the Resources folder itself: that folder is also the working folder, nothing is mounted.
inline ENGINE_SETUP fServiceSetup(const std::string& resources) {
    return {.resources = resources,
            .mounts = {},
            .publishRender = true,
            .publishService = true,
            .workingFolder = resources};
}
