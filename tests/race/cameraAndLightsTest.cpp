// The chase camera's easing and placement, and the choice of the four street lights.
#include "race/race.h"
#include "race/streetLights.h"
#include "raceTestSupport.h"
#include "shell/raceLoading.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct EaseCase {
    const char* name;
    float dir, target, ff;
    float expected;
};
class CameraEasing : public ::testing::TestWithParam<EaseCase> {};

TEST_P(CameraEasing, ClosesAShareOfTheGapPerFrame) {
    const EaseCase& c = GetParam();
    raceSession.camDir[0] = c.dir;
    raceSession.camTarget[0] = c.target;
    raceSession.camDir[1] = raceSession.camTarget[1] = 0.0f;
    easeCameraDirection(c.ff);
    EXPECT_NEAR(raceSession.camDir[0], c.expected, 1e-6f);
    EXPECT_EQ(raceSession.camDir[1], 0.0f);
}
INSTANTIATE_TEST_SUITE_P(
    Examples, CameraEasing,
    ::testing::Values(EaseCase{"onePercentUp", 0.0f, 1.0f, 1.0f, 0.01f},
                      EaseCase{"fromTheRaceStart", -5.5f, 1.0f, 1.0f, -5.5f + 0.065f},
                      EaseCase{"scaledByFrame", 1.0f, -1.0f, 2.0f, 1.0f - 0.04f},
                      EaseCase{"smallGapStays", 0.995f, 1.0f, 1.0f, 0.995f},
                      EaseCase{"gapOfOneHundredthStays", 0.99f, 1.0f, 1.0f, 0.99f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Driving along +z: the target turns to (0, 1) and, eased there, the eye sits 7 behind the car.
TEST(ChaseCamera, FollowsTheDirectionOfTravel) {
    TestMesh mesh;
    mesh.addGround(100.0f, 0.0f);
    CarWorld w(mesh, 0);
    w.placeCar({0.0f, 0.82f, 0.0f});
    raceSession.cars[0].body = w.car.body;
    raceSession.raceFinished = false;
    resetChaseCamera();
    setBodyVelocity(w.car.body, {0.0f, 0.0f, 10.0f});
    for (int i = 0; i < 2000; ++i)
        runChaseCameraMaths(0, 1.0f);
    EXPECT_NEAR(raceSession.camTarget[0], 0.0f, 1e-5f);
    EXPECT_NEAR(raceSession.camTarget[1], 1.0f, 1e-5f);
    const Vec3 p = bodyPosition(w.car.body);
    EXPECT_NEAR(cameraView.cameraEye.z, p.z - 7.0f, 0.08f);
    EXPECT_NEAR(cameraView.cameraEye.y, p.y + 2.6f, 1e-4f);
    EXPECT_NEAR(cameraView.cameraPoint.z, p.z - 8.0f, 0.09f);
    EXPECT_NEAR(cameraView.viewDirection.z, 38.0f / std::sqrt(38.0f * 38.0f + 3.2f * 3.2f), 1e-2f);
    // Camera mode 1 at once, without easing.
    runChaseCameraMaths(1, 1.0f);
    EXPECT_NEAR(cameraView.cameraEye.y, p.y + 2.2f, 1e-4f);

    // A car at rest keeps the last target; a frame of 9.5 or more freezes the easing.
    setBodyVelocity(w.car.body, {});
    raceSession.camDir[0] = 0.5f;
    runChaseCameraMaths(0, 9.5f);
    EXPECT_EQ(raceSession.camDir[0], 0.5f);
    EXPECT_NEAR(raceSession.camTarget[1], 1.0f, 1e-5f);
    raceSession.cars[0].body = nullptr;
}

// A wall behind the car: the eye comes in at once to just in front of it, on the line from the car,
// then, the wall gone from the line, eases back out over some frames to exactly the free placement.
TEST(ChaseCamera, StaysInFrontOfAWallBehindTheCar) {
    TestMesh mesh;
    mesh.addGround(100.0f, 0.0f);
    mesh.addWallAcrossX(-4.0f, 0.0f, 10.0f);   // 4 units behind a car at x = 0 driving along +x
    CarWorld w(mesh, 0);
    w.placeCar({0.0f, 0.82f, 0.0f});
    raceSession.cars[0].body = w.car.body;
    raceSession.world = w.physics;
    raceSession.raceFinished = false;
    raceSession.camReach = 1.0f;
    raceSession.camTarget[0] = raceSession.camDir[0] = 1.0f;
    raceSession.camTarget[1] = raceSession.camDir[1] = 0.0f;
    setBodyVelocity(w.car.body, {10.0f, 0.0f, 0.0f});

    for (int mode : {0, 1}) {
        runChaseCameraMaths(mode, 1.0f);
        const Vec3 p = bodyPosition(w.car.body);
        const Vec3 eye = cameraView.cameraEye;
        EXPECT_GT(eye.x, -4.0f + 0.3f) << "mode " << mode;
        EXPECT_LT(eye.x, -4.0f + 0.6f) << "mode " << mode;
        EXPECT_EQ(terrainRayFraction(w.physics, p, eye), 1.0f);
        // On the line from the car to the free placement: the same climb per unit back.
        const float back = mode == 0 ? 7.0f : 8.0f, up = mode == 0 ? 2.6f : 2.2f;
        EXPECT_NEAR((eye.y - p.y) / (p.x - eye.x), up / back, 1e-4f);
        EXPECT_EQ(cameraView.cameraCentre.x, p.x + 30.0f);   // the point looked at does not move
        EXPECT_LT(cameraView.cameraPoint.x, p.x);
        EXPECT_GT(cameraView.cameraPoint.x, -4.0f);
    }

    // Past the wall's end the line is clear: out by steps, never beyond the free place, then there.
    runChaseCameraMaths(0, 1.0f);
    setBodyPosition(w.car.body, {0.0f, 0.82f, 30.0f});
    const Vec3 p = bodyPosition(w.car.body);
    float last = p.x - cameraView.cameraEye.x;
    int frames = 0;
    for (; frames < 200; ++frames) {
        runChaseCameraMaths(0, 1.0f);
        const float distance = p.x - cameraView.cameraEye.x;
        ASSERT_GE(distance, last);
        ASSERT_LE(distance - last, 1.0f) << "a jump out at frame " << frames;
        last = distance;
        if (raceSession.camReach == 1.0f)
            break;
    }
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 120);
    runChaseCameraMaths(0, 1.0f);
    EXPECT_EQ(cameraView.cameraEye.x, p.x - 7.0f);
    EXPECT_EQ(cameraView.cameraEye.y, p.y + 2.6f);
    EXPECT_EQ(cameraView.cameraPoint.x, p.x - 8.0f);
    EXPECT_EQ(cameraView.spriteEye.x, p.x - 6.5f);
    raceSession.cars[0].body = nullptr;
    raceSession.world = nullptr;
}

// ---- Lights -------------------------------------------------------------------------------------

class LightSelection : public ::testing::Test {
protected:
    void addLight(float x, float z, float r) {
        StreetLight& l = sceneLights.streetLights[sceneLights.streetLightCount++];
        l = StreetLight{{x, 7.0f, z}, {r, 0.5f, 0.2f}, {0.0f, -1.0f, 0.0f}, 5, 0.0f, 0.0f, 0.0f};
    }
    void SetUp() override { sceneLights.streetLightCount = 0; }
    // Looking along +x from the origin.
    LightViewer viewer{{0.0f, 2.0f, 0.0f}, {1.0f, -0.1f, 0.0f}};
};

TEST_F(LightSelection, NearestInFrontFirstAndTheFortyUnitRule) {
    addLight(300.0f, 0.0f, 0.1f);   // far ahead
    addLight(-40.0f, 0.0f, 0.2f);   // behind, exactly 40 away: near enough
    addLight(-41.0f, 0.0f, 0.3f);   // behind and farther: left out
    addLight(20.0f, 5.0f, 0.4f);    // ahead, nearest
    addLight(0.0f, -60.0f, 0.5f);   // to the side (angle pi/2 < 1.7)
    addLight(50.0f, 0.0f, 0.6f);
    selectLights(viewer);
    const float expected[4] = {0.4f, 0.2f, 0.6f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(sceneLights.shaderLights[i].color[0], expected[i]) << "slot " << i + 1;
        EXPECT_EQ(sceneLights.shaderLights[i].color[3], 1.0f);
        EXPECT_EQ(sceneLights.shaderLights[i].focus, 5);
    }
    // The table stays sorted by distance.
    for (int i = 0; i + 1 < sceneLights.streetLightCount; ++i)
        EXPECT_LE(sceneLights.streetLights[i].distanceSq, sceneLights.streetLights[i + 1].distanceSq);
    EXPECT_FLOAT_EQ(sceneLights.streetLights[1].distanceSq, 1600.0f);
    EXPECT_EQ(sceneLights.shaderLights[4].position[0], 600.0f);
    EXPECT_EQ(sceneLights.shaderLights[4].color[0], 0.25f);
}

TEST_F(LightSelection, FewerThanFourLightsLeaveSlotsFarBelow) {
    addLight(10.0f, 0.0f, 0.7f);
    addLight(-100.0f, 0.0f, 0.8f);   // behind and far: never chosen
    selectLights(viewer);
    EXPECT_FLOAT_EQ(sceneLights.shaderLights[0].color[0], 0.7f);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(sceneLights.shaderLights[i].position[1], -10000.0f);
    sceneLights.streetLightCount = 0;
    selectLights(viewer);
    EXPECT_EQ(sceneLights.shaderLights[0].position[1], -10000.0f);
}

}  // namespace
