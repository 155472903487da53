// The physics world of a race: materials, the four cars at the start, the track mesh, and the
// simulation tick.
#include "audio/sound.h"
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/race.h"
#include "race/startPositions.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr Vec3 gravity{0.0f, -8.0f, 0.0f};
constexpr float engineTimePerFrame = 0.028f;   // engine seconds per unit of frameFactor
constexpr int subSteps = 4;

void startLooping(Sound& sound) {
    if (!sound.isPlaying())
        sound.play();
    sound.setGain(0.0f);
}

// Four different car types: slot 0 is the player's, each other slot draws until it differs
// from every slot before it.
int drawCarType(int slot) {
    for (;;) {
        const int type = std::rand() % 12;
        bool taken = false;
        for (int k = 0; k < slot; ++k)
            taken = taken || raceSession.cars[k].carType == type;
        if (!taken)
            return type;
    }
}

}  // namespace

void buildTrackMesh(PhysicsWorld* w, const float* vertices, int vertexCount, const int32_t* triangles,
                    int triangleCount) {
    // Every triangle is material 0: no engine friction on the road, all grip is the tyre model's.
    setTerrainMesh(w, vertices, vertexCount, triangles, triangleCount, nullptr);
}

bool setUpRaceWorld(int map, const float* vertices, int vertexCount, const int32_t* triangles, int triangleCount) {
    Vec3 start;
    if (!startPosition(map, start.x, start.y, start.z))
        return false;
    destroyRaceWorld();
    raceSession.world = createPhysicsWorld(PhysicsSizeInfo{}, gravity);
    for (int m = 0; m <= 4; ++m)
        setMaterial(raceSession.world, m, 0.0f, 0.1f);
    setMaterial(raceSession.world, 7, 1.0f, 0.1f);
    setMaterial(raceSession.world, 8, 0.5f, 0.1f);
    setMaterial(raceSession.world, 9, 0.5f, 0.1f);

    for (int k = 0; k < raceCarCount; ++k) {
        RaceCar& car = raceSession.cars[k];
        car.carType = k == 0 ? session.playerCar : drawCarType(k);
        car.index = k;
        createCarBody(car, raceSession.world, start);
        start.z += startCarSpacing;
        car.startRotation = bodyRotation(car.body);
        car.aiWaypoint = 0;
        car.progress = 0;
        car.lapWaypoint = 0;
        car.lap = 0;
        car.driveForce = 0.0f;
        car.steerAngle = 0.0f;
        car.recoveries = 0;
        car.backOuts = 0;
        if (gameOptions.soundOn) {
            Sound& engine = engineSound(k);
            engine.play();
            engine.setGain(0.0f);
            if (k == 0) {
                soundEnginePass.play();
                soundEnginePass.setGain(0.0f);
            }
            startLooping(soundSkid);
            startLooping(soundWind);
        }
    }
    buildTrackMesh(raceSession.world, vertices, vertexCount, triangles, triangleCount);
    return true;
}

void destroyRaceWorld() {
    destroyPhysicsWorld(raceSession.world);
    raceSession.world = nullptr;
    for (RaceCar& car : raceSession.cars)
        car.body = nullptr;
}

void updateFrontWheelHeading(RaceCar& car) {
    // The first axis of body x rotate-about-y(steerAngle): the car's z points to its right, so a
    // positive angle turns the wheels towards -z.
    const Mat3 r = bodyRotation(car.body);
    car.frontWheelHeading = r * Vec3{std::cos(car.steerAngle), 0.0f, -std::sin(car.steerAngle)};
}

void raceTick() {
    if (!raceSession.world || !raceSession.cars[0].body)
        return;
    drivePlayer(raceSession.cars[0], raceSession.playerControls, frameClock.frameFactor);
    for (int k = 1; k < raceCarCount; ++k)
        driveOpponent(raceSession.cars[k], frameClock.frameFactor);
    for (RaceCar& car : raceSession.cars)
        updateFrontWheelHeading(car);
    advance(raceSession.world, frameClock.frameFactor * engineTimePerFrame, subSteps);
}
