// Sends a window the close request a window manager's close button sends (WM_DELETE_WINDOW),
// for the end-to-end tests. Usage: x_close_request <window title>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

// Searches the window tree depth first from the given window: it checks the window's own title
// first, then each child in the order XQueryTree lists them, and returns the first exact match, or
// 0 if nothing matches or the tree query fails.
static Window findByName(Display* display, Window window, const char* name) {
    char* title = nullptr;
    if (XFetchName(display, window, &title) && title) {
        const bool match = std::strcmp(title, name) == 0;
        // The fetched title is freed before returning, whether it matched or not.
        XFree(title);
        if (match)
            return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    // The loop stops at the first nonzero result, so a deeper match under an earlier child wins
    // over later siblings.
    for (unsigned i = 0; i < count && !found; ++i)
        found = findByName(display, children[i], name);
    // A window without children can leave the list null, so it is freed only when it was set.
    if (children)
        XFree(children);
    return found;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <window title>\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window window = findByName(display, DefaultRootWindow(display), argv[1]);
    if (!window) {
        std::fprintf(stderr, "no window titled %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    // This ClientMessage, with type WM_PROTOCOLS and the WM_DELETE_WINDOW atom in its first long,
    // is the close request that window managers send. Format 32 is used because the data travels
    // as longs.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask and no propagation, X delivers the event to the client that created the
    // window, which here is the game.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
