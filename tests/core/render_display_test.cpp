// Drawing through the OpenGL device, checked on the read-back pixels.
#include "tests/core/quad_workload.h"
#include "tests/core/render_display.h"
#include "tests/core/render_null.h"
#include "tests/support/allocation_probe.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

#include "core/KC_FONT.h"
#include "core/KC_QUAD_SPRITE.h"

#include "tests/support/source_dir.h"
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

namespace {

// Each test starts inside an open frame cleared to opaque black, so a pixel that nothing has
// touched reads 0xFF000000. A test that needs another clear colour or a render target pass ends
// this frame first, because fBeginFrame answers -1 while a frame or a pass is running. Drawing
// goes through quads or point sprites, and the result is then read back with fPixel or fRead and
// compared with colours worked out by hand or with a stored picture.
struct RendererDisplay : RenderDisplayFixture {
    void SetUp() override {
        RenderDisplayFixture::SetUp();
        // A failed ASSERT in the base set-up leaves only that function, so without this check the
        // next line would use a renderer that may not be there.
        if (HasFatalFailure()) return;
        render->fSetClearColor(KS_COLOR(0xFF000000u));
        ASSERT_EQ(render->fBeginFrame(), 1);
    }
    void TearDown() override {
        // sceneState is 0 while a frame is open and 1 when idle. Several tests end the frame
        // themselves, and a failed set-up may leave render null, so both are checked.
        if (render && render->sceneState == 0) render->fEndFrame();
        RenderDisplayFixture::TearDown();
    }

