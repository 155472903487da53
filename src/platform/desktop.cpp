// Handing an address to the desktop.
#include "platform/platformLocal.h"

#include <SDL.h>

#include <cstdio>

// Starts the platform first if needed; false for a null address, a failed start or an error from
// SDL_OpenURL.
bool openAddress(const char* address) {
    if (!address || !platformInit())
        return false;
    if (SDL_OpenURL(address) != 0) {
        std::fprintf(stderr, "The desktop could not open %s: %s\n", address, SDL_GetError());
        return false;
    }
    return true;
}
