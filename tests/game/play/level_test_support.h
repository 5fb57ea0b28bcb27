// The level screen's tests: the engine world (renderer on the recording null device, input, fixed
// frame time) over the assembled data tree, its packs mounted as the game mounts them, and the
// game's fonts read.
#pragma once

#include "tests/framework/framework_test_support.h"

#include "KC_BUILD_SETTINGS.h"
#include "core/KC_FONT_LIBRARY.h"
#include "game/app/TG_GETTERS.h"

#include <initializer_list>

// The packs of the data tree that a level needs, as the game mounts them.
inline ENGINE_SETUP fLevelSetup() {
    ENGINE_SETUP setup{.resources = std::string(VANTORO_DATA_DIR) + "/", .mounts = {}};
    for (const char* pack :
         {"data/share/main/other", "data/share/image/gui", "data/share/font", "data/share/main/GameProcess",
          "data/share/image/game", "data/share/sound", "data/share/levels/pack01", "data/share/levels/pack02",
          "data/share/levels/pack03", "data/share/levels/pack04", "data/en"})
        setup.mounts.push_back({pack, VANTORO_PACK_PASSWORD});
    return setup;
}

class LEVEL_WORLD : public ENGINE_WORLD {
public:
    LEVEL_WORLD() : ENGINE_WORLD(fLevelSetup()) {
        // The game's fonts outlive a test's renderer: each world reads them anew.
        KC_FONT_LIBRARY& fonts = game::fGetFonts();
        fonts.fReleaseTextures();
        for (auto& entry : fonts.fonts)
            delete entry.second;
        fonts.fonts.clear();
        fonts.fLoadFromXml("data/share/font fonts.xml");
    }
    ~LEVEL_WORLD() { game::fGetFonts().fReleaseTextures(); }

    // The mouse of the input object at a point.
    void fMouseAt(int x, int y) {
        input.mouse.x = x;
        input.mouse.y = y;
    }
};
