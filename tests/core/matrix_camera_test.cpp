// Matrices, the free camera, the renderer's object matrix, render targets, stencil and shader.
#include "core/KC_CAMERA.h"
#include "core/KC_RENDER.h"
#include "tests/core/render_null.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr float kHalfPi = 1.57079632679f;

// Compares element by element and names the failing one, since a wrong row or column usually tells
// which factor or order is off.
void fExpectNear(const KS_MATRIX4& a, const KS_MATRIX4& b, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tolerance) << "m[" << r << "][" << c << "]";
}

// The wider default suits the camera's coordinates: near 928 neighbouring floats are already about
// 6e-5 apart.
void fExpectNear(const KS_VECTOR3& a, const KS_VECTOR3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The screen's flip is built from turns by float pi: it must come out exact, or the driver's fast
// path for upright rectangles is lost. A small angle keeps its sine.
TEST(Matrix, TurnsByFloatPiAreExactFlips) {
    constexpr float kPi = 3.14159265358979f;
    const KS_MATRIX4 flip = fMatrixYawPitchRoll(kPi, 0.0f, kPi);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Half a turn about y negates x and z, half a turn about z negates x and y. Together x
            // is restored and y and z stay negated: the diagonal 1, -1, -1, 1. A negative zero
            // passes too, because it compares equal to 0.
            const float want = r != c ? 0.0f : r == 1 || r == 2 ? -1.0f : 1.0f;
            EXPECT_EQ(flip.m[r][c], want) << "m[" << r << "][" << c << "]";
        }
    // Starts with the two answers swapped, so an fSinCos that writes nothing fails.
    float s = 1, c = 0;
    fSinCos(2 * kPi, s, c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);
    fSinCos(kHalfPi, s, c);
    EXPECT_EQ(c, 0.0f);
    // Plain rounding of small results to 0 would not do: the sine of twice float pi is about
    // 1.7e-7 in size, larger than this one, yet that must become 0 and this must stay.
    fSinCos(1e-7f, s, c);
    EXPECT_FLOAT_EQ(s, 1e-7f);
}

TEST(Matrix, BuildingOperations) {
    KS_MATRIX4 axis, z;
    KS_VECTOR3 zAxis(0, 0, 5);
    // The axis has length 5 on purpose. It is taken by reference and normalised for the caller as
    // well, so a caller's vector changes.
    axis.fSetRotationAxis(kHalfPi, zAxis);
    EXPECT_FLOAT_EQ(zAxis.z, 1.0f); // normalised in place
    z.fSetRotationZ(kHalfPi);
    fExpectNear(axis, z);

    // Pre-multiplying: the point moves by 1 in x first, then turns.
    KS_MATRIX4 m;
    // The origin moves to (1, 0, 0) and then turns to (0, 1, 0). With the opposite order it would
    // end at (1, 0, 0).
    m.fSetRotationZ(kHalfPi);
    m.fTranslate(1, 0, 0);
    KS_VECTOR3 p(0, 0, 0);
    m.fTransformPoint(p);
    fExpectNear(p, KS_VECTOR3(0, 1, 0), 1e-6f);
    KS_VECTOR3 v(1, 0, 0);
    m.fTransformVector(v); // no translation for vectors
    fExpectNear(v, KS_VECTOR3(0, 1, 0), 1e-6f);

    // This constructor takes its values column by column, so the translation lands in m[0][3],
    // m[1][3] and m[2][3]. fMulVector reads it there: 1 + 10 = 11. fSetTranslationX below writes
    // m[3][0] instead, the layout that fTransformPoint uses, so the two layouts are transposes of
    // each other.
    const KS_MATRIX4 columns(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1);
    EXPECT_FLOAT_EQ(columns.m[0][3], 10);
    fExpectNear(columns.fMulVector(KS_VECTOR3(1, 2, 3)), KS_VECTOR3(11, 22, 33), 1e-6f);
    fExpectNear(columns.fTranspose().fTranspose(), columns);

    KS_MATRIX4 a, b;
    a.fSetTranslationX(2);
    b.fSetScaling(KS_VECTOR3(3, 3, 3));
    // a * b: b acts first, then a.
    KS_VECTOR3 q(1, 0, 0);
    (a * b).fTransformPoint(q);
    EXPECT_FLOAT_EQ(q.x, 5);
    EXPECT_FLOAT_EQ((a + b).m[3][0], 2);
    EXPECT_FLOAT_EQ((a * 2.0f).m[0][0], 2);
}

