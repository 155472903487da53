// The headless race runner (the game's race frame without the drawing) and the bot that drives
// the player's car through its controls.
#include "shell/raceRunner.h"

#include "frontend/frontend.h"
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

Vec3 pathPoint(int i) {
    const AiPathPoint& p = aiPath[((i % aiPathCount) + aiPathCount) % aiPathCount];
    return {p.x, p.y, p.z};
}

Vec3 flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void PlayerBot::drive(float ff) {
    DriverControls& controls = raceSession.playerControls;
    controls = {};
    const RaceCar& car = raceSession.cars[0];
    if (!car.body || aiPathCount <= 0 || raceSession.raceFinished)
        return;
    const Vec3 p = bodyPosition(car.body);
    const Vec3 v = bodyVelocity(car.body);
    const Vec3 fwd = bodyRotation(car.body).axis(0);
    const float s = std::sqrt(dot(v, v));

    // Look at the road ahead: the next point, or the one after once that is nearer.
    const auto horizontal = [&](int i) { return vecLength(flat(pathPoint(i) - p)); };
    waypoint %= aiPathCount;
    if (horizontal(waypoint) < 12.0f || horizontal(waypoint + 1) < horizontal(waypoint))
        waypoint = (waypoint + 1) % aiPathCount;
    const Vec3 aim = pathPoint(waypoint);
    const float alpha = headingDifference(fwd, flat(aim - p));
    // How sharply the road turns at the point aimed at.
    const float bend =
        std::fabs(headingDifference(flat(aim - pathPoint(waypoint - 1)), flat(pathPoint(waypoint + 1) - aim)));
    const float distance = horizontal(waypoint);

    // Backing out of a wall: one tap of the brake to stop, release to engage reverse, then brake.
    if (reverseSeconds > 0.0f) {
        reverseSeconds -= 0.01f * ff;
        if (reversePhase == 0) {
            controls.brake = true;
            reversePhase = 1;
        } else if (reversePhase == 1) {
            reversePhase = 2;   // nothing held: reverse engages below 1 unit/s
        } else {
            controls.brake = true;
            // Backing up turns the nose the other way; a repeated try turns it the other way round.
            const bool right = (alpha > 0.0f) != (repeatedBackOuts % 2 == 1);
            (right ? controls.right : controls.left) = true;
        }
        return;
    }
    if (!raceSession.countdownActive && s < 1.0f) {
        stuckSeconds += 0.01f * ff;
        if (stuckSeconds > 2.0f) {
            stuckSeconds = 0.0f;
            repeatedBackOuts = vecLength(flat(p - lastBackOut)) < 6.0f ? repeatedBackOuts + 1 : 0;
            lastBackOut = p;
            reverseSeconds = 1.5f + float(std::min(repeatedBackOuts, 3));
            reversePhase = 0;
        }
    } else {
        stuckSeconds = 0.0f;
    }

    float wanted = topSpeed;
    if (std::fabs(alpha) > 0.6f)
        wanted = 7.0f;
    else if (std::fabs(alpha) > 0.3f)
        wanted = 11.0f;
    if (bend > 0.5f && distance < 40.0f)
        wanted = std::min(wanted, 12.0f);
    if (s < wanted)
        controls.throttle = true;
    else if (s > wanted + 3.0f)
        controls.brake = true;

    // Steer towards a wanted wheel angle by tapping left and right, gently at speed: the tyres lose grip
    // when the wheels are turned hard at speed, and a hard turn spins the car. In a slide, steer
    // into it.
    const float slide = s > 3.0f ? headingDifference(fwd, v) : 0.0f;
    float wantedSteer = std::fabs(slide) > 0.35f && std::fabs(slide) < 2.0f ? slide : 1.5f * alpha;
    const float limit = std::min(0.7f, 1.1f / std::sqrt(std::max(s, 1.0f)));
    wantedSteer = std::clamp(wantedSteer, -limit, limit);
    if (car.steerAngle < wantedSteer - 0.03f)
        controls.left = true;
    else if (car.steerAngle > wantedSteer + 0.03f)
        controls.right = true;

    if (std::fabs(alpha) < 0.1f && bend < 0.3f && s > 8.0f && car.nitro > 20.0f)
        controls.nitro = true;
}

