/*
 * Implements TPlatform on SDL2 and OpenGL. OpenGraphics opens a window with a 3.3 core context,
 * falling back to 2.1 compatibility, and builds one shader program and a fixed index buffer. Each
 * primitive calls prepare, which turns the drawing state into a sanitised Transform and a scissor,
 * then pushQuad or pushCorners, which transform, cull and append corners to the batch. flush draws
 * the batch when its texture, blend or scissor changes, when it fills, and before Cls, Flip,
 * GrabPixmap or a resize. Image textures are made lazily per frame and deleted through a graveyard
 * that Flip empties, all on the window's thread.
 */
#include "platform/TSDLPlatform.h"

#include "platform/BuiltinFont.h"
#include "platform/DisplayLoss.h"
#include "platform/TImageFont.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// --- OpenGL entry points, all fetched through SDL_GL_GetProcAddress ---

#define ORBIVANE_GL_FUNCTIONS(X)                                                                             \
    X(GetString, decltype(&::glGetString))                                                                   \
    X(GetIntegerv, decltype(&::glGetIntegerv))                                                               \
    X(GetError, decltype(&::glGetError))                                                                     \
    X(Viewport, decltype(&::glViewport))                                                                     \
    X(Scissor, decltype(&::glScissor))                                                                       \
    X(Enable, decltype(&::glEnable))                                                                         \
    X(Disable, decltype(&::glDisable))                                                                       \
    X(ClearColor, decltype(&::glClearColor))                                                                 \
    X(Clear, decltype(&::glClear))                                                                           \
    X(BlendFunc, decltype(&::glBlendFunc))                                                                   \
    X(PixelStorei, decltype(&::glPixelStorei))                                                               \
    X(ReadBuffer, decltype(&::glReadBuffer))                                                                 \
    X(ReadPixels, decltype(&::glReadPixels))                                                                 \
    X(GenTextures, decltype(&::glGenTextures))                                                               \
    X(DeleteTextures, decltype(&::glDeleteTextures))                                                         \
    X(BindTexture, decltype(&::glBindTexture))                                                               \
    X(TexParameteri, decltype(&::glTexParameteri))                                                           \
    X(TexImage2D, decltype(&::glTexImage2D))                                                                 \
    X(TexSubImage2D, decltype(&::glTexSubImage2D))                                                           \
    X(DrawElements, decltype(&::glDrawElements))                                                             \
    X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)                                                         \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                                                                 \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                                                                       \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                                                                 \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                                                                       \
    X(BufferData, PFNGLBUFFERDATAPROC)                                                                       \
    X(CreateShader, PFNGLCREATESHADERPROC)                                                                   \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                                                                   \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                                                                 \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                                                                     \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                                                           \
    X(DeleteShader, PFNGLDELETESHADERPROC)                                                                   \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                                                                 \
    X(AttachShader, PFNGLATTACHSHADERPROC)                                                                   \
    X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)                                                       \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                                                                     \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                                                                   \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                                                         \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                                                                 \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                                                                       \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                                                       \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                                                                         \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                                                                         \
    X(Uniform2f, PFNGLUNIFORM2FPROC)                                                                         \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)                                             \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)

// Holds one pointer per OpenGL entry point, each member named after its function without the gl
// prefix. Load fills them through SDL_GL_GetProcAddress once the new context is current.
struct GLFunctions {
#define ORBIVANE_GL_MEMBER(name, type) type name = nullptr;
    ORBIVANE_GL_FUNCTIONS(ORBIVANE_GL_MEMBER)
#undef ORBIVANE_GL_MEMBER
    // Only in core profiles (3.0 and later).
    PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
    PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
    PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;

    // Copies the bits of the returned void* into the function-pointer type with memcpy, which a
    // plain cast cannot do portably. The static_assert checks that the two types have the same
    // size.
    template <class T>
    static bool load(T& target, const char* name) {
        void* address = SDL_GL_GetProcAddress(name);
        static_assert(sizeof(T) == sizeof(address));
        std::memcpy(&target, &address, sizeof target);
        return address != nullptr;
    }

    // Fetches every entry point; false (with the missing name) when one is absent.
    bool Load(std::string& missing) {
#define ORBIVANE_GL_LOAD(name, type)                                                                         \
    if (!load(name, "gl" #name)) {                                                                           \
        missing = "gl" #name;                                                                                \
        return false;                                                                                        \
    }
        // Stops at the first missing function and reports its name. The three vertex-array
        // functions below are optional at this point; createContext requires them only for core
        // contexts.
        ORBIVANE_GL_FUNCTIONS(ORBIVANE_GL_LOAD)
#undef ORBIVANE_GL_LOAD
        load(GenVertexArrays, "glGenVertexArrays");
        load(BindVertexArray, "glBindVertexArray");
        load(DeleteVertexArrays, "glDeleteVertexArrays");
        return true;
    }
};

// --- shaders (GLSL 3.30 for core contexts, 1.20 for 2.1 contexts) ---

const char* const VERTEX_330 = R"(#version 330 core
in vec2 aPosition;
in vec2 aTexCoord;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = vec4(aPosition.x * 2.0 / uScreen.x - 1.0, 1.0 - aPosition.y * 2.0 / uScreen.y, 0.0, 1.0);
}
)";

// Discards fragments whose alpha is below uAlphaRef, which is 0.5 for MASKBLEND and -1 otherwise,
// so other modes discard nothing. When uPremultiply is 1 (SHADEBLEND only) it multiplies the
// colour by its alpha.
const char* const FRAGMENT_330 = R"(#version 330 core
in vec2 vTexCoord;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaRef;
uniform float uPremultiply;
out vec4 fragColor;
void main() {
    vec4 color = texture(uTexture, vTexCoord) * vColor;
    if (color.a < uAlphaRef) discard;
    fragColor = vec4(mix(color.rgb, color.rgb * color.a, uPremultiply), color.a);
}
)";

// Maps window pixels to clip space with y flipped, like the 3.30 vertex shader. With uScreen 800 x
// 600, pixel (0, 0) lands at (-1, 1) and (800, 600) at (1, -1).
const char* const VERTEX_120 = R"(#version 120
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec2 uScreen;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = vec4(aPosition.x * 2.0 / uScreen.x - 1.0, 1.0 - aPosition.y * 2.0 / uScreen.y, 0.0, 1.0);
}
)";

// Does the same work as the 3.30 fragment shader, in GLSL 1.20 for 2.1 compatibility contexts.
const char* const FRAGMENT_120 = R"(#version 120
varying vec2 vTexCoord;
varying vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaRef;
uniform float uPremultiply;
void main() {
    vec4 color = texture2D(uTexture, vTexCoord) * vColor;
    if (color.a < uAlphaRef) discard;
    gl_FragColor = vec4(mix(color.rgb, color.rgb * color.a, uPremultiply), color.a);
}
)";

// One corner of a quad: window position, texture coordinate, colour.
struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};
// Checks the packing the attribute offsets in initPipeline rely on: four floats then four bytes,
// 20 bytes per vertex.
static_assert(sizeof(Vertex) == 20);

// Quads per draw call; 4 vertices each keep every index within 16 bits.
constexpr int MAX_QUADS = 16384;

// A clipping rectangle in OpenGL window coordinates (origin bottom left).
struct Scissor {
    int x = 0, y = 0, w = 0, h = 0;
    // Lets applyScissor skip redundant glScissor calls and lets pushCorners end a batch when the
    // clip changes.
    bool operator==(const Scissor&) const = default;
};

