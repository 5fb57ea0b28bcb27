// The one application window: windowed and full-screen modes, the letterbox that keeps the
// logical picture's shape on a desktop of another shape, the cursor, and its window procedure.
#pragma once

#include <cstdint>
#include <string>

#include "core/KS_POINT2.h"
#include "core/KS_SCREEN.h"
#include "core/KS_VECTOR2.h"
#include "platform/pf_input.h"
#include "platform/pf_system.h"
#include "platform/pf_window.h"

// What fCreate registers before it opens the window.
struct KS_WINDOW_CLASS {
    std::string className = "VANTORO";
    bool registered = false;
};

class KC_WINDOW {
public:
    // Window style bits as fApplyStyle composes them.
    static constexpr uint32_t kcSTYLE_POPUP = 0x80000000u;
    static constexpr uint32_t kcSTYLE_VISIBLE = 0x10000000u;
    static constexpr uint32_t kcSTYLE_CAPTION = 0x00C00000u;
    static constexpr uint32_t kcSTYLE_SYSTEM_MENU = 0x00080000u;
    static constexpr uint32_t kcSTYLE_SIZING_FRAME = 0x00040000u;
    static constexpr uint32_t kcSTYLE_MINIMIZE_BOX = 0x00020000u;
    static constexpr uint32_t kcSTYLE_MAXIMIZE_BOX = 0x00010000u;
    static constexpr uint32_t kcSTYLE_OVERLAPPED_WINDOW = kcSTYLE_CAPTION | kcSTYLE_SYSTEM_MENU |
                                                          kcSTYLE_SIZING_FRAME | kcSTYLE_MINIMIZE_BOX |
                                                          kcSTYLE_MAXIMIZE_BOX;
    static constexpr uint32_t kcSTYLE_EX_TOPMOST = 0x00000008u;

    // Defaults; caches the desktop size in kcDESKTOP_SIZE.
    KC_WINDOW();

    // Opens the window (title in UTF-8) in the stored mode; 1, or -1 when no window could be made.
    int32_t fCreate(const char* title);
    void fSetMode(int32_t width, int32_t height, bool fullscreen, bool keepAspect);
    // Windowed only: store the flag, re-apply the style and the mode.
    void fSetCaption(bool on);
    void fSetResizable(bool on);
    void fSetMinimizeBox(bool on);
    void fSetMaximizeBox(bool on);
    void fApplyStyle();
    // The window's outer size for a client of width by height under the current style.
    void fOuterSize(int32_t width, int32_t height, int32_t& outWidth, int32_t& outHeight);
    // Fits the logical picture into the client area as it really is, keeping its shape, in full
    // screen and wherever keepAspect is set (the renderer draws it so); full screen also clips the
    // cursor to the picture.
    void fUpdateLetterbox();
    // A screen point in logical coordinates: through the letterbox with keepAspect, else stretched
    // from the client area's real size. The letterbox follows the client area's size first.
    void fScreenToLogical(KS_POINT2 screen, KS_POINT2& out);
    // The same, with the letterbox applied also in full screen without keepAspect.
    KS_POINT2 fScreenToLogicalPoint(KS_POINT2 screen);
    void fShowCursor(bool show);
    bool fIsCursorVisible() const { return cursorVisible != 0; }
    void fClipCursorToPicture();
    void fRestoreCursorClip();
    void fMessageBox(const char* boxCaption, const char* text);
    void fSetTitle(const char* title);
    void fHide();
    SDL_Window* fGetHandle() const { return handle; }
    int32_t fGetHeight() const { return height; }
    // The process working set in bytes, 0 when it cannot be read; and in whole MB.
    uint64_t fGetWorkingSet();
    uint64_t fGetWorkingSetMB();

    // Activation and close requests (wParam of an activation: 0 lost, 1 or 2 gained the focus);
    // answers 0 for a close, 1 where default handling follows.
    static int32_t fWndProc(KC_WINDOW* window, pf::MessageKind message, uintptr_t wParam, intptr_t lParam);

    SDL_Window* handle = nullptr;
    SDL_Cursor* cursor = nullptr;
    int32_t width = kcSCREEN_WIDTH;
    int32_t height = kcSCREEN_HEIGHT;
    uint8_t fullscreen = 0;
    KS_WINDOW_CLASS windowClass;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    pf::ProcessMemory processMemory;
    pf::Rect savedClip;
    uint8_t caption = 1;
    uint8_t resizable = 0;
    uint8_t minimizeBox = 1;
    uint8_t maximizeBox = 0;
    uint8_t cursorVisible = 1;
    float letterboxScale = 1.0f;
    KS_VECTOR2 letterboxOffset;
    uint8_t keepAspect = 0;
    KS_POINT2 letterboxArea; // the client area the letterbox was fitted to

private:
    // Windowed only: stores a style flag, then re-applies the style and the mode.
    void fSetStyleFlag(uint8_t& flag, bool on);
    // The client area's real size; without a window the desktop in full screen, else the logical size.
    KS_POINT2 fPictureArea() const;
    // Fits the letterbox again when the client area has changed its size since.
    void fFollowPictureArea();
    // The picture rectangle of the letterbox on the screen.
    pf::Rect fPictureRect() const;
    KS_POINT2 fToClient(KS_POINT2 screen) const;
    // Client coordinates through the letterbox.
    KS_POINT2 fThroughLetterbox(KS_POINT2 client) const;
    // Client coordinates of a logical picture stretched over the client area.
    KS_POINT2 fStretched(KS_POINT2 client) const;
};

// The service's window, set by KC_GAME::fInit.
extern KC_WINDOW* kcWINDOW;
