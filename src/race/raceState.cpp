// The race's shared values, the car slots and the car table.
#include "race/race.h"

// The single live session: startRaceSession replaces it as a whole with a default RaceSession, so
// any field not carried over there returns to its default at each race start.
RaceSession raceSession;
CameraView cameraView;

// power, maxSpeed, suspension, frontAxle, rearAxle
const CarTableRow carTable[carTableRows] = {
    {0.50f, 0.52f, 0.53f, 4.95f, 4.55f},  {0.52f, 0.54f, 0.55f, 5.00f, 4.65f},
    {0.53f, 0.55f, 0.53f, 5.00f, 4.30f},  {0.55f, 0.52f, 0.55f, 5.00f, 4.25f},
    {0.54f, 0.57f, 0.54f, 4.95f, 4.55f},  {0.56f, 0.54f, 0.58f, 5.00f, 4.65f},
    {0.57f, 0.55f, 0.60f, 5.00f, 4.30f},  {0.59f, 0.60f, 0.58f, 5.00f, 4.25f},
    {0.62f, 0.58f, 0.64f, 4.95f, 4.55f},  {0.63f, 0.60f, 0.63f, 5.00f, 4.65f},
    {0.67f, 0.64f, 0.63f, 5.00f, 4.30f},  {0.66f, 0.67f, 0.68f, 5.00f, 4.25f},
    {0.68f, 0.70f, 0.67f, 3.62f, 4.30f},  {0.72f, 0.69f, 0.70f, 4.14f, 4.255f},
    {0.71f, 0.71f, 0.72f, 4.17f, 4.20f},  {0.73f, 0.76f, 0.72f, 4.15f, 4.39f},
    {0.76f, 0.72f, 0.71f, 4.00f, 4.18f},  {0.75f, 0.74f, 0.76f, 4.14f, 4.125f},
};

void (*placeListener)(const ListenerPose& pose) = nullptr;

// Copies the per-car drive state (wheel drop and spin, engine rpm and gears, grip, front-wheel
// heading, cooldown and stuck/reverse timers and flags) from the previous race's car.
// startRaceSession calls this before replacing raceSession, so these values run on across races.
// Body, progress, lap and waypoint keep the fresh defaults until setUpRaceWorld sets them.
void RaceCar::carryFrom(const RaceCar& last) {
    for (int w = 0; w < 4; ++w) {
        wheelDrop[w] = last.wheelDrop[w];
        wheelSpin[w] = last.wheelSpin[w];
    }
    targetRpm = last.targetRpm;
    rpm = last.rpm;
    gear = last.gear;
    nextGear = last.nextGear;
    rearGripRaw = last.rearGripRaw;
    rearGrip = last.rearGrip;
    frontGrip = last.frontGrip;
    frontWheelHeading = last.frontWheelHeading;
    crashCooldown = last.crashCooldown;
    reverseTimer = last.reverseTimer;
    stuckTimer = last.stuckTimer;
    reversing = last.reversing;
    reverseEngaged = last.reverseEngaged;
    brakeHeldLast = last.brakeHeldLast;
}
