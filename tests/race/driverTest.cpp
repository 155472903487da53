// The drivers on flat ground: the player's controls (nitro, braking and reverse, steering, drift
// meter) and the keys that fill them, the opponents' target speeds, back-out and recovery, and the
// countdown hold.
#include "race/aiPath.h"
#include "raceTestSupport.h"

#include "frontend/frontend.h"
#include "game/gameState.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TestMesh flatGround() {
    TestMesh mesh;
    mesh.addGround(400.0f, 0.0f, 20.0f);
    return mesh;
}

class Driving : public ::testing::Test {
protected:
    Driving() : world(flatGround(), 0) {}
    void SetUp() override {
        raceSession.countdownActive = false;
        raceSession.raceFinished = false;
        gameOptions.soundOn = false;
        session.playerPower = 0.5f;
        aiPathCount = 0;
        world.placeCar({0.0f, 0.82f, 0.0f});
        world.run(1.0f, 1.0f);   // settled
    }
    void TearDown() override {
        raceSession.countdownActive = false;
        raceSession.raceFinished = false;
    }
    RaceCar& car() { return world.car; }
    void setSpeed(float vx) { setBodyVelocity(car().body, {vx, 0.0f, 0.0f}); }
    CarWorld world;
    DriverControls controls;
};

TEST_F(Driving, NitroBurnsAtOneAndAHalfWithItsLastDrop) {
    controls.throttle = controls.nitro = true;
    setSpeed(5.0f);
    car().nitro = 0.05f;
    drivePlayer(car(), controls, 1.0f);
    EXPECT_FLOAT_EQ(car().driveForce, 140.0f * 0.5f * 1.15f * 1.5f);
    EXPECT_EQ(car().nitro, 0.0f);
    EXPECT_EQ(raceSession.fireEmitterControl[0].color[0], 0.0f);   // green flame while it burns
    drivePlayer(car(), controls, 1.0f);
    EXPECT_FLOAT_EQ(car().driveForce, 140.0f * 0.5f * 1.15f);
}

TEST_F(Driving, ThrottleAndBrakeTogetherIsThrottle) {
    controls.throttle = controls.brake = true;
    setSpeed(10.0f);
    drivePlayer(car(), controls, 1.0f);
    EXPECT_FLOAT_EQ(car().driveForce, 120.0f * 0.5f * 1.15f);
    EXPECT_EQ(car().nextGear, 2);
}

struct BrakeCase {
    float speed;
    float force;
};
class Braking : public Driving, public ::testing::WithParamInterface<BrakeCase> {};

