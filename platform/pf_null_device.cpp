// The recording render device used by tests and headless runs.
#include "platform/pf_null_device.h"

#include <cstdio>
#include <cstring>

namespace pf {

namespace {

// Answers device calls from preset fields and notes what was asked, without drawing anything.
// State setters append readable lines to one list, while the stream, its stride, the vertex format
// and the texture are kept as current bindings that draws copy into their records. Buffers,
// textures and surfaces are real heap objects, handed out by create and get calls and given back
// through the matching release. Handles are cast straight to this device's own types, so they must
// come from it.
const char* name(Filter f) {
    return f == Filter::point ? "point" : f == Filter::linear ? "linear" : "anisotropic";
}
const char* name(Address a) {
    return a == Address::clamp ? "clamp" : "wrap";
}
const char* name(Blend b) {
    return b == Blend::one ? "one" : b == Blend::sourceAlpha ? "srcalpha" : "invsrcalpha";
}
const char* onOff(bool on) {
    return on ? "on" : "off";
}

} // namespace

NullDevice::NullDevice() {
    // Drawing starts on the back buffer, so getRenderTarget has a surface to return before one is
    // set.
    target = &backBuffer;
}

NullDevice::~NullDevice() = default;

int NullDevice::liveTextures() {
    std::lock_guard<std::mutex> guard(textureLock);
    return textureCount;
}

// Only the records go. Bindings, transforms, shader text and object counts stay, so a draw logged
// afterwards still shows a stream that was set before.
void NullDevice::clearLog() {
    createAttempts.clear();
    resets.clear();
    locks.clear();
    draws.clear();
    states.clear();
    clears.clear();
    beginScenes = endScenes = presents = 0;
}

bool NullDevice::create(void*, DeviceType type, VertexProcessing processing) {
    // Refused attempts are logged too, so the order in which a caller falls back can be read from
    // the list. With failCreates at 2, two calls return false and the third succeeds.
    createAttempts.emplace_back(type, processing);
    if (failCreates > 0) {
        --failCreates;
        return false;
    }
    created = true;
    return true;
}

int NullDevice::reset(const PresentParams& params) {
    resets.push_back(params);
    return resetResult;
}

void NullDevice::destroy() {
    created = false;
}

void NullDevice::desktopSize(int& width, int& height) {
    width = desktopWidth;
    height = desktopHeight;
}

void NullDevice::drawableSize(int& width, int& height) {
    // With no known size the caller's variables are left alone, so they need a value beforehand.
    if (drawableWidth <= 0 || drawableHeight <= 0) return;
    width = drawableWidth;
    height = drawableHeight;
}

bool NullDevice::beginScene() {
    ++beginScenes;
    return beginSceneResult;
}

int NullDevice::clear(bool color, bool depth, bool stencil, uint32_t argb, float z, int stencilValue) {
    char line[96];
    // Clearing colour and depth to 0xFF000000 with z 1 and stencil 0 is recorded as "CZ FF000000 1
    // 0".
    std::snprintf(line, sizeof line, "%s%s%s %08X %g %d", color ? "C" : "", depth ? "Z" : "",
                  stencil ? "S" : "", argb, z, stencilValue);
    clears.emplace_back(line);
    return clearResult;
}

RenderBuffer* NullDevice::createBuffer(int bytes, uint32_t format) {
    auto* buffer = new NullBuffer;
    buffer->bytes.assign(static_cast<size_t>(bytes), 0);
    buffer->format = format;
    ++liveBuffers;
    return buffer;
}

void NullDevice::releaseBuffer(RenderBuffer* buffer) {
    if (!buffer) return;
    // The bindings must let go before the delete, or the next indexed draw could read freed memory
    // through stream.
    if (stream == buffer) stream = nullptr;
    if (indices == buffer) indices = nullptr;
    delete static_cast<NullBuffer*>(buffer);
    --liveBuffers;
}

void* NullDevice::lock(RenderBuffer* buffer, int offset, int bytes, LockMode mode) {
    locks.push_back({buffer, offset, bytes, mode});
    auto* b = static_cast<NullBuffer*>(buffer);
    // The signs are checked before the casts, since a negative number would turn into a huge size.
    // The range may end exactly at the buffer's end: in 100 bytes, offset 60 with 40 bytes passes
    // and 41 gives null. The request has been logged by then either way.
    if (!b || offset < 0 || bytes < 0 ||
        static_cast<size_t>(offset) + static_cast<size_t>(bytes) > b->bytes.size())
        return nullptr;
    return b->bytes.data() + offset;
}

void NullDevice::setStreamSource(RenderBuffer* buffer, int s) {
    stream = buffer;
    streamStride = s;
}

void NullDevice::drawPrimitive(Primitive kind, int startVertex, int primitives) {
    draws.push_back(
        {false, kind, startVertex, 0, 0, 0, primitives, stream, streamStride, vertexFormat, texture});
}

void NullDevice::drawIndexedPrimitive(Primitive kind, int baseVertex, int minIndex, int vertices,
                                      int startIndex, int primitives) {
    draws.push_back({true, kind, baseVertex, minIndex, vertices, startIndex, primitives, stream, streamStride,
                     vertexFormat, texture});
    auto* b = static_cast<NullBuffer*>(stream);
    // The bytes the draw covers: base 10, minimum index 2, 4 vertices and a stride of 32 give a
    // start of 12 * 32 = 384 and a length of 128.
    const size_t first = static_cast<size_t>(baseVertex + minIndex) * static_cast<size_t>(streamStride);
    const size_t count = static_cast<size_t>(vertices) * static_cast<size_t>(streamStride);
    // The copy is taken at the draw because the buffer may be refilled before a test looks. A
    // range outside the buffer leaves vertexBytes empty.
    if (keepVertices && b && first + count <= b->bytes.size())
        draws.back().vertexBytes.assign(b->bytes.begin() + static_cast<std::ptrdiff_t>(first),
                                        b->bytes.begin() + static_cast<std::ptrdiff_t>(first + count));
}

void NullDevice::setAlphaBlend(bool on) {
    states.push_back(std::string("blend ") + onOff(on));
}
void NullDevice::setBlend(Blend source, Blend destination) {
    states.push_back(std::string("blendfunc ") + name(source) + " " + name(destination));
}
void NullDevice::setDepthTest(bool on) {
    states.push_back(std::string("depth ") + onOff(on));
}
void NullDevice::setCulling(bool on) {
    states.push_back(std::string("cull ") + onOff(on));
}
void NullDevice::setLighting(bool on) {
    states.push_back(std::string("lighting ") + onOff(on));
}
void NullDevice::setNormalizeNormals(bool on) {
    states.push_back(std::string("normalize ") + onOff(on));
}
void NullDevice::setSpecular(bool on) {
    states.push_back(std::string("specular ") + onOff(on));
}
void NullDevice::setPointSprites(bool on) {
    states.push_back(std::string("pointsprites ") + onOff(on));
}
void NullDevice::setPointParameters(float minimumSize, bool scaling) {
    // std::to_string writes a float with six decimals, so a size of 1 is recorded as "pointparams
    // 1.000000 on".
    states.push_back("pointparams " + std::to_string(minimumSize) + " " + onOff(scaling));
}
void NullDevice::setAntialias(bool on) {
    states.push_back(std::string("antialias ") + onOff(on));
}
void NullDevice::setTransform(Transform which, const float* matrix16) {
    // Overwrites the matrix of that kind and adds no line to states, so only the latest one can be
    // read.
    std::memcpy(transforms[static_cast<size_t>(which)].data(), matrix16, 16 * sizeof(float));
}
void NullDevice::setFilters(Filter magnification, Filter minification) {
    states.push_back(std::string("filters ") + name(magnification) + " " + name(minification));
}
void NullDevice::setMaxAnisotropy(float value) {
    states.push_back("anisotropy " + std::to_string(value));
}
void NullDevice::setAddress(Address u, Address v, Address w) {
    states.push_back(std::string("address ") + name(u) + " " + name(v) + " " + name(w));
}
void NullDevice::setStencilEnable(bool on) {
    states.push_back(std::string("stencil ") + onOff(on));
}
void NullDevice::setStencilFunc(Compare func, int reference) {
    states.push_back("stencilfunc " + std::to_string(static_cast<int>(func)) + " " +
                     std::to_string(reference));
}
void NullDevice::setStencilFailOp(StencilOp op) {
    states.push_back("stencilfail " + std::to_string(static_cast<int>(op)));
}
void NullDevice::setStencilPassOp(StencilOp op) {
    states.push_back("stencilpass " + std::to_string(static_cast<int>(op)));
}
void NullDevice::setLight(int index, const DeviceLight& light) {
    // Of the light's values only the type enters the log.
    states.push_back("light " + std::to_string(index) + " type " + std::to_string(light.type));
}
void NullDevice::enableLight(int index, bool on) {
    states.push_back("lightenable " + std::to_string(index) + " " + onOff(on));
}
void NullDevice::setMaterial(const DeviceMaterial&) {
    states.push_back("material");
}

int NullDevice::loadVertexShader(const char* text, size_t length) {
    // The text is kept even when the preset answer is failure, so a test can look at a shader that
    // was refused.
    shaderText.assign(text, length);
    return shaderCompiles ? 0 : -1;
}

void NullDevice::setShaderConstant(const char* constant, float value) {
    states.push_back(std::string("constant ") + constant + " " + std::to_string(value));
}

RenderTexture* NullDevice::createTexture(int width, int height, TextureFormat format, bool renderTarget,
                                         const void* pixels) {
    if (width <= 0 || height <= 0) return nullptr;
    auto* t = new NullTexture;
    t->width = width;
    t->height = height;
    t->format = format;
    t->renderTarget = renderTarget;
    t->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Every format is stored as four bytes a pixel here, so the caller's data must hold width *
    // height * 4 bytes. Without data the texture stays zero.
    if (pixels) std::memcpy(t->pixels.data(), pixels, t->pixels.size() * 4);
    // The lock is needed just for the shared counters; until it returns, the texture is known to
    // this call alone.
    std::lock_guard<std::mutex> guard(textureLock);
    ++textureCount;
    t->serial = ++texturesMade;
    return t;
}

void NullDevice::releaseTexture(RenderTexture* t) {
    if (!t) return;
    delete static_cast<NullTexture*>(t);
    std::lock_guard<std::mutex> guard(textureLock);
    --textureCount;
}

void* NullDevice::lockTexture(RenderTexture* t, int& pitch) {
    auto* nt = static_cast<NullTexture*>(t);
    if (!nt) return nullptr;
    // The pitch is in bytes, while the pixels are 32-bit words: a width of 64 gives 256.
    pitch = nt->width * 4;
    return nt->pixels.data();
}

// Makes a new surface on each call, to be given back through releaseSurface. It refers to the
// texture without keeping it alive.
RenderSurface* NullDevice::getSurface(RenderTexture* t) {
    if (!t) return nullptr;
    auto* surface = new NullSurface;
    surface->texture = static_cast<NullTexture*>(t);
    return surface;
}

RenderSurface* NullDevice::getRenderTarget() {
    return target;
}

void NullDevice::setRenderTarget(RenderSurface* surface) {
    target = surface ? surface : &backBuffer;
}

void NullDevice::releaseSurface(RenderSurface* surface) {
    // The back buffer is a member and was not made with new, so deleting it would be an error.
    // Callers can thus release whatever getRenderTarget gave them.
    if (!surface || surface == &backBuffer) return;
    // A target that is about to go is replaced first, so target does not point at a deleted
    // surface.
    if (target == surface) target = &backBuffer;
    delete static_cast<NullSurface*>(surface);
}

} // namespace pf
