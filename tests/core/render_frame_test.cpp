// The renderer's device set-up, display modes, screen camera and frame state machine on the null device.
#include "platform/pf_window.h"
#include "tests/core/render_null.h"

#include <gtest/gtest.h>

namespace {

using RenderFrame = NullRenderTest;

// These tests call the renderer and then read what the null device recorded: resets, clears,
// presents and live buffers. They also set the device's answers in advance to bring about lost
// devices, failed resets and resized windows. The renderer moves between idle (sceneState 1) and
// an open frame (0), and the values returned by fBeginFrame and fEndFrame tell which steps were
// accepted. Display mode tests follow the back buffer size into the letterbox matrix and the
// projected corners.
TEST_F(RenderFrame, InitCreatesDeviceBuffersAndDefaultTexture) {
    EXPECT_EQ(kcRENDER_LIVE, render.get());
    EXPECT_EQ(render->fGetDevice(), device);
    ASSERT_NE(render->defaultTexture, nullptr);
    EXPECT_EQ(render->defaultTexture->fGetSize(), KS_POINT2(16, 16));
    EXPECT_EQ(device->liveBuffers, 3);
    EXPECT_EQ(render->logicalWidth, 1024);
    EXPECT_EQ(render->logicalHeight, 768);
    EXPECT_EQ(render->clearColor.fGetArgb(), 0xFF444444u);
}

TEST_F(RenderFrame, NoDeviceInAnyAttemptFailsInitAndNeverBeginsAFrame) {
    auto owned = std::make_unique<pf::NullDevice>();
    owned->failCreates = 7;
    // The renderer takes over ownership of the device, so a plain pointer is kept to read its
    // counters. It is valid as long as the renderer lives, even though fGetDevice answers null
    // after the failed set-up.
    pf::NullDevice* raw = owned.get();
    KC_RENDER failing(std::move(owned));
    EXPECT_EQ(failing.fInit(nullptr, 0.1f, 0.0f), -1);
    EXPECT_EQ(raw->createAttempts.size(), 7u);
    EXPECT_EQ(failing.fGetDevice(), nullptr);
    EXPECT_EQ(failing.fBeginFrame(), -1);
    EXPECT_EQ(failing.fEndFrame(), -1);
    EXPECT_EQ(raw->beginScenes, 0);
    // Loads fall back to the missing default texture without touching a device, with one message.
    std::vector<std::string> boxes;
    // The hook holds a reference to the local vector, so it is taken out again before the vector
    // goes out of scope.
    pf::fSetMessageBoxHook(
        [&](const char* caption, const char* text) { boxes.push_back(std::string(caption) + ": " + text); });
    EXPECT_EQ(failing.fLoadTexture("no such file.png"), nullptr);
    EXPECT_EQ(failing.fLoadTexture("no such file.png"), nullptr);
    pf::fSetMessageBoxHook(nullptr);
    // Two loads failed but only one entry is expected: the message is shown once, not for each
    // load.
    EXPECT_EQ(boxes, std::vector<std::string>{"error: defaultTexture not exist!!!"});
}

TEST_F(RenderFrame, SixthAttemptSucceedsWithSoftwareProcessingOnHal) {
    auto owned = std::make_unique<pf::NullDevice>();
    // The first five attempts are refused, so the settings checked below are those of the sixth.
    owned->failCreates = 5;
    KC_RENDER late(std::move(owned));
    ASSERT_EQ(late.fInit(nullptr, 0.1f, 0.0f), 1);
    EXPECT_EQ(late.behaviour, pf::VertexProcessing::software);
    EXPECT_EQ(late.deviceType, pf::DeviceType::hal);
}

TEST_F(RenderFrame, BeginEndStateMachine) {
    EXPECT_EQ(render->fEndFrame(), -1);
    EXPECT_EQ(device->presents, 0);
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(render->sceneState, 0);
    EXPECT_EQ(render->fBeginFrame(), -1);
    ASSERT_EQ(device->clears.size(), 1u);
    EXPECT_EQ(device->clears[0], "CZS FF444444 1 0");
    EXPECT_EQ(render->fEndFrame(), 0);
    EXPECT_EQ(render->sceneState, 1);
    EXPECT_EQ(device->presents, 1);
    // A second end is refused just like an end without a begin, so one frame cannot be presented
    // twice.
    EXPECT_EQ(render->fEndFrame(), -1);
}

TEST_F(RenderFrame, FailedBeginsLeaveTheStateIdle) {
    device->beginSceneResult = false;
    // The two failures differ in their result: 0 when the device refuses to begin the scene, -1
    // when the clear fails afterwards. Each fault is removed before the next is set, so each
    // answer has one cause.
    EXPECT_EQ(render->fBeginFrame(), 0);
    device->beginSceneResult = true;
    device->clearResult = -1;
    EXPECT_EQ(render->fBeginFrame(), -1);
    EXPECT_EQ(device->endScenes, 1); // the begun scene is ended again
    device->clearResult = 0;
    device->level = pf::CooperativeLevel::lost;
    EXPECT_EQ(render->fBeginFrame(), -1);
    EXPECT_EQ(render->sceneState, 1);
}

TEST_F(RenderFrame, ResettableDeviceAnswersMinus110OnceThenDraws) {
    device->level = pf::CooperativeLevel::notReset;
    // The call that resets the device does not also begin a frame. It reports -110, and the caller
    // has to call again to draw.
    EXPECT_EQ(render->fBeginFrame(), -110);
    EXPECT_EQ(device->resets.size(), 1u);
    EXPECT_EQ(device->liveBuffers, 3); // released and made again
    device->level = pf::CooperativeLevel::ok;
    EXPECT_EQ(render->fBeginFrame(), 1);
}

TEST_F(RenderFrame, FailedResetLeavesNoBuffersUntilTheNextReset) {
    device->resetResult = -5;
    device->level = pf::CooperativeLevel::notReset;
    EXPECT_EQ(render->fBeginFrame(), -110);
    // The buffers are released before the reset and made again only after it has succeeded, so a
    // failed one leaves none.
    EXPECT_EQ(device->liveBuffers, 0);
    device->level = pf::CooperativeLevel::ok;
    // A device that reports itself well again is not enough: without buffers no frame begins until
    // a later reset succeeds.
    EXPECT_EQ(render->fBeginFrame(), -1);
    device->resetResult = 0;
    device->level = pf::CooperativeLevel::notReset;
    EXPECT_EQ(render->fBeginFrame(), -110);
    device->level = pf::CooperativeLevel::ok;
    EXPECT_EQ(render->fBeginFrame(), 1);
}

TEST_F(RenderFrame, SameDisplayModeDoesNothing) {
    EXPECT_EQ(render->fSetDisplayMode(1024, 768, false, false), 0);
    EXPECT_TRUE(device->resets.empty());
    EXPECT_EQ(render->fSetDisplayMode(1024, 768, false, true), 0);
    // Both calls answer 0, so only the reset count shows the difference: changing the keep-aspect
    // flag alone counts as a new mode.
    EXPECT_EQ(device->resets.size(), 1u);
}

TEST_F(RenderFrame, ScreenCameraDistanceAndFarPlane) {
    // The distance equals 384.5 / tan(22.5 degrees), with 384.5 being half of the 769-unit height,
    // and the far plane is five times as far. The smaller mode set below leaves the far plane as
    // it was.
    EXPECT_NEAR(render->screenDistance, 928.265f, 1e-3f);
    EXPECT_NEAR(render->farPlane, 4641.33f, 1e-2f);
    render->fSetDisplayMode(800, 600, false, false);
    EXPECT_NEAR(render->farPlane, 4641.33f, 1e-2f);
}

// A logical point through world, view and projection, in pixels of the back buffer.
KS_POINT2 fProject(const KC_RENDER& r, float x, float y) {
    // Points are row vectors here, so the matrices multiply in the order in which they apply. The
    // point has z = 0, which is why the third row is missing from the sums below.
    const KS_MATRIX4 m = fMatrixProduct(fMatrixProduct(r.screenWorld, r.screenView), r.screenProjection);
    const float cx = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
    const float cy = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
    const float cw = x * m.m[0][3] + y * m.m[1][3] + m.m[3][3];
    // After division by w the visible range is -1 to 1, so -1 becomes pixel 0 and 1 becomes the
    // full width. The y axis points up in that space and down in pixels, hence the reversed sign
    // in the next line.
    const float px = (cx / cw + 1.0f) * 0.5f * static_cast<float>(r.backBufferWidth);
    const float py = (1.0f - cy / cw) * 0.5f * static_cast<float>(r.backBufferHeight);
    return {static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
}

TEST_F(RenderFrame, ScreenCameraMapsLogicalPixels) {
    // One unit is 1024/1025 of a pixel: the logical corners land on the picture's corners.
    EXPECT_EQ(fProject(*render, 0, 0), KS_POINT2(0, 0));
    EXPECT_EQ(fProject(*render, 1025, 769), KS_POINT2(1024, 768));
    EXPECT_EQ(fProject(*render, 512.5f, 384.5f), KS_POINT2(512, 384));
}

TEST_F(RenderFrame, KeepAspectLetterbox) {
    struct Case {
        int desktopW, desktopH;
        float scaleX, scaleY;
    };
    // At 1280 x 1024 the factors are 1.25 and 1.3333, so the height is reduced by 1.25 / 1.3333 =
    // 0.9375. The last two desktops have the picture's own 4:3 shape and need no bars.
    for (const Case& c : {Case{1920, 1080, 0.75f, 1.0f}, Case{1280, 1024, 1.0f, 0.9375f},
                          Case{1024, 768, 1.0f, 1.0f}, Case{2048, 1536, 1.0f, 1.0f}}) {
        device->desktopWidth = c.desktopW;
        device->desktopHeight = c.desktopH;
        render->fSetDisplayMode(1024, 768, true, true);
        EXPECT_EQ(render->backBufferWidth, c.desktopW);
        EXPECT_EQ(device->resets.back().width, c.desktopW);
        EXPECT_FLOAT_EQ(render->letterbox.m[0][0], c.scaleX) << c.desktopW;
        EXPECT_FLOAT_EQ(render->letterbox.m[1][1], c.scaleY) << c.desktopW;
        // Returning to the plain mode makes the next round's request a real change, since asking
        // for the current mode again does nothing.
        render->fSetDisplayMode(1024, 768, false, false);
        EXPECT_FLOAT_EQ(render->letterbox.m[0][0], 1.0f);
    }
    // At 1920 x 1080 the logical screen sits between bars of 240 pixels; x < 0 draws into the left one.
    device->desktopWidth = 1920;
    device->desktopHeight = 1080;
    render->fSetDisplayMode(1024, 768, true, true);
    EXPECT_EQ(fProject(*render, 0, 0), KS_POINT2(240, 0));
    EXPECT_EQ(fProject(*render, 1025, 769), KS_POINT2(1680, 1080));
    EXPECT_LT(fProject(*render, -100, 0).x, 240);
}

TEST_F(RenderFrame, KeepAspectDrawsForTheDrawableAsItIsAtEachFrame) {
    // Windowed, in a window resized to 1150 x 700: bars of 108 pixels left and right.
    render->fSetDisplayMode(1024, 768, false, true);
    // Only the drawable changes, with no new call to fSetDisplayMode; fBeginFrame itself must
    // notice it and reset the device.
    device->drawableWidth = 1150;
    device->drawableHeight = 700;
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(render->backBufferWidth, 1150);
    EXPECT_EQ(device->resets.back().width, 1150);
    EXPECT_EQ(device->resets.back().height, 700);
    // The factors are 0.9115 and 1.1230, so the picture takes about 0.8116 of the width, or 933.3
    // pixels. That leaves 108.3 on each side, which rounds to the corners 108 and 1042.
    EXPECT_FLOAT_EQ(render->letterbox.m[0][0], (700.0f / 768.0f) / (1150.0f / 1024.0f));
    EXPECT_EQ(fProject(*render, 0, 0), KS_POINT2(108, 0));
    EXPECT_EQ(fProject(*render, 1025, 769), KS_POINT2(1042, 700));
    render->fEndFrame();
    const size_t resets = device->resets.size();
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(device->resets.size(), resets) << "an unchanged drawable resets nothing";
    render->fEndFrame();

    // Full screen on a 1280 x 1024 desktop that no window manager gave the window: the picture
    // fills the window as it stayed.
    device->desktopWidth = 1280;
    device->desktopHeight = 1024;
    device->drawableWidth = 1024;
    device->drawableHeight = 768;
    render->fSetDisplayMode(1024, 768, true, true);
    // Setting the mode assumes the desktop's size; the next fBeginFrame replaces it with the size
    // the window really has.
    EXPECT_EQ(render->backBufferWidth, 1280);
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(render->backBufferWidth, 1024);
    EXPECT_EQ(render->backBufferHeight, 768);
    EXPECT_FLOAT_EQ(render->letterbox.m[1][1], 1.0f);
    render->fEndFrame();

    // Without keep aspect the logical back buffer is stretched over whatever the window is.
    render->fSetDisplayMode(1024, 768, false, false);
    device->drawableWidth = 1150;
    device->drawableHeight = 700;
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(render->backBufferWidth, 1024);
    EXPECT_FLOAT_EQ(render->letterbox.m[0][0], 1.0f);
}

TEST_F(RenderFrame, DisplayModesKeepSixtyHertzLandscapeTrueColour) {
    device->modes = {{1920, 1080, 60, true},
                     {1280, 1024, 75, true},
                     {768, 1024, 60, true},
                     {800, 600, 60, false},
                     {1024, 768, 60, true}};
    // The list starts with an entry that matches no mode, which shows that the call replaces the
    // contents rather than adding to them.
    std::vector<KS_POINT2> modes{{1, 1}};
    render->fGetDisplayModes(modes);
    // Each missing mode breaks one condition: the second runs at 75 hertz, the third is taller
    // than wide and the fourth has its colour flag false. The others keep their order.
    EXPECT_EQ(modes, (std::vector<KS_POINT2>{{1920, 1080}, {1024, 768}}));
}

TEST_F(RenderFrame, ReleaseFreesEverything) {
    EXPECT_EQ(render->fRelease(), 1);
    EXPECT_EQ(render->defaultTexture, nullptr);
    EXPECT_EQ(render->fGetDevice(), nullptr);
    // After the release the renderer has no device, and a begin is refused with -1 just as after a
    // failed set-up.
    EXPECT_EQ(render->fBeginFrame(), -1);
}

} // namespace
