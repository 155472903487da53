// raceview <run folder> <picture folder> [countdown|drive|recover|aids|results|districts]: pictures of real races at 800 x 600, drawn by the game's
// own race frame over the generated data, for people to judge the game. Not part of the game.
// The player's car is driven by the test bot; at chosen moments the tool takes the wheel itself.
// RACEVIEW_TRACE=1 prints the forced slides (speed, wheel angle, grip, drift level and score).
//   race-countdown-map1.png, -map4.png, -map7.png   the start countdown ("GO", "3", "1")
//   race-drift.png     a slide with the drift score and the tyre smoke
//   race-nitro.png     nitro burning: the green flame
//   race-results.png   after the finish, the place line and the results table
//   race-results-late.png   the same race 8 s later: the opponents that finished meanwhile have times
//   race-new-car.png   a career race whose podium opens a car: "Open a new car!!!"
//   race-recover-hint.png, -fade.png, -back.png   (group "recover") the car on its roof with
//                      "Press R to get back on the road", the fade after R, the car back on the road
//   race-reverse-hint.png   (group "recover") stopped with Down held: "Release and hold Down to reverse"
//   race-minimap.png   the minimap while the bot races (group "aids")
//   race-wrong-way.png the car turned round and driven back: "WRONG WAY" (group "aids")
//   race-district-*.png  (group "districts") the bot racing through each part of the city: downtown,
//                      the old quarter, the harbour, the park, the north road and a wide curve
#include "assets/assets.h"
#include "frontend/frontend.h"
#include "framePicture.h"
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/race.h"
#include "shell/raceRunner.h"
#include "render/render.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int width = 800, height = 600;
constexpr float step = 1.67f;   // the simulation's step at about 60 frames a second
std::string pictureFolder;

void drainMessages() {
    WindowMessage message;
    while (peekMessage(message)) {
    }
}

// One race frame as the game draws it, with the countdown or the results over it.
void renderFrame() {
    drainMessages();
    frameClock.frameFactor = step;
    runRaceFrame(true);
}

// One frame of the simulation without drawing: what the frame would have done to the race.
void simulateFrame() {
    frameClock.frameFactor = step;
    runRaceFrame(false);
}

void savePicture(const char* name) {
    saveFramePicture(pictureFolder + "/" + name, width, height);
}

bool startRace(int map, int car) {
    session.currentMap = map;
    session.playerCar = car;
    session.playerPower = carTable[car].power;
    session.playerMaxSpeed = carTable[car].maxSpeed;
    session.playerSuspension = carTable[car].suspension;
    std::srand(unsigned(map));
    std::string failed;
    if (!loadRaceWorld(map, failed)) {
        std::fprintf(stderr, "raceview: map %d does not load: %s\n", map, failed.c_str());
        return false;
    }
    raceSession.visualModel->loadTextures();
    session.gameState = GameState::Race;
    return true;
}

// Simulates until the countdown clock reaches `t`, then draws frames up to `t` + 0.25 s (the
// camera and the particles settle) and takes the picture.
void countdownPicture(int map, float t, const char* name) {
    if (!startRace(map, map % careerCarTypes))
        return;
    while (raceSession.raceTimer < t - 0.25f && countdownRuns())
        simulateFrame();
    while (raceSession.raceTimer < t && countdownRuns())
        renderFrame();
    savePicture(name);
    unloadRaceWorld();
}

// The bot drives, `steer` may take over the controls; frames are drawn while `drawNow` holds, else
// only simulated. Stops at the first drawn frame where `done` holds (and takes the picture) or
// after `limit` seconds of race time.
bool drivePicture(PlayerBot& bot, float& raceSeconds, float limit, const std::function<void()>& steer,
                  const std::function<bool()>& drawNow, const std::function<bool()>& done, const char* name) {
    while (raceSeconds < limit && !raceSession.raceFinished) {
        bot.drive(step);
        steer();
        if (!drawNow()) {
            simulateFrame();
        } else {
            renderFrame();
            if (done()) {
                savePicture(name);
                swapBuffers();
                return true;
            }
            swapBuffers();
        }
        if (!raceSession.countdownActive)
            raceSeconds += 0.01f * step;
    }
    std::fprintf(stderr, "raceview: no %s within %.0f s of race time\n", name, limit);
    return false;
}

