// The application window on the platform's SDL window.
#include "SERVICE/KC_WINDOW.h"

#include "SERVICE/KC_GAME_SERVICE_ONE.h"
#include "SERVICE/KC_PLATFORM.h"

// Owns the platform window and maps desktop points to the logical screen. Size, fullscreen and
// style changes end in fSetMode, which places the window and refreshes the letterbox; width and
// height remain the logical size whatever the real client area is. The stored letterbox area,
// scale and offset serve both the point conversions and the cursor clip, and the conversions renew
// them first when the client area has changed. fCreate must succeed before the window can be used,
// as the handle comes from it.
KC_WINDOW* kcWINDOW = nullptr;

KC_WINDOW::KC_WINDOW() {
    pf::fRegisterWindowClass(windowClass.className.c_str());
    // Both start at the window's own size, which stands if the platform call writes nothing.
    int32_t desktopWidth = width, desktopHeight = height;
    pf::fDesktopSize(desktopWidth, desktopHeight);
    kcDESKTOP_SIZE[0] = desktopWidth;
    kcDESKTOP_SIZE[1] = desktopHeight;
    savedClip = {0, 0, desktopWidth, desktopHeight};
}

int32_t KC_WINDOW::fCreate(const char* title) {
    // Read before this window confines the cursor, so that fRestoreCursorClip can bring back the
    // earlier area.
    savedClip = pf::fGetClipCursor();
    cursor = pf::fArrowCursor();
    windowClass.registered = pf::fInitVideo();
    if (!windowClass.registered) return -1;
    style = kcSTYLE_OVERLAPPED_WINDOW;
    handle = pf::fCreateWindow(title ? title : "", width, height);
    if (!handle) return -1;
    fApplyStyle();
    fSetMode(width, height, fullscreen != 0, keepAspect != 0);
    pf::fShowWindow(handle);
    return 1;
}

void KC_WINDOW::fSetMode(int32_t w, int32_t h, bool fullscreenMode, bool keepAspectMode) {
    width = w;
    height = h;
    // Set before fApplyStyle and fUpdateLetterbox, which both branch on it.
    fullscreen = fullscreenMode ? 1 : 0;
    keepAspect = keepAspectMode ? 1 : 0;
    if (fullscreen) {
        style = kcSTYLE_POPUP;
        exStyle = kcSTYLE_EX_TOPMOST;
        pf::fSetWindowStyle(handle, false, false, true);
        pf::fSetWindowFullscreen(handle, true);
        pf::fShowWindow(handle);
    } else {
        pf::fSetWindowFullscreen(handle, false);
        fApplyStyle();
        int32_t outerWidth = 0, outerHeight = 0;
        // The frame is measured after the style is applied, since the style decides its borders.
        // The outer rectangle is centred, then left and top are added to get the client position:
        // 800 by 600 with borders 8, 31, 8, 8 is 816 by 639 outside, so on a 1920 by 1080 desktop
        // the client starts at 552 + 8, 221 + 31.
        fOuterSize(width, height, outerWidth, outerHeight);
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        pf::fFrameSize(handle, left, top, right, bottom);
        const int32_t x = kcDESKTOP_SIZE[0] / 2 - outerWidth / 2;
        const int32_t y = kcDESKTOP_SIZE[1] / 2 - outerHeight / 2;
        pf::fPlaceWindow(handle, x + left, y + top, width, height);
        pf::fShowWindow(handle);
        pf::fClipCursor(handle, savedClip);
    }
    fUpdateLetterbox();
}

void KC_WINDOW::fSetStyleFlag(uint8_t& flag, bool on) {
    // In fullscreen the request is dropped and the flag keeps its value.
    if (fullscreen) return;
    flag = on ? 1 : 0;
    fApplyStyle();
    // A new frame changes the outer size, so the window is centred again around the same client
    // size.
    fSetMode(width, height, false, keepAspect != 0);
}

void KC_WINDOW::fSetCaption(bool on) {
    fSetStyleFlag(caption, on);
}

void KC_WINDOW::fSetResizable(bool on) {
    fSetStyleFlag(resizable, on);
}

