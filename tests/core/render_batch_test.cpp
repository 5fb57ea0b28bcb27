// The render-state key, the batch, the point-sprite ring, debug draws and textures on the null device.
#include "core/KC_QUAD_SPRITE.h"
#include "core/KC_RENDER.h"
#include "tests/core/render_null.h"

#include <gtest/gtest.h>

#include "tests/support/source_dir.h"
#include <algorithm>
#include <fstream>
#include <optional>
#include <thread>

namespace {

// Checks when submitted triangles share a device draw and when they are split, by reading the
// draws, buffer locks and state calls that the null device logs. A submission whose key and
// texture match the current batch is appended to it; a change of either, a full batch or a flush
// sends the waiting triangles out as one draw. Quads are moved on the processor before they are
// appended, so different transforms do not split a batch. Point sprites go through a ring buffer
// of their own and immediate draws skip the batch, so both are logged without a flush. The last
// tests cover creating, loading, uploading and releasing textures.
struct RenderBatch : NullRenderTest {
    KS_TEXTURE* texture = nullptr;

    void SetUp() override {
        NullRenderTest::SetUp();
        texture = render->fCreateTexture(128, 64);
        ASSERT_EQ(render->fBeginFrame(), 1);
        // Cleared after the frame has begun, so that the draws, locks and states counted in a test
        // come from its own calls.
        device->clearLog();
    }

