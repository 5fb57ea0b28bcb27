// The renderer: device and frames, the render-state key and batch, point sprites, textures,
// render targets, stencil, lights and the optional vertex shader.
#pragma once

#include "core/KS_COLOR.h"
#include "core/KS_MATRIX4.h"
#include "core/KS_POINT2.h"
#include "core/KS_TRANSFORM3.h"
#include "platform/pf_render_device.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class KC_CAMERA;

// Three bytes of drawing flags in one word; bit numbers are those of the word.
struct KS_RENDER_STATE {
    uint32_t word = 0;

    KS_RENDER_STATE() = default;
    explicit KS_RENDER_STATE(uint32_t value) : word(value) {}

    void fClear() { word = 0; }
    // Equal in byte 0, bits 0-6 of byte 1, the two address bits and the screen bit.
    static bool fEquals(const KS_RENDER_STATE& a, const KS_RENDER_STATE& b) {
        return ((a.word ^ b.word) & kCompared) == 0;
    }
    static bool fBreaksBatch(const KS_RENDER_STATE& key, const KS_RENDER_STATE& current) {
        return !fEquals(key, current);
    }

    bool fNoBlending() const { return fBit(0); }
    bool fBlending() const { return fBit(1); }
    // Alpha blending as the device sees it: bit 1 without bit 0.
    bool fEffectiveBlending() const { return fBit(1) && !fBit(0); }
    bool fAdditive() const { return fBit(2); }
    int fFilter() const { return static_cast<int>((word >> 4) & 0xF); }
    bool fDepthTest() const { return fBit(9); }
    bool fTextured() const { return fBit(10); }
    bool fLighting() const { return fBit(11); }
    int fPrimitive() const { return static_cast<int>((word >> 12) & 0x7); }
    int fAddressMode() const { return static_cast<int>((word >> 15) & 0x3); }
    bool fScreen() const { return fBit(17); }
    bool fAntialias() const { return fBit(18); }

    void fSetNoBlending(bool on) { fSetBit(0, on); }
    void fSetBlending(bool on) { fSetBit(1, on); }
    void fSetAdditive(bool on) { fSetBit(2, on); }
    void fSetFilter(int code) { word = (word & ~0xF0u) | (static_cast<uint32_t>(code & 0xF) << 4); }
    void fSetDepthTest(bool on) { fSetBit(9, on); }
    void fSetTextured(bool on) { fSetBit(10, on); }
    void fSetLighting(bool on) { fSetBit(11, on); }
    void fSetPrimitive(int kind) { word = (word & ~0x7000u) | (static_cast<uint32_t>(kind & 0x7) << 12); }
    void fSetAddressMode(int mode) { word = (word & ~0x18000u) | (static_cast<uint32_t>(mode & 0x3) << 15); }
    void fSetScreen(bool on) { fSetBit(17, on); }
    void fSetAntialias(bool on) { fSetBit(18, on); }

    static constexpr uint32_t kCompared = 0x000FF | 0x07F00 | 0x18000 | 0x20000;

private:
    bool fBit(int n) const { return (word >> n) & 1u; }
    void fSetBit(int n, bool on) { word = on ? (word | (1u << n)) : (word & ~(1u << n)); }
};

// A texture the renderer made: the device texture and the size of the image it came from. The id
// is unique to each record, also where a new record takes the address of a released one.
struct KS_TEXTURE {
    pf::RenderTexture* texture = nullptr;
    KS_POINT2 size;
    uint64_t id = fNextId();

    KS_POINT2 fGetSize() const { return size; }
    float fToU(int x) const { return static_cast<float>(x) / static_cast<float>(size.x); }
    float fToV(int y) const { return static_cast<float>(y) / static_cast<float>(size.y); }

private:
    static uint64_t fNextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
};

// The batch's 36-byte vertex: position, normal, diffuse colour (bytes B, G, R, A), texture pair.
struct KS_VERTEX {
    float x, y, z;
    float nx, ny, nz;
    KS_COLOR color;
    float u, v;
};
static_assert(sizeof(KS_VERTEX) == 36, "the device reads 36-byte vertices");

// The point-sprite vertex that particles begin with: position, size, colour.
struct KS_POINT_VERTEX {
    float x, y, z;
    float size;
    KS_COLOR color;
};
static_assert(sizeof(KS_POINT_VERTEX) == 20, "the device reads 20-byte points");

