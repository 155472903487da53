// Losing the X display. Xlib's own answer to a dead connection is exit(), whose exit handlers then
// call SDL on that same connection, where it waits for a reply forever. The game's answer is to
// let the shell save what needs no display and to end the process at once.
#include "platform/platformLocal.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

bool displayLost = false;

namespace {

void (*displayLostHandler)() = nullptr;

// Xlib calls this on the first failed read or write of any connection; it must not return.
int onConnectionLost(Display*) {
    // A second loss while the handler runs: it touched the display after all.
    if (displayLost)
        _exit(1);
    displayLost = true;
    std::fprintf(stderr, "The connection to the X display was lost: the game saves what it can and ends.\n");
    if (displayLostHandler)
        displayLostHandler();
    // No exit handlers, no destructors: they would use the window, GL or SDL on the dead connection.
    _exit(1);
}

}

void setDisplayLostHandler(void (*handler)()) { displayLostHandler = handler; }

void watchDisplayConnection() { XSetIOErrorHandler(onConnectionLost); }
