// The shell's shared state.
#include "shell/shell.h"

int gameState = 0;
int shownState = 0;
float stateFade = 0.0f;
bool startupLoading = true;
float loadProgress = 0.0f;
bool windowActive = true;
bool fullscreen = true;
bool quitRequested = false;

// One entry per virtual-key code, 0 to 255.
bool keys[256] = {};
bool keyLatch = false;
int cameraMode = 0;
bool showFps = false;

int frameCounter = 0;
float fpsFirstTime = 0.0f;
float fpsLastTime = 0.0f;
float fps = 0.0f;
float frameDelta = 0.0f;
float previousFrameTime = 0.0f;
float frameFactor = 0.0f;

// This starts at -1.5, the same start the music fade is given, so the clamped gain stays at zero
// until it climbs past zero.
float musicGain = -1.5f;
bool menuMusicRestart = false;
bool raceMusicRestart = false;

// This and pendingResolution start out equal, both at 1.
int resolutionIndex = 1;
int screenWidth = 0;
int screenHeight = 0;
int colorBits = 32;
int depthBits = 24;
bool soundOn = true;
bool musicOn = true;
int optionsSpare = 0;
bool optionsApplied = false;
int pendingResolution = 1;

// The size of the post-processing texture, 256 by 256 to start with.
int postTexWidth = 256;
int postTexHeight = 256;

int currentMap = 1;
int playerCar = 0;
bool careerRace = false;
bool resultsPending = false;

int mouseX = 0;
int mouseY = 0;
bool hoverFlags[hoverFlagCount] = {};
