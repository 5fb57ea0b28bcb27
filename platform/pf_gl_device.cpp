// OpenGL 2.1 render device: a shader program per state for the fixed-function states the renderer
// sets, vertices and indices drawn from memory of our own, textures uploaded on the main thread, FBO targets,
// and a back buffer that is the window itself unless it must be scaled or carry depth and stencil.
#include "platform/pf_gl_device.h"

#include "platform/pf_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace pf {

namespace {

// Vertices and indices stay in memory of our own: draws read them as client arrays, which the
// software rasteriser takes without a copy into a buffer object.
struct GlBuffer : RenderBuffer {
    uint32_t format = 0;
    std::vector<uint8_t> bytes;
};

// Can be made on a loader thread, where no GL call is possible: the pixels then wait here and
// uploadTexture() makes the GL object later on the main thread. The holder of the pointer gives it
// back through releaseTexture().
struct GlTexture : RenderTexture {
    // Stays 0 until uploadTexture() first runs for this texture.
    GLuint name = 0; // main thread only
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::a8r8g8b8;
    bool renderTarget = false;
    std::vector<uint8_t> pixels; // waiting for upload, or the locked copy
    // Set and cleared under queueLock. drainQueues() and settle() leave a locked texture alone,
    // because its pixels may be half written.
    bool locked = false;
    // In the upload queue; changed under the queue lock, read by draws without it.
    std::atomic<bool> waiting{false};
    // Sampler settings last given to this texture object.
    bool samplerKnown = false;
    // In OpenGL 2.1 filters and wrapping belong to the texture object and not to the device, so
    // they are remembered per texture; applySampler() compares against them to skip redundant
    // calls.
    Filter mag = Filter::point, min = Filter::point;
    Address u = Address::clamp, v = Address::clamp;
    // The degree applySampler() last set, which is 1 for unscaled runs, and not the maximum the
    // renderer asked for.
    float anisotropy = 1.0f;
};

// Serves both the device's own back buffer and the surfaces getSurface() makes over a texture. For
// the latter color stays 0, as the attached texture belongs to its GlTexture and must not be
// deleted with the surface.
struct GlSurface : RenderSurface {
    GLuint framebuffer = 0;  // 0: the window's own back buffer
    GLuint color = 0;        // renderbuffer of an offscreen back buffer
    GLuint depthStencil = 0; // made when a draw first tests depth or stencil
    int width = 0, height = 0;
    // Four places must agree on this flag: the y sign in clipAdjust(), the front face and the
    // point sprite origin in bindTarget(), and the row order in readPixels().
    bool flipped = false; // texture rows run top first, as the renderer reads them
    // What depth and stencil hold while no draw has written them since their last clear; a buffer
    // made later starts with these.
    float depthValue = 1.0f;
    // For example, clear to stencil 0 twice with no stencil-tested draw between: the second clear
    // finds the value unchanged and nothing written, and sends no GL clear.
    int stencilValue = 0;
    bool depthWritten = false, stencilWritten = false;
};

// The values are the attribute locations link() binds in each program. Because they are the same
// everywhere, drawTriangles() can switch programs between runs without setting the vertex pointers
// again.
enum Attribute : GLuint { aPosition, aNormal, aColor, aTexCoord, aPointSize };

// Programs are chosen per state, so no shader branches on a uniform for every vertex or pixel: the
// vertex stage is the unlit or lit batch, the point list or the loaded shader; the fragment stage
// is the vertex colour alone, modulated by the texture, or by the texture across a point sprite, or
// the texture alone where the vertex colour is opaque white (the most sprites: one interpolant
// and one product less for every pixel). The affine stages interpolate texture coordinates without
// perspective, for quads whose corners all lie at one depth, where both give the same pixels and
// the affine form saves a division for every pixel.
enum class VertexStage { unlit, lit, point, user, unlitAffine };
// The enumerators index the programs, the shader arrays and the kDefines tables, so a new stage
// needs an entry at the same position in its table and a larger count below.
enum class FragmentStage { plain, textured, sprite, texture, texturedAffine, textureAffine };
constexpr int kVertexStages = 5, kFragmentStages = 6;

// Has no #version line, since that must come first and compile() puts it in front with the
// defines. Colours are 0xAARRGGBB words: 0xFF102030 lies in little-endian memory as 30 20 10 FF,
// and .zyxw turns it back into red 10, green 20, blue 30, alpha FF. A light type of 0 is off, 2 is
// a spot, 3 is directional, and any other value is a point light. In uLightSpot x and y are the
// cosines of the inner and outer half angles and z is the falloff exponent.
const char* kBatchShader = R"(
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec4 aColor;
attribute vec2 aTexCoord;
uniform mat4 uWorldViewProjection;
varying vec4 vColor;
#ifdef AFFINE
noperspective varying vec2 vTexCoord;
#else
varying vec2 vTexCoord;
#endif
#ifdef LIGHTING
uniform mat4 uWorld;
uniform bool uNormalize;
uniform bool uSpecular;
uniform vec3 uEye;
uniform int uLightType[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec4 uLightAttenuation[8];
uniform vec3 uLightSpot[8];
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;
#endif
void main() {
    vec4 position = vec4(aPosition, 1.0);
    gl_Position = uWorldViewProjection * position;
    vTexCoord = aTexCoord;
    vec4 diffuse = aColor.zyxw;
#ifndef LIGHTING
    vColor = diffuse;
#else
    vec3 p = (uWorld * position).xyz;
    vec3 n = mat3(uWorld) * aNormal;
    if (uNormalize) n = normalize(n);
    vec3 toEye = normalize(uEye - p);
    vec3 color = uMaterialEmissive.rgb;
    for (int i = 0; i < 8; ++i) {
        if (uLightType[i] == 0) continue;
        vec3 l;
        float k = 1.0;
        if (uLightType[i] == 3) {
            l = -normalize(uLightDirection[i]);
        } else {
            vec3 d = uLightPosition[i] - p;
            float dist = length(d);
            if (dist > uLightAttenuation[i].w) continue;
            l = d / max(dist, 1e-6);
            vec3 a = uLightAttenuation[i].xyz;
            k = 1.0 / max(a.x + a.y * dist + a.z * dist * dist, 1e-6);
            if (uLightType[i] == 2) {
                float rho = dot(-l, normalize(uLightDirection[i]));
                vec3 s = uLightSpot[i];
                if (rho <= s.y) k = 0.0;
                else if (rho < s.x) k *= pow(clamp((rho - s.y) / max(s.x - s.y, 1e-6), 0.0, 1.0), s.z);
            }
        }
        color += k * (uMaterialAmbient.rgb * uLightAmbient[i].rgb +
                      diffuse.rgb * uLightDiffuse[i].rgb * max(dot(n, l), 0.0));
        if (uSpecular && uMaterialPower > 0.0)
            color += k * uMaterialSpecular.rgb * uLightSpecular[i].rgb *
                     pow(max(dot(n, normalize(l + toEye)), 0.0), uMaterialPower);
    }
    vColor = vec4(clamp(color, 0.0, 1.0), diffuse.a);
#endif
}
)";

// gl_PointSize counts only while GL_VERTEX_PROGRAM_POINT_SIZE is enabled, which prepareDraw() sees
// to. The constant vTexCoord feeds the plain textured stage, where a whole point then samples the
// texture at (0, 0); the sprite stage takes gl_PointCoord instead.
const char* kPointShader = R"(
attribute vec3 aPosition;
attribute float aPointSize;
attribute vec4 aColor;
uniform mat4 uWorldViewProjection;
uniform float uPointMinimum;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_Position = uWorldViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = max(aPointSize, uPointMinimum);
    vColor = aColor.zyxw;
    vTexCoord = vec2(0.0);
}
)";

// The order of the tests matters: SPRITE and WHITE are defined together with TEXTURED, so the
// TEXTURED branch must come after both. The interpolation of vTexCoord has to match the vertex
// stage, hence the same AFFINE switch as in the batch shader.
const char* kFragmentShader = R"(
varying vec4 vColor;
#ifdef AFFINE
noperspective varying vec2 vTexCoord;
#else
varying vec2 vTexCoord;
#endif
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
void main() {
#if defined(SPRITE)
    gl_FragColor = vColor * texture2D(uTexture, gl_PointCoord);
#elif defined(WHITE)
    gl_FragColor = texture2D(uTexture, vTexCoord);
#elif defined(TEXTURED)
    gl_FragColor = vColor * texture2D(uTexture, vTexCoord);
#else
    gl_FragColor = vColor;
#endif
}
)";

// The affine stages need the extension's interpolation qualifiers.
#define AFFINE_STAGE "#version 120\n#extension GL_EXT_gpu_shader4 : require\n#define AFFINE\n"
// For the vertex stage. The two below are for fragment stages; the literals join into one string,
// so #version stays the first line and the extension comes before any code that uses
// noperspective.
const char* const kAffine = AFFINE_STAGE;
const char* const kAffineTextured = AFFINE_STAGE "#define TEXTURED\n";
const char* const kAffineTexture = AFFINE_STAGE "#define TEXTURED\n#define WHITE\n";
#undef AFFINE_STAGE

// Row-vector product a x b of two 4x4 matrices stored row by row.
void multiply(const float* a, const float* b, float* out) {
    // With row vectors v x (a x b) equals (v x a) x b, so a is the transform applied first. out
    // must be neither a nor b, because it is written while both are still being read.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = sum;
        }
}

