// Getting the player's car back on the road: when the key may be used, where the car goes, and the
// two hints the interface gives a stuck player (the key itself, and how to reach reverse).
// Not part of the computer drivers, which keep their own recovery (recoverOpponent).
#pragma once

#include "common/axes.h"

class RaceCar;
struct DriverControls;

// Below this speed (map units/s, 15 km/h on the speedometer) the car counts as stuck: it is the
// opponents' own "nearly still" mark for backing out, and a car rocking against a barrier or
// scraping along one on its side stays under it. Going back on the road from there costs the
// player nothing they had not already lost.
constexpr float recoverySpeedLimit = 1.5f;
// The car's up axis must point within 60 degrees of the world's up for it to be on its wheels.
constexpr float onWheelsMinUp = 0.5f;
// Seconds the throttle must push the nose without moving the car forward (nose against a wall).
constexpr float noseAgainstWallTime = 1.0f;
// Seconds stuck or overturned before the interface offers the key.
constexpr float recoveryHintDelay = 2.0f;
// Seconds of fade to black before the car is put back, and as many back from black.
constexpr float recoveryFadeTime = 0.25f;
// Seconds standing still with Down held, reverse not engaged, before the reverse hint shows.
constexpr float reverseHintDelay = 1.0f;

// What the player's recovery keeps over a race (a fresh value with each race session). Times in
// seconds of race clock (0.01 s per unit of frame factor).
struct PlayerRecovery {
    float stuckTime = 0.0f;        // slow or off the wheels while racing
    float pushTime = 0.0f;         // throttle held, the nose not moving forward
    float brakeStillTime = 0.0f;   // Down held at a standstill, reverse not engaged
    float fadeTime = -1.0f;        // time into the fade; below 0 no fade runs
    bool placed = false;           // the car was put back in this fade (at full black)
    bool recoverHeldLast = false;  // the key was down on the last frame: one press, one recovery
    int recoveries = 0;            // times the car was put back this race
};

// Whether the car stands on its wheels (up axis within 60 degrees of the world's up).
bool carOnWheels(const Mat3& rotation);
// Whether the player may use the key now: the race runs (no countdown, not finished), a path
// exists, and the car is slower than recoverySpeedLimit, off its wheels, or has pushed its nose
// against a wall for noseAgainstWallTime.
bool playerRecoveryAllowed(const RaceCar& car, const PlayerRecovery& recovery);
// The path point the car passed last: the one before its next counting point (the last point of
// the loop before the first pass of the start). -1 without a path.
int lastPassedPathPoint(const RaceCar& car);
// Puts the car upright on the road at its last passed path point, facing the next one, at rest
// (velocities, drive and steering zero). Nothing without a body or a path.
void putCarBackOnRoad(RaceCar& car);

// The update step of a race frame for the player's car (slot 0), after the tick: the stuck and
// hint timers, a press of `controls.recover` starting the fade, and the car put back at full
// black. `ff` is the frame factor the tick ran with.
void advancePlayerRecovery(const DriverControls& controls, float ff);
// What the interface shows, from the state advanced above.
bool recoveryHintDue();
bool reverseHintDue();
// Darkness of the fade, 0 (none) .. 1 (black).
float recoveryFadeLevel();
