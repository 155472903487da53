// Roll report (not a test): how often the player's car leaves its wheels. Three kinds of driving:
// the test bot's races on maps 1, 7 and 13 (its slides, wall contacts and back-outs, with the
// opponents' cars counted beside the player's); full-lock slides and lock-to-lock flicks on flat
// road, driven through the player's controls as a player would (throttle, nitro or neither); and
// blows against a wall at several speeds and angles. All at frame factors 1 and 3. A frame counts
// as tilted when the car's up axis leans more than 30 degrees from the vertical, as over when it
// leans more than 60 (on its side or roof); an episode is a run of over frames. Frame factors
// 1 to 6.4: the slowest frames the race still ticks as they are (slower ones tick at 3).
// Run it from the run folder: cd build/run && ../bench/roll_report [flat]   ("flat": no bot races)
#include "raceTestSupport.h"

#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "shell/raceRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

struct TiltCount {
    long frames = 0, tilted = 0, over = 0;
    int episodes = 0;
    float worstDegrees = 0.0f;
    bool wasOver = false;
    void add(const Mat3& r) {
        const float up = std::clamp(r.axis(1).y, -1.0f, 1.0f);
        const float degrees = std::acos(up) * 57.29578f;
        ++frames;
        worstDegrees = std::max(worstDegrees, degrees);
        tilted += degrees > 30.0f;
        const bool isOver = degrees > 60.0f;
        over += isOver;
        episodes += isOver && !wasOver;
        wasOver = isOver;
    }
    void print(const char* what, float ff) const {
        std::printf("| %s | %.3g | %ld | %ld | %ld | %d | %.0f |\n", what, double(ff), frames, tilted, over, episodes,
                    double(worstDegrees));
    }
};

// The bot's races; with `slides`, every 6 seconds of race the player's car is thrown into a
// full-lock slide for 1.5 seconds (left and right in turn, with throttle, every other one with
// nitro) wherever it is, as a player sliding through the streets would.
void botRaces(float ff, bool slides) {
    for (int map : {1, 7, 13}) {
        RaceRunOptions options;
        options.map = map;
        options.frameFactor = ff;
        options.maxSeconds = 300.0f;
        TiltCount player, opponents;
        float raceTime = 0.0f;
        int slide = 0;
        if (slides)
            options.beforeEachFrame = [&] {
                if (raceSession.countdownActive || raceSession.raceFinished)
                    return;
                raceTime += 0.01f * ff;
                const float phase = std::fmod(raceTime, 6.0f);
                if (phase < 0.01f * ff)
                    ++slide;
                if (phase > 1.5f)
                    return;
                DriverControls& c = raceSession.playerControls;
                c = {};
                c.throttle = true;
                c.nitro = slide % 4 >= 2;
                (slide % 2 ? c.left : c.right) = true;
            };
        options.afterEachFrame = [&] {
            if (raceSession.countdownActive)
                return;
            if (raceSession.cars[0].body)
                player.add(bodyRotation(raceSession.cars[0].body));
            for (int c = 1; c < 4; ++c)
                if (raceSession.cars[c].body)
                    opponents.add(bodyRotation(raceSession.cars[c].body));
        };
        const RaceRunReport r = runHeadlessRace(options);
        char what[96];
        std::snprintf(what, sizeof what, "%s, map %d, player (%s %.0f s)", slides ? "bot race with slides" : "bot race", map,
                      r.playerFinished ? "finished" : "out at",
                      double(r.playerFinished ? r.playerFinishTime : r.raceSeconds));
        player.print(what, ff);
        std::snprintf(what, sizeof what, "%s, map %d, the three opponents", slides ? "bot race with slides" : "bot race", map);
        opponents.print(what, ff);
    }
}

// ---- The player's car alone on flat road ------------------------------------------------------

enum class Steering { fullLock, flicks, straight };

struct Drive {
    Steering steering = Steering::fullLock;
    float speed = 0.0f;        // units/s along the car's axis when the driving starts
    bool throttle = true;
    bool nitro = false;
    float power = 0.5f;        // the player's car power (0.5 a first car, 1.0 fully upgraded)
    float wallAngle = -1.0f;   // degrees between the heading and a wall ahead; below 0: no wall
    float seconds = 6.0f;      // engine seconds of driving
};