void identity(float* m) {
    // Zero bytes are 0.0f, so just the diagonal, entries 0, 5, 10 and 15, is left to set.
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

GLenum glCompare(Compare c) {
    // Indexed by the enumerator's value: Compare must count from 0 in exactly this order.
    static const GLenum table[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return table[static_cast<int>(c)];
}

GLenum glStencilOpOf(StencilOp op) {
    // Indexed by value like glCompare(). GL_INCR and GL_DECR stop at the ends of the stencil range
    // instead of wrapping round.
    static const GLenum table[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR};
    return table[static_cast<int>(op)];
}

GLenum glBlendOf(Blend b) {
    // Any blend other than one and sourceAlpha ends up as one minus source alpha.
    return b == Blend::one ? GL_ONE : b == Blend::sourceAlpha ? GL_SRC_ALPHA : GL_ONE_MINUS_SRC_ALPHA;
}

GLenum glPrimitive(Primitive p) {
    // Whatever is neither a point list nor a line list counts as a triangle list; verticesOf()
    // makes the same choice and the two must stay in step.
    return p == Primitive::pointList ? GL_POINTS : p == Primitive::lineList ? GL_LINES : GL_TRIANGLES;
}

int verticesOf(Primitive p, int primitives) {
    return p == Primitive::pointList  ? primitives
           : p == Primitive::lineList ? primitives * 2
                                      : primitives * 3;
}

// One linked pair of stages with its uniform locations. A location of -1 means the program has no
// such uniform; GL ignores a glUniform call on -1, so the setters need not know which stage
// declares what.
struct Program {
    GLuint name = 0;
    // Keeps program() from trying to link a broken pair again on every draw. loadVertexShader()
    // also sets it for the fragment stages it did not link.
    bool failed = false;
    GLint worldViewProjection = -1, world = -1, normalize = -1, specular = -1, eye = -1;
    GLint lightType = -1, lightDiffuse = -1, lightSpecular = -1, lightAmbient = -1, lightPosition = -1;
    GLint lightDirection = -1, lightAttenuation = -1, lightSpot = -1;
    GLint materialAmbient = -1, materialSpecular = -1, materialEmissive = -1, materialPower = -1;
    GLint pointMinimum = -1, texture = -1;
    // The matrices and the light and material data this program last received.
    uint64_t matricesVersion = 0, lightsVersion = 0;
    // Starts at a value other than the device's initial 1, so the first point draw sends the
    // uniform.
    float pointMinimumValue = -1.0f;
};

// How far from a texel per pixel a triangle may be and still count as unscaled (the screen camera
// itself maps 1025 units onto 1024 pixels).
constexpr float kUnscaled = 0.01f;

// State setters either call GL at once or just store a value that the next draw picks up. A draw
// checks its ranges, lets prepareDraw() bring depth buffer, matrices, program, texture and vertex
// pointers up to date, then splits its vertices into runs by sampler and program. GL calls belong
// to the thread that ran create(); other threads may make, lock, unlock and release textures,
// whose GL work then waits in two queues under queueLock. reset() must succeed after create()
// before anything can be drawn.
class GlDevice : public RenderDevice {
public:
    ~GlDevice() override { destroy(); }

    // Returns true at once when a context exists already. The context must be current before epoxy
    // can report version or extensions, and linking one ordinary program here shows early whether
    // shaders work at all; if that fails, destroy() takes everything down again.
    bool create(void* handle, DeviceType type, VertexProcessing) override {
        if (context) return true;
        window = static_cast<SDL_Window*>(handle);
        if (!window) return false;
        SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, type == DeviceType::hal ? 1 : 0);
        context = SDL_GL_CreateContext(window);
        if (!context) return false;
        SDL_GL_MakeCurrent(window, context);
        // epoxy gives the version as major times 10 plus minor, so 21 is OpenGL 2.1. Framebuffer
        // objects are core from 3.0 and need the extension below that.
        if (epoxy_gl_version() < 21 ||
            !(epoxy_has_gl_extension("GL_ARB_framebuffer_object") || epoxy_gl_version() >= 30) ||
            !program(VertexStage::unlit, FragmentStage::textured)) {
            destroy();
            return false;
        }
        // Whichever thread creates the device becomes the main thread for onMainThread().
        mainThread = std::this_thread::get_id();
        deviceCaps = DeviceCaps{};
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
            // The driver's limit; drawSampled() and drawTriangles() clamp the requested degree to
            // it.
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &deviceCaps.maxAnisotropy);
            deviceCaps.anisotropicMag = deviceCaps.anisotropicMin = true;
        }
        // Without the extension the affine programs are never built and quads at one depth use the
        // ordinary stages.
        affineStages = epoxy_has_gl_extension("GL_EXT_gpu_shader4");
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        // Pixels are four bytes wide, so rows are multiples of four and this alignment adds no
        // padding on upload or read-back.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // The transforms array has no initialiser; this gives it its first values.
        for (float* m : transforms)
            identity(m);
        // Before a context exists onMainThread() is false, so textures made earlier were queued;
        // they get their GL objects now.
        drainQueues();
        return true;
    }

    // Returns 0 on success and -1 on failure. A width or height of zero or less asks for the size
    // of the window's drawable area.
    int reset(const PresentParams& params) override {
        if (!context) return -1;
        SDL_GL_MakeCurrent(window, context);
        // Makes the swap in present() wait for the vertical retrace.
        SDL_GL_SetSwapInterval(1);
        int w = params.width, h = params.height;
        if (w <= 0 || h <= 0) drawableSize(w, h);
        if (w <= 0 || h <= 0) return -1;
        // Freeing first sets the size to 0, so makeBackBuffer() cannot take the old buffer as
        // still fitting, and it returns the remembered clear values to depth 1 and stencil 0.
        freeBackBuffer();
        // Must precede makeBackBuffer(), which reads it: a reset lets the window serve as back
        // buffer again until a draw needs depth or stencil.
        backBufferDepthStencil = false;
        if (!makeBackBuffer(w, h)) return -1;
        // Also marks the matrices as changed, since the adjustment after the projection depends on
        // the target's size.
        setRenderTarget(&backBuffer);
        return 0;
    }

    // Does nothing without a context, so the destructor may run after an explicit call. The GL
    // objects have to go while the context is still current.
    void destroy() override {
        if (!context) return;
        SDL_GL_MakeCurrent(window, context);
        // Textures that loader threads released are deleted here, while their GL names can still
        // be freed.
        drainQueues();
        for (auto& row : programs)
            for (Program& p : row)
                if (p.name) glDeleteProgram(p.name);
        // Cleared slots have no name and no failure mark, so a later create() links them afresh.
        for (auto& row : programs)
            for (Program& p : row)
                p = Program{};
        // The two arrays differ in length, 5 vertex and 6 fragment stages, so the loop bound
        // depends on which one is at hand.
        for (GLuint* shaders : {vertexShaders, fragmentShaders})
            for (int i = 0; i < (shaders == vertexShaders ? kVertexStages : kFragmentStages); ++i) {
                if (shaders[i]) glDeleteShader(shaders[i]);
                shaders[i] = 0;
            }
        freeBackBuffer();
        SDL_GL_DeleteContext(context);
        // From here on isCreated() and onMainThread() are false, and methods that need GL return
        // early on the null context.
        context = nullptr;
    }

    bool isCreated() const override { return context != nullptr; }
    DeviceCaps caps() const override { return deviceCaps; }
    CooperativeLevel testCooperativeLevel() override { return CooperativeLevel::ok; }

    void desktopSize(int& width, int& height) override {
        int32_t w = 0, h = 0;
        // Both values stay as they were when the query fails.
        if (fDesktopSize(w, h)) width = w, height = h;
    }

    void drawableSize(int& width, int& height) override {
        int32_t w = 0, h = 0;
        // Leaves both values alone on failure, which reset() relies on: a size still not positive
        // afterwards is its error case.
        if (fDrawableSize(window, w, h)) width = w, height = h;
    }

    std::vector<DisplayMode> displayModes() override {
        std::vector<DisplayMode> list;
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            // A mode that cannot be read is left out, so the list may be shorter than the count.
            if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
            // 24 colour bits in 4 bytes means one byte is padding. A format with alpha has 32 bits
            // and yields false.
            const bool x8r8g8b8 = SDL_BITSPERPIXEL(mode.format) == 24 && SDL_BYTESPERPIXEL(mode.format) == 4;
            list.push_back({mode.w, mode.h, mode.refresh_rate, x8r8g8b8});
        }
        return list;
    }

    // Refuses a nested scene as well as a missing context.
    bool beginScene() override {
        if (!context || inScene) return false;
        // Done before any drawing, so textures finished by loader threads since the last scene are
        // ready for this one.
        drainQueues();
        // The window may have been resized since: the back buffer follows whether it still fits.
        if (backBuffer.width > 0 && !makeBackBuffer(backBuffer.width, backBuffer.height)) return false;
        // Set last: when the back buffer cannot be made the scene has not begun, and the caller
        // may try again.
        inScene = true;
        return true;
    }

    void endScene() override { inScene = false; }

    // With framebuffer 0 the picture is in the window's buffer already and the swap is enough;
    // otherwise the colour is first copied over, stretched to the drawable size.
    void present() override {
        if (!context || backBuffer.width <= 0) return;
        if (backBuffer.framebuffer) {
            int w = 0, h = 0;
            drawableSize(w, h);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer.framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // At equal sizes the copy is pixel for pixel and nearest is exact; otherwise linear
            // filtering smooths the scaling.
            const bool same = w == backBuffer.width && h == backBuffer.height;
            glBlitFramebuffer(0, 0, backBuffer.width, backBuffer.height, 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                              same ? GL_NEAREST : GL_LINEAR);
        }
        SDL_GL_SwapWindow(window);
        // The copy changed the read and draw bindings; this puts the current target back for the
        // next draws.
        bindTarget();
    }

    int clear(bool color, bool depth, bool stencil, uint32_t argb, float z, int stencilValue) override {
        if (!context || !target) return -1;
        // A depth outside 0 to 1 is rejected before anything is cleared or remembered.
        if (depth && (z < 0.0f || z > 1.0f)) return -1;
        GLbitfield mask = 0;
        if (color) {
            // Takes the bytes of the 0xAARRGGBB word apart: 0x80FF0000 gives red 1.0, green and
            // blue 0, and alpha 128 / 255, about 0.5.
            glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f,
                         (argb & 0xFF) / 255.0f, ((argb >> 24) & 0xFF) / 255.0f);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        // Depth and stencil are cleared only where a draw wrote them or the value changes.
        GlSurface& s = *target;
        // With no depth buffer yet, nothing goes to GL; the value is noted and
        // attachDepthStencil() clears to it if a later draw needs the buffer.
        if (depth) {
            if (s.depthStencil && (s.depthWritten || s.depthValue != z)) {
                glClearDepth(z);
                mask |= GL_DEPTH_BUFFER_BIT;
            }
            // Outside the condition on purpose: after a clear, sent or skipped, the buffer counts
            // as holding z with nothing written since.
            s.depthValue = z;
            s.depthWritten = false;
        }
        if (stencil) {
            if (s.depthStencil && (s.stencilWritten || s.stencilValue != stencilValue)) {
                glClearStencil(stencilValue);
                mask |= GL_STENCIL_BUFFER_BIT;
            }
            s.stencilValue = stencilValue;
            s.stencilWritten = false;
        }
        // An empty mask is common here, as a skipped depth or stencil clear adds no bit.
        if (mask) glClear(mask);
        return 0;
    }

    // The memory starts zeroed. The caller hands the buffer back through releaseBuffer().
    RenderBuffer* createBuffer(int bytes, uint32_t format) override {
        if (!context || bytes <= 0) return nullptr;
        auto* b = new GlBuffer;
        b->format = format;
        b->bytes.assign(static_cast<size_t>(bytes), 0);
        return b;
    }

    // Forgets the buffer as vertex or index source first, so a later draw returns early on the
    // null pointer instead of reading freed memory.
    void releaseBuffer(RenderBuffer* buffer) override {
        auto* b = static_cast<GlBuffer*>(buffer);
        if (!b) return;
        if (stream == b) stream = nullptr;
        if (indexBuffer == b) indexBuffer = nullptr;
        delete b;
    }

    void* lock(RenderBuffer* buffer, int offset, int bytes, LockMode) override {
        auto* b = static_cast<GlBuffer*>(buffer);
        // The sum is taken in size_t, where two non-negative ints cannot overflow on a 64-bit
        // platform. In a buffer of 100 bytes, offset 96 with 4 bytes passes and with 5 does not.
        if (!b || offset < 0 || bytes < 0 ||
            static_cast<size_t>(offset) + static_cast<size_t>(bytes) > b->bytes.size())
            return nullptr;
        // Points straight into the buffer. The vector keeps its size after createBuffer(), so the
        // address holds until the buffer is released.
        return b->bytes.data() + offset;
    }

    // Nothing to hand over: the next draw reads the same memory the lock gave out.
    void unlock(RenderBuffer*) override {}
    void setStreamSource(RenderBuffer* buffer, int s) override {
        // The buffer is borrowed, not owned; s is the distance in bytes from one vertex to the
        // next.
        stream = static_cast<GlBuffer*>(buffer);
        stride = s;
    }
    void setIndices(RenderBuffer* buffer) override { indexBuffer = static_cast<GlBuffer*>(buffer); }
    void setVertexFormat(uint32_t format) override { vertexFormat = format; }

    // A draw that asks for more than the stream holds is dropped whole.
    void drawPrimitive(Primitive kind, int startVertex, int primitives) override {
        if (primitives <= 0 || !stream || stride <= 0) return;
        const int count = verticesOf(kind, primitives);
        const size_t first = static_cast<size_t>(startVertex) * static_cast<size_t>(stride);
        // With stride 36, two triangles from vertex 10 need (10 + 6) x 36 = 576 bytes.
        if (first + static_cast<size_t>(count) * static_cast<size_t>(stride) > stream->bytes.size()) return;
        // Sets the attribute pointers at startVertex, so the draw call below counts from 0.
        if (!prepareDraw(startVertex)) return;
        const GLenum mode = glPrimitive(kind);
        drawSampled(kind, startVertex, nullptr, count,
                    [mode](int from, int n) { glDrawArrays(mode, from, n); });
    }

    // The two unnamed parameters are ignored. Indices are 16 bits wide and count from baseVertex.
    void drawIndexedPrimitive(Primitive kind, int baseVertex, int, int, int startIndex,
                              int primitives) override {
        if (primitives <= 0 || !indexBuffer || !stream || stride <= 0) return;
        const int count = verticesOf(kind, primitives);
        // Two bytes an index: starting at 6 with 6 indices needs a buffer of at least 24 bytes.
        if (startIndex < 0 || static_cast<size_t>(startIndex + count) * 2 > indexBuffer->bytes.size()) return;
        if (baseVertex < 0 ||
            static_cast<size_t>(baseVertex) * static_cast<size_t>(stride) > stream->bytes.size())
            return;
        const auto* indices = reinterpret_cast<const uint16_t*>(indexBuffer->bytes.data()) + startIndex;
        if (!prepareDraw(baseVertex)) return;
        // Triangle lists in the ordinary vertex layout take the path that finds quads; the rest is
        // split by sampling alone.
        if (kind == Primitive::triangleList && vertexFormat == kFormatVertex) {
            drawTriangles(baseVertex, indices, count);
            return;
        }
        const GLenum mode = glPrimitive(kind);
        drawSampled(kind, baseVertex, indices, count, [mode, indices](int from, int n) {
            // No buffer object is bound, so GL takes the last argument as an address in our own
            // memory.
            glDrawElements(mode, n, GL_UNSIGNED_SHORT, indices + from);
        });
    }

    void setAlphaBlend(bool on) override { on ? glEnable(GL_BLEND) : glDisable(GL_BLEND); }
    void setBlend(Blend source, Blend destination) override {
        glBlendFunc(glBlendOf(source), glBlendOf(destination));
    }
    void setDepthTest(bool on) override {
        // Kept besides the GL switch, because prepareDraw() must know whether the target needs a
        // depth buffer.
        depthTest = on;
        on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    }
    void setCulling(bool on) override { on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE); }
    // Lighting, like the flags below it, reaches GL through the choice of program or through
    // uniforms in prepareDraw().
    void setLighting(bool on) override { lighting = on; }
    void setNormalizeNormals(bool on) override { normalizeNormals = on; }
    void setSpecular(bool on) override { specular = on; }
    void setPointSprites(bool on) override { pointSprites = on; }
    void setPointParameters(float minimumSize, bool) override { pointMinimum = minimumSize; }
    void setAntialias(bool on) override {
        // Multisampling and line smoothing are switched together.
        on ? glEnable(GL_MULTISAMPLE) : glDisable(GL_MULTISAMPLE);
        on ? glEnable(GL_LINE_SMOOTH) : glDisable(GL_LINE_SMOOTH);
    }
    // The matrix is copied, so the caller's array need not outlive the call. Slots 0, 1 and 2 are
    // multiplied in that order by prepareDraw().
    void setTransform(Transform which, const float* matrix16) override {
        std::memcpy(transforms[static_cast<int>(which)], matrix16, 16 * sizeof(float));
        // Tells prepareDraw() to rebuild the combined matrix, and each program to fetch it when
        // next used.
        ++matricesVersion;
    }

    void setFilters(Filter magnification, Filter minification) override {
        // Just stored: applySampler() passes filters, addressing and anisotropy on to the texture
        // in use when a draw needs them.
        magFilter = magnification;
        minFilter = minification;
    }
    void setMaxAnisotropy(float value) override { maxAnisotropy = value; }
    void setAddress(Address u, Address v, Address) override {
        addressU = u;
        addressV = v;
    }
    // Null selects the untextured stages. The texture is neither bound nor uploaded here;
    // prepareDraw() does both.
    void setTexture(RenderTexture* t) override { texture = static_cast<GlTexture*>(t); }

    void setStencilEnable(bool on) override {
        // Remembered for the same reason as depthTest.
        stencilTest = on;
        on ? glEnable(GL_STENCIL_TEST) : glDisable(GL_STENCIL_TEST);
    }
    void setStencilFunc(Compare func, int reference) override {
        // The mask covers the 8 stencil bits of the depth-stencil buffers made here.
        glStencilFunc(glCompare(func), reference, 0xFF);
    }
    void setStencilFailOp(StencilOp op) override {
        stencilFail = op;
        // GL sets the three operations in one call, so this and setStencilPassOp() each resend the
        // other's remembered value. The middle one, for a failed depth test, stays at keep.
        glStencilOp(glStencilOpOf(stencilFail), GL_KEEP, glStencilOpOf(stencilPass));
    }
    void setStencilPassOp(StencilOp op) override {
        stencilPass = op;
        glStencilOp(glStencilOpOf(stencilFail), GL_KEEP, glStencilOpOf(stencilPass));
    }

    void setLight(int index, const DeviceLight& light) override {
        // The shader's light arrays hold 8 entries; other indices are ignored.
        if (index < 0 || index >= 8) return;
        lights[index] = light;
        ++lightsVersion;
    }
    void enableLight(int index, bool on) override {
        if (index < 0 || index >= 8) return;
        // A light keeps its data while off; setLightUniforms() just sends type 0 for it, which the
        // shader skips.
        lightOn[index] = on;
        ++lightsVersion;
    }
    void setMaterial(const DeviceMaterial& m) override {
        material = m;
        // Shares the version with the lights, because setLightUniforms() sends both together.
        ++lightsVersion;
    }

    // Replaces the vertex stage for everything but point lists. The new programs are linked before
    // the old ones are touched, so a text that fails to compile or link returns -1 and leaves the
    // previous shader in use.
    int loadVertexShader(const char* text, size_t length) override {
        if (!context) return -1;
        // No defines are put in front, so the text must bring its own #version if it needs one.
        GLuint shader = compile(GL_VERTEX_SHADER, nullptr, text, static_cast<GLint>(length));
        if (!shader) return -1;
        Program linked[kFragmentStages];
        bool ok = true;
        // Just these two fragment stages can meet a loaded shader: prepareDraw() gives point lists
        // the point stage, and drawTriangles() forms no quad runs while a shader is loaded.
        for (FragmentStage f : {FragmentStage::plain, FragmentStage::textured})
            ok = ok && link(linked[static_cast<int>(f)], shader, fragmentShader(f));
        if (!ok) {
            // The first program may have linked before the second failed.
            for (Program& p : linked)
                if (p.name) glDeleteProgram(p.name);
            glDeleteShader(shader);
            return -1;
        }
        Program* user = programs[static_cast<int>(VertexStage::user)];
        for (int f = 0; f < kFragmentStages; ++f) {
            if (user[f].name) glDeleteProgram(user[f].name);
            user[f] = linked[f];
            // Slots without a program are marked as failed, so program() will not try to link them
            // later.
            user[f].failed = user[f].name == 0;
        }
        GLuint& old = vertexShaders[static_cast<int>(VertexStage::user)];
        if (old) glDeleteShader(old);
        old = shader;
        // The Program slots keep their addresses while the GL programs in them changed. A cached
        // pointer would compare equal in useProgram() and the new program would never be bound.
        currentProgram = nullptr;
        return 0;
    }

    // Uniform values live in the GL program, so the constant goes to each linked program of the
    // loaded shader. They are not stored here: after another loadVertexShader() they have to be
    // set again.
    void setShaderConstant(const char* name, float value) override {
        for (Program& p : programs[static_cast<int>(VertexStage::user)]) {
            if (!p.name) continue;
            const GLint location = glGetUniformLocation(p.name, name);
            if (location < 0) continue;
            // glUniform1f acts on the program in use, so each must be made current first;
            // forgetting currentProgram afterwards makes the next draw bind its own again.
            glUseProgram(p.name);
            glUniform1f(location, value);
            currentProgram = nullptr;
        }
    }

    RenderTexture* createTexture(int width, int height, TextureFormat format, bool renderTarget,
                                 const void* pixels) override {
        // A size that is not positive gives null before anything is allocated.
        if (width <= 0 || height <= 0) return nullptr;
        auto* t = new GlTexture;
        t->width = width;
        t->height = height;
        t->format = format;
        t->renderTarget = renderTarget;
        // Both formats are handled as four bytes a pixel.
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        if (renderTarget) {
            // A target needs its GL name at once, as getSurface() refuses a texture without one,
            // so it cannot wait in the queue.
            if (!onMainThread()) {
                delete t;
                return nullptr;
            }
            // With no pixels this just allocates storage; the contents are undefined until
            // something is drawn or cleared.
            uploadTexture(t);
            return t;
        }
        // The main thread uploads from the caller's pixels; a loader thread's wait in a copy.
        if (pixels && onMainThread()) {
            // Reads the caller's memory during the call and keeps no copy.
            uploadTexture(t, pixels);
            return t;
        }
        if (pixels)
            t->pixels.assign(static_cast<const uint8_t*>(pixels),
                             static_cast<const uint8_t*>(pixels) + bytes);
        else
            t->pixels.assign(bytes, 0);
        // Reached with a waiting copy in t->pixels, either the caller's data or zeros when none
        // was given.
        return settleNew(t);
    }

    // On a loader thread the vector is moved into the texture, which saves a copy; on the main
    // thread it is uploaded from and left with the caller. On a wrong size the result is null and
    // the vector is untouched.
    RenderTexture* adoptTexture(int width, int height, TextureFormat format,
                                std::vector<uint8_t>&& pixels) override {
        if (width <= 0 || height <= 0 ||
            pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
            return nullptr;
        if (onMainThread()) return createTexture(width, height, format, false, pixels.data());
        auto* t = new GlTexture;
        t->width = width;
        t->height = height;
        t->format = format;
        t->pixels = std::move(pixels);
        return settleNew(t);
    }

    void releaseTexture(RenderTexture* handle) override {
        auto* t = static_cast<GlTexture*>(handle);
        if (!t) return;
        // GL names can be deleted just on the thread that has the context, so other threads leave
        // the texture in pendingReleases for drainQueues().
        const bool main = onMainThread();
        std::lock_guard<std::mutex> guard(queueLock);
        // Must happen before the texture goes, or drainQueues() would later upload through a
        // dangling pointer.
        unqueueUpload(t);
        if (main)
            deleteTexture(t);
        else
            pendingReleases.push_back(t);
    }

    // Gives a copy of the pixels, rows top to bottom as uploaded, for writing until
    // unlockTexture(). Render targets cannot be locked, and a second lock before the unlock
    // returns null.
    void* lockTexture(RenderTexture* handle, int& pitch) override {
        auto* t = static_cast<GlTexture*>(handle);
        if (!t || t->renderTarget) return nullptr;
        std::lock_guard<std::mutex> guard(queueLock);
        if (t->locked) return nullptr;
        const size_t bytes = static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
        // Pixels still waiting for upload are newer than what GL holds and are handed out as they
        // are. Otherwise uploadTexture() freed the copy, and it is read back from GL on the main
        // thread; on another thread it starts as zeros.
        if (t->pixels.size() != bytes) {
            t->pixels.assign(bytes, 0);
            if (t->name && onMainThread()) {
                glBindTexture(GL_TEXTURE_2D, t->name);
                glGetTexImage(GL_TEXTURE_2D, 0, t->format == TextureFormat::a8r8g8b8 ? GL_BGRA : GL_RGBA,
                              GL_UNSIGNED_BYTE, t->pixels.data());
                // Records the binding just made, so prepareDraw() knows which texture GL really
                // has.
                boundTexture = t;
            }
        }
        t->locked = true;
        pitch = t->width * 4;
        return t->pixels.data();
    }

    bool unlockTexture(RenderTexture* handle) override {
        auto* t = static_cast<GlTexture*>(handle);
        if (!t) return false;
        std::lock_guard<std::mutex> guard(queueLock);
        if (!t->locked) return false;
        t->locked = false;
        if (onMainThread()) {
            // The upload frees the waiting pixels. Were the texture still queued, drainQueues()
            // would upload it again with no pixels and its contents would become undefined.
            unqueueUpload(t);
            uploadTexture(t);
        } else {
            // A loader thread makes no GL call; the main thread uploads at the next drain or,
            // through settle(), when a draw uses the texture.
            queueUpload(t);
        }
        return true;
    }

    // Makes a new surface on each call, which the caller gives back through releaseSurface(). It
    // draws straight into the texture without owning it.
    RenderSurface* getSurface(RenderTexture* handle) override {
        auto* t = static_cast<GlTexture*>(handle);
        if (!context || !t || !t->renderTarget || !t->name) return nullptr;
        auto* s = new GlSurface;
        s->width = t->width;
        s->height = t->height;
        s->flipped = true;
        glGenFramebuffers(1, &s->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, s->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->name, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Building the framebuffer changed the binding; the current target comes back whether or
        // not the new one is complete.
        bindTarget();
        if (!complete) {
            releaseSurface(s);
            return nullptr;
        }
        return s;
    }

    RenderSurface* getRenderTarget() override { return target; }

    void setRenderTarget(RenderSurface* surface) override {
        // Null stands for the device's own back buffer.
        target = surface ? static_cast<GlSurface*>(surface) : &backBuffer;
        bindTarget();
        // clipAdjust() depends on the target's size and flip, so the combined matrix must be
        // rebuilt even though no transform changed.
        ++matricesVersion;
    }

    void releaseSurface(RenderSurface* surface) override {
        auto* s = static_cast<GlSurface*>(surface);
        // The back buffer is a member of the device and is never deleted through this call.
        if (!s || s == &backBuffer) return;
        // Drawing moves to the back buffer first, so target cannot point at the deleted surface.
        if (target == s) setRenderTarget(&backBuffer);
        if (context) {
            glDeleteFramebuffers(1, &s->framebuffer);
            if (s->depthStencil) glDeleteRenderbuffers(1, &s->depthStencil);
        }
        delete s;
    }

    // Fills argb with width x height words, top row first. A rectangle reaching outside the target
    // is refused and argb left untouched.
    bool readPixels(int x, int y, int width, int height, uint32_t* argb) override {
        if (!context || !target || target->width <= 0 || width <= 0 || height <= 0) return false;
        if (x < 0 || y < 0 || x + width > target->width || y + height > target->height) return false;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->framebuffer);
        std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
        // The window and the offscreen back buffer count rows from the bottom: with a target 480
        // high, y 10 and height 20, reading starts at GL row 480 - 10 - 20 = 450. A texture target
        // already has its top row at 0.
        const int glY = target->flipped ? y : target->height - y - height;
        glReadPixels(x, glY, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
        for (int r = 0; r < height; ++r) {
            // Unflipped rows arrive bottom first, so of 20 rows the last read, 19, becomes output
            // row 0.
            const int from = target->flipped ? r : height - 1 - r;
            std::memcpy(argb + static_cast<size_t>(r) * width,
                        rows.data() + static_cast<size_t>(from) * width, static_cast<size_t>(width) * 4);
        }
        return true;
    }

private:
    // False without a context as well, so before create() the main thread too queues its textures.
    bool onMainThread() const { return context && std::this_thread::get_id() == mainThread; }

    // Compiles GLSL 1.20 with an optional line of defines before the text (length -1: terminated).
    GLuint compile(GLenum kind, const char* defines, const char* text, GLint length) {
        GLuint shader = glCreateShader(kind);
        if (defines) {
            // Two strings are handed to GL, which joins them: the shader texts are shared and just
            // the defines differ. A length of -1 means the string ends at its terminator.
            const char* parts[2] = {defines, text};
            const GLint lengths[2] = {-1, length};
            glShaderSource(shader, 2, parts, lengths);
        } else {
            glShaderSource(shader, 1, &text, &length);
        }
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            // The failed shader object is deleted, and 0 tells the caller there is none.
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    GLuint vertexShader(VertexStage stage) {
        GLuint& shader = vertexShaders[static_cast<int>(stage)];
        // Built-in stages compile on first use. The user stage has no text here and stays 0 until
        // loadVertexShader() fills its slot, which is why its table entry is null.
        if (!shader && stage != VertexStage::user) {
            static const char* const kDefines[] = {"#version 120\n", "#version 120\n#define LIGHTING\n",
                                                   "#version 120\n", nullptr, kAffine};
            const char* text = stage == VertexStage::point ? kPointShader : kBatchShader;
            shader = compile(GL_VERTEX_SHADER, kDefines[static_cast<int>(stage)], text, -1);
        }
        return shader;
    }

    GLuint fragmentShader(FragmentStage stage) {
        GLuint& shader = fragmentShaders[static_cast<int>(stage)];
        // Compiled once and then shared by each program that pairs with it. The table follows the
        // order of FragmentStage.
        if (!shader) {
            static const char* const kDefines[] = {"#version 120\n",
                                                   "#version 120\n#define TEXTURED\n",
                                                   "#version 120\n#define TEXTURED\n#define SPRITE\n",
                                                   "#version 120\n#define TEXTURED\n#define WHITE\n",
                                                   kAffineTextured,
                                                   kAffineTexture};
            shader = compile(GL_FRAGMENT_SHADER, kDefines[static_cast<int>(stage)], kFragmentShader, -1);
        }
        return shader;
    }

    // The program of a pair of stages, linked on first use; none when it does not link.
    Program* program(VertexStage v, FragmentStage f) {
        Program& p = programs[static_cast<int>(v)][static_cast<int>(f)];
        // A pair is tried once. After a failure the result stays null without further GL work,
        // until destroy() or, for a loaded shader, loadVertexShader() resets the slot.
        if (!p.name && !p.failed) {
            const GLuint vs = vertexShader(v), fs = fragmentShader(f);
            p.failed = !vs || !fs || !link(p, vs, fs);
        }
        return p.name ? &p : nullptr;
    }

    bool link(Program& program, GLuint vs, GLuint fs) {
        // loadVertexShader() passes the result of fragmentShader() unchecked, so a stage that did
        // not compile is caught here.
        if (!fs) return false;
        program.name = glCreateProgram();
        glAttachShader(program.name, vs);
        glAttachShader(program.name, fs);
        // Locations take effect at link time, so they must be bound before glLinkProgram(). Names
        // a shader does not use do no harm.
        glBindAttribLocation(program.name, aPosition, "aPosition");
        glBindAttribLocation(program.name, aNormal, "aNormal");
        glBindAttribLocation(program.name, aColor, "aColor");
        glBindAttribLocation(program.name, aTexCoord, "aTexCoord");
        glBindAttribLocation(program.name, aPointSize, "aPointSize");
        glLinkProgram(program.name);
        GLint ok = 0;
        glGetProgramiv(program.name, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program.name);
            // Without a name the slot counts as empty for program() and for the clean-up in
            // destroy().
            program.name = 0;
            return false;
        }
        const GLuint p = program.name;
        program.worldViewProjection = glGetUniformLocation(p, "uWorldViewProjection");
        program.world = glGetUniformLocation(p, "uWorld");
        program.normalize = glGetUniformLocation(p, "uNormalize");
        program.specular = glGetUniformLocation(p, "uSpecular");
        program.eye = glGetUniformLocation(p, "uEye");
        program.lightType = glGetUniformLocation(p, "uLightType");
        program.lightDiffuse = glGetUniformLocation(p, "uLightDiffuse");
        program.lightSpecular = glGetUniformLocation(p, "uLightSpecular");
        program.lightAmbient = glGetUniformLocation(p, "uLightAmbient");
        program.lightPosition = glGetUniformLocation(p, "uLightPosition");
        program.lightDirection = glGetUniformLocation(p, "uLightDirection");
        program.lightAttenuation = glGetUniformLocation(p, "uLightAttenuation");
        program.lightSpot = glGetUniformLocation(p, "uLightSpot");
        program.materialAmbient = glGetUniformLocation(p, "uMaterialAmbient");
        program.materialSpecular = glGetUniformLocation(p, "uMaterialSpecular");
        program.materialEmissive = glGetUniformLocation(p, "uMaterialEmissive");
        program.materialPower = glGetUniformLocation(p, "uMaterialPower");
        program.pointMinimum = glGetUniformLocation(p, "uPointMinimum");
        program.texture = glGetUniformLocation(p, "uTexture");
        glUseProgram(p);
        // Textures are bound to unit 0 throughout, so the sampler uniform is set once here.
        if (program.texture >= 0) glUniform1i(program.texture, 0);
        // The glUseProgram() above bypassed useProgram(), so the cached pointer no longer says
        // what GL has.
        currentProgram = nullptr;
        return true;
    }

    // The back buffer, w x h: the window's own when the window has that size and nothing has needed
    // depth or stencil since the last reset, else an offscreen buffer that present() copies over.
    bool makeBackBuffer(int w, int h) {
        int dw = 0, dh = 0;
        drawableSize(dw, dh);
        // With an 800 x 600 back buffer in a 1024 x 768 window this is true and present() scales;
        // it is also true at equal sizes once a draw has needed depth or stencil.
        const bool offscreen = dw != w || dh != h || backBufferDepthStencil;
        // Called at each beginScene(), so the usual case has to leave the buffer and its contents
        // alone.
        if (backBuffer.width == w && backBuffer.height == h && (backBuffer.framebuffer != 0) == offscreen)
            return true;
        // freeBackBuffer() resets the whole structure. The values of the last clears are carried
        // over so that a depth buffer made later still starts with them.
        const float depthValue = backBuffer.depthValue;
        const int stencilValue = backBuffer.stencilValue;
        freeBackBuffer();
        backBuffer.width = w;
        backBuffer.height = h;
        backBuffer.depthValue = depthValue;
        backBuffer.stencilValue = stencilValue;
        if (offscreen && !makeOffscreenBackBuffer()) {
            // Leaves the width at 0, on which drawing, presenting and reading back return early.
            freeBackBuffer();
            return false;
        }
        // Here the buffer is offscreen for certain, as the flag is part of that condition;
        // attachments cannot be added to framebuffer 0.
        if (backBufferDepthStencil && !attachDepthStencil(backBuffer)) {
            freeBackBuffer();
            return false;
        }
        bindTarget();
        return true;
    }

    // Uses the size already stored in backBuffer. On failure the names stay in the structure for
    // freeBackBuffer() to delete, and on success the new framebuffer is left bound.
    bool makeOffscreenBackBuffer() {
        glGenFramebuffers(1, &backBuffer.framebuffer);
        glGenRenderbuffers(1, &backBuffer.color);
        glBindRenderbuffer(GL_RENDERBUFFER, backBuffer.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, backBuffer.width, backBuffer.height);
        glBindFramebuffer(GL_FRAMEBUFFER, backBuffer.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backBuffer.color);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // Adds a depth-stencil buffer to an offscreen surface, holding the values its clears left.
    bool attachDepthStencil(GlSurface& s) {
        glGenRenderbuffers(1, &s.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, s.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, s.width, s.height);
        glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
        // One packed renderbuffer goes to both attachment points, so a single name is all there is
        // to free.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.depthStencil);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
        // Clears made while no buffer existed were just noted; this is where they take effect.
        glClearDepth(s.depthValue);
        glClearStencil(s.stencilValue);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        s.depthWritten = s.stencilWritten = false;
        return true;
    }

    // The current target gets its depth-stencil buffer; the window's back buffer first moves, with
    // what the frame drew so far, into an offscreen buffer that can carry one.
    bool needDepthStencil() {
        GlSurface& s = *target;
        // The buffer is made once per surface, so later draws stop here.
        if (s.depthStencil) return true;
        bool ok = true;
        if (&s == &backBuffer && !s.framebuffer) {
            ok = makeOffscreenBackBuffer();
            if (ok) {
                // makeOffscreenBackBuffer() left the new framebuffer bound for drawing; reading is
                // turned to the window, so the copy brings over what the frame has drawn so far.
                glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
                glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT,
                                  GL_NEAREST);
            }
        }
        ok = ok && attachDepthStencil(s);
        // Remembered so that makeBackBuffer() keeps the buffer offscreen in later frames, until
        // the next reset().
        if (&s == &backBuffer) backBufferDepthStencil = ok;
        // Restores reading and drawing to the target, since the copy left the window bound for
        // reading.
        bindTarget();
        return ok;
    }

    void freeBackBuffer() {
        if (backBuffer.framebuffer) glDeleteFramebuffers(1, &backBuffer.framebuffer);
        if (backBuffer.color) glDeleteRenderbuffers(1, &backBuffer.color);
        if (backBuffer.depthStencil) glDeleteRenderbuffers(1, &backBuffer.depthStencil);
        // A width of 0 marks the back buffer as absent. The structure itself stays where it is, so
        // a target pointing at it remains valid.
        backBuffer = GlSurface{};
    }

    // Makes GL agree with target; to be called after anything that binds another framebuffer.
    void bindTarget() {
        if (!context || !target) return;
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        glViewport(0, 0, target->width, target->height);
        // Turning the picture upside down in clipAdjust() also reverses the winding of its
        // triangles, so the front face is swapped for culling to keep the same ones. The sprite
        // origin is swapped for the same reason.
        glFrontFace(target->flipped ? GL_CW : GL_CCW);
        glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, target->flipped ? GL_LOWER_LEFT : GL_UPPER_LEFT);
    }

    // Uploads a texture's waiting pixels, or the given ones, and frees the waiting copy (the caller
    // holds queueLock or runs alone on the main thread).
    void uploadTexture(GlTexture* t, const void* pixels = nullptr) {
        // Later uploads reuse the name, so surfaces and bindings that refer to it stay good.
        if (!t->name) glGenTextures(1, &t->name);
        glBindTexture(GL_TEXTURE_2D, t->name);
        boundTexture = t;
        const GLenum format = t->format == TextureFormat::a8r8g8b8 ? GL_BGRA : GL_RGBA;
        // Given pixels win over waiting ones. With neither, GL receives null and allocates storage
        // with undefined contents.
        if (!pixels && !t->pixels.empty()) pixels = t->pixels.data();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, format, GL_UNSIGNED_BYTE, pixels);
        // The image has one level; saying so makes the texture complete without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Makes the next applySampler() send everything, as a new GL object has GL's defaults and
        // not ours.
        t->samplerKnown = false;
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        std::vector<uint8_t>().swap(t->pixels);
    }

    // A new texture with its waiting pixels: uploaded at once on the main thread, else queued.
    GlTexture* settleNew(GlTexture* t) {
        if (onMainThread()) {
            uploadTexture(t);
        } else {
            // uploadTexture() needs no lock in the other branch, because no other thread knows the
            // new texture yet.
            std::lock_guard<std::mutex> guard(queueLock);
            queueUpload(t);
        }
        return t;
    }

    // The upload queue; the caller holds queueLock.
    void queueUpload(GlTexture* t) {
        // A texture is in the queue at most once, which the flag tells without a search.
        if (t->waiting) return;
        pendingUploads.push_back(t);
        t->waiting = true;
    }
    void unqueueUpload(GlTexture* t) {
        if (!t->waiting) return;
        // remove() moves the other entries forward in their order and erase() cuts off the tail.
        pendingUploads.erase(std::remove(pendingUploads.begin(), pendingUploads.end(), t),
                             pendingUploads.end());
        t->waiting = false;
    }

    // Main thread only.
    void deleteTexture(GlTexture* t) {
        // Both pointers are dropped: a later texture could be allocated at the same address, and
        // prepareDraw() would take it for already bound.
        if (texture == t) texture = nullptr;
        if (boundTexture == t) boundTexture = nullptr;
        if (t->name) glDeleteTextures(1, &t->name);
        delete t;
    }

    // Uploads what loader threads made or unlocked and deletes what they released. A texture that is
    // locked now stays queued: its pixels are being written.
    void drainQueues() {
        // The lock is held throughout, so no other thread can lock, queue or release a texture
        // while the lists are walked.
        std::lock_guard<std::mutex> guard(queueLock);
        size_t kept = 0;
        for (GlTexture* t : pendingUploads) {
            if (t->locked) {
                // Compacts the queue in place. kept never passes the entry being read, so with A
                // and C locked the queue A, B, C becomes A, C and B is uploaded.
                pendingUploads[kept++] = t;
                continue;
            }
            t->waiting = false;
            uploadTexture(t);
        }
        pendingUploads.resize(kept);
        // releaseTexture() took these out of the upload queue, so none of them was touched by the
        // loop above.
        for (GlTexture* t : pendingReleases)
            deleteTexture(t);
        pendingReleases.clear();
    }

    // Where the current matrices put the vertices of a draw on the target, in pixels, and their
    // texture coordinates in texels; read from the vertex buffer's copy.
    struct Footprint {
        // The vertex that index 0 of the draw refers to.
        const uint8_t* base;
        // limit is the number of whole vertices from base to the end of the buffer; an index must
        // stay below it.
        size_t stride, limit;
        // Half the target's size in pixels, then the texture's size in texels.
        float sx, sy, tw, th;
        float m[16];
    };

    Footprint footprint(int firstVertex) const {
        // Call after prepareDraw(), which brings the combined matrix up to date. Clip space is 2
        // units wide, so a target 1024 pixels wide gives 512 pixels a unit. A buffer of 100
        // vertices drawn from vertex 40 has a limit of 60.
        const auto step = static_cast<size_t>(stride);
        Footprint f{stream->bytes.data() + static_cast<size_t>(firstVertex) * step,
                    step,
                    stream->bytes.size() / step - static_cast<size_t>(firstVertex),
                    0.5f * static_cast<float>(target->width),
                    0.5f * static_cast<float>(target->height),
                    texture ? static_cast<float>(texture->width) : 0.0f,
                    texture ? static_cast<float>(texture->height) : 0.0f,
                    {}};
        std::memcpy(f.m, combined, sizeof f.m);
        return f;
    }

    // A vertex's position and texture coordinates (the layout of kFormatVertex).
    struct Corner {
        float x, y, z, u, v;
    };
    // The caller has checked index against limit. Between position and texture coordinates lie the
    // normal at byte 12 and the colour at byte 24, which this skips. Copying bytes avoids any
    // demand on the buffer's alignment.
    static void readCorner(const Footprint& f, size_t index, Corner& c) {
        const uint8_t* at = f.base + index * f.stride;
        std::memcpy(&c.x, at, 4);
        std::memcpy(&c.y, at + 4, 4);
        std::memcpy(&c.z, at + 8, 4);
        std::memcpy(&c.u, at + 28, 4);
        std::memcpy(&c.v, at + 32, 4);
    }

    // Whether a triangle shows its texture turned or scaled. An unturned, unscaled triangle (a texel
    // per pixel along x and y) is sampled bilinearly, which anisotropic sampling costs several times
    // over.
    static bool turnsOrScales(const Footprint& f, const Corner* c) {
        const float* m = f.m;
        float px[3], py[3];
        for (int k = 0; k < 3; ++k) {
            // With row vectors clip w is the fourth column of the matrix, entries 3, 7, 11 and 15.
            const float cw = c[k].x * m[3] + c[k].y * m[7] + c[k].z * m[11] + m[15];
            // A corner at or behind the eye has no usable projection; the triangle then gets the
            // costlier sampling instead of a wrong guess.
            if (cw <= 0.0f) return true;
            const float r = 1.0f / cw;
            px[k] = (c[k].x * m[0] + c[k].y * m[4] + c[k].z * m[8] + m[12]) * r * f.sx;
            py[k] = (c[k].x * m[1] + c[k].y * m[5] + c[k].z * m[9] + m[13]) * r * f.sy;
        }
        // Just differences between corners are passed on, so the pixel origin cancels out and was
        // never added.
        return turnsOrScales(px[1] - px[0], py[1] - py[0], px[2] - px[0], py[2] - py[0],
                             (c[1].u - c[0].u) * f.tw, (c[1].v - c[0].v) * f.th, (c[2].u - c[0].u) * f.tw,
                             (c[2].v - c[0].v) * f.th);
    }

    // The test itself, from two edges of a triangle in pixels (ex, ey) and in texels (fu, fv).
    static bool turnsOrScales(float ex1, float ey1, float ex2, float ey2, float fu1, float fv1, float fu2,
                              float fv2) {
        // Twice the signed area in pixels. Working with values multiplied by det avoids a
        // division. Edges (64, 0) and (0, 32) with the same texel edges give det 2048, dudx and
        // dvdy 2048 and the others 0: unscaled. Drawn 128 wide, det is 4096 while dudx stays 2048,
        // far beyond the tolerance of about 41.
        const float det = ex1 * ey2 - ey1 * ex2;
        if (std::fabs(det) < 1e-6f) return false; // covers no pixel
        // Texels per pixel, u and v along x and along y, times det: unscaled and unturned is
        // |du/dx| = |dv/dy| = 1 and du/dy = dv/dx = 0, each within kUnscaled.
        const float dudx = fu1 * ey2 - fu2 * ey1, dvdx = fv1 * ey2 - fv2 * ey1;
        const float dudy = fu2 * ex1 - fu1 * ex2, dvdy = fv2 * ex1 - fv1 * ex2;
        // The absolute values let a mirrored texture pass as unscaled too, since it still has one
        // texel per pixel.
        const float a = std::fabs(det), tolerance = kUnscaled * a;
        return std::fabs(std::fabs(dudx) - a) > tolerance || std::fabs(std::fabs(dvdy) - a) > tolerance ||
               std::fabs(dudy) > tolerance || std::fabs(dvdx) > tolerance;
    }

    // The clip w of each corner of a quad, and whether all four lie at one depth in front of the
    // eye, so that interpolation with and without perspective agree.
    static bool oneDepth(const Footprint& f, const Corner* c, float* w) {
        const float* m = f.m;
        // Fills w for all four corners even when the answer is false.
        for (int k = 0; k < 4; ++k)
            w[k] = c[k].x * m[3] + c[k].y * m[7] + c[k].z * m[11] + m[15];
        // Relative to the first corner, so the test means the same near and far. A w[0] that is
        // not positive fails the first condition below.
        const float tolerance = 1e-6f * w[0];
        return w[0] > 0.0f && std::fabs(w[1] - w[0]) <= tolerance && std::fabs(w[2] - w[0]) <= tolerance &&
               std::fabs(w[3] - w[0]) <= tolerance;
    }

    // The sampling test of a quad at one depth (clip w), from its edges alone. Sprites mostly come in
    // runs of one shape: a quad with the edges of the one before and nearly its depth has its answer.
    struct LevelQuad {
        // The edges from corner 0 to corners 1 and 2, each as x, y, z, u, v.
        float edges[10] = {};
        float w = 0.0f;
        bool turned = false, known = false;
    };
    static bool turnsOrScales(const Footprint& f, const Corner* c, float w, LevelQuad& last) {
        // Position is left out, so a sprite that just moved compares equal. Corner 3 is not
        // needed: the quad has passed affineQuad() and it follows from the other three.
        const float edges[10] = {c[1].x - c[0].x, c[1].y - c[0].y, c[1].z - c[0].z, c[1].u - c[0].u,
                                 c[1].v - c[0].v, c[2].x - c[0].x, c[2].y - c[0].y, c[2].z - c[0].z,
                                 c[2].u - c[0].u, c[2].v - c[0].v};
        // The remembered answer holds for one matrix and one texture; drawTriangles() therefore
        // starts a fresh LevelQuad in each call. The byte comparison is strict, and a mismatch
        // merely costs the full test.
        if (last.known && std::fabs(w - last.w) <= 1e-6f * w &&
            std::memcmp(edges, last.edges, sizeof edges) == 0)
            return last.turned;
        const float* m = f.m;
        // One w serves the whole quad, so the perspective division folds into the pixel scale.
        const float rx = f.sx / w, ry = f.sy / w;
        // Edges are differences of points, so the translation in entries 12 and 13 does not apply
        // to them.
        auto x = [m, rx](const float* e) { return (e[0] * m[0] + e[1] * m[4] + e[2] * m[8]) * rx; };
        auto y = [m, ry](const float* e) { return (e[0] * m[1] + e[1] * m[5] + e[2] * m[9]) * ry; };
        last.turned = turnsOrScales(x(edges), y(edges), x(edges + 5), y(edges + 5), edges[3] * f.tw,
                                    edges[4] * f.th, edges[8] * f.tw, edges[9] * f.th);
        std::memcpy(last.edges, edges, sizeof edges);
        last.w = w;
        last.known = true;
        return last.turned;
    }

    // The same for the triangle of vertices i, i + 1 and i + 2 of a draw (through its indices, if any).
    static bool turnsOrScales(const Footprint& f, const uint16_t* indices, int i) {
        Corner c[3];
        for (int k = 0; k < 3; ++k) {
            const size_t index = indices ? indices[i + k] : static_cast<size_t>(i + k);
            // An index beyond the buffer is not read; the triangle counts as turned.
            if (index >= f.limit) return true;
            readCorner(f, index, c[k]);
        }
        return turnsOrScales(f, c);
    }

    // Draws count vertices from first with draw(first, count): anisotropic sampling, where the
    // filters ask for it, only for runs of triangles that turn or scale their texture.
    template <class DRAW>
    void drawSampled(Primitive kind, int firstVertex, const uint16_t* indices, int count, DRAW draw) {
        // Either filter asking for it is enough, as GL has a single degree for both magnification
        // and minification.
        const bool anisotropic =
            texture && (magFilter == Filter::anisotropic || minFilter == Filter::anisotropic);
        // The requested degree, held between 1 and the driver's limit.
        const float cap =
            anisotropic ? std::max(1.0f, std::min(maxAnisotropy, deviceCaps.maxAnisotropy)) : 1.0f;
        if (!texture) {
            draw(0, count);
            return;
        }
        // One sampler setting serves the whole draw when the degree is 1. Lines, points and other
        // vertex formats are not examined, since readCorner() knows just the one layout.
        if (cap == 1.0f || kind != Primitive::triangleList || vertexFormat != kFormatVertex) {
            applySampler(texture, cap);
            draw(0, count);
            return;
        }
        const Footprint f = footprint(firstVertex);
        int start = 0;
        // The first triangle opens the run, so the loop starts at vertex 3.
        bool turned = turnsOrScales(f, indices, 0);
        for (int i = 3; i + 2 < count; i += 3) {
            const bool t = turnsOrScales(f, indices, i);
            // If of three triangles just the first is unscaled, the draws are (0, 3) with degree 1
            // and (3, 6) with the cap. Runs keep the order of submission, on which blending
            // depends.
            if (t == turned) continue;
            applySampler(texture, turned ? cap : 1.0f);
            draw(start, i - start);
            start = i;
            turned = t;
        }
        applySampler(texture, turned ? cap : 1.0f);
        draw(start, count - start);
    }

    // Whether four corners with their colours form a quad whose every attribute is affine across it
    // (corner 0 plus corner 2 equals corner 1 plus corner 3), so that either diagonal draws the same
    // pixels.
    static bool affineQuad(const Corner* c, const uint32_t* colours) {
        // Equal colours are affine trivially, which spares the common case the loop over the
        // bytes.
        if (!(colours[0] == colours[1] && colours[1] == colours[2] && colours[2] == colours[3]))
            for (int shift = 0; shift < 32; shift += 8) {
                auto byte = [shift](uint32_t word) { return static_cast<int>((word >> shift) & 0xFFu); };
                // Each channel is tested exactly: corners 10, 20, 30, 20 pass because 10 + 30 = 20
                // + 20.
                if (byte(colours[0]) + byte(colours[2]) != byte(colours[1]) + byte(colours[3])) return false;
            }
        auto affine = [](float a0, float a1, float a2, float a3, float scale) {
            // Scales with the size of the values, as rounding does, and the added 1 keeps it above
            // zero near the origin. Texture coordinates get a tighter factor than positions.
            const float tolerance = scale * (1.0f + std::fabs(a0) + std::fabs(a1) + std::fabs(a2));
            return std::fabs(a0 + a2 - a1 - a3) <= tolerance;
        };
        return affine(c[0].x, c[1].x, c[2].x, c[3].x, 1e-4f) &&
               affine(c[0].y, c[1].y, c[2].y, c[3].y, 1e-4f) &&
               affine(c[0].z, c[1].z, c[2].z, c[3].z, 1e-4f) &&
               affine(c[0].u, c[1].u, c[2].u, c[3].u, 1e-6f) && affine(c[0].v, c[1].v, c[2].v, c[3].v, 1e-6f);
    }

    // Draws a batch's indexed triangles. Runs of quads (indices q, q+1, q+2, q, q+2, q+3 over
    // consecutive vertices) whose attributes are affine go as quads, the form in which the
    // software rasteriser takes rectangles fast; the rest as indexed triangles. Runs also split
    // where anisotropic sampling starts or stops (see turnsOrScales), where quads of opaque white
    // vertices, drawn with the texture alone, start or end, and where quads at one depth, drawn
    // with affine texture coordinates, start or end.
    void drawTriangles(int baseVertex, const uint16_t* indices, int count) {
        const bool anisotropic =
            texture && (magFilter == Filter::anisotropic || minFilter == Filter::anisotropic);
        const float cap =
            anisotropic ? std::max(1.0f, std::min(maxAnisotropy, deviceCaps.maxAnisotropy)) : 1.0f;
        // Affine input says nothing about what lighting or a loaded shader makes of it, so such
        // batches stay triangles. Stride 36 is the packed layout of kFormatVertex.
        const bool quadsAllowed =
            !lighting && !vertexShaders[static_cast<int>(VertexStage::user)] && stride == 36;
        const Footprint f = footprint(baseVertex);
        // The programs of quad runs by white vertices and by one depth across the quad.
        Program* runPrograms[2][2] = {{currentProgram, nullptr}, {nullptr, nullptr}};
        if (quadsAllowed && texture) {
            // prepareDraw() has left the ordinary program in currentProgram, and it was saved
            // above because linking a new one here clears that pointer. A program that cannot be
            // had stays null and its kind of run is not formed.
            runPrograms[1][0] = program(VertexStage::unlit, FragmentStage::texture);
            if (affineStages) {
                runPrograms[0][1] = program(VertexStage::unlitAffine, FragmentStage::texturedAffine);
                runPrograms[1][1] = program(VertexStage::unlitAffine, FragmentStage::textureAffine);
            }
        }
        // Lives for one call, during which matrix and texture do not change.
        LevelQuad lastLevel;
        struct Run {
            bool quads = false, turned = false, white = false, level = false;
            int first = 0, count = 0; // quads: vertex and vertex count; else index and index count
        } run;
        // Sends the run collected so far; without one it does nothing. The sampler and the program
        // are set per run, since neighbouring runs differ in at least one property or are not
        // adjacent in the buffer.
        auto flush = [&] {
            if (run.count == 0) return;
            if (texture) applySampler(texture, run.turned ? cap : 1.0f);
            useProgram(runPrograms[run.white][run.level]);
            if (run.quads)
                glDrawArrays(GL_QUADS, run.first, run.count);
            else
                glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_SHORT, indices + run.first);
            // Just the count marks a run as empty; the other fields are rewritten when the next
            // one starts.
            run.count = 0;
        };
        for (int i = 0; i + 2 < count;) {
            const uint16_t q = indices[i];
            // Looks for 0, 1, 2, 0, 2, 3 and the like. The sums are computed as int, so q = 65535
            // asks for 65536, which no 16-bit index equals, and the pattern cannot wrap round. The
            // limit is checked before any corner is read.
            bool quad = quadsAllowed && i + 5 < count && indices[i + 1] == q + 1 && indices[i + 2] == q + 2 &&
                        indices[i + 3] == q && indices[i + 4] == q + 2 && indices[i + 5] == q + 3 &&
                        q + size_t{4} <= f.limit;
            bool turned = false, white = false, level = false;
            if (quad) {
                Corner c[4];
                uint32_t colours[4];
                for (int k = 0; k < 4; ++k) {
                    readCorner(f, q + static_cast<size_t>(k), c[k]);
                    std::memcpy(&colours[k], f.base + (q + static_cast<size_t>(k)) * f.stride + 24, 4);
                }
                // When the quad is not affine, just its first triangle is taken in this step. The
                // second starts the next step with q, q+2, q+3, which does not match the pattern
                // and goes as a triangle too.
                quad = affineQuad(c, colours);
                // The white program ignores the vertex colour, so all four corners must be exactly
                // opaque white.
                white = runPrograms[1][0] && colours[0] == 0xFFFFFFFFu && colours[1] == 0xFFFFFFFFu &&
                        colours[2] == 0xFFFFFFFFu && colours[3] == 0xFFFFFFFFu;
                float w[4];
                const bool oneW = quad && oneDepth(f, c, w);
                // Also false when the affine program is missing, which keeps the choice in flush()
                // from ever hitting a null pointer.
                level = oneW && runPrograms[white][1];
                // The test is skipped at degree 1, where its answer would change nothing. Without
                // one depth, the quad's first three corners stand for it.
                if (cap > 1.0f) turned = oneW ? turnsOrScales(f, c, w[0], lastLevel) : turnsOrScales(f, c);
            } else {
                turned = cap > 1.0f && turnsOrScales(f, indices, i);
            }
            // Clears the flag for white corners that turned out not to form an affine quad, as
            // triangles use the ordinary program.
            white = white && quad;
            // Quads are drawn by vertex range and must follow on directly: a run from vertex 0
            // with 8 vertices goes on just with q = 8. Triangles need no such test, because
            // anything between them would have ended the run.
            const bool extends = run.count > 0 && run.quads == quad && run.turned == turned &&
                                 run.white == white && run.level == level &&
                                 (!quad || run.first + run.count == q);
            if (!extends) {
                flush();
                run.quads = quad;
                run.turned = turned;
                run.white = white;
                run.level = level;
                // A vertex number for quads but a position in the index list for triangles.
                run.first = quad ? q : i;
            }
            // A quad adds 4 vertices to the run while using up 6 indices. The twelve indices 0, 1,
            // 2, 0, 2, 3, 4, 5, 6, 4, 6, 7 thus end as one draw of 8 vertices from vertex 0.
            run.count += quad ? 4 : 3;
            i += quad ? 6 : 3;
        }
        // The last run has no successor to push it out.
        flush();
    }

    // Acts on whatever is bound to GL_TEXTURE_2D, so t must be the bound texture; prepareDraw()
    // binds it before the runs are drawn.
    void applySampler(GlTexture* t, float aniso) {
        if (t->samplerKnown && t->mag == magFilter && t->min == minFilter && t->u == addressU &&
            t->v == addressV && t->anisotropy == aniso)
            return;
        // The anisotropic filter is linear here as well; its degree is a separate parameter set
        // below.
        auto filter = [](Filter f) { return f == Filter::point ? GL_NEAREST : GL_LINEAR; };
        auto wrap = [](Address a) { return a == Address::wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter(magFilter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter(minFilter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(addressU));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(addressV));
        // The parameter exists just with the extension.
        if (deviceCaps.anisotropicMin) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso);
        t->samplerKnown = true;
        t->mag = magFilter;
        t->min = minFilter;
        t->u = addressU;
        t->v = addressV;
        t->anisotropy = aniso;
    }

    // The matrix after the projection that turns Direct3D clip space into OpenGL's: depth 0..1 to
    // -1..1, pixel centres on whole coordinates, and texture targets stored top row first. The
    // picture also moves up and left by a shade over 1/256 pixel: an edge through pixel centres
    // then keeps the Direct3D rule (top and left edges drawn, bottom and right not) whatever rule
    // the driver has. The shade keeps edges and filter weights off the driver's 1/256 steps, where
    // its rectangle and triangle paths round apart.
    void clipAdjust(float* m) const {
        identity(m);
        const float w = target ? static_cast<float>(target->width) : 1.0f;
        const float h = target ? static_cast<float>(target->height) : 1.0f;
        const float flip = target && target->flipped ? -1.0f : 1.0f;
        // In pixels this is half of kShift, about 0.49603: half a pixel less 1/256 and 1/16384.
        constexpr float kShift =
            1.0f - 2.0f * (1.0f / 256.0f + 1.0f / 16384.0f); // half a pixel, less the tie-breaker
        m[5] = flip;
        m[10] = 2.0f;
        // The offsets sit in the row that is multiplied by w, so they survive the perspective
        // division. On a target 1024 wide, kShift / 1024 in clip units times 512 pixels a unit
        // moves the picture about 0.496 pixel to the right. Depth becomes 2z - w, so z = 0 gives
        // -1 and z = w gives 1 after the division.
        m[12] = kShift / w;
        m[13] = -flip * kShift / h;
        m[14] = -1.0f;
    }

    void eyePosition(float* eye) const {
        // The view maps the eye to the origin: eye x R + t = 0.
        const float* v = transforms[static_cast<int>(Transform::view)];
        const float a = v[0], b = v[1], c = v[2], d = v[4], e = v[5], f = v[6], g = v[8], h = v[9], i = v[10];
        // Determinant of the upper 3 x 3 part of the view.
        const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
        // A view that cannot be inverted has no eye point; the origin stands in and the division
        // is avoided.
        if (std::fabs(det) < 1e-12f) {
            eye[0] = eye[1] = eye[2] = 0;
            return;
        }
        // Cofactors over the determinant, a full inverse, so a view that also scales gives the
        // right eye. With no rotation and t = (0, 0, 5) the eye comes out at (0, 0, -5).
        const float inv[9] = {(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det,
                              (f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det,
                              (d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det};
        const float t[3] = {-v[12], -v[13], -v[14]};
        for (int col = 0; col < 3; ++col)
            eye[col] = t[0] * inv[col] + t[1] * inv[3 + col] + t[2] * inv[6 + col];
    }

    // The program must be in use. Sends the 8 lights and the material as flat arrays, four floats
    // for a colour or attenuation and three for a vector, hence the sizes 32 and 24.
    void setLightUniforms(Program& p) {
        GLint types[8];
        float diffuse[32], spec[32], ambient[32], position[24], direction[24], attenuation[32], spot[24];
        for (int i = 0; i < 8; ++i) {
            const DeviceLight& l = lights[i];
            // Type 0 makes the shader pass over the light, so the rest of a disabled entry does
            // not matter.
            types[i] = lightOn[i] ? l.type : 0;
            const ColorValue* colors[3] = {&l.diffuse, &l.specular, &l.ambient};
            float* outs[3] = {diffuse, spec, ambient};
            for (int k = 0; k < 3; ++k) {
                outs[k][i * 4] = colors[k]->r;
                outs[k][i * 4 + 1] = colors[k]->g;
                outs[k][i * 4 + 2] = colors[k]->b;
                outs[k][i * 4 + 3] = colors[k]->a;
            }
            std::memcpy(position + i * 3, l.position, sizeof l.position);
            std::memcpy(direction + i * 3, l.direction, sizeof l.direction);
            attenuation[i * 4] = l.attenuation0;
            attenuation[i * 4 + 1] = l.attenuation1;
            attenuation[i * 4 + 2] = l.attenuation2;
            // The range travels as the fourth component; the shader leaves the light out for
            // vertices farther away than this.
            attenuation[i * 4 + 3] = l.range;
            // theta and phi are full cone angles in radians, and the shader compares cosines of
            // half angles, which grow towards the axis: 60 degrees gives cos 30 = 0.866.
            spot[i * 3] = std::cos(l.theta * 0.5f);
            spot[i * 3 + 1] = std::cos(l.phi * 0.5f);
            spot[i * 3 + 2] = l.falloff;
        }
        glUniform1iv(p.lightType, 8, types);
        glUniform4fv(p.lightDiffuse, 8, diffuse);
        glUniform4fv(p.lightSpecular, 8, spec);
        glUniform4fv(p.lightAmbient, 8, ambient);
        glUniform3fv(p.lightPosition, 8, position);
        glUniform3fv(p.lightDirection, 8, direction);
        glUniform4fv(p.lightAttenuation, 8, attenuation);
        glUniform3fv(p.lightSpot, 8, spot);
        const ColorValue& ma = material.ambient;
        const ColorValue& ms = material.specular;
        const ColorValue& me = material.emissive;
        glUniform4f(p.materialAmbient, ma.r, ma.g, ma.b, ma.a);
        glUniform4f(p.materialSpecular, ms.r, ms.g, ms.b, ms.a);
        glUniform4f(p.materialEmissive, me.r, me.g, me.b, me.a);
        glUniform1f(p.materialPower, material.power);
    }

    // Makes a texture's pixels current in GL unless another thread holds it locked.
    void settle(GlTexture* t) {
        // The usual case takes no lock: the texture has its GL object and nothing is waiting.
        if (t->name && !t->waiting) return;
        std::lock_guard<std::mutex> guard(queueLock);
        // Its pixels may be half written, so GL keeps what it has, and the texture stays queued if
        // it was.
        if (t->locked) return;
        // Unqueued before the upload frees the pixels, for the reason given in unlockTexture().
        unqueueUpload(t);
        uploadTexture(t);
    }

    // Program, uniforms, texture and vertex attributes for a draw whose vertex 0 is firstVertex.
    bool prepareDraw(int firstVertex) {
        // Without a successful reset() there is no target or its width is 0, and the draw is
        // dropped.
        if (!context || !target || target->width <= 0) return false;
        // Comes first, because it may replace the framebuffer and clear the new depth-stencil
        // buffer.
        if ((depthTest || stencilTest) && !needDepthStencil()) return false;
        // Any draw with the test on counts as writing, which at worst costs one clear too many.
        target->depthWritten |= depthTest;
        target->stencilWritten |= stencilTest;
        const bool points = vertexFormat == kFormatPoint;
        const bool userShader = vertexShaders[static_cast<int>(VertexStage::user)] != 0;
        // The order settles conflicts: point lists keep their own stage even with a shader loaded,
        // and a loaded shader replaces lighting.
        const VertexStage vs = points       ? VertexStage::point
                               : userShader ? VertexStage::user
                               : lighting   ? VertexStage::lit
                                            : VertexStage::unlit;
        const FragmentStage fs = !texture                 ? FragmentStage::plain
                                 : points && pointSprites ? FragmentStage::sprite
                                                          : FragmentStage::textured;
        // The products are shared by the programs, so they are rebuilt once per change and not
        // once per program.
        if (matricesDirtyAt != matricesVersion) {
            float worldView[16], full[16], adjust[16];
            multiply(transforms[0], transforms[1], worldView);
            multiply(worldView, transforms[2], full);
            clipAdjust(adjust);
            // The adjustment comes last, in clip space, so it works for any projection.
            multiply(full, adjust, combined);
            matricesDirtyAt = matricesVersion;
        }
        Program* p = program(vs, fs);
        if (!p) return false;
        // Must be read before useProgram(), which brings the program's version up to date;
        // afterwards the lit branch could not tell that its own matrices are stale.
        const bool newMatrices = p->matricesVersion != matricesVersion;
        useProgram(p);
        if (points) {
            // The value is remembered per program, since that is where GL keeps uniforms.
            if (p->pointMinimumValue != pointMinimum) {
                glUniform1f(p->pointMinimum, pointMinimum);
                p->pointMinimumValue = pointMinimum;
            }
            if (!pointState) {
                glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
                pointState = true;
            }
            pointSprites ? glEnable(GL_POINT_SPRITE) : glDisable(GL_POINT_SPRITE);
        } else {
            if (pointState) {
                glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
                pointState = false;
            }
            if (vs == VertexStage::lit) {
                if (newMatrices) {
                    // No transposing: a row-vector matrix stored by rows has the same memory
                    // layout as the column-vector matrix stored by columns that GLSL expects. The
                    // normals and the light vectors use this matrix alone.
                    glUniformMatrix4fv(p->world, 1, GL_FALSE, transforms[0]);
                    float eye[3];
                    eyePosition(eye);
                    glUniform3fv(p->eye, 1, eye);
                }
                // Sent at each lit draw, as no version counter covers these two flags.
                glUniform1i(p->normalize, normalizeNormals);
                glUniform1i(p->specular, specular);
                if (p->lightsVersion != lightsVersion) {
                    setLightUniforms(*p);
                    p->lightsVersion = lightsVersion;
                }
            }
        }
        if (texture) {
            // May upload and thereby bind the texture, so the comparison with boundTexture has to
            // come after it.
            settle(texture);
            if (boundTexture != texture) {
                glBindTexture(GL_TEXTURE_2D, texture->name);
                boundTexture = texture;
            }
        }
        // Draws read through this address directly. It stays good because the buffer's memory does
        // not move until the buffer is released.
        const uint8_t* base =
            stream->bytes.data() + static_cast<size_t>(firstVertex) * static_cast<size_t>(stride);
        auto at = [base](size_t offset) { return static_cast<const void*>(base + offset); };
        glEnableVertexAttribArray(aPosition);
        glEnableVertexAttribArray(aColor);
        glVertexAttribPointer(aPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
        if (points) {
            // An enabled array is read for the vertices drawn, so the ones this layout lacks are
            // switched off instead of being left with old addresses.
            glDisableVertexAttribArray(aNormal);
            glDisableVertexAttribArray(aTexCoord);
            glEnableVertexAttribArray(aPointSize);
            // Point vertices hold the position at 0, the size at 12 and the colour at 16.
            glVertexAttribPointer(aPointSize, 1, GL_FLOAT, GL_FALSE, stride, at(12));
            glVertexAttribPointer(aColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(16));
        } else {
            glDisableVertexAttribArray(aPointSize);
            glEnableVertexAttribArray(aNormal);
            glEnableVertexAttribArray(aTexCoord);
            glVertexAttribPointer(aNormal, 3, GL_FLOAT, GL_FALSE, stride, at(12));
            // Normalised bytes arrive as 0 to 1, still in blue, green, red, alpha order, which the
            // shader swaps. This layout has the normal at 12, the colour at 24 and the texture
            // coordinates at 28, ending at 36.
            glVertexAttribPointer(aColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(24));
            glVertexAttribPointer(aTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(28));
        }
        return true;
    }

    // Binds a program with the current matrices.
    void useProgram(Program* p) {
        // Saves rebinding the same program. Code that calls glUseProgram() directly must reset
        // currentProgram, or this test goes wrong.
        if (currentProgram != p) {
            glUseProgram(p->name);
            currentProgram = p;
        }
        // Programs catch up when they are next used, so one that sat idle through many changes
        // receives just the latest matrix.
        if (p->matricesVersion != matricesVersion) {
            glUniformMatrix4fv(p->worldViewProjection, 1, GL_FALSE, combined);
            p->matricesVersion = matricesVersion;
        }
    }

    // Borrowed from the caller of create(); destroy() deletes the context but not the window.
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::thread::id mainThread;
    DeviceCaps deviceCaps;
    bool affineStages = false;
    bool inScene = false;

    // Filled on demand by program(), with the vertex stage first. Pointers into this array stay
    // valid for the life of the device.
    Program programs[kVertexStages][kFragmentStages];
    GLuint vertexShaders[kVertexStages] = {};
    GLuint fragmentShaders[kFragmentStages] = {};
    // The program GL has in use, or null when that is not known.
    Program* currentProgram = nullptr;

    GlSurface backBuffer;
    bool backBufferDepthStencil = false; // something tested depth or stencil since the last reset
    // Null until the first reset(); clear(), the draws and readPixels() refuse to work without it.
    GlSurface* target = nullptr;

    GlBuffer* stream = nullptr;
    GlBuffer* indexBuffer = nullptr;
    int stride = 0;
    uint32_t vertexFormat = 0;

    // World, view and projection in the order they are applied, stored by rows.
    float transforms[3][16];
    // The product of the three with clipAdjust() for the current target, valid while
    // matricesDirtyAt equals matricesVersion.
    float combined[16];
    // Starts above the 0 in matricesDirtyAt and in a new Program, so the first draw computes and
    // sends the matrices.
    uint64_t matricesVersion = 1, matricesDirtyAt = 0;

    bool lighting = false, normalizeNormals = false, specular = false, pointSprites = false;
    // Whether GL_VERTEX_PROGRAM_POINT_SIZE is on now, so runs of draws of one kind do not toggle
    // it.
    bool pointState = false;
    bool depthTest = false, stencilTest = false;
    float pointMinimum = 1.0f;
    Filter magFilter = Filter::point, minFilter = Filter::point;
    Address addressU = Address::clamp, addressV = Address::clamp;
    float maxAnisotropy = 1.0f;
    // The texture the renderer selected, which may not have been uploaded yet.
    GlTexture* texture = nullptr;
    // The texture bound in GL, which uploads and read-backs change as well.
    GlTexture* boundTexture = nullptr;
    StencilOp stencilFail = StencilOp::keep, stencilPass = StencilOp::keep;

    DeviceLight lights[8];
    bool lightOn[8] = {};
    DeviceMaterial material;
    // Starts at 1 like matricesVersion, so a new program receives lights and material with its
    // first lit draw.
    uint64_t lightsVersion = 1;

    // Guards the two lists below and the locked and waiting flags of textures. The functions that
    // change the lists expect it to be held already and must not take it again.
    std::mutex queueLock;
    // Holds pointers to textures whose pixels wait for the main thread; a texture leaves the list
    // before it is deleted.
    std::vector<GlTexture*> pendingUploads;
    // Textures released on other threads. The device owns them from then on, and drainQueues()
    // deletes them.
    std::vector<GlTexture*> pendingReleases;
};

} // namespace

// The device has no context yet: create() and then reset() must succeed before it can draw.
std::unique_ptr<RenderDevice> createGlDevice() {
    return std::make_unique<GlDevice>();
}

} // namespace pf
