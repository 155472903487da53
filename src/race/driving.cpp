// What the player's driver and the computer drivers have in common: the player's controls from
// the keys, the engine's rpm, pitch and sound per car slot, the moving-forward test, braking to a
// stop, the countdown hold and the drift meter.
#include "audio/sound.h"
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/race.h"

#include <algorithm>
#include <cmath>

namespace {

Sound* const engineSounds[raceCarCount] = {&soundEngine1, &soundEngine2, &soundEngine3, &soundEngine4};

}  // namespace

DriverControls controlsFromKeys(const bool keys[256], const bool* pressed) {
    DriverControls controls;
    controls.throttle = keys[VK_UP];
    controls.brake = keys[VK_DOWN];
    controls.left = keys[VK_LEFT];
    controls.right = keys[VK_RIGHT];
    controls.nitro = keys[VK_SPACE];
    controls.recover = keys['R'] || (pressed && pressed['R']);
    return controls;
}

void followEngineSpeed(RaceCar& car, float speed, float ff) {
    car.targetRpm = targetRpmFor(car.gear, speed);
    if (car.rpm < car.targetRpm)
        car.rpm += std::fabs(car.targetRpm - car.rpm) * 0.1f * ff;
    if (car.rpm > car.targetRpm)
        car.rpm -= std::fabs(car.targetRpm - car.rpm) * 0.1f * ff;
}

float enginePitch(float rpm) { return std::clamp((rpm - 1000.0f) * 0.0002f + 0.35f, 0.15f, 2.5f); }

Sound& engineSound(int slot) { return *engineSounds[slot]; }

bool movingAlong(const Vec3& heading, const Vec3& velocity) {
    return std::fabs(headingDifference(heading, velocity)) < 1.5708f;
}

float brakingForce(bool forward, float speed, float force) {
    const float f = speed >= 1.0f ? force : force * std::sqrt(speed);
    return forward ? -f : f;
}

void holdOnGrid(RaceCar& car) {
    car.driveForce = 0.01f;
    car.steerAngle = 0.0f;
    setBodyVelocity(car.body, {});
    setBodyAngularMomentum(car.body, {});
}

void advanceDriftLevel(float& level, const RaceCar& car, float speed, float ff) {
    if (car.rearGripRaw < 0.4f && speed > 8.0f) {
        if (level < 4.0f)
            level += 0.01f * ff;
    } else if (level > 0.0f) {
        level -= 0.02f * ff;
    }
}
