// Laps, progress and places: cars pass the path's points in order and are ranked by how many
// points they have passed.
#include "audio/sound.h"
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"

#include <cmath>
#include <utility>

void passPathPoint(RaceCar& car) {
    if (aiPathCount <= 0 || !car.body)
        return;
    if (car.lapWaypoint < 0 || car.lapWaypoint >= aiPathCount)
        car.lapWaypoint = 0;
    const AiPathPoint& point = aiPath[car.lapWaypoint];
    const Vec3 p = bodyPosition(car.body);
    const Vec3 d{point.x - p.x, point.y - p.y, point.z - p.z};
    if (!(std::sqrt(dot(d, d)) < 15.0f))
        return;

    const bool player = car.index == 0;
    if (player) {
        // The ranking of this frame, built before the tick.
        for (int i = 0; i < raceCarCount; ++i)
            if (raceSession.ranking[i].car == 0)
                raceSession.playerPlace = i + 1;
        const Vec3 v = clampLength(bodyVelocity(car.body), 25.0f);
        soundPoint.setPositionVelocity(p.x, p.y, p.z, v.x, v.y, v.z);
        if (gameOptions.soundOn)
            soundPoint.play();
    }
    if (car.lapWaypoint == 0) {
        ++car.lap;
        // Only the player's last lap ends the race; an opponent's laps count on past it.
        if (player && car.lap > raceSession.lapCount) {
            car.lap = raceSession.lapCount;
            raceSession.raceFinished = true;
        }
    }
    ++car.progress;
    ++car.lapWaypoint;
    if (car.lapWaypoint >= aiPathCount)
        car.lapWaypoint = 0;
}

void rankCars() {
    for (int i = 0; i < raceCarCount; ++i)
        raceSession.ranking[i] = {i, raceSession.cars[i].progress};
    // A fixed exchange sort: equal progress never swaps, but an exchange can still move a car
    // behind another with the same progress.
    for (int a = 0; a < raceCarCount - 1; ++a)
        for (int b = a + 1; b < raceCarCount; ++b)
            if (raceSession.ranking[a].progress < raceSession.ranking[b].progress)
                std::swap(raceSession.ranking[a], raceSession.ranking[b]);
}
