// The race's shared values, the car slots and the car table.
#include "race/race.h"

RaceCar cars[raceCarCount];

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

EmitterControl dustEmitterControl[raceCarCount];
EmitterControl fireEmitterControl[raceCarCount];
EmitterControl smokeEmitterControl[raceCarCount];

PhysicsWorld* world = nullptr;

int32_t lapCount = 4;
int32_t playerPlace = 4;
bool raceFinished = false;
RankEntry ranking[raceCarCount] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};

float playerSpeed = 0.0f;
float hudSpeed = 0.0f;
float engineLoadMix = 0.0f;
float skidLevel = 0.0f;
float driftLevel = 0.0f;
float driftScore = 0.0f;
float aiSkidLevel = 0.0f;
float aiDriftLevel = 0.0f;

float camTarget[2] = {1.0f, 0.0f};
float camDir[2] = {-5.5f, -1.0f};
float orbitAngle = 0.0f;
Vec3 spriteEye;
Vec3 cameraPoint;
Vec3 viewDirection{1.0f, 0.0f, 0.0f};
Vec3 cameraEye;
Vec3 cameraCentre;
ListenerPose listenerPose;
void (*placeListener)(const ListenerPose& pose) = nullptr;
