// Sprites, animations, nine-slice frames and the cursor read and given their textures on a loader
// thread while the main thread loads, draws and releases other drawables of the same textures.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/G_ANIMATION.h"
#include "framework/G_CURSOR.h"
#include "framework/G_NINE_SLICE.h"
#include "tests/framework/framework_test_support.h"

TEST(DrawablesLoaderStress, TexturesOnTheLoaderThreadWhileTheMainThreadDraws) {
    ENGINE_WORLD world{fFrameworkSetup()};
    XML_TEXT sheet("<a><FILE>sheet.png</FILE><ANIMATION grid='4 2' frames='8' fps='30'/></a>");
    XML_TEXT frameXml("<f ul='corner16.png' up='edge.png' ur='corner16.png' lt='edge.png' mid='middle.png' "
                      "rt='edge.png' dl='corner16.png' dn='edge.png' dr='corner16.png'/>");
    // Uses the same sheet.png as the loader's animations, so both threads take and release one
    // shared texture. It lives through all rounds, while the loader's drawables are made anew in
    // each.
    KOR_GF::G_ANIMATION shown(sheet.fRoot());
    shown.fPlay(0);

    for (int round = 0; round < 20; ++round) {
        std::vector<std::unique_ptr<KOR_GF::G_ANIMATION>> built;
        std::unique_ptr<KOR_GF::G_NINE_SLICE> frame;
        G_CURSOR cursor;
        std::atomic<bool> done{false};
        // Until the join, built, frame and cursor belong to the loader alone; the main thread
        // touches only shown and the renderer.
        std::thread loader([&] {
            for (int i = 0; i < 8; ++i) {
                built.push_back(std::make_unique<KOR_GF::G_ANIMATION>(sheet.fRoot()));
                built.back()->fLoadTexture();
            }
            frame = std::make_unique<KOR_GF::G_NINE_SLICE>(frameXml.fRoot());
            frame->fMeasure();
            frame->fSetSize(200, 120);
            cursor.fLoadFromFile("gCursor.xml");
            cursor.fLoadTexture();
            done = true;
        });
        // Loading and unloading on every pass makes the texture's use count rise and fall while
        // the loader takes its own. The flush stands before the unload, so what was drawn is
        // submitted while its texture is still held.
        while (!done) {
            shown.fLoadTexture();
            shown.fUpdate();
            shown.fDraw();
            world.render.fFlush();
            shown.fUnloadTexture();
        }
        loader.join();
        // The animations are never unloaded by hand: built goes out of scope at the end of the
        // round, and the zero count for sheet.png below relies on their destruction releasing it.
        for (auto& a : built) {
            a->fPlay(0);
            a->fUpdate();
            a->fDraw();
        }
        frame->fDraw();
        cursor.fDraw();
        world.render.fFlush();
        frame->fUnloadTextures();
        cursor.fUnloadTexture();
        world.device->clearLog();
    }
    EXPECT_EQ(world.fRefs("sheet.png"), 0);
    EXPECT_EQ(world.fRefs("corner16.png"), 0);
    EXPECT_EQ(world.fRefs("cursor.png"), 0);
}
