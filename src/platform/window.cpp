// The game's window, its GL context and the display modes.
#include "platform/platformLocal.h"

#include <SDL.h>

#include <cstdio>

// The one game window; createWindow refuses to make a second while this is set.
SDL_Window* sdlWindow = nullptr;
void* sdlGLContext = nullptr;
WindowProcedure windowProcedure = nullptr;
// True only for a Popup window or after applyFullscreenMode switched one; desktop full screen
// leaves it false, so restoreDisplayMode and moveWindow treat that window as windowed.
bool windowFullscreen = false;
// Zero until changeDisplayMode accepts a listed size; createWindow uses them only when the width
// is above zero.
int requestedModeWidth = 0;
int requestedModeHeight = 0;
int requestedModeBits = 0;

// Only display 0 is asked. An index past the end of its mode list returns false, which is what
// ends the loop in isDisplayModeListed.
bool enumDisplayMode(int index, int& width, int& height, int& bits) {
    if (!platformInit())
        return false;
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, index, &mode) != 0)
        return false;
    width = mode.w;
    height = mode.h;
    bits = int(SDL_BITSPERPIXEL(mode.format));
    return true;
}

bool desktopSize(int& width, int& height) {
    if (!platformInit())
        return false;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
        return false;
    width = mode.w;
    height = mode.h;
    return true;
}

// Only width and height must match, so a listed 1024 x 768 mode counts at any colour depth.
bool isDisplayModeListed(int width, int height) {
    int w = 0, h = 0, bits = 0;
    for (int i = 0; enumDisplayMode(i, w, h, bits); ++i)
        if (w == width && h == height)
            return true;
    return false;
}

// Starts from the display's first mode so that the pixel format is one the display offers, then
// puts in the requested size; a refresh rate of 0 leaves the rate to SDL.
static bool applyFullscreenMode() {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, 0, &mode) != 0)
        return false;
    mode.w = requestedModeWidth;
    mode.h = requestedModeHeight;
    mode.refresh_rate = 0;
    if (SDL_SetWindowDisplayMode(sdlWindow, &mode) != 0)
        return false;
    // A window already in full screen only takes the new mode; the switch to full screen happens
    // once.
    if (!windowFullscreen) {
        if (SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN) != 0)
            return false;
        windowFullscreen = true;
    }
    return true;
}

bool changeDisplayMode(int width, int height, int bits) {
    if (!platformInit())
        return false;
    // SDL reports success even when the display lacks the size and then gives a window of
    // another size, so the mode list decides.
    if (!isDisplayModeListed(width, height)) {
        std::fprintf(stderr, "The display offers no %d x %d mode.\n", width, height);
        return false;
    }
    // Stored even with no window yet, so that a Popup window created later opens at this size.
    requestedModeWidth = width;
    requestedModeHeight = height;
    requestedModeBits = bits;
    // A windowed game keeps its frame: SDL can change the mode only for a full-screen window.
    if (sdlWindow && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_BORDERLESS))
        return applyFullscreenMode();
    return true;
}

// Leaving full screen gives the display back its desktop mode; a windowed or desktop-full-screen
// window is left as it is.
void restoreDisplayMode() {
    if (sdlWindow && windowFullscreen) {
        SDL_SetWindowFullscreen(sdlWindow, 0);
        windowFullscreen = false;
    }
}

bool createWindow(const char* title, int width, int height, int colorBits, int depthBits,
                  WindowStyle style, WindowProcedure procedure) {
    if (!platformInit() || sdlWindow)
        return false;
    // A depth of 16 or less asks for 5-6-5 colour channels and anything higher for 8-8-8, so 16
    // gives 565 and 32 gives 888; no alpha is requested either way.
    const bool lowColor = colorBits <= 16;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, lowColor ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, lowColor ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, lowColor ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);

    // The window starts hidden; only showWindow or moveWindow makes it visible.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style == WindowStyle::Popup)
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN;
    else if (style == WindowStyle::DesktopFullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    else
        flags |= SDL_WINDOW_RESIZABLE;
    // A Popup window takes the size of the requested mode over the caller's width and height.
    if (style == WindowStyle::Popup && requestedModeWidth > 0) {
        width = requestedModeWidth;
        height = requestedModeHeight;
    }
    sdlWindow = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (!sdlWindow) {
        std::fprintf(stderr, "SDL could not create the window: %s\n", SDL_GetError());
        return false;
    }
    windowProcedure = procedure;
    // Desktop full screen has no mode of its own to restore or switch.
    windowFullscreen = style == WindowStyle::Popup;
    // Does the same as applyFullscreenMode, but a failure is ignored: the window then keeps
    // whatever mode SDL gave it.
    if (windowFullscreen && requestedModeWidth > 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, 0, &mode) == 0) {
            mode.w = requestedModeWidth;
            mode.h = requestedModeHeight;
            mode.refresh_rate = 0;
            SDL_SetWindowDisplayMode(sdlWindow, &mode);
        }
    }
    return true;
}

bool windowExists() { return sdlWindow != nullptr; }

// Leaves the GL context alone; platformShutdown destroys the context before it calls this.
void destroyWindow() {
    if (!sdlWindow)
        return;
    SDL_DestroyWindow(sdlWindow);
    sdlWindow = nullptr;
    windowFullscreen = false;
}

bool createGLContext() {
    if (!sdlWindow)
        return false;
    sdlGLContext = SDL_GL_CreateContext(sdlWindow);
    if (!sdlGLContext) {
        std::fprintf(stderr, "SDL could not create the GL context: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

bool makeGLContextCurrent() {
    if (!sdlWindow || !sdlGLContext)
        return false;
    if (SDL_GL_MakeCurrent(sdlWindow, sdlGLContext) != 0) {
        std::fprintf(stderr, "SDL could not make the GL context current: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void destroyGLContext() {
    if (!sdlGLContext)
        return;
    // The context is released from the current thread before it is deleted.
    SDL_GL_MakeCurrent(sdlWindow, nullptr);
    SDL_GL_DeleteContext(sdlGLContext);
    sdlGLContext = nullptr;
}

bool glContextExists() { return sdlGLContext != nullptr; }

void showWindow() {
    if (!sdlWindow)
        return;
    SDL_ShowWindow(sdlWindow);
    SDL_RaiseWindow(sdlWindow);
    SDL_SetWindowInputFocus(sdlWindow);
}

void moveWindow(int x, int y, int width, int height) {
    if (!sdlWindow)
        return;
    // A full-screen window keeps its size and position, but it is still shown.
    if (!windowFullscreen) {
        SDL_SetWindowSize(sdlWindow, width, height);
        SDL_SetWindowPosition(sdlWindow, x, y);
    }
    SDL_ShowWindow(sdlWindow);
}

void swapBuffers() {
    if (sdlWindow)
        SDL_GL_SwapWindow(sdlWindow);
}

// SDL sets the interval on the current context, so this call has to come after
// makeGLContextCurrent.
bool setSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

void* getGLProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void showCursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
