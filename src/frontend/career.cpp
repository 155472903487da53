// The Racing Series career record and the start of a new career.
#include "frontend/frontend.h"
#include "game/gameState.h"

#include <algorithm>

CareerRecord career;


void resetCareerRecord() {
    for (int c = 0; c < careerCarTypes; ++c) {
        career.carUnlocked[c] = c < 4;
        std::fill(std::begin(career.packetBought[c]), std::end(career.packetBought[c]), 0);
    }
    std::fill(std::begin(career.racePlace), std::end(career.racePlace), 0);
    career.openRaces = 1;
    career.careerPoints = 0;
    career.money = packetPrice;
}

void startNewCareer() {
    session.playerCar = 0;
    resetCareerRecord();
    session.raceNumber = 1;
    saveCareer();
}
