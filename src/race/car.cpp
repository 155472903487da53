// The car body and its controller: springs, dampers, tyre forces, drive and resistance, computed
// on every physics sub-step. The controller does not know who drives the car.
#include "audio/sound.h"
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/race.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float carMass = 100.0f;
constexpr Vec3 mainBoxSize{6.0f, 1.0f, 2.6f};
constexpr Vec3 mainBoxOffset{0.0f, 0.3f, 0.0f};
constexpr Vec3 cabinBoxSize{2.5f, 0.6f, 2.6f};
constexpr Vec3 cabinBoxOffset{-0.6f, 1.1f, 0.0f};
constexpr Vec3 sensorLine{0.0f, -1.0f, 0.0f};   // one unit straight down from each mount

constexpr float frontSpringRate = 1000.0f;   // force per unit of compression
constexpr float rearSpringRate = 1200.0f;
constexpr float damperRate = 150.0f;          // force per unit/s along the sensor line
constexpr float tyreForce = 150.0f;           // sideways grip at a slip speed of 1 unit/s or more
constexpr float driveLimitSpeed = 25.0f;      // above it the drive force falls by 50 per unit/s

void carController(PhysicsBody* body, void* data) { controlCar(*static_cast<RaceCar*>(data), body); }

Sound* const crashSounds[4] = {&soundCrash0, &soundCrash1, &soundCrash2, &soundCrash3};

}  // namespace

float tyreForceMagnitude(float slipSpeed) {
    if (slipSpeed >= 1.0f)
        return tyreForce;
    if (slipSpeed > 0.0f)
        return tyreForce * std::sqrt(slipSpeed);
    return 0.0f;
}

float rearWheelDriveForce(float driveForce, float speed) {
    return speed > driveLimitSpeed ? driveForce - (speed - driveLimitSpeed) * 50.0f : driveForce;
}

GripFactors gripFactors(float speed, float steerAngle, float ff) {
    const float g = 1.0f - 0.18f * 2.0f * std::sqrt(speed) * std::fabs(steerAngle);
    GripFactors grip{std::max(g, 0.6f), std::max(g, 0.35f), 0.0f};
    grip.rearRaw = grip.rear;
    // Longer frames take bigger steps; the grip is lowered to keep the slide the same.
    const float q = ff > 1.0f ? std::min(0.05f * ff, 0.25f) : 0.0f;
    grip.front /= 1.0f + q;
    grip.rear /= 1.0f + q;
    return grip;
}

int crashBand(float a) {
    if (a > 600.0f && a <= 1100.0f)
        return 0;
    if (a > 1100.0f && a <= 1400.0f)
        return 1;
    if (a > 1400.0f && a <= 2000.0f)
        return 2;
    if (a > 2000.0f && a <= 30000.0f)
        return 3;
    return -1;
}

void createCarBody(RaceCar& car, PhysicsWorld* w, const Vec3& position) {
    PhysicsBody* body = createRigidBody(w);
    if (!body)
        return;
    addBoxGeometry(body, mainBoxSize, mainBoxOffset, 0);
    addBoxGeometry(body, cabinBoxSize, cabinBoxOffset, 0);
    for (const Vec3& mount : wheelMounts)
        addLineSensor(body, mount, sensorLine);
    setController(body, carController);
    // The inertia of the cabin box alone, as the car has always had it: about (59.3, 108.4, 55.1).
    setInertiaTensor(body, boxInertiaTensor(cabinBoxSize, carMass));
    setMass(body, carMass);
    setUserData(body, &car);
    car.body = body;
    setBodyPosition(body, position);
    car.nitro = 100.0f;
}

