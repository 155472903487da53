// Front end: the career record, the save files, and the menu's reading of the mouse.
#pragma once

#include <cstdint>

// ---- The career record, saved in base/career.inf ----------------------------------------------
constexpr int careerCarTypes = 18;     // only types 0..11 can ever be chosen
constexpr int packetsPerCar = 6;
constexpr int raceSlots = 24;          // races 1..15 use slots 0..14
constexpr int packetPrice = 350;

extern bool carUnlocked[careerCarTypes];
extern int32_t packetBought[careerCarTypes][packetsPerCar];   // 1 bought, 0 not
extern bool raceDone[raceSlots];       // kept in the file, never used by play
extern int32_t racePlace[raceSlots];   // 0 no podium yet, 1..3 the first podium reached
extern int32_t openRaces;              // races 1..openRaces can be chosen
extern int32_t careerPoints;
extern int32_t money;

// ---- Front-end values that are not saved --------------------------------------------------------
extern int raceNumber;                 // the race chosen on the city map, 1..openRaces
extern float playerPower;              // performance values of the player's car
extern float playerMaxSpeed;
extern float playerSuspension;
extern float menuClock;                // turns the showroom behind the menus
extern bool countdownActive;           // the start countdown holds the cars
extern float raceTimer;                // seconds since the race start, counted by the countdown

// Career values of a new game in memory: cars 0..3 unlocked, nothing bought, no places,
// race 1 open, no points, 350 money. raceDone is left as it is.
void resetCareerRecord();
// "New game": the new career's values, car 0 chosen, race 1 selected, written to the file at once.
void startNewCareer();

// ---- Career rules -----------------------------------------------------------------------------
// Per packet of the car on the tuning screen: 0 not on offer, 1 on offer, 2 bought.
extern int32_t packetOffer[packetsPerCar];
extern bool newCarUnlocked;            // the last booking opened a car; cleared by each race load

// playerPower, playerMaxSpeed and playerSuspension of `car`: its base values plus 0.05 per
// bought packet, each at most 1.0.
void computePerformanceValues(int car, float basePower, float baseMaxSpeed, float baseSuspension);
// packetOffer for `car`: the first money / 350 packets not yet bought, in packet order.
void computePacketOffer(int car);
// Buys packet 0..5 for `car` if the last offer has it on offer (350 money). False otherwise.
bool buyPacket(int car, int packet);
// Books place 1..4 of career race `race` (1..15): points, podium and a new open race for the
// first podium on the race, cars unlocked by points, money for any podium place.
void bookRaceResult(int race, int place);

// ---- Start countdown and results --------------------------------------------------------------
// A countdown picture of the BMP table, drawn additively at (left, bottom) in the virtual screen.
struct CountdownPicture {
    int texture;          // index into bmpTextures
    float left, bottom, width, height;
    float alpha;
};
// The picture for `t` seconds after the race load, if any.
bool countdownPicture(float t, CountdownPicture& picture);
// The countdown clock for one frame: releases the cars after 6 s and ends the calls after 10 s.
void advanceStartCountdown();
// Whether the race frame runs the countdown this frame (the race is not finished).
bool countdownRuns();
// The results' line for place 1..4, or null.
const char* placeText(int place);
// The booking of a career race's result, once per race; `place` is the player's place now.
void bookPendingResult(int place);
// The results clock for one frame; true once the results have been shown long enough.
bool advanceResultsClock();
// Where the results lead: the garage with the highest open race chosen after a career race,
// the main menu after a quick race. Clears both career flags.
void leaveResults();

// The two overlays of a race frame, drawn last (GL context needed): the countdown while it runs,
// the results once the race is finished (which end the race after ten seconds).
void runStartCountdown();
void runResultsScreen();

// ---- Menu animation ---------------------------------------------------------------------------
extern float screenAlpha;              // opacity of the shown screen's decoration and texts
extern float screenZoom;               // 1.05 down to 1.0 while the screen fades in
extern float buttonGlow[11];           // highlight of each button, 0..1, one per hover flag

// The screen-change fade for one frame: moves shownState and stateFade towards gameState.
void animateScreenChange();
// A button's highlight for one frame.
void animateButtonGlow(bool hovered, int index);

// ---- Menu frame and widgets (GL context needed) ----------------------------------------------
extern float mapMarkerPhase;           // pulse of the race marker on the city map

// The menu frame: the showroom, the screen change, the shown screen, the mouse and the cursor.
void runMenuFrame();
// Renders the turning showroom with the chosen car and captures it into screenTexture.
void drawGarageBackdrop();
// The showroom's garage model and the garage's light model, at the end of the start-up loading.
void loadGarageModels();
// A button of the menu column at the current origin (the caller translates to (550, row height))
// with its highlight animated by hover flag `index`.
void drawMenuButton(bool hovered, int index);
// A tuning packet centred on the current origin: offer 0 not on offer, 1 on offer, 2 bought.
void drawPacketIcon(bool hovered, int index, int offer);
// A performance bar at the current origin showing `value` over 0.4 to 1.0.
void drawStatBar(float value);

// ---- Save files -------------------------------------------------------------------------------
constexpr const char* optionsFilePath = ".\\base\\menu.inf";
constexpr const char* careerFilePath = "base/career.inf";
constexpr int optionsValueCount = 6;
constexpr int careerValueCount = 177;

// The six options values in file order.
struct OptionsRecord {
    int32_t resolutionIndex;
    int32_t colorBits;
    int32_t depthBits;
    int32_t soundOn;
    int32_t musicOn;
    int32_t spare;
};
// 800 x 600, 32-bit colour, 24-bit depth, sound and music on.
constexpr OptionsRecord defaultOptions{1, 32, 24, 1, 1, 0};

// Reads the options file; a missing or short file gives defaultOptions. Values are not range-checked.
OptionsRecord readOptionsFile(const char* path = optionsFilePath);
// Writes the record (flags as 0 or 1). False, with a line on standard error, if it could not be saved.
bool writeOptionsFile(const OptionsRecord& options, const char* path = optionsFilePath);

// The career record as the 177 values of the file, and back.
void packCareerRecord(int32_t values[careerValueCount]);
void unpackCareerRecord(const int32_t values[careerValueCount]);
// Reads the career file into the record; a missing or short file gives a new career's values.
void readCareerFile(const char* path = careerFilePath);
bool writeCareerFile(const char* path = careerFilePath);

// ---- Menu mouse -------------------------------------------------------------------------------
// Reads the cursor into mouseX and mouseY, scaled to the 800 x 600 virtual screen by the active
// resolutionIndex (y counted down from the top). Another index leaves both as they were.
void readMenuMouse();
// The scaling alone: screen pixels to virtual coordinates for a resolution index.
bool scaleMouseToVirtual(int resolution, int screenX, int screenY, int& virtualX, int& virtualY);