    // A search from the end that is limited to position 0 matches only at the start of the text,
    // so "filters" counts "filters point point" whatever the modes are.
    int fCount(const std::string& prefix) const {
        return static_cast<int>(std::count_if(device->states.begin(), device->states.end(),
                                              [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
};

// Carries the same blending, filter, texture and primitive settings as a default quad sprite, for
// tests that submit vertices without a sprite.
KS_RENDER_STATE fQuadKey() {
    KS_RENDER_STATE key;
    key.fSetBlending(true);
    key.fSetFilter(3);
    key.fSetTextured(true);
    key.fSetPrimitive(2);
    return key;
}

TEST(RenderState, EqualityComparesEverythingButAntialiasAndSpareHighBits) {
    const KS_RENDER_STATE base = fQuadKey();
    struct Case {
        uint32_t flip;
        bool equal;
    };
    // Each bit of the word flipped on its own: compared bits break the batch, the others do not.
    for (const Case& c :
         {Case{1u << 0, false}, Case{1u << 3, false}, Case{1u << 7, false}, Case{1u << 8, false},
          Case{1u << 14, false}, Case{1u << 15, false}, Case{1u << 16, false}, Case{1u << 17, false},
          Case{1u << 18, true}, Case{1u << 19, true}, Case{1u << 24, true}, Case{1u << 31, true}}) {
        // Exclusive or with a single bit changes that bit whether it was set or not, so the two
        // keys differ in exactly one place.
        const KS_RENDER_STATE other(base.word ^ c.flip);
        EXPECT_EQ(KS_RENDER_STATE::fEquals(base, other), c.equal) << std::hex << c.flip;
        // Batch breaking must be the exact opposite of equality, here with the keys passed the
        // other way round as well.
        EXPECT_EQ(KS_RENDER_STATE::fBreaksBatch(other, base), !c.equal) << std::hex << c.flip;
    }
    KS_RENDER_STATE key;
    key.fSetAddressMode(3);
    // The mode fills bits 15 and 16, so 3 << 15 = 0x18000. The whole word is compared, which also
    // shows that a fresh key has no other bit set.
    EXPECT_EQ(key.word, 0x18000u);
    key.fSetScreen(true);
    // Setting the screen bit must leave the neighbouring mode bits alone.
    EXPECT_EQ(key.fAddressMode(), 3);
    EXPECT_TRUE(key.fScreen());
}

TEST_F(RenderBatch, TwoQuadsOfOneKeyAndTextureAreOneDraw) {
    KOR::KS_TRANSFORM3 a, b;
    a.fSetPosition(10, 20, 0);
    b.fSetPosition(100, 200, 0);
    KC_QUAD_SPRITE first(texture, &a), second(texture, &b);
    first.fDraw();
    second.fDraw();
    render->fFlush();
    ASSERT_EQ(device->draws.size(), 1u);
    const pf::NullDevice::Draw& draw = device->draws[0];
    EXPECT_TRUE(draw.indexed);
    EXPECT_EQ(draw.kind, pf::Primitive::triangleList);
    // Two quads give 2 * 4 = 8 vertices and 2 * 6 = 12 indices, which is 12 / 3 = 4 triangles.
    EXPECT_EQ(draw.vertices, 8);
    EXPECT_EQ(draw.primitives, 4);
    EXPECT_EQ(draw.texture, texture->texture);
    // Submissions count what was handed to the batch, draw calls what reached the device. Their
    // ratio tells how well batching works.
    EXPECT_EQ(render->submissions, 2);
    EXPECT_EQ(render->drawCalls, 1);
    // Each quad's indices start from 0, so the batch adds the number of vertices already in it:
    // the second quad's 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
    EXPECT_EQ(std::vector<uint16_t>(fIndices(), fIndices() + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    // Vertices are moved on the processor: each quad keeps its own transform in the shared batch.
    EXPECT_FLOAT_EQ(fVertices()[0].x, 10);
    EXPECT_FLOAT_EQ(fVertices()[2].y, 20 + 64);
    EXPECT_FLOAT_EQ(fVertices()[4].x, 100);
    EXPECT_FLOAT_EQ(fVertices()[6].x, 100 + 128);
    // The first lock of the batch discards, the next ones append.
    ASSERT_GE(device->locks.size(), 4u);
    EXPECT_EQ(device->locks[0].mode, pf::LockMode::discard);
    EXPECT_EQ(device->locks[2].mode, pf::LockMode::noOverwrite);
    // Each submission locks the vertex buffer and then the index buffer, so lock 2 is the second
    // quad's vertices. It starts behind the first quad's 4 vertices of 36 bytes.
    EXPECT_EQ(device->locks[2].offset, 4 * 36);
}

TEST_F(RenderBatch, The2049thQuadStartsANewBatch) {
    KC_QUAD_SPRITE quad(texture, nullptr);
    for (int i = 0; i < 2048; ++i)
        quad.fDraw();
    // 2048 quads fill the batch exactly, with 2048 * 4 = 8192 vertices and 2048 * 6 = 12288
    // indices. A full batch still waits; the next submission that does not fit sends it out.
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(render->batchVertices, 8192);
    EXPECT_EQ(render->batchIndices, 12288);
    quad.fDraw();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertices, 8192);
    EXPECT_EQ(device->draws[0].primitives, 4096);
    // The quad that did not fit is kept as the start of the new batch, not dropped or drawn with
    // the old one.
    EXPECT_EQ(render->batchVertices, 4);
    // A new batch writes from the start of the buffers again, so it has to discard: the device may
    // still be reading the old contents.
    EXPECT_EQ(device->locks.back().mode, pf::LockMode::discard);
}

TEST_F(RenderBatch, BreaksByKeyTextureAndUntexturedSubmissions) {
    KC_QUAD_SPRITE quad(texture, nullptr);
    KS_TEXTURE* other = render->fCreateTexture(8, 8);
    quad.fDraw();
    quad.key.fSetAntialias(true); // outside the comparison: same batch, no state call
    quad.fDraw();
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(fCount("antialias"), 1); // only the first key change set it
    quad.fSetTexture(other);
    quad.fDraw();
    // The new texture sends out the two waiting quads as one draw, while the quad just submitted
    // waits in its turn.
    EXPECT_EQ(device->draws.size(), 1u);
    quad.fSetTexture(nullptr); // untextured: every submission draws on its own
    quad.fDraw();
    quad.fDraw();
    render->fFlush();
    // One draw for the first texture, one for the other and one for each of the two untextured
    // quads.
    EXPECT_EQ(device->draws.size(), 4u);
    EXPECT_EQ(device->draws.back().texture, nullptr);
    // The changes are the first textured key and the untextured one. Neither the antialias bit nor
    // a new texture under an equal key counts.
    EXPECT_EQ(render->stateChanges, 2);
}

TEST_F(RenderBatch, ANewRecordAtAReleasedRecordsAddressStartsABatch) {
    // As when the loader thread releases the current texture and makes the next one in its place.
    KS_TEXTURE* other = render->fCreateTexture(8, 8);
    // The optional keeps its record in place, so emplacing again ends the old record and builds a
    // new one at the same address. Comparing record addresses alone would join the two
    // submissions.
    std::optional<KS_TEXTURE> slot(std::in_place);
    slot->texture = texture->texture;
    slot->size = texture->size;
    const KS_RENDER_STATE key = fQuadKey();
    KS_VERTEX vertices[3] = {};
    render->fAddToBatch(vertices, &*slot, &key, 3, nullptr, 0);
    slot.emplace();
    slot->texture = other->texture;
    slot->size = other->size;
    render->fAddToBatch(vertices, &*slot, &key, 3, nullptr, 0);
    render->fFlush();
    ASSERT_EQ(device->draws.size(), 2u);
    // By now the record at that address names the other texture. The first batch must therefore be
    // drawn with what was noted when it began, not with what the record says when it is sent out.
    EXPECT_EQ(device->draws[0].texture, texture->texture);
    EXPECT_EQ(device->draws[1].texture, other->texture);
}

TEST_F(RenderBatch, MissingTextureUnderATexturedKeyBindsTheDefault) {
    const KS_RENDER_STATE key = fQuadKey();
    KS_VERTEX vertices[3] = {};
    render->fAddToBatch(vertices, nullptr, &key, 3, nullptr, 0);
    render->fAddToBatch(vertices, texture, nullptr, 3, nullptr, 0); // no key: nothing at all
    render->fFlush();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, render->defaultTexture->texture);
    EXPECT_FALSE(device->draws[0].indexed);
    // Without indices the vertices are taken three at a time, so 3 vertices are one triangle.
    EXPECT_EQ(device->draws[0].primitives, 1);
    // The call without a key is not counted as a submission either.
    EXPECT_EQ(render->submissions, 1);
}

TEST_F(RenderBatch, FilterCodesSetOnlyWhatChanged) {
    struct Step {
        int code;
        const char* expected; // the filter call, or none
    };
    // The key after the reset has code 0.
    const Step steps[] = {{1, nullptr},
                          {3, "filters anisotropic anisotropic"},
                          {1, "filters point point"},
                          {2, "filters linear linear"},
                          {0, "filters point point"},
                          {7, nullptr},
                          {2, "filters linear linear"},
                          {9, nullptr}};
    // Codes 0 and 1 both give point filtering, so the first step needs no device call. Codes 7 and
    // 9 select no filter and leave the device's as it was. The order matters, since each step is
    // judged against the one before.
    for (const Step& s : steps) {
        device->states.clear();
        // Starting from the current key leaves the filter code as the one difference, so the
        // filter calls logged belong to this step.
        KS_RENDER_STATE key = render->currentKey;
        key.fSetFilter(s.code);
        // The result is 1 for a changed key even when no filter call was needed; an identical key
        // gives 0, as checked after the loop.
        EXPECT_EQ(render->fApplyState(key), 1);
        const int calls = fCount("filters");
        if (s.expected) {
            EXPECT_EQ(calls, 1) << s.code;
            EXPECT_NE(std::find(device->states.begin(), device->states.end(), s.expected),
                      device->states.end())
                << s.code;
        } else {
            EXPECT_EQ(calls, 0) << s.code;
        }
    }
    EXPECT_EQ(render->fApplyState(render->currentKey), 0);
}

TEST_F(RenderBatch, AddressModesAndBlending) {
    const char* expected[] = {"address clamp clamp clamp", "address wrap clamp wrap",
                              "address clamp wrap wrap", "address wrap wrap wrap"};
    // Bit 0 of the mode wraps the first axis and bit 1 the second. The third wraps as soon as
    // either bit is set, so mode 2 reads clamp, wrap, wrap.
    for (int mode = 0; mode < 4; ++mode) {
        device->states.clear();
        KS_RENDER_STATE key = fQuadKey();
        key.fSetAddressMode(mode);
        key.fSetAdditive(mode % 2 == 1);
        render->fApplyState(key);
        EXPECT_NE(std::find(device->states.begin(), device->states.end(), expected[mode]),
                  device->states.end());
    }
    device->states.clear();
    // The last key applied still has its blending bit set, which is what lets the next bit prove
    // that it wins.
    KS_RENDER_STATE key = render->currentKey;
    key.fSetNoBlending(true); // beats the blending bit
    render->fApplyState(key);
    EXPECT_NE(std::find(device->states.begin(), device->states.end(), "blend off"), device->states.end());
}

using Particle = TestParticle;

TEST_F(RenderBatch, PointSpriteRingDrawsWholeChunksAndWraps) {
    std::vector<Particle> particles(1000);
    for (size_t i = 0; i < particles.size(); ++i) {
        particles[i] = Particle{};
        particles[i].point = {static_cast<float>(i), 2, 0, 8, KS_COLOR(0xFF00FF00u)};
        // The particles form a linked list through next, and drawing follows it to the null at its
        // end. The vector must not grow afterwards, or these pointers would dangle.
        particles[i].next = i + 1 < particles.size() ? &particles[i + 1] : nullptr;
    }
    const KS_RENDER_STATE key = fParticleKey();
    KOR::KS_TRANSFORM3 t;
    t.fSetPosition(5, 0, 0);
    render->fSetTransform(t);
    render->fDrawPointSprites(particles.data(), texture, key);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].baseVertex, 0);
    // A chunk holds 512 points, so 1000 particles go out as 512 and 488, the second draw starting
    // at vertex 512.
    EXPECT_EQ(device->draws[0].primitives, 512);
    EXPECT_EQ(device->draws[1].baseVertex, 512);
    EXPECT_EQ(device->draws[1].primitives, 488);
    EXPECT_EQ(device->draws[1].format, pf::kFormatPoint);
    EXPECT_EQ(device->draws[1].stride, 20);
    // The ring moves on by whole chunks: the 488 points of the second one still use up 512 places,
    // 2 * 512 = 1024.
    EXPECT_EQ(render->pointRing, 1024u);
    const auto* points = reinterpret_cast<const KS_POINT_VERTEX*>(
        static_cast<pf::NullBuffer*>(render->pointBuffer)->bytes.data());
    EXPECT_FLOAT_EQ(points[999].x, 999 + 5); // moved by the current matrix
    EXPECT_FLOAT_EQ(points[999].size, 8);
    // One particle per call from here: each call takes a whole chunk, the ninth chunk wraps with a discard.
    Particle one = particles[0];
    // The copied particle still points to the second one, so without this each call would draw the
    // whole list.
    one.next = nullptr;
    for (int call = 0; call < 6; ++call)
        render->fDrawPointSprites(&one, texture, key);
    // Six calls of one chunk each bring the ring from 1024 to 1024 + 6 * 512 = 4096, its end. The
    // wrap waits for the next draw, which starts at offset 0 and leaves the ring at 512.
    EXPECT_EQ(render->pointRing, 4096u);
    device->locks.clear();
    render->fDrawPointSprites(&one, texture, key);
    ASSERT_EQ(device->locks.size(), 1u);
    EXPECT_EQ(device->locks[0].offset, 0);
    EXPECT_EQ(device->locks[0].mode, pf::LockMode::discard);
    EXPECT_EQ(render->pointRing, 512u);
    const size_t drawsBefore = device->draws.size();
    // The particle type is spelled out because it cannot be deduced from a null pointer. An empty
    // list must not cause a draw.
    render->fDrawPointSprites<Particle>(nullptr, texture, key);
    EXPECT_EQ(device->draws.size(), drawsBefore);
}

TEST_F(RenderBatch, DebugDrawsUseTheirOwnUntexturedKeys) {
    render->fDrawDebugLine(1, 2, 30, 40, KS_COLOR(0xFFFF0000u));
    render->fDrawDebugPoint(5, 6, KS_COLOR(0xFF00FF00u), 3.0f);
    render->fFlush();
    // Lines and triangles cannot share a draw, so the point sends out the waiting line and the
    // flush sends out the point.
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].kind, pf::Primitive::lineList);
    EXPECT_EQ(device->draws[0].primitives, 1);
    EXPECT_EQ(device->draws[0].texture, nullptr);
    EXPECT_EQ(device->draws[1].kind, pf::Primitive::triangleList);
    EXPECT_EQ(device->draws[1].primitives, 2);
    // The point is a square of two triangles in a new batch, so its vertices start at 0 again.
    // Vertex 2 has its right edge at 5 + 3 = 8.
    EXPECT_FLOAT_EQ(fVertices()[2].x, 8.0f);
    EXPECT_FLOAT_EQ(fVertices()[2].z, 1.0f);
    EXPECT_EQ(fVertices()[2].color.fGetArgb(), 0xFF00FF00u);
}

TEST_F(RenderBatch, ImmediateDrawSetsTheObjectMatrixAsWorld) {
    KOR::KS_TRANSFORM3 t;
    t.fSetPosition(7, 0, 0);
    render->fSetTransform(t);
    const KS_RENDER_STATE key = fQuadKey();
    KS_VERTEX vertices[3] = {};
    render->fDrawImmediate(vertices, texture, &key, 3, nullptr, 0);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_FLOAT_EQ(fVertices()[0].x, 0.0f); // copied untransformed
    // Afterwards the world matrix is the scene world again.
    EXPECT_FLOAT_EQ(device->transforms[0][12], render->sceneWorld.m[3][0]);
}

TEST_F(RenderBatch, TexturesFromImagesAndTheirFailures) {
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   0,   3,    0,    0,    0,    2, 8, 6, 0,  0,   0,   0x49};
    // A failed load returns the shared default texture instead of null, so the caller still has
    // something to draw with.
    EXPECT_EQ(render->fLoadTextureFromMemory(png, sizeof png), render->defaultTexture); // truncated
    EXPECT_EQ(render->fLoadTextureFromMemory(nullptr, 0), render->defaultTexture);
    EXPECT_EQ(render->fLoadTexture("/no/such/file.png"), render->defaultTexture);
    const size_t before = render->fTextureCount();
    // The default texture is handed out for each failed load above, so releasing it through one of
    // those pointers must be refused, or the others would dangle.
    EXPECT_EQ(render->fReleaseTexture(render->defaultTexture), -1);
    EXPECT_EQ(render->fReleaseTexture(nullptr), -1);
    EXPECT_EQ(render->fTextureCount(), before);