void KC_WINDOW::fSetMinimizeBox(bool on) {
    fSetStyleFlag(minimizeBox, on);
}

void KC_WINDOW::fSetMaximizeBox(bool on) {
    fSetStyleFlag(maximizeBox, on);
}

void KC_WINDOW::fApplyStyle() {
    if (fullscreen) return;
    exStyle = 0;
    if (!caption) {
        // Without a caption there is no sizing frame either, whatever resizable says.
        style = kcSTYLE_VISIBLE | kcSTYLE_SYSTEM_MENU | kcSTYLE_MINIMIZE_BOX | kcSTYLE_MAXIMIZE_BOX;
    } else {
        style = kcSTYLE_VISIBLE | kcSTYLE_OVERLAPPED_WINDOW;
        if (!minimizeBox) style &= ~kcSTYLE_MINIMIZE_BOX;
        if (!maximizeBox) style &= ~kcSTYLE_MAXIMIZE_BOX;
        if (!resizable) style &= ~kcSTYLE_SIZING_FRAME;
    }
    pf::fSetWindowStyle(handle, (style & kcSTYLE_CAPTION) != 0, (style & kcSTYLE_SIZING_FRAME) != 0,
                        (exStyle & kcSTYLE_EX_TOPMOST) != 0);
}

void KC_WINDOW::fOuterSize(int32_t w, int32_t h, int32_t& outWidth, int32_t& outHeight) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    pf::fFrameSize(handle, left, top, right, bottom);
    outWidth = w + left + right;
    outHeight = h + top + bottom;
}

void KC_WINDOW::fUpdateLetterbox() {
    if (!fullscreen && !keepAspect) return;
    letterboxArea = fPictureArea();
    // The neutral scale of 1 also covers empty sizes, which would otherwise lead to a division by
    // zero here or in fThroughLetterbox.
    if ((width == letterboxArea.x && height == letterboxArea.y) || width <= 0 || height <= 0 ||
        letterboxArea.x <= 0 || letterboxArea.y <= 0) {
        letterboxScale = 1.0f;
        letterboxOffset = KS_VECTOR2(0.0f, 0.0f);
        if (fullscreen) pf::fClipCursor(handle, savedClip);
        return;
    }
    const double horizontal = static_cast<double>(letterboxArea.x) / width;
    const double vertical = static_cast<double>(letterboxArea.y) / height;
    // The smaller ratio lets the whole picture fit. 800 by 600 in 1920 by 1080 gives 2.4 and 1.8;
    // at 1.8 the picture is 1440 wide, which leaves 240 at each side.
    letterboxScale = static_cast<float>(horizontal <= vertical ? horizontal : vertical);
    letterboxOffset =
        KS_VECTOR2(static_cast<float>((letterboxArea.x - width * static_cast<double>(letterboxScale)) / 2),
                   static_cast<float>((letterboxArea.y - height * static_cast<double>(letterboxScale)) / 2));
    if (fullscreen) pf::fClipCursor(handle, fPictureRect());
}

KS_POINT2 KC_WINDOW::fPictureArea() const {
    int32_t clientWidth = 0, clientHeight = 0;
    if (pf::fClientSize(handle, clientWidth, clientHeight)) return {clientWidth, clientHeight};
    return fullscreen ? KS_POINT2(kcDESKTOP_SIZE[0], kcDESKTOP_SIZE[1]) : KS_POINT2(width, height);
}

void KC_WINDOW::fFollowPictureArea() {
    // fWndProc handles no size change, so a new client area is noticed here; fUpdateLetterbox
    // stores it, and the next call finds no difference.
    if ((fullscreen || keepAspect) && fPictureArea() != letterboxArea) fUpdateLetterbox();
}

pf::Rect KC_WINDOW::fPictureRect() const {
    int32_t originX = 0, originY = 0;
    pf::fClientOrigin(handle, originX, originY);
    // The right and bottom edges mirror the offsets: with bars of 240 in a 1920 wide area, the
    // picture runs from 240 to 1680 past the client origin.
    return {originX + static_cast<int32_t>(letterboxOffset.x),
            originY + static_cast<int32_t>(letterboxOffset.y),
            originX + static_cast<int32_t>(letterboxArea.x - letterboxOffset.x),
            originY + static_cast<int32_t>(letterboxArea.y - letterboxOffset.y)};
}

