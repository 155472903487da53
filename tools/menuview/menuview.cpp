// menuview <run folder> <picture folder>: pictures of every menu screen and of the race overlays,
// drawn by the game's own menu frame over the generated data with a fixed clock, fade and cursor.
// The same run always gives the same pictures, so two builds can be compared pixel for pixel.
// Not part of the game.
//   menu-<screen>-<variant>.png   a whole menu frame at 800 x 600: showroom, screen and cursor
//   overlay-<name>.png            the countdown's picture or the results' lines over a grey frame
#include "assets/assets.h"
#include "framePicture.h"
#include "frontend/frontend.h"
#include "frontend/menuLayout.h"
#include "frontend/raceRecords.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/render.h"

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr int width = 800, height = 600;

intptr_t windowProcedure(unsigned message, uintptr_t wParam, intptr_t lParam) {
    return defWindowProc(message, wParam, lParam);
}

int answerBox(const char*, const char*, unsigned) { return IDOK; }

struct MenuScene {
    const char* name;
    GameState screen;
    float fade;          // stateFade: 1 the screen fully shown, below it still fading in
    int mouseX, mouseY;  // the cursor, virtual screen, y down
    float glow;          // every button's highlight before the frame
    int car;             // session.playerCar
    int race;            // session.raceNumber
    bool optionsApplied;
    bool hoverFirst = false;   // light the item under the cursor first, as the frame before would
};

// One menu frame as the game draws it, the clock set to `clock` first. With `keyHighlight` 0 or
// more the keys lead the menus, with that item of the screen's key order lit.
void menuPicture(const MenuScene& s, float clock, const std::string& folder, int keyHighlight = -1) {
    session.gameState = session.shownState = s.screen;
    session.stateFade = s.fade;
    session.playerCar = s.car;
    session.raceNumber = s.race;
    gameOptions.optionsApplied = s.optionsApplied;
    input.mouseX = s.mouseX;
    input.mouseY = s.mouseY;
    for (bool& flag : input.hoverFlags)
        flag = false;
    if (s.hoverFirst)
        updateHoverFlags();
    for (int i = 0; i < hoverFlagCount; ++i)
        menuAnimation.buttonGlow[i] = s.glow * float(i % 3) * 0.5f;
    input.menuKeyboard = keyHighlight >= 0;
    input.menuKeyScreen = s.screen;
    input.menuHighlight = std::max(keyHighlight, 0);
    input.menuKeyMouseX = s.mouseX;
    input.menuKeyMouseY = s.mouseY;
    if (const MenuItem* lit = keyHighlightedItem(); lit && lit->hoverFlag >= 0)
        menuAnimation.buttonGlow[lit->hoverFlag] = 1.0f;   // lit for a while already
    run.menuClock = clock;
    menuAnimation.mapMarkerPhase = 0.3f * clock;
    frameClock.frameFactor = 1.0f;
    clearFrame();
    ResizeScene(width, height);
    setMenuLightPosition();
    runMenuFrame();
    saveFramePicture(folder + "/menu-" + s.name + ".png", width, height);
}

