// The simulation tick as the game runs it: the four cars of a race world on flat road, ticked by
// raceTick with the real drivers; and slow frames through the headless race runner.
#include "race/aiPath.h"
#include "shell/raceRunner.h"
#include "raceTestSupport.h"

#include "frontend/frontend.h"
#include "game/gameState.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// A car turned by `yaw` about the vertical and leaning by `roll` about its own forward axis.
Mat3 turnedAndLeaning(float yaw, float roll) {
    const Mat3 turn = rotationAboutY(yaw);
    Mat3 m = turn;
    m.col[1] = turn * Vec3{0.0f, std::cos(roll), std::sin(roll)};
    m.col[2] = turn * Vec3{0.0f, -std::sin(roll), std::cos(roll)};
    return m;
}

// Flat road under map 1's start, (-235, -8, -273): the cars stand on their springs from the start.
class RaceTick : public ::testing::Test {
protected:
    void SetUp() override {
        for (RaceCar& car : raceSession.cars)
            car = RaceCar{};
        std::memset(input.keys, 0, sizeof(input.keys));
        raceSession.playerControls = {};
        gameOptions.soundOn = false;
        session.playerCar = 0;
        session.playerPower = 0.5f;
        raceSession.raceFinished = false;
        aiPathCount = 2;
        aiPath[0] = {0.0f, -8.0f, -270.0f, 0.0f, 0};
        aiPath[1] = {300.0f, -8.0f, -270.0f, 0.0f, 0};
        TestMesh mesh;
        mesh.addGround(400.0f, -8.82f, 20.0f);
        ASSERT_TRUE(setUpRaceWorld(1, mesh.vertices.data(), mesh.vertexCount(), mesh.triangles.data(),
                                   mesh.triangleCount()));
        // Settled, held by the countdown as a race starts.
        raceSession.countdownActive = true;
        frameClock.frameFactor = 1.0f;
        for (int i = 0; i < 100; ++i)
            raceTick();
        raceSession.countdownActive = false;
    }
    void TearDown() override {
        destroyRaceWorld();
        std::memset(input.keys, 0, sizeof(input.keys));
        raceSession.playerControls = {};
        raceSession.raceFinished = false;
        aiPathCount = 0;
    }
};

// The player's driver runs first: when it counts the last point of the last lap, the opponents
// see the finish in the same tick and coast (a token brake of 1, straight wheels) instead of
// driving on. Then opponents 1, 2 and 3 in turn: they share one skid level, and each one's dust
// emitter takes the level as it stands after its own turn.
TEST_F(RaceTick, ThePlayerDrivesFirstThenOpponentsOneTwoThree) {
    const Vec3 p = bodyPosition(raceSession.cars[0].body);
    aiPath[0] = {p.x, p.y, p.z, 0.0f, 0};
    raceSession.cars[0].lap = raceSession.lapCount;
    raceSession.cars[0].lapWaypoint = 0;
    raceSession.playerControls.left = true;
    for (int k = 1; k < raceCarCount; ++k) {
        RaceCar& car = raceSession.cars[k];
        car.aiWaypoint = car.lapWaypoint = 1;   // heading for the far point, counting nothing
        setBodyVelocity(car.body, {10.0f, 0.0f, 0.0f});
        car.steerAngle = 0.3f;
        car.rearGripRaw = 0.3f;   // sliding: each opponent adds 0.005 to the skid level
    }
    raceSession.aiSkidLevel = 0.0f;
    frameClock.frameFactor = 1.0f;
    raceTick();

    EXPECT_TRUE(raceSession.raceFinished);
    EXPECT_FLOAT_EQ(raceSession.cars[0].steerAngle, 0.05f);   // the player's controls were read in this tick
    for (int k = 1; k < raceCarCount; ++k) {
        SCOPED_TRACE("opponent " + std::to_string(k));
        EXPECT_EQ(raceSession.cars[k].driveForce, -1.0f);
        EXPECT_EQ(raceSession.cars[k].steerAngle, 0.0f);
        EXPECT_NEAR(raceSession.dustEmitterControl[k].startLife, 0.005f * float(k), 1e-6f);
    }
}

