// The state of the whole run, the frame clock, the options with their resolution lookups, the
// input and the session.
#include "game/gameState.h"

#include "common/resolutions.h"

RunState run;
FrameClock frameClock;
GameOptions gameOptions;
InputState input;
Session session;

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
