// The drawing device the renderer talks to: buffers, states, textures, targets, frames, present.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pf {

// Device objects; each device derives its own and hands them out as these.
struct RenderBuffer {
    virtual ~RenderBuffer() = default;
};
struct RenderTexture {
    virtual ~RenderTexture() = default;
};
struct RenderSurface {
    virtual ~RenderSurface() = default;
};

// Vertex formats: position + normal + diffuse + one texture pair (36 bytes), and
// position + point size + diffuse (20 bytes). Colours are the bytes B, G, R, A.
constexpr uint32_t kFormatVertex = 0x152;
constexpr uint32_t kFormatPoint = 0x62;

enum class DeviceType { hal = 1, reference = 2 };
enum class VertexProcessing { hardware, mixed, software };
enum class CooperativeLevel { ok, lost, notReset };
enum class LockMode { none, discard, noOverwrite };
enum class Primitive { pointList, lineList, triangleList };
// a8b8g8r8: bytes R, G, B, A (decoded images); a8r8g8b8: 0xAARRGGBB words (blank textures).
enum class TextureFormat { a8b8g8r8, a8r8g8b8 };
enum class Filter { point, linear, anisotropic };
enum class Address { clamp, wrap };
enum class Blend { one, sourceAlpha, inverseSourceAlpha };
enum class Transform { world, view, projection };
enum class Compare { never, less, equal, lessEqual, greater, notEqual, greaterEqual, always };
enum class StencilOp { keep, zero, replace, increment, decrement };

struct PresentParams {
    bool windowed = true;
    int width = 0; // back-buffer size; 0 takes the window's drawable size
    int height = 0;
};

struct DeviceCaps {
    float maxAnisotropy = 1.0f;
    bool anisotropicMag = false;
    bool anisotropicMin = false;
};

struct DisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool x8r8g8b8 = false; // 32 bits per pixel, 8 bits each of red, green and blue
};

struct ColorValue {
    float r = 0, g = 0, b = 0, a = 0;
};

struct DeviceLight {
    int type = 0; // 1 point, 2 spot, 3 directional
    ColorValue diffuse, specular, ambient;
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};
    float range = 0, falloff = 0;
    float attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    float theta = 0, phi = 0;
};

struct DeviceMaterial {
    ColorValue diffuse, ambient, specular, emissive;
    float power = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Lifetime. create() makes the device on a window (an SDL_Window* for the GL device); reset()
    // applies present parameters and answers 0 on success.
    virtual bool create(void* window, DeviceType type, VertexProcessing processing) = 0;
    virtual int reset(const PresentParams& params) = 0;
    virtual void destroy() = 0;
    virtual bool isCreated() const = 0;
    virtual DeviceCaps caps() const = 0;
    virtual CooperativeLevel testCooperativeLevel() = 0;
    virtual void desktopSize(int& width, int& height) = 0;
    // The window's drawable in pixels as it is now (a window manager may have resized it); the
    // outputs stay untouched while it is unknown.
    virtual void drawableSize(int& width, int& height) = 0;
    virtual std::vector<DisplayMode> displayModes() = 0;

    // Frames. Answers of clear(): 0 on success.
    virtual bool beginScene() = 0;
    virtual void endScene() = 0;
    virtual void present() = 0;
    virtual int clear(bool color, bool depth, bool stencil, uint32_t argb, float z, int stencilValue) = 0;

    // Buffers: the vertex kinds take their format, an index buffer holds 16-bit indices (format 0).
    virtual RenderBuffer* createBuffer(int bytes, uint32_t format) = 0;
    virtual void releaseBuffer(RenderBuffer* buffer) = 0;
    virtual void* lock(RenderBuffer* buffer, int offset, int bytes, LockMode mode) = 0;
    virtual void unlock(RenderBuffer* buffer) = 0;
    virtual void setStreamSource(RenderBuffer* buffer, int stride) = 0;
    virtual void setIndices(RenderBuffer* buffer) = 0;
    virtual void setVertexFormat(uint32_t format) = 0;
    virtual void drawPrimitive(Primitive kind, int startVertex, int primitives) = 0;
    virtual void drawIndexedPrimitive(Primitive kind, int baseVertex, int minIndex, int vertices,
                                      int startIndex, int primitives) = 0;

    // Render states.
    virtual void setAlphaBlend(bool on) = 0;
    virtual void setBlend(Blend source, Blend destination) = 0;
    virtual void setDepthTest(bool on) = 0;
    virtual void setCulling(bool on) = 0;
    virtual void setLighting(bool on) = 0;
    virtual void setNormalizeNormals(bool on) = 0;
    virtual void setSpecular(bool on) = 0;
    virtual void setPointSprites(bool on) = 0;
    virtual void setPointParameters(float minimumSize, bool scaling) = 0;
    virtual void setAntialias(bool on) = 0;
    virtual void setTransform(Transform which, const float* matrix16) = 0;

    // Sampler 0 and texture stage 0 (stage 0 always modulates texture and diffuse).
    virtual void setFilters(Filter magnification, Filter minification) = 0;
    virtual void setMaxAnisotropy(float value) = 0;
    virtual void setAddress(Address u, Address v, Address w) = 0;
    virtual void setTexture(RenderTexture* texture) = 0;

    // Stencil.
    virtual void setStencilEnable(bool on) = 0;
    virtual void setStencilFunc(Compare func, int reference) = 0;
    virtual void setStencilFailOp(StencilOp op) = 0;
    virtual void setStencilPassOp(StencilOp op) = 0;

    // Lights, material and the optional vertex shader (GLSL text; 0 on success).
    virtual void setLight(int index, const DeviceLight& light) = 0;
    virtual void enableLight(int index, bool on) = 0;
    virtual void setMaterial(const DeviceMaterial& material) = 0;
    // The shader reads the attributes aPosition, aNormal, aColor (bytes B, G, R, A) and aTexCoord and
    // the uniform uWorldViewProjection, and writes vColor and vTexCoord for the device's fragment stage.
    virtual int loadVertexShader(const char* text, size_t length) = 0;
    virtual void setShaderConstant(const char* name, float value) = 0;

    // Textures. Pixels (width x height words in the format's byte order) may be null for a blank
    // texture. Creation and release may be called from any thread.
    virtual RenderTexture* createTexture(int width, int height, TextureFormat format, bool renderTarget,
                                         const void* pixels) = 0;
    // The same from width x height x 4 bytes that the device may keep instead of copying them
    // (a texture made off the main thread waits with them for its upload).
    virtual RenderTexture* adoptTexture(int width, int height, TextureFormat format,
                                        std::vector<uint8_t>&& pixels) {
        return createTexture(width, height, format, false, pixels.data());
    }
    virtual void releaseTexture(RenderTexture* texture) = 0;
    virtual void* lockTexture(RenderTexture* texture, int& pitch) = 0;
    virtual bool unlockTexture(RenderTexture* texture) = 0;

    // Render targets: a texture's level-0 surface, the current target, the device's own back buffer.
    virtual RenderSurface* getSurface(RenderTexture* texture) = 0;
    virtual RenderSurface* getRenderTarget() = 0;
    virtual void setRenderTarget(RenderSurface* surface) = 0;
    virtual void releaseSurface(RenderSurface* surface) = 0;

    // Reads width x height pixels of the current render target as 0xAARRGGBB, top row first.
    virtual bool readPixels(int x, int y, int width, int height, uint32_t* argb) = 0;
};

} // namespace pf
