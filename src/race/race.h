// Race simulation: the cars, the physics world of a race, the drivers, laps and places, and the
// chase camera's points that the renderer and the light selection read.
#pragma once

#include "common/axes.h"

#include <cstdint>

struct PhysicsWorld;
struct PhysicsBody;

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
    bool reverseEngaged = false;   // player: the next Down drives backward
    bool brakeHeldLast = false;    // player: Down was held on the last pedal tick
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
};

constexpr int raceCarCount = 4;
// The four car slots; they exist for the whole run (index -1 and nitro 100 at program start).
extern RaceCar cars[raceCarCount];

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
extern EmitterControl dustEmitterControl[raceCarCount];
extern EmitterControl fireEmitterControl[raceCarCount];
extern EmitterControl smokeEmitterControl[raceCarCount];

// ---- The race ---------------------------------------------------------------------------------

// Built by setUpRaceWorld, destroyed by unloadRace.
extern PhysicsWorld* world;

extern int32_t lapCount;          // laps of a race: 4
extern int32_t playerPlace;       // 1..4
extern bool raceFinished;         // the player has completed the last lap
struct RankEntry {
    int32_t car;
    int32_t progress;
};
extern RankEntry ranking[raceCarCount];   // the cars by progress, rebuilt every race frame

// The player's driving values.
extern float playerSpeed;         // length of the player body's velocity this tick, map units/s
extern float hudSpeed;            // the same with the small-value cut; x 10.5 is km/h
extern float engineLoadMix;       // 0..1: "en1" gain; "en_pass" gets 1 - this
extern float skidLevel;           // 0..1 tyre screech
extern float driftLevel;          // 0..4
extern float driftScore;          // running drift score ("Drift +%2i"); 0 when no drift runs
// Shared by the three opponents.
extern float aiSkidLevel;         // 0..1
extern float aiDriftLevel;        // 0..4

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

// The car body: two boxes, four wheel sensors and the shared controller.
void createCarBody(RaceCar& car, PhysicsWorld* w, const Vec3& position);
// The car's forces for one sub-step (suspension, tyres, drive, resistance) and its crash sounds.
void controlCar(RaceCar& car, PhysicsBody* body);

void drivePlayer(RaceCar& car, float ff);
void driveOpponent(RaceCar& car, float ff);
void recoverOpponent(RaceCar& car);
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

extern float camTarget[2];        // (x, z) the direction the camera wants; (1, 0) at load
extern float camDir[2];           // (x, z) eased towards camTarget, not normalised; (-5.5, -1) at load
extern float orbitAngle;          // radians, grows every race frame; circles the car after the finish
extern Vec3 spriteEye;            // sprites turn towards it
extern Vec3 cameraPoint;          // reflection pass and light selection
extern Vec3 viewDirection;        // unit view direction for the light selection
extern Vec3 cameraEye;            // the view of the current cameraMode: eye and centre, up (0, 1, 0)
extern Vec3 cameraCentre;

// Eases camDir towards camTarget by one frame.
void easeCameraDirection(float ff);
// One race frame of the camera, without the view matrix: target, easing, the camera points,
// cameraEye/cameraCentre for `mode`, the listener and the cars' sounds. The renderer then sets
// the view from cameraEye and cameraCentre.
void runChaseCameraMaths(int mode, float ff);
// Resets what loadRace resets: camTarget (1, 0), camDir (-5.5, -1).
void resetChaseCamera();

// Listener pose that the camera wants (also handed to the audio code): position, velocity,
// "at" then "up".
struct ListenerPose {
    Vec3 position;
    Vec3 velocity;
    Vec3 at;
    Vec3 up{0.0f, 1.0f, 0.0f};
};
extern ListenerPose listenerPose;
// Set by the audio code to place the listener; null (the default) does nothing.
extern void (*placeListener)(const ListenerPose& pose);
