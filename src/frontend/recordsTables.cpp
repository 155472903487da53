// The clock's tables in the menus' fonts: the results table after the finish and a map's records
// on the race choice.
#include "frontend/raceRecords.h"

#include "frontend/frontend.h"
#include "game/gameState.h"
#include "race/race.h"
#include "render/render.h"

namespace {

const char* carName(int32_t car) {
    static const char* const names[raceCarCount] = {"You", "Car 2", "Car 3", "Car 4"};
    return car >= 0 && car < raceCarCount ? names[car] : "";
}

} // namespace

void drawResultsTable() {
    if (raceSession.raceTimer <= 1.0f)
        return;
    int32_t order[raceCarCount];
    resultsOrder(order);
    // Under the results' line (200, 290) and the new car's (200, 250).
    printSmall(200, 222, 1, "Place  Car     Time       Best lap");
    for (int slot = 0; slot < raceCarCount; ++slot) {
        const CarClock& clock = raceSession.carClocks[order[slot]];
        // A car still driving has no total yet.
        const std::string total = clock.finished ? raceTimeText(clock.raceTime) : "--";
        printSmall(200, 200 - 20 * slot, order[slot] == 0 ? 1 : 0, "  %d    %-6s  %-9s  %s", slot + 1,
                   carName(order[slot]), total.c_str(), raceTimeText(clock.bestLap).c_str());
    }
    if (raceSession.newBestLap || raceSession.newBestRace)
        printLarge(200, 100, 1, "New record!");
}

void drawMapRecords(int map) {
    if (map < 1 || map > recordMaps)
        return;
    const MapRecord& record = raceRecords.maps[map - 1];
    // Under the city map, which ends at y 50.
    printSmall(45, 20, 1, "Best lap %s   Best race %s", raceTimeText(record.bestLap).c_str(),
               raceTimeText(record.bestRace).c_str());
}
