// A render device without a display: keeps real buffer and texture memory and records every call.
#pragma once

#include "platform/pf_render_device.h"

#include <array>
#include <mutex>
#include <string>

namespace pf {

// Keeps a test's view of rendering in plain public fields: one group is set beforehand to choose
// what calls answer, another is read afterwards to see what was asked. The resource structs derive
// from the interface's handle types, so callers pass them around as opaque handles while a test
// can cast them back and look at the memory inside. Short calls just return or store a field.
// Records and bindings hold bare pointers, so the caller decides how long the objects live.
struct NullBuffer : RenderBuffer {
    std::vector<uint8_t> bytes;
    uint32_t format = 0;
};

// Holds one 32-bit word a pixel whatever format says; format and renderTarget are only remembered
// for inspection.
struct NullTexture : RenderTexture {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::a8r8g8b8;
    bool renderTarget = false;
    std::vector<uint32_t> pixels;
    int serial = 0; // the device's count of textures made, this one included
};

struct NullSurface : RenderSurface {
    NullTexture* texture = nullptr; // none for the back buffer
};

// Textures may be made and released on several threads, because their counters are locked. The
// logs, bindings and buffers have no lock, so calls that touch them must not overlap.
class NullDevice : public RenderDevice {
public:
    struct Lock {
        RenderBuffer* buffer;
        int offset;
        int bytes;
        LockMode mode;
    };
    // Holds the bindings as they were at the moment of the draw, so later binding calls do not
    // change it. The buffer and texture pointers are not owned: after a release they are no longer
    // fit to be followed.
    struct Draw {
        bool indexed;
        Primitive kind;
        // For a draw without indices, baseVertex holds the start vertex, and minIndex, vertices
        // and startIndex are 0.
        int baseVertex, minIndex, vertices, startIndex, primitives;
        RenderBuffer* stream;
        int stride;
        uint32_t format;
        RenderTexture* texture;
        std::vector<uint8_t> vertexBytes{}; // what an indexed draw read, when keepVertices is set
    };

    // What the next calls answer.
    int failCreates = 0; // so many create() calls fail first
    // Returned by reset as it stands. The parameters are recorded whatever the result.
    int resetResult = 0;
    CooperativeLevel level = CooperativeLevel::ok;
    bool beginSceneResult = true;
    int clearResult = 0;
    int desktopWidth = 1024;
    int desktopHeight = 768;
    // Both dimensions must be above 0 before drawableSize reports them.
    int drawableWidth = 0; // 0: unknown
    int drawableHeight = 0;
    std::vector<DisplayMode> modes;
    DeviceCaps deviceCaps{16.0f, true, true};
    bool shaderCompiles = true;
    bool keepVertices = false; // indexed draws copy the vertices they read (tests that measure them)

    // What was called.
    std::vector<std::pair<DeviceType, VertexProcessing>> createAttempts;
    std::vector<PresentParams> resets;
    std::vector<Lock> locks;
    std::vector<Draw> draws;
    std::vector<std::string> states; // one line per state call, e.g. "filters point point"
    int beginScenes = 0, endScenes = 0, presents = 0;
    std::vector<std::string> clears;
    // The Transform value is the index, so the order here must follow that enum.
    std::array<std::array<float, 16>, 3> transforms{}; // world, view, projection
    RenderBuffer* stream = nullptr;
    int streamStride = 0;
    RenderBuffer* indices = nullptr;
    RenderTexture* texture = nullptr;
    // The device's own methods keep this from being null: setting null, or releasing the current
    // target, goes back to the back buffer.
    RenderSurface* target = nullptr;
    uint32_t vertexFormat = 0;
    // Goes up in createBuffer and down in releaseBuffer, so a value above 0 at the end of a test
    // shows buffers that were not given back.
    int liveBuffers = 0;
    std::string shaderText;

    NullDevice();
    ~NullDevice() override;

    // Textures alive now (thread-safe).
    int liveTextures();
    // Forgets the recorded calls.
    void clearLog();

