// Shared doubles of the application tests: the engine world (renderer on the null device, fixed
// frame time) over a scratch Resources folder that is also the working folder, with the folders
// the game mounts first, and a window added once to the game's window manager.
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

// The scratch folder, made before the world that works in it.
struct APP_FOLDER {
    ScratchFolder dir{"vantoro-app-"};
};

class APP_WORLD : public APP_FOLDER, public ENGINE_WORLD {
public:
    APP_WORLD()
        : ENGINE_WORLD({.resources = dir.path(),
                        .mounts = {{"", ""}, {"data/share/main/other", ""}},
                        .publishRender = true,
                        .workingFolder = dir.path()}) {}

    // Writes a file of the tree and mounts the tree again (mounts list their files when made).
    void fWrite(const std::string& name, const std::string& text) {
        WriteBytes(dir / name, text);
        fRemount();
    }
    void fCopy(const std::string& from, const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        std::filesystem::copy_file(from, dir / name, std::filesystem::copy_options::overwrite_existing);
    }
    static std::string fFixture(const std::string& name) {
        return fSourceDir() + "/tests/framework/data/" + name;
    }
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
