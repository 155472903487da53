// Front end: the career record, the save files, and the menu's reading of the mouse.
#pragma once

#include "assets/textureSlots.h"
#include "game/gameState.h"

#include <cstdint>
#include <string>

// ---- The career record, saved in base/career.inf ----------------------------------------------
constexpr int careerCarTypes = 18;     // only types 0..11 can ever be chosen
constexpr int packetsPerCar = 6;
constexpr int raceSlots = 24;          // races 1..15 use slots 0..14
constexpr int packetPrice = 350;

// The career for the whole run: read at start-up, saved by "New game", by every booked career race
// and at shutdown. The last two values are the rules' last answers and are not saved.
struct CareerRecord {
    bool carUnlocked[careerCarTypes] = {true, true, true, true};
    int32_t packetBought[careerCarTypes][packetsPerCar] = {};   // 1 bought, 0 not
    bool raceDone[raceSlots] = {};       // kept in the file, never used by play
    int32_t racePlace[raceSlots] = {};   // 0 no podium yet, 1..3 the first podium reached
    int32_t openRaces = 1;               // races 1..openRaces can be chosen
    int32_t careerPoints = 0;
    int32_t money = packetPrice;

    // Per packet of the car on the tuning screen: 0 not on offer, 1 on offer, 2 bought.
    int32_t packetOffer[packetsPerCar] = {};
    bool newCarUnlocked = false;         // the last booking opened a car; cleared by each race load
};
extern CareerRecord career;

// ---- Front-end values that are not saved --------------------------------------------------------

// Career values of a new game in memory: cars 0..3 unlocked, nothing bought, no places,
// race 1 open, no points, 350 money. raceDone is left as it is.
void resetCareerRecord();
// "New game": the new career's values, car 0 chosen, race 1 selected, written to the file at once.
void startNewCareer();

// ---- Career rules -----------------------------------------------------------------------------
// The rules' numbers, one function each: the screens that explain the rules and the rules that
// apply them call the same ones.

// What one bought packet adds to each of power, max speed and suspension (0.05).
float packetImprovement();
// The performance values' upper limit; there is no lower one.
constexpr float maxPerformanceValue = 1.0f;
// How many packets `money` affords at packetPrice each: money / 350, at most 6 (0 for no money or
// a debt).
int packetsAffordable(int32_t money);
// Money that place 1..4 of a career race pays, every time: 750, 500, 250, 0; 0 for another place.
int32_t raceMoneyForPlace(int place);
// Whether career race `race` (1..15) has its first podium booked: a stored place other than 0
// and 4. A race number outside the slots has none.
bool racePodiumBooked(int race);
// Points that place `place` on race `race` books: 100, 75, 50 for places 1..3 while the race has
// no podium booked, else 0 (a fourth place and a repeated podium pay no points). The career's
// total stops at maxCareerPoints.
int32_t racePointsForPlace(int race, int place);
// The career points at which car type `car` opens (100 for car 3 up to 1200 for car 11); -1 for
// a car that points never open (0..2, open in every new career, and 12..17).
int32_t pointsToUnlock(int car);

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
    BmpSlot texture;
    float left, bottom, width, height;
    float alpha;
};
// The picture for `t` seconds after the race load, if any.
bool countdownPicture(float t, CountdownPicture& picture);
// The results' line for place 1..4, or null.
const char* placeText(int place);
// The booking of a career race's result, once per race; `place` is the player's place now.
void bookPendingResult(int place);
// Where the results lead: the garage with the highest open race chosen after a career race,
// the main menu after a quick race. Clears both career flags.
void leaveResults();

// The two overlays of a race frame, drawn last (GL context needed): the countdown's picture for
// raceTimer, and the results' lines (from a second after the finish).
void drawStartCountdown();
void drawRaceResults();

// ---- Menu animation ---------------------------------------------------------------------------
// How the menus are drawn at the moment; runs on for the whole run.
struct MenuAnimation {
    float screenAlpha = 0.0f;               // opacity of the shown screen's decoration and texts
    float screenZoom = 1.05f;               // 1.05 down to 1.0 while the screen fades in
    float buttonGlow[hoverFlagCount] = {};  // highlight of each button, 0..1, one per hover flag
    float mapMarkerPhase = 0.0f;            // pulse of the race marker on the city map
};
extern MenuAnimation menuAnimation;