float playerSpeedNow() {
    const Vec3 v = bodyVelocity(raceSession.cars[0].body);
    return std::sqrt(dot(v, v));
}

// A slide with the drift score showing, then nitro on a straight, both on map 1.
void driftAndNitroPictures() {
    if (!startRace(1, 3))
        return;
    PlayerBot bot;
    bot.topSpeed = 36.0f;
    float raceSeconds = 0.0f;
    // At speed, as the bot turns in, keep the wheels turned far enough for the rear tyres to let
    // go (their grip falls with the square root of the speed times the wheel angle), on the side
    // the bot turned to, throttle down, until the slide has lasted or the car has slowed.
    float forcing = 0.0f, resting = 0.0f;
    int side = 1;
    DriverControls& controls = raceSession.playerControls;
    auto slide = [&] {
        controls.nitro = false;   // the nitro is kept for its own picture
        const float speed = playerSpeedNow();
        if (resting > 0.0f) {
            resting -= 0.01f * step;
            return;
        }
        if (forcing == 0.0f && raceSeconds > 8.0f && speed > 17.0f && (controls.left || controls.right)) {
            forcing = 0.001f;
            side = controls.left ? 1 : -1;
        }
        if (forcing == 0.0f)
            return;
        forcing += 0.01f * step;
        const float wanted = side * std::min(0.7f, 2.4f / std::sqrt(std::max(speed, 1.0f)));
        controls = {};
        controls.throttle = true;
        if (side * raceSession.cars[0].steerAngle < side * wanted)
            (side > 0 ? controls.left : controls.right) = true;
        if (std::getenv("RACEVIEW_TRACE") && int(forcing * 100) % 10 == 0)
            std::printf("slide %.2f s: speed %.1f steer %.2f rear grip %.2f level %.2f score %.1f\n", forcing, speed,
                        raceSession.cars[0].steerAngle, raceSession.cars[0].rearGripRaw, raceSession.driftLevel, raceSession.driftScore);
        if (forcing > 4.0f || speed < 7.0f) {
            forcing = 0.0f;
            resting = 3.0f;
        }
    };
    drivePicture(bot, raceSeconds, 120.0f, slide, [&] { return forcing > 0.0f; }, [] { return raceSession.driftScore > 4.0f; },
                 "race-drift.png");

    // Nitro on the next straight: held for half a second before the picture.
    float burning = 0.0f;
    auto boost = [&] {
        if (burning > 0.0f || (playerSpeedNow() > 10.0f && raceSession.cars[0].nitro > 10.0f && !controls.left && !controls.right))
            burning += 0.01f * step;
        controls.nitro = burning > 0.0f;
        if (burning > 0.0f)
            controls.throttle = true;
    };
    drivePicture(bot, raceSeconds, raceSeconds + 60.0f, boost, [&] { return burning > 0.0f; },
                 [&] { return burning > 0.5f && raceSession.cars[0].nitro > 0.0f; }, "race-nitro.png");
    unloadRaceWorld();
}

// The bot drives to the finish unseen; the results are drawn until the place line shows (and,
// with `lateName`, on to 8 s after the finish for a second picture).
void resultsPicture(int map, int car, const char* name, const char* lateName = nullptr) {
    if (!startRace(map, car))
        return;
    PlayerBot bot;
    bot.topSpeed = 30.0f;
    float raceSeconds = 0.0f;
    while (!raceSession.raceFinished && raceSeconds < 600.0f) {
        bot.drive(step);
        simulateFrame();
        if (!raceSession.countdownActive)
            raceSeconds += 0.01f * step;
    }
    if (!raceSession.raceFinished) {
        std::fprintf(stderr, "raceview: the bot did not finish map %d\n", map);
        unloadRaceWorld();
        return;
    }
    std::printf("map %d: the player finished in place %d after %.1f s\n", map, raceSession.playerPlace, raceSeconds);
    raceSession.playerControls = {};
    raceSession.raceTimer = 0.0f;
    const float lastPicture = lateName ? 8.0f : 1.6f;
    bool firstTaken = false;
    while (raceSession.raceTimer < lastPicture && session.gameState == GameState::Race) {
        renderFrame();
        if (raceSession.raceTimer >= 1.6f && !firstTaken) {
            savePicture(name);
            firstTaken = true;
        }
        if (lateName && raceSession.raceTimer >= lastPicture)
            savePicture(lateName);
        swapBuffers();
    }
    unloadRaceWorld();
}

