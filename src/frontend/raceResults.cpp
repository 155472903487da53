// The two race overlays' rules: the countdown's pictures, the results' lines, the booking of a
// career race's result and where the results lead.
#include "frontend/frontend.h"
#include "game/gameState.h"
#include "race/race.h"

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
    if (session.resultsPending)
        bookRaceResult(session.raceNumber, place);
    session.resultsPending = false;
}

void leaveResults() {
    if (session.careerRace) {
        session.gameState = GameState::Garage;
        session.raceNumber = career.openRaces;   // the race choice shows the highest open race next
    } else {
        session.gameState = GameState::MainMenu;
        session.playerCar = 0;
        session.raceNumber = 1;
    }
    session.resultsPending = false;
    session.careerRace = false;
}
