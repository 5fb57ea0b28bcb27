// Shared doubles of the application tests: the framework's world (renderer on the null device,
// fixed frame time) over a scratch Resources folder that is also the working folder, with the
// folders the game mounts first, and a window added once to the game's window manager.
#pragma once

#include "tests/core/files_scratch.h"
#include "tests/framework/framework_test_support.h"

#include "framework/G_WINDOW_MANAGER.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "game/app/TG_GETTERS.h"

#include "tests/support/source_dir.h"
#include <filesystem>
#include <memory>
#include <string>

class APP_WORLD : public FRAMEWORK_WORLD {
public:
    APP_WORLD() : resourcesAt(dir.path()), oldDir(std::filesystem::current_path()), oldRender(kcRENDER) {
        std::filesystem::current_path(dir.path());
        kcRENDER = &render;
        fMount();
    }
    ~APP_WORLD() {
        kcRENDER = oldRender;
        std::filesystem::current_path(oldDir);
    }

    // Writes a file of the tree and mounts the tree again (mounts list their files when made).
    void fWrite(const std::string& name, const std::string& text) {
        WriteBytes(dir / name, text);
        fMount();
    }
    void fCopy(const std::string& from, const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        std::filesystem::copy_file(from, dir / name, std::filesystem::copy_options::overwrite_existing);
    }
    void fMount() {
        for (const char* folder : {"data/share/main/other", ""})
            repository.fUnmount(folder);
        repository.fMount("", "");
        repository.fMount("data/share/main/other", "");
    }
    static std::string fFixture(const std::string& name) {
        return fSourceDir() + "/tests/framework/data/" + name;
    }

    ScratchFolder dir{"vantoro-app-"};

private:
    ResourcesAt resourcesAt;
    std::filesystem::path oldDir;
    KC_RENDER* oldRender;
};

// The game's window manager holds a plain window of that name from now on (the manager owns it).
inline KOR_GF::G_WINDOW* fEnsureGameWindow(const std::string& name, const std::string& attributes = "") {
    G_WINDOW_MANAGER& windows = game::fGetWindowManager();
    if (KOR_GF::G_WINDOW* found = windows.fFind(name)) return found;
    pugi::xml_document doc;
    doc.load_string(("<w _name=\"" + name + "\" " + attributes + "/>").c_str());
    auto* window = new G_WINDOW_SIMPLE(doc.document_element());
    windows.fAdd(window);
    return window;
}
