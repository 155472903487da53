// Race simulation: the cars, the physics world of a race, the drivers, laps and places, and the
// chase camera's points that the renderer and the light selection read.
#pragma once

#include "common/axes.h"
#include "race/playerRecovery.h"
#include "race/wrongWay.h"

#include <cstdint>
#include <string>

struct PhysicsWorld;
struct PhysicsBody;
class Sound;

// ---- The car record ---------------------------------------------------------------------------

// One car slot of a race; slot 0 is the player's. Drivers write the controls (driveForce,
// steerAngle, gears), the car controller writes the wheel and grip values; rendering and sound
// only read.
class RaceCar {
public:
    virtual ~RaceCar() = default;

    PhysicsBody* body = nullptr;   // null outside a race; its user data is this record
    float wheelDrop[4] = {};       // wheel mount to ground along the sensor, 0.7..0.9 (0.9 hanging)
    int32_t index = -1;            // slot 0..3; -1 before the first race
    float driveForce = 0.0f;       // force at each rear wheel; negative brakes or reverses
    float targetRpm = 0.0f;        // engine speed that rpm follows
    float rpm = 0.0f;              // engine speed for the engine sound and exhaust
    float steerAngle = 0.0f;       // radians, -0.7..0.7, positive turns left
    float rearGripRaw = 0.0f;      // rear grip before frame-time scaling (skid and drift read it)
    float wheelSpin[4] = {};       // rolling angle of each wheel, drawn as degrees
    int32_t aiWaypoint = 0;        // opponents: the path point steered at
    int32_t carType = 0;           // 0..11: carTable row and model set
    float reverseTimer = 0.0f;     // opponents: seconds nearly still / seconds left backing out
    float stuckTimer = 0.0f;       // opponents: seconds nearly still before a recovery
    bool reversing = false;        // opponents: backing out
    Mat3 startRotation;            // body rotation right after creation
    bool reverseEngaged = false;   // player: the next brake drives backward
    bool brakeHeldLast = false;    // player: the brake was held on the last pedal tick
    float nitro = 100.0f;          // 0..100
    int32_t nextGear = 0;          // -1 reverse, 0 none, 1..5
    int32_t gear = 0;
    float crashCooldown = 0.0f;    // time since the last crash sound
    int32_t lap = 0;               // laps counted; 0 before the first pass of path point 0
    int32_t lapWaypoint = 0;       // next path point that counts
    int32_t progress = 0;          // path points passed: the ranking key
    float rearGrip = 0.0f;         // grip factors of the current sub-step
    float frontGrip = 0.0f;
    Vec3 frontWheelHeading;        // world heading of the front wheels

    // Values that tell how a race went, kept for the headless runner; the game never shows them.
    int32_t recoveries = 0;        // opponent put back on its wheels
    int32_t backOuts = 0;          // opponent started backing out

    // What a car slot carries into the next race: the engine (gear, rpm), the last grip factors
    // and the crash sound's cooldown, the wheels' last pose and the drivers' pedal and reverse
    // state. A new race starts every other value afresh.
    void carryFrom(const RaceCar& last);
};

constexpr int raceCarCount = 4;

struct CarTableRow {
    float power;
    float maxSpeed;     // shown in the garage only
    float suspension;   // shown in the garage only
    float frontAxle;    // wheel placement for drawing
    float rearAxle;
};
constexpr int carTableRows = 18;   // rows 12..17 exist but no car of those types is ever raced
extern const CarTableRow carTable[carTableRows];

// ---- Particle emitters --------------------------------------------------------------------------

// What the drivers set on a car's particle emitters every tick; the particle effects read it.
struct EmitterControl {
    float startLife = 0.0f;               // strength of newly spawned particles
    bool emitting = false;                // dead particles respawn
    float color[3] = {1.0f, 1.0f, 1.0f};  // fire only: white, or green while nitro burns / at speed
};

// ---- The player's controls ----------------------------------------------------------------------

// What the player's car is told to do on one tick, each control held or not. Whoever drives the
// car fills it (the keys in the game, the test bot in the headless runner); the player's driver
// decides what holding several at once means (throttle wins over the brake, left over right).
struct DriverControls {
    bool throttle = false;
    bool brake = false;      // brakes; once released at a crawl, the next press reverses
    bool left = false;
    bool right = false;
    bool nitro = false;
    bool recover = false;    // puts the car back on the road where that is allowed (playerRecovery.h)

    bool operator==(const DriverControls&) const = default;
};

