// Fuzzes the configuration the game reads at start: the first byte picks game.xml (even) or the
// settings document in the player's settings folder (odd), the rest is that file; the other one,
// editions.xml and data.xml are the shipped ones. game.xml that reads must give a settings folder
// inside the data home; the full-screen switch read from the settings document must survive its
// own save and a second read.
#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "core/KC_RESOURCE_REPOSITORY.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "tests/support/engine_world.h"
#include "tests/support/fuzz_absolute_paths.h"

#include <unistd.h>

#include "tests/support/source_dir.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

void fWrite(const fs::path& path, const void* bytes, std::size_t size) {
    fs::create_directories(path.parent_path());
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, file);
        std::fclose(file);
    }
}

std::string fRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CONFIG_WORLD {
    CONFIG_WORLD() {
        const fs::path shipped = fs::path(fSourceDir()) / "Resources";
        fs::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        gameXml = fRead(shipped / "game.xml");
        for (const char* name : {"data/data.xml", "data/share/main/other/editions.xml"}) {
            const std::string text = fRead(shipped / name);
            fWrite(root / "tree" / name, text.data(), text.size());
        }
    }
    // game.xml of the tree holds these bytes; the folders are mounted anew so that the repository
    // reads it again.
    bool fStart(const void* bytes, std::size_t size) {
        for (const char* folder : {"", "data", "data/share/main/other"})
            world.repository.fUnmount(folder);
        world.repository.fUnloadUnused();
        fWrite(root / "tree" / "game.xml", bytes, size);
        for (const char* folder : {"", "data", "data/share/main/other"})
            world.repository.fMount(folder);
        game::fResetGameConfig();
        return game::fLoadGameConfig("game.xml");
    }

    fs::path root = fs::temp_directory_path() / ("fuzz_game_config_" + std::to_string(getpid()));
    fs::path home = root / "home";
    std::string gameXml;
    // Each input mounts the tree anew.
    ENGINE_WORLD world{{.resources = (root / "tree").string(), .mounts = {}, .publishService = true}};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CONFIG_WORLD* world = new CONFIG_WORLD();
    if (size == 0) return 0;
    const bool settings = data[0] % 2 == 1;
    if (!settings) {
        if (!world->fStart(data + 1, size - 1)) return 0;
        const std::string folder = game::fGetSettingsFolder();
        if (folder.empty()) return 0;
        const fs::path inside = fs::weakly_canonical(folder);
        const fs::path home = fs::weakly_canonical(world->home);
        if (inside.string().rfind(home.string() + "/", 0) != 0 || inside == home) __builtin_trap();
    } else {
        if (!world->fStart(world->gameXml.data(), world->gameXml.size())) __builtin_trap();
        fWrite(game::fGetSettingsFolder() + "game.xml", data + 1, size - 1);
        game::fLoadSettings("game.xml");
    }
    const bool fullscreen = game::fIsFullscreen();
    if (game::fSaveSettings()) {
        game::fSetFullscreen(!fullscreen);
        if (!game::fLoadSettings("game.xml") || game::fIsFullscreen() != fullscreen) __builtin_trap();
    }
    fs::remove_all(world->home);
    return 0;
}
