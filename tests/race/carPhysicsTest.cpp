// The car on the ground: it settles on its springs, stays on its roof, never passes a wall.
#include "raceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Mat3 upsideDown() {
    Mat3 m;   // half a turn about the car's forward axis
    m.col[1] = {0.0f, -1.0f, 0.0f};
    m.col[2] = {0.0f, 0.0f, -1.0f};
    return m;
}

float springCompression(const RaceCar& car, int wheel) { return readSensor(car.body, wheel).depth; }

}  // namespace

class CarSettling : public ::testing::TestWithParam<float> {};

// Left alone on flat road the car settles within three engine seconds on springs compressed by
// about 0.18 (the softer front a little more) and stays there, apart from the slow forward creep
// that the slightly lowered nose gives.
TEST_P(CarSettling, SettlesOnItsSpringsWithoutLastingBounce) {
    const float ff = GetParam();
    TestMesh mesh;
    mesh.addGround(200.0f, 0.0f);
    CarWorld w(mesh);
    w.placeCar({0.0f, 0.9f, 0.0f});
    w.run(3.0f, ff);

    float heightMin = 1e9f, heightMax = -1e9f, front = 0.0f, rear = 0.0f;
    const int ticks = int(1.0f / (ff * 0.028f));
    for (int i = 0; i < ticks; ++i) {
        w.tick(ff);
        const float y = bodyPosition(w.car.body).y;
        heightMin = std::min(heightMin, y);
        heightMax = std::max(heightMax, y);
        front += springCompression(w.car, 0) + springCompression(w.car, 1);
        rear += springCompression(w.car, 2) + springCompression(w.car, 3);
    }
    front /= 2.0f * ticks;
    rear /= 2.0f * ticks;
    EXPECT_NEAR((front + rear) / 2.0f, 0.18f, 0.03f);
    EXPECT_GT(front, rear);
    EXPECT_LT(heightMax - heightMin, 0.01f) << "the body still bounces";
    const Vec3 v = bodyVelocity(w.car.body);
    EXPECT_LT(std::fabs(v.y), 0.02f);
    EXPECT_LT(std::hypot(v.x, v.z), 0.5f) << "more than the slow creep";
    const Mat3 r = bodyRotation(w.car.body);
    EXPECT_GT(r.axis(1).y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(FrameFactors, CarSettling, ::testing::Values(1.0f, 1.67f, 3.0f));

// A car on its roof sees nothing with its sensors, so nothing turns it back: it stays there,
// even sliding over the ground's triangle edges.
TEST(CarOnRoof, StaysOnItsRoof) {
    TestMesh mesh;
    mesh.addGround(200.0f, 0.0f, 5.0f);
    CarWorld w(mesh);
    w.placeCar({0.0f, 2.0f, 0.0f}, upsideDown());
    setBodyVelocity(w.car.body, {8.0f, 0.0f, 3.0f});
    w.car.driveForce = 100.0f;
    for (int i = 0; i < 400; ++i) {
        w.tick(1.67f);
        ASSERT_TRUE(finite(bodyPosition(w.car.body)));
        ASSERT_LT(bodyRotation(w.car.body).axis(1).y, -0.7f) << "turned over at tick " << i;
        ASSERT_LT(bodyPosition(w.car.body).y, 3.0f) << "thrown up at tick " << i;
    }
    for (int wheel = 0; wheel < 4; ++wheel)
        EXPECT_EQ(w.car.wheelDrop[wheel], 0.9f);
}

class CarIntoWall : public ::testing::TestWithParam<float> {};

// Full speed and full drive into a wall: the boxes never pass through it.
TEST_P(CarIntoWall, NeverPassesThrough) {
    const float ff = GetParam();
    TestMesh mesh;
    mesh.addGround(200.0f, 0.0f);
    mesh.addWallAcrossX(30.0f, -1.0f, 50.0f);
    CarWorld w(mesh);
    w.placeCar({0.0f, 0.82f, 0.0f});
    setBodyVelocity(w.car.body, {26.0f, 0.0f, 0.0f});
    w.car.driveForce = 200.0f;
    for (int i = 0; i < int(4.0f / (ff * 0.028f)); ++i) {
        w.tick(ff);
        const Vec3 p = bodyPosition(w.car.body);
        ASSERT_TRUE(finite(p));
        ASSERT_LT(p.x, 30.0f) << "through the wall at tick " << i;
    }
    EXPECT_GT(bodyPosition(w.car.body).x, 25.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameFactors, CarIntoWall, ::testing::Values(1.0f, 1.67f, 3.0f, 6.4f));

// A driven car on flat road accelerates through the speeds the gearbox expects and tops out near
// 25 units/s, where the drive force runs out.
TEST(CarDriving, DriveForceGivesTopSpeedNearTwentyFive) {
    TestMesh mesh;
    mesh.addGround(1500.0f, 0.0f, 50.0f);
    CarWorld w(mesh);
    w.placeCar({-1400.0f, 0.82f, 0.0f});
    w.run(1.0f, 1.67f);
    float speed = 0.0f;
    for (int i = 0; i < int(60.0f / (1.67f * 0.028f)); ++i) {
        const Vec3 v = bodyVelocity(w.car.body);
        speed = std::sqrt(dot(v, v));
        w.car.driveForce = gearForceFactor(std::max(gearForSpeed(speed), 1)) * 0.5f * 1.3f;
        w.tick(1.67f);
    }
    EXPECT_GT(speed, 23.0f);
    EXPECT_LT(speed, 27.0f);
    EXPECT_LT(std::fabs(bodyPosition(w.car.body).z), 5.0f) << "a straight drive drifted sideways";
}
