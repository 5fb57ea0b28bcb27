// The game on its real data tree (build*/Resources) for the screens' scripted runs: the mounts of
// start-up, then the load routine (players from an empty settings folder, every manager and
// window of the scenes list, the start-up windows) but the level screen, on the null render
// device or, for the drawing tests, on a window under Xvfb. The game's managers are process-wide singletons,
// so one world is built per test process and each test starts again from the title screen with no profile.
// Input goes through the controller as the engine's handlers pass it; frames tick on a fixed step.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KC_BUILD_SETTINGS.h"
#include "SERVICE/KC_PLATFORM.h"
#include "core/KC_FONT_LIBRARY.h"
#include "core/KC_MUSIC_MANAGER.h"
#include "core/KC_STRING_TABLE.h"
#include "framework/G_WINDOW_MANAGER.h"
#include "game/app/TG_GAME_CONFIG.h"
#include "game/app/TG_GAME_CONTROLLER.h"
#include "game/app/TG_GETTERS.h"
#include "game/app/gPlayerList.h"
#include "platform/pf_image.h"
#include "platform/pf_render_device.h"
#include "tests/support/engine_world.h"

namespace screens_test {

// A frame time that sums without rounding: a 0.35 s transition ends within three frames.
constexpr float kcDT = 0.125f;

class SCREENS_WORLD : public ENGINE_WORLD {
public:
    // The world of this process; `display` asks for a real window (the first call decides).
    // It is never destroyed: the game's singletons give their resources back at exit.
    static SCREENS_WORLD& fGet(bool display = false) {
        static SCREENS_WORLD* world = new SCREENS_WORLD(display);
        return *world;
    }

    bool fLoaded() const { return loaded; }
    std::string fSettingsFolder() const { return game::fGetSettingsFolder(); }

    // Back to a first start: no profile, nothing saved, every window closed, the title open.
    void fRestart() {
        game::TG_GAME_CONTROLLER& controller = game::fGetController();
        G_WINDOW_MANAGER& windows = game::fGetWindowManager();
        windows.fHideAll();
        fFrames(8);
        controller.fSelectPlayer(nullptr);
        KOR_GF::gPlayerList& players = game::fGetPlayerList();
        for (const std::wstring& name : players.fNames())
            players.fRemove(name);
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        game::fSetFullscreen(false);
        controller.fSetSaveEnabled(true);
        controller.fSelectPlayer(nullptr);
        controller.fShowTitle();
        fFrames(8);
    }

    // One update and one frame, as the engine's draw handler runs them in the game phase.
    void fFrame() {
        input.fNextFrame();
        if (window) input.fPumpMessages(window.get());
        input.mouse = mouse;
        kcFRAME_DT = frameTime;
        game::fGetController().fUpdate();
        game::fGetSound().fUpdate();
        if (render.fBeginFrame() == 1) {
            game::fGetController().fDraw();
            render.fEndFrame();
        }
    }
    void fFrames(int n) {
        for (int i = 0; i < n; ++i)
            fFrame();
    }
    void fMove(int x, int y) {
        input.fNextFrame();
        mouse = {x, y};
        input.mouse = mouse;
        game::fGetController().fOnMouseMove();
    }
    void fPress(int key = kcMOUSE_LEFT, wchar_t typed = 0) {
        input.fNextFrame();
        input.mouse = mouse;
        input.keys[key] = KC_INPUT::kcKEY_PRESSED;
        input.lastKey = static_cast<uint32_t>(key);
        input.typed[0] = typed;
        game::fGetController().fOnMouseDown(key);
    }
    void fRelease(int key = kcMOUSE_LEFT) {
        input.fNextFrame();
        input.mouse = mouse;
        input.keys[key] = KC_INPUT::kcKEY_RELEASED;
        game::fGetController().fOnMouseUp(key);
    }
    // A click at a point the pointer reaches from one pixel aside, then frames for the transitions.
    void fClick(int x, int y, int frames = 6) {
        fMove(x - 1, y);
        fMove(x, y);
        fPress();
        fRelease();
        fFrames(frames);
    }
    void fType(const std::wstring& text) {
        for (wchar_t c : text) {
            fPress('A', c);
            fRelease('A');
        }
    }
    // A drag with the left button from one point to another in steps of at most 10 pixels.
    void fDrag(int x0, int y0, int x1, int y1) {
        fMove(x0 - 1, y0);
        fMove(x0, y0);
        fPress();
        const int steps = std::max(1, std::abs(x1 - x0) / 10);
        for (int i = 1; i <= steps; ++i)
            fMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        fRelease();
    }

    // The back buffer of one more frame as 0xAARRGGBB, top row first (display worlds only);
    // saved as screens_<name>.png under VANTORO_SCREENSHOTS when that is set.
    std::vector<uint32_t> fShot(const std::string& name) {
        std::vector<uint32_t> pixels(1024 * 768);
        EXPECT_EQ(render.fBeginFrame(), 1);
        game::fGetController().fDraw();
        render.fFlush();
        EXPECT_TRUE(render.fGetDevice()->readPixels(0, 0, 1024, 768, pixels.data()));
        render.fEndFrame();
        if (const char* folder = std::getenv("VANTORO_SCREENSHOTS"))
            pf::writePng(std::string(folder) + "/screens_" + name + ".png", 1024, 768, pixels.data());
        return pixels;
    }

    // The step of fFrame; the engine caps it at 1/30 s, which the level screen relies on.
    float frameTime = kcDT;
    KS_POINT2 mouse{0, 0};

private:
    // The mounts of start-up, with kcGAME the service; a window for the drawing tests.
    static ENGINE_SETUP fSetup(bool display) {
        return {.resources = std::string(VANTORO_DATA_DIR) + "/",
                .mounts = {{"", ""},
                           {"data", ""},
                           {"data/share/main/other", VANTORO_PACK_PASSWORD},
                           {"data/share/image/gui", VANTORO_PACK_PASSWORD}},
                .frameTime = kcDT,
                .window = display ? "vantoro screens test" : nullptr,
                .publishService = true};
    }
    explicit SCREENS_WORLD(bool display) : ENGINE_WORLD(fSetup(display)) {
        home = (std::filesystem::temp_directory_path() / ("vantoro_screens_" + std::to_string(getpid())))
                   .string();
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        if (!fOpened()) return;
        kcGAME->desktopSize = KS_POINT2(1920, 1080);
        kcDESKTOP_SIZE[0] = 1920;
        kcDESKTOP_SIZE[1] = 1080;
        // The game runs in its Resources folder, which start-up's checks of folders rely on.
        const std::filesystem::path folder = std::filesystem::current_path();
        std::filesystem::current_path(VANTORO_DATA_DIR);
        game::fResetGameConfig();
        loaded = game::fLoadGameConfig("game.xml") &&
                 game::fMountResourceList("data/share/main/other resource_list.xml") && fLoad();
        std::filesystem::current_path(folder);
    }

    // The load routine's parts but the level screen, which the title side does not need.
    bool fLoad() {
        game::TG_GAME_CONTROLLER& controller = game::fGetController();
        if (!controller.fLoadAll()) return false;
        controller.fLoadWindows();
        game::fGetWindowManager().fRefreshAll();
        return true;
    }

    std::string home;
    bool loaded = false;
};

// Each test of the title side starts from a first start on the loaded world.
class TitleSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.fLoaded()) << kcMESSAGE;
        world.fRestart();
    }
    SCREENS_WORLD& world = SCREENS_WORLD::fGet();
};

} // namespace screens_test