// Texture names of deleted images, collected on any thread and deleted by
// the main thread at the next frame while the context still exists.
struct TextureGraveyard {
    std::mutex mutex;
    // Collects names that TextureSet destructors append under the mutex and that buryTextures
    // swaps out.
    std::vector<GLuint> names;
};

// The texture copy of an image: one texture per frame and the frame
// version it was made from. Stored in TImage::backendData.
struct TextureSet {
    // Records the context the names belong to. textureFor replaces a set made for another context
    // instead of using its names.
    uint64_t contextId = 0;
    std::vector<GLuint> names;
    std::vector<uint64_t> versions;
    // Points at the graveyard weakly, so a set that outlives its context does not keep that
    // graveyard alive. Once destroyContext resets the graveyard, sets destroyed later push
    // nothing.
    std::weak_ptr<TextureGraveyard> graveyard;

    // Can run wherever the image is freed, possibly off the window's thread, so it only queues
    // names for buryTextures and never calls OpenGL.
    ~TextureSet() {
        if (auto yard = graveyard.lock()) {
            std::lock_guard<std::mutex> lock(yard->mutex);
            for (GLuint name : names) {
                if (name != 0) {
                    yard->names.push_back(name);
                }
            }
        }
    }
};

// Gives each opened context the next id, so texture sets made for an earlier context are told
// apart from current ones.
std::atomic<uint64_t> nextContextId{1};

int clampByte(int v) {
    return std::clamp(v, 0, 255);
}

// Rounds a finite value to the nearest integer within [lo, hi].
int roundClamped(double v, int lo, int hi) {
    // Rounds to the nearest integer inside [lo, hi] and returns lo for a non-finite value. With lo
    // 0 and hi 10, 3.5 gives 4, 12.2 gives 10 and NaN gives 0.
    if (!std::isfinite(v)) {
        return lo;
    }
    return static_cast<int>(
        std::floor(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)) + 0.5));
}

bool finite(float v) {
    return std::isfinite(v);
}

} // namespace

// --- the back end's private state ---

struct TSDLPlatform::Impl {
    TSDLPlatform& owner;
    explicit Impl(TSDLPlatform& platform) : owner(platform) {}

    // Becomes true once the SDL video subsystem is started; the destructor quits the subsystem
    // only then.
    bool videoReady = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0, height = 0, depth = 0, hertz = 60;
    int driverFlags = 0;
    bool pointerShown = true;
    std::string glDescription;
    // Records the thread that opened the window, the only one canDraw lets through.
    std::thread::id mainThread;
    bool warnedThread = false;

    GLFunctions gl;
    // Selects the 3.30 shaders and the vertex array object.
    bool coreProfile = false;
    // Holds the names initPipeline creates and destroyContext deletes; 0 means none.
    GLuint program = 0, vertexArray = 0, vertexBuffer = 0, indexBuffer = 0, whiteTexture = 0;
    // Stays -1 until the program links. OpenGL ignores uniform calls made with location -1.
    GLint uScreen = -1, uAlphaRef = -1, uPremultiply = -1, uTexture = -1;
    // Limits texture size: textureFor gives no texture to a frame larger than this, and the frame
    // is not drawn.
    GLint maxTextureSize = 0;
    uint64_t contextId = 0;
    std::shared_ptr<TextureGraveyard> graveyard;

    // The batch being collected and its key.
    std::vector<Vertex> vertices;
    GLuint batchTexture = 0;
    int batchBlend = 0;
    Scissor batchScissor;
    // The key of the next quads, set by prepare; a quad that shows joins the
    // batch, ending it first when the key differs.
    GLuint nextTexture = 0;
    int nextBlend = 0;
    Scissor nextScissor;
    // What OpenGL currently has.
    int appliedBlend = -1;
    // Starts at -1 values that never equal a real scissor. The first applyScissor on a new
    // context, or after a resize, then always calls OpenGL.
    Scissor appliedScissor{-1, -1, -1, -1};
    // Caches the texture OpenGL has bound, so bindTexture can skip redundant binds.
    GLuint boundTexture = 0;
    // Counts flushes per frame. Flip moves the count into batchesLastFrame.
    int batchesThisFrame = 0, batchesLastFrame = 0;

    // Starts at -2, which matches neither 0 nor 1, so the first Flip always sets the swap
    // interval.
    int swapInterval = -2;
    bool vsyncWorks = false;
    std::chrono::steady_clock::time_point lastFlip;
    // Marks the start MilliSecs counts from.
    const std::chrono::steady_clock::time_point clockStart = std::chrono::steady_clock::now();

    bool initVideo();
    bool createContext(const std::string& title, int w, int h, bool fullscreen, int major, int minor,
                       bool core, std::string& error);
    bool initPipeline(std::string& error);
    GLuint compile(GLenum kind, const char* source, std::string& error);
    void destroyContext();
    void buryTextures();

    // The drawing state as the pipeline uses it (sanitised).
    struct Transform {
        float ix, iy, jx, jy;   // rotation and scale
        float scaleX, scaleY;   // virtual to window pixels
        float originX, originY; // added to every position
        uint8_t r, g, b, a;     // colour and alpha
        bool ok;                // false when the state is not finite
    };
    // Filled by prepare and read by pushQuad and pushCorners, so those two must follow a prepare
    // that returned true.
    Transform current{};
    // The rotation and scale matrix of the last draw and what it was made from.
    mutable float matrix[4] = {1, 0, 0, 1};
    mutable float matrixRotation = 0, matrixScaleX = 1, matrixScaleY = 1;
    mutable bool matrixValid = false;

    bool canDraw();
    Transform transform() const;
    Scissor currentScissor() const;
    void applyBlend(int blend);
    void applyScissor(const Scissor& scissor);
    void bindTexture(GLuint texture);
    void setScreenSize(int w, int h);
    void flush();
    // Starts drawing with the texture in the current state. False when
    // nothing would be visible.
    bool prepare(GLuint texture);
    // A quad with local corners (x0, y0)-(x1, y1) about the handle (hx, hy).
    void pushQuad(float hx, float hy, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                  float v1);
    // Four corners in virtual coordinates (origin applied), clockwise from top left.
    void pushCorners(const float (&xs)[4], const float (&ys)[4], float u0, float v0, float u1, float v1);
    GLuint textureFor(const TImage& image, int frame, int& texWidth, int& texHeight);
    void drawImageQuad(const TImage& image, int frame, float x, float y, float w, float h, float sx, float sy,
                       float sw, float sh, bool wholeFrame, float hx = 0, float hy = 0);
    void handleEvent(const SDL_Event& event);
    void pace(int hz);
};

// Starts SDL video once; later calls return at once. Display-loss watching begins with the driver
// that SDL chose.
bool TSDLPlatform::Impl::initVideo() {
    if (videoReady) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "SDL: cannot start the video subsystem: " << SDL_GetError() << std::endl;
        return false;
    }
    WatchForDisplayLoss(SDL_GetCurrentVideoDriver());
    videoReady = true;
    return true;
}

