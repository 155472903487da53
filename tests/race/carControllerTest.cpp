// The car controller through one real sub-step of the world: a car body with its four sensors on
// flat road (or in the air), the engine calling controlCar once. What is checked is what the
// sub-step leaves behind: the car's velocity, its drive force, its grip factors and its crash
// cooldown, for the player's car and an opponent's in the same situation.
#include "raceTestSupport.h"

#include "game/gameState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

TestMesh flatRoad() {
    TestMesh mesh;
    mesh.addGround(200.0f, 0.0f, 20.0f);
    return mesh;
}

// A car settled on its springs, then given a velocity and its driver's controls.
struct SettledCar {
    explicit SettledCar(int index) : world(flatRoad(), index) {
        world.placeCar({0.0f, 0.82f, 0.0f});
        world.run(2.0f, 1.0f);
    }
    void set(const Vec3& velocity, float steerAngle, float driveForce) {
        setBodyVelocity(world.car.body, velocity);
        setBodyAngularMomentum(world.car.body, {});
        world.car.steerAngle = steerAngle;
        world.car.driveForce = driveForce;
    }
    CarWorld world;
};

// One sub-step at a speed (forward x, sliding sideways z), a steering angle and a frame factor.
// Expected values come from the car rules: the grip factor g = 1 - 0.18 x 2 sqrt(speed) x |steer|
// (at least 0.35 at the rear), divided by 1 + min(0.05 ff, 0.25) above ff 1 for the player alone;
// a drive force above 1 loses s^2 x |steer| x 0.005 x ff at each touching wheel, never below 0.
struct SubStepCase {
    const char* name;
    Vec3 velocity;
    float steer;
    float ff;
    float driveForce;
    float driveAfter;     // the same for both cars: the controller does not know who drives
    float rearGripRaw;
    bool playerGripsLess;
};

void PrintTo(const SubStepCase& c, std::ostream* os) { *os << c.name; }

class ControllerSubStep : public ::testing::TestWithParam<SubStepCase> {};

