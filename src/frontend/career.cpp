// The Racing Series career record and the start of a new career.
#include "frontend/frontend.h"
#include "game/gameState.h"

#include <algorithm>

bool carUnlocked[careerCarTypes] = {true, true, true, true};
int32_t packetBought[careerCarTypes][packetsPerCar] = {};
bool raceDone[raceSlots] = {};
int32_t racePlace[raceSlots] = {};
int32_t openRaces = 1;
int32_t careerPoints = 0;
int32_t money = packetPrice;


void resetCareerRecord() {
    for (int c = 0; c < careerCarTypes; ++c) {
        carUnlocked[c] = c < 4;
        std::fill(std::begin(packetBought[c]), std::end(packetBought[c]), 0);
    }
    std::fill(std::begin(racePlace), std::end(racePlace), 0);
    openRaces = 1;
    careerPoints = 0;
    money = packetPrice;
}

void startNewCareer() {
    session.playerCar = 0;
    resetCareerRecord();
    session.raceNumber = 1;
    saveCareer();
}