bool TSDLPlatform::Impl::createContext(const std::string& title, int w, int h, bool fullscreen, int major,
                                       int minor, bool core, std::string& error) {
    // Starts each attempt from SDL's defaults, so no attribute set for an earlier attempt lingers.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        core ? SDL_GL_CONTEXT_PROFILE_CORE : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Asks for no depth buffer; everything is 2D and drawn in call order.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 windowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (fullscreen) {
        // Uses desktop full screen, which keeps the desktop's resolution. OpenGraphics then reads
        // the drawable size, which can differ from w x h.
        windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, windowFlags);
    if (window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr || SDL_GL_MakeCurrent(window, context) != 0) {
        error = "cannot create an OpenGL " + std::to_string(major) + "." + std::to_string(minor) +
                " context: " + SDL_GetError();
        // Destroys the window too, so a failed attempt leaves no window behind and the next
        // attempt creates its own.
        destroyContext();
        return false;
    }
    coreProfile = core;
    std::string missing;
    if (!gl.Load(missing)) {
        error = "OpenGL function " + missing + " is missing";
        destroyContext();
        return false;
    }
    // Requires these two in a core context, because a core profile draws nothing without a vertex
    // array object bound.
    if (core && (gl.GenVertexArrays == nullptr || gl.BindVertexArray == nullptr)) {
        error = "OpenGL vertex arrays are missing";
        destroyContext();
        return false;
    }
    if (!initPipeline(error)) {
        destroyContext();
        return false;
    }
    return true;
}

// Returns 0 on failure, with the shader deleted and the info log in error.
GLuint TSDLPlatform::Impl::compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        // Passes one byte less than the buffer, so the zero-filled last byte always terminates the
        // log.
        gl.GetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

bool TSDLPlatform::Impl::initPipeline(std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, coreProfile ? VERTEX_330 : VERTEX_120, error);
    if (vs == 0) {
        return false;
    }
    const GLuint fs = compile(GL_FRAGMENT_SHADER, coreProfile ? FRAGMENT_330 : FRAGMENT_120, error);
    if (fs == 0) {
        gl.DeleteShader(vs);
        return false;
    }
    program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Binds the attribute locations before linking, so they match indices 0, 1 and 2 used by
    // VertexAttribPointer below in both shader versions.
    gl.BindAttribLocation(program, 0, "aPosition");
    gl.BindAttribLocation(program, 1, "aTexCoord");
    gl.BindAttribLocation(program, 2, "aColor");
    gl.LinkProgram(program);
    // Only marks the shaders for deletion; the program keeps them once linked. After a failed
    // link, createContext calls destroyContext, which deletes the program.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log - 1, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        return false;
    }
    gl.UseProgram(program);
    uScreen = gl.GetUniformLocation(program, "uScreen");
    uAlphaRef = gl.GetUniformLocation(program, "uAlphaRef");
    uPremultiply = gl.GetUniformLocation(program, "uPremultiply");
    uTexture = gl.GetUniformLocation(program, "uTexture");
    // Points the sampler at texture unit 0. An alpha reference of -1 lets every fragment through
    // until applyBlend sets a mode.
    gl.Uniform1i(uTexture, 0);
    gl.Uniform1f(uAlphaRef, -1.0f);
    gl.Uniform1f(uPremultiply, 0.0f);

    if (coreProfile) {
        gl.GenVertexArrays(1, &vertexArray);
        gl.BindVertexArray(vertexArray);
    }
    gl.GenBuffers(1, &vertexBuffer);
    gl.GenBuffers(1, &indexBuffer);
    // Builds the index buffer once for the largest batch. Quad q uses vertices 4q to 4q+3 as
    // triangles (0,1,2) and (0,2,3); quad 16383 starts at 65532, so every index fits in 16 bits.
    std::vector<uint16_t> indices(static_cast<size_t>(MAX_QUADS) * 6);
    for (size_t q = 0; q < static_cast<size_t>(MAX_QUADS); ++q) {
        const auto base = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                  base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                  indices.data(), GL_STATIC_DRAW);
    // Records the vertex format while vertexBuffer is bound. With a core profile the format is
    // stored in vertexArray.
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, u)));
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, r)));

    // Untextured drawing samples this one white texel.
    const uint8_t white[4] = {255, 255, 255, 255};
    gl.ActiveTexture(GL_TEXTURE0);
    gl.GenTextures(1, &whiteTexture);
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture);
    // Records the bind so bindTexture skips binding the same texture again.
    boundTexture = whiteTexture;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Sets alignment 1, so rows of any width are uploaded by TexImage2D and read by ReadPixels
    // without padding.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    // Keeps the scissor test on for the life of the context, so every draw is clipped to the
    // current viewport.
    gl.Enable(GL_SCISSOR_TEST);
    // Invalidates the cached blend and scissor, so the first flush on this context sets both.
    appliedBlend = -1;
    appliedScissor = Scissor{-1, -1, -1, -1};
    vertices.clear();
    // Reserves room for a full batch, so pushes within a batch never reallocate.
    vertices.reserve(static_cast<size_t>(MAX_QUADS) * 4);
    if (gl.GetError() != GL_NO_ERROR) {
        error = "OpenGL reported an error while setting up";
        return false;
    }
    return true;
}

