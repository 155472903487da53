// The timing of the two race overlays: the start countdown that holds the cars for six seconds,
// and the results that book a career race one second after the finish and end the race after ten.
#include "frontend/frontend.h"
#include "race/race.h"
#include "shell/shell.h"

bool countdownPicture(float t, CountdownPicture& picture) {
    // "3", "2", "1" fade in over their second each; the start picture fades in and out over two.
    if (t > 3.0f && t < 4.0f)
        picture = {BmpSlot::Countdown3, 336, 236, 128, 128, t - 3.0f};
    else if (t > 4.0f && t < 5.0f)
        picture = {BmpSlot::Countdown2, 336, 236, 128, 128, t - 4.0f};
    else if (t > 5.0f && t < 6.0f)
        picture = {BmpSlot::Countdown1, 336, 236, 128, 128, t - 5.0f};
    else if (t > 6.0f && t < 8.0f)
        picture = {BmpSlot::CountdownGo, 272, 236, 256, 128, t < 7.0f ? t - 6.0f : 8.0f - t};
    else
        return false;
    return true;
}

void advanceStartCountdown() {
    // A frame slower than 95 ms does not move the countdown on.
    if (frameFactor < 9.5f)
        raceTimer += 0.01f * frameFactor;
    if (raceTimer > 6.0f)
        countdownActive = false;
    if (raceTimer > 10.0f)
        raceTimer = 0.0f;
}

bool countdownRuns() {
    return !raceFinished && (countdownActive || (raceTimer > 0.0f && raceTimer < 10.0f));
}

const char* placeText(int place) {
    switch (place) {
    case 1: return "You won the first place!!!";
    case 2: return "You have taken the second place!";
    case 3: return "You have taken the third place!";
    case 4: return "You have taken the fourth place.";
    default: return nullptr;
    }
}

void bookPendingResult(int place) {
    // The place is read once, here; the finished car may still roll past another afterwards.
    if (resultsPending)
        bookRaceResult(raceNumber, place);
    resultsPending = false;
}

bool advanceResultsClock() {
    raceTimer += 0.01f * frameFactor;
    return raceTimer > 10.0f;
}

void leaveResults() {
    if (careerRace) {
        gameState = Garage;
        raceNumber = openRaces;   // the race choice shows the highest open race next
    } else {
        gameState = MainMenu;
        playerCar = 0;
        raceNumber = 1;
    }
    resultsPending = false;
    careerRace = false;
}