KS_POINT2 KC_WINDOW::fToClient(KS_POINT2 screen) const {
    int32_t originX = 0, originY = 0;
    pf::fClientOrigin(handle, originX, originY);
    return {screen.x - originX, screen.y - originY};
}

KS_POINT2 KC_WINDOW::fThroughLetterbox(KS_POINT2 client) const {
    // Undoes offset and scale: with an offset of 240 and a scale of 1.8, client x 960 becomes 720
    // / 1.8 = 400.
    return {static_cast<int32_t>((client.x - letterboxOffset.x) / letterboxScale),
            static_cast<int32_t>((client.y - letterboxOffset.y) / letterboxScale)};
}

KS_POINT2 KC_WINDOW::fStretched(KS_POINT2 client) const {
    // The logical back buffer is stretched over the whole client area.
    int32_t clientWidth = 0, clientHeight = 0;
    if (!pf::fClientSize(handle, clientWidth, clientHeight) || width <= 0 || height <= 0 ||
        (clientWidth == width && clientHeight == height))
        return client;
    // The 64-bit products keep large coordinates from overflowing. On an 800 wide logical screen
    // in a 1600 wide client area, x 800 becomes 400.
    return {static_cast<int32_t>(static_cast<int64_t>(client.x) * width / clientWidth),
            static_cast<int32_t>(static_cast<int64_t>(client.y) * height / clientHeight)};
}

void KC_WINDOW::fScreenToLogical(KS_POINT2 screen, KS_POINT2& out) {
    fFollowPictureArea();
    const KS_POINT2 client = fToClient(screen);
    out = keepAspect ? fThroughLetterbox(client) : fStretched(client);
}

KS_POINT2 KC_WINDOW::fScreenToLogicalPoint(KS_POINT2 screen) {
    fFollowPictureArea();
    const KS_POINT2 client = fToClient(screen);
    // Fullscreen goes through the letterbox here even without keepAspect, unlike in
    // fScreenToLogical.
    return fullscreen || keepAspect ? fThroughLetterbox(client) : fStretched(client);
}

void KC_WINDOW::fShowCursor(bool show) {
    cursorVisible = show ? 1 : 0;
    pf::fShowCursor(show);
}

void KC_WINDOW::fClipCursorToPicture() {
    if (fullscreen && (width != letterboxArea.x || height != letterboxArea.y))
        pf::fClipCursor(handle, fPictureRect());
}

void KC_WINDOW::fRestoreCursorClip() {
    pf::fClipCursor(handle, savedClip);
}

void KC_WINDOW::fMessageBox(const char* boxCaption, const char* text) {
    pf::fMessageBox(handle, boxCaption, text);
}

void KC_WINDOW::fSetTitle(const char* title) {
    pf::fSetWindowTitle(handle, title ? title : "");
}

void KC_WINDOW::fHide() {
    pf::fHideWindow(handle);
}

uint64_t KC_WINDOW::fGetWorkingSet() {
    if (!pf::fReadProcessMemory(processMemory)) return 0;
    return processMemory.residentBytes;
}

uint64_t KC_WINDOW::fGetWorkingSetMB() {
    return fGetWorkingSet() / 1048576u;
}

int32_t KC_WINDOW::fWndProc(KC_WINDOW* window, pf::MessageKind message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case pf::MessageKind::activate:
        // Values other than 0, 1 and 2 fire nothing.
        if (wParam == 0)
            fFireEvent(kcEVENT_DEACTIVATE, nullptr);
        else if (wParam == 1 || wParam == 2)
            fFireEvent(kcEVENT_ACTIVATE, nullptr);
        return 1;
    case pf::MessageKind::close:
        // With fDefaultExit registered this call does not return, as the process ends inside it.
        fFireEvent(kcEVENT_EXIT, nullptr);
        return 0;
    default:
        return 1;
    }
}
