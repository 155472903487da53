// The options in memory: the resolution lookups, the start-up mapping, the shutdown write and
// the options screen's resolution step.
#include "common/resolutions.h"
#include "frontend/frontend.h"
#include "shell/shell.h"

bool resolutionSize(int index, int& width, int& height) {
    if (index < 0 || index >= displayResolutionCount)
        return false;
    width = displayResolutions[index].width;
    height = displayResolutions[index].height;
    return true;
}

int resolutionIndexForWidth(int width) {
    for (int i = 0; i < displayResolutionCount; ++i)
        if (displayResolutions[i].width == width)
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
    // One try per resolution covers the whole cycle; a display with none of them keeps the choice.
    for (int tries = 0; tries < displayResolutionCount; ++tries, ++i) {
        if (i >= displayResolutionCount || i < 0)
            i = 0;
        const int candidate = (i + 1) % displayResolutionCount;
        const DisplayResolution& r = displayResolutions[candidate];
        if (supported(r.width, r.height)) {
            screenWidth = r.width;
            screenHeight = r.height;
            pendingResolution = candidate;
            return;
        }
    }
}
