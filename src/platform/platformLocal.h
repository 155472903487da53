// State shared by the platform layer's own files.
#pragma once

#include "platform/platform.h"

struct SDL_Window;
union SDL_Event;

extern SDL_Window* sdlWindow;
extern void* sdlGLContext;
extern WindowProcedure windowProcedure;
extern bool windowFullscreen;      // the window is in full-screen mode now

// The display mode the game asked for (the last changeDisplayMode).
extern int requestedModeWidth;
extern int requestedModeHeight;
extern int requestedModeBits;

// Windows virtual-key code for an SDL key code, or 0 for keys the game has no code for.
int virtualKeyFromKeycode(int32_t keycode);

// Installs the handler of a lost X connection (xConnection.cpp); called once SDL's video has
// started, so that it replaces whatever was there.
void watchDisplayConnection();
// True once the connection to the display is known to be lost: nothing may use it any more.
extern bool displayLost;

// Gamepads (gamepad.cpp). startGamepads starts SDL's game-controller system (platformInit);
// stopGamepads closes every pad before SDL stops (platformShutdown).
void startGamepads();
void stopGamepads();
using PadMessageSink = void (*)(unsigned message, uintptr_t wParam, intptr_t lParam);
// Opens or closes pads as they come and go and turns their events into WM_PAD* messages for
// `queue`. False when the event is not a gamepad's.
bool translateGamepadEvent(const SDL_Event& e, PadMessageSink queue);
