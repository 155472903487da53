// The options in memory: the start-up mapping, the shutdown write and the options screen's
// resolution step.
#include "common/resolutions.h"
#include "frontend/frontend.h"
#include "shell/shell.h"

SaveFileCheck applyOptionsAtStartup() {
    SaveFileCheck check;
    const OptionsRecord o = readOptionsFile(optionsFilePath, &check);
    gameOptions.resolutionIndex = o.resolutionIndex;
    gameOptions.colorBits = o.colorBits;
    gameOptions.depthBits = o.depthBits;
    gameOptions.soundOn = o.soundOn != 0;
    gameOptions.musicOn = o.musicOn != 0;
    gameOptions.optionsSpare = o.spare;
    // The reader has put the index in the table; a 0 x 0 window could never start.
    if (!resolutionSize(gameOptions.resolutionIndex, gameOptions.screenWidth, gameOptions.screenHeight)) {
        gameOptions.resolutionIndex = defaultOptions.resolutionIndex;
        resolutionSize(gameOptions.resolutionIndex, gameOptions.screenWidth, gameOptions.screenHeight);
    }
    return check;
}

void applyDefaultDisplayOptions() {
    gameOptions.resolutionIndex = defaultOptions.resolutionIndex;
    resolutionSize(gameOptions.resolutionIndex, gameOptions.screenWidth, gameOptions.screenHeight);
    gameOptions.colorBits = defaultOptions.colorBits;
    gameOptions.depthBits = defaultOptions.depthBits;
}

bool saveOptionsAtShutdown(std::string* why) {
    if (gameOptions.optionsApplied) {
        const int index = resolutionIndexForWidth(gameOptions.screenWidth);
        if (index >= 0)
            gameOptions.resolutionIndex = index;
    }
    resolutionSize(gameOptions.resolutionIndex, gameOptions.screenWidth, gameOptions.screenHeight);
    return writeOptionsFile(OptionsRecord{gameOptions.resolutionIndex, gameOptions.colorBits, gameOptions.depthBits, gameOptions.soundOn ? 1 : 0, gameOptions.musicOn ? 1 : 0,
                                          gameOptions.optionsSpare},
                            optionsFilePath, why);
}

void stepResolution(bool (*supported)(int width, int height)) {
    int i = gameOptions.pendingResolution;
    // One try per resolution covers the whole cycle; a display with none of them keeps the choice.
    for (int tries = 0; tries < displayResolutionCount; ++tries, ++i) {
        if (i >= displayResolutionCount || i < 0)
            i = 0;
        const int candidate = (i + 1) % displayResolutionCount;
        const DisplayResolution& r = displayResolutions[candidate];
        if (supported(r.width, r.height)) {
            gameOptions.screenWidth = r.width;
            gameOptions.screenHeight = r.height;
            gameOptions.pendingResolution = candidate;
            return;
        }
    }
}
