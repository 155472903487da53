// The game's saves under kill -9 (for scripts/kill-saves.sh): "write" saves the career and the
// options over and over, each time with other values, until it is killed; "start" reads them as
// the game's start-up does (interrupted saves removed, damaged ones kept aside) and says whether
// both were whole.
#include "common/fileIo.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstring>

namespace {

int boxes = 0;
int printBox(const char* text, const char* title, unsigned) {
    std::printf("%s: %s\n", title, text);
    ++boxes;
    return IDOK;
}

int writeForever() {
    for (int32_t n = 0;; ++n) {
        resetCareerRecord();
        career.openRaces = 1 + n % 15;
        career.careerPoints = n % (maxCareerPoints + 1);
        career.money = n % maxMoney;
        career.carUnlocked[4 + n % 8] = true;
        career.packetBought[n % 12][n % 6] = 1;
        if (!writeCareerFile())
            return 1;
        if (n % 4 == 0 && !writeOptionsFile(OptionsRecord{n % 5, 32, 24, n % 2, 1, n}))
            return 1;
    }
}

int startUp() {
    setMessageBoxHandler(printBox);
    removeInterruptedSaves();
    const SaveFileCheck options = applyOptionsAtStartup();
    const SaveFileCheck careerCheck = readCareerFile();
    keepDamagedSaves(options, careerCheck);
    const bool whole = options.state != SaveFileState::Damaged && careerCheck.state != SaveFileState::Damaged;
    std::printf("options %s, career %s (open races %d, points %d, money %d)\n",
                options.state == SaveFileState::Good ? "whole" : options.state == SaveFileState::Missing ? "missing" : "damaged",
                careerCheck.state == SaveFileState::Good ? "whole" : careerCheck.state == SaveFileState::Missing ? "missing" : "damaged",
                career.openRaces, career.careerPoints, career.money);
    return whole && boxes == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "write") == 0)
        return writeForever();
    if (argc == 2 && std::strcmp(argv[1], "start") == 0)
        return startUp();
    std::fprintf(stderr, "usage: savekill write|start   (in a folder that holds base/)\n");
    return 2;
}
