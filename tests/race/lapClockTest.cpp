// The race clock over whole headless races: every car's lap times add up to its race time, the
// best lap is the shortest, the laps match the runner's own stopwatch, the player's records are
// booked at the finish and the results table puts the player at the place of the results' line.
#include "frontend/raceRecords.h"
#include "race/race.h"
#include "shell/raceRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <unistd.h>

namespace {

class InRunFolderForClock : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(chdir(QUELVANE_RUN_DIR), 0); }
};
const auto* const clockRunFolder = ::testing::AddGlobalTestEnvironment(new InRunFolderForClock);

class LapClock : public ::testing::TestWithParam<RaceSetting> {};

TEST_P(LapClock, LapsAddUpToTheRaceTimeForEveryCar) {
    raceRecords = {};
    RaceRunOptions options;
    options.map = GetParam().map;
    options.frameFactor = GetParam().frameFactor;
    // All four cars finish: the opponents first, then the bot.
    options.botWaitsForOpponents = true;
    options.maxSeconds = 900.0f;
    const RaceRunReport r = runHeadlessRace(options);
    ASSERT_TRUE(r.loaded) << r.failedFile;
    ASSERT_TRUE(r.playerFinished);

    for (int k = 0; k < raceCarCount; ++k) {
        SCOPED_TRACE("car " + std::to_string(k));
        const CarClock& clock = raceSession.carClocks[k];
        ASSERT_TRUE(clock.finished);
        ASSERT_EQ(clock.lapsDone, raceSession.lapCount);
        const double* laps = clock.lapTimes;
        const double sum = std::accumulate(laps, laps + clock.lapsDone, 0.0);
        EXPECT_NEAR(sum, clock.raceTime, 1e-6);
        EXPECT_EQ(clock.bestLap, *std::min_element(laps, laps + clock.lapsDone));
        EXPECT_GT(clock.bestLap, 0.0);
        // The runner times laps from the first pass of point 0; the clock's first lap also holds
        // the run-up from the grid, the later ones are the same laps. The runner's stopwatch sums
        // frames in float and drifts by a few hundredths over a race of four minutes, more over a
        // longer one: each frame's rounding grows with the sum (0.11 s over the 414 s of map 1's
        // two runs of four laps, the bot's after the opponents').
        const double drift = 0.1 * std::max(1.0, clock.raceTime / 250.0);
        const std::vector<float>& runner = r.cars[k].lapTimes;
        ASSERT_GE(int(runner.size()), clock.lapsDone);
        EXPECT_GT(laps[0], runner[0] - drift);
        for (int lap = 1; lap < clock.lapsDone; ++lap)
            EXPECT_NEAR(laps[lap], runner[size_t(lap)], drift) << "lap " << lap + 1;
        const float runnerTotal = k == 0 ? r.playerFinishTime : r.cars[k].fourLapsTime;
        EXPECT_NEAR(clock.raceTime, runnerTotal, drift);
    }

    // The bot finished last (it waited), after every opponent.
    int32_t order[raceCarCount];
    resultsOrder(order);
    EXPECT_EQ(order[raceSession.playerPlace - 1], 0);
    for (int slot = 1; slot < raceCarCount; ++slot) {
        if (order[slot] != 0 && order[slot - 1] != 0) {
            EXPECT_LE(raceSession.carClocks[order[slot - 1]].raceTime, raceSession.carClocks[order[slot]].raceTime);
        }
    }

    // The first race on a map is a record of both kinds, kept at hundredths.
    EXPECT_TRUE(raceSession.newBestLap);
    EXPECT_TRUE(raceSession.newBestRace);
    const MapRecord& record = raceRecords.maps[options.map - 1];
    EXPECT_NEAR(record.bestRace, raceSession.carClocks[0].raceTime, 0.006);
    EXPECT_NEAR(record.bestLap, raceSession.carClocks[0].bestLap, 0.006);
}

INSTANTIATE_TEST_SUITE_P(Maps, LapClock, ::testing::Values(RaceSetting{1, 1.67f}, RaceSetting{7, 3.0f}),
                         [](const ::testing::TestParamInfo<RaceSetting>& c) {
                             return "map" + std::to_string(c.param.map) + "_ff" +
                                    std::to_string(int(c.param.frameFactor * 100.0f));
                         });

} // namespace