// The race aids on map 1: the minimap once the bot has raced for a while, then the player's car
// turned round on the spot and driven back with the throttle alone until the sign has shown for a
// moment.
void raceAidPictures() {
    if (!startRace(1, 3))
        return;
    PlayerBot bot;
    bot.topSpeed = 30.0f;
    float raceSeconds = 0.0f;
    drivePicture(bot, raceSeconds, 120.0f, [] {}, [&] { return raceSeconds > 17.7f; }, [&] { return raceSeconds > 18.0f; },
                 "race-minimap.png");

    RaceCar& player = raceSession.cars[0];
    const Mat3 r = bodyRotation(player.body);
    Mat3 turned;
    turned.col[0] = -r.col[0];
    turned.col[1] = r.col[1];
    turned.col[2] = -r.col[2];
    setBodyRotation(player.body, turned);
    setBodyVelocity(player.body, {});
    setBodyAngularMomentum(player.body, {});
    float shownFor = 0.0f, driven = 0.0f;
    while (driven < 8.0f) {
        raceSession.playerControls = {};
        raceSession.playerControls.throttle = true;
        renderFrame();
        driven += 0.01f * step;
        shownFor = raceSession.wrongWay.shown ? shownFor + 0.01f * step : 0.0f;
        if (shownFor > 0.3f) {
            savePicture("race-wrong-way.png");
            break;
        }
        swapBuffers();
    }
    if (shownFor <= 0.3f)
        std::fprintf(stderr, "raceview: no WRONG WAY within 8 s of driving back\n");
    unloadRaceWorld();
}

// The bot drives on map 1 for a while; then the car is thrown onto its roof (as a slide into a
// kerb would), left there until the hint shows, and R is pressed. Afterwards Down is held until the
// car stands, for the reverse hint.
void recoverPictures() {
    if (!startRace(1, 3))
        return;
    PlayerBot bot;
    bot.topSpeed = 30.0f;
    float raceSeconds = 0.0f;
    while (raceSeconds < 12.0f && !raceSession.raceFinished) {
        bot.drive(step);
        simulateFrame();
        if (!raceSession.countdownActive)
            raceSeconds += 0.01f * step;
    }
    PhysicsBody* body = raceSession.cars[0].body;
    Mat3 roof = bodyRotation(body);
    roof.col[1] = roof.col[1] * -1.0f;
    roof.col[2] = roof.col[2] * -1.0f;
    setBodyRotation(body, roof);
    setBodyPosition(body, bodyPosition(body) + Vec3{0.0f, 1.5f, 0.0f});
    setBodyVelocity(body, bodyVelocity(body) * 0.3f);
    raceSession.playerControls = {};
    while (!recoveryHintDue() && raceSession.playerRecovery.stuckTime < 5.0f)
        simulateFrame();
    for (int i = 0; i < 20; ++i) {
        renderFrame();
        swapBuffers();
    }
    savePicture("race-recover-hint.png");
    raceSession.playerControls.recover = true;
    while (raceSession.playerRecovery.fadeTime < 0.6f * recoveryFadeTime)
        renderFrame();
    savePicture("race-recover-fade.png");
    while (raceSession.playerRecovery.fadeTime >= 0.0f)
        renderFrame();
    raceSession.playerControls = {};
    for (int i = 0; i < 30; ++i)
        renderFrame();
    savePicture("race-recover-back.png");

    raceSession.playerControls.throttle = true;
    for (int i = 0; i < 150; ++i)
        simulateFrame();
    raceSession.playerControls = {};
    raceSession.playerControls.brake = true;
    while (!reverseHintDue() && raceSession.playerRecovery.brakeStillTime < 0.01f + 10.0f && raceSeconds < 60.0f) {
        simulateFrame();
        raceSeconds += 0.01f * step;
    }
    for (int i = 0; i < 10; ++i)
        renderFrame();
    savePicture("race-reverse-hint.png");
    std::printf("recover: %d recoveries, reverse hint %s\n", raceSession.playerRecovery.recoveries,
                reverseHintDue() ? "shown" : "not shown");
    unloadRaceWorld();
}

}  // namespace

