// The SDL window layer.
#include "platform/pf_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace pf {

namespace {

// Wraps SDL's video, window, cursor and message box calls, starting video on first need through
// fInitVideo. Sizes come from the X server where there is one and from SDL otherwise. The cursor
// clip is kept here in desktop coordinates, empty until the first fClipCursor, and is translated
// to window coordinates when it is handed to SDL. Message boxes go to an installed hook first,
// then to SDL, and to stderr when nobody could answer or SDL fails.
std::optional<Rect> gClip;
MessageBoxHook gMessageBoxHook;

// Empty, "0" and "false" count as not set, so CI=0 still allows dialogs. The comparison is
// case-sensitive: "False" counts as set.
bool fEnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

bool fNobodyToAnswer() {
    // One of the two display variables is enough to count as having a screen; dialogs are held
    // back only when both are missing or one of the switches is set.
    return fEnvSet("CI") || fEnvSet("VANTORO_NO_DIALOGS") ||
           (!fEnvSet("DISPLAY") && !fEnvSet("WAYLAND_DISPLAY"));
}

// X11 converts a title through the locale's character type; under "C" it drops the UTF-8 name.
// Only the title calls run under a UTF-8 character type (SDL's keyboard input keeps "C").
class Utf8Titles {
public:
    Utf8Titles() {
        // Passing null only queries. The name is copied because the next setlocale call may
        // overwrite the string it points to.
        if (const char* current = std::setlocale(LC_CTYPE, nullptr)) mPrevious = current;
        // If the system lacks this locale the call changes nothing. The setting is process-wide,
        // so these objects should live no longer than the title call they surround.
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    ~Utf8Titles() { std::setlocale(LC_CTYPE, mPrevious.c_str()); }

private:
    std::string mPrevious = "C";
};

Rect fDesktopRect() {
    // fDesktopSize leaves these alone on failure, so an unknown desktop gives an empty rectangle
    // at the origin.
    int32_t width = 0, height = 0;
    fDesktopSize(width, height);
    return {0, 0, width, height};
}

// The X window's own size (there a GL drawable's pixels are the window's); false off X11.
bool fServerSize(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the struct the caller was built with, so it
    // must be filled in before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    // Asks the server directly, so a resize by the window manager shows even before SDL has
    // handled its event.
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

void fApplyClip(SDL_Window* window, const Rect& rect) {
    if (!window) return;
    // A clip of the whole desktop means no clip, so SDL's confinement is removed instead of being
    // set to that rectangle.
    if (rect == fDesktopRect()) {
        SDL_SetWindowMouseRect(window, nullptr);
        return;
    }
    int32_t x = 0, y = 0;
    fClientOrigin(window, x, y);
    // SDL wants the rectangle relative to the client area. With the client origin at (100, 50), a
    // clip from (300, 250) to (700, 550) becomes position (200, 200), size 400 x 300. The result
    // holds for the window's position at this moment; after a move the clip has to be applied
    // again to cover the same part of the desktop.
    const SDL_Rect inside{rect.left - x, rect.top - y, rect.right - rect.left, rect.bottom - rect.top};
    SDL_SetWindowMouseRect(window, &inside);
}

} // namespace

void fRegisterWindowClass(const char* className) {
    // SDL's X11 layer reads the class once, when video starts.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) setenv("SDL_VIDEO_X11_WMCLASS", className, 0);
}

bool fInitVideo() {
    // A failed start is remembered, so later calls answer false without trying again. Video that
    // is already running is checked first and wins over this flag.
    static bool failed = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (failed) return false;
    // Closing the window is a request to the game, not the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failed = true;
        return false;
    }
    // Without a display SDL falls back to windows nobody sees; those only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !fEnvSet("SDL_VIDEODRIVER")) {
        // Video must be shut down again here, or the SDL_WasInit check above would answer true on
        // the next call.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        failed = true;
        return false;
    }
    return true;
}