// The screen-change fade for one frame: moves shownState and stateFade towards gameState.
void animateScreenChange();
// A button's highlight for one frame.
void animateButtonGlow(bool hovered, int index);

// ---- Menu frame and widgets (GL context needed; drawn with render/draw2d.h) -------------------

// The menu frame: the showroom, the screen change, the shown screen, the mouse and the cursor.
void runMenuFrame();
// The hover highlights of the shown screen's items for the cursor at (mouseX, mouseY).
void updateHoverFlags();
// A button of the menu column at the current origin (menuLayout.h's columnButtonX and
// columnButtonY of its face) with its highlight animated by hover flag `index`.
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

// The largest points and money play can reach. Points come only with the first podium of each of
// the fifteen races (at most 100 each); money grows with every podium (at most 750 a race) and
// stops growing here, so no sum on a saved value can overflow.
constexpr int32_t maxCareerPoints = 1500;
constexpr int32_t maxMoney = 1000000000;

// What reading a save file at start-up found.
enum class SaveFileState {
    Missing,    // no file: the defaults, as for a first start
    Good,
    Damaged,    // present but unusable (unreadable, short, long, a value out of range)
};
struct SaveFileCheck {
    SaveFileState state = SaveFileState::Missing;
    std::string problem;   // what is wrong with a damaged file, in words for the player
};

// Reads the options file. A missing file, and one that is not 24 bytes long, give defaultOptions;
// each value outside what the game allows (resolution index 0..4, colour 16 or 32, depth 16, 24
// or 32, flags 0 or 1) is replaced by its default with one line on standard error. `check` says
// which of these it was.
OptionsRecord readOptionsFile(const char* path = optionsFilePath, SaveFileCheck* check = nullptr);
// Writes the record (flags as 0 or 1). False, with a line on standard error and the reason in
// `why`, if it could not be saved or the file is one kept from being overwritten.
bool writeOptionsFile(const OptionsRecord& options, const char* path = optionsFilePath, std::string* why = nullptr);

// The career record as the 177 values of the file, and back.
void packCareerRecord(int32_t values[careerValueCount]);
void unpackCareerRecord(const int32_t values[careerValueCount]);
// The first career value outside what play can produce, in words ("open races is 16, it can be 1
// to 15"), or "" when every value is in range.
std::string careerRecordProblem(const int32_t values[careerValueCount]);
// Reads the career file into the record. A missing file, one that is not 708 bytes long, one that
// cannot be read and one with any value out of range give a new career's values.
SaveFileCheck readCareerFile(const char* path = careerFilePath);
// Writes the career file. False, with a line on standard error and the reason in `why`, if it
// could not be saved or the file is one kept from being overwritten.
bool writeCareerFile(const char* path = careerFilePath, std::string* why = nullptr);

// A damaged save that could not be moved aside is never overwritten: every write of `path` in
// this run is refused.
void protectSaveFile(const char* path);
bool saveFileProtected(const char* path);
// The path of a save file as the player finds it: the working folder with the file's path.
std::string savePathForPlayer(const std::string& path);
// Tells the player in a message box that `path` could not be saved and why.
void tellSaveFailure(const char* path, const std::string& why);
// Writes the career file; a failure is told to the player (a protected file is refused quietly:
// the player was told at start-up). The "New game" click and a booked career race save this way.
bool saveCareer();

// ---- Menu mouse -------------------------------------------------------------------------------
// mouseX and mouseY come from the mouse messages (the window procedure): the window position of
// the last motion or click, scaled here to the 800 x 600 virtual screen by the active
// resolutionIndex (y counted down from the top). False, and both left as they were, for another
// index.
bool scaleMouseToVirtual(int resolution, int windowX, int windowY, int& virtualX, int& virtualY);
// The mouse messages' window position in the virtual screen for this run: through the centred
// area in desktop full screen (the same transform the menus are drawn with), else as
// scaleMouseToVirtual with the active resolutionIndex.
void mouseToVirtual(int windowX, int windowY, int& virtualX, int& virtualY);
