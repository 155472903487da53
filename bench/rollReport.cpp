// Roll report (not a test): how often the player's car leaves its wheels in the test bot's races
// on maps 1, 7 and 13 (its slides, wall contacts and back-outs), at frame factors 1 and 3. A frame counts as tilted when the car's up axis leans more than
// 30 degrees from the vertical, as over when it leans more than 60 (on its side or roof); an
// episode is a run of over frames. Run it from the run folder: cd build/run && ../bench/roll_report
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/race.h"
#include "shell/raceRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
        std::printf("| %s | %.0f | %ld | %ld | %ld | %d | %.0f |\n", what, double(ff), frames, tilted, over, episodes,
                    double(worstDegrees));
    }
};

void botRaces(float ff) {
    TiltCount all;
    for (int map : {1, 7, 13}) {
        RaceRunOptions options;
        options.map = map;
        options.frameFactor = ff;
        options.maxSeconds = 300.0f;
        TiltCount count;
        options.afterEachFrame = [&] {
            if (!raceSession.countdownActive && raceSession.cars[0].body) {
                count.add(bodyRotation(raceSession.cars[0].body));
                all.add(bodyRotation(raceSession.cars[0].body));
            }
        };
        const RaceRunReport r = runHeadlessRace(options);
        char what[64];
        std::snprintf(what, sizeof what, "bot race, map %d (%s %.0f s)", map, r.playerFinished ? "finished" : "out at",
                      double(r.playerFinished ? r.playerFinishTime : r.raceSeconds));
        count.print(what, ff);
    }
}

}  // namespace

int main() {
    gameOptions.soundOn = false;
    std::printf("| driving | ff | frames | tilted > 30 deg | over > 60 deg | times over | worst deg |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (float ff : {1.0f, 3.0f}) {
        botRaces(ff);
        std::fflush(stdout);
    }
    return 0;
}