struct KS_RENDER_TARGET {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    pf::RenderTexture* texture = nullptr;
    KS_MATRIX4* view = nullptr;
    KS_MATRIX4* projection = nullptr;
    pf::RenderSurface* surface = nullptr;
};

struct KS_LIGHT {
    int32_t type = 0; // 1 point, 2 spot, 3 directional
    KS_COLOR4F diffuse, ambient, specular;
    uint32_t unused[5] = {};
    float px = 0, py = 0, pz = 0;
    float dx = 0, dy = 0, dz = 0;
    float range = 0, falloff = 0, theta = 0, phi = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
};

struct KS_MATERIAL {
    KS_COLOR4F diffuse, ambient, specular, emissive;
    float power = 0;
};

class KC_RENDER {
public:
    static constexpr int kVertexCapacity = 8192;
    static constexpr int kIndexCapacity = 3 * (kVertexCapacity - 2);
    static constexpr int kPointCapacity = 4096;
    static constexpr int kPointChunk = 512;

    // The device backend comes from fInit (OpenGL on the window) unless one is given here.
    KC_RENDER();
    explicit KC_RENDER(std::unique_ptr<pf::RenderDevice> backend);
    ~KC_RENDER();
    KC_RENDER(const KC_RENDER&) = delete;
    KC_RENDER& operator=(const KC_RENDER&) = delete;

    // Device, frame and display modes.
    int fInit(void* window, float nearPlane, float farPlane);
    int fSetDisplayMode(int width, int height, bool fullScreen, bool keepAspect);
    bool fCreateDevice();
    int fResetDevice();
    void fUpdateLetterbox();
    void fSetupScreenCamera();
    int fBeginFrame();
    int fEndFrame();
    int fClear();
    void fGetDisplayModes(std::vector<KS_POINT2>& modes);
    pf::RenderDevice* fGetDevice();
    int fRelease();
    void fSetClearColor(KS_COLOR color) { clearColor = color; }
    KS_COLOR fGetClearColor() const { return clearColor; }
    KS_TEXTURE* fGetDefaultTexture() const { return defaultTexture; }

    // Key and batch.
    int fApplyState(const KS_RENDER_STATE& key);
    void fSetSceneTransforms();
    void fSetScreenTransforms();
    void fSetTransform(const KOR::KS_TRANSFORM3& t);
    void fAddToBatch(const KS_VERTEX* vertices, KS_TEXTURE* texture, const KS_RENDER_STATE* key,
                     int vertexCount, const uint16_t* indices, int indexCount);
    void fFlush();
    void fDrawImmediate(const KS_VERTEX* vertices, KS_TEXTURE* texture, const KS_RENDER_STATE* key,
                        int vertexCount, const uint16_t* indices, int indexCount);
    // Draws a chain of particles (records that begin with a KS_POINT_VERTEX and link through next).
    template <class PARTICLE>
    void fDrawPointSprites(const PARTICLE* first, KS_TEXTURE* texture, const KS_RENDER_STATE& key) {
        if (!fBeginPointSprites(first != nullptr, texture, key)) return;
        for (const PARTICLE* p = first; p; p = p->next)
            fAddPointSprite(p);
        fEndPointSprites();
    }
    void fDrawDebugLine(int x1, int y1, int x2, int y2, KS_COLOR color);
    void fDrawDebugPoint(int x, int y, KS_COLOR color, float size);
    void fDrawDebugLine3D(float x1, float y1, float z1, float x2, float y2, float z2, KS_COLOR color);

    // Textures. Loading and creating may run on the loader thread.
    KS_TEXTURE* fLoadTexture(const char* fileName);
    KS_TEXTURE* fLoadTextureFromMemory(const void* bytes, size_t count);
    KS_TEXTURE* fCreateTexture(int width, int height);
    int fReleaseTexture(KS_TEXTURE* texture);
    void* fLockTexture(KS_TEXTURE* texture);
    bool fUnlockTexture(KS_TEXTURE* texture);
    void fUploadPixels(KS_TEXTURE* texture, const void* pixels);
    size_t fTextureCount();

