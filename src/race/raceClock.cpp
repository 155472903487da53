// The race clock of the two overlays: the start countdown that holds the cars for six seconds,
// and the results' ten seconds after the finish.
#include "race/race.h"

#include "game/gameState.h"

void advanceStartCountdown() {
    // A frame slower than 95 ms does not move the countdown on.
    if (frameClock.frameFactor < 9.5f)
        raceSession.raceTimer += 0.01f * frameClock.frameFactor;
    if (raceSession.raceTimer > 6.0f)
        raceSession.countdownActive = false;
    if (raceSession.raceTimer > 10.0f)
        raceSession.raceTimer = 0.0f;
}

bool countdownRuns() {
    return !raceSession.raceFinished && (raceSession.countdownActive || (raceSession.raceTimer > 0.0f && raceSession.raceTimer < 10.0f));
}

bool advanceResultsClock() {
    raceSession.raceTimer += 0.01f * frameClock.frameFactor;
    return raceSession.raceTimer > 10.0f;
}
