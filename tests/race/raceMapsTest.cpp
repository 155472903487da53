// Whole races on the generated maps: the opponents get round four laps without ever being put back
// on the road and with few back-outs, the bot driving the player through the keys finishes,
// nothing becomes not-a-number. Also the refusal of a race
// whose files are missing, and the headless load and teardown with the lights it leaves.
#include "race/aiPath.h"
#include "race/race.h"
#include "race/streetLights.h"
#include "shell/raceRunner.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"

#include "assets/assets.h"
#include "physics/physics.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The races read base/ from the run folder.
class InRunFolder : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(chdir(QUELVANE_RUN_DIR), 0); }
};
const auto* const runFolder = ::testing::AddGlobalTestEnvironment(new InRunFolder);

std::string describe(const RaceRunReport& r) {
    std::string s;
    for (int k = 0; k < 4; ++k) {
        s += "car " + std::to_string(k) + ": laps " + std::to_string(r.cars[k].laps) + ", progress " +
             std::to_string(r.cars[k].progress) + ", recoveries " + std::to_string(r.cars[k].recoveries) +
             ", back-outs " + std::to_string(r.cars[k].backOuts) + ", lap times";
        for (float t : r.cars[k].lapTimes) {
            char buf[16];
            std::snprintf(buf, sizeof(buf), " %.1f", t);
            s += buf;
        }
        s += "\n";
    }
    return s;
}

class WholeRace : public ::testing::TestWithParam<RaceSetting> {};

TEST_P(WholeRace, OpponentsLapAndThePlayerFinishes) {
    RaceRunOptions options;
    options.map = GetParam().map;
    options.frameFactor = GetParam().frameFactor;
    // The opponents stop racing when the player finishes, so the bot waits on the grid for their
    // four laps, then drives its own.
    options.botWaitsForOpponents = true;
    options.maxSeconds = 900.0f;
    const RaceRunReport r = runHeadlessRace(options);
    ASSERT_TRUE(r.loaded) << r.failedFile;
    const std::string summary = describe(r);
    std::printf("map %d at frameFactor %.2f: player %s at %.1f s, place %d\n%s", options.map, options.frameFactor,
                r.playerFinished ? "finished" : "did not finish", r.playerFinishTime, r.playerPlace, summary.c_str());
    EXPECT_TRUE(r.nonFinite.empty()) << r.nonFinite;
    int backOuts = 0;
    for (int k = 1; k < 4; ++k) {
        EXPECT_GE(r.cars[k].fourLapsTime, 0.0f) << "opponent " << k << " did not complete four laps\n" << summary;
        EXPECT_LE(r.cars[k].fourLapsTime, 480.0f);
        // Stuck so long that it had to be lifted back onto its wheels: a corner or a wall that
        // traps a car, or a car thrown over by a barrier.
        EXPECT_EQ(r.cars[k].recoveries, 0) << "opponent " << k << "\n" << summary;
        backOuts += r.cars[k].backOuts;
    }
    // A car that spins on a long straight or meets another in a corner still backs out now and
    // then; square corners, which the drivers could not take without meeting the wall ahead,
    // made 50 to 60 back-outs in a race.
    EXPECT_LE(backOuts, 16) << summary;
    EXPECT_TRUE(r.playerFinished) << summary;
    EXPECT_GE(r.playerPlace, 1);
    EXPECT_LE(r.playerPlace, 4);
    EXPECT_EQ(raceSession.world, nullptr) << "the runner leaves the race unloaded";
}

INSTANTIATE_TEST_SUITE_P(Maps, WholeRace, ::testing::ValuesIn(standardRaceSettings()), [](const auto& testCase) {
    return "map" + std::to_string(testCase.param.map) + "_ff" + std::to_string(int(testCase.param.frameFactor * 100));
});

