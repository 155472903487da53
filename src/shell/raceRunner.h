// A whole race without a window or a sound device: the map loaded headlessly, the player's car
// driven by a bot through the player's controls (which the keys fill in the game), the opponents
// by their own drivers. For tests and benchmarks; the game itself never runs it.
#pragma once

#include "common/axes.h"

#include <functional>
#include <string>
#include <vector>

struct RaceRunOptions {
    int map = 1;
    float frameFactor = 1.67f;       // 1.0 = 10 ms per frame
    float maxSeconds = 480.0f;       // race time after the countdown
    int playerCar = 0;
    float playerPower = 0.5f;
    bool checkFinite = true;         // stop at the first position or velocity that is not finite
    float botTopSpeed = 30.0f;       // the bot's highest wanted speed
    // The opponents stop racing when the player finishes. To see their four laps and the player's
    // finish in one race, the bot can stay on the grid until every opponent has done four laps.
    bool botWaitsForOpponents = false;
    // Ends the run as the game ends the race: ten seconds (the results) after the player's bot
    // finishes, with the camera circling the car (the opponents stop racing at the finish).
    bool untilPlayerFinishes = false;
    // Called after every race frame (countdown included), while the race is loaded: a test looks
    // at the race session and the camera there.
    std::function<void()> afterEachFrame;
    // Called before every race frame after the bot has set the player's controls: a benchmark may
    // change raceSession.playerControls there (slides the bot would not make).
    std::function<void()> beforeEachFrame;
};

struct CarRunReport {
    int laps = 0;                    // the car's lap counter at the end
    int progress = 0;
    int recoveries = 0;
    int backOuts = 0;
    std::vector<Vec3> recoveryPlaces;   // where each recovery and back-out began
    std::vector<Vec3> backOutPlaces;
    std::vector<float> lapTimes;     // seconds of each completed lap (between passes of point 0)
    float fourLapsTime = -1.0f;      // race time when the fourth lap was completed, -1 if never
};

struct RaceRunReport {
    bool loaded = false;
    std::string failedFile;          // when the map could not be loaded
    CarRunReport cars[4];
    bool playerFinished = false;     // raceFinished was set
    float playerFinishTime = -1.0f;
    int playerPlace = 0;
    float raceSeconds = 0.0f;        // race time simulated after the countdown
    long ticks = 0;
    std::string nonFinite;           // what first went not-a-number or infinite, empty if nothing
};

// Runs one race: loads map `options.map`, counts the countdown down (6 s, the cars held), then
// ticks until the player has finished and every opponent has completed four laps, or until
// maxSeconds. Leaves the race unloaded.
RaceRunReport runHeadlessRace(const RaceRunOptions& options);

// The races the race tests and the race report run: every map at frameFactor 1.67 (60 frames a
// second), maps 1, 7 and 13 also at 1.0 and 3.0, and six maps at the slow frames of 8 and 12.
struct RaceSetting {
    int map;
    float frameFactor;
};
std::vector<RaceSetting> standardRaceSettings();

// The bot: sets the player's controls (raceSession.playerControls) for one frame from what the
// player's car sees of the path.
struct PlayerBot {
    int waypoint = 0;                // the path point it aims at
    float stuckSeconds = 0.0f;
    float reverseSeconds = 0.0f;     // > 0 while backing out
    int reversePhase = 0;
    // Back-outs that began where the last one did: each backs out longer and turns the other
    // way, so a car caught against a wall facing the wrong way gets free.
    int repeatedBackOuts = 0;
    Vec3 lastBackOut{1e9f, 0.0f, 1e9f};
    float topSpeed = 30.0f;
    void drive(float ff);
};