RaceRunReport runHeadlessRace(const RaceRunOptions& options) {
    RaceRunReport report;
    session.gameState = GameState::Race;
    session.careerRace = false;
    session.currentMap = options.map;
    session.playerCar = options.playerCar;
    session.playerPower = options.playerPower;
    frameClock.frameFactor = options.frameFactor;
    // The same map gives the same race: the car records start from their program-start values
    // (a game carries some of them from race to race) and the opponents' types come from rand().
    for (RaceCar& car : raceSession.cars)
        car = RaceCar{};
    raceSession.skidLevel = raceSession.driftLevel = raceSession.driftScore = raceSession.engineLoadMix = raceSession.aiSkidLevel = raceSession.aiDriftLevel = 0.0f;
    std::srand(unsigned(options.map));

    if (!loadRaceWorld(options.map, report.failedFile))
        return report;
    report.loaded = true;

    PlayerBot bot;
    bot.topSpeed = options.botTopSpeed;
    // What the race frame simulates a frame as (a slow one is held below the limit).
    const float ff = tickFrameFactor(options.frameFactor);
    float lapStart[4] = {};
    int lastLap[4] = {};
    for (;;) {
        frameClock.frameFactor = options.frameFactor;
        bool opponentsDone = true;
        for (int k = 1; k < raceCarCount; ++k)
            opponentsDone = opponentsDone && report.cars[k].fourLapsTime >= 0.0f;
        if (options.botWaitsForOpponents && !opponentsDone && !raceSession.countdownActive)
            raceSession.playerControls = {};
        else
            bot.drive(ff);
        if (options.beforeEachFrame)
            options.beforeEachFrame();
        // The game's own race frame without the drawing; the results' end is the report's to
        // decide, so the race is never torn down by it.
        const bool countingDown = raceSession.countdownActive;
        runRaceFrame(false);
        if (options.afterEachFrame)
            options.afterEachFrame();
        ++report.ticks;
        if (!countingDown)
            report.raceSeconds += 0.01f * ff;

        for (int k = 0; k < raceCarCount; ++k) {
            const RaceCar& car = raceSession.cars[k];
            CarRunReport& r = report.cars[k];
            const bool playerDone = k == 0 && raceSession.raceFinished && !report.playerFinished;
            if (car.lap > lastLap[k] || playerDone) {
                if (lastLap[k] >= 1 || playerDone)
                    r.lapTimes.push_back(report.raceSeconds - lapStart[k]);
                lapStart[k] = report.raceSeconds;
                lastLap[k] = car.lap;
                if (int(r.lapTimes.size()) == 4 && r.fourLapsTime < 0.0f)
                    r.fourLapsTime = report.raceSeconds;
            }
            if (car.recoveries > int(r.recoveryPlaces.size()))
                r.recoveryPlaces.push_back(bodyPosition(car.body));
            if (car.backOuts > int(r.backOutPlaces.size()))
                r.backOutPlaces.push_back(bodyPosition(car.body));
            if (playerDone) {
                report.playerFinished = true;
                report.playerFinishTime = report.raceSeconds;
                report.playerPlace = raceSession.playerPlace;
            }
            if (options.checkFinite && report.nonFinite.empty()) {
                if (!finite(bodyPosition(car.body)))
                    report.nonFinite = "position of car " + std::to_string(k);
                else if (!finite(bodyVelocity(car.body)))
                    report.nonFinite = "velocity of car " + std::to_string(k);
            }
        }
        if (!report.nonFinite.empty())
            break;
        bool done = report.playerFinished;
        for (int k = 1; k < raceCarCount; ++k)
            done = done && report.cars[k].fourLapsTime >= 0.0f;
        if (options.untilPlayerFinishes && report.playerFinished)
            done = report.raceSeconds > report.playerFinishTime + 10.0f;
        if (done || report.raceSeconds > options.maxSeconds)
            break;
    }

    for (int k = 0; k < raceCarCount; ++k) {
        CarRunReport& r = report.cars[k];
        r.laps = raceSession.cars[k].lap;
        r.progress = raceSession.cars[k].progress;
        r.recoveries = raceSession.cars[k].recoveries;
        r.backOuts = raceSession.cars[k].backOuts;
    }
    if (report.playerFinished)
        report.playerPlace = raceSession.playerPlace;
    unloadRaceWorld();
    return report;
}

std::vector<RaceSetting> standardRaceSettings() {
    std::vector<RaceSetting> settings;
    for (int map = 1; map <= 20; ++map)
        settings.push_back({map, 1.67f});
    for (int map : {1, 7, 13})
        for (float ff : {1.0f, 3.0f})
            settings.push_back({map, ff});
    // Frames of 80 and 120 ms: a slow machine's race runs in slow motion and must still finish.
    for (int map : {2, 9, 15})
        settings.push_back({map, 8.0f});
    for (int map : {4, 11, 18})
        settings.push_back({map, 12.0f});
    return settings;
}