// The game's keys for driving: Up throttle, Down brake, Left and Right steer, Space nitro, R back on
// the road.
// `keys` is the key-down flags by virtual-key code.
// `pressed` (may be null): keys that went down since the last frame, held or not; R asks for the
// way back even when its tap was shorter than a frame.
DriverControls controlsFromKeys(const bool keys[256], const bool* pressed = nullptr);

// ---- The race ---------------------------------------------------------------------------------

struct RankEntry {
    int32_t car;
    int32_t progress;
};

class MeshModel;

// The clock of one car in one race: race time from the moment the countdown releases the cars,
// and the time of each lap. A lap ends when the car passes path point 0 again; the run-up from the
// grid to the first pass belongs to lap 1, so the lap times add up to the race time. The clock of a
// car stands once it has completed the race's laps.
constexpr int maxTimedLaps = 8;
struct CarClock {
    // In double: a race is tens of thousands of frames, and float sums of them drift by tenths.
    double raceTime = 0.0;          // seconds since the release; the total once finished
    double lapTime = 0.0;           // seconds of the lap being driven
    double bestLap = 0.0;           // fastest completed lap, seconds; 0 before the first
    double lapTimes[maxTimedLaps] = {};   // completed laps in order (the first maxTimedLaps)
    int32_t lapsDone = 0;           // completed laps
    int32_t passesSeen = 0;         // passes of path point 0 counted so far
    bool finished = false;          // the race's laps are done: the clock stands
};

// Everything that lives for one race. startRaceSession assigns a fresh value when a race loads,
// so nothing of one race leaks into the next, except what the car records deliberately carry
// (see RaceCar::carryFrom).
struct RaceSession {
    // The four car slots; slot 0 is the player's.
    RaceCar cars[raceCarCount];

    // The map: built by loadRaceWorld, destroyed by unloadRaceWorld.
    PhysicsWorld* world = nullptr;
    MeshModel* collisionModel = nullptr;   // "map.ms3d": what the cars touch
    MeshModel* visualModel = nullptr;      // "mapvisual.ms3d": what is drawn
    MeshModel* lightModel = nullptr;       // "light.ms3d": one triangle per street lamp

    int32_t lapCount = 4;          // laps of a race
    int32_t playerPlace = 4;       // 1..4
    bool raceFinished = false;     // the player has completed the last lap
    RankEntry ranking[raceCarCount] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};   // by progress, every frame
    bool countdownActive = true;   // the start countdown holds the cars
    float raceTimer = 0.0f;        // seconds since the load: the countdown, then the results

    // What the player's car is driven by in the next tick: filled from the keys before each race
    // frame of the game, by the bot in the headless runner.
    DriverControls playerControls;

    // Whether the player drives against the path (a race aid; updateWrongWay keeps it).
    WrongWayWatch wrongWay;

    // The player's driving values.
    float playerSpeed = 0.0f;      // length of the player body's velocity this tick, map units/s
    float hudSpeed = 0.0f;         // the same with the small-value cut; x 10.5 is km/h
    float engineLoadMix = 0.0f;    // 0..1: "en1" gain; "en_pass" gets 1 - this
    float skidLevel = 0.0f;        // 0..1 tyre screech
    float driftLevel = 0.0f;       // 0..4
    float driftScore = 0.0f;       // running drift score ("Drift +%2i"); 0 when no drift runs
    // Shared by the three opponents.
    float aiSkidLevel = 0.0f;      // 0..1
    float aiDriftLevel = 0.0f;     // 0..4

    // What the drivers set on each car's particle emitters every tick.
    EmitterControl dustEmitterControl[raceCarCount];
    EmitterControl fireEmitterControl[raceCarCount];
    EmitterControl smokeEmitterControl[raceCarCount];

    // The chase camera's wish and its eased direction, (x, z); not normalised.
    float camTarget[2] = {1.0f, 0.0f};
    float camDir[2] = {-5.5f, -1.0f};
    // The share of the camera's distance behind the car in use: below 1 while the city's walls
    // stand between the car and the camera's place (moved in at once, eased back out).
    float camReach = 1.0f;

    float arrowAngle = 0.0f;       // the turn arrow's shown angle, degrees; eased every frame

    int32_t map = 0;               // the map raced, 1..20
    CarClock carClocks[raceCarCount];   // advanced by advanceRaceClocks every race frame
    // The player's records of this race, booked once at the finish.
    bool recordsBooked = false;
    bool newBestLap = false;       // the player's best lap here beat every earlier race on this map
    bool newBestRace = false;      // the same for the race time
    PlayerRecovery playerRecovery;   // the player's way back on the road and the hints for it
};
// The race being driven (or the last one, in the menus). Owned by the race loading.
extern RaceSession raceSession;

