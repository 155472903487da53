// The rules behind the career screens' buttons: the performance values of the shown car, which
// tuning packets are on offer, buying one, and the booking of a career race's result.
#include "frontend/frontend.h"
#include "game/gameState.h"

#include <algorithm>


namespace {
// Cars that points open, cheapest first. Car 3 is open in a new career already.
struct UnlockStep {
    int32_t points;
    int car;
};
constexpr UnlockStep unlockSteps[] = {
    {100, 3}, {200, 4}, {300, 5}, {450, 6}, {600, 7}, {750, 8}, {900, 9}, {1050, 10}, {1200, 11},
};

bool validCar(int car) { return car >= 0 && car < careerCarTypes; }
} // namespace

void computePerformanceValues(int car, float basePower, float baseMaxSpeed, float baseSuspension) {
    // Every packet adds 0.05 to all three values; a stored value other than 0 or 1 counts as
    // that many packets. There is an upper limit of 1.0 and no lower one.
    int packets = 0;
    if (validCar(car))
        for (int k = 0; k < packetsPerCar; ++k)
            packets += career.packetBought[car][k];
    const float s = float(packets) * 0.05f;
    session.playerPower = std::min(basePower + s, 1.0f);
    session.playerMaxSpeed = std::min(baseMaxSpeed + s, 1.0f);
    session.playerSuspension = std::min(baseSuspension + s, 1.0f);
}

void computePacketOffer(int car) {
    if (!validCar(car))
        return;
    // The player can afford n packets: the first n not yet bought, in packet order, are offered.
    const int affordable = std::min(career.money / packetPrice, 6);
    int offered = 0;
    for (int k = 0; k < packetsPerCar; ++k) {
        if (career.packetBought[car][k] == 1) {
            career.packetOffer[k] = 2;
        } else if (career.packetBought[car][k] == 0) {
            if (affordable >= 1 && offered < affordable) {
                career.packetOffer[k] = 1;
                ++offered;
            } else {
                career.packetOffer[k] = 0;
            }
        }
        // Any other stored value keeps the icon as it was.
    }
}

bool buyPacket(int car, int packet) {
    if (!validCar(car) || packet < 0 || packet >= packetsPerCar || career.packetOffer[packet] != 1)
        return false;
    career.money -= packetPrice;
    career.packetBought[car][packet] = 1;
    // The offer is recomputed by the next tuning frame; until then this packet is not offered twice.
    career.packetOffer[packet] = 2;
    return true;
}

void bookRaceResult(int race, int place) {
    // Points and a new open race come only with the first podium on a race; a stored 4 counts
    // like no podium. Money comes with every podium place.
    const bool knownRace = race >= 1 && race <= raceSlots;
    const int32_t stored = knownRace ? career.racePlace[race - 1] : 0;
    if ((stored == 0 || stored == 4) && place >= 1 && place <= 3) {
        // At most maxCareerPoints, like the money (a stored 4 could otherwise pay a race twice).
        career.careerPoints = std::min(career.careerPoints + 125 - 25 * place, maxCareerPoints);
        if (knownRace)
            career.racePlace[race - 1] = place;
        if (career.openRaces < 15)
            ++career.openRaces;
    }
    for (const UnlockStep& step : unlockSteps)
        if (career.careerPoints >= step.points && !career.carUnlocked[step.car]) {
            career.carUnlocked[step.car] = true;
            career.newCarUnlocked = true;
        }
    // Money stops at maxMoney: no sum on it can overflow, and the saved value stays one the
    // start-up check accepts.
    if (place >= 1 && place <= 4)
        career.money = int32_t(std::min<int64_t>(int64_t(career.money) + 1000 - 250 * place, maxMoney));
}
