// The SDL window: video start, desktop size, placement and full screen, style, title, cursor
// visibility and clip, and message boxes that never block a run without a user.
#pragma once

#include <cstdint>
#include <functional>

struct SDL_Window;
struct SDL_Cursor;

namespace pf {

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
};

// The X11 class of the windows to come; takes effect only before video starts.
void fRegisterWindowClass(const char* className);
// Starts SDL's video once; false when no display can be opened.
bool fInitVideo();
// The primary desktop's size; false (and the outputs untouched) without a display.
bool fDesktopSize(int32_t& width, int32_t& height);

// An OpenGL 2.1 compatibility window (double buffer, depth 24, stencil 8), hidden until shown.
// Null when it cannot be created.
SDL_Window* fCreateWindow(const char* titleUtf8, int32_t width, int32_t height);
void fSetWindowTitle(SDL_Window* window, const char* titleUtf8);
// Decorations: title bar and frame, sizing frame, kept above other windows.
void fSetWindowStyle(SDL_Window* window, bool caption, bool resizable, bool topmost);
// Full screen on the desktop's own mode, or back to a window.
void fSetWindowFullscreen(SDL_Window* window, bool fullscreen);
// Places the client area at x, y (screen) with the given client size.
void fPlaceWindow(SDL_Window* window, int32_t x, int32_t y, int32_t width, int32_t height);
// The frame around the client area; zeros without decorations or before the window is shown.
void fFrameSize(SDL_Window* window, int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
// The client area's top-left in screen coordinates; 0, 0 without a window.
void fClientOrigin(SDL_Window* window, int32_t& x, int32_t& y);
// The client area's real size, in the units of mouse positions (a window manager may have resized
// it); false without a window. On X11 it is asked of the server: after a full-screen request that no
// window manager carried out, SDL reports the desktop's size for a window that kept its own.
bool fClientSize(SDL_Window* window, int32_t& width, int32_t& height);
// The same area in pixels of the window's GL drawable.
bool fDrawableSize(SDL_Window* window, int32_t& width, int32_t& height);
void fShowWindow(SDL_Window* window);
void fHideWindow(SDL_Window* window);

SDL_Cursor* fArrowCursor();
void fShowCursor(bool show);
// The cursor clip rectangle in screen coordinates, kept for the whole process; the desktop's
// rectangle means no clip. The window receives it whenever it changes.
void fClipCursor(SDL_Window* window, const Rect& rect);
Rect fGetClipCursor();

// A modal box with an OK button. Where no user can answer it (no display, CI set, or
// VANTORO_NO_DIALOGS set) the text goes to stderr instead. A hook replaces both.
using MessageBoxHook = std::function<void(const char* caption, const char* text)>;
void fSetMessageBoxHook(MessageBoxHook hook);
void fMessageBox(SDL_Window* owner, const char* caption, const char* text);

} // namespace pf
