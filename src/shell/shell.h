// Game shell: the entry point and main loop, game states, frame timing, the window procedure,
// and the game's window with its GL context.
#pragma once

#include <cstdint>
#include <string>

struct SaveFileCheck;

enum GameState {
    Race = 0,
    MainMenu = 1,
    Garage = 2,
    Pause = 4,
    Options = 5,
    RacingSeries = 20,
    SelectRace = 21,
    Tuning = 29,
    QuitConfirm = 90,
};

// ---- Live for the whole run -------------------------------------------------------------------
extern int gameState;            // a GameState; MainMenu once the GL initialisation is done
extern int shownState;           // the menu screen being drawn, and the fade into gameState
extern float stateFade;          // 0..1
extern bool startupLoading;      // the splash and "Loading..." phase of the first ~8 seconds
extern float loadProgress;       // seconds of that phase
extern bool windowActive;        // frames are drawn only while the window is active
extern bool fullscreen;
extern bool quitRequested;       // "Yes" on the quit screen: the loop ends after this frame

extern bool keys[256];           // key-down flags by virtual-key code
extern bool keyLatch;            // set by a latched key until every latch key is up
extern int cameraMode;           // 0 or 1, stepped by C in a race
extern bool showFps;

// Frame timing. Every rate of the game is a per-frame amount times frameFactor.
extern int frameCounter;
extern float fpsFirstTime;       // seconds at the first frame of a group of ten
extern float fpsLastTime;        // seconds at the tenth
extern float fps;                // renewed every tenth frame, 0 before
extern float frameDelta;         // last frame's duration in units of 100 ms
extern float previousFrameTime;  // units of 100 ms
extern float frameFactor;        // smoothed frame time, 1.0 = 10 ms

// Music fade: the applied gain is musicGain clamped to 0..1; -1.5 gives 3.75 s of silence.
extern float musicGain;
extern bool menuMusicRestart;
extern bool raceMusicRestart;

// Options in memory (saved in base/menu.inf).
extern int resolutionIndex;      // 0..4: 640x480, 800x600, 1024x768, 1280x1024, 1600x1200
extern int screenWidth;
extern int screenHeight;
extern int colorBits;            // 16 or 32
extern int depthBits;            // 16 or 24
extern bool soundOn;
extern bool musicOn;
extern int optionsSpare;         // carried through unchanged
extern bool optionsApplied;      // "Apply": the chosen resolution is saved at exit
extern int pendingResolution;    // the resolution chosen on the options screen

extern int postTexWidth;
extern int postTexHeight;

// Which race to load and how it ends.
extern int currentMap;           // map of a quick race
extern int playerCar;            // car type 0..11
extern bool careerRace;
extern bool resultsPending;

// Menu input: the cursor in 800 x 600 virtual coordinates (y down) and the highlighted items.
constexpr int hoverFlagCount = 11;
extern int mouseX;
extern int mouseY;
extern bool hoverFlags[hoverFlagCount];

// ---- Entry and loop ---------------------------------------------------------------------------

// The whole program: start-up, message loop, shutdown. Returns the process's exit code.
int runGame();
// From here on a lost display ends the game with exit code 1, after writing the options and the
// career (the rest of the shutdown needs the display). First in runGame.
void watchForDisplayLoss();
// One frame of whatever the game state asks for.
void drawFrame();
// After a race or a menu frame: the frame-rate counter while the F latch is on, and the menu
// music's fresh start once the frame rate has settled.
void finishFrame();
// The timing step at the start of every frame, for a timer reading of `milliseconds`.
void updateFrameTiming(double milliseconds);
// The loop's own keys after each swap: Escape (pause), C (camera), F (fps) and the latch.
void runLoopKeys();
// Last in a race frame: the start countdown or the results over the finished frame. A career
// race's result is written to the career file as soon as it is booked.
void runRaceOverlays();
// Lets the chase camera place the OpenAL listener. The camera moves the cars' sounds itself, but
// the listener is set through this hook, so the race code needs no OpenAL of its own.
void connectListenerToCamera();
// Every menu frame: the click and hover sounds two units above the camera's last eye point, with
// the listener where the last race left it but standing still, so they play at full loudness and
// at their own pitch.
void placeMenuSounds();
// Clears the hover flags and re-seeds the C random generator; every menu click calls it.
void menuClickFeedback();

void timerStart();
double timerMilliseconds();

// ---- Options ----------------------------------------------------------------------------------

// Width and height of resolution `index`; false (and both left alone) outside 0..4.
bool resolutionSize(int index, int& width, int& height);
// The index of a resolution width, or -1.
int resolutionIndexForWidth(int width);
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
void keepDamagedSaves(const SaveFileCheck& options, const SaveFileCheck& career);
// The options screen's resolution step: the next resolution after pendingResolution that
// `supported` accepts. Leaves the choice unchanged when it accepts none of the five.
void stepResolution(bool (*supported)(int width, int height));

// ---- Window procedure -------------------------------------------------------------------------

intptr_t windowProc(unsigned message, uintptr_t wParam, intptr_t lParam);
// The menu click at (mouseX, mouseY) in the current game state, and the hover update.
void handleMenuClick();
void updateHoverFlags();

// ---- Window and GL context --------------------------------------------------------------------

bool CreateGameWindow(const char* title, int width, int height, int bits, bool fullscreenFlag);
// The start-up's window: CreateGameWindow with the options in memory. If those are not the
// defaults and give no window, it tries once more with the default display settings (which are
// then the ones in memory) before it gives up. Every failure message names the options file.
bool createGameWindowFromOptions(const char* title);
void DestroyGameWindow();
// Viewport and projection for the current game state: 35 degrees in the menus, 80 plus half
// the player's speed in a race.
void ResizeScene(int width, int height);
bool IsDisplayModeAvailable(int width, int height);

// ---- Statistics page --------------------------------------------------------------------------

// Writes base/stats.html, a page of the career record. Returns its file:// address, or "" if it
// could not be written.
std::string writeStatsPage();