    KS_TEXTURE* fLoad(const char* name) {
        KS_TEXTURE* t = render->fLoadTexture(fTestData(name).c_str());
        // A load that fails hands back the default texture rather than a null pointer, so the
        // comparison is with that. EXPECT records the failure under the file's name and lets the
        // test run on.
        EXPECT_NE(t, render->defaultTexture) << name;
        return t;
    }
    // A small opaque white texture: quads then show their vertex colour.
    KS_TEXTURE* fWhite() {
        KS_TEXTURE* white = render->fCreateTexture(2, 2);
        const std::vector<uint32_t> pixels(4, 0xFFFFFFFFu);
        fUploadTexture(white, pixels.data());
        return white;
    }
    // The expected texel of checker4.png: column in red, row in green, blue fixed at 200. Texel
    // (3, 1) gives 240, 80, 200, which is 0xFFF050C8. Both x and y must stay within 0 to 3, since
    // 4 * 80 = 320 would spill into the next channel.
    static uint32_t fChecker(int x, int y) { return 0xFF000000u | (x * 80u) << 16 | (y * 80u) << 8 | 200u; }
};

// Takes one 8-bit channel out of an ARGB word: shift 16 is red, 8 green, 0 blue and 24 alpha.
uint32_t fChannel(uint32_t argb, int shift) {
    return (argb >> shift) & 0xFF;
}

TEST_F(RendererDisplay, FrameClearsToTheClearColour) {
    // The clear is part of fBeginFrame, so a new clear colour shows only after the running frame
    // has ended and another has begun.
    render->fEndFrame();
    render->fSetClearColor(KS_COLOR(0xFF336699u));
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(fPixel(0, 0), 0xFF336699u);
    EXPECT_EQ(fPixel(1023, 767), 0xFF336699u);
}

TEST_F(RendererDisplay, PointFilteredQuadLandsOnItsPixels) {
    KS_TEXTURE* checker = fLoad("checker4.png");
    KC_QUAD_SPRITE q(checker, nullptr);
    q.fSetFilter(0);
    // Both halves of the screen: the camera's 1025-unit width must not shift the right half. (Within a
    // few pixels of the right and bottom border a quad's last column and row fall just outside the
    // pixel centres, as the 1024/1025 scale puts them.)
    for (auto [x, y] : {std::pair{100, 200}, std::pair{900, 600}, std::pair{0, 0}, std::pair{996, 740}}) {
        q.fGetTransform()->fSetPosition(static_cast<float>(x), static_cast<float>(y), 0);
        q.fDraw();
        // The flush stands between drawing and reading so that quads still queued are part of the
        // pixels read back.
        render->fFlush();
        const std::vector<uint32_t> block = fRead(x, y, 4, 4);
        // The block is read row by row, so texel (tx, ty) is at ty * 4 + tx. Alpha is forced to
        // 255 on the read side, which leaves only the colour to be compared.
        for (int ty = 0; ty < 4; ++ty)
            for (int tx = 0; tx < 4; ++tx)
                EXPECT_EQ(block[static_cast<size_t>(ty * 4 + tx)] | 0xFF000000u, fChecker(tx, ty))
                    << "quad at " << x << "," << y << " texel " << tx << "," << ty;
        // The pixels just outside the quad must still be black, which catches a quad that is one
        // pixel too large or shifted. The guards keep these reads inside the window: the quad at x
        // = 0 has no left neighbour, while the furthest right and bottom edges are 996 + 4 = 1000
        // and 740 + 4 = 744.
        if (x > 0) {
            EXPECT_EQ(fPixel(x - 1, y), 0xFF000000u) << x;
        }
        if (x + 4 < 1024) {
            EXPECT_EQ(fPixel(x + 4, y + 3), 0xFF000000u) << x;
        }
        if (y + 4 < 768) {
            EXPECT_EQ(fPixel(x, y + 4), 0xFF000000u) << y;
        }
    }
    fScreenshot("point_filtered");
}

TEST_F(RendererDisplay, AlphaBlendingAndAdditive) {
    // Blending needs a known colour underneath, so the black frame is given up for an opaque blue
    // one.
    render->fEndFrame();
    render->fSetClearColor(KS_COLOR(0xFF0000FFu));
    ASSERT_EQ(render->fBeginFrame(), 1);
    KS_TEXTURE* red = fLoad("red_half.png"); // red at alpha 128
    KC_QUAD_SPRITE blended(red, nullptr), added(red, nullptr);
    blended.fSetSize(16, 16);
    added.fSetSize(16, 16);
    added.key.fSetAdditive(true);
    blended.fGetTransform()->fSetPosition(10, 10, 0);
    added.fGetTransform()->fSetPosition(40, 10, 0);
    blended.fDraw();
    added.fDraw();
    render->fFlush();
    // Both samples are 8 pixels inside their 16-pixel quads. Blending gives red 255 * 128 / 255 =
    // 128 and leaves blue 255 * 127 / 255 = 127. Adding also gives red 128 but takes nothing from
    // the blue, which stays at 255. The tolerance of 2 covers rounding; the additive blue and
    // green are exact because the source has neither.
    const uint32_t mix = fPixel(18, 18), sum = fPixel(48, 18);
    EXPECT_NEAR(fChannel(mix, 16), 128, 2);
    EXPECT_NEAR(fChannel(mix, 0), 127, 2);
    EXPECT_NEAR(fChannel(sum, 16), 128, 2);
    EXPECT_EQ(fChannel(sum, 0), 255u);
    EXPECT_EQ(fChannel(sum, 8), 0u);
}

TEST_F(RendererDisplay, WrapAndClampAddressing) {
    KS_TEXTURE* quads = fLoad("quads2.png"); // red green / blue white
    KC_QUAD_SPRITE wrapped(quads, nullptr), clamped(quads, nullptr);
    for (KC_QUAD_SPRITE* q : {&wrapped, &clamped}) {
        q->fSetFilter(0);
        q->fSetSize(8, 8);
        q->fSetUv(0, 0, 2, 2); // two repeats over 8 pixels: one texel is 2 x 2 pixels
    }
    // Only this quad gets mode 3; the other keeps the mode it was made with, which is expected to
    // clamp.
    wrapped.fSetAddressMode(3);
    wrapped.fGetTransform()->fSetPosition(100, 100, 0);
    clamped.fGetTransform()->fSetPosition(200, 100, 0);
    wrapped.fDraw();
    clamped.fDraw();
    render->fFlush();
    // A pixel at offset p samples the texture at (p + 0.5) / 4. Offset 2 gives 0.625, the second
    // texel, and offset 4 gives 1.125, which wraps to 0.125 and is the first texel again. Clamped,
    // offset 7 gives 1.875 and stays on the last texel, so (207, 100) is green.
    const uint32_t R = 0xFFFF0000u, G = 0xFF00FF00u, B = 0xFF0000FFu, W = 0xFFFFFFFFu;
    EXPECT_EQ(fPixel(100, 100), R);
    EXPECT_EQ(fPixel(102, 100), G);
    EXPECT_EQ(fPixel(104, 100), R);
    EXPECT_EQ(fPixel(106, 106), W);
    EXPECT_EQ(fPixel(104, 102), B);
    // Clamped: beyond the texture the edge texels stretch.
    EXPECT_EQ(fPixel(200, 100), R);
    EXPECT_EQ(fPixel(202, 100), G);
    EXPECT_EQ(fPixel(207, 100), G);
    EXPECT_EQ(fPixel(200, 107), B);
    EXPECT_EQ(fPixel(207, 107), W);
}

TEST_F(RendererDisplay, BlankTextureFilledRedReadsRed) {
    KS_TEXTURE* blank = render->fCreateTexture(4, 4);
    ASSERT_NE(blank, nullptr);
    std::vector<uint32_t> pixels(16, 0xFFFF0000u);
    pixels[15] = 0xFF0000FFu; // the last word is the bottom-right texel
    fUploadTexture(blank, pixels.data());
    KC_QUAD_SPRITE q(blank, nullptr);
    q.fSetFilter(0);
    q.fGetTransform()->fSetPosition(300, 300, 0);
    q.fDraw();
    render->fFlush();
    // One odd texel in a corner makes the orientation visible: a picture uploaded upside down or
    // mirrored would move the blue away from (303, 303).
    EXPECT_EQ(fPixel(300, 300), 0xFFFF0000u);
    EXPECT_EQ(fPixel(302, 301), 0xFFFF0000u);
    EXPECT_EQ(fPixel(303, 303), 0xFF0000FFu);
}

TEST_F(RendererDisplay, LoaderTexturesAreUploadedOnceTheirPixelsAreWritten) {
    // Made and locked on a loader thread: the frame's queue drain leaves it until it is unlocked.
    KS_TEXTURE* locked = nullptr;
    // The two promises fix the order across the threads: the loader locks, the main thread passes
    // a frame boundary, and only then does the loader write its pixels.
    std::promise<void> isLocked, drained;
    std::thread loader([&] {
        locked = render->fCreateTexture(4, 4);
        auto* pixels = static_cast<uint32_t*>(render->fLockTexture(locked));
        isLocked.set_value();
        // The lock is held here while the main thread ends one frame and begins the next, so the
        // queue is drained with this texture still unwritten.
        drained.get_future().wait();
        std::fill(pixels, pixels + 16, 0xFFFF0000u);
        render->fUnlockTexture(locked);
    });
    isLocked.get_future().wait();
    render->fEndFrame();
    ASSERT_EQ(render->fBeginFrame(), 1);
    // This has to come before the join: the loader is waiting for it, and joining first would
    // block both threads for ever.
    drained.set_value();
    loader.join();
    // Made on a loader thread, filled on the main thread before any drain: the fill stays.
    KS_TEXTURE* filled = nullptr;
    // The immediate join means the texture exists before the main thread fills it, while no frame
    // boundary has passed in between.
    std::thread([&] { filled = render->fCreateTexture(4, 4); }).join();
    const std::vector<uint32_t> blue(16, 0xFF0000FFu);
    fUploadTexture(filled, blue.data());
    // A second frame boundary runs the drain again, now with both textures written. An upload that
    // used old pixels here would show in the colours read below.
    render->fEndFrame();
    ASSERT_EQ(render->fBeginFrame(), 1);
    KC_QUAD_SPRITE a(locked, nullptr), b(filled, nullptr);
    a.fSetFilter(0);
    b.fSetFilter(0);
    a.fGetTransform()->fSetPosition(10, 10, 0);
    b.fGetTransform()->fSetPosition(20, 10, 0);
    a.fDraw();
    b.fDraw();
    render->fFlush();
    EXPECT_EQ(fPixel(11, 11), 0xFFFF0000u);
    EXPECT_EQ(fPixel(21, 11), 0xFF0000FFu);
}

// A screen-sized picture goes from its decoded pixels to the driver without a copy of its own on
// the way: at most two copies are held at once (decoded and the driver's, or the decoder's and
// the decoded), and after the upload the heap holds only the driver's. On a loader thread the
// decoded pixels wait for the frame's upload and are freed by it.
TEST_F(RendererDisplay, PictureLoadHoldsTwoCopiesAtMostAndKeepsOnlyTheDriversOne) {
    if (!HeapGrowth::fAvailable()) GTEST_SKIP() << "needs the AddressSanitizer runtime's allocation hooks";
    constexpr int kW = 1024, kH = 768;
    // One copy is 1024 * 768 * 4 = 3,145,728 bytes, and the limits below are counted in such
    // copies.
    constexpr long long kBytes = kW * kH * 4;
    // Blocks of 8 by 8 texels, each of its own colour.
    const auto colour = [](int x, int y) {
        // A row has 1024 / 8 = 128 blocks, so x / 8 + 128 * (y / 8) numbers the blocks without
        // repeats. The product wraps at 32 bits and the shift by 8 leaves 24 bits of colour, so
        // the alpha byte stays 0xFF.
        return 0xFF000000u | (static_cast<uint32_t>(x / 8 + 128 * (y / 8)) * 2654435761u >> 8);
    };
    std::vector<uint32_t> picture(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            picture[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] = colour(x, y);
    const ScratchFolder folder("vantoro_picture_");
    const std::string file = folder.path() + "/big.png";
    ASSERT_TRUE(pf::writePng(file, kW, kH, picture.data()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    for (const bool onLoader : {false, true}) {
        SCOPED_TRACE(onLoader ? "on a loader thread" : "on the main thread");
        KS_TEXTURE* texture = nullptr;
        {
            // The probe is made after the source picture and the PNG bytes are in memory, so that
            // neither counts as growth caused by the load. Each pass of the loop has a probe of
            // its own.
            HeapGrowth heap;
            if (onLoader)
                std::thread([&] { texture = render->fLoadTextureFromMemory(png.data(), png.size()); }).join();
            else
                texture = render->fLoadTextureFromMemory(png.data(), png.size());
            ASSERT_NE(texture, render->defaultTexture);
            EXPECT_EQ(texture->fGetSize(), KS_POINT2(kW, kH));
            if (onLoader) {
                EXPECT_GE(heap.fNow(), kBytes) << "the decoded pixels wait for the upload";
            }
            // For the loader's texture, this frame boundary is where the waiting pixels are
            // uploaded and then freed, so the peak and the remainder are read only after it.
            render->fEndFrame();
            ASSERT_EQ(render->fBeginFrame(), 1);
            // The extra eighth of a copy, 393,216 bytes, leaves room for small allocations along
            // the way but not for another whole picture. The peak may thus reach 6,684,672 bytes,
            // and what remains afterwards 3,538,944.
            EXPECT_LE(heap.fPeak(), 2 * kBytes + kBytes / 8);
            EXPECT_LE(heap.fNow(), kBytes + kBytes / 8) << "only the driver's copy is left";
        }
        KC_QUAD_SPRITE q(texture, nullptr);
        q.fSetFilter(0);
        q.fGetTransform()->fSetPosition(0, 0, 0);
        q.fDraw();
        render->fFlush();
        // Each sample has remainder 3 when divided by 8 in both directions, so it lies well inside
        // its block. The drift of less than one pixel from the 1024/1025 scale therefore cannot
        // move it into a neighbour's colour.
        for (const auto& [x, y] : {std::pair{3, 3}, std::pair{515, 299}, std::pair{1003, 699}})
            EXPECT_EQ(fPixel(x, y), colour(x, y)) << x << "," << y;
        render->fReleaseTexture(texture);
    }
}

using Particle = TestParticle;

TEST_F(RendererDisplay, PointSpritesOfTheirOwnSize) {
    KS_TEXTURE* white = fWhite();
    Particle a{}, b{};
    // A point holds its centre, its size and its colour. Size 8 around x = 200 covers about 196 to
    // 203, and size 16 around 400 covers 392 to 407. The black reads at 193 and 207 would turn
    // green if the first sprite were drawn at the second one's size.
    a.point = {200, 200, 0, 8, KS_COLOR(0xFF00FF00u)};
    b.point = {400, 200, 0, 16, KS_COLOR(0xFFFF0000u)};
    // The sprites form a linked list that one draw call walks from its head; b keeps the null link
    // from its empty initialiser and ends the list.
    a.next = &b;
    const KS_RENDER_STATE key = fParticleKey();
    KOR::KS_TRANSFORM3 identity;
    // With the identity as the current transform, the points' coordinates are plain screen
    // positions.
    render->fSetTransform(identity);
    render->fDrawPointSprites(&a, white, key);
    EXPECT_EQ(fPixel(200, 200), 0xFF00FF00u);
    EXPECT_EQ(fPixel(197, 197), 0xFF00FF00u);
    EXPECT_EQ(fPixel(193, 200), 0xFF000000u);
    EXPECT_EQ(fPixel(207, 200), 0xFF000000u);
    EXPECT_EQ(fPixel(393, 193), 0xFFFF0000u);
    EXPECT_EQ(fPixel(390, 200), 0xFF000000u);
    fScreenshot("point_sprites");
}

TEST_F(RendererDisplay, StencilMaskLimitsWhatIsDrawnNext) {
    KS_TEXTURE* white = fWhite();
    KC_QUAD_SPRITE mask(white, nullptr), content(white, nullptr);
    mask.fSetSize(10, 10);
    mask.fSetColor(KS_COLOR(0x00FFFFFFu)); // invisible, but it writes the stencil
    mask.fGetTransform()->fSetPosition(50, 50, 0);
    content.fSetSize(30, 30);
    content.fSetColor(KS_COLOR(0xFFFF0000u));
    content.fGetTransform()->fSetPosition(40, 40, 0);
    // The order matters: what is drawn between fBeginStencilMask and fApplyStencilMask forms the
    // mask, what is drawn from there to fEndStencil is limited by it, and later drawing is free
    // again.
    render->fBeginStencilMask();
    mask.fDraw();
    render->fApplyStencilMask();
    EXPECT_EQ(render->stencilReference, 253);
    content.fDraw();
    render->fEndStencil();
    // The mask covers 50 to 59 and the content 40 to 69 in both directions. (45, 45) and (65, 55)
    // are inside the content but outside the mask, so they must stay black. No flush comes before
    // these reads, so fEndStencil must leave the content drawn.
    EXPECT_EQ(fPixel(50, 50), 0xFFFF0000u);
    EXPECT_EQ(fPixel(59, 59), 0xFFFF0000u);
    EXPECT_EQ(fPixel(45, 45), 0xFF000000u);
    EXPECT_EQ(fPixel(65, 55), 0xFF000000u);
    // Without the stencil the whole quad draws.
    content.fGetTransform()->fSetPosition(140, 40, 0);
    // The pixel read next is at offset (5, 5) in the quad, the same offset that the mask held back
    // at (45, 45).
    content.fDraw();
    render->fFlush();
    EXPECT_EQ(fPixel(145, 45), 0xFFFF0000u);
}

TEST_F(RendererDisplay, FirstStencilUseKeepsWhatTheFrameDrewBefore) {
    // The window has no stencil: its picture moves into a buffer that has one.
    KS_TEXTURE* white = fWhite();
    KC_QUAD_SPRITE before(white, nullptr), mask(white, nullptr), content(white, nullptr);
    before.fSetSize(10, 10);
    before.fSetColor(KS_COLOR(0xFF00FF00u));
    before.fGetTransform()->fSetPosition(300, 50, 0);
    // This quad is drawn before the stencil is first asked for and is not flushed here, so it has
    // to survive the change of buffers even if it is still queued.
    before.fDraw();
    mask.fSetSize(10, 10);
    mask.fSetColor(KS_COLOR(0x00FFFFFFu));
    mask.fGetTransform()->fSetPosition(50, 50, 0);
    content.fSetSize(30, 30);
    content.fSetColor(KS_COLOR(0xFFFF0000u));
    content.fGetTransform()->fSetPosition(40, 40, 0);
    render->fBeginStencilMask();
    mask.fDraw();
    render->fApplyStencilMask();
    content.fDraw();
    render->fEndStencil();
    EXPECT_EQ(fPixel(305, 55), 0xFF00FF00u);
    EXPECT_EQ(fPixel(55, 55), 0xFFFF0000u);
    EXPECT_EQ(fPixel(45, 45), 0xFF000000u);
    // The next mask starts from a cleared stencil: the old mask's place no longer lets through.
    render->fEndFrame();
    ASSERT_EQ(render->fBeginFrame(), 1);
    render->fBeginStencilMask();
    mask.fGetTransform()->fSetPosition(100, 100, 0);
    mask.fDraw();
    render->fApplyStencilMask();
    // The content now spans 40 to 139 and covers both the old mask's place and the new one at 100
    // to 109. Only the new one may let it through, so (55, 55) stays black. The green quad at
    // (305, 55) has gone with the new frame's clear.
    content.fSetSize(100, 100);
    content.fDraw();
    render->fEndStencil();
    EXPECT_EQ(fPixel(105, 105), 0xFFFF0000u);
    EXPECT_EQ(fPixel(55, 55), 0xFF000000u);
    EXPECT_EQ(fPixel(305, 55), 0xFF000000u);
}

TEST_F(RendererDisplay, RenderTargetDrawnAsATexture) {
    render->fEndFrame();
    KS_RENDER_TARGET* target = render->fCreateRenderTarget(64, 64);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(render->fBeginRenderTarget(target), 1);
    EXPECT_EQ(render->fBeginFrame(), -1); // not while the pass runs
    KS_TEXTURE* checker = fLoad("checker4.png");
    KC_QUAD_SPRITE picture(checker, nullptr);
    picture.fSetFilter(0);
    picture.fSetSize(64, 64);
    picture.fDraw(); // scene transforms under the target's own camera
    render->fFlush();
    // The 4 x 4 checker is stretched over 64 pixels, so each texel is 16 pixels wide and (4, 4)
    // lies in the first one. The read happens during the pass and therefore sees the target rather
    // than the window.
    EXPECT_EQ(fPixel(4, 4), fChecker(0, 0));
    EXPECT_EQ(render->fEndRenderTarget(), 0);
    EXPECT_EQ(render->fEndRenderTarget(), -1);

    ASSERT_EQ(render->fBeginFrame(), 1);
    // A texture record filled by hand lets an ordinary quad show the target. It refers to the
    // target's own texture, so the target is deleted only after the quad has been flushed and
    // read.
    KS_TEXTURE record;
    record.texture = target->texture;
    record.size = KS_POINT2(64, 64);
    KC_QUAD_SPRITE shown(&record, nullptr);
    shown.fSetFilter(0);
    shown.fGetTransform()->fSetPosition(500, 100, 0);
    shown.fDraw();
    render->fFlush();
    // Offset 8 is in texel 0 and offset 56 in texel 56 / 16 = 3. Reading the first and last texel
    // of both axes would reveal a target shown upside down or mirrored.
    EXPECT_EQ(fPixel(508, 108), fChecker(0, 0));
    EXPECT_EQ(fPixel(556, 108), fChecker(3, 0));
    EXPECT_EQ(fPixel(508, 156), fChecker(0, 3));
    fScreenshot("render_target");
    render->fDeleteRenderTarget(target);
    EXPECT_TRUE(render->renderTargets.empty());
}

TEST_F(RendererDisplay, BakedFontPrintsAtAnAnchor) {
    pugi::xml_document description;
    ASSERT_TRUE(description.load_file(fTestData("dejavu16.xml").c_str()));
    KS_TEXTURE* page = fLoad("dejavu16.png");
    KC_FONT font(description.child("font"), page, 64);
    for (int code : {int{'H'}, int{'i'}, int{'?'}, int{'|'}, int{'A'}, int{'z'}, 0xE9, 0xFF})
        EXPECT_NE(font.glyphs.count(code), 0u) << code;
    font.alignment = 4;
    font.fSetColor(KS_COLOR(0xFFFFFFFFu));
    // The %s of fPrintW takes a wide string here, whereas the standard wide printf functions would
    // want %ls for it.
    ASSERT_EQ(font.fPrintW(512, 384, L"%s", L"Hi?"), 1);
    render->fFlush();
    const int width = font.fGetTextWidthW(L"Hi?");
    const int height = font.fGetLineHeight();
    // ASSERT rather than EXPECT, because the width is a divisor further down.
    ASSERT_GT(width, 10);
    // Lit pixels lie inside the block centred on the anchor, and each third of it has some.
    const int left = 512 - width / 2, top = 384 - height / 2;
    // The area reaches 8 pixels beyond the text block on every side, so that glyphs drawn outside
    // it are seen and not simply missed.
    const std::vector<uint32_t> area = fRead(left - 8, top - 8, width + 16, height + 16);
    int lit[3] = {0, 0, 0};
    for (int y = 0; y < height + 16; ++y)
        for (int x = 0; x < width + 16; ++x) {
            // White text on black has the same value in all three colour channels, so green alone
            // decides. Faint smoothed edge pixels below 128 are not counted as lit.
            if (fChannel(area[static_cast<size_t>(y * (width + 16) + x)], 8) < 128) continue;
            const int px = left - 8 + x, py = top - 8 + y;
            EXPECT_GE(px, left);
            EXPECT_LT(px, left + width);
            EXPECT_GE(py, top);
            EXPECT_LT(py, top + height);
            // For a width of 30, offset 10 gives 10 * 3 / 30 = 1 and offset 29 gives 2. A pixel
            // just past the right edge would give 3, and the minimum counts it in the last third,
            // as a failed EXPECT does not leave the loop.
            ++lit[std::min(2, (px - left) * 3 / width)];
        }
    for (int third : lit)
        EXPECT_GT(third, 5);
    fScreenshot("font_hi");
}

TEST_F(RendererDisplay, LetterboxWithSideStripsAt1920x1080) {
    // The desktop must be 1920 x 1080: the test runs itself again on such a display.
    if (std::getenv("VANTORO_LETTERBOX_CHILD") == nullptr) {
        // The variable VANTORO_LETTERBOX_CHILD marks the second run, so that it goes on to the
        // drawing instead of starting yet another process. The filter limits that run to this one
        // test.
        Child child(fSourceDir() + "/tools/with-xvfb.sh", std::filesystem::current_path().string(),
                    {"VANTORO_LETTERBOX_CHILD=1", "VANTORO_XVFB_SCREEN=1920x1080x24"},
                    {fSelfProgram(), "--gtest_filter=RendererDisplay.LetterboxWithSideStripsAt1920x1080"});
        // The child's exit code is the result of the whole test. Its output is attached on
        // failure, since the failed checks are reported there and not in this process.
        EXPECT_EQ(child.fWait(std::chrono::seconds(120)), 0) << child.fOutput();
        return;
    }
    render->fEndFrame();
    // The window covers the desktop, as a window manager makes it for full screen (no window
    // manager here: the server resizes it at once).
    SDL_SetWindowSize(window, 1920, 1080);
    int32_t width = 0, height = 0;
    ASSERT_TRUE(pf::fClientSize(window, width, height));
    ASSERT_EQ(KS_POINT2(width, height), KS_POINT2(1920, 1080));
    ASSERT_EQ(render->fSetDisplayMode(1024, 768, true, true), 0);
    ASSERT_EQ(render->fBeginFrame(), 1);
    ASSERT_EQ(render->backBufferWidth, 1920);
    ASSERT_EQ(render->backBufferHeight, 1080);
    // The width grows by 1920 / 1024 = 1.875 and the height by 1080 / 768 = 1.40625. The picture
    // follows the smaller factor, so it takes 1.40625 / 1.875 = 0.75 of the width.
    EXPECT_FLOAT_EQ(render->letterbox.m[0][0], 0.75f);
    KS_TEXTURE* white = fWhite();
    KC_QUAD_SPRITE screen(white, nullptr), left(white, nullptr), right(white, nullptr);
    screen.fSetSize(1025, 769);
    screen.fSetColor(KS_COLOR(0xFFFF0000u));
    // Each bar is (1920 - 1440) / 2 = 240 pixels wide. One unit is 1440 / 1025, about 1.405
    // pixels, so a bar needs about 171 units and 172 covers it with a little to spare.
    left.fSetSize(172, 769);
    left.fSetColor(KS_COLOR(0xFF00FF00u));
    left.fGetTransform()->fSetPosition(-172, 0, 0);
    right.fSetSize(172, 769);
    right.fSetColor(KS_COLOR(0xFF0000FFu));
    right.fGetTransform()->fSetPosition(1025, 0, 0);
    for (KC_QUAD_SPRITE* q : {&screen, &left, &right})
        q->fDraw();
    render->fFlush();
    // The picture spans pixels 240 to 1679. The reads at 238 and 242, and at 1677 and 1682, stand
    // close on both sides of the two seams, which would show a gap or an overlap.
    EXPECT_EQ(fPixel(100, 540), 0xFF00FF00u);
    EXPECT_EQ(fPixel(238, 540), 0xFF00FF00u);
    EXPECT_EQ(fPixel(242, 540), 0xFFFF0000u);
    EXPECT_EQ(fPixel(960, 540), 0xFFFF0000u);
    EXPECT_EQ(fPixel(1677, 10), 0xFFFF0000u);
    EXPECT_EQ(fPixel(1682, 10), 0xFF0000FFu);
    EXPECT_EQ(fPixel(1900, 1070), 0xFF0000FFu);
    fScreenshot("letterbox");
}

TEST_F(RendererDisplay, WorkloadFrameMatchesItsReference) {
    KS_TEXTURE* texture = render->fCreateTexture(kWorkloadTextureSize, kWorkloadTextureSize);
    fUploadTexture(texture, fWorkloadPixels().data());
    std::vector<KC_QUAD_SPRITE> quads;
    // Room for the 2000 grid quads and the 8 special ones at once, so the vector never has to move
    // quads while it is being filled.
    quads.reserve(2008);
    for (int i = 0; i < 2000; ++i) {
        quads.emplace_back(texture, nullptr);
        float x = 0, y = 0;
        fWorkloadPosition(i, 0, x, y);
        quads.back().fGetTransform()->fSetPosition(x, y, 0);
    }
    // Turned, scaled, shaded, untextured and additive quads on top.
    for (int i = 0; i < 8; ++i) {
        quads.emplace_back(texture, nullptr);
        quads.back().fGetTransform()->fSetPosition(20.0f + 58.0f * static_cast<float>(i), 650, 0);
    }
    // This pointer into the vector holds only as long as no more quads are added, so it is taken
    // after the last one.
    KC_QUAD_SPRITE* extra = &quads[2000];
    extra[0].fGetTransform()->fSetRotationZ(0.5f);
    extra[1].fGetTransform()->fSetScale(0.5f, 1.0f, 1.0f);
    extra[2].fGetTransform()->fSetScale(2.5f, 1.5f, 1.0f);
    extra[3].fGetTransform()->fSetScale(0.3f, 0.3f, 1.0f);
    extra[4].fSetCornerColors(KS_COLOR(0xFFFF0000u), KS_COLOR(0xFF00FF00u), KS_COLOR(0x800000FFu),
                              KS_COLOR(0xFFFFFFFFu));
    extra[4].fSetSize(64, 48);
    extra[5].key.fSetTextured(false);
    extra[5].fSetColor(KS_COLOR(0xC0FFC000u));
    extra[6].key.fSetAdditive(true);
    extra[7].fSetFilter(0);
    extra[7].fSetAddressMode(3);
    // The coordinates run past 1 in both directions, so this quad also covers repeated addressing
    // inside the shared workload.
    extra[7].fSetUv(0, 0, 2.5f, 1.5f);
    extra[7].fSetSize(80, 48);
    for (KC_QUAD_SPRITE& q : quads)
        q.fDraw();
    render->fFlush();

    // The reference is the frame's bottom-left quarter, where the extra quads are.
    constexpr int kLeft = 0, kTop = 384, kWidth = 512, kHeight = 384;
    const std::vector<uint32_t> frame = fRead(kLeft, kTop, kWidth, kHeight);
    // The picture is saved before anything is compared, so it can be looked at even when the
    // comparison fails.
    if (const char* folder = std::getenv("VANTORO_SCREENSHOTS"))
        pf::writePng(std::string(folder) + "/workload_frame.png", kWidth, kHeight, frame.data());
    pf::Image reference;
    std::ifstream file(fTestData("workload_frame.png"), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_TRUE(pf::decodeImage(bytes.data(), bytes.size(), reference));
    // The sizes are asserted because the loop below indexes the reference by the frame's pixel
    // count.
    ASSERT_EQ(reference.width, kWidth);
    ASSERT_EQ(reference.height, kHeight);
    int worst = 0, off = 0;
    for (size_t i = 0; i < frame.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            // The frame holds ARGB words and the reference holds bytes in the order red, green,
            // blue, alpha. For c = 0, 1, 2 the shift is 16, 8, 0, which picks the matching
            // channel. Alpha is not compared.
            const int got = static_cast<int>(fChannel(frame[i], 16 - 8 * c));
            const int want = reference.rgba[i * 4 + static_cast<size_t>(c)];
            worst = std::max(worst, std::abs(got - want));
            // The comparison adds 1 for each channel that is off by more than one level. The count
            // appears only in the message and helps to tell a few stray pixels from a wholly
            // different picture.
            off += std::abs(got - want) > 1;
        }
    EXPECT_LE(worst, 1) << off << " channels differ by more than one level";
}

} // namespace

namespace {

TEST_F(RendererDisplay, ShaderTextIsAGlslVertexShader) {
    const std::filesystem::path old = std::filesystem::current_path();
    const ScratchFolder folder;
    // fLoadVertexShader takes no path and finds shader.txt in the current directory, so the test
    // moves into a scratch folder for the two loads.
    std::filesystem::current_path(folder.path());
    std::ofstream("shader.txt") << "not a shader\n";
    EXPECT_EQ(render->fLoadVertexShader(), -1);
    // The unnamed stream closes at the end of its statement, so the text is completely written
    // before the load. The shader swaps red and blue through aColor.zyx, because the bytes of an
    // ARGB word lie in memory as blue, green, red, alpha on a little-endian machine.
    std::ofstream("shader.txt") << R"(#version 120
attribute vec3 aPosition;
attribute vec4 aColor;
attribute vec2 aTexCoord;
uniform mat4 uWorldViewProjection;
uniform float transparent_val;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_Position = uWorldViewProjection * vec4(aPosition, 1.0);
    vColor = vec4(aColor.zyx, transparent_val);
    vTexCoord = aTexCoord;
}
)";
    EXPECT_EQ(render->fLoadVertexShader(), 1);
    // The old directory is restored before the scratch folder goes out of scope, so that the
    // process is not left standing in it.
    std::filesystem::current_path(old);
    KS_TEXTURE* white = fWhite();
    KC_QUAD_SPRITE q(white, nullptr);
    q.fSetColor(KS_COLOR(0xFFFF0000u));
    q.fGetTransform()->fSetPosition(20, 20, 0);
    q.fDraw();
    render->fFlush();
    // The quad has the size of its 2 x 2 texture, so (21, 21) is its last pixel. Over black, 255 *
    // 0.1 = 25.5 remains of the red, although the quad's own colour is fully opaque.
    EXPECT_NEAR(fChannel(fPixel(21, 21), 16), 26, 2); // red at the shader's alpha 0.1
}

} // namespace
