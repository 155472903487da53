// The player's car stays on its wheels in a slide on flat road, at every frame time a race frame
// simulates: lock-to-lock flicks with nitro from 18 units/s, the case that turned the car over on
// frames of 64 ms when each frame was one long tick.
#include "raceTestSupport.h"

#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The largest angle between the car's up axis and the vertical during `seconds` of flicks at the
// race frame's frame factor `ff`, each frame simulated as the race frame does (ticksForFrame).
float worstLean(float ff, float seconds) {
    raceSession.countdownActive = false;
    raceSession.raceFinished = false;
    raceSession.driftLevel = raceSession.driftScore = raceSession.skidLevel = 0.0f;
    session.playerPower = 1.0f;
    aiPathCount = 0;
    TestMesh mesh;
    mesh.addGround(400.0f, 0.0f, 20.0f);
    CarWorld world(mesh, 0);
    world.placeCar({0.0f, 0.82f, 0.0f});
    world.run(1.0f, 1.0f);
    setBodyVelocity(world.car.body, bodyRotation(world.car.body).axis(0) * 18.0f);

    const float tickFactor = tickFrameFactor(ff);
    const int steps = ticksForFrame(tickFactor);
    const int frames = int(seconds / (ff * 0.028f) + 0.5f);
    const int flick = int(0.7f / (ff * 0.028f) + 0.5f);   // 0.7 engine seconds a side
    DriverControls controls;
    controls.throttle = controls.nitro = true;
    float worst = 0.0f;
    for (int f = 0; f < frames; ++f) {
        controls.left = (f / flick) % 2 == 0;
        controls.right = !controls.left;
        for (int s = 0; s < steps; ++s) {
            drivePlayer(world.car, controls, tickFactor / float(steps));
            world.tick(tickFactor / float(steps));
        }
        const float up = std::clamp(bodyRotation(world.car.body).axis(1).y, -1.0f, 1.0f);
        worst = std::max(worst, std::acos(up) * 57.2958f);
    }
    return worst;
}

class CarRoll : public ::testing::TestWithParam<float> {};

TEST_P(CarRoll, FlicksOnFlatRoadNeverTipTheCar) {
    EXPECT_LT(worstLean(GetParam(), 6.0f), 20.0f) << "frame factor " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(FrameFactors, CarRoll, ::testing::Values(1.0f, 3.0f, 5.5f, 6.0f, 6.4f),
                         [](const auto& testCase) {
                             std::string name = "ff";
                             name += std::to_string(int(testCase.param * 10.0f));
                             return name;
                         });

TEST(CarRollTicks, LongFramesAreSimulatedInTwoHalves) {
    EXPECT_EQ(ticksForFrame(1.67f), 1);
    EXPECT_EQ(ticksForFrame(longestStableTick), 1);
    EXPECT_EQ(ticksForFrame(6.4f), 2);
    EXPECT_EQ(ticksForFrame(tickFrameFactor(8.0f)), 1) << "slow frames tick as 30 ms";
}

}  // namespace
