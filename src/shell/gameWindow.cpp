// The game's window and GL context: creation with every failure message, destruction, and the
// viewport and projection.
#include "platform/platform.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/shell.h"

#include <string>

namespace {
constexpr unsigned errorBox = MB_OK | MB_ICONEXCLAMATION;

bool fail(const char* text) {
    messageBox(text, "ERROR", errorBox);
    return false;
}
}

bool IsDisplayModeAvailable(int width, int height) { return isDisplayModeListed(width, height); }

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreenFlag) {
    fullscreen = fullscreenFlag;
    if (!platformInit())
        return fail("Failed To Register The Window Class.");

    if (fullscreen && !changeDisplayMode(width, height, bits)) {
        const int answer = messageBox("The Requested Display Mode Is Not Supported By\nYour Video Card. Use "
                                      "Windowed Mode Instead?",
                                      "Display", MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES) {
            messageBox("Program Will Now Close.", "ERROR", MB_OK | MB_ICONSTOP);
            return false;
        }
        fullscreen = false;
    }
    if (fullscreen)
        showCursor(false);

    if (!createWindow(title, width, height, bits, depthBits, fullscreen ? WindowStyle::Popup : WindowStyle::Overlapped,
                      windowProc)) {
        DestroyGameWindow();
        return fail("Window Creation Error.");
    }
    if (!createGLContext()) {
        DestroyGameWindow();
        return fail("Can't Create A GL Rendering Context.");
    }
    if (!makeGLContextCurrent()) {
        DestroyGameWindow();
        return fail("Can't Activate The GL Rendering Context.");
    }
    showWindow();
    ResizeScene(width, height);
    if (!initGL()) {
        DestroyGameWindow();
        // The player is told which file (or what of the driver) stopped the start.
        const std::string text = "Initialization Failed." + (initGLFailure.empty() ? "" : "\n" + initGLFailure + ".");
        return fail(text.c_str());
    }
    return true;
}

void DestroyGameWindow() {
    if (fullscreen) {
        restoreDisplayMode();
        showCursor(true);
    }
    if (glContextExists())
        deleteFonts();   // needs the context
    destroyGLContext();
    destroyWindow();
}

void ResizeScene(int width, int height) {
    if (height == 0)
        height = 1;
    if (!glContextExists())
        return;
    if (gameState == Race)
        setPerspectiveView(width, height, 80.0 + 0.5 * playerSpeed, 0.1, 15000.0);
    else
        setPerspectiveView(width, height, 35.0, 0.1, 100.0);
}