TEST(RaceLoading, HeadlessLoadBuildsEverythingAndUnloadFreesIt) {
    std::string failed;
    session.playerCar = 3;
    ASSERT_TRUE(loadRaceWorld(2, failed)) << failed;
    ASSERT_NE(raceSession.world, nullptr);
    ASSERT_NE(raceSession.collisionModel, nullptr);
    EXPECT_GT(terrainTriangleCount(raceSession.world), 1000);
    EXPECT_GT(sceneLights.streetLightCount, 50);
    EXPECT_GT(aiPathCount, 39);
    // Four different car types, slot 0 the player's, standing 4.5 apart facing +x.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(raceSession.cars[k].index, k);
        for (int j = 0; j < k; ++j)
            EXPECT_NE(raceSession.cars[k].carType, raceSession.cars[j].carType);
        const Vec3 p = bodyPosition(raceSession.cars[k].body);
        EXPECT_FLOAT_EQ(p.x, -195.0f);
        EXPECT_FLOAT_EQ(p.z, 493.0f + 4.5f * k);
        EXPECT_EQ(bodyRotation(raceSession.cars[k].body).axis(0).x, 1.0f);
    }
    EXPECT_EQ(raceSession.cars[0].carType, 3);
    unloadRaceWorld();
    EXPECT_EQ(raceSession.world, nullptr);
    EXPECT_EQ(raceSession.collisionModel, nullptr);
    EXPECT_EQ(raceSession.cars[0].body, nullptr);
}

// The menus are lit by the garage's lamps at start-up, by the street lights during a race, and by
// the garage's lamps again once the race is left.
TEST(RaceLoading, LeavingARaceGivesTheMenusTheGarageLightsBack) {
    Ms3dModel garageLights;
    ASSERT_TRUE(garageLights.load("base/garage/light.ms3d"));
    ASSERT_TRUE(garageLights.flattenTriangles());
    buildLightTable(garageLights);
    const int garageCount = sceneLights.streetLightCount;
    ASSERT_GT(garageCount, 0);
    const StreetLight first = sceneLights.streetLights[0];
    garageLightModel = &garageLights;

    std::string failed;
    ASSERT_TRUE(loadRaceWorld(2, failed)) << failed;
    EXPECT_GT(sceneLights.streetLightCount, 50) << "the race's street lights";
    unloadRace();
    garageLightModel = nullptr;

    ASSERT_EQ(sceneLights.streetLightCount, garageCount);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(sceneLights.streetLights[0].position[k], first.position[k]);
        EXPECT_FLOAT_EQ(sceneLights.streetLights[0].color[k], first.color[k]);
    }
    EXPECT_EQ(raceSession.world, nullptr);
}

// A race whose files are missing (or, for the AI path, damaged) is refused with a box naming the
// file, back to where the click came from, with nothing built.
struct MissingCase {
    const char* removed;
    bool career;
    GameState returnState;
    bool damaged = false;   // the file is there, but its count does not match its length
};
class RaceRefused : public ::testing::TestWithParam<MissingCase> {
protected:
    static std::string lastText;
    static int recordBox(const char* text, const char*, unsigned) {
        lastText = text;
        return IDOK;
    }
    void SetUp() override {
        home = fs::current_path();
        dir = fs::temp_directory_path() / ("quelvane-refuse-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "base/maps/5/points");
        for (const char* f : {"map.ms3d", "mapvisual.ms3d", "light.ms3d", "points/level.ai"})
            fs::copy_file(home / "base/maps/5" / f, dir / "base/maps/5" / f);
        fs::current_path(dir);
        setMessageBoxHandler(recordBox);
        lastText.clear();
    }
    void TearDown() override {
        setMessageBoxHandler(nullptr);
        fs::current_path(home);
        fs::remove_all(dir);
        session.careerRace = false;
    }
    fs::path home, dir;
};
std::string RaceRefused::lastText;

TEST_P(RaceRefused, NamesTheFileAndBuildsNothing) {
    const MissingCase& c = GetParam();
    if (c.damaged)
        fs::resize_file(dir / "base/maps/5" / c.removed, fs::file_size(dir / "base/maps/5" / c.removed) + 7);
    else
        fs::remove(dir / "base/maps/5" / c.removed);
    session.careerRace = c.career;
    session.gameState = GameState::Race;
    EXPECT_FALSE(loadRace(5));
    EXPECT_NE(lastText.find(std::string("base/maps/5/") + c.removed), std::string::npos) << lastText;
    EXPECT_EQ(session.gameState, c.returnState);
    EXPECT_EQ(raceSession.world, nullptr);
    EXPECT_EQ(raceSession.collisionModel, nullptr);
    EXPECT_EQ(raceSession.visualModel, nullptr);
    EXPECT_EQ(raceSession.lightModel, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, RaceRefused,
                         ::testing::Values(MissingCase{"points/level.ai", false, GameState::MainMenu},
                                           MissingCase{"points/level.ai", true, GameState::SelectRace, true},
                                           MissingCase{"map.ms3d", true, GameState::SelectRace},
                                           MissingCase{"mapvisual.ms3d", false, GameState::MainMenu},
                                           MissingCase{"light.ms3d", true, GameState::SelectRace}));

}  // namespace
