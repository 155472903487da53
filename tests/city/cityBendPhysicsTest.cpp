// A car that comes into a rounded corner too fast and meets its barrier slides round it on its
// wheels: the barrier, as the generator builds it for the collision model, neither throws the car
// up nor rolls it onto its side.
#include "bendWorld.h"

#include "../race/raceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct Approach {
    float speed;     // units/s, along the road in
    float offset;    // from the road's middle, towards the outside (negative) or the inside; the car
                     // starts clear of the barrier
    float yaw;       // heading, radians from the road in towards the road out
    float steer;     // wheel angle towards the road out (the opponents' full lock is 0.7)
};

class BendBarrier : public ::testing::TestWithParam<Approach> {};

// Where along the barrier the car's corner first meets it decides which edges of the wall it
// touches, so each approach starts from a row of places along the road in.
TEST_P(BendBarrier, KeepsAFastCarOnItsWheels) {
    const Approach& a = GetParam();
    const BendCorner corner = generatedBendCorner(20, 5);   // map 20 at (-88, 559): up a long street
    ASSERT_FALSE(corner.triangles.empty());
    TestMesh mesh;
    mesh.vertices = corner.vertices;
    mesh.triangles = corner.triangles;
    const Vec3 u{corner.along[0], 0.0f, corner.along[1]}, w{corner.across[0], 0.0f, corner.across[1]};
    const Vec3 heading = u * std::cos(a.yaw) + w * std::sin(a.yaw);
    // Turning towards w is a left turn when w lies to the left of u (the car's right is +z when
    // it faces +x).
    const float leftOfU = u.z * w.x - u.x * w.z;
    for (float back = 4.0f; back <= 10.0f; back += 0.5f) {
        CarWorld world(mesh);
        const Vec3 start = Vec3{corner.corner[0], corner.ground + 0.82f, corner.corner[1]} + u * -back + w * a.offset;
        world.placeCar(start, rotationAboutY(-std::atan2(heading.z, heading.x)));
        setBodyVelocity(world.car.body, heading * a.speed);

        float highest = start.y, lowestUp = 1.0f;
        for (int tick = 0; tick < 90; ++tick) {
            world.car.steerAngle = a.steer * (leftOfU > 0.0f ? 1.0f : -1.0f);
            world.car.driveForce = -150.0f;   // an opponent brakes while its target lies aside
            world.tick(1.67f);
            highest = std::max(highest, bodyPosition(world.car.body).y);
            lowestUp = std::min(lowestUp, bodyRotation(world.car.body).axis(1).y);
        }
        EXPECT_LT(highest - start.y, 0.5f) << "thrown up by the barrier, starting " << back << " before the corner";
        EXPECT_GT(lowestUp, 0.9f) << "rolled over, starting " << back << " before the corner";
    }
}

INSTANTIATE_TEST_SUITE_P(Approaches, BendBarrier,
                         ::testing::Values(Approach{20, -2.5f, 0.09f, 0.7f}, Approach{16, -2.5f, 0.09f, 0.7f},
                                           Approach{24, -5.0f, 0.0f, 0.7f}, Approach{20, -5.0f, 0.2f, 0.3f},
                                           Approach{22, 0.0f, -0.1f, 0.7f}, Approach{18, 2.0f, 0.5f, 0.0f}));

}  // namespace
