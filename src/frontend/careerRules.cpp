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

float packetImprovement() { return 0.05f; }

int packetsAffordable(int32_t money) { return std::min(money / packetPrice, packetsPerCar); }

int32_t raceMoneyForPlace(int place) { return place >= 1 && place <= 4 ? 1000 - 250 * place : 0; }

bool racePodiumBooked(int race) {
    // A stored 4 counts like no podium; a race outside the slots has none.
    const int32_t stored = race >= 1 && race <= raceSlots ? career.racePlace[race - 1] : 0;
    return stored != 0 && stored != 4;
}

int32_t racePointsForPlace(int race, int place) {
    if (place < 1 || place > 3 || racePodiumBooked(race))
        return 0;
    return 125 - 25 * place;
}

int32_t pointsToUnlock(int car) {
    for (const UnlockStep& step : unlockSteps)
        if (step.car == car)
            return step.points;
    return -1;
}

void computePerformanceValues(int car, float basePower, float baseMaxSpeed, float baseSuspension) {
    // Every packet adds 0.05 to all three values; a stored value other than 0 or 1 counts as
    // that many packets. There is an upper limit of 1.0 and no lower one.
    int packets = 0;
    if (validCar(car))
        for (int k = 0; k < packetsPerCar; ++k)
            packets += career.packetBought[car][k];
    const float s = float(packets) * packetImprovement();
    session.playerPower = std::min(basePower + s, maxPerformanceValue);
    session.playerMaxSpeed = std::min(baseMaxSpeed + s, maxPerformanceValue);
    session.playerSuspension = std::min(baseSuspension + s, maxPerformanceValue);
}

void computePacketOffer(int car) {
    if (!validCar(car))
        return;
    // The player can afford n packets: the first n not yet bought, in packet order, are offered.
    const int affordable = packetsAffordable(career.money);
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
    const int32_t points = racePointsForPlace(race, place);
    if (points > 0) {
        // At most maxCareerPoints, like the money (a stored 4 could otherwise pay a race twice).
        career.careerPoints = std::min(career.careerPoints + points, maxCareerPoints);
        if (race >= 1 && race <= raceSlots)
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
        career.money = int32_t(std::min<int64_t>(int64_t(career.money) + raceMoneyForPlace(place), maxMoney));
}