TEST_P(ControllerSubStep, GripAndDriveForPlayerAndOpponent) {
    const SubStepCase& c = GetParam();
    SettledCar player(0), opponent(2);
    for (SettledCar* car : {&player, &opponent}) {
        car->set(c.velocity, c.steer, c.driveForce);
        car->world.subStep(c.ff);
    }
    for (SettledCar* car : {&player, &opponent}) {
        const RaceCar& rc = car->world.car;
        SCOPED_TRACE(rc.index == 0 ? "player" : "opponent");
        for (int w = 0; w < 4; ++w)
            ASSERT_GT(readSensor(rc.body, w).depth, 0.0f) << "wheel " << w << " off the road";
        EXPECT_NEAR(rc.driveForce, c.driveAfter, 1e-3f);
        EXPECT_NEAR(rc.rearGripRaw, c.rearGripRaw, 1e-4f);
    }

    // What the tyres took off the sideways slide in this sub-step.
    const auto slideLoss = [&](const SettledCar& car) { return c.velocity.z - bodyVelocity(car.world.car.body).z; };
    const float playerLoss = slideLoss(player), opponentLoss = slideLoss(opponent);
    if (c.playerGripsLess) {
        EXPECT_GT(opponentLoss, 0.0f);
        // The player's tyres push with at most the front factor, at least the rear one.
        const float front = player.world.car.frontGrip, rear = player.world.car.rearGrip;
        EXPECT_LT(playerLoss, opponentLoss * front * 1.02f);
        EXPECT_GT(playerLoss, opponentLoss * rear * 0.98f);
    } else {
        EXPECT_NEAR(playerLoss, opponentLoss, 1e-5f);
        EXPECT_NEAR(bodyVelocity(player.world.car.body).x, bodyVelocity(opponent.world.car.body).x, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerSubStep,
    ::testing::Values(
        // At rest nothing slips and nothing bleeds, whatever the wheels' angle.
        SubStepCase{"AtRestFullLock", {0.0f, 0.0f, 0.0f}, 0.7f, 1.0f, 100.0f, 100.0f, 1.0f, false},
        // Straight ahead at frame factor 1: both cars grip fully.
        SubStepCase{"StraightSliding", {20.0f, 0.0f, 2.0f}, 0.0f, 1.0f, 100.0f, 100.0f, 1.0f, false},
        // Speed 25 at full lock: g = 1 - 0.36 x 5 x 0.7 < 0, so 0.35 rear and 0.6 front; the
        // drive force loses 625 x 0.7 x 0.005 = 2.1875 at each of the four wheels.
        SubStepCase{"FullLockAt25", {24.0f, 0.0f, 7.0f}, 0.7f, 1.0f, 100.0f, 91.25f, 0.35f, true},
        // Speed 10, a little steering, 60 frames a second: g = 0.77232, scaled by 1 / 1.0835.
        SubStepCase{"SmallSteerAt10", {8.0f, 0.0f, 6.0f}, 0.2f, 1.67f, 100.0f, 99.332f, 0.77232f, true},
        // A slow frame scales the player's grip down even straight ahead: 1 / 1.15.
        SubStepCase{"StraightSlowFrame", {16.0f, 0.0f, 12.0f}, 0.0f, 3.0f, 100.0f, 100.0f, 1.0f, true},
        // A small drive force stops bleeding once it is 1 or less: 5 -> 2.8125 -> 0.625.
        SubStepCase{"SmallDriveStopsAtOne", {24.0f, 0.0f, 7.0f}, 0.7f, 1.0f, 5.0f, 0.625f, 0.35f, true},
        // Never below 0: 3 - 6.5625 at the first wheel.
        SubStepCase{"NeverBelowZero", {24.0f, 0.0f, 7.0f}, 0.7f, 3.0f, 3.0f, 0.0f, 0.35f, true},
        // Braking is not bled.
        SubStepCase{"BrakingKept", {24.0f, 0.0f, 7.0f}, 0.7f, 1.0f, -100.0f, -100.0f, 0.35f, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The drive force bleeds once per wheel that touches the road: a car in the air keeps it.
TEST(ControllerSubStepInTheAir, NoWheelOnTheRoadNoBleed) {
    CarWorld world(flatRoad(), 0);
    world.placeCar({0.0f, 20.0f, 0.0f});
    setBodyVelocity(world.car.body, {24.0f, 0.0f, 7.0f});
    world.car.steerAngle = 0.7f;
    world.car.driveForce = 100.0f;
    world.subStep(1.0f);
    EXPECT_EQ(world.car.driveForce, 100.0f);
}

// Crash sounds: the player's car alone, for an angular momentum in one of the bands, and then not
// again until the cooldown has passed 1 (0.01 x ff a sub-step: more than 25 frames at ff 1). A
// crash sound resets the cooldown; the car is held in the air, spinning, for the whole run.
struct CrashCase {
    const char* name;
    int index;
    float momentum;
    float ff;
    float cooldown;        // at the start
    int frames;
    int sounds;
    int firstSubStep;      // of the first sound; -1 without one
    int gap;               // sub-steps from one sound to the next
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

class CrashCooldown : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashCooldown, ASoundIsNotRepeatedWithinTwentyFiveFrames) {
    const CrashCase& c = GetParam();
    CarWorld world(flatRoad(), c.index);
    world.placeCar({0.0f, 20.0f, 0.0f});
    world.car.crashCooldown = c.cooldown;
    std::vector<int> soundAt;
    for (int step = 0; step < 4 * c.frames; ++step) {
        setBodyPosition(world.car.body, {0.0f, 20.0f, 0.0f});
        setBodyVelocity(world.car.body, {});
        setBodyAngularMomentum(world.car.body, {0.0f, c.momentum, 0.0f});
        const float before = world.car.crashCooldown;
        world.subStep(c.ff);
        if (world.car.crashCooldown < before)
            soundAt.push_back(step);
    }
    ASSERT_EQ(int(soundAt.size()), c.sounds);
    if (c.sounds == 0)
        return;
    EXPECT_EQ(soundAt[0], c.firstSubStep);
    for (size_t i = 1; i < soundAt.size(); ++i)
        EXPECT_EQ(soundAt[i] - soundAt[i - 1], c.gap) << "sound " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrashCooldown,
    ::testing::Values(
        // 100 frames at ff 1: at once, then every 101st sub-step, 25.25 frames (the cooldown must
        // pass 1).
        CrashCase{"PlayerHardHit", 0, 800.0f, 1.0f, 1.5f, 100, 4, 0, 101},
        CrashCase{"PlayerTopBand", 0, 2500.0f, 1.0f, 1.5f, 100, 4, 0, 101},
        // At ff 2 the same time of play: every 51st sub-step.
        CrashCase{"PlayerSlowerFrames", 0, 1200.0f, 2.0f, 1.5f, 50, 4, 0, 51},
        // A crash a moment ago: the next sound waits for the cooldown.
        CrashCase{"PlayerJustCrashed", 0, 1500.0f, 1.0f, 0.5f, 30, 1, 51, 0},
        // Outside the bands no sound plays.
        CrashCase{"PlayerBelowTheBands", 0, 550.0f, 1.0f, 1.5f, 30, 0, -1, 0},
        CrashCase{"PlayerAboveTheBands", 0, 31000.0f, 1.0f, 1.5f, 30, 0, -1, 0},
        // Opponents make no crash sounds.
        CrashCase{"Opponent", 3, 800.0f, 1.0f, 1.5f, 30, 0, -1, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