bool fDesktopSize(int32_t& width, int32_t& height) {
    SDL_DisplayMode mode;
    // Reads display 0 only and writes the outputs only on success.
    if (!fInitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

SDL_Window* fCreateWindow(const char* titleUtf8, int32_t width, int32_t height) {
    if (!fInitVideo()) return nullptr;
    // SDL chooses the window's pixel format when it creates the window, so the attributes have to
    // be set before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The render device makes depth and stencil buffers of its own once something uses them.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Utf8Titles titles;
    SDL_Window* window =
        SDL_CreateWindow(titleUtf8, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) SDL_StartTextInput();
    return window;
}

void fSetWindowTitle(SDL_Window* window, const char* titleUtf8) {
    if (!window) return;
    Utf8Titles titles;
    SDL_SetWindowTitle(window, titleUtf8);
}

void fSetWindowStyle(SDL_Window* window, bool caption, bool resizable, bool topmost) {
    if (!window) return;
    SDL_SetWindowBordered(window, caption ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowAlwaysOnTop(window, topmost ? SDL_TRUE : SDL_FALSE);
}

void fSetWindowFullscreen(SDL_Window* window, bool fullscreen) {
    // The desktop variant covers the screen at its current resolution and does not switch the
    // display mode.
    if (window) SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void fPlaceWindow(SDL_Window* window, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!window) return;
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, x, y);
}

void fFrameSize(SDL_Window* window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
    int l = 0, t = 0, r = 0, b = 0;
    // SDL takes the borders as top, left, bottom, right, unlike this function's own order. If SDL
    // cannot tell, all four are reset to 0.
    if (window && SDL_GetWindowBordersSize(window, &t, &l, &b, &r) != 0) l = t = r = b = 0;
    left = l, top = t, right = r, bottom = b;
}

void fClientOrigin(SDL_Window* window, int32_t& x, int32_t& y) {
    int wx = 0, wy = 0;
    // SDL reports the corner of the client area, without the frame; a null window gives (0, 0).
    if (window) SDL_GetWindowPosition(window, &wx, &wy);
    x = wx, y = wy;
}

bool fClientSize(SDL_Window* window, int32_t& width, int32_t& height) {
    int w = 0, h = 0;
    // fServerSize leaves w and h at 0 when it fails, so a null window ends in the refusal below
    // with the caller's values untouched.
    if (!fServerSize(window, w, h) && window) SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return false;
    width = w, height = h;
    return true;
}

bool fDrawableSize(SDL_Window* window, int32_t& width, int32_t& height) {
    int w = 0, h = 0;
    // Off X11 the drawable is asked for in pixels, which may differ from the window units
    // fClientSize reports.
    if (!fServerSize(window, w, h) && window) SDL_GL_GetDrawableSize(window, &w, &h);
    if (w <= 0 || h <= 0) return false;
    width = w, height = h;
    return true;
}

void fShowWindow(SDL_Window* window) {
    if (window) SDL_ShowWindow(window);
}

void fHideWindow(SDL_Window* window) {
    if (window) SDL_HideWindow(window);
}

SDL_Cursor* fArrowCursor() {
    if (!fInitVideo()) return nullptr;
    SDL_Cursor* cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
    return cursor;
}

void fShowCursor(bool show) {
    // Does nothing before video runs, rather than starting it just for the cursor.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void fClipCursor(SDL_Window* window, const Rect& rect) {
    // Stored even when the window is null, so fGetClipCursor returns the last requested rectangle
    // whether or not it was applied.
    gClip = rect;
    fApplyClip(window, rect);
}

Rect fGetClipCursor() {
    return gClip ? *gClip : fDesktopRect();
}

void fSetMessageBoxHook(MessageBoxHook hook) {
    // An empty hook brings back SDL's own boxes.
    gMessageBoxHook = std::move(hook);
}

void fMessageBox(SDL_Window* owner, const char* caption, const char* text) {
    if (gMessageBoxHook) {
        gMessageBoxHook(caption, text);
        return;
    }
    // The order matters: with nobody to answer, SDL is not called at all, since its box would
    // block until dismissed. A box that fails to show also ends in stderr, so the text is not
    // lost.
    if (fNobodyToAnswer() || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, owner) != 0)
        std::fprintf(stderr, "%s: %s\n", caption, text);
}

} // namespace pf