// ---- The race clock ----------------------------------------------------------------------------

// The countdown clock for one frame: releases the cars after 6 s and ends the calls after 10 s.
void advanceStartCountdown();
// Whether the race frame runs the countdown this frame (the race is not finished).
bool countdownRuns();
// The results clock for one frame; true once the results have been shown long enough.
bool advanceResultsClock();

// The lap clocks of all four cars for one frame (frameClock.frameFactor x 10 ms), after the tick:
// they run while the countdown does not hold the cars, and a lap ends when the car's lap counter
// goes up (the player's finish, which leaves the counter, ends the last lap).
void advanceRaceClocks();
// The cars in the order of the results table: the player at playerPlace (the place the results'
// line names), the others in the remaining places, finished cars by race time before the ones
// still driving, those by the ranking.
void resultsOrder(int32_t order[raceCarCount]);
// A race time as "m:ss.cc" (minutes, seconds, hundredths); "--" for 0 or less (no time yet).
std::string raceTimeText(double seconds);

// ---- Loading a race ---------------------------------------------------------------------------

// The part of loadRace that needs neither a window nor an audio device: AI path, the three map
// models (without textures), the light table and the physics world with the four cars, in a fresh session. On
// failure nothing is left built and `failedFile` names the file. The headless race runner uses it.
bool loadRaceWorld(int N, std::string& failedFile);
// Destroys what loadRaceWorld built.
void unloadRaceWorld();

// The map file `name` ("map.ms3d", "points/level.ai", ...) of map N.
std::string mapFileName(int N, const char* name);


// A fresh session for a new race: the world of the last one (if any) destroyed, every value at
// its start, the car records' carried values kept.
void startRaceSession();

// Gear band of speed s (map units/s): 1..5, or 0 for s = 0 (which is in no band).
int gearForSpeed(float s);
// Drive force factor of gear 1..5: 140, 120, 100, 80, 60.
float gearForceFactor(int gear);
// Engine speed that rpm follows in `gear` at speed s.
float targetRpmFor(int gear, float s);

// Builds the world with its materials, the four cars at the map's start and the track mesh from
// the loaded collision model. `map` picks the start row (1..20). False when the map has no start
// row. The track comes from `vertices` (x, y, z each) and `triangles` (three indices each).
bool setUpRaceWorld(int map, const float* vertices, int vertexCount, const int32_t* triangles, int triangleCount);
// Hands the collision triangles to the world as its terrain.
void buildTrackMesh(PhysicsWorld* w, const float* vertices, int vertexCount, const int32_t* triangles,
                    int triangleCount);
// Destroys the world; the car records keep their values, their bodies become null.
void destroyRaceWorld();
// One simulation tick: the drivers (the player, then opponents 1, 2, 3), the front-wheel
// headings, and the world advanced by frameFactor x 0.028 engine seconds in four sub-steps.
void raceTick();
// Sets the car's frontWheelHeading from its steerAngle and its body's current rotation: the car's
// forward axis turned by steerAngle about the car's own up axis, positive to the car's left. The
// car controller rolls the front wheels along it.
void updateFrontWheelHeading(RaceCar& car);

// A frame of 65 ms or more (frameFactor 6.5) is too large a step for the simulation.
constexpr float slowFrameLimit = 6.5f;
// What such a frame is simulated as: 30 ms. The drivers lose their line well before the limit
// (at 6.4 the computer laps take twice as long, with a dozen back-outs a race); at 3.0 they
// drive as they do at full speed.
constexpr float slowFrameTick = 3.0f;
// The frame factor a tick, the start countdown and the results clock run with: the frame's own
// below slowFrameLimit, slowFrameTick on slower frames. A machine whose every frame is slow gets
// a race in slow motion instead of one that never moves.
constexpr float tickFrameFactor(float frameFactor) {
    return frameFactor < slowFrameLimit ? frameFactor : slowFrameTick;
}
// The longest tick the car's suspension takes calmly: above 55 ms the springs and dampers, applied
// once per sub-step, overshoot in pitch (stable while h^2 k/I < 4 - 2 h c/I, with the cabin's
// pitch inertia 55.1, springs 17600 and dampers 2400 about the pitch axis: the bound lies between
// frame factors 5.5 and 6), the car bucks, its wheels leave the road and a slide rolls it over.
constexpr float longestStableTick = 5.5f;
// How many ticks a frame's tick factor is simulated in: two halves above longestStableTick.
constexpr int ticksForFrame(float tickFactor) { return tickFactor > longestStableTick ? 2 : 1; }

