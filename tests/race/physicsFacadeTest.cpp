// The physics facade: sub-step forces, sensors, mass properties and the setters the drivers use.
#include "physics/physics.h"
#include "raceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FreeBody : ::testing::Test {
    void SetUp() override {
        physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, 0.0f, 0.0f});
        body = createRigidBody(physics);
        addBoxGeometry(body, {2.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f});
        setInertiaTensor(body, boxInertiaTensor({2.0f, 1.0f, 1.0f}, 100.0f));
        setMass(body, 100.0f);
    }
    void TearDown() override { destroyPhysicsWorld(physics); }
    PhysicsWorld* physics = nullptr;
    PhysicsBody* body = nullptr;
};

int controllerCalls = 0;
void pushController(PhysicsBody* b, void*) {
    ++controllerCalls;
    setControllerForce(b, {100.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
}
void spinController(PhysicsBody* b, void*) { setControllerForce(b, {}, {0.0f, 50.0f, 0.0f}); }

}  // namespace

// A force set by the controller acts for its own sub-step only: four sub-steps of 100 on mass 100
// over 0.4 s change the velocity by exactly 0.4, not by a multiple of it.
TEST_F(FreeBody, ControllerForceActsOncePerSubStep) {
    controllerCalls = 0;
    setController(body, pushController);
    advance(physics, 0.4f, 4);
    EXPECT_EQ(controllerCalls, 4);
    EXPECT_NEAR(bodyVelocity(body).x, 0.4f, 1e-5f);
    EXPECT_NEAR(bodyPosition(body).x, 100.0f / 100.0f * 0.1f * 0.1f * (1 + 2 + 3 + 4), 1e-4f);
}

TEST(PhysicsWorldTest, GravityOverSubStepsIsExact) {
    PhysicsWorld* physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, -8.0f, 0.0f});
    PhysicsBody* body = createRigidBody(physics);
    addBoxGeometry(body, {1.0f, 1.0f, 1.0f}, {});
    setMass(body, 100.0f);
    advance(physics, 0.2f, 4);
    EXPECT_NEAR(bodyVelocity(body).y, -1.6f, 1e-5f);
    destroyPhysicsWorld(physics);
}

// A body added without mass would stay static; the mass makes it fall.
TEST(PhysicsWorldTest, BodyMovesOnlyOnceItHasMass) {
    PhysicsWorld* physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, -8.0f, 0.0f});
    PhysicsBody* body = createRigidBody(physics);
    addBoxGeometry(body, {1.0f, 1.0f, 1.0f}, {});
    advance(physics, 0.2f, 4);
    EXPECT_EQ(bodyPosition(body).y, 0.0f);
    setMass(body, 10.0f);
    advance(physics, 0.2f, 4);
    EXPECT_LT(bodyVelocity(body).y, -1.0f);
    destroyPhysicsWorld(physics);
}

TEST(PhysicsWorldTest, CabinBoxInertia) {
    const Vec3 i = boxInertiaTensor({2.5f, 0.6f, 2.6f}, 100.0f);
    EXPECT_NEAR(i.x, 59.33f, 0.01f);
    EXPECT_NEAR(i.y, 108.42f, 0.01f);
    EXPECT_NEAR(i.z, 55.08f, 0.01f);
}

// Angular momentum is R·I·Rᵀ·ω with the explicit inertia, and its setter is the inverse, also on
// a turned body; a torque changes it by torque × time.
TEST_F(FreeBody, AngularMomentumRoundTripAndTorque) {
    setBodyRotation(body, rotationAboutY(0.7f));
    const Vec3 l{30.0f, -20.0f, 45.0f};
    setBodyAngularMomentum(body, l);
    const Vec3 back = bodyAngularMomentum(body);
    EXPECT_NEAR(back.x, l.x, 1e-3f);
    EXPECT_NEAR(back.y, l.y, 1e-3f);
    EXPECT_NEAR(back.z, l.z, 1e-3f);

    setBodyAngularMomentum(body, {});
    setBodyRotation(body, Mat3{});
    setController(body, spinController);
    advance(physics, 0.04f, 4);
    EXPECT_NEAR(bodyAngularMomentum(body).y, 50.0f * 0.04f, 1e-3f);
}

