// The game's window and GL context: creation with every failure message, destruction, and the
// viewport and projection.
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/shell.h"

#include <cstdio>
#include <string>

namespace {
constexpr unsigned errorBox = MB_OK | MB_ICONEXCLAMATION;

// While the start-up tries the saved display settings, a failure is kept here instead of shown.
std::string* heldFailure = nullptr;
// Said after each failure message: where the settings came from.
std::string failureNote;
// The player answered "No" to windowed mode: final, whatever the settings.
bool refusedByPlayer = false;

bool fail(const char* text) {
    if (heldFailure) {
        *heldFailure = text;
        return false;
    }
    messageBox((text + failureNote).c_str(), "ERROR", errorBox);
    return false;
}

std::string describeDisplaySettings() {
    return std::to_string(gameOptions.screenWidth) + " x " + std::to_string(gameOptions.screenHeight) + ", " + std::to_string(gameOptions.colorBits) +
           "-bit colour, " + std::to_string(gameOptions.depthBits) + "-bit depth";
}

bool displaySettingsAreDefaults() {
    return gameOptions.resolutionIndex == defaultOptions.resolutionIndex && gameOptions.colorBits == defaultOptions.colorBits &&
           gameOptions.depthBits == defaultOptions.depthBits;
}
}

bool IsDisplayModeAvailable(int width, int height) { return isDisplayModeListed(width, height); }

static bool createDesktopWindow(const char* title, int bits);
static bool finishGameWindow(int width, int height);

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreenFlag) {
    // Only the default display mode switches the display; the command line's --windowed and
    // --desktop never do.
    run.fullscreen = fullscreenFlag && run.displayMode == DisplayMode::FullScreen;
    if (!platformInit())
        return fail("Failed To Register The Window Class.");
    if (run.displayMode == DisplayMode::Desktop)
        return createDesktopWindow(title, bits);

    if (run.fullscreen && !changeDisplayMode(width, height, bits)) {
        const int answer = messageBox("The Requested Display Mode Is Not Supported By\nYour Video Card. Use "
                                      "Windowed Mode Instead?",
                                      "Display", MB_YESNO | MB_ICONEXCLAMATION);
        if (answer != IDYES) {
            messageBox("Program Will Now Close.", "ERROR", MB_OK | MB_ICONSTOP);
            refusedByPlayer = true;
            return false;
        }
        run.fullscreen = false;
    }
    if (run.fullscreen)
        showCursor(false);

    if (!createWindow(title, width, height, bits, gameOptions.depthBits, run.fullscreen ? WindowStyle::Popup : WindowStyle::Overlapped,
                      windowProc)) {
        DestroyGameWindow();
        return fail("Window Creation Error.");
    }
    return finishGameWindow(width, height);
}

// Desktop full screen: the window takes the desktop's own size and the display keeps its mode.
static bool createDesktopWindow(const char* title, int bits) {
    if (!desktopSize(run.desktopWidth, run.desktopHeight))
        return fail("Window Creation Error.");
    showCursor(false);
    if (!createWindow(title, run.desktopWidth, run.desktopHeight, bits, gameOptions.depthBits, WindowStyle::DesktopFullScreen,
                      windowProc)) {
        DestroyGameWindow();
        return fail("Window Creation Error.");
    }
    return finishGameWindow(run.desktopWidth, run.desktopHeight);
}

// The GL context on the new window, the window shown and the GL state set up for its size.
static bool finishGameWindow(int width, int height) {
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

bool createGameWindowFromOptions(const char* title) {
    const std::string file = savePathForPlayer(optionsFilePath);
    refusedByPlayer = false;
    if (displaySettingsAreDefaults()) {
        failureNote = "\n\nThe display settings (" + describeDisplaySettings() + ") are those of " + file + ".";
        return CreateGameWindow(title, gameOptions.screenWidth, gameOptions.screenHeight, gameOptions.colorBits, run.fullscreen);
    }
    // Saved settings this display cannot give must not lock the game out: one more try with the
    // defaults, which the game then saves.
    const std::string saved = describeDisplaySettings();
    std::string failure;
    heldFailure = &failure;
    const bool made = CreateGameWindow(title, gameOptions.screenWidth, gameOptions.screenHeight, gameOptions.colorBits, run.fullscreen);
    heldFailure = nullptr;
    if (made || refusedByPlayer)
        return made;
    applyDefaultDisplayOptions();
    std::fprintf(stderr, "No window with the display settings of %s (%s): %s Trying the defaults (%s).\n",
                 file.c_str(), saved.c_str(), failure.c_str(), describeDisplaySettings().c_str());
    failureNote = "\n\nNeither the display settings of " + file + " (" + saved + ") nor the defaults (" +
                  describeDisplaySettings() + ") gave a window.";
    return CreateGameWindow(title, gameOptions.screenWidth, gameOptions.screenHeight, gameOptions.colorBits, run.fullscreen);
}

void DestroyGameWindow() {
    if (run.fullscreen) {
        restoreDisplayMode();
        showCursor(true);
    } else if (run.displayMode == DisplayMode::Desktop)
        showCursor(true);
    if (glContextExists())
        deleteFonts();   // needs the context
    destroyGLContext();
    destroyWindow();
}
