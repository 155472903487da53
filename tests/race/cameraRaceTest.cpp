// The chase camera along bot races on real maps: at every frame the line from the car to the eye
// (and to the point the reflection and the lights are taken from) crosses no wall or ground.
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/race.h"
#include "shell/raceRunner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct CameraRaceCase {
    int map;
    float frameFactor;
    int cameraMode;
};

class CameraAlongARace : public ::testing::TestWithParam<CameraRaceCase> {};

TEST_P(CameraAlongARace, NeverInsideTheCity) {
    const CameraRaceCase c = GetParam();
    RaceRunOptions options;
    options.map = c.map;
    options.frameFactor = c.frameFactor;
    options.maxSeconds = 900.0f;   // a whole race: every corner, barrier and back-out of four laps
    options.untilPlayerFinishes = true;
    long frames = 0, pulledIn = 0, eyeInside = 0, pointInside = 0;
    std::string first;
    run.cameraMode = c.cameraMode;
    options.afterEachFrame = [&] {
        ++frames;
        const Vec3 car = cameraView.cameraFollows;
        const bool eye = terrainRayFraction(raceSession.world, car, cameraView.cameraEye) < 1.0f;
        const bool point = terrainRayFraction(raceSession.world, car, cameraView.cameraPoint) < 1.0f;
        eyeInside += eye;
        pointInside += point;
        pulledIn += raceSession.camReach < 1.0f;
        if ((eye || point) && first.empty()) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "first at frame %ld: car (%.1f, %.1f, %.1f), eye (%.1f, %.1f, %.1f)", frames,
                          double(car.x), double(car.y), double(car.z), double(cameraView.cameraEye.x),
                          double(cameraView.cameraEye.y), double(cameraView.cameraEye.z));
            first = buf;
        }
    };
    const RaceRunReport r = runHeadlessRace(options);
    run.cameraMode = 0;
    ASSERT_TRUE(r.loaded) << r.failedFile;
    EXPECT_TRUE(r.playerFinished) << "the bot finished the race";
    std::printf("map %d at %.2f, camera %d: %ld frames, %ld with the camera moved in\n", c.map, double(c.frameFactor),
                c.cameraMode, frames, pulledIn);
    EXPECT_EQ(eyeInside, 0) << first;
    EXPECT_EQ(pointInside, 0) << first;
    // On these three maps the walls come between the car and the camera, above all while it circles
    // the car after the finish; a run where they never did would test nothing.
    EXPECT_GT(pulledIn, 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, CameraAlongARace,
                         ::testing::Values(CameraRaceCase{1, 1.67f, 0}, CameraRaceCase{12, 1.67f, 0},
                                           CameraRaceCase{17, 3.0f, 1}),
                         [](const auto& testCase) {
                             return "map" + std::to_string(testCase.param.map) + "_camera" +
                                    std::to_string(testCase.param.cameraMode);
                         });

}  // namespace
