// Simulation-tick benchmark (not a test): one raceTick of a race on the generated maps, without a
// window or a sound device, at frame factor 1.67 with all four cars driving (the player's car by
// the headless runner's bot). Reports the time per tick for maps 1 and 13. Run it from the run
// folder:
//   cd build/run && ../bench/race_tick
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "race/race.h"
#include "shell/raceRunner.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr float tickFrameFactor = 1.67f;

// Loads the map as the runner does and lets the countdown pass, so that every car drives.
bool startRace(int map) {
    session.gameState = GameState::Race;
    session.careerRace = false;
    session.currentMap = map;
    session.playerCar = 0;
    session.playerPower = 0.5f;
    frameClock.frameFactor = tickFrameFactor;
    std::memset(input.keys, 0, sizeof(input.keys));
    for (RaceCar& car : raceSession.cars)
        car = RaceCar{};
    std::srand(unsigned(map));
    std::string failed;
    if (!loadRaceWorld(map, failed))
        return false;
    raceSession.countdownActive = false;
    return true;
}

void raceTickOnMap(benchmark::State& state) {
    const int map = int(state.range(0));
    if (!startRace(map)) {
        state.SkipWithError("the map does not load: run from the run folder (build/run)");
        return;
    }
    PlayerBot bot;
    for (auto _ : state) {
        frameClock.frameFactor = tickFrameFactor;
        rankCars();
        bot.drive(tickFrameFactor);
        raceTick();
        if (raceSession.raceFinished) {
            // A whole race has gone by: start again, outside the measured time.
            state.PauseTiming();
            unloadRaceWorld();
            startRace(map);
            bot = PlayerBot{};
            state.ResumeTiming();
        }
    }
    unloadRaceWorld();
}

}  // namespace

BENCHMARK(raceTickOnMap)->Name("raceTick/map")->Arg(1)->Arg(13)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