    // A record the map does not hold: nothing released, -1.
    KS_TEXTURE stray;
    // The stray record names a live device texture. Release goes by the record, not by the device
    // texture in it, so the real owner keeps its texture.
    stray.texture = texture->texture;
    EXPECT_EQ(render->fReleaseTexture(&stray), -1);
    EXPECT_EQ(render->fTextureCount(), before);
    // Texels are divided by the texture's own size: 32 / 128 and 16 / 64 are both 0.25.
    EXPECT_FLOAT_EQ(texture->fToU(32), 0.25f);
    EXPECT_FLOAT_EQ(texture->fToV(16), 0.25f);
    const int live = device->liveTextures();
    EXPECT_EQ(render->fReleaseTexture(texture), 1);
    // Releasing must drop both the device texture and the record, so the two counts are checked
    // separately.
    EXPECT_EQ(device->liveTextures(), live - 1);
    EXPECT_EQ(render->fTextureCount(), before - 1);
}

TEST_F(RenderBatch, UploadFillsBlankTexturesWithArgbWords) {
    KS_TEXTURE* blank = render->fCreateTexture(2, 2);
    ASSERT_NE(blank, nullptr);
    const uint32_t pixels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
    fUploadTexture(blank, pixels);
    const auto* record = static_cast<pf::NullTexture*>(blank->texture);
    EXPECT_EQ(record->format, pf::TextureFormat::a8r8g8b8);
    // The words arrive in the order and layout they were given, because a blank texture's format
    // matches 0xAARRGGBB words.
    EXPECT_EQ(record->pixels, std::vector<uint32_t>(pixels, pixels + 4));
    // A size of zero gives null here, not the default texture that a failed load returns.
    EXPECT_EQ(render->fCreateTexture(0, 4), nullptr);
}

