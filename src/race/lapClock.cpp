// The lap clocks of the four cars: race time, lap times and the best lap of this race, and the
// order of the results table.
#include "race/race.h"

#include "game/gameState.h"

#include <algorithm>
#include <cstdio>

namespace {

// Passes of path point 0 so far. The player's last pass finishes the race without raising the
// lap counter (it stays at lapCount), so the finish counts as one more.
int32_t pointZeroPasses(int k) {
    const RaceCar& car = raceSession.cars[k];
    return car.lap + (k == 0 && raceSession.raceFinished ? 1 : 0);
}

void endLap(CarClock& clock) {
    if (clock.lapsDone < maxTimedLaps)
        clock.lapTimes[clock.lapsDone] = clock.lapTime;
    ++clock.lapsDone;
    if (clock.bestLap <= 0.0 || clock.lapTime < clock.bestLap)
        clock.bestLap = clock.lapTime;
    clock.lapTime = 0.0;
}

} // namespace

void advanceRaceClocks() {
    const double seconds = 0.01 * double(frameClock.frameFactor);
    for (int k = 0; k < raceCarCount; ++k) {
        CarClock& clock = raceSession.carClocks[k];
        if (clock.finished)
            continue;
        // The countdown held the cars during this frame's tick.
        if (!raceSession.countdownActive) {
            clock.raceTime += seconds;
            clock.lapTime += seconds;
        }
        const int32_t passes = pointZeroPasses(k);
        while (clock.passesSeen < passes && !clock.finished) {
            ++clock.passesSeen;
            // The first pass only crosses the line after the run-up: lap 1 goes on.
            if (clock.passesSeen < 2)
                continue;
            endLap(clock);
            clock.finished = clock.passesSeen > raceSession.lapCount;
        }
    }
}

void resultsOrder(int32_t order[raceCarCount]) {
    // The opponents: finished ones by their time, then the others as ranked now.
    int32_t others[raceCarCount - 1];
    int n = 0;
    for (const RankEntry& entry : raceSession.ranking)
        if (entry.car != 0 && n < raceCarCount - 1)
            others[n++] = entry.car;
    std::stable_sort(others, others + n, [](int32_t a, int32_t b) {
        const CarClock& ca = raceSession.carClocks[a];
        const CarClock& cb = raceSession.carClocks[b];
        if (ca.finished != cb.finished)
            return ca.finished;
        return ca.finished && ca.raceTime < cb.raceTime;
    });
    const int playerSlot = std::clamp(raceSession.playerPlace, 1, raceCarCount) - 1;
    int next = 0;
    for (int slot = 0; slot < raceCarCount; ++slot)
        order[slot] = slot == playerSlot ? 0 : (next < n ? others[next++] : 0);
}

std::string raceTimeText(double seconds) {
    if (!(seconds > 0.0))
        return "--";
    const long hundredths = long(std::min(seconds * 100.0 + 0.5, 99.0 * 6000.0 + 5999.0));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}
