// Race report (not a test): whole headless races on the generated maps, printed as a table per
// map and frame factor. Each map is raced twice: once with the player's bot waiting on the grid
// until the three opponents have done their four laps (their race times, lap times, recoveries
// and back-outs), and once with the bot racing from the start (its finish time and place).
// Run it from the run folder:
//   cd build/run && ../bench/race_report            # maps 1-20 at 1.67, maps 1, 7, 13 at 1.0 and 3.0, six at 8 and 12
//   cd build/run && ../bench/race_report -v 1 7@3   # map 1 at 1.67, map 7 at 3.0, with places
// -v adds where each back-out and recovery began; -o races the opponents only (no player race).
#include "shell/raceRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string places(const std::vector<Vec3>& list) {
    std::string s;
    for (const Vec3& p : list) {
        char buf[48];
        std::snprintf(buf, sizeof buf, " (%.0f, %.0f)", double(p.x), double(p.z));
        s += buf;
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    bool verbose = false, opponentsOnly = false;
    std::vector<RaceSetting> cases;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) {
            verbose = true;
            continue;
        }
        if (std::strcmp(argv[i], "-o") == 0) {
            opponentsOnly = true;
            continue;
        }
        RaceSetting c{std::atoi(argv[i]), 1.67f};
        if (const char* at = std::strchr(argv[i], '@'))
            c.frameFactor = float(std::atof(at + 1));
        if (c.map < 1 || c.map > 20 || c.frameFactor <= 0.0f) {
            std::fprintf(stderr, "usage: race_report [-v] [-o] [map[@frameFactor] ...]\n");
            return 2;
        }
        cases.push_back(c);
    }
    if (cases.empty())
        cases = standardRaceSettings();

    std::printf("| map | ff | opponent | race s | best lap s | worst lap s | recoveries | back-outs | player s | place |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    int totalRecoveries = 0, totalBackOuts = 0;
    for (const RaceSetting& c : cases) {
        RaceRunOptions options;
        options.map = c.map;
        options.frameFactor = c.frameFactor;
        options.maxSeconds = 900.0f;
        options.botWaitsForOpponents = true;
        const RaceRunReport opponents = runHeadlessRace(options);
        options.botWaitsForOpponents = false;
        options.maxSeconds = 480.0f;
        RaceRunReport player;
        player.loaded = true;
        if (!opponentsOnly)
            player = runHeadlessRace(options);
        if (!opponents.loaded || !player.loaded) {
            std::fprintf(stderr, "map %d does not load: %s\n", c.map, opponents.failedFile.c_str());
            return 1;
        }
        for (int k = 1; k < 4; ++k) {
            const CarRunReport& r = opponents.cars[k];
            const auto [best, worst] = r.lapTimes.empty() ? std::pair<float, float>{0.0f, 0.0f}
                                                          : std::pair<float, float>{
                                                                *std::min_element(r.lapTimes.begin(), r.lapTimes.end()),
                                                                *std::max_element(r.lapTimes.begin(), r.lapTimes.end())};
            char race[16] = "-", playerTime[16] = "", place[8] = "";
            if (r.fourLapsTime >= 0.0f)
                std::snprintf(race, sizeof race, "%.1f", double(r.fourLapsTime));
            if (k == 1) {
                if (player.playerFinished)
                    std::snprintf(playerTime, sizeof playerTime, "%.1f", double(player.playerFinishTime));
                else
                    std::snprintf(playerTime, sizeof playerTime, "-");
                std::snprintf(place, sizeof place, "%d", player.playerPlace);
            }
            std::printf("| %d | %.2f | %d | %s | %.1f | %.1f | %d | %d | %s | %s |\n", c.map, double(c.frameFactor), k,
                        race, double(best), double(worst), r.recoveries, r.backOuts, playerTime, place);
            totalRecoveries += r.recoveries;
            totalBackOuts += r.backOuts;
            if (verbose && (r.recoveries > 0 || r.backOuts > 0))
                std::printf("|  |  |  | back-outs at%s; recoveries at%s |\n", places(r.backOutPlaces).c_str(),
                            places(r.recoveryPlaces).c_str());
        }
        std::fflush(stdout);
    }
    std::printf("\nall opponents: %d recoveries, %d back-outs\n", totalRecoveries, totalBackOuts);
    return 0;
}
