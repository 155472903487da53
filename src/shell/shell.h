// Game shell: the entry point and main loop, game states, frame timing, the window procedure,
// and the game's window with its GL context.
#pragma once

#include <cstdint>
#include <string>

struct SaveFileCheck;

#include "game/gameState.h"

// ---- Entry and loop ---------------------------------------------------------------------------

// The whole program: the command line (see commandLine.h), start-up, message loop, shutdown.
// Returns the process's exit code: 0 after --help, 2 for an argument it does not know (said on
// standard error with the usage, before anything else starts).
int runGame(int argc = 0, const char* const* argv = nullptr);
// From here on a lost display ends the game with exit code 1, after writing the options and the
// career (the rest of the shutdown needs the display). First in runGame.
void watchForDisplayLoss();
// For tests that drive the real loop: `hook` runs once per loop turn (after the waiting messages,
// before the frame). Null, the default, runs nothing.
void setLoopTurnHook(void (*hook)());
// One frame of whatever the game state asks for.
void drawFrame();
// After a race or a menu frame: the frame-rate counter while the F latch is on, and the menu
// music's fresh start once the frame rate has settled.
void finishFrame();
// The loop's own keys after each swap: Escape (pause), C (camera), F (fps) and the latch.
void runLoopKeys();
// Escape's pause: a running race (past its countdown, not yet finished) becomes the pause menu and
// its music stops. False, and nothing changes, at any other moment.
bool pauseRace();
// One race frame, in its fixed order, each step updating the game or drawing it:
//   the reflection pass (from the camera of the last frame), the race music, the chase camera,
//   the light selection, the particles and animations, the scene and its post-processing, the ranking, the race
//   interface, the simulation tick, the countdown or the results.
// `draw` false runs the same steps without the drawing (the headless race runner). True once the
// results have been shown long enough: the caller then ends the race (endRace).
bool runRaceFrame(bool draw);
// Last in a race frame: the start countdown or the results. A career race's result is written
// to the career file as soon as it is booked. True once the results are done.
bool runRaceOverlays(bool draw);
// After the results: the menus the race leads to, the race torn down, the click of a menu.
void endRace();
// Lets the chase camera place the OpenAL listener. The camera moves the cars' sounds itself, but
// the listener is set through this hook, so the race code needs no OpenAL of its own.
void connectListenerToCamera();
// Every menu frame: the click and hover sounds two units above the camera's last eye point, with
// the listener where the last race left it but standing still, so they play at full loudness and
// at their own pitch.
void placeMenuSounds();
// Clears the hover flags and re-seeds the C random generator; every menu click calls it.
void menuClickFeedback();


// ---- Options ----------------------------------------------------------------------------------

// Reads the options file into the values in memory (values out of range replaced by their
// defaults) and says what the file was like.
SaveFileCheck applyOptionsAtStartup();
// The display values of the default options: 800 x 600, 32-bit colour, 24-bit depth.
void applyDefaultDisplayOptions();
// Writes the options as shutdown does (with the applied resolution). False, with the reason in
// `why`, if they could not be saved. Shows nothing: it also runs when the display is gone.
bool saveOptionsAtShutdown(std::string* why = nullptr);
// Start-up, before the saves are read: removes the temporary files of saves that a crash or a
// kill interrupted (they are never taken for the real files).
void removeInterruptedSaves();
// Start-up, after both saves were read: each damaged one is moved aside under a name that keeps
// it (or, if it cannot be moved, protected from being overwritten) and the player is told once,
// in one message box, what was wrong and where the old file is.
void keepDamagedSaves(const SaveFileCheck& options, const SaveFileCheck& careerCheck);
// The options screen's resolution step: the next resolution after pendingResolution that
// `supported` accepts. Leaves the choice unchanged when it accepts none of the five.
void stepResolution(bool (*supported)(int width, int height));

// ---- Window procedure -------------------------------------------------------------------------

intptr_t windowProc(unsigned message, uintptr_t wParam, intptr_t lParam);
// The menu click at (mouseX, mouseY) in the current game state; the pointer leads the menus again.
void handleMenuClick();
// The menu click at (x, y) of the virtual screen: the one click code of the mouse and the keys.
void handleMenuClickAt(int x, int y);
// A key-down in the menus (virtual key `vk`; `repeat` for an auto-repeat): the arrows move the
// highlight (or, where a screen has them, Left and Right click its "<" and ">" items or change the
// lit setting), Enter and Space click the lit item, Escape clicks the screen's Back, "No" or
// "Continue" (on the main menu "Quit"). Enter, Space and Escape act only on a fresh press. Does
// nothing in the race and during the start-up phase.
void handleMenuKey(int vk, bool repeat);

// ---- Window and GL context --------------------------------------------------------------------

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreenFlag);
// The start-up's window: CreateGameWindow with the options in memory. If those are not the
// defaults and give no window, it tries once more with the default display settings (which are
// then the ones in memory) before it gives up. Every failure message names the options file.
bool createGameWindowFromOptions(const char* title);
void DestroyGameWindow();
bool IsDisplayModeAvailable(int width, int height);

// ---- Statistics page --------------------------------------------------------------------------

// Writes base/stats.html, a page of the career record. Returns its file:// address, or "" if it
// could not be written.
std::string writeStatsPage();