// The tick drives the player's car by the session's controls alone: the keys are the game's to turn
// into controls (the headless runner's bot fills them instead), and a key held meanwhile changes
// nothing.
TEST_F(RaceTick, ThePlayerIsDrivenByTheControlsNotTheKeys) {
    input.keys[VK_LEFT] = input.keys[VK_UP] = true;
    raceSession.playerControls.right = true;
    frameClock.frameFactor = 1.0f;
    raceTick();
    EXPECT_FLOAT_EQ(raceSession.cars[0].steerAngle, -0.05f);
    EXPECT_EQ(raceSession.cars[0].driveForce, 0.0f) << "no throttle";
}

// After the drivers have steered, every car's front wheels point along its forward axis turned by
// its new steerAngle about the car's own up axis, towards the car's left for a positive angle,
// whichever way the car faces and however it leans.
TEST_F(RaceTick, FrontWheelsTurnByTheNewSteerAngleInTheCarsOwnPlane) {
    const Mat3 turns[raceCarCount] = {turnedAndLeaning(0.6f, 0.0f), turnedAndLeaning(-1.1f, 0.0f),
                                      turnedAndLeaning(2.8f, 0.0f), turnedAndLeaning(0.4f, 0.25f)};
    const float steer[raceCarCount] = {0.3f, 0.5f, -0.3f, 0.2f};
    Mat3 before[raceCarCount];
    for (int k = 0; k < raceCarCount; ++k) {
        RaceCar& car = raceSession.cars[k];
        // Far enough apart to turn without touching.
        setBodyPosition(car.body, {-235.0f + 25.0f * float(k), -8.0f, -273.0f});
        setBodyRotation(car.body, turns[k]);
        setBodyVelocity(car.body, {});
        setBodyAngularMomentum(car.body, {});
        car.steerAngle = steer[k];
        before[k] = bodyRotation(car.body);
    }
    raceSession.playerControls.left = true;
    frameClock.frameFactor = 1.0f;
    raceTick();

    for (int k = 0; k < raceCarCount; ++k) {
        SCOPED_TRACE("car " + std::to_string(k));
        const RaceCar& car = raceSession.cars[k];
        EXPECT_NE(car.steerAngle, steer[k]) << "the drivers steer in this tick";
        const Vec3 h = car.frontWheelHeading;
        const Mat3& r = before[k];
        EXPECT_NEAR(vecLength(h), 1.0f, 1e-4f);
        EXPECT_NEAR(dot(h, r.axis(1)), 0.0f, 1e-4f);   // in the plane of the car's floor
        const float turned = std::atan2(-dot(h, r.axis(2)), dot(h, r.axis(0)));   // left of forward
        EXPECT_NEAR(turned, car.steerAngle, 1e-4f);
    }
    EXPECT_FLOAT_EQ(raceSession.cars[0].steerAngle, 0.35f);
}

// ---- Slow frames --------------------------------------------------------------------------------

RaceRunReport shortRace(float frameFactor) {
    RaceRunOptions options;
    options.map = 1;
    options.frameFactor = frameFactor;
    options.maxSeconds = 20.0f;
    return runHeadlessRace(options);
}

// A frame of 65 ms or more ticks as a frame of 30 ms: a headless race at such a frame factor
// advances the world by the same engine time per tick as one at 3.0, and so plays tick for tick
// the same race (the same seed gives the same opponents), in slow motion.
class SlowFrames : public ::testing::TestWithParam<float> {};

TEST_P(SlowFrames, PlayTickForTickAsThirtyMilliseconds) {
    static const RaceRunReport reference = shortRace(3.0f);
    ASSERT_TRUE(reference.loaded) << reference.failedFile;
    const RaceRunReport r = shortRace(GetParam());
    ASSERT_TRUE(r.loaded) << r.failedFile;
    EXPECT_EQ(r.ticks, reference.ticks);
    EXPECT_FLOAT_EQ(r.raceSeconds, reference.raceSeconds);
    for (int k = 0; k < raceCarCount; ++k) {
        SCOPED_TRACE("car " + std::to_string(k));
        EXPECT_GT(reference.cars[k].progress, 0) << "the race did not move";
        EXPECT_EQ(r.cars[k].progress, reference.cars[k].progress);
        EXPECT_EQ(r.cars[k].laps, reference.cars[k].laps);
        EXPECT_EQ(r.cars[k].backOuts, reference.cars[k].backOuts);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameFactors, SlowFrames, ::testing::Values(6.5f, 12.0f, 40.0f),
                         [](const auto& testCase) { return "ff" + std::to_string(int(testCase.param * 10.0f)); });

}  // namespace
