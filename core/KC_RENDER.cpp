// The renderer's device, display modes, screen camera and frame state machine.
#include "core/KC_RENDER.h"

#include "core/KC_CAMERA.h"
#include "core/KS_SCREEN.h"
#include "platform/pf_gl_device.h"

#include <cmath>

// Owns the device backend, creates or resets the device for a display mode and brackets the
// drawing of a frame. fInit comes first; mode changes and window resizes then meet in
// fResetDevice, which rebuilds buffers, render targets, cached state and the screen camera
// together. The logical size is what callers draw in, the back buffer size is what the device
// shows, and the letterbox matrix reconciles them. sceneState admits fBeginFrame when idle and
// fEndFrame inside a frame.
KC_RENDER* kcRENDER = nullptr;

KC_RENDER* kcRENDER_LIVE = nullptr;

namespace {

constexpr float kTanEighthPi = 0.41421357f;
constexpr float kPi = 3.14159265358979f;

} // namespace

KC_RENDER::KC_RENDER() {
    kcRENDER_LIVE = this;
}

KC_RENDER::KC_RENDER(std::unique_ptr<pf::RenderDevice> deviceBackend) : backend(std::move(deviceBackend)) {
    kcRENDER_LIVE = this;
}

KC_RENDER::~KC_RENDER() {
    // What is still alive goes with the renderer: the records would outlive their device.
    while (!renderTargets.empty())
        fDeleteRenderTarget(renderTargets.begin()->second);
    for (auto& [texture, record] : textures) {
        // fRelease deletes this record itself, so deleting it here would free it twice. fRelease
        // has to come after this loop because it destroys the device that the loop needs.
        if (record == defaultTexture) continue;
        if (device) device->releaseTexture(texture);
        delete record;
    }
    textures.clear();
    fRelease();
    if (kcRENDER_LIVE == this) kcRENDER_LIVE = nullptr;
}

int KC_RENDER::fInit(void* handle, float nearValue, float farValue) {
    window = handle;
    renderThread = std::this_thread::get_id();
    nearPlane = nearValue;
    farPlane = farValue;
    // A backend passed to the constructor is kept; otherwise an OpenGL one is made.
    if (!backend) backend = pf::createGlDevice();
    if (!backend) return -1;
    presentParams = pf::PresentParams{};
    fSetDisplayMode(kcSCREEN_WIDTH, kcSCREEN_HEIGHT, false, false);
    defaultTexture = fCreateTexture(16, 16);
    if (!defaultTexture) return -1;
    fSetScreenTransforms();
    device->setCulling(false);
    return 1;
}

int KC_RENDER::fSetDisplayMode(int width, int height, bool full, bool keep) {
    // An unchanged mode returns early and so spares a device reset.
    if (width == presentParams.width && height == presentParams.height && presentParams.windowed == !full &&
        keep == keepAspect)
        return 0;
    fullScreen = full;
    keepAspect = keep;
    presentParams.windowed = !full;
    presentParams.width = width;
    presentParams.height = height;
    logicalWidth = width;
    logicalHeight = height;
    if (full) {
        if (keep && backend) {
            int w = width, h = height;
            // The back buffer takes the desktop size while the logical size stays as requested;
            // fUpdateLetterbox evens out the difference.
            backend->desktopSize(w, h);
            presentParams.width = backBufferWidth = w;
            presentParams.height = backBufferHeight = h;
        }
    } else {
        backBufferWidth = width;
        backBufferHeight = height;
    }
    return fResetDevice();
}

bool KC_RENDER::fCreateDevice() {
    using pf::DeviceType;
    using pf::VertexProcessing;
    // Tried in order until one succeeds, from hardware vertex processing down to software. The
    // first pair is listed twice and so gets a second try.
    static const std::pair<VertexProcessing, DeviceType> attempts[] = {
        {VertexProcessing::hardware, DeviceType::hal},       {VertexProcessing::hardware, DeviceType::hal},
        {VertexProcessing::hardware, DeviceType::reference}, {VertexProcessing::mixed, DeviceType::hal},
        {VertexProcessing::mixed, DeviceType::reference},    {VertexProcessing::software, DeviceType::hal},
        {VertexProcessing::software, DeviceType::reference}};
    if (!backend) return false;
    for (const auto& [processing, type] : attempts) {
        if (!backend->create(window, type, processing)) continue;
        device = backend.get();
        behaviour = processing;
        deviceType = type;
        caps = device->caps();
        device->setMaxAnisotropy(caps.maxAnisotropy);
        device->setPointParameters(1.0f, false);
        return true;
    }
    return false;
}

