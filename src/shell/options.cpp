// The options in memory: the resolution table, the start-up mapping, the shutdown write and the
// options screen's resolution step.
#include "frontend/frontend.h"
#include "shell/shell.h"

namespace {
struct Resolution {
    int width;
    int height;
};
constexpr Resolution resolutions[5] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};
}

bool resolutionSize(int index, int& width, int& height) {
    if (index < 0 || index > 4)
        return false;
    width = resolutions[index].width;
    height = resolutions[index].height;
    return true;
}

int resolutionIndexForWidth(int width) {
    for (int i = 0; i < 5; ++i)
        if (resolutions[i].width == width)
            return i;
    return -1;
}

SaveFileCheck applyOptionsAtStartup() {
    SaveFileCheck check;
    const OptionsRecord o = readOptionsFile(optionsFilePath, &check);
    resolutionIndex = o.resolutionIndex;
    colorBits = o.colorBits;
    depthBits = o.depthBits;
    soundOn = o.soundOn != 0;
    musicOn = o.musicOn != 0;
    optionsSpare = o.spare;
    // The reader has put the index in the table; a 0 x 0 window could never start.
    if (!resolutionSize(resolutionIndex, screenWidth, screenHeight)) {
        resolutionIndex = defaultOptions.resolutionIndex;
        resolutionSize(resolutionIndex, screenWidth, screenHeight);
    }
    return check;
}

void applyDefaultDisplayOptions() {
    resolutionIndex = defaultOptions.resolutionIndex;
    resolutionSize(resolutionIndex, screenWidth, screenHeight);
    colorBits = defaultOptions.colorBits;
    depthBits = defaultOptions.depthBits;
}

bool saveOptionsAtShutdown(std::string* why) {
    if (optionsApplied) {
        const int index = resolutionIndexForWidth(screenWidth);
        if (index >= 0)
            resolutionIndex = index;
    }
    resolutionSize(resolutionIndex, screenWidth, screenHeight);
    return writeOptionsFile(OptionsRecord{resolutionIndex, colorBits, depthBits, soundOn ? 1 : 0, musicOn ? 1 : 0,
                                          optionsSpare},
                            optionsFilePath, why);
}

void stepResolution(bool (*supported)(int width, int height)) {
    int i = pendingResolution;
    // Five tries cover the whole cycle; a display with none of the five keeps the choice.
    for (int tries = 0; tries < 5; ++tries, ++i) {
        if (i > 4 || i < 0)
            i = 0;
        const int candidate = (i + 1) % 5;
        if (supported(resolutions[candidate].width, resolutions[candidate].height)) {
            screenWidth = resolutions[candidate].width;
            screenHeight = resolutions[candidate].height;
            pendingResolution = candidate;
            return;
        }
    }
}