// Makes the context current first, because OpenGL deletes objects only in the current context.
// When that fails, or no functions were loaded, the objects are left to go with the context. It
// then resets the fields, so HasGraphics and GraphicsWidth report no window.
void TSDLPlatform::Impl::destroyContext() {
    if (context != nullptr) {
        if (window != nullptr && SDL_GL_MakeCurrent(window, context) == 0 && gl.DeleteProgram != nullptr) {
            buryTextures();
            if (whiteTexture != 0) {
                gl.DeleteTextures(1, &whiteTexture);
            }
            GLuint buffers[2] = {vertexBuffer, indexBuffer};
            gl.DeleteBuffers(2, buffers);
            if (vertexArray != 0 && gl.DeleteVertexArrays != nullptr) {
                gl.DeleteVertexArrays(1, &vertexArray);
            }
            if (program != 0) {
                gl.DeleteProgram(program);
            }
        }
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    context = nullptr;
    window = nullptr;
    program = vertexArray = vertexBuffer = indexBuffer = whiteTexture = 0;
    // Drops the function pointers of this context; the next context loads its own.
    gl = GLFunctions();
    // Resets the graveyard, which makes later TextureSet destructions push nothing; their names
    // died with the context.
    graveyard.reset();
    vertices.clear();
    width = height = depth = 0;
    glDescription.clear();
}

// Swaps the queued names out under the lock and deletes them outside it, so destructors on other
// threads wait only for the swap.
void TSDLPlatform::Impl::buryTextures() {
    if (!graveyard) {
        return;
    }
    std::vector<GLuint> names;
    {
        std::lock_guard<std::mutex> lock(graveyard->mutex);
        names.swap(graveyard->names);
    }
    if (!names.empty()) {
        for (GLuint name : names) {
            // Clears the cache when the bound texture is among the deleted ones, because OpenGL
            // binds 0 in its place. A name reused later would otherwise be skipped by bindTexture.
            if (name == boundTexture) {
                boundTexture = 0;
            }
        }
        gl.DeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    }
}

bool TSDLPlatform::Impl::canDraw() {
    // Turns every drawing call into a no-op while no window is open.
    if (context == nullptr) {
        return false;
    }
    // The context belongs to the thread that opened the window: debug builds
    // stop at once when anything else reaches OpenGL, release builds refuse.
    assert(std::this_thread::get_id() == mainThread && "OpenGL used off the window's thread");
    if (std::this_thread::get_id() != mainThread) {
        if (!warnedThread) {
            std::cerr
                << "Platform: drawing from a thread other than the one that opened the window is ignored"
                << std::endl;
            warnedThread = true;
        }
        return false;
    }
    return true;
}

// Returns ok false when rotation, scale or origin is not finite, and prepare then drops the draw.
// Colour channels are clamped, and alpha is clamped with a non-finite alpha counting as 1, so
// alpha 0.5 becomes 128.
TSDLPlatform::Impl::Transform TSDLPlatform::Impl::transform() const {
    const TDrawState& s = owner.state;
    Transform t{};
    t.ok =
        finite(s.rotation) && finite(s.scaleX) && finite(s.scaleY) && finite(s.originX) && finite(s.originY);
    if (!t.ok) {
        return t;
    }
    // Thousands of small draws share one rotation and scale: keep the matrix.
    if (!matrixValid || s.rotation != matrixRotation || s.scaleX != matrixScaleX ||
        s.scaleY != matrixScaleY) {
        owner.GetTransform(matrix[0], matrix[1], matrix[2], matrix[3]);
        matrixRotation = s.rotation;
        matrixScaleX = s.scaleX;
        matrixScaleY = s.scaleY;
        matrixValid = true;
    }
    t.ix = matrix[0];
    t.iy = matrix[1];
    t.jx = matrix[2];
    t.jy = matrix[3];
    // Takes the virtual scale, which maps virtual coordinates onto window pixels. pushCorners
    // applies it after rotation and origin.
    t.scaleX = owner.VirtualScaleX();
    t.scaleY = owner.VirtualScaleY();
    t.originX = s.originX;
    t.originY = s.originY;
    t.r = static_cast<uint8_t>(clampByte(s.colorR));
    t.g = static_cast<uint8_t>(clampByte(s.colorG));
    t.b = static_cast<uint8_t>(clampByte(s.colorB));
    const float alpha = finite(s.alpha) ? std::clamp(s.alpha, 0.0f, 1.0f) : 1.0f;
    t.a = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    return t;
}

// Maps the viewport from virtual to window pixels, clamps it to the window and flips y for OpenGL.
// In an 800 x 600 window with virtual 400 x 300, viewport (10, 20, 100, 50) spans x 20..220 and y
// 40..140, giving scissor x 20, w 200, h 100, y 600 - 40 - 100 = 460.
Scissor TSDLPlatform::Impl::currentScissor() const {
    const TDrawState& s = owner.state;
    const double sx = owner.VirtualScaleX(), sy = owner.VirtualScaleY();
    const double vx = s.viewportX, vy = s.viewportY;
    const double vw = std::max(s.viewportW, 0), vh = std::max(s.viewportH, 0);
    const int x0 = roundClamped(vx * sx, 0, width), x1 = roundClamped((vx + vw) * sx, 0, width);
    const int y0 = roundClamped(vy * sy, 0, height), y1 = roundClamped((vy + vh) * sy, 0, height);
    Scissor scissor;
    scissor.x = x0;
    scissor.w = std::max(0, x1 - x0);
    scissor.h = std::max(0, y1 - y0);
    scissor.y = height - y0 - scissor.h;
    return scissor;
}

// Sets the blend function, the shader's discard threshold and the premultiply switch for a mode,
// and skips all of it when that mode is already applied. MASKBLEND draws unblended but discards
// alpha below 0.5. SOLIDBLEND and unknown modes draw opaque.
void TSDLPlatform::Impl::applyBlend(int blend) {
    if (blend == appliedBlend) {
        return;
    }
    // Shading multiplies by the colour weighted with alpha, so that
    // transparent pixels leave the background as it is.
    gl.Uniform1f(uPremultiply, blend == SHADEBLEND ? 1.0f : 0.0f);
    switch (blend) {
    case MASKBLEND:
        gl.Disable(GL_BLEND);
        gl.Uniform1f(uAlphaRef, 0.5f);
        break;
    case ALPHABLEND:
        gl.Enable(GL_BLEND);
        // Combines alpha with ONE and ONE_MINUS_SRC_ALPHA, so the stored alpha is not multiplied
        // by the source alpha a second time.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.Uniform1f(uAlphaRef, -1.0f);
        break;
    case LIGHTBLEND:
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
        gl.Uniform1f(uAlphaRef, -1.0f);
        break;
    case SHADEBLEND:
        gl.Enable(GL_BLEND);
        // Relies on the shader having premultiplied the colour, giving dst x src.rgb x a + dst x
        // (1 - a). Alpha 0 leaves dst unchanged, and alpha 1 gives dst times the colour.
        gl.BlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        gl.Uniform1f(uAlphaRef, -1.0f);
        break;
    default:
        gl.Disable(GL_BLEND);
        gl.Uniform1f(uAlphaRef, -1.0f);
        break;
    }
    appliedBlend = blend;
}

void TSDLPlatform::Impl::applyScissor(const Scissor& scissor) {
    if (scissor == appliedScissor) {
        return;
    }
    gl.Scissor(scissor.x, scissor.y, scissor.w, scissor.h);
    appliedScissor = scissor;
}

void TSDLPlatform::Impl::bindTexture(GLuint texture) {
    if (texture != boundTexture) {
        gl.BindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
    }
}

// Flushes first, because pending vertices are in the old size's pixels. The next scissor is then
// forced to be resent.
void TSDLPlatform::Impl::setScreenSize(int w, int h) {
    flush();
    width = w;
    height = h;
    gl.Viewport(0, 0, w, h);
    gl.Uniform2f(uScreen, static_cast<float>(w), static_cast<float>(h));
    appliedScissor = Scissor{-1, -1, -1, -1};
}

// Draws the collected quads with one DrawElements call under the batch's blend, scissor and
// texture, then empties the batch. The vertex data is uploaded anew for each batch; 10 quads make
// 40 vertices and 60 indices.
void TSDLPlatform::Impl::flush() {
    if (vertices.empty()) {
        return;
    }
    applyBlend(batchBlend);
    applyScissor(batchScissor);
    bindTexture(batchTexture);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                  GL_STREAM_DRAW);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++batchesThisFrame;
    vertices.clear();
}

// Sets the key for the next quads without flushing. It returns false when the state is not finite
// or the clip is empty.
bool TSDLPlatform::Impl::prepare(GLuint texture) {
    current = transform();
    if (!current.ok) {
        return false;
    }
    const Scissor scissor = currentScissor();
    if (scissor.w <= 0 || scissor.h <= 0) {
        return false;
    }
    int blend = owner.state.blend;
    // Sends an unknown blend mode to SOLIDBLEND, which applyBlend draws the same way, so the two
    // share batches.
    if (blend < MASKBLEND || blend > SHADEBLEND) {
        blend = SOLIDBLEND;
    }
    nextTexture = texture;
    nextBlend = blend;
    nextScissor = scissor;
    return true;
}

// Turns local corners into virtual positions: each corner is rotated and scaled by the matrix,
// then moved by the handle plus the origin. With no rotation, scale 2, origin (5, 0) and handle
// (10, 10), the local corner (3, 4) lands at (21, 18).
void TSDLPlatform::Impl::pushQuad(float hx, float hy, float x0, float y0, float x1, float y1, float u0,
                                  float v0, float u1, float v1) {
    const Transform& t = current;
    // Orders the corners clockwise from top left, matching the u, v order in pushCorners and the
    // index pattern.
    const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = hx + t.originX + (t.ix * lx[i] + t.iy * ly[i]);
        ys[i] = hy + t.originY + (t.jx * lx[i] + t.jy * ly[i]);
    }
    pushCorners(xs, ys, u0, v0, u1, v1);
}