    bool create(void* window, DeviceType type, VertexProcessing processing) override;
    int reset(const PresentParams& params) override;
    void destroy() override;
    bool isCreated() const override { return created; }
    DeviceCaps caps() const override { return deviceCaps; }
    CooperativeLevel testCooperativeLevel() override { return level; }
    void desktopSize(int& width, int& height) override;
    void drawableSize(int& width, int& height) override;
    std::vector<DisplayMode> displayModes() override { return modes; }

    bool beginScene() override;
    void endScene() override { ++endScenes; }
    void present() override { ++presents; }
    int clear(bool color, bool depth, bool stencil, uint32_t argb, float z, int stencilValue) override;

    RenderBuffer* createBuffer(int bytes, uint32_t format) override;
    void releaseBuffer(RenderBuffer* buffer) override;
    void* lock(RenderBuffer* buffer, int offset, int bytes, LockMode mode) override;
    // Nothing to copy back, since lock hands out the buffer's own memory and writes are already in
    // place.
    void unlock(RenderBuffer*) override {}
    void setStreamSource(RenderBuffer* buffer, int stride) override;
    void setIndices(RenderBuffer* buffer) override { indices = buffer; }
    void setVertexFormat(uint32_t format) override { vertexFormat = format; }
    void drawPrimitive(Primitive kind, int startVertex, int primitives) override;
    void drawIndexedPrimitive(Primitive kind, int baseVertex, int minIndex, int vertices, int startIndex,
                              int primitives) override;

    void setAlphaBlend(bool on) override;
    void setBlend(Blend source, Blend destination) override;
    void setDepthTest(bool on) override;
    void setCulling(bool on) override;
    void setLighting(bool on) override;
    void setNormalizeNormals(bool on) override;
    void setSpecular(bool on) override;
    void setPointSprites(bool on) override;
    void setPointParameters(float minimumSize, bool scaling) override;
    void setAntialias(bool on) override;
    void setTransform(Transform which, const float* matrix16) override;
    void setFilters(Filter magnification, Filter minification) override;
    void setMaxAnisotropy(float value) override;
    void setAddress(Address u, Address v, Address w) override;
    // Changes the binding and adds no line to states; the record of a draw shows which texture it
    // used.
    void setTexture(RenderTexture* t) override { texture = t; }
    void setStencilEnable(bool on) override;
    void setStencilFunc(Compare func, int reference) override;
    void setStencilFailOp(StencilOp op) override;
    void setStencilPassOp(StencilOp op) override;
    void setLight(int index, const DeviceLight& light) override;
    void enableLight(int index, bool on) override;
    void setMaterial(const DeviceMaterial& material) override;
    int loadVertexShader(const char* text, size_t length) override;
    void setShaderConstant(const char* name, float value) override;

    RenderTexture* createTexture(int width, int height, TextureFormat format, bool renderTarget,
                                 const void* pixels) override;
    void releaseTexture(RenderTexture* t) override;
    void* lockTexture(RenderTexture* t, int& pitch) override;
    // Writes went straight into the texture's pixels, so there is no upload that could fail.
    bool unlockTexture(RenderTexture*) override { return true; }
    RenderSurface* getSurface(RenderTexture* t) override;
    RenderSurface* getRenderTarget() override;
    void setRenderTarget(RenderSurface* surface) override;
    void releaseSurface(RenderSurface* surface) override;
    // No picture is ever drawn, so there is nothing to read back, and the output array is left as
    // it was.
    bool readPixels(int, int, int, int, uint32_t*) override { return false; }

private:
    bool created = false;
    // A member, so it lives exactly as long as the device and is not counted or deleted as a
    // surface.
    NullSurface backBuffer;
    // Guards the two counters below.
    std::mutex textureLock;
    int textureCount = 0;
    // Goes up only, unlike textureCount, so a serial is not used again after its texture is
    // released.
    int texturesMade = 0;
};

} // namespace pf