// The car body: two boxes, four wheel sensors and the shared controller.
void createCarBody(RaceCar& car, PhysicsWorld* w, const Vec3& position);
// The car's forces for one sub-step (suspension, tyres, drive, resistance) and its crash sounds.
void controlCar(RaceCar& car, PhysicsBody* body);

// The player's driver: the car driven by `controls` for one tick.
void drivePlayer(RaceCar& car, const DriverControls& controls, float ff);
void driveOpponent(RaceCar& car, float ff);
void recoverOpponent(RaceCar& car);

// What both drivers work out alike.
// Sets targetRpm for the car's gear at speed s and moves rpm a tenth of the gap towards it.
void followEngineSpeed(RaceCar& car, float speed, float ff);
// Pitch of a car's engine sound at `rpm`: 0.35 at 1000, 0.0002 per rpm, within 0.15..2.5.
float enginePitch(float rpm);
// The engine sound of car slot 0..3 ("en1".."en4").
Sound& engineSound(int slot);
// Whether `velocity` points within a quarter turn of `heading` (seen from above); a zero
// velocity counts as along it.
bool movingAlong(const Vec3& heading, const Vec3& velocity);
// Force that brakes a car moving at `speed` (units/s) towards a stop: `force` against the motion
// from 1 unit/s up, force x sqrt(speed) below, so that the car does not rock. `forward` tells
// whether the car moves along its nose.
float brakingForce(bool forward, float speed, float force);
// Holds a car on the grid during the start countdown: still, straight wheels, a token force.
void holdOnGrid(RaceCar& car);
// The drift meter `level` (0..4) for one tick: up by 0.01 while the rear slides (raw grip under
// 0.4) above 8 units/s, else down by 0.02 while above 0.
void advanceDriftLevel(float& level, const RaceCar& car, float speed, float ff);
// Counts the car's next path point when it is within 15 units (laps, progress, the player's place).
void passPathPoint(RaceCar& car);
void rankCars();

// Pieces of the car controller, per wheel and sub-step.
// Sideways tyre force for a slip speed (units/s): 150 x sqrt(slip) below 1, 150 from 1 up, 0 at 0.
float tyreForceMagnitude(float slipSpeed);
// Drive force at a rear wheel for the car's driveForce at body speed s: falls by 50 per unit/s
// above 25.
float rearWheelDriveForce(float driveForce, float speed);
struct GripFactors {
    float front;     // player's front tyre factor, after frame-time scaling
    float rear;      // player's rear tyre factor, after frame-time scaling
    float rearRaw;   // rear factor before the scaling (skid and drift read it)
};
GripFactors gripFactors(float speed, float steerAngle, float ff);

// Crash sound band for angular momentum a: 0..3 for "cr0".."cr3", -1 for none.
int crashBand(float a);

// ---- Chase camera -----------------------------------------------------------------------------

// Listener pose that the camera wants (also handed to the audio code): position, velocity,
// "at" then "up".
struct ListenerPose {
    Vec3 position;
    Vec3 velocity;
    Vec3 at;
    Vec3 up{0.0f, 1.0f, 0.0f};
};

// Where the camera looks from: written by the chase camera in a race and by the showroom in the
// menus, read by the reflection pass, the sprites, the light selection and the menu sounds. It
// lives for the whole run: the first frame of a race still sees where the last view was, and
// orbitAngle runs on from race to race.
struct CameraView {
    float orbitAngle = 0.0f;          // radians, grows every race frame; circles the car after the finish
    Vec3 spriteEye;                   // sprites turn towards it
    Vec3 cameraPoint;                 // reflection pass and light selection
    Vec3 viewDirection{1.0f, 0.0f, 0.0f};   // unit view direction for the light selection
    Vec3 cameraEye;                   // the view of the current cameraMode: eye and centre, up (0, 1, 0)
    Vec3 cameraCentre;
    Vec3 cameraFollows;               // the car's position the eye was placed from this frame
    ListenerPose listenerPose;        // where the listener stands; the menus keep the last race's
};
extern CameraView cameraView;

// Eases camDir towards camTarget by one frame.
void easeCameraDirection(float ff);
// One race frame of the camera, without the view matrix: target, easing, the camera points,
// cameraEye/cameraCentre for `mode`, the listener and the cars' sounds. The renderer then sets
// the view from cameraEye and cameraCentre.
void runChaseCameraMaths(int mode, float ff);
// Resets what loadRace resets: camTarget (1, 0), camDir (-5.5, -1).
void resetChaseCamera();

// Set by the audio code to place the listener; null (the default) does nothing.
extern void (*placeListener)(const ListenerPose& pose);
