// The race frame's update steps without the drawing, on map 1 of the generated data: each step
// of the list must have done its part after one frame, and the drawing must change nothing.
#include "raceTestSupport.h"

#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "race/streetLights.h"
#include "render/render.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

class RaceFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(loadHeadlessRace(1), "");
        frameClock.frameFactor = 1.67f;
    }
    void TearDown() override { unloadRaceWorld(); }

    static int liveSmoke(int car) {
        const ParticleEmitter& smoke = smokeEmitters[car];
        int live = 0;
        for (int p = 0; p < smoke.count; ++p)
            live += smoke.alive[size_t(p)] && smoke.life[size_t(p)] > 0.0f;
        return live;
    }
};

TEST_F(RaceFrame, EveryUpdateStepRunsWithoutTheDrawing) {
    cameraView.cameraEye = {};
    sceneLights.shaderLights[0].position[1] = -10000.0f;
    for (ParticleEmitter& smoke : smokeEmitters)
        std::fill(smoke.life.begin(), smoke.life.end(), -1.0f);
    raceSession.cars[0].progress = 0;
    raceSession.cars[2].progress = 5;   // car 2 leads: the ranking must say so after the frame
    const Vec3 start = bodyPosition(raceSession.cars[1].body);
    const float pulse = checkpointPulse, clouds = skyScroll;

    EXPECT_FALSE(runRaceFrame(false));

    const Vec3 player = bodyPosition(raceSession.cars[0].body);
    EXPECT_LT(vecLength(cameraView.cameraEye - player), 40.0f) << "the chase camera follows the player";
    EXPECT_GT(sceneLights.shaderLights[0].position[1], -1000.0f) << "a lamp near the camera was chosen";
    EXPECT_GT(liveSmoke(0), 0) << "the exhaust emitted";
    EXPECT_GT(checkpointPulse, pulse) << "the checkpoint marker pulsed";
    EXPECT_GT(skyScroll, clouds) << "the clouds drifted";
    EXPECT_EQ(raceSession.ranking[0].car, 2) << "the cars were ranked";
    EXPECT_NEAR(raceSession.raceTimer, 0.0167f, 1e-5f) << "the countdown clock moved on";
    EXPECT_NE(bodyPosition(raceSession.cars[1].body).y, start.y) << "the simulation ticked";
}

// The player's car driven back along the start straight: the frame's wrong-way step counts the
// frame's time while racing, and nothing after the finish.
TEST_F(RaceFrame, TheWrongWayStepWatchesThePlayerOnlyWhileRacing) {
    const Vec3 ahead = unitVector(Vec3{aiPath[1].x - aiPath[0].x, 0.0f, aiPath[1].z - aiPath[0].z});
    raceSession.countdownActive = false;
    for (bool finished : {false, true}) {
        raceSession.raceFinished = finished;
        raceSession.wrongWay = {0.995f, false};
        setBodyVelocity(raceSession.cars[0].body, ahead * -15.0f);
        runRaceFrame(false);
        EXPECT_EQ(raceSession.wrongWay.shown, !finished) << (finished ? "finished" : "racing");
        EXPECT_NEAR(raceSession.wrongWay.againstSeconds, finished ? 0.0f : 1.0117f, 1e-4f);
    }
}

TEST_F(RaceFrame, TheResultsEndAfterTenSecondsWithoutTearingTheRaceDown) {
    raceSession.countdownActive = false;
    raceSession.raceFinished = true;
    raceSession.raceTimer = 9.99f;
    EXPECT_TRUE(runRaceFrame(false)) << "done: the shell ends the race";
    EXPECT_NE(raceSession.world, nullptr) << "the frame itself leaves the race to its caller";
}

}  // namespace