// Rebuilds the renderer's world matrix from single factors and compares the two, so a change in
// fSetTransform's order or signs shows up here.
TEST(Matrix, ObjectMatrixOfTheRendererIsPivotRotationScalePosition) {
    KC_RENDER render(std::make_unique<pf::NullDevice>());
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    const KOR::KS_TRANSFORM3 cases[] = {
        KOR::KS_TRANSFORM3("10 20 0 5 6 0 0 0 0.5 2 3 1"),
        KOR::KS_TRANSFORM3("-4 8 3 1 2 3 0.3 -0.7 1.1 1.5 0.5 2"),
        KOR::KS_TRANSFORM3("0 0 0 0 0 0 0 0 0 1 1 1"),
    };
    for (const KOR::KS_TRANSFORM3& t : cases) {
        render.fSetTransform(t);
        KS_MATRIX4 pivot, scale, position;
        // x and y of the pivot are negated, but z is not.
        pivot.fSetTranslation(KS_VECTOR3(-t.pivot.x, -t.pivot.y, t.pivot.z));
        scale.fSetScaling(t.scale);
        position.fSetTranslation(t.position);
        // Multiplied in the order pivot, rotation, scale, position. Rotation and an uneven scale
        // do not commute, so these two must not be swapped.
        const KS_MATRIX4 expected = fMatrixProduct(
            fMatrixProduct(
                fMatrixProduct(pivot, fMatrixYawPitchRoll(t.rotation.y, t.rotation.x, t.rotation.z)), scale),
            position);
        fExpectNear(render.currentMatrix, expected, 1e-4f);
    }
}

TEST(Camera, StartsAtTheScreenCameraEyeAndMoves) {
    pf::NullDevice device;
    KC_CAMERA camera(&device, 1024, 768);
    // x is 1024 / 2 + 0.5 and y is -(768 / 2 + 0.5): the camera's y runs opposite to the screen's.
    fExpectNear(camera.fGetPosition(), KS_VECTOR3(512.5f, -384.5f, -928.265f));
    fExpectNear(camera.fGetLook(), KS_VECTOR3(0, 0, 1), 1e-6f);
    // The first argument moves along the look direction, here +z: -928.265 + 10 = -918.265.
    camera.fMove(10, 0, 0);
    EXPECT_NEAR(camera.fGetPosition().z, -918.265f, 1e-3f);
    fExpectNear(camera.positionCopy, camera.fGetPosition(), 1e-6f);
    // The device's view follows every move.
    EXPECT_NEAR(device.transforms[1][14], 918.265f, 1e-2f);
    // A positive yaw of a quarter turn swings the look from +z to +x.
    camera.fRotate(kHalfPi, 0, 0);
    fExpectNear(camera.fGetLook(), KS_VECTOR3(1, 0, 0), 1e-5f);
    EXPECT_FLOAT_EQ(camera.yaw, kHalfPi);
    // The look is back at +z although the angles are not zero, so the angles are stored here
    // without turning the look vector.
    camera.fSetAngles(1, 2, 3);
    fExpectNear(camera.fGetLook(), KS_VECTOR3(0, 0, 1), 1e-6f);
    EXPECT_FLOAT_EQ(camera.roll, 3);
}

using RenderExtras = NullRenderTest;