// Drops quads with a non-finite corner and culls against the scissor in window pixels. It ends the
// batch when the key changes or the batch is full, then appends the four corners scaled to window
// pixels with the current colour.
void TSDLPlatform::Impl::pushCorners(const float (&xs)[4], const float (&ys)[4], float u0, float v0, float u1,
                                     float v1) {
    for (int i = 0; i < 4; ++i) {
        if (!finite(xs[i]) || !finite(ys[i])) {
            return;
        }
    }
    const Transform& t = current;
    // A quad wholly outside the clip rectangle covers no pixel: it is left
    // out before it could end the batch (a galaxy draws all its planets and
    // crafts, most of them outside the view).
    const float left = std::min({xs[0], xs[1], xs[2], xs[3]}) * t.scaleX;
    const float right = std::max({xs[0], xs[1], xs[2], xs[3]}) * t.scaleX;
    const float top = std::min({ys[0], ys[1], ys[2], ys[3]}) * t.scaleY;
    const float bottom = std::max({ys[0], ys[1], ys[2], ys[3]}) * t.scaleY;
    // Converts the bottom-based scissor back to a top edge in window pixels. In a 600-high window,
    // scissor y 460 and h 100 give top 40.
    const float clipTop = static_cast<float>(height - nextScissor.y - nextScissor.h);
    if (right <= static_cast<float>(nextScissor.x) ||
        left >= static_cast<float>(nextScissor.x + nextScissor.w) || bottom <= clipTop ||
        top >= clipTop + static_cast<float>(nextScissor.h)) {
        return;
    }
    if (!vertices.empty() &&
        (nextTexture != batchTexture || nextBlend != batchBlend || !(nextScissor == batchScissor))) {
        flush();
    }
    // Draws a full batch of 16384 quads before adding more, keeping indices within the static
    // index buffer.
    if (vertices.size() + 4 > static_cast<size_t>(MAX_QUADS) * 4) {
        flush();
    }
    // Takes over the key even when the batch was empty, so the first quad of a batch defines it.
    batchTexture = nextTexture;
    batchBlend = nextBlend;
    batchScissor = nextScissor;
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
        vertices.push_back(Vertex{xs[i] * t.scaleX, ys[i] * t.scaleY, us[i], vs[i], t.r, t.g, t.b, t.a});
    }
}

// Returns the texture of a frame and its size. It makes or refreshes the texture when it is
// missing, made for another context, or older than the frame's version. It returns 0 for an empty
// frame or one larger than the OpenGL maximum, and callers then draw nothing.
GLuint TSDLPlatform::Impl::textureFor(const TImage& image, int frame, int& texWidth, int& texHeight) {
    auto pixels = image.Frame(frame);
    if (!pixels || pixels->Width() <= 0 || pixels->Height() <= 0) {
        return 0;
    }
    if (pixels->Width() > maxTextureSize || pixels->Height() > maxTextureSize) {
        return 0;
    }
    auto set = std::static_pointer_cast<TextureSet>(image.backendData);
    const auto frames = static_cast<size_t>(image.FrameCount());
    // Replaces the whole set when it belongs to another context or the frame count changed. The
    // old set's names go to its own graveyard when it is destroyed.
    if (!set || set->contextId != contextId || set->names.size() != frames) {
        set = std::make_shared<TextureSet>();
        set->contextId = contextId;
        set->names.assign(frames, 0);
        set->versions.assign(frames, 0);
        set->graveyard = graveyard;
        image.backendData = set;
    }
    const auto index = static_cast<size_t>(frame);
    GLuint& name = set->names[index];
    const uint64_t version = image.FrameVersion(frame);
    if (name == 0 || set->versions[index] != version) {
        // Flushes when the pending batch uses this texture, so quads queued earlier show the old
        // pixels before the upload replaces them.
        if (name != 0 && name == batchTexture) {
            flush();
        }
        std::shared_ptr<const TPixmap> rgba = pixels;
        // Converts frames in other pixel formats to RGBA before upload.
        if (pixels->Format() != PF_RGBA8888) {
            rgba = pixels->Convert(PF_RGBA8888);
        }
        const bool created = name == 0;
        if (created) {
            gl.GenTextures(1, &name);
        }
        bindTexture(name);
        if (created) {
            // Chooses filtering only when the texture is created: linear for FILTEREDIMAGE or
            // MIPMAPPEDIMAGE, nearest otherwise.
            const GLint filter = (image.Flags() & (FILTEREDIMAGE | MIPMAPPEDIMAGE)) ? GL_LINEAR : GL_NEAREST;
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            // Clamps to the edge, so linear filtering does not sample the opposite edge of the
            // frame.
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->Width(), rgba->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      rgba->Pixels());
        set->versions[index] = version;
    }
    texWidth = pixels->Width();
    texHeight = pixels->Height();
    return name;
}