// The race frame's last steps over a plain grey picture in the virtual screen.
void overlayPicture(const char* name, float raceTimer, int place, bool newCar, const std::string& folder) {
    session.gameState = GameState::Race;
    glClearColor(0.3f, 0.3f, 0.3f, 1.0f);
    clearFrame();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    ResizeScene(width, height);
    raceSession.raceTimer = raceTimer;
    raceSession.playerPlace = place;
    career.newCarUnlocked = newCar;
    drawStartCountdown();
    drawRaceResults();
    saveFramePicture(folder + "/overlay-" + name + ".png", width, height);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <run folder> <picture folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[2][0] == '/' ? argv[2] : std::string(getcwd(nullptr, 0)) + "/" + argv[2];
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "menuview: cannot enter %s\n", argv[1]);
        return 1;
    }
    setMessageBoxHandler(answerBox);
    gameOptions.resolutionIndex = 1;
    gameOptions.screenWidth = width;
    gameOptions.screenHeight = height;
    gameOptions.postTexWidth = gameOptions.postTexHeight = 256;
    gameOptions.soundOn = gameOptions.musicOn = false;
    if (!platformInit() || !createWindow("menuview", width, height, 32, 24, WindowStyle::Overlapped, windowProcedure) ||
        !createGLContext() || !makeGLContextCurrent()) {
        std::fprintf(stderr, "menuview: no GL context\n");
        return 1;
    }
    showWindow();
    if (!initGL()) {
        std::fprintf(stderr, "menuview: %s\n", initGLFailure.c_str());
        return 1;
    }
    run.startupLoading = false;
    loadBmpTextureTable();
    loadCarModels();
    loadGarageModels();

    // A career part-way through: cars 0..4 open, car 2 with its first packet, money for two more,
    // races 1..5 open with a win on race 3 and a second place on race 2, 250 points.
    resetCareerRecord();
    career.carUnlocked[4] = true;
    career.packetBought[2][0] = 1;
    career.money = 700;
    career.openRaces = 5;
    career.racePlace[2] = 1;
    career.racePlace[1] = 2;
    career.careerPoints = 250;
    // Records on race 3's map (shown under the city map of racechoice-podium); none on race 5's.
    raceRecords.maps[2] = {61.37f, 262.05f};

    // Cursors: (600, 446) row A of the column, (600, 536) row D, (600, 566) row E, (170, 180)
    // the first tuning packet, (200, 140) the resolution setting, (20, 20) nothing.
    const MenuScene scenes[] = {
        {"main-shown", GameState::MainMenu, 1.0f, 600, 446, 1.0f, 0, 1, false},
        {"main-fading", GameState::MainMenu, 0.4f, 600, 536, 0.6f, 0, 1, false},
        {"quit-shown", GameState::QuitConfirm, 1.0f, 600, 536, 1.0f, 0, 1, false},
        {"quit-fading", GameState::QuitConfirm, 0.5f, 600, 566, 0.5f, 0, 1, false},
        {"series-shown", GameState::RacingSeries, 1.0f, 600, 506, 1.0f, 0, 1, false},
        {"series-fading", GameState::RacingSeries, 0.3f, 20, 20, 0.8f, 0, 1, false},
        {"garage-shown", GameState::Garage, 1.0f, 600, 446, 1.0f, 2, 1, false},
        {"garage-fading", GameState::Garage, 0.6f, 600, 566, 0.4f, 4, 1, false},
        {"tuning-shown", GameState::Tuning, 1.0f, 170, 180, 1.0f, 2, 1, false},
        {"tuning-fading", GameState::Tuning, 0.5f, 600, 566, 0.7f, 0, 1, false},
        {"racechoice-podium", GameState::SelectRace, 1.0f, 600, 446, 1.0f, 2, 3, false},
        {"racechoice-open", GameState::SelectRace, 0.7f, 600, 506, 0.5f, 2, 5, false},
        {"options-shown", GameState::Options, 1.0f, 200, 140, 1.0f, 0, 1, false},
        {"options-applied", GameState::Options, 1.0f, 600, 536, 0.5f, 0, 1, true},
        {"pause-shown", GameState::Pause, 1.0f, 600, 506, 1.0f, 1, 1, false},
        {"pause-fading", GameState::Pause, 0.2f, 600, 566, 0.9f, 1, 1, false},
        // The career's rules on its screens: the next car locked (car 5 after car 4), a locked car
        // shown (car 6), a packet on offer (2), a locked one (5) and a fitted one (1) under the
        // cursor on car 2, and the prizes of a race with a second place booked (race 2).
        {"garage-nextlocked", GameState::Garage, 1.0f, 600, 446, 1.0f, 4, 1, false},
        {"garage-locked", GameState::Garage, 1.0f, 20, 20, 0.0f, 6, 1, false},
        {"tuning-price", GameState::Tuning, 1.0f, 305, 180, 0.0f, 2, 1, false, true},
        {"tuning-locked", GameState::Tuning, 1.0f, 305, 330, 0.0f, 2, 1, false, true},
        {"tuning-fitted", GameState::Tuning, 1.0f, 170, 180, 0.0f, 2, 1, false, true},
        {"racechoice-second", GameState::SelectRace, 1.0f, 600, 536, 1.0f, 2, 2, false},
    };
    float clock = 40.0f;
    for (const MenuScene& s : scenes) {
        menuPicture(s, clock, folder);
        clock += 13.7f;
    }
    // The menus by keyboard, the pointer off every item: "Tuning" lit in the garage, a packet on
    // the tuning screen, and the "Sound" line of the options, which has no button to light.
    const struct {
        MenuScene scene;
        int keyHighlight;
    } keyScenes[] = {
        {{"garage-keys", GameState::Garage, 1.0f, 20, 20, 0.0f, 2, 1, false}, 2},
        {{"tuning-keys", GameState::Tuning, 1.0f, 20, 20, 0.0f, 2, 1, false}, 1},
        {{"options-keys", GameState::Options, 1.0f, 20, 20, 0.0f, 0, 1, false}, 3},
    };
    for (const auto& k : keyScenes) {
        menuPicture(k.scene, clock, folder, k.keyHighlight);
        clock += 13.7f;
    }
    input.menuKeyboard = false;

    overlayPicture("countdown-3", 3.4f, 1, false, folder);
    overlayPicture("countdown-1", 5.9f, 1, false, folder);
    overlayPicture("countdown-go", 6.6f, 1, false, folder);
    overlayPicture("countdown-go-out", 7.7f, 1, false, folder);
    overlayPicture("results-first-newcar", 2.0f, 1, true, folder);
    overlayPicture("results-fourth", 1.5f, 4, false, folder);
    overlayPicture("results-early", 0.9f, 2, true, folder);

    deleteFonts();
    destroyGLContext();
    destroyWindow();
    return 0;
}
