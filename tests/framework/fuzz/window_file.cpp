// Fuzz target: any bytes as a window file, built by the framework's factory (or as a simple
// window when the factory refuses it), opened, clicked, typed into, closed, unloaded and freed.
#include <cstddef>
#include <cstdint>

#include "framework/G_WINDOW_CONFIRM.h"
#include "framework/G_WINDOW_EDITBOX.h"
#include "framework/G_WINDOW_FACTORY.h"
#include "framework/G_WINDOW_SIMPLE.h"
#include "tests/framework/window_test_support.h"
#include "tests/support/fuzz_absolute_paths.h"

// Turns the input into one window, gives it to a manager and drives it with scripted frames,
// clicks and keys. The engine world is built on the first run and shared by the later ones, so a
// run has to clear up after itself: the manager dies at the end of the inner block, and then the
// device log and the unused resources are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ENGINE_WORLD* world = new ENGINE_WORLD(fWindowSetup());
    pugi::xml_document doc;
    // The result is not checked: after a parse error the run goes on with a partial or empty
    // document, whose root may be a null node.
    doc.load_buffer(data, size);
    {
        G_WINDOW_MANAGER manager(KOR_GF::fCreateFrameworkWindow);
        KOR_GF::G_WINDOW* window = KOR_GF::fCreateFrameworkWindow(&doc);
        if (window == nullptr) window = new G_WINDOW_SIMPLE(doc.document_element());
        manager.fAdd(window);
        if (auto* confirm = dynamic_cast<KOR_GF::G_WINDOW_CONFIRM*>(window)) confirm->fSetText(L"%s %d");
        if (auto* box = dynamic_cast<KOR_GF::G_WINDOW_EDITBOX*>(window))
            box->fSetValidateCallback([](void*, const std::wstring& t) { return t.size() % 2 == 0; },
                                      nullptr);
        WINDOW_SCRIPT script(*world, manager);
        // The flag follows the parity of the input's size, so the input alone decides which way
        // the window is shown.
        manager.fShow(window->fGetName(), size % 2 == 0);
        const int points[][2] = {{512, 384}, {362, 384}, {662, 384}, {412, 434}, {0, 0}};
        for (const auto& p : points) {
            script.fFrames(3);
            script.fClick(p[0], p[1]);
            script.fType(L'a');
            script.fKey(kcVK_BACKSPACE);
        }
        manager.fUnloadWindow(window->fGetName());
        manager.fHideAll();
        script.fFrames(30);
        manager.fUnloadAll(true);
    }
    world->device->clearLog();
    world->repository.fUnloadUnused();
    return 0;
}
