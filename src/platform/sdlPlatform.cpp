// Starting and stopping SDL, once per run, with the display always given back its desktop mode
// (unless the display is gone).
#include "platform/platformLocal.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {
int initResult = -1;     // -1 not tried, 0 failed, 1 running
bool shutDown = false;
}

bool platformInit() {
    if (initResult >= 0)
        return initResult == 1;
    // The game handles focus loss itself (music, display mode); SDL must not minimise the window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SIGINT and SIGTERM become SDL_QUIT, which the pump hands over as a close request.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL could not start its video system: %s\n", SDL_GetError());
        initResult = 0;
        return false;
    }
    // The screen saver and monitor power-down are refused for as long as the game runs.
    SDL_DisableScreenSaver();
    watchDisplayConnection();
    startGamepads();
    std::atexit(platformShutdown);
    initResult = 1;
    return true;
}

void platformShutdown() {
    // After the display is lost every SDL call below would wait on the dead connection.
    if (initResult != 1 || shutDown || displayLost)
        return;
    shutDown = true;
    if (sdlWindow && windowFullscreen)
        SDL_SetWindowFullscreen(sdlWindow, 0);
    SDL_ShowCursor(SDL_ENABLE);
    destroyGLContext();
    destroyWindow();
    stopGamepads();
    SDL_Quit();
}
