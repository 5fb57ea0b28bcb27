// Benchmark: one frame of a screen of eight open windows, 120 widgets in all, two of the windows
// with a paged list of sprites, updated and drawn on the null render device.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/G_PAGES_ITEM.h"
#include "framework/G_SPRITE.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "framework/gPages.h"
#include "tests/framework/window_test_support.h"

namespace {

// Measures a single pass of update, begin, draw, end and log clearing over windows that are built
// from generated XML and shown before the timed loop starts. In two of the windows the load,
// update and draw hooks pass straight on to a pager, which gets its items from fCreateItem.
// Transforms chain from sprite to item to page to window, so a moved window carries its list
// along. The world must exist before the manager and windows, and the windows are unloaded before
// it goes.
class SPRITE_ITEM : public KOR_GF::G_PAGES_ITEM {
public:
    SPRITE_ITEM(pugi::xml_node node, int index) : G_PAGES_ITEM(node, index), sprite("image.png") {
        sprite.transform->parent = &transform;
    }
    int fGetWidth() override { return 64; }
    int fGetHeight() override { return 32; }
    void fLoadResources() override { sprite.fLoadTexture(); }
    void fUnloadResources() override { sprite.fUnloadTexture(); }
    void fDraw() override { sprite.fDraw(); }

    KOR_GF::G_SPRITE sprite;
};

class SPRITE_PAGES : public KOR_GF::gPages {
public:
    KOR::KC_BASE* fCreateItem(pugi::xml_node node, int index) override {
        return new SPRITE_ITEM(node, index);
    }
    void fOnItemClicked(KOR::KC_BASE*) override {}
};

// A window that shows a paged list on its transform.
class PAGER_WINDOW : public G_WINDOW_SIMPLE {
public:
    explicit PAGER_WINDOW(pugi::xml_node node) : G_WINDOW_SIMPLE(node) {
        pages.fLoadFromFile("win_bench_pages.xml");
        pages.fSetParent(&windowTransform);
    }
    void fOnLoaded() override { pages.fLoadResources(); }
    void fOnUnloaded() override { pages.fUnloadResources(); }
    void fOnUpdate() override { pages.fUpdate(); }
    void fOnDraw() override { pages.fDraw(); }

    SPRITE_PAGES pages;
};

// Fifteen widgets: five buttons, five pictures, four word labels and a check box.
std::string fWindowFile(int n) {
    std::string gui;
    for (int i = 0; i < 5; ++i) {
        // The five columns stand at x -300, -180, -60, 60 and 180; button i and picture i share a
        // column, 100 units apart. The ID ranges 10-14, 20-24, 30-33 and 40 do not overlap.
        const std::string x = std::to_string(-300 + 120 * i);
        gui += "<BUTTON5 ID=\"" + std::to_string(10 + i) + "\" TEXTURE=\"button5.png\"><POSITION>" + x +
               " -100</POSITION></BUTTON5>";
        gui += "<IMAGE ID=\"" + std::to_string(20 + i) + "\" TEXTURE=\"image.png\"><POSITION>" + x +
               " 0</POSITION></IMAGE>";
    }
    for (int i = 0; i < 4; ++i)
        gui += "<WLABEL ID=\"" + std::to_string(30 + i) +
               "\" FONT=\"font.xml\" FONT_TEXTURE=\"font.png\" TEXT=\"Window label\"><POSITION>" +
               std::to_string(-300 + 150 * i) + " 100</POSITION></WLABEL>";
    gui += "<CHECKBOX ID=\"40\" TEXTURE=\"checkbox.png\"><POSITION>0 200</POSITION></CHECKBOX>";
    // The layer is n modulo 3, so the eight windows spread as three on layer 0, three on layer 1
    // and two on layer 2.
    return "<w _name=\"w" + std::to_string(n) + "\" _typeOpen=\"SH_MOMENTAL\" layer=\"" +
           std::to_string(n % 3) + "\"><GUI>" + gui + "</GUI></w>";
}

void BM_ScreenOfEightWindows(benchmark::State& state) {
    ENGINE_WORLD world{fWindowSetup()};
    G_WINDOW_MANAGER manager(nullptr);
    for (int n = 0; n < 8; ++n) {
        const std::string file = fWindowFile(n);
        KOR_GF::G_WINDOW* w = n < 2 ? static_cast<KOR_GF::G_WINDOW*>(fNewWindow<PAGER_WINDOW>(file.c_str()))
                                    : fNewWindow<G_WINDOW_SIMPLE>(file.c_str());
        manager.fAdd(w);
        manager.fShow(w->fGetName());
    }
    world.input.mouse = {300, 300};
    // These updates stay outside the timed loop, so the first ones after the shows are not
    // measured.
    for (int i = 0; i < 3; ++i)
        manager.fUpdate();
    for (auto _ : state) {
        kcFRAME_DT = 1.0f / 60.0f;
        manager.fUpdate();
        world.render.fBeginFrame();
        manager.fDraw();
        world.render.fEndFrame();
        // Emptied on each pass so that the log cannot pile up over the iterations; the clearing
        // counts towards the measured time.
        world.device->clearLog();
    }
    manager.fUnloadAll(true);
}
BENCHMARK(BM_ScreenOfEightWindows);

} // namespace