TEST_P(Braking, ForceBySpeedForward) {
    controls.brake = true;
    setSpeed(GetParam().speed);
    drivePlayer(car(), controls, 1.0f);
    EXPECT_NEAR(car().driveForce, GetParam().force, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Examples, Braking,
                         ::testing::Values(BrakeCase{20.0f, -100.0f}, BrakeCase{1.0f, -100.0f},
                                           BrakeCase{0.25f, -50.0f}, BrakeCase{-3.0f, 100.0f}));

// Brake to a crawl, release, press Down again: the car drives backward in gear -1; Up cancels.
TEST_F(Driving, ReleasingTheBrakeAtACrawlEngagesReverse) {
    controls.brake = true;
    setSpeed(0.5f);
    drivePlayer(car(), controls, 1.0f);
    EXPECT_FALSE(car().reverseEngaged);
    controls.brake = false;
    setSpeed(0.5f);
    drivePlayer(car(), controls, 1.0f);
    EXPECT_TRUE(car().reverseEngaged);
    EXPECT_EQ(car().driveForce, 0.0f);
    controls.brake = true;
    setSpeed(0.5f);
    drivePlayer(car(), controls, 1.0f);
    EXPECT_FLOAT_EQ(car().driveForce, -140.0f * 0.5f * 1.15f);
    EXPECT_EQ(car().nextGear, -1);

    // Faster than 9 backward: the brake (+100 against the motion) plus 0.1 x ff.
    setSpeed(-10.0f);
    drivePlayer(car(), controls, 1.0f);
    EXPECT_NEAR(car().driveForce, 100.1f, 1e-3f);

    controls.brake = false;
    controls.throttle = true;
    drivePlayer(car(), controls, 1.0f);
    EXPECT_FALSE(car().reverseEngaged);
}

TEST_F(Driving, ReleasingTheBrakeWhileFastDoesNotEngageReverse) {
    controls.brake = true;
    setSpeed(5.0f);
    drivePlayer(car(), controls, 1.0f);
    controls.brake = false;
    setSpeed(5.0f);
    drivePlayer(car(), controls, 1.0f);
    EXPECT_FALSE(car().reverseEngaged);
}

TEST_F(Driving, SteeringSpringsBackAndSnapsToZero) {
    controls.left = true;
    for (int i = 0; i < 20; ++i)
        drivePlayer(car(), controls, 1.0f);
    EXPECT_FLOAT_EQ(car().steerAngle, 0.7f);
    controls.left = false;
    drivePlayer(car(), controls, 1.0f);
    EXPECT_NEAR(car().steerAngle, 0.7f * 0.925f, 1e-5f);
    int ticks = 1;
    while (car().steerAngle != 0.0f && ticks < 200) {
        const float before = car().steerAngle;
        drivePlayer(car(), controls, 1.0f);
        ++ticks;
        if (car().steerAngle != 0.0f)
            EXPECT_NEAR(car().steerAngle, before * 0.925f, 1e-5f);
        else
            EXPECT_LT(before * 0.925f, 0.02f);
    }
    EXPECT_EQ(car().steerAngle, 0.0f);
}

// Sliding at full lock above 8 units/s fills the drift meter by 0.01 a tick up to 4; the score and
// the nitro refill start once it passes 1.
TEST_F(Driving, DriftMeterFillsAndRefillsNitro) {
    car().nitro = 50.0f;
    raceSession.driftLevel = 0.0f;
    raceSession.driftScore = 0.0f;
    int ticks = 0;
    for (; ticks < 100; ++ticks) {
        car().rearGripRaw = 0.35f;
        setSpeed(12.0f);
        drivePlayer(car(), controls, 1.0f);
    }
    EXPECT_NEAR(raceSession.driftLevel, 1.0f, 1e-3f);
    EXPECT_EQ(car().nitro, 50.0f);
    for (; ticks < 450; ++ticks) {
        car().rearGripRaw = 0.35f;
        setSpeed(12.0f);
        drivePlayer(car(), controls, 1.0f);
    }
    EXPECT_NEAR(raceSession.driftLevel, 4.0f, 0.011f);
    EXPECT_GT(car().nitro, 50.0f);
    EXPECT_GT(raceSession.driftScore, 0.0f);
    // Grip back: the meter falls by 0.02 a tick and the score vanishes at 1.
    for (int i = 0; i < 160; ++i) {
        car().rearGripRaw = 1.0f;
        setSpeed(12.0f);
        drivePlayer(car(), controls, 1.0f);
    }
    EXPECT_LE(raceSession.driftLevel, 1.0f);
    EXPECT_EQ(raceSession.driftScore, 0.0f);
}

TEST_F(Driving, CountdownHoldsThePlayerButNitroStillBurns) {
    raceSession.countdownActive = true;
    controls.throttle = controls.nitro = true;
    car().nitro = 100.0f;
    for (int i = 0; i < 100; ++i) {
        drivePlayer(car(), controls, 1.67f);
        world.tick(1.67f);
    }
    EXPECT_LT(std::fabs(bodyPosition(car().body).x), 0.2f);
    EXPECT_EQ(car().driveForce, 0.01f);
    EXPECT_LT(car().nitro, 100.0f);
}

TEST_F(Driving, AfterTheFinishThePlayerTurnsLeftAndStops) {
    raceSession.raceFinished = true;
    controls.throttle = true;
    setSpeed(15.0f);
    for (int i = 0; i < 600; ++i) {
        drivePlayer(car(), controls, 1.67f);
        world.tick(1.67f);
    }
    EXPECT_EQ(car().steerAngle, 0.7f);
    EXPECT_LT(vecLength(bodyVelocity(car().body)), 0.5f);
}

// ---- The keys ---------------------------------------------------------------------------------

// Each driving key fills its own control and nothing else, all five at once fill all five (the
// driver resolves them), and the game's other keys drive nothing.
TEST(ControlsFromKeys, EachDrivingKeyFillsItsOwnControl) {
    struct KeyCase {
        std::vector<int> keys;
        DriverControls expected;
    };
    const KeyCase cases[] = {
        {{VK_UP}, {.throttle = true}},
        {{VK_DOWN}, {.brake = true}},
        {{VK_LEFT}, {.left = true}},
        {{VK_RIGHT}, {.right = true}},
        {{VK_SPACE}, {.nitro = true}},
        {{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_SPACE}, {true, true, true, true, true}},
        {{VK_ESCAPE, VK_RETURN, VK_SHIFT, VK_CONTROL, 'C', 'F', 'W', 'S', 'A', 'D'}, {}},
    };
    for (const KeyCase& c : cases) {
        bool keys[256] = {};
        for (int key : c.keys)
            keys[key] = true;
        const DriverControls got = controlsFromKeys(keys);
        EXPECT_TRUE(got == c.expected) << "first key " << c.keys[0] << ": throttle " << got.throttle << " brake "
                                       << got.brake << " left " << got.left << " right " << got.right << " nitro "
                                       << got.nitro;
    }
}

// R asks for the way back while held, and also after a tap that was over before the frame: the
// keys pressed since the last frame count for it (and for no other control, which must be held).
TEST(ControlsFromKeys, ATapOfRBetweenFramesStillAsksForTheWayBack) {
    bool keys[256] = {}, pressed[256] = {};
    pressed['R'] = pressed[VK_UP] = true;
    const DriverControls tapped = controlsFromKeys(keys, pressed);
    EXPECT_TRUE(tapped.recover);
    EXPECT_FALSE(tapped.throttle);
    keys['R'] = true;
    EXPECT_TRUE(controlsFromKeys(keys).recover);
    EXPECT_FALSE(controlsFromKeys(keys, nullptr).throttle);
}

// ---- Opponents ----------------------------------------------------------------------------------

class Opponent : public Driving {
protected:
    void SetUp() override {
        Driving::SetUp();
        car().index = 1;
        aiPathCount = 2;
        aiPath[0] = {300.0f, 0.0f, 0.0f, 0.0f, 0};
        aiPath[1] = {-300.0f, 0.0f, 0.0f, 0.0f, 0};
    }
    // Aim at a point at `angle` radians to the left of the direction of travel (+x).
    void aimAt(float angle) { aiPath[0] = {100.0f * std::cos(angle), 0.0f, -100.0f * std::sin(angle), 0.0f, 0}; }
};

struct TargetCase {
    float angle;
    float speed;
    float force;   // with playerPower 0.5: Q = 0.65, B = 150
};
class OpponentTarget : public Opponent, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(OpponentTarget, TargetSpeedByAngle) {
    aimAt(GetParam().angle);
    setSpeed(GetParam().speed);
    driveOpponent(car(), 1.0f);
    EXPECT_NEAR(car().driveForce, GetParam().force, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(
    Examples, OpponentTarget,
    ::testing::Values(TargetCase{0.499f, 20.0f, 80.0f * 0.65f}, // 0.5 rad keeps the target 30
                      TargetCase{0.51f, 20.0f, -150.0f},        // beyond it the target is 4: brake
                      TargetCase{0.51f, 3.9f, 140.0f * 0.65f},  // below 4: gear 1
                      TargetCase{-0.8f, 5.0f, -150.0f},         // to the right as to the left
                      TargetCase{0.0f, 29.0f, 60.0f * 0.65f}));

TEST_F(Opponent, SteersTowardsThePointWithADeadBand) {
    aimAt(0.3f);
    setSpeed(10.0f);
    driveOpponent(car(), 1.0f);
    EXPECT_FLOAT_EQ(car().steerAngle, 0.02f);
    aimAt(-0.3f);
    car().steerAngle = 0.0f;
    setSpeed(10.0f);
    driveOpponent(car(), 1.0f);
    EXPECT_FLOAT_EQ(car().steerAngle, -0.02f);
    aimAt(0.05f);
    car().steerAngle = 0.03f;
    setSpeed(10.0f);
    driveOpponent(car(), 1.0f);
    EXPECT_NEAR(car().steerAngle, 0.01f, 1e-6f);
}

// Pressed against a wall: after 3 s below 1.5 it backs out for 1.5 s; a car that cannot move at all
// is lifted 2 units and turned to face world +x after 4.5 s.
TEST_F(Opponent, BacksOutThenRecovers) {
    setBodyRotation(car().body, rotationAboutY(1.0f));
    const float y0 = bodyPosition(car().body).y;
    int ticks = 0;
    for (; ticks < 301 && !car().reversing; ++ticks) {
        setSpeed(0.0f);
        driveOpponent(car(), 1.0f);
    }
    EXPECT_EQ(ticks, 301);
    EXPECT_TRUE(car().reversing);
    EXPECT_EQ(car().backOuts, 1);
    EXPECT_NEAR(car().driveForce, -160.0f * 0.65f, 1e-3f);
    for (; ticks < 451; ++ticks) {
        setSpeed(0.0f);
        driveOpponent(car(), 1.0f);
    }
    EXPECT_EQ(car().recoveries, 1);
    EXPECT_NEAR(bodyPosition(car().body).y, y0 + 2.0f, 0.01f);
    EXPECT_NEAR(bodyRotation(car().body).axis(0).x, 1.0f, 1e-5f);
    EXPECT_LT(car().stuckTimer, 0.02f);   // restarted at the recovery
}

TEST_F(Opponent, MovingCarIsNotRecovered) {
    setSpeed(0.25f);
    recoverOpponent(car());
    EXPECT_EQ(car().recoveries, 0);
}

TEST_F(Opponent, CountdownHoldsAndStopsTheTimers) {
    raceSession.countdownActive = true;
    for (int i = 0; i < 600; ++i) {
        driveOpponent(car(), 1.0f);
        world.tick(1.0f);
    }
    EXPECT_EQ(car().stuckTimer, 0.0f);
    EXPECT_FALSE(car().reversing);
    EXPECT_EQ(car().driveForce, 0.01f);
    EXPECT_LT(std::fabs(bodyPosition(car().body).x), 0.2f);
}

TEST_F(Opponent, CoastsWithATokenBrakeAfterTheFinish) {
    raceSession.raceFinished = true;
    setSpeed(20.0f);
    car().steerAngle = 0.5f;
    driveOpponent(car(), 1.0f);
    EXPECT_EQ(car().driveForce, -1.0f);
    EXPECT_EQ(car().steerAngle, 0.0f);
}

TEST_F(Opponent, EmptyPathBrakesToAStop) {
    aiPathCount = 0;
    setSpeed(10.0f);
    for (int i = 0; i < 1500; ++i) {
        driveOpponent(car(), 1.67f);
        world.tick(1.67f);
    }
    EXPECT_LT(vecLength(bodyVelocity(car().body)), 0.5f);
    EXPECT_EQ(car().backOuts, 0);
}

}  // namespace
