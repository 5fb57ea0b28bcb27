// Fuzz target: any bytes as a GUI XML description, built, loaded, driven, drawn and freed.
#include <cstddef>
#include <cstdint>

#include "gui/KC_GUI_BUILDER.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/fuzz_absolute_paths.h"

// Takes arbitrary bytes through the whole life of a widget tree, with no expectation beyond
// surviving it. The world is built once and shared by all runs, so each run ends by clearing the
// device log and unloading unused resources, after the root's scope has closed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ENGINE_WORLD* world = new ENGINE_WORLD(fGuiSetup());
    pugi::xml_document doc;
    // The parse result is ignored, so a partly parsed document reaches the builder too.
    doc.load_buffer(data, size);
    {
        KC_GUI_ROOT root;
        fGuiLoadFromXml(&root, doc.first_child(), size > 0 && data[0] == '<' ? nullptr : "main");
        root.fLoadResources();
        SCRIPT s(*world, root);
        const int points[][2] = {{0, 0}, {400, 300}, {512, 384}, {100, 300}, {-5, 9000}};
        for (const auto& p : points) {
            s.fMove(p[0], p[1]);
            s.fPress(kcMOUSE_LEFT, L'a');
            s.fPress(kcVK_BACKSPACE);
            s.fMove(p[1] % 1024, p[0] % 768);
            s.fRelease(kcMOUSE_LEFT);
            s.fRelease(kcVK_DOWN);
            s.fUpdate(0.1f);
        }
        root.fDraw();
        root.fFreeResources();
    }
    world->device->clearLog();
    world->repository.fUnloadUnused();
    return 0;
}
