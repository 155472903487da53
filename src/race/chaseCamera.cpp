// Chase camera: follows the player's direction of travel, eased, and moves the listener and the
// cars' sounds. The renderer sets the view from cameraEye and cameraCentre.
#include "audio/sound.h"
#include "physics/physics.h"
#include "race/race.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr float wallGap = 0.5f;        // units the eye keeps in front of a wall between it and the car
constexpr float reachEaseOut = 0.06f;  // share of the gap back to the full distance closed per frame at ff 1

// The share of the line from the car to `point` that is free of the terrain, keeping wallGap in
// front of a wall: 1 when the terrain neither crosses the line nor lies within wallGap behind it.
float clearShare(const Vec3& car, const Vec3& point) {
    const Vec3 offset = point - car;
    const float length = vecLength(offset);
    if (!raceSession.world || length <= 0.0f)
        return 1.0f;
    const float probe = length + wallGap;
    const float hit = terrainRayFraction(raceSession.world, car, car + offset * (probe / length));
    return hit < 1.0f ? std::max(0.0f, (hit * probe - wallGap) / length) : 1.0f;
}

// Moves the eye in along its line from the car when the terrain crosses that line, at once, and
// eases it back out when the line is clear again; the sprites' eye and the camera's point (the
// reflection's and the lights' viewpoint) come in with it, the latter further where its own line
// needs it. With nothing in the way (and eased fully out) the points are left exactly as placed.
void keepCameraOutOfWalls(const Vec3& car, float ff) {
    float& reach = raceSession.camReach;
    const float clear = clearShare(car, cameraView.cameraEye);
    if (clear <= reach) {
        reach = clear;
    } else {
        reach += (clear - reach) * std::min(1.0f, reachEaseOut * ff);
        if (clear - reach < 0.002f)
            reach = clear;
    }
    const float pointReach = std::min(reach, clearShare(car, cameraView.cameraPoint));
    if (pointReach < 1.0f)
        cameraView.cameraPoint = car + (cameraView.cameraPoint - car) * pointReach;
    if (reach >= 1.0f)
        return;
    cameraView.cameraEye = car + (cameraView.cameraEye - car) * reach;
    cameraView.spriteEye = car + (cameraView.spriteEye - car) * reach;
}

}  // namespace

void resetChaseCamera() {
    raceSession.camTarget[0] = 1.0f;
    raceSession.camTarget[1] = 0.0f;
    raceSession.camDir[0] = -5.5f;
    raceSession.camDir[1] = -1.0f;
}

void easeCameraDirection(float ff) {
    // Each component closes 1% of its gap per frame at frameFactor 1; a gap of 0.01 or less stays.
    for (int i = 0; i < 2; ++i) {
        const float d = raceSession.camTarget[i] - raceSession.camDir[i];
        if (d > 0.01f)
            raceSession.camDir[i] += 0.01f * std::fabs(d) * ff;
        else if (-d > 0.01f)
            raceSession.camDir[i] -= 0.01f * std::fabs(d) * ff;
    }
}

void runChaseCameraMaths(int mode, float ff) {
    const RaceCar& player = raceSession.cars[0];
    if (!player.body)
        return;
    const Vec3 p = bodyPosition(player.body);
    const Vec3 bodyV = bodyVelocity(player.body);
    Vec3 v = bodyV;

    cameraView.orbitAngle += 0.007f * ff;
    if (raceSession.raceFinished) {
        // After the finish the camera circles the stopped car.
        v.x = 23.0f * std::cos(cameraView.orbitAngle);
        v.z = 23.0f * std::sin(cameraView.orbitAngle);
    }
    const float h = std::sqrt(v.x * v.x + v.z * v.z);
    if (h > 1.0f) {
        const float len = std::sqrt(dot(v, v));
        raceSession.camTarget[0] = v.x / len;
        raceSession.camTarget[1] = v.z / len;
    }
    if (ff < 9.5f)
        easeCameraDirection(ff);

    const float cx = raceSession.camDir[0], cz = raceSession.camDir[1];
    if (mode == 0)
        cameraView.cameraEye = {p.x - 7.0f * cx, p.y + 2.6f, p.z - 7.0f * cz};
    else
        cameraView.cameraEye = {p.x - 8.0f * cx, p.y + 2.2f, p.z - 8.0f * cz};
    cameraView.cameraCentre = {p.x + 30.0f * cx, p.y - 1.0f, p.z + 30.0f * cz};

    cameraView.spriteEye = {p.x - 6.5f * cx, p.y + 2.0f, p.z - 6.5f * cz};
    cameraView.cameraPoint = {p.x - 8.0f * cx, p.y + 2.2f, p.z - 8.0f * cz};
    cameraView.viewDirection = unitVector({38.0f * cx, -3.2f, 38.0f * cz});
    cameraView.cameraFollows = p;
    keepCameraOutOfWalls(p, ff);

    cameraView.listenerPose.position = {p.x - 12.0f * cx, p.y + 5.0f, p.z - 12.0f * cz};
    cameraView.listenerPose.velocity = clampLength(bodyV, 25.0f);
    cameraView.listenerPose.at = unitVector({27.0f * cx, -5.0f, 27.0f * cz});
    cameraView.listenerPose.up = {0.0f, 1.0f, 0.0f};
    if (placeListener)
        placeListener(cameraView.listenerPose);

    for (int k = 0; k < raceCarCount; ++k) {
        if (!raceSession.cars[k].body)
            continue;
        const Vec3 cp = bodyPosition(raceSession.cars[k].body);
        const Vec3 cv = clampLength(bodyVelocity(raceSession.cars[k].body), 25.0f);
        if (k == 0)
            for (Sound* sound : {&soundEnginePass, &soundGear, &soundNitro, &soundWind})
                sound->setPositionVelocity(cp.x, cp.y, cp.z, cv.x, cv.y, cv.z);
        engineSound(k).setPositionVelocity(cp.x, cp.y, cp.z, cv.x, cv.y, cv.z);
    }
}