TEST_F(RenderBatch, LoaderThreadTexturesGetTheirSizeAtOnce) {
    std::ifstream file(fSourceDir() + "/tests/core/data/checker4.png", std::ios::binary);
    ASSERT_TRUE(file);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Each thread writes its own element, and the vector has its full size before the first thread
    // starts, so the results need no lock. They may be read once the threads are joined.
    std::vector<KS_TEXTURE*> made(8);
    std::vector<std::thread> loaders;
    for (size_t i = 0; i < made.size(); ++i)
        loaders.emplace_back(
            [&, i] { made[i] = render->fLoadTextureFromMemory(bytes.data(), bytes.size()); });
    for (std::thread& t : loaders)
        t.join();
    for (KS_TEXTURE* t : made) {
        // The default texture would mean a failed load, and its size would say nothing about the
        // image.
        ASSERT_NE(t, render->defaultTexture);
        // The size is there as soon as the load returns, with no frame or flush in between.
        EXPECT_EQ(t->fGetSize(), KS_POINT2(4, 4));
        // Loaded images keep red and blue the other way round from blank textures, which are
        // a8r8g8b8, so code that writes pixels has to look at the format.
        EXPECT_EQ(static_cast<pf::NullTexture*>(t->texture)->format, pf::TextureFormat::a8b8g8r8);
    }
    for (KS_TEXTURE* t : made)
        EXPECT_EQ(render->fReleaseTexture(t), 1);
}

} // namespace
