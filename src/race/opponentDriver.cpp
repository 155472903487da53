// The computer drivers: steer at the next path point, hold one of two target speeds, back out of
// walls and get put back on the wheels when stuck.
#include "audio/sound.h"
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float fastTarget = 30.0f;      // units/s on a straight
constexpr float slowTarget = 4.0f;       // units/s when the point lies more than 0.5 rad aside
constexpr float passRadius = 15.0f;      // a path point is reached within this distance

float distance(const Vec3& p, const AiPathPoint& point) {
    const Vec3 d{point.x - p.x, point.y - p.y, point.z - p.z};
    return std::sqrt(dot(d, d));
}

}  // namespace

void recoverOpponent(RaceCar& car) {
    const Vec3 v = bodyVelocity(car.body);
    if (std::sqrt(dot(v, v)) >= 0.2f)
        return;
    setBodyRotation(car.body, car.startRotation);
    setBodyPosition(car.body, bodyPosition(car.body) + Vec3{0.0f, 2.0f, 0.0f});
    car.driveForce = 0.0f;
    ++car.recoveries;
}

void driveOpponent(RaceCar& car, float ff) {
    PhysicsBody* body = car.body;
    const Vec3 fwd = bodyRotation(body).axis(0);
    const Vec3 v = bodyVelocity(body);
    const bool forward = movingAlong(fwd, v);
    car.wheelSpin[0] -= std::fabs(dot(v, fwd)) * (forward ? 1.0f : -1.0f) * 1.09956f * ff;

    const float s = std::sqrt(dot(v, v));
    const Vec3 travel = v / s;   // not a number at rest; headingDifference then gives 0
    const Vec3 p = bodyPosition(body);
    const float power = session.playerPower * 1.3f;

    followEngineSpeed(car, s, ff);
    const float pitch = enginePitch(car.rpm);
    if (car.index >= 0 && car.index < raceCarCount) {
        Sound& engine = engineSound(car.index);
        engine.setGain(std::clamp(pitch * 0.4f, 0.15f, 1.0f));
        engine.setPitch(pitch);
    }

    // A path with no points gives no target: the car brakes to a stop.
    float alpha = 0.0f;
    float target = 0.0f;
    if (aiPathCount > 0) {
        car.aiWaypoint = std::clamp(car.aiWaypoint, 0, aiPathCount - 1);
        const AiPathPoint& point = aiPath[car.aiWaypoint];
        const Vec3 toTarget = unitVector({point.x - p.x, 0.0f, point.z - p.z});
        alpha = headingDifference(travel, toTarget);
        target = std::fabs(alpha) > 0.5f ? slowTarget : fastTarget;
        if (distance(p, point) < passRadius)
            car.aiWaypoint = car.aiWaypoint + 1 >= aiPathCount ? 0 : car.aiWaypoint + 1;
    }

    // Nothing to back out from or recover towards without a path: the car just stays stopped.
    const bool held = raceSession.countdownActive || raceSession.raceFinished || aiPathCount <= 0;
    if (s < 0.3f && !held) {
        car.stuckTimer += 0.01f * ff;
        if (car.stuckTimer > 4.5f) {
            recoverOpponent(car);
            car.stuckTimer = 0.0f;
        }
    } else {
        car.stuckTimer = 0.0f;
    }

    if (s < 1.5f && !car.reversing && !held) {
        car.reverseTimer += 0.01f * ff;
        if (car.reverseTimer > 3.0f) {
            car.reversing = true;
            ++car.backOuts;
        }
    }
    if (s >= 1.5f && !car.reversing)
        car.reverseTimer = 0.0f;

    if (car.reversing) {
        target = -30.0f;
        car.driveForce = -160.0f * power;
        car.reverseTimer -= 0.02f * ff;
        if (car.reverseTimer <= 0.0f) {
            car.reversing = false;
            car.reverseTimer = 0.0f;
        }
    }

    if (s < target && !car.reversing) {
        car.gear = car.nextGear;
        const int band = gearForSpeed(s);
        if (band > 0) {
            car.driveForce = gearForceFactor(band) * power;
            car.nextGear = band;
        }
    }
    if (s >= target && !car.reversing) {
        car.driveForce = brakingForce(forward, s, 120.0f * (session.playerPower * 1.5f + 0.5f));
        raceSession.aiSkidLevel += 0.005f * ff;
    }

    if (alpha > 0.1f) {
        car.steerAngle = std::min(car.steerAngle + 0.02f * ff, 0.7f);
    } else if (alpha < -0.1f) {
        car.steerAngle = std::max(car.steerAngle - 0.02f * ff, -0.7f);
    } else {
        // Within the dead band the angle stays within one step of 0 rather than reaching it.
        if (car.steerAngle > 0.0f)
            car.steerAngle -= 0.02f * ff;
        if (car.steerAngle < 0.0f)
            car.steerAngle += 0.02f * ff;
    }

    if (car.rearGripRaw < 0.75f && s > 5.4f)
        raceSession.aiSkidLevel += 0.005f * ff;
    else
        raceSession.aiSkidLevel -= 0.005f * ff;
    raceSession.aiSkidLevel = std::clamp(raceSession.aiSkidLevel, 0.0f, 1.0f);

    advanceDriftLevel(raceSession.aiDriftLevel, car, s, ff);

    if (car.index >= 0 && car.index < raceCarCount) {
        EmitterControl& dust = raceSession.dustEmitterControl[car.index];
        dust.startLife = raceSession.aiSkidLevel;
        dust.emitting = raceSession.aiSkidLevel > 0.5f;
        EmitterControl& fire = raceSession.fireEmitterControl[car.index];
        const bool fast = s > 17.0f;
        fire.color[0] = fast ? 0.0f : 1.0f;
        fire.color[1] = 1.0f;
        fire.color[2] = fast ? 0.0f : 1.0f;
        fire.startLife = (car.rpm - 1000.0f) * 0.0002f;
        fire.emitting = true;
    }

    if (raceSession.countdownActive)
        holdOnGrid(car);

    if (raceSession.raceFinished) {
        // Coast to a stop with a token brake and straight wheels.
        car.driveForce = brakingForce(forward, s, 1.0f);
        car.steerAngle = 0.0f;
    }

    passPathPoint(car);
}