// Serves the three image calls: it gets the texture, prepares, takes texture coordinates from the
// source rectangle, then pushes one w x h quad placed so the handle lands on (x, y).
void TSDLPlatform::Impl::drawImageQuad(const TImage& image, int frame, float x, float y, float w, float h,
                                       float sx, float sy, float sw, float sh, bool wholeFrame, float hx,
                                       float hy) {
    if (!canDraw()) {
        return;
    }
    int texWidth = 0, texHeight = 0;
    const GLuint texture = textureFor(image, frame, texWidth, texHeight);
    if (texture == 0 || !prepare(texture)) {
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (!wholeFrame) {
        // Divides by the texture size: source (16, 0, 16, 16) in a 64 x 16 frame gives u 0.25 to
        // 0.5 and v 0 to 1. Non-finite results drop the draw.
        u0 = sx / static_cast<float>(texWidth);
        v0 = sy / static_cast<float>(texHeight);
        u1 = (sx + sw) / static_cast<float>(texWidth);
        v1 = (sy + sh) / static_cast<float>(texHeight);
        if (!finite(u0) || !finite(v0) || !finite(u1) || !finite(v1)) {
            return;
        }
    }
    // The handle is in source pixels: on the target it is stretched with the source.
    const float kx = sw != 0 ? w / sw : 1.0f, ky = sh != 0 ? h / sh : 1.0f;
    const float x0 = -hx * kx, y0 = -hy * ky;
    pushQuad(x, y, x0, y0, x0 + w, y0 + h, u0, v0, u1, v1);
}

// Sleeps until one refresh period after the previous flip; 60 Hz gives 16666 microseconds. When
// the target has passed, or lies more than a period ahead, it restarts from now instead of
// catching up.
void TSDLPlatform::Impl::pace(int hz) {
    using namespace std::chrono;
    // Takes 60 for a rate of 0 or below and clamps other rates to 1..1000.
    const auto period = microseconds(1000000 / std::clamp(hz > 0 ? hz : 60, 1, 1000));
    const auto target = lastFlip + period;
    const auto now = steady_clock::now();
    if (target > now && target - now <= period) {
        std::this_thread::sleep_until(target);
        lastFlip = target;
    } else {
        lastFlip = now;
    }
}

// Turns SDL events into TPlatform's Inject calls. Window close and quit both request a quit, focus
// changes set suspension, and size changes set a new drawable size.
void TSDLPlatform::Impl::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        owner.RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            owner.RequestQuit();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            owner.InjectSuspended(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            owner.InjectSuspended(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (window != nullptr && context != nullptr) {
                int w = 0, h = 0;
                SDL_GL_GetDrawableSize(window, &w, &h);
                // Calls setScreenSize, which flushes, only for a real change of size; a zero size
                // is ignored.
                if (w > 0 && h > 0 && (w != width || h != height)) {
                    setScreenSize(w, h);
                }
            }
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const int key = VirtualKey(event.key.keysym.sym, event.key.keysym.scancode);
        // Ignores key repeats as new presses, and ignores keys without a virtual code.
        if (key != 0 && !(down && event.key.repeat)) {
            owner.InjectKey(key, down);
            // The generic Shift, Control and Alt codes follow either side.
            if (key == KEY_LSHIFT || key == KEY_RSHIFT) {
                // Recomputes the generic code from both sides, so releasing one Shift while the
                // other is held keeps code 16 down.
                owner.InjectKey(16, owner.KeyDown(KEY_LSHIFT) || owner.KeyDown(KEY_RSHIFT));
            } else if (key == KEY_LCONTROL || key == KEY_RCONTROL) {
                owner.InjectKey(17, owner.KeyDown(KEY_LCONTROL) || owner.KeyDown(KEY_RCONTROL));
            } else if (key == 164 || key == 165) {
                owner.InjectKey(18, owner.KeyDown(164) || owner.KeyDown(165));
            }
        }
        // Editing keys also reach the typed-character queue (repeating).
        if (down) {
            // Queues control codes for these keys here, repeats included, so holding Backspace
            // keeps deleting. Delete becomes 127.
            switch (event.key.keysym.sym) {
            case SDLK_BACKSPACE:
                owner.InjectChar(8);
                break;
            case SDLK_TAB:
                owner.InjectChar(9);
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                owner.InjectChar(13);
                break;
            case SDLK_ESCAPE:
                owner.InjectChar(27);
                break;
            case SDLK_DELETE:
                owner.InjectChar(127);
                break;
            default:
                break;
            }
        }
        break;
    }
    case SDL_TEXTINPUT:
        // Queues every character of one text event, in order.
        for (int codePoint : builtinfont::DecodeUTF8(event.text.text)) {
            owner.InjectChar(codePoint);
        }
        break;
    case SDL_MOUSEMOTION: {
        int windowW = 0, windowH = 0;
        SDL_GetWindowSize(window, &windowW, &windowH);
        // Window coordinates become drawable pixels (they differ on high-density screens).
        const double fx = windowW > 0 ? static_cast<double>(width) / windowW : 1.0;
        const double fy = windowH > 0 ? static_cast<double>(height) / windowH : 1.0;
        owner.InjectMouseMove(static_cast<int>(event.motion.x * fx), static_cast<int>(event.motion.y * fy));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = 0;
        switch (event.button.button) {
        case SDL_BUTTON_LEFT:
            button = 1;
            break;
        case SDL_BUTTON_RIGHT:
            button = 2;
            break;
        case SDL_BUTTON_MIDDLE:
            button = 3;
            break;
        default:
            break;
        }
        // Passes 0 for other buttons, which InjectMouseButton ignores.
        owner.InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Negates y for flipped wheels, so both directions count the same way.
        const int delta = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        owner.InjectMouseWheel(delta);
        break;
    }
    default:
        break;
    }
}

// --- TSDLPlatform ---

TSDLPlatform::TSDLPlatform() : impl(std::make_unique<Impl>(*this)) {}

// Closes the window first, then quits video only when it was started.
TSDLPlatform::~TSDLPlatform() {
    CloseGraphics();
    if (impl->videoReady) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        impl->videoReady = false;
    }
}

// Accepts any flags and stores them; OpenGraphics replaces them with its own flags.
bool TSDLPlatform::SelectDriver(int flags) {
    impl->driverFlags = flags;
    return true;
}

void TSDLPlatform::SetAppTitle(const std::string& title) {
    TPlatform::SetAppTitle(title);
    if (impl->window != nullptr) {
        SDL_SetWindowTitle(impl->window, title.c_str());
    }
}

// Closes any earlier window, checks the size and tries the contexts in order. On success it resets
// per-context state, sizes the pipeline to the drawable, resets the drawing state and clears to
// black.
bool TSDLPlatform::OpenGraphics(int w, int h, int d, int hz, int flags) {
    CloseGraphics();
    constexpr int MAX_WINDOW_SIDE = 16384;
    if (w <= 0 || h <= 0 || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE) {
        std::cerr << "SDL: cannot open a window of " << w << " x " << h << std::endl;
        return false;
    }
    if (!impl->initVideo()) {
        return false;
    }
    struct Attempt {
        int major, minor;
        bool core;
    };
    constexpr Attempt attempts[] = {{3, 3, true}, {2, 1, false}};
    bool opened = false;
    for (const Attempt& attempt : attempts) {
        // Tries only the 2.1 compatibility context when legacyContext is set.
        if (legacyContext && attempt.core) {
            continue;
        }
        std::string error;
        if (impl->createContext(appTitle, w, h, d > 0, attempt.major, attempt.minor, attempt.core, error)) {
            opened = true;
            break;
        }
        std::cerr << "SDL: " << error << std::endl;
    }
    if (!opened) {
        return false;
    }
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(impl->window, &drawableW, &drawableH);
    // Falls back to the requested size when SDL reports no drawable size.
    if (drawableW <= 0 || drawableH <= 0) {
        drawableW = w;
        drawableH = h;
    }
    impl->depth = d;
    impl->hertz = hz > 0 ? hz : 60;
    impl->driverFlags = flags;
    // Gives the context a new id, which makes every texture set of an earlier context stale, so
    // textureFor remakes them.
    impl->contextId = nextContextId++;
    // Makes a fresh graveyard; sets of the old context point weakly at the old one, which
    // destroyContext released.
    impl->graveyard = std::make_shared<TextureGraveyard>();
    // Makes the calling thread the only one allowed to draw.
    impl->mainThread = std::this_thread::get_id();
    impl->warnedThread = false;
    impl->swapInterval = -2;
    impl->vsyncWorks = false;
    impl->lastFlip = std::chrono::steady_clock::now();
    impl->batchesThisFrame = impl->batchesLastFrame = 0;
    const auto text = [this](GLenum name) {
        const GLubyte* value = impl->gl.GetString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    impl->glDescription = text(GL_VERSION) + " | " + text(GL_RENDERER);
    impl->setScreenSize(drawableW, drawableH);
    ResetState(drawableW, drawableH);
    // Start from black.
    impl->applyScissor(Scissor{0, 0, drawableW, drawableH});
    impl->gl.ClearColor(0, 0, 0, 1);
    impl->gl.Clear(GL_COLOR_BUFFER_BIT);
    // Starts SDL text input, so SDL_TEXTINPUT events arrive for GetChar.
    SDL_StartTextInput();
    SDL_ShowCursor(impl->pointerShown ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void TSDLPlatform::CloseGraphics() {
    if (impl->window == nullptr && impl->context == nullptr) {
        return;
    }
    // Drops pending quads unrendered, since their context is going away.
    impl->vertices.clear();
    impl->destroyContext();
}

bool TSDLPlatform::HasGraphics() const {
    return impl->context != nullptr;
}
int TSDLPlatform::GraphicsWidth() const {
    return impl->width;
}
int TSDLPlatform::GraphicsHeight() const {
    return impl->height;
}
int TSDLPlatform::GraphicsDepth() const {
    return impl->depth;
}

// Starts video when needed and reads display 0 only. The size is 0 x 0 when the mode cannot be
// read.
void TSDLPlatform::DesktopSize(int& w, int& h) const {
    w = h = 0;
    SDL_DisplayMode mode;
    if (impl->initVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    }
}

void TSDLPlatform::ShowPointer(bool show) {
    // Stores the choice, so OpenGraphics applies it to a window opened later.
    impl->pointerShown = show;
    if (impl->videoReady) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
}

void TSDLPlatform::MessageBox(const std::string& title, const std::string& text) {
    TPlatform::MessageBox(title, text);
    if (showMessageBoxes) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), impl->window);
    }
}

