// Fuzzes the scenes list: any bytes as the edition's list of window files, read by the window
// manager with the game's factory over the shipped window files (the plain folder of the source
// tree). Every window that is built is opened in list order, run for a few frames, clicked in the
// middle, and all are closed and unloaded.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/screens/TG_WINDOW_FACTORY.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/fuzz_absolute_paths.h"
#include "tests/support/source_dir.h"

namespace {

namespace fs = std::filesystem;

struct SCENES_WORLD {
    SCENES_WORLD() {
        const fs::path shipped = fs::absolute(fs::path(fSourceDir()) / "Resources");
        fs::create_directories(root / "data/share/main");
        fs::create_directories(root / "fuzz");
        std::error_code ignored;
        fs::create_directory_symlink(shipped / "data/share/main/other", root / "data/share/main/other",
                                     ignored);
        setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
        world.repository.fMount("data/share/main/other");
        game::fGetController();
    }
    void fPlace(const uint8_t* data, std::size_t size) {
        world.repository.fUnmount("fuzz");
        world.repository.fUnloadUnused();
        if (std::FILE* file = std::fopen((root / "fuzz/scenes.xml").c_str(), "wb")) {
            std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        world.repository.fMount("fuzz");
    }

    fs::path root = fs::temp_directory_path() / ("fuzz_scenes_list_" + std::to_string(getpid()));
    ENGINE_WORLD world{{.resources = root.string(), .mounts = {}, .frameTime = kcTEST_DT}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SCENES_WORLD* scenes = new SCENES_WORLD();
    scenes->fPlace(data, size);
    {
        G_WINDOW_MANAGER manager(game::fCreateGameWindow);
        if (!manager.fLoadFromFile("fuzz scenes.xml")) return 0;
        WINDOW_SCRIPT script(scenes->world, manager);
        manager.fRefreshAll();
        for (KOR_GF::G_WINDOW* window : manager.fGetAllWindows()) {
            manager.fShow(window->fGetName());
            script.fFrames(2);
        }
        script.fClick(512, 384);
        manager.fHideAll();
        script.fFrames(20);
        manager.fUnloadAll(true);
    }
    scenes->world.device->clearLog();
    scenes->world.repository.fUnloadUnused();
    return 0;
}
