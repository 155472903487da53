// Laps, progress and places: rankCars and passPathPoint with the worked examples.
#include "race/aiPath.h"
#include "raceTestSupport.h"

#include "frontend/frontend.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct RankCase {
    const char* name;
    std::array<int, 4> progress;
    std::array<int, 4> order;
};

class RankCars : public ::testing::TestWithParam<RankCase> {};

TEST_P(RankCars, ExchangeSortByProgress) {
    const RankCase& c = GetParam();
    for (int k = 0; k < 4; ++k)
        raceSession.cars[k].progress = c.progress[k];
    rankCars();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(raceSession.ranking[i].car, c.order[i]) << "place " << i + 1;
        EXPECT_EQ(raceSession.ranking[i].progress, c.progress[c.order[i]]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RankCars,
    ::testing::Values(RankCase{"allEqualKeepSlotOrder", {0, 0, 0, 0}, {0, 1, 2, 3}},
                      // The exchange of entries 0 and 2 moves car 0 behind car 1 with the same progress.
                      RankCase{"exchangeReordersEquals", {5, 5, 6, 0}, {2, 1, 0, 3}},
                      RankCase{"tieBehindLeader", {5, 6, 6, 0}, {1, 2, 0, 3}},
                      RankCase{"reversed", {1, 2, 3, 4}, {3, 2, 1, 0}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A car standing on flat ground next to a short path; the path points are moved onto the car to
// count passes.
class PathPasses : public ::testing::Test {
protected:
    PathPasses() : world(ground()) {}
    static TestMesh ground() {
        TestMesh mesh;
        mesh.addGround(300.0f, 0.0f);
        return mesh;
    }
    void SetUp() override {
        world.placeCar({0.0f, 0.82f, 0.0f});
        aiPathCount = 4;
        for (int i = 0; i < 4; ++i)
            aiPath[i] = {100.0f * (i + 1), 0.0f, 0.0f, 0.0f, 0};
        raceSession.lapCount = 4;
        raceSession.raceFinished = false;
        raceSession.playerPlace = 4;
        for (int k = 0; k < 4; ++k)
            raceSession.cars[k].progress = 0;
        rankCars();
    }
    void TearDown() override { raceSession.raceFinished = false; }
    // Puts the car's next point under the car and counts it.
    void passNext() {
        const Vec3 p = bodyPosition(world.car.body);
        aiPath[world.car.lapWaypoint] = {p.x + 10.0f, p.y, p.z, 0.0f, 0};
        passPathPoint(world.car);
    }
    CarWorld world;
};

TEST_F(PathPasses, PlayerFinishesOnTheFifthPassOfPointZero) {
    world.car.index = 0;
    int passes = 0;
    while (!raceSession.raceFinished && passes < 100) {
        passNext();
        ++passes;
    }
    // Four laps of four points, plus the pass of point 0 that starts lap 1.
    EXPECT_EQ(passes, 17);
    EXPECT_EQ(world.car.lap, 4);
    EXPECT_EQ(world.car.progress, 17);
    EXPECT_EQ(world.car.lapWaypoint, 1);
    // The rolling car keeps counting, but a further pass of point 0 leaves the lap at 4.
    for (int i = 0; i < 4; ++i)
        passNext();
    EXPECT_EQ(world.car.lap, 4);
    EXPECT_EQ(world.car.progress, 21);
}

TEST_F(PathPasses, OpponentLapsCountOnPastFour) {
    world.car.index = 2;
    for (int i = 0; i < 4 * 6 + 1; ++i)
        passNext();
    EXPECT_EQ(world.car.lap, 7);
    EXPECT_FALSE(raceSession.raceFinished);
}

TEST_F(PathPasses, PlayerPlaceComesFromThisFramesRanking) {
    world.car.index = 0;
    raceSession.cars[1].progress = 3;
    raceSession.cars[2].progress = 1;
    rankCars();
    passNext();
    EXPECT_EQ(raceSession.playerPlace, 3);
    // Not passing leaves the place alone.
    raceSession.cars[1].progress = 0;
    raceSession.cars[2].progress = 0;
    rankCars();
    passPathPoint(world.car);
    EXPECT_EQ(raceSession.playerPlace, 3);
}

TEST_F(PathPasses, FarPointIsNotPassedAndOnePointPathCountsEveryTick) {
    world.car.index = 1;
    passPathPoint(world.car);
    EXPECT_EQ(world.car.progress, 0);

    aiPathCount = 1;
    aiPath[0] = {5.0f, 0.82f, 0.0f, 0.0f, 0};
    for (int i = 0; i < 3; ++i)
        passPathPoint(world.car);
    EXPECT_EQ(world.car.lap, 3);
    EXPECT_EQ(world.car.lapWaypoint, 0);
}

}  // namespace