TestMesh flatRoad(bool wall) {
    TestMesh mesh;
    mesh.addGround(400.0f, 0.0f, 20.0f);
    if (wall)
        mesh.addWallAcrossX(60.0f, 0.0f, 400.0f);
    return mesh;
}

TiltCount drive(const Drive& d, float ff) {
    raceSession.countdownActive = false;
    raceSession.raceFinished = false;
    raceSession.driftLevel = raceSession.driftScore = raceSession.skidLevel = 0.0f;
    session.playerPower = d.power;
    aiPathCount = 0;
    const bool wall = d.wallAngle >= 0.0f;
    CarWorld world(flatRoad(wall), 0);
    // Into the wall: the car starts 20 units before it along its heading.
    const float a = wall ? d.wallAngle * 0.0174533f : 1.5707963f;
    const Mat3 rotation = rotationAboutY(a - 1.5707963f);
    const Vec3 start = wall ? Vec3{60.0f - 20.0f * std::sin(a) - 3.5f, 0.82f, -20.0f * std::cos(a)} : Vec3{0.0f, 0.82f, 0.0f};
    world.placeCar(start, rotation);
    world.run(1.0f, ff);   // settled
    setBodyVelocity(world.car.body, rotation.axis(0) * d.speed);

    TiltCount count;
    DriverControls controls;
    controls.throttle = d.throttle;
    controls.nitro = d.nitro;
    const int ticks = int(d.seconds / (ff * 0.028f) + 0.5f);
    const int flick = int(0.7f / (ff * 0.028f) + 0.5f);   // engine seconds a side
    for (int i = 0; i < ticks; ++i) {
        controls.left = d.steering == Steering::fullLock || (d.steering == Steering::flicks && (i / flick) % 2 == 0);
        controls.right = d.steering == Steering::flicks && (i / flick) % 2 == 1;
        // As the race frame simulates a frame: a long one in two halves.
        const int steps = ticksForFrame(tickFrameFactor(ff));
        const float step = tickFrameFactor(ff) / float(steps);
        for (int s = 0; s < steps; ++s) {
            drivePlayer(world.car, controls, step);
            world.tick(step);
        }
        count.add(bodyRotation(world.car.body));
    }
    return count;
}

void flatRoadDriving(float ff) {
    char what[96];
    for (float power : {0.5f, 1.0f})
        for (float speed : {3.0f, 3.8f, 6.0f, 9.0f, 13.0f, 18.0f, 25.0f})
            for (int pedal = 0; pedal < 3; ++pedal) {
                Drive d;
                d.speed = speed;
                d.power = power;
                d.throttle = pedal > 0;
                d.nitro = pedal == 2;
                const char* pedalName = pedal == 0 ? "coasting" : pedal == 1 ? "throttle" : "nitro";
                for (Steering s : {Steering::fullLock, Steering::flicks}) {
                    d.steering = s;
                    std::snprintf(what, sizeof what, "%s from %.1f u/s, %s, power %.1f",
                                  s == Steering::fullLock ? "full-lock slide" : "lock-to-lock flicks", double(speed),
                                  pedalName, double(power));
                    drive(d, ff).print(what, ff);
                }
            }
    {
        Drive d;
        d.steering = Steering::straight;
        d.speed = 25.0f;
        d.throttle = false;
        drive(d, ff).print("straight on, coasting from 25 u/s", ff);
    }
    for (float speed : {5.0f, 10.0f, 15.0f, 20.0f, 25.0f})
        for (float angle : {15.0f, 30.0f, 45.0f, 60.0f, 90.0f}) {
            Drive d;
            d.steering = Steering::straight;
            d.speed = speed;
            d.wallAngle = angle;
            d.seconds = 5.0f;
            std::snprintf(what, sizeof what, "into a wall at %.0f u/s, %.0f deg", double(speed), double(angle));
            drive(d, ff).print(what, ff);
        }
}

}  // namespace

int main(int argc, char** argv) {
    gameOptions.soundOn = false;
    const bool flatOnly = argc > 1 && std::strcmp(argv[1], "flat") == 0;
    std::printf("| driving | ff | frames | tilted > 30 deg | over > 60 deg | times over | worst deg |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (float ff : {1.0f, 1.67f, 3.0f, 4.0f, 5.0f, 5.5f, 6.0f, 6.4f}) {
        flatRoadDriving(ff);
        if (!flatOnly) {
            botRaces(ff, false);
            botRaces(ff, true);
        }
        std::fflush(stdout);
    }
    return 0;
}
