// The race clock in the race interface: the player's lap time and best lap of this race.
#include "render/raceClockHud.h"

#include "race/race.h"
#include "render/render.h"

void drawRaceClock(const CarClock& clock) {
    // The lap plate is printed at (60, 566); these lines sit under it, aligned with it. Once the
    // player has finished, the clock stands at the last lap's time.
    const double lap = clock.finished && clock.lapsDone > 0 && clock.lapsDone <= maxTimedLaps
                          ? clock.lapTimes[clock.lapsDone - 1]
                          : clock.lapTime;
    printSmall(60, 540, 1, "Time %s", lap > 0.0 ? raceTimeText(lap).c_str() : "0:00.00");
    printSmall(60, 520, 1, "Best %s", raceTimeText(clock.bestLap).c_str());
}