// Releases the buffers and render-target surfaces, resets the device with presentParams, then
// creates them again. Render-target records survive, so pointers to them stay valid, but their
// textures are new and the earlier contents are gone.
int KC_RENDER::fResetDevice() {
    if (device) {
        device->releaseBuffer(vertexBuffer);
        device->releaseBuffer(indexBuffer);
        device->releaseBuffer(pointBuffer);
        for (auto& [id, target] : renderTargets) {
            device->releaseSurface(target->surface);
            device->releaseTexture(target->texture);
            target->surface = nullptr;
            target->texture = nullptr;
        }
    }
    // Cleared before the reset so that a failure leaves null pointers, which fBeginFrame checks,
    // and not released buffers.
    vertexBuffer = indexBuffer = pointBuffer = nullptr;
    backBuffer = nullptr;
    if (device) {
        const int result = device->reset(presentParams);
        if (result != 0) return result;
    } else {
        if (!fCreateDevice()) return 0;
        const int result = device->reset(presentParams);
        if (result != 0) return result;
    }
    vertexBuffer =
        device->createBuffer(vertexCapacity * static_cast<int>(sizeof(KS_VERTEX)), pf::kFormatVertex);
    batchVertices = 0;
    // The size is in bytes: 8192 * 6 - 12 = 49140, room for the 24570 two-byte indices of
    // kIndexCapacity.
    indexBuffer = device->createBuffer(vertexCapacity * 6 - 12, 0);
    batchIndices = 0;
    pointBuffer =
        device->createBuffer(pointCapacity * static_cast<int>(sizeof(KS_POINT_VERTEX)), pf::kFormatPoint);
    pointRing = 0;
    for (auto& [id, target] : renderTargets) {
        target->texture =
            device->createTexture(target->width, target->height, pf::TextureFormat::a8r8g8b8, true, nullptr);
        target->surface = device->getSurface(target->texture);
    }
    // The remembered key, texture and format are put in step with the states sent to the device
    // below; change one side and the other must follow.
    currentKey.fClear();
    currentKey.fSetBlending(true);
    currentKey.fSetScreen(true);
    currentTexture = nullptr;
    currentTextureId = 0;
    vertexFormat = 0;
    device->setTexture(nullptr);
    device->setDepthTest(false);
    device->setLighting(false);
    device->setAlphaBlend(true);
    device->setBlend(pf::Blend::sourceAlpha, pf::Blend::inverseSourceAlpha);
    device->setFilters(pf::Filter::point, pf::Filter::point);
    device->setAddress(pf::Address::clamp, pf::Address::clamp, pf::Address::clamp);
    backBuffer = device->getRenderTarget();
    fUpdateLetterbox();
    fSetupScreenCamera();
    return 0;
}

void KC_RENDER::fUpdateLetterbox() {
    letterbox.fSetIdentity();
    if (!keepAspect || (backBufferWidth == logicalWidth && backBufferHeight == logicalHeight)) return;
    if (logicalWidth <= 0 || logicalHeight <= 0) return;
    // Shrinks the axis that has room to spare. For 800x600 on 1920x1080, ex = 2.4 and ey = 1.8, so
    // x is scaled by 0.75 and the picture is 1440 pixels wide.
    const float ex = static_cast<float>(backBufferWidth) / static_cast<float>(logicalWidth);
    const float ey = static_cast<float>(backBufferHeight) / static_cast<float>(logicalHeight);
    if (ex > ey)
        letterbox.m[0][0] = ey / ex;
    else if (ex < ey)
        letterbox.m[1][1] = ex / ey;
}

