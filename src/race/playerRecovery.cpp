// The player's way back on the road after a crash: the R key puts the car upright at the last
// path point it passed, under a short fade, once it is stuck or off its wheels; and the timers
// behind the two hints the interface gives (the key, and how reverse engages).
#include "race/playerRecovery.h"

#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"

#include <algorithm>
#include <cmath>

namespace {

// Seconds of race clock in a frame of frame factor `ff` (1.0 is 10 ms).
float frameSeconds(float ff) { return 0.01f * ff; }

bool raceRuns() { return !raceSession.countdownActive && !raceSession.raceFinished; }

Vec3 pathPoint(int i) { return {aiPath[i].x, aiPath[i].y, aiPath[i].z}; }

// A path point's y is the body's rest height over the road rounded to a whole unit, so the body
// may sit up to half a unit below its rest height there: lifted by this it never starts in the
// road, and drops at most a unit onto its wheels.
constexpr float placeLift = 0.5f;

}  // namespace

bool carOnWheels(const Mat3& rotation) { return rotation.axis(1).y > onWheelsMinUp; }

bool playerRecoveryAllowed(const RaceCar& car, const PlayerRecovery& recovery) {
    if (!car.body || aiPathCount <= 0 || !raceRuns())
        return false;
    const Vec3 v = bodyVelocity(car.body);
    return std::sqrt(dot(v, v)) < recoverySpeedLimit || !carOnWheels(bodyRotation(car.body)) ||
           recovery.pushTime >= noseAgainstWallTime;
}

int lastPassedPathPoint(const RaceCar& car) {
    const int n = aiPathCount;
    if (n <= 0)
        return -1;
    const int next = car.lapWaypoint >= 0 && car.lapWaypoint < n ? car.lapWaypoint : 0;
    return next == 0 ? n - 1 : next - 1;
}

void putCarBackOnRoad(RaceCar& car) {
    const int last = lastPassedPathPoint(car);
    if (!car.body || last < 0)
        return;
    const int next = last + 1 >= aiPathCount ? 0 : last + 1;
    const Vec3 at = pathPoint(last);
    Vec3 ahead = pathPoint(next) - at;
    ahead.y = 0.0f;
    // Two points on one spot give no direction: keep the car's own heading, flattened.
    if (dot(ahead, ahead) < 1e-6f) {
        ahead = bodyRotation(car.body).axis(0);
        ahead.y = 0.0f;
        if (dot(ahead, ahead) < 1e-6f)
            ahead = {1.0f, 0.0f, 0.0f};
    }
    // The car's x forward, y up, z to its right.
    Mat3 upright;
    upright.col[0] = unitVector(ahead);
    upright.col[1] = {0.0f, 1.0f, 0.0f};
    upright.col[2] = cross(upright.col[0], upright.col[1]);
    setBodyRotation(car.body, upright);
    setBodyPosition(car.body, at + Vec3{0.0f, placeLift, 0.0f});
    setBodyVelocity(car.body, {});
    setBodyAngularMomentum(car.body, {});
    car.driveForce = 0.0f;
    car.steerAngle = 0.0f;
    updateFrontWheelHeading(car);
    // The chase camera looks along the new heading at once: the swing happens under the black.
    if (car.index == 0) {
        raceSession.camTarget[0] = raceSession.camDir[0] = upright.col[0].x;
        raceSession.camTarget[1] = raceSession.camDir[1] = upright.col[0].z;
    }
}

void advancePlayerRecovery(const DriverControls& controls, float ff) {
    PlayerRecovery& r = raceSession.playerRecovery;
    RaceCar& car = raceSession.cars[0];
    const float dt = frameSeconds(ff);

    if (car.body && raceRuns()) {
        const Vec3 v = bodyVelocity(car.body);
        const float s = std::sqrt(dot(v, v));
        const Mat3 rotation = bodyRotation(car.body);
        if (controls.throttle && dot(v, rotation.axis(0)) < recoverySpeedLimit)
            r.pushTime += dt;
        else
            r.pushTime = 0.0f;
        const bool stuck = s < recoverySpeedLimit || !carOnWheels(rotation) || r.pushTime >= noseAgainstWallTime;
        r.stuckTime = stuck ? r.stuckTime + dt : 0.0f;
        // The reverse rule's crawl: below 1 unit/s a release of Down engages reverse.
        const bool waitingForReverse = controls.brake && !controls.throttle && !car.reverseEngaged && s < 1.0f;
        r.brakeStillTime = waitingForReverse ? r.brakeStillTime + dt : 0.0f;
    } else {
        r.pushTime = r.stuckTime = r.brakeStillTime = 0.0f;
    }

    const bool pressed = controls.recover && !r.recoverHeldLast;
    r.recoverHeldLast = controls.recover;
    if (pressed && r.fadeTime < 0.0f && playerRecoveryAllowed(car, r)) {
        r.fadeTime = 0.0f;
        r.placed = false;
        return;
    }
    if (r.fadeTime < 0.0f)
        return;
    r.fadeTime += dt;
    if (!r.placed && r.fadeTime >= recoveryFadeTime) {
        r.placed = true;
        // The finish can come while the screen darkens; then the car stays where it is.
        if (car.body && aiPathCount > 0 && raceRuns()) {
            putCarBackOnRoad(car);
            ++r.recoveries;
        }
        r.pushTime = r.stuckTime = r.brakeStillTime = 0.0f;
    }
    if (r.fadeTime >= 2.0f * recoveryFadeTime)
        r.fadeTime = -1.0f;
}

bool recoveryHintDue() {
    const PlayerRecovery& r = raceSession.playerRecovery;
    return r.fadeTime < 0.0f && r.stuckTime >= recoveryHintDelay &&
           playerRecoveryAllowed(raceSession.cars[0], r);
}

bool reverseHintDue() {
    const PlayerRecovery& r = raceSession.playerRecovery;
    return r.fadeTime < 0.0f && r.brakeStillTime >= reverseHintDelay && raceRuns();
}

float recoveryFadeLevel() {
    const float t = raceSession.playerRecovery.fadeTime;
    if (t < 0.0f)
        return 0.0f;
    const float level = t < recoveryFadeTime ? t / recoveryFadeTime : 2.0f - t / recoveryFadeTime;
    return std::clamp(level, 0.0f, 1.0f);
}
