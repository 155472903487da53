// The state under the race and the menus: the frame clock, the options, the input, the session,
// and the values of the whole run, grouped by how long they live. The shell owns all of it: it
// fills the clock, the options and the input, and the layers above read them. The menus and the
// race write only the session's choices and the run's flags their comments name.
#pragma once

#include <cstdint>

// The screen the game shows. The numbers are the menu code's own: 0 is the race, the menus
// above it.
enum class GameState : int {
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

// How this run shows the game, chosen on the command line (the options file does not hold it).
enum class DisplayMode {
    FullScreen,   // the display switched to the options' resolution (the default)
    Windowed,     // a framed window at the options' resolution; the display's mode left alone
    Desktop,      // full screen at the desktop's own size; the display's mode left alone
};

// ---- Lives for the whole run ------------------------------------------------------------------
struct RunState {
    bool startupLoading = true;   // the splash and "Loading..." phase of the first ~8 seconds
    float loadProgress = 0.0f;    // seconds of that phase
    bool windowActive = true;     // frames are drawn only while the window is active
    bool fullscreen = true;
    DisplayMode displayMode = DisplayMode::FullScreen;
    int desktopWidth = 0;         // the window's size in DisplayMode::Desktop, pixels
    int desktopHeight = 0;
    bool quitRequested = false;   // "Yes" on the quit screen: the loop ends after this frame
    int cameraMode = 0;           // 0 or 1, stepped by C in a race
    float menuClock = 0.0f;       // turns the showroom behind the menus
    bool showFps = false;
    bool showMinimap = true;      // the race interface's minimap, toggled by M in a race

    // Music fade: the applied gain is musicGain clamped to 0..1; -1.5 gives 3.75 s of silence.
    float musicGain = -1.5f;
    bool menuMusicRestart = false;
    bool raceMusicRestart = false;
};
extern RunState run;

// Frame timing. Every rate of the game is a per-frame amount times frameFactor.
struct FrameClock {
    int frameCounter = 0;
    float fpsFirstTime = 0.0f;       // seconds at the first frame of a group of ten
    float fpsLastTime = 0.0f;        // seconds at the tenth
    float fps = 0.0f;                // renewed every tenth frame, 0 before
    float frameDelta = 0.0f;         // last frame's duration in units of 100 ms
    float previousFrameTime = 0.0f;  // units of 100 ms
    float frameFactor = 0.0f;        // smoothed frame time, 1.0 = 10 ms
};
extern FrameClock frameClock;

// Starts the frame timer (the GL initialisation does, once).
void timerStart();
// Milliseconds since timerStart.
double timerMilliseconds();
// The frame clock's step at the start of every frame, for a timer reading of `milliseconds`.
void updateFrameTiming(double milliseconds);

// The options in memory (saved in base/menu.inf) and the display they gave.
struct GameOptions {
    int resolutionIndex = 1;      // 0..4: 640x480, 800x600, 1024x768, 1280x1024, 1600x1200
    int screenWidth = 0;
    int screenHeight = 0;
    int colorBits = 32;           // 16 or 32
    int depthBits = 24;           // 16 or 24
    bool soundOn = true;
    bool musicOn = true;
    int optionsSpare = 0;         // carried through unchanged
    bool optionsApplied = false;  // "Apply": the chosen resolution is saved at exit
    int pendingResolution = 1;    // the resolution chosen on the options screen
    int postTexWidth = 256;       // the post-processing textures
    int postTexHeight = 256;
};
extern GameOptions gameOptions;

// Width and height of resolution `index`; false (and both left alone) outside 0..4.
bool resolutionSize(int index, int& width, int& height);
// The index of a resolution width, or -1.
int resolutionIndexForWidth(int width);
// The size the game draws at: the desktop's in DisplayMode::Desktop, else that of the options'
// resolution index. False when neither is known.
bool drawingSize(int& width, int& height);
// The screen size the post-processing and the race interface's whole-screen layers are laid out
// for: the desktop's in DisplayMode::Desktop, else gameOptions.screenWidth x screenHeight (which
// the options screen's resolution step changes before the next start).
void layerScreenSize(int& width, int& height);
struct VirtualScreenArea;
// In DisplayMode::Desktop the menus and the race interface are drawn in a centred area of their
// own 4:3 shape (common/virtualScreen.h): true, with that area. In the other modes the virtual
// screen covers the whole window as it always has: false, the area left alone.
bool centredVirtualScreenArea(VirtualScreenArea& area);

// What the window procedure hands on from the keyboard and the mouse.
constexpr int hoverFlagCount = 11;
struct InputState {
    bool keys[256] = {};          // key-down flags by virtual-key code
    // Where keys[] comes from: keys[vk] is set while a physical key that acts as vk (the key
    // bindings) is held, or a gamepad holds vk. The window procedure recomputes it on each change.
    bool keyboardKeys[256] = {};  // physical keys held, by their own code
    bool padKeys[256] = {};       // keys the gamepads hold in a race
    bool keyLatch = false;        // set by a latched key until every latch key is up
    // The cursor in 800 x 600 virtual coordinates (y down) and the highlighted menu items.
    int mouseX = 0;
    int mouseY = 0;
    bool hoverFlags[hoverFlagCount] = {};
    // The menus by keyboard: the highlighted item of the screen's key order (menuLayout.h). A menu
    // key puts the menus into keyboard mode, where the highlight lights its item as the pointer
    // would; the pointer leaving (menuKeyMouseX, menuKeyMouseY), where it was then, or a click
    // gives the lead back to the pointer.
    bool menuKeyboard = false;
    int menuHighlight = 0;                       // index into the key order of menuKeyScreen
    GameState menuKeyScreen = GameState::Race;   // the screen the highlight belongs to
    int menuKeyMouseX = 0;
    int menuKeyMouseY = 0;
    int menuHeldKey = 0;   // the last key first pressed on this screen: only its auto-repeat steps on
    // Escape chose "Continue" on the pause menu: the still-held key pauses the race no more until
    // it is released.
    bool escapeSwallowed = false;
    // Keys that went down since the loop's keys last ran (cleared there): a press and release
    // that both arrive between two frames still act once.
    bool keysPressed[256] = {};
};
extern InputState input;

// Where the player is and what the next race is: the game state, the screen the menus show on
// the way to it, and the choices the menus make for the race.
struct Session {
    GameState gameState = GameState::Race;    // MainMenu once the GL initialisation is done
    GameState shownState = GameState::Race;   // the menu screen being drawn, and the fade into gameState
    float stateFade = 0.0f;                   // 0..1
    int currentMap = 1;           // map of a quick race
    int playerCar = 0;            // car type 0..11
    bool careerRace = false;
    bool resultsPending = false;  // a career race's result is still to be booked
    int raceNumber = 1;           // the race chosen on the city map, 1..openRaces
    float playerPower = 0.0f;     // performance values of the player's car
    float playerMaxSpeed = 0.0f;
    float playerSuspension = 0.0f;
};
extern Session session;