// The bot races map `map`; the picture is taken at the first drawn frame with the player's car
// within 12 units of (x, z) once the start is behind it.
void districtPicture(int map, float x, float z, const char* name) {
    if (!startRace(map, 3))
        return;
    PlayerBot bot;
    float raceSeconds = 0.0f;
    auto near = [&] {
        const Vec3 p = bodyPosition(raceSession.cars[0].body);
        return !raceSession.countdownActive && std::hypot(p.x - x, p.z - z) < 12.0f;
    };
    drivePicture(bot, raceSeconds, 150.0f, [] {}, near, [] { return true; }, name);
    unloadRaceWorld();
}

void districtPictures() {
    districtPicture(15, -260.0f, 280.0f, "race-district-downtown.png");
    districtPicture(13, -617.0f, 440.0f, "race-district-oldquarter.png");
    districtPicture(16, -100.0f, -330.0f, "race-district-harbour.png");
    districtPicture(18, 210.0f, 250.0f, "race-district-park.png");
    districtPicture(17, -400.0f, 600.0f, "race-district-north.png");
    districtPicture(1, 185.0f, -325.0f, "race-district-curve.png");
    // The pieces of road beyond the grid: the roundabout downtown (coming in along z = 200 and
    // half way round its island), a diagonal avenue across a block and the bridge's ramp.
    districtPicture(6, -35.0f, 200.0f, "race-feature-roundabout-approach.png");
    districtPicture(6, -88.0f, 170.0f, "race-feature-roundabout-ring.png");
    districtPicture(18, 30.0f, 77.0f, "race-feature-diagonal.png");
    districtPicture(1, 210.0f, -85.0f, "race-feature-bridge.png");
}

int main(int argc, char** argv) {
    if (argc < 3 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: raceview <run folder> <picture folder>\n");
        return 2;
    }
    pictureFolder = argv[2];
    gameOptions.resolutionIndex = 1;
    gameOptions.screenWidth = width;
    gameOptions.screenHeight = height;
    gameOptions.postTexWidth = gameOptions.postTexHeight = 256;
    gameOptions.depthBits = 24;
    if (!CreateGameWindow("Quelvane", width, height, 32, false))
        return 1;
    loadBmpTextureTable();
    loadCarModels();
    run.startupLoading = false;

    // A third argument picks one group: countdown, drive or results.
    const std::string only = argc > 3 ? argv[3] : "";
    if (only.empty() || only == "countdown") {
        countdownPicture(1, 6.6f, "race-countdown-map1.png");
        countdownPicture(4, 3.7f, "race-countdown-map4.png");
        countdownPicture(7, 5.7f, "race-countdown-map7.png");
    }
    if (only.empty() || only == "drive")
        driftAndNitroPictures();
    if (only.empty() || only == "recover")
        recoverPictures();
    if (only.empty() || only == "aids")
        raceAidPictures();
    if (only == "districts")
        districtPictures();
    if (!only.empty() && only != "results")
        return 0;

    session.careerRace = false;
    session.resultsPending = false;
    resultsPicture(2, 5, "race-results.png", "race-results-late.png");

    // A career that has 150 points: any podium place brings the 200 that open car 4.
    resetCareerRecord();
    career.careerPoints = 150;
    session.careerRace = true;
    session.resultsPending = true;
    session.raceNumber = 1;
    resultsPicture(1, 3, "race-new-car.png");
    std::printf("career after the race: %d points, car 4 %s\n", int(career.careerPoints),
                career.carUnlocked[4] ? "open" : "locked");
    return 0;
}
