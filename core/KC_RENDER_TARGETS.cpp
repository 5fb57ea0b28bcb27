// The renderer's render targets, stencil masks, extra clears, lights, shader and 3D camera hook.
#include "core/KC_CAMERA.h"
#include "core/KC_RENDER.h"
#include "platform/pf_file.h"

#include <string>

namespace {

// Puts render targets, stencil masks, clears, lights and the camera on the device, doing nothing
// or reporting failure when there is none. A target pass runs from fBeginRenderTarget to
// fEndRenderTarget, with sceneState going from 1 to 2 and back. A mask is begun, drawn, applied,
// used for content and then ended. Steps that close such a phase flush first, so queued geometry
// is drawn under the settings it was queued for.
constexpr float kTanEighthPi = 0.41421357f;
constexpr float kPi = 3.14159265358979f;

pf::ColorValue fColorValue(const KS_COLOR4F& c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

// The target is also listed in renderTargets under its id, so it has to be freed through
// fDeleteRenderTarget.
KS_RENDER_TARGET* KC_RENDER::fCreateRenderTarget(int width, int height) {
    if (!device || width <= 0 || height <= 0) return nullptr;
    auto* target = new KS_RENDER_TARGET;
    target->width = width;
    target->height = height;
    target->texture = device->createTexture(width, height, pf::TextureFormat::a8r8g8b8, true, nullptr);
    target->surface = device->getSurface(target->texture);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Together with the view this makes one unit at z 0 one pixel. Half the 45 degree angle has
    // the tangent 0.4142, so a height of 200 puts the eye 100 / 0.4142, about 241.4, units away.
    // Visible y runs from 0 down to -height.
    target->projection = new KS_MATRIX4(fMatrixPerspectiveFovLH(kPi / 4, w / h, nearPlane, farPlane));
    target->view = new KS_MATRIX4(fMatrixLookAtLH(KS_VECTOR3(w / 2, -h / 2, -(h / 2) / kTanEighthPi),
                                                  KS_VECTOR3(w / 2, -h / 2, 0), KS_VECTOR3(0, 1, 0)));
    target->id = nextRenderTargetId++;
    renderTargets[target->id] = target;
    return target;
}

// Passes do not nest: sceneState must be 1. Returns 1 when the pass is open, 0 when the device
// cannot begin a scene and -1 for the other failures.
int KC_RENDER::fBeginRenderTarget(KS_RENDER_TARGET* target) {
    if (sceneState != 1 || !device || !target || !target->surface) return -1;
    device->setRenderTarget(target->surface);
    device->setTransform(pf::Transform::projection, target->projection->fGetFloats());
    device->setTransform(pf::Transform::view, target->view->fGetFloats());
    currentMatrix.fSetIdentity();
    if (!device->beginScene()) return 0;
    // Colour 0 is transparent black, so untouched parts of the target stay see-through.
    if (device->clear(true, true, false, 0, 1.0f, 0) != 0) return -1;
    sceneState = 2;
    return 1;
}

int KC_RENDER::fEndRenderTarget() {
    if (sceneState != 2) return -1;
    // Must come before the back buffer returns, or the last batch would land there instead of in
    // the target.
    fFlush();
    device->setRenderTarget(backBuffer);
    device->setTransform(pf::Transform::projection, screenProjection.fGetFloats());
    if (camera)
        camera->fUpdateView();
    else
        device->setTransform(pf::Transform::view, screenView.fGetFloats());
    device->endScene();
    sceneState = 1;
    return 0;
}

// Takes the target out of the list before freeing it, so no entry is left pointing at it; null is
// ignored.
void KC_RENDER::fDeleteRenderTarget(KS_RENDER_TARGET* target) {
    if (!target) return;
    renderTargets.erase(target->id);
    if (device) {
        device->releaseSurface(target->surface);
        device->releaseTexture(target->texture);
    }
    delete target->view;
    delete target->projection;
    delete target;
}

// Clears the stencil to 0 and makes everything drawn from here on write 255.
void KC_RENDER::fBeginStencilMask() {
    if (!device) return;
    device->clear(false, false, true, 0, 1.0f, 0);
    device->setStencilEnable(true);
    stencilReference = 255;
    device->setStencilFunc(pf::Compare::always, 255);
    device->setStencilPassOp(pf::StencilOp::replace);
}

// The flush draws the mask under the old settings. The first call then compares with 254, which is
// below the mask's 255 but not below the cleared 0, so content passes only inside the mask. The
// counter drops by two a call, so the next one compares with 252.
void KC_RENDER::fApplyStencilMask() {
    fFlush();
    if (!device) return;
    --stencilReference;
    device->setStencilFunc(pf::Compare::less, stencilReference);
    --stencilReference;
    device->setStencilFailOp(pf::StencilOp::replace);
}

void KC_RENDER::fEndStencil() {
    // The masked content has to be drawn while the test is still on.
    fFlush();
    if (device) device->setStencilEnable(false);
}

// Stencil comes before depth here, while the device takes depth first. The device's 0 for success
// becomes 1.
int KC_RENDER::fClearBuffers(bool color, bool stencil, bool depth) {
    if (!device) return -1;
    return device->clear(color, depth, stencil, clearColor.fGetArgb(), 1.0f, 0) == 0 ? 1 : -1;
}

int KC_RENDER::fClearStencil() {
    if (!device) return -1;
    return device->clear(false, false, true, 0, 1.0f, 0) == 0 ? 1 : -1;
}

int KC_RENDER::fClearDepth() {
    if (!device) return -1;
    return device->clear(false, true, false, 0, 1.0f, 0) == 0 ? 1 : -1;
}

void KC_RENDER::fSetMaterial(const KS_MATERIAL& material) {
    if (!device) return;
    pf::DeviceMaterial m;
    m.diffuse = fColorValue(material.diffuse);
    m.ambient = fColorValue(material.ambient);
    m.specular = fColorValue(material.specular);
    m.emissive = fColorValue(material.emissive);
    m.power = material.power;
    device->setMaterial(m);
}

void KC_RENDER::fSetLight(int index, const KS_LIGHT& light) {
    if (!device) return;
    pf::DeviceLight l;
    l.type = light.type;
    l.diffuse = fColorValue(light.diffuse);
    l.specular = fColorValue(light.specular);
    l.ambient = fColorValue(light.ambient);
    l.position[0] = light.px, l.position[1] = light.py, l.position[2] = light.pz;
    l.direction[0] = light.dx, l.direction[1] = light.dy, l.direction[2] = light.dz;
    l.range = light.range;
    l.falloff = light.falloff;
    l.attenuation0 = light.attenuation0;
    l.attenuation1 = light.attenuation1;
    l.attenuation2 = light.attenuation2;
    l.theta = light.theta;
    l.phi = light.phi;
    device->setLight(index, l);
}

void KC_RENDER::fEnableLight(int index, bool on) {
    if (device) device->enableLight(index, on);
}

void KC_RENDER::fSetLighting(bool on) {
    if (device) device->setLighting(on);
}

// Returns -1 if shader.txt cannot be read or loaded. The constant belongs to the loaded shader, so
// it is set last.
int KC_RENDER::fLoadVertexShader() {
    std::string text;
    if (!device || pf::ReadRegularFile("shader.txt", text) != 0) return -1;
    if (device->loadVertexShader(text.data(), text.size()) != 0) return -1;
    device->setShaderConstant("transparent_val", 0.1f);
    return 1;
}

// A zero width or height is replaced separately by that of the back buffer. The caller owns the
// camera.
KC_CAMERA* KC_RENDER::fCreateCamera(float width, float height) {
    if (width == 0) width = static_cast<float>(backBufferWidth);
    if (height == 0) height = static_cast<float>(backBufferHeight);
    return new KC_CAMERA(device, width, height);
}

// The previous camera is not freed. Null detaches the camera and leaves the device's view as it
// was.
void KC_RENDER::fSetCamera(KC_CAMERA* newCamera) {
    camera = newCamera;
    if (camera && device) device->setTransform(pf::Transform::view, camera->view.fGetFloats());
}

// Does not change sceneWorld, so the next fSetSceneTransforms replaces this matrix.
void KC_RENDER::fSetWorldMatrix(const KS_MATRIX4& matrix) {
    if (device) device->setTransform(pf::Transform::world, matrix.fGetFloats());
}

// Unlike fSetTransform, it flips y and scales last, so the position is scaled too: x 10 with scale
// 2 ends at 20.
void KC_RENDER::fSetWorldFromTransform(const KOR::KS_TRANSFORM3& t) {
    KS_MATRIX4 m;
    m.fSetTranslation(KS_VECTOR3(-t.pivot.x, t.pivot.y, t.pivot.z));
    m = fMatrixProduct(m, fMatrixYawPitchRoll(t.rotation.y, t.rotation.x, t.rotation.z));
    KS_MATRIX4 move;
    move.fSetTranslation(KS_VECTOR3(t.position.x, -t.position.y, t.position.z));
    m = fMatrixProduct(m, move);
    KS_MATRIX4 scale;
    scale.fSetScaling(t.scale);
    sceneWorld = fMatrixProduct(m, scale);
    if (device) device->setTransform(pf::Transform::world, sceneWorld.fGetFloats());
}

void KC_RENDER::fCreateQuadBuffer() {
    // A second call keeps the existing buffer.
    if (!device || quadBuffer) return;
    quadBuffer = device->createBuffer(4 * static_cast<int>(sizeof(KS_VERTEX)), pf::kFormatVertex);
}
