// An X client for the display tests: "name WINDOW" prints the window's UTF-8 title,
// "close WINDOW" asks the window to close as a window manager does, "pixel WINDOW" prints the
// colour at the middle of the window as RRGGBB.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs one command against one X window and reports the outcome through the exit code. It opens
// the display, reads the window id in decimal, octal or 0x form, carries out the command and
// closes the display again. The code is 2 for a wrong argument count, 3 when no display opens, 1
// for a failed or unknown command and 0 for success.
int main(int argc, char** argv) {
    if (argc != 3) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 3;
    const Window window = std::strtoul(argv[2], nullptr, 0);
    int status = 1;
    if (std::strcmp(argv[1], "name") == 0) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        // The length counts 32-bit units, so up to 16384 bytes are read. A missing property still
        // returns Success but leaves data null, hence the second test.
        if (XGetWindowProperty(display, window, name, 0, 4096, False, utf8, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            std::fwrite(data, 1, count, stdout);
            std::printf("\n");
            XFree(data);
            status = 0;
        }
    } else if (std::strcmp(argv[1], "close") == 0) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // Success means that the request was sent, not that the window closed. With an empty event
        // mask it goes to the client that created the window.
        status = XSendEvent(display, window, False, NoEventMask, &event) ? 0 : 1;
        XFlush(display);
    } else if (std::strcmp(argv[1], "pixel") == 0) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes)) {
            // Fetches a single pixel, which is why it is read back at 0, 0. For an 800x600 window
            // it comes from 400, 300.
            XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1,
                                      AllPlanes, ZPixmap);
            if (image) {
                // The mask drops whatever a 32-bit pixel carries above its 24 colour bits.
                std::printf("%06lX\n", XGetPixel(image, 0, 0) & 0xFFFFFFul);
                XDestroyImage(image);
                status = 0;
            }
        }
    }
    XCloseDisplay(display);
    return status;
}
