// Widget trees built on a loader thread while the main thread drives and draws another tree.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/KC_XML_RESOURCE.h"
#include "gui/KC_GUI_BUILDER.h"
#include "tests/gui/gui_test_support.h"

// Builds trees from one shared XML document on a second thread while the main thread moves,
// updates, draws and reloads another tree. Each of the 20 rounds uses a new root, which the main
// thread touches only after the join.
TEST(GuiLoaderStress, BuildOnTheLoaderThreadWhileTheMainThreadDraws) {
    ENGINE_WORLD world{fGuiSetup()};
    const KC_XML_RESOURCE doc("every_kind.xml");
    ASSERT_TRUE(doc);
    KC_GUI_ROOT shown;
    fGuiLoadFromXml(&shown, doc->child("WINDOW"), "other");
    shown.fLoadResources();

    for (int round = 0; round < 20; ++round) {
        KC_GUI_ROOT built;
        std::atomic<bool> done{false};
        std::thread loader([&] {
            fGuiLoadFromXml(&built, doc->child("WINDOW"), "main");
            done = true;
        });
        SCRIPT s(world, shown);
        while (!done) {
            s.fMove(round, 10);
            s.fUpdate();
            shown.fDraw();
            // Freeing and reloading in every pass keeps the resource code busy during the build.
            shown.fFreeResources();
            shown.fLoadResources();
        }
        loader.join();
        built.fLoadResources();
        SCRIPT b(world, built);
        b.fClick(400, 300);
        built.fDraw();
        built.fFreeResources();
        world.device->clearLog();
    }
    shown.fFreeResources();
    // Both trees have freed their resources by now, so a count above zero is a leaked reference.
    EXPECT_EQ(world.fRefs("image.png"), 0);
    EXPECT_EQ(world.fRefs("button5.png"), 0);
}
