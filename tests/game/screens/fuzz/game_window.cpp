// Fuzzes a window file of the game: any bytes as the document, built by the game's window factory
// (the framework's classes and the game's own); a window that is made is refreshed, opened, sent
// every command id and a few notifications, clicked over its middle and corners, typed into,
// closed and freed. The game's managers are empty and no profile is current, as on a first start
// before loading has filled them; saves go to a scratch folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/screens/TG_WINDOW_FACTORY.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/fuzz_absolute_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ENGINE_WORLD* world = [] {
        const std::string home = "/tmp/fuzz_game_window_" + std::to_string(getpid());
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        auto* made = new ENGINE_WORLD(fWindowSetup());
        game::fGetController();
        return made;
    }();
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    {
        G_WINDOW_MANAGER manager(game::fCreateGameWindow);
        KOR_GF::G_WINDOW* window = game::fCreateGameWindow(&doc);
        if (window == nullptr) return 0;
        manager.fAdd(window);
        WINDOW_SCRIPT script(*world, manager);
        window->fRefresh();
        manager.fShow(window->fGetName(), size % 2 == 0);
        script.fFrames(3);
        for (int id = -1; id <= 12; ++id) {
            if (!manager.fIsOpen(window->fGetName())) manager.fShow(window->fGetName(), true);
            window->fOnCommand(id);
            script.fFrames(2);
        }
        for (const int a : {0, 1, -1})
            manager.fNotify(window->fGetName(), a, 1 - a);
        manager.fShow(window->fGetName(), true);
        const int points[][2] = {{512, 384}, {362, 384}, {662, 384}, {412, 434}, {0, 0}, {1023, 767}};
        for (const auto& p : points) {
            script.fFrames(2);
            script.fClick(p[0], p[1]);
            script.fType(L'a');
            script.fKey(kcVK_BACKSPACE);
        }
        window->fRefresh();
        manager.fUnloadWindow(window->fGetName());
        manager.fHideAll();
        script.fFrames(30);
        manager.fUnloadAll(true);
    }
    world->device->clearLog();
    world->repository.fUnloadUnused();
    return 0;
}