void TSDLPlatform::Cls() {
    if (!impl->canDraw()) {
        return;
    }
    // Flushes first, so quads queued before the clear are drawn before it, in call order. The
    // scissor limits the clear to the viewport.
    impl->flush();
    const Scissor scissor = impl->currentScissor();
    if (scissor.w <= 0 || scissor.h <= 0) {
        return;
    }
    impl->applyScissor(scissor);
    const float alpha = std::isfinite(state.clsAlpha) ? std::clamp(state.clsAlpha, 0.0f, 1.0f) : 1.0f;
    impl->gl.ClearColor(static_cast<float>(clampByte(state.clsR)) / 255.0f,
                        static_cast<float>(clampByte(state.clsG)) / 255.0f,
                        static_cast<float>(clampByte(state.clsB)) / 255.0f, alpha);
    impl->gl.Clear(GL_COLOR_BUFFER_BIT);
}

// Draws pending quads and sets the swap interval only when the wanted value changes. It paces when
// vertical sync is not in use, swaps, then deletes the textures of images freed since the last
// frame.
void TSDLPlatform::Flip(int sync) {
    if (!impl->canDraw()) {
        return;
    }
    impl->flush();
    const int wanted = sync == 1 ? 1 : 0;
    if (wanted != impl->swapInterval) {
        // Asks for interval 0 for both sync 0 and sync -1. vsyncWorks becomes true only when
        // interval 1 was accepted.
        impl->vsyncWorks = SDL_GL_SetSwapInterval(wanted) == 0 && wanted == 1;
        impl->swapInterval = wanted;
    }
    // Without working vertical sync, pace to the refresh rate instead.
    if (sync == -1 || (sync == 1 && !impl->vsyncWorks)) {
        // Makes Flip(1) on a driver that refuses vertical sync fall back to pacing at the window's
        // refresh rate.
        impl->pace(impl->hertz);
    }
    SDL_GL_SwapWindow(impl->window);
    impl->buryTextures();
    impl->batchesLastFrame = impl->batchesThisFrame;
    impl->batchesThisFrame = 0;
}

std::string TSDLPlatform::VideoDriver() {
    // Asked before anything else starts: a missing driver is the caller's
    // to report, so nothing is printed here.
    if (!impl->videoReady) {
        // Window-system libraries tried along the way print their own
        // complaints (a Wayland client without XDG_RUNTIME_DIR); they stay quiet.
        std::fflush(stderr);
        // Points stderr at /dev/null only while SDL starts, then restores it from the saved copy.
        // If either descriptor cannot be opened, nothing is redirected.
        const int savedErr = ::dup(STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (savedErr >= 0 && devNull >= 0) {
            ::dup2(devNull, STDERR_FILENO);
        }
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (savedErr >= 0 && devNull >= 0) {
            std::fflush(stderr);
            ::dup2(savedErr, STDERR_FILENO);
        }
        if (devNull >= 0) {
            ::close(devNull);
        }
        if (savedErr >= 0) {
            ::close(savedErr);
        }
        if (!started) {
            return std::string();
        }
        WatchForDisplayLoss(SDL_GetCurrentVideoDriver());
        impl->videoReady = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? std::string(driver) : std::string();
}

void TSDLPlatform::PollEvents() {
    // Reads no events before video has started, since there is no event queue yet.
    if (!impl->videoReady) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        impl->handleEvent(event);
    }
}

int32_t TSDLPlatform::MilliSecs() {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - impl->clockStart)
                             .count();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(elapsed)));
}