    // Render targets, stencil, clears, lights, shader and cameras.
    KS_RENDER_TARGET* fCreateRenderTarget(int width, int height);
    int fBeginRenderTarget(KS_RENDER_TARGET* target);
    int fEndRenderTarget();
    void fDeleteRenderTarget(KS_RENDER_TARGET* target);
    void fBeginStencilMask();
    void fApplyStencilMask();
    void fEndStencil();
    int fClearBuffers(bool color, bool stencil, bool depth);
    int fClearStencil();
    int fClearDepth();
    void fSetMaterial(const KS_MATERIAL& material);
    void fSetLight(int index, const KS_LIGHT& light);
    void fEnableLight(int index, bool on);
    void fSetLighting(bool on);
    int fLoadVertexShader();
    KC_CAMERA* fCreateCamera(float width, float height);
    void fSetCamera(KC_CAMERA* camera);
    void fSetWorldMatrix(const KS_MATRIX4& matrix);
    void fSetWorldFromTransform(const KOR::KS_TRANSFORM3& t);
    void fCreateQuadBuffer();

    // Point-sprite steps behind fDrawPointSprites.
    bool fBeginPointSprites(bool any, KS_TEXTURE* texture, const KS_RENDER_STATE& key);
    void fAddPointSprite(const void* point);
    void fEndPointSprites();

    // Fields, in the renderer's order.
    int submissions = 0;
    int drawCalls = 0;
    int stateChanges = 0;
    KS_COLOR clearColor{0xFF444444u};
    KS_RENDER_STATE currentKey;
    KS_TEXTURE* currentTexture = nullptr;
    uint64_t currentTextureId = 0; // the id of the current texture, which the batch compares
    int vertexCapacity = kVertexCapacity;
    int pointCapacity = kPointCapacity;
    KS_TEXTURE* defaultTexture = nullptr;
    int sceneState = 1; // 1 idle, 0 inside a frame, 2 inside a render-target pass
    void* window = nullptr;
    std::map<pf::RenderTexture*, KS_TEXTURE*> textures;
    uint16_t nextRenderTargetId = 0;
    std::map<uint32_t, KS_RENDER_TARGET*> renderTargets;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    KS_MATRIX4 sceneWorld;
    KS_MATRIX4 currentMatrix;
    KS_MATRIX4 screenWorld;
    KS_MATRIX4 screenView;
    KS_MATRIX4 screenProjection;
    unsigned pointRing = 0;
    int batchVertices = 0;
    int batchIndices = 0;
    KC_CAMERA* camera = nullptr;
    pf::RenderSurface* backBuffer = nullptr;
    std::unique_ptr<pf::RenderDevice> backend; // the device backend, present from fInit on
    pf::RenderDevice* device = nullptr;        // the backend once its device was created
    pf::RenderBuffer* vertexBuffer = nullptr;
    pf::RenderBuffer* pointBuffer = nullptr;
    pf::RenderBuffer* indexBuffer = nullptr;
    pf::DeviceCaps caps;
    pf::RenderBuffer* quadBuffer = nullptr;
    pf::PresentParams presentParams;
    pf::VertexProcessing behaviour = pf::VertexProcessing::hardware;
    pf::DeviceType deviceType = pf::DeviceType::hal;
    bool keepAspect = false;
    bool fullScreen = false;
    int logicalWidth = 0;
    int logicalHeight = 0;
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    KS_MATRIX4 letterbox;
    uint8_t stencilReference = 0;
    float screenDistance = 0.0f;

private:
    // With keep aspect the picture is drawn for the window's drawable as it is at the start of each
    // frame, in any mode (a window manager resizes a window when it likes, or leaves it as it was on
    // a full-screen request): a new size resets the device to it. 0, or the reset's failure.
    int fFollowDrawable();
    KS_TEXTURE* fAddTexture(pf::RenderTexture* texture, int width, int height);
    KS_TEXTURE* fTextureFromImage(const void* bytes, size_t count);
    void fBindForKey(KS_TEXTURE* texture);
    void fCopyIndices(const uint16_t* indices, int indexCount);
    void fLockPointChunk();
    // The device's vertex format, set only when it changes.
    void fSetVertexFormat(uint32_t format);

    std::mutex textureLock;
    std::atomic<bool> reportedNoDefault{false};
    std::thread::id renderThread;          // the thread of fInit, which draws
    KS_POINT_VERTEX* pointWrite = nullptr; // the locked point chunk while a chain is written
    int pointPending = 0;
    uint32_t vertexFormat = 0;
};

// The renderer that the last constructed KC_RENDER published.
extern KC_RENDER* kcRENDER_LIVE;

// fUploadPixels through kcRENDER_LIVE.
void fUploadTexture(KS_TEXTURE* texture, const void* pixels);

// The service's renderer, set by KC_GAME::fInit.
extern KC_RENDER* kcRENDER;