// Passes into a target and frames exclude each other. sceneState is 2 during a target pass and 1
// after it, and an end without a begin answers -1.
TEST_F(RenderExtras, RenderTargetsAndTheirPasses) {
    KS_RENDER_TARGET* a = render->fCreateRenderTarget(64, 32);
    KS_RENDER_TARGET* b = render->fCreateRenderTarget(16, 16);
    EXPECT_EQ(a->id, 0u);
    EXPECT_EQ(b->id, 1u);
    EXPECT_EQ(render->fEndRenderTarget(), -1);
    ASSERT_EQ(render->fBeginFrame(), 1);
    EXPECT_EQ(render->fBeginRenderTarget(a), -1); // not inside a frame
    render->fEndFrame();
    ASSERT_EQ(render->fBeginRenderTarget(a), 1);
    EXPECT_EQ(render->sceneState, 2);
    EXPECT_EQ(device->clears.back(), "CZ 00000000 1 0");
    EXPECT_EQ(render->fEndRenderTarget(), 0);
    EXPECT_EQ(render->sceneState, 1);
    // A reset remakes every target's texture, also after one was deleted.
    render->fDeleteRenderTarget(a);
    // The serial tells a new texture from the old one, where a pointer might repeat if the memory
    // were reused.
    const int before = static_cast<pf::NullTexture*>(b->texture)->serial;
    device->level = pf::CooperativeLevel::notReset;
    // The frame is refused with -110 while the device is reset, and the remaining target has its
    // new texture and surface by the time the call returns.
    EXPECT_EQ(render->fBeginFrame(), -110);
    ASSERT_NE(b->texture, nullptr);
    EXPECT_NE(static_cast<pf::NullTexture*>(b->texture)->serial, before);
    EXPECT_NE(b->surface, nullptr);
    // Ids are not reused: a's id 0 is free, yet the next target gets 2.
    EXPECT_EQ(render->fCreateRenderTarget(8, 8)->id, 2u);
}

// The reference falls by one at each use: 255 for writing the mask, 254 for applying it, and 253
// is left for what follows. Comparing the whole state list also pins the order and rules out extra
// calls.
TEST_F(RenderExtras, StencilReferenceCountsDown) {
    render->fBeginStencilMask();
    EXPECT_EQ(render->stencilReference, 255);
    render->fApplyStencilMask();
    EXPECT_EQ(render->stencilReference, 253);
    const std::vector<std::string> expected = {"stencil on", "stencilfunc 7 255", "stencilpass 2",
                                               "stencilfunc 1 254", "stencilfail 2"};
    EXPECT_EQ(device->states, expected);
    EXPECT_EQ(device->clears, std::vector<std::string>{"S 00000000 1 0"});
    EXPECT_EQ(render->fClearDepth(), 1);
    EXPECT_EQ(device->clears.back(), "Z 00000000 1 0"); // depth 1, inside the device's range
}

TEST_F(RenderExtras, VertexShaderFromShaderText) {
    // The shader is looked up in the working directory, which belongs to the whole process. It is
    // restored at the end of the test, before folder goes out of scope.
    const std::filesystem::path old = std::filesystem::current_path();
    const ScratchFolder folder;
    std::filesystem::current_path(folder.path());
    std::filesystem::remove("shader.txt");
    EXPECT_EQ(render->fLoadVertexShader(), -1);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load reads it.
    std::ofstream("shader.txt") << "void main() { gl_Position = vec4(0.0); }\n";
    EXPECT_EQ(render->fLoadVertexShader(), 1);
    EXPECT_EQ(device->shaderText, "void main() { gl_Position = vec4(0.0); }\n");
    // The constant is the last state sent, after the shader was set up.
    EXPECT_EQ(device->states.back(), "constant transparent_val 0.100000");
    device->shaderCompiles = false;
    // Shader text that is present but does not compile gives the same -1 as a missing file.
    EXPECT_EQ(render->fLoadVertexShader(), -1);
    std::filesystem::current_path(old);
}

TEST_F(RenderExtras, LightsAndScreenWorldFromTransform) {
    KS_LIGHT light;
    light.type = 3;
    light.dz = 1;
    render->fSetLight(2, light);
    render->fEnableLight(2, true);
    KS_MATERIAL material;
    render->fSetMaterial(material);
    EXPECT_EQ(device->states, (std::vector<std::string>{"light 2 type 3", "lightenable 2 on", "material"}));
    KOR::KS_TRANSFORM3 t;
    t.fSetPosition(10, 20, 30);
    render->fSetWorldFromTransform(t);
    EXPECT_FLOAT_EQ(render->sceneWorld.m[3][1], -20); // y flipped
    // The device gets the matrix as 16 floats in rows, so m[3][1] is element 3 * 4 + 1 = 13.
    EXPECT_FLOAT_EQ(device->transforms[0][13], -20);
}

} // namespace