void controlCar(RaceCar& car, PhysicsBody* body) {
    const float ff = frameClock.frameFactor;
    const Mat3 r = bodyRotation(body);
    const Vec3 position = bodyPosition(body);
    const Vec3 forward = r.axis(0);
    Vec3 force, torque;

    const int sensors = std::min(sensorCount(body), 4);
    for (int w = 0; w < sensors; ++w) {
        const float k = w < 2 ? frontSpringRate : rearSpringRate;
        const SensorReading sensor = readSensor(body, w);
        const float d = sensor.depth;
        car.wheelDrop[w] = std::clamp(1.0f - d, 0.7f, 0.9f);

        // Wheel spin, for drawing only; it turns whether or not the wheel touches the ground.
        const Vec3 rolling = w < 2 ? car.frontWheelHeading : forward;
        {
            const Vec3 end = r * (wheelMounts[w] - Vec3{0.0f, 1.0f, 0.0f});
            const Vec3 v = velocityAtPoint(body, end);
            const float sign = movingAlong(rolling, v) ? 1.0f : -1.0f;
            car.wheelSpin[w] -= std::fabs(dot(v, rolling)) * sign * 0.785398f * ff;
        }
        if (d == 0.0f)
            continue;

        // Suspension: spring and damper along the sensor line, at the mount.
        const Vec3 n = sensor.normal;
        const Vec3 e = r * sensorLineUnit(body, w);
        const Vec3 mount = transformPoint(body, sensorLinePosition(body, w));
        const Vec3 rm = mount - position;
        const float cosTheta = -dot(e, n);
        const Vec3 spring = e * (-k * d * cosTheta);
        force += spring;
        torque += cross(rm, spring);
        const float vm = dot(e, velocityAtPoint(body, rm));
        const Vec3 damper = e * (-vm * damperRate);
        force += damper;
        torque += cross(rm, damper);

        // Tyre: push against the contact point's sliding across the rolling direction.
        const Vec3 rc = sensor.contactPoint - position;
        Vec3 slip = velocityAtPoint(body, rc);
        slip -= n * dot(slip, n);
        slip -= rolling * dot(slip, rolling);
        Vec3 tyre = unitVector(slip) * -tyreForceMagnitude(vecLength(slip));
        tyre.y = 0.0f;

        // Grip factors; steering at speed also bleeds the drive force, once per touching wheel.
        const float s = std::sqrt(dot(bodyVelocity(body), bodyVelocity(body)));
        if (car.driveForce > 1.0f)
            car.driveForce = std::max(0.0f, car.driveForce - std::fabs(s * s * car.steerAngle) * 0.005f * ff);
        const GripFactors grip = gripFactors(s, car.steerAngle, ff);
        car.frontGrip = grip.front;
        car.rearGrip = grip.rear;
        car.rearGripRaw = grip.rearRaw;

        if (car.index == 0)
            tyre *= w < 2 ? car.frontGrip : car.rearGrip;
        force += tyre;
        torque += cross(rc, tyre);

        // Drive at the rear wheels' contact points, along the car's axis.
        if (w >= 2) {
            const Vec3 drive = unitVector(forward) * rearWheelDriveForce(car.driveForce, s);
            force += drive;
            torque += cross(rc, drive);
        }
    }

    // Air drag and rolling resistance; a crawling car is brought to rest instead.
    const Vec3 v = bodyVelocity(body);
    const float s = std::sqrt(dot(v, v));
    const Vec3 vHat = unitVector(v);
    if (s >= 1.0f) {
        force += vHat * (-0.05f * s * s);
        force += vHat * (-1.5f * s);
    } else {
        force += vHat * (-100.0f * s * s);
    }
    setControllerForce(body, force, torque);

    if (car.index == 0) {
        const Vec3 l = bodyAngularMomentum(body);
        const int band = crashBand(std::sqrt(dot(l, l)));
        if (car.crashCooldown > 1.0f && band >= 0) {
            car.crashCooldown = 0.0f;
            const Vec3 sv = clampLength(v, 25.0f);
            Sound& sound = *crashSounds[band];
            sound.setPositionVelocity(position.x, position.y, position.z, sv.x, sv.y, sv.z);
            if (gameOptions.soundOn)
                sound.play();
        }
    }
    car.crashCooldown += 0.01f * ff;
}