void KC_RENDER::fSetupScreenCamera() {
    // Half turns about y and z together negate y and z. Screen coordinates can thus grow
    // downwards, and the camera below is centred at -h / 2.
    screenWorld = fMatrixYawPitchRoll(kPi, 0.0f, kPi);
    sceneWorld = screenWorld;
    const float w = static_cast<float>(logicalWidth + 1);
    const float h = static_cast<float>(logicalHeight + 1);
    // At this distance h units fill the 45-degree view from top to bottom; a logical height of 720
    // gives 360.5 / 0.4142, about 870.3.
    screenDistance = (h * 0.5f) / kTanEighthPi;
    screenView = fMatrixLookAtLH(KS_VECTOR3(w / 2, -h / 2, -screenDistance), KS_VECTOR3(w / 2, -h / 2, 0),
                                 KS_VECTOR3(0, 1, 0));
    // Zero asks for a derived far plane; once derived, the value is kept through later mode
    // changes.
    if (farPlane == 0.0f) farPlane = 5.0f * screenDistance;
    screenProjection = fMatrixProduct(fMatrixPerspectiveFovLH(kPi / 4, w / h, 0.1f, farPlane), letterbox);
    if (device) {
        device->setTransform(pf::Transform::world, screenWorld.fGetFloats());
        device->setTransform(pf::Transform::view, screenView.fGetFloats());
        device->setTransform(pf::Transform::projection, screenProjection.fGetFloats());
    }
    currentMatrix.fSetIdentity();
}

// Returns 1 when a frame is open, and fEndFrame belongs to that case alone. A device that needed a
// reset gives -110 and skips the frame, a scene that does not begin gives 0, and other failures
// give -1.
int KC_RENDER::fBeginFrame() {
    if (sceneState != 1 || !device) return -1;
    switch (device->testCooperativeLevel()) {
    case pf::CooperativeLevel::lost:
        return -1;
    case pf::CooperativeLevel::notReset:
        fResetDevice();
        return -110;
    case pf::CooperativeLevel::ok:
        break;
    }
    // Done before beginScene because a changed window size resets the device and replaces its
    // buffers.
    if (keepAspect && fFollowDrawable() != 0) return -1;
    if (!vertexBuffer) return -1; // a failed reset left the device without buffers
    if (!device->beginScene()) return 0;
    if (fClear() != 0) {
        // Closes the scene again, since sceneState is still 1 and fEndFrame would refuse to.
        device->endScene();
        return -1;
    }
    sceneState = 0;
    submissions = drawCalls = stateChanges = 0;
    currentTexture = nullptr;
    currentTextureId = 0;
    device->setTexture(nullptr);
    return 1;
}

int KC_RENDER::fFollowDrawable() {
    // Start from the known size, so values left untouched count as no change.
    int width = backBufferWidth, height = backBufferHeight;
    device->drawableSize(width, height);
    if (width == backBufferWidth && height == backBufferHeight) return 0;
    // The size is recorded even if the reset fails. The next frame then sees no change here and
    // stops at the vertexBuffer test instead.
    presentParams.width = backBufferWidth = width;
    presentParams.height = backBufferHeight = height;
    return fResetDevice();
}

int KC_RENDER::fEndFrame() {
    if (sceneState != 0) return -1;
    // Vertices still waiting in the batch must be drawn before the scene closes.
    if (batchVertices > 0) fFlush();
    device->endScene();
    device->present();
    sceneState = 1;
    return 0;
}

int KC_RENDER::fClear() {
    if (!device) return -1;
    return device->clear(true, true, true, clearColor.fGetArgb(), 1.0f, 0);
}

void KC_RENDER::fGetDisplayModes(std::vector<KS_POINT2>& modes) {
    modes.clear();
    if (!backend) return;
    // Keeps 60 Hz modes that are at least as wide as high, in the backend's order.
    for (const pf::DisplayMode& mode : backend->displayModes())
        if (mode.x8r8g8b8 && mode.refreshRate == 60 && mode.width >= mode.height)
            modes.emplace_back(mode.width, mode.height);
}

pf::RenderDevice* KC_RENDER::fGetDevice() {
    return device;
}

int KC_RENDER::fRelease() {
    if (defaultTexture) {
        // The lock guards the texture map, since textures may also be created on the loader
        // thread.
        std::lock_guard<std::mutex> guard(textureLock);
        textures.erase(defaultTexture->texture);
        if (device) device->releaseTexture(defaultTexture->texture);
        delete defaultTexture;
        defaultTexture = nullptr;
    }
    if (device) {
        device->releaseBuffer(vertexBuffer);
        device->releaseBuffer(indexBuffer);
        device->releaseBuffer(pointBuffer);
        device->releaseBuffer(quadBuffer);
        device->destroy();
    }
    vertexBuffer = indexBuffer = pointBuffer = quadBuffer = nullptr;
    backBuffer = nullptr;
    device = nullptr;
    // Goes after destroy, as device points into the backend. A later fInit then makes a new OpenGL
    // backend, even if one was passed to the constructor.
    backend.reset();
    return 1;
}