void TSDLPlatform::Delay(int milliseconds) {
    if (milliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

// Draws a quad of the white texel whose top left is the handle, so rotation turns the rectangle
// about (x, y).
void TSDLPlatform::DrawRect(float x, float y, float w, float h) {
    if (!impl->canDraw() || !impl->prepare(impl->whiteTexture)) {
        return;
    }
    impl->pushQuad(x, y, 0, 0, w, h, 0, 0, 1, 1);
}

// Builds a one-pixel-wide quad along the line, extended half a pixel at both ends. A line from (0,
// 0) to (10, 0) unrotated gets corners x 0 and 11, y 0 and 1, covering 11 pixels of row 0.
void TSDLPlatform::DrawLine(float x1, float y1, float x2, float y2) {
    if (!impl->canDraw() || !impl->prepare(impl->whiteTexture)) {
        return;
    }
    const Impl::Transform& t = impl->current;
    // The end point relative to the start, rotated and scaled; coordinates
    // name pixels, so the line runs between pixel centres.
    const float dx = x2 - x1, dy = y2 - y1;
    const float ex = t.ix * dx + t.iy * dy, ey = t.jx * dx + t.jy * dy;
    const float ax = x1 + t.originX + 0.5f, ay = y1 + t.originY + 0.5f;
    const float bx = ax + ex, by = ay + ey;
    const float length = std::hypot(ex, ey);
    if (!finite(length)) {
        return;
    }
    // Gives a zero-length line a horizontal half-unit, so it still draws a one-pixel square.
    const float ux = length > 0 ? ex / length * 0.5f : 0.5f, uy = length > 0 ? ey / length * 0.5f : 0.0f;
    const float nx = -uy, ny = ux;
    const float xs[4] = {ax - ux - nx, bx + ux - nx, bx + ux + nx, ax - ux + nx};
    const float ys[4] = {ay - uy - ny, by + uy - ny, by + uy + ny, ay - uy + ny};
    impl->pushCorners(xs, ys, 0, 0, 1, 1);
}

void TSDLPlatform::DrawText(const std::string& text, float x, float y) {
    if (!impl->canDraw()) {
        return;
    }
    // Draws image-font glyphs with a texture each, so each glyph may end a batch. Built-in font
    // runs all use the white texture and can share one batch.
    if (imageFont) {
        // Glyph pictures placed relative to the text's position, so rotation
        // and scale turn the whole line about it.
        for (const TImageFont::Placed& placed : imageFont->Layout(text)) {
            const TImage& image = *placed.glyph->image;
            int texWidth = 0, texHeight = 0;
            const GLuint texture = impl->textureFor(image, 0, texWidth, texHeight);
            // Skips a glyph that has no texture; the rest of the text is still drawn.
            if (texture != 0 && impl->prepare(texture)) {
                impl->pushQuad(x, y, placed.x, placed.y, placed.x + static_cast<float>(image.Width()),
                               placed.y + static_cast<float>(image.Height()), 0, 0, 1, 1);
            }
        }
        return;
    }
    if (!impl->prepare(impl->whiteTexture)) {
        return;
    }
    for (const builtinfont::Run& run : builtinfont::Layout(text)) {
        // Draws each run as a horizontal stretch length pixels wide and one pixel high.
        impl->pushQuad(x, y, static_cast<float>(run.x), static_cast<float>(run.y),
                       static_cast<float>(run.x + run.length), static_cast<float>(run.y + 1), 0, 0, 1, 1);
    }
}

void TSDLPlatform::DrawImage(const TImage& image, float x, float y, int frame) {
    // Passes sw 0, so the stretch factor is 1 and no handle offset applies.
    impl->drawImageQuad(image, frame, x, y, static_cast<float>(image.Width()),
                        static_cast<float>(image.Height()), 0, 0, 0, 0, true);
}

void TSDLPlatform::DrawImageRect(const TImage& image, float x, float y, float w, float h, int frame) {
    impl->drawImageQuad(image, frame, x, y, w, h, 0, 0, 0, 0, true);
}

void TSDLPlatform::DrawSubImageRect(const TImage& image, float x, float y, float w, float h, float sx,
                                    float sy, float sw, float sh, int frame, float hx, float hy) {
    impl->drawImageQuad(image, frame, x, y, w, h, sx, sy, sw, sh, false, hx, hy);
}

// Returns a w x h RGBA pixmap. Only the part inside the window is read from the back buffer; the
// rest stays as TPixmap::Create made it.
std::shared_ptr<TPixmap> TSDLPlatform::GrabPixmap(int x, int y, int w, int h) {
    if (!impl->canDraw() || w < 0 || h < 0 || w > TPixmap::MAX_SIDE || h > TPixmap::MAX_SIDE) {
        return nullptr;
    }
    impl->flush();
    auto pixmap = TPixmap::Create(w, h, PF_RGBA8888);
    // Clips the rectangle to the window: grabbing (-10, 0, 100, 50) from an 800 x 600 window reads
    // columns 0..89 into pixmap columns 10..99.
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{x} + w, impl->width);
    const int64_t y1 = std::min<int64_t>(int64_t{y} + h, impl->height);
    if (x1 <= x0 || y1 <= y0) {
        return pixmap;
    }
    const auto cw = static_cast<int>(x1 - x0), ch = static_cast<int>(y1 - y0);
    std::vector<uint8_t> buffer(static_cast<size_t>(cw) * ch * 4);
    impl->gl.ReadBuffer(GL_BACK);
    // Starts the read at row height - y1, because OpenGL counts rows from the bottom of the
    // window.
    impl->gl.ReadPixels(static_cast<GLint>(x0), static_cast<GLint>(impl->height - y1), cw, ch, GL_RGBA,
                        GL_UNSIGNED_BYTE, buffer.data());
    // OpenGL rows run bottom-up; the pixmap's run top-down.
    for (int row = 0; row < ch; ++row) {
        const uint8_t* src = buffer.data() + static_cast<size_t>(ch - 1 - row) * cw * 4;
        uint8_t* dst =
            pixmap->Pixels() + (static_cast<size_t>(y0 - y + row) * w + static_cast<size_t>(x0 - x)) * 4;
        for (int col = 0; col < cw; ++col) {
            dst[col * 4] = src[col * 4];
            dst[col * 4 + 1] = src[col * 4 + 1];
            dst[col * 4 + 2] = src[col * 4 + 2];
            // Writes alpha as 255 whatever the back buffer holds, so the grabbed picture is
            // opaque.
            dst[col * 4 + 3] = 255;
        }
    }
    return pixmap;
}

std::string TSDLPlatform::GLDescription() const {
    return impl->glDescription;
}
bool TSDLPlatform::CoreProfile() const {
    return impl->context != nullptr && impl->coreProfile;
}
int TSDLPlatform::BatchesThisFrame() const {
    return impl->batchesThisFrame;
}
int TSDLPlatform::BatchesLastFrame() const {
    return impl->batchesLastFrame;
}

// Maps SDL keys to virtual codes 0..255. Letters, digits and named keys are matched by key code
// first; other keys fall back to their physical position. Keys with no code return 0, which
// handleEvent ignores; SDLK_F3, for example, gives 114.
int TSDLPlatform::VirtualKey(int sdlKeycode, int sdlScancode) {
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        return 'A' + (sdlKeycode - SDLK_a);
    }
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return '0' + (sdlKeycode - SDLK_0);
    }
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) {
        return 112 + (sdlKeycode - SDLK_F1);
    }
    if (sdlKeycode >= SDLK_F13 && sdlKeycode <= SDLK_F24) {
        return 124 + (sdlKeycode - SDLK_F13);
    }
    // Maps keypad 1..9 to 97..105; keypad 0 is 96 in the table below.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9) {
        return 97 + (sdlKeycode - SDLK_KP_1);
    }
    switch (sdlKeycode) {
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_CLEAR:
        return 12;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_PAUSE:
        return 19;
    case SDLK_CAPSLOCK:
        return 20;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_SPACE:
        return 32;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return 35;
    case SDLK_HOME:
        return 36;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_SELECT:
        return 41;
    case SDLK_PRINTSCREEN:
        return 44;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return 46;
    case SDLK_HELP:
        return 47;
    case SDLK_LGUI:
        return 91;
    case SDLK_RGUI:
        return 92;
    case SDLK_APPLICATION:
        return 93;
    case SDLK_SLEEP:
        return 95;
    case SDLK_KP_0:
        return 96;
    case SDLK_KP_MULTIPLY:
        return 106;
    case SDLK_KP_PLUS:
        return 107;
    case SDLK_KP_MINUS:
        return 109;
    case SDLK_KP_PERIOD:
    case SDLK_KP_DECIMAL:
        return 110;
    case SDLK_KP_DIVIDE:
        return 111;
    case SDLK_NUMLOCKCLEAR:
        return 144;
    case SDLK_SCROLLLOCK:
        return 145;
    case SDLK_LSHIFT:
        return 160;
    case SDLK_RSHIFT:
        return 161;
    case SDLK_LCTRL:
        return 162;
    case SDLK_RCTRL:
        return 163;
    case SDLK_LALT:
        return 164;
    case SDLK_RALT:
        return 165;
    // Letters of the German layout, as that layout's key codes give them.
    case 0xFC: // u umlaut
        return 186;
    case 0xF6: // o umlaut
        return 192;
    case 0xE4: // a umlaut
        return 222;
    case 0xDF: // sharp s
        return 219;
    default:
        break;
    }
    // Punctuation and any letter or digit of another layout: by key position.
    if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z) {
        // Reads a key by physical position when its symbol matched nothing above, so the key in
        // the A position still gives 65.
        return 'A' + (sdlScancode - SDL_SCANCODE_A);
    }
    if (sdlScancode >= SDL_SCANCODE_1 && sdlScancode <= SDL_SCANCODE_9) {
        return '1' + (sdlScancode - SDL_SCANCODE_1);
    }
    switch (sdlScancode) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_SEMICOLON:
        return 186;
    case SDL_SCANCODE_EQUALS:
        return 187;
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_MINUS:
        return 189;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 191;
    case SDL_SCANCODE_GRAVE:
        return 192;
    case SDL_SCANCODE_LEFTBRACKET:
        return 219;
    case SDL_SCANCODE_BACKSLASH:
        return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 221;
    case SDL_SCANCODE_APOSTROPHE:
        return 222;
    case SDL_SCANCODE_NONUSBACKSLASH:
        return 226;
    default:
        return 0;
    }
}