TEST_F(FreeBody, VelocityAtPointAddsTheSpin) {
    setBodyVelocity(body, {1.0f, 0.0f, 0.0f});
    setBodyAngularMomentum(body, {0.0f, boxInertiaTensor({2.0f, 1.0f, 1.0f}, 100.0f).y * 2.0f, 0.0f});
    // ω = (0, 2, 0); the point (0, 0, 1) moves at ω × r = (2, 0, 0) on top of the body's velocity.
    const Vec3 v = velocityAtPoint(body, {0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(v.x, 3.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

// Sensors: depth is the part of the line beyond the contact, the normal faces the line's start,
// other bodies are seen, the sensor's own body never.
TEST(PhysicsSensorTest, DepthNormalAndContactOnTerrainAndBodies) {
    TestMesh mesh;
    mesh.addGround(50.0f, 0.0f);
    PhysicsWorld* physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, 0.0f, 0.0f});
    setTerrainMesh(physics, mesh.vertices.data(), mesh.vertexCount(), mesh.triangles.data(), mesh.triangleCount());
    PhysicsBody* probe = createRigidBody(physics);
    addBoxGeometry(probe, {1.0f, 1.0f, 1.0f}, {});   // the sensor starts inside its own box
    const int down = addLineSensor(probe, {0.0f, 0.0f, 0.0f}, {0.0f, -2.0f, 0.0f});
    const int side = addLineSensor(probe, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f});
    setMass(probe, 1.0f);
    setBodyPosition(probe, {3.0f, 1.5f, 3.0f});

    SensorReading r = readSensor(probe, down);
    EXPECT_NEAR(r.depth, 0.5f, 1e-4f);
    EXPECT_NEAR(r.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(r.contactPoint.x, 3.0f, 1e-4f);
    EXPECT_NEAR(r.contactPoint.y, 0.0f, 1e-4f);
    EXPECT_EQ(readSensor(probe, side).depth, 0.0f);
    EXPECT_EQ(sensorLineUnit(probe, down).y, -1.0f);

    PhysicsBody* other = createRigidBody(physics);
    addBoxGeometry(other, {2.0f, 2.0f, 2.0f}, {});
    setMass(other, 1.0f);
    setBodyPosition(other, {3.0f, 1.5f, 6.0f});   // its near face at z = 5: 2 of the 4 units in
    r = readSensor(probe, side);
    EXPECT_NEAR(r.depth, 2.0f, 0.05f);
    EXPECT_NEAR(r.normal.z, -1.0f, 1e-3f);

    // Seen from a turned body the line turns with it.
    setBodyRotation(probe, rotationAboutY(3.14159265f));
    EXPECT_EQ(readSensor(probe, side).depth, 0.0f);
    destroyPhysicsWorld(physics);
}

TEST(PhysicsSensorTest, TerrainDropsTrianglesWithBadIndices) {
    const float vertices[] = {0, 0, 0, 1, 0, 0, 0, 0, 1};
    const int32_t triangles[] = {0, 1, 2, 0, 1, 7, -1, 1, 2};
    PhysicsWorld* physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, -8.0f, 0.0f});
    setTerrainMesh(physics, vertices, 3, triangles, 3);
    EXPECT_EQ(terrainTriangleCount(physics), 1);
    setTerrainMesh(physics, vertices, 3, triangles, 0);
    EXPECT_EQ(terrainTriangleCount(physics), 0);
    destroyPhysicsWorld(physics);
}

// The terrain ray: the share of the line before the terrain, from either side of a wall, with
// a body standing in the way unseen; 1 when the terrain is not crossed or there is none.
TEST(PhysicsTerrainRayTest, SeesTheTerrainAloneFromEitherSide) {
    PhysicsWorld* physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(terrainRayFraction(physics, {0.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 0.0f}), 1.0f);   // no terrain yet
    TestMesh mesh;
    mesh.addGround(50.0f, 0.0f);
    mesh.addWallAcrossX(8.0f, 0.0f, 20.0f);
    setTerrainMesh(physics, mesh.vertices.data(), mesh.vertexCount(), mesh.triangles.data(), mesh.triangleCount());
    PhysicsBody* box = createRigidBody(physics);
    addBoxGeometry(box, {2.0f, 2.0f, 2.0f}, {});
    setMass(box, 1.0f);
    setBodyPosition(box, {4.0f, 1.0f, 0.0f});   // across the line, before the wall

    EXPECT_NEAR(terrainRayFraction(physics, {0.0f, 1.0f, 0.0f}, {10.0f, 1.0f, 0.0f}), 0.8f, 1e-4f);
    EXPECT_NEAR(terrainRayFraction(physics, {10.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}), 0.2f, 1e-4f);   // the back face
    EXPECT_NEAR(terrainRayFraction(physics, {0.0f, 4.0f, 0.0f}, {0.0f, -4.0f, 0.0f}), 0.5f, 1e-4f);   // the ground
    EXPECT_EQ(terrainRayFraction(physics, {0.0f, 1.0f, 0.0f}, {7.0f, 1.0f, 0.0f}), 1.0f);     // stops short of the wall
    EXPECT_EQ(terrainRayFraction(physics, {0.0f, 7.0f, 0.0f}, {10.0f, 7.0f, 0.0f}), 1.0f);    // over it
    EXPECT_EQ(terrainRayFraction(physics, {1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}), 1.0f);     // no line at all
    destroyPhysicsWorld(physics);
}
