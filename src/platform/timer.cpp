// The high-resolution counter and the millisecond clock behind the game's frame timer.
#include "platform/platformLocal.h"

#include <SDL.h>

namespace {
bool highResolutionDisabled = false;
}

uint64_t performanceFrequency() {
    return highResolutionDisabled ? 0 : SDL_GetPerformanceFrequency();
}

uint64_t performanceCounter() { return SDL_GetPerformanceCounter(); }

uint32_t millisecondClock() { return SDL_GetTicks(); }

void setHighResolutionTimerDisabled(bool disabled) { highResolutionDisabled = disabled; }
