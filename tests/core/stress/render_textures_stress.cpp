// Textures made and released on loader threads while the main thread draws frames.
#include "core/KC_QUAD_SPRITE.h"
#include "platform/pf_null_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(RenderTexturesStress, LoaderThreadsAndFrames) {
    auto owned = std::make_unique<pf::NullDevice>();
    // The renderer takes ownership of the device on the next line. This plain pointer stays usable
    // for counting as long as render lives.
    pf::NullDevice* device = owned.get();
    KC_RENDER render(std::move(owned));
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    // Both counts are taken after fInit, so whatever it created belongs to the baseline and only
    // textures leaked by the loaders can change the result.
    const int texturesBefore = device->liveTextures();
    const size_t recordsBefore = render.fTextureCount();
    std::atomic<bool> done{false};
    std::vector<std::thread> loaders;
    for (int t = 0; t < 4; ++t)
        loaders.emplace_back([&render] {
            std::vector<KS_TEXTURE*> held;
            for (int i = 0; i < 300; ++i) {
                KS_TEXTURE* texture = render.fCreateTexture(8 + i % 5, 8);
                ASSERT_NE(texture, nullptr);
                EXPECT_EQ(texture->fGetSize().x, 8 + i % 5);
                held.push_back(texture);
                // Each loader keeps at most ten textures and releases the oldest when it has an
                // eleventh, so creating and releasing overlap across the threads.
                if (held.size() > 10) {
                    EXPECT_EQ(render.fReleaseTexture(held.front()), 1);
                    held.erase(held.begin());
                }
            }
            for (KS_TEXTURE* texture : held)
                EXPECT_EQ(render.fReleaseTexture(texture), 1);
        });
    // Joining happens on a separate thread so that the main thread can go on drawing until the
    // last loader has ended.
    std::thread finisher([&] {
        for (std::thread& t : loaders)
            t.join();
        done = true;
    });
    KC_QUAD_SPRITE quad(render.fGetDefaultTexture(), nullptr);
    int frames = 0;
    // Ten frames are the minimum, even when the loaders finish first.
    while (!done || frames < 10) {
        ASSERT_EQ(render.fBeginFrame(), 1);
        for (int i = 0; i < 50; ++i)
            quad.fDraw();
        ASSERT_EQ(render.fEndFrame(), 0);
        ++frames;
    }
    finisher.join();
    EXPECT_EQ(render.fTextureCount(), recordsBefore);
    EXPECT_EQ(device->liveTextures(), texturesBefore);
}

} // namespace
