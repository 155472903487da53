// The state of the whole run, the frame clock, the options with the resolution table, the input
// and the session.
#include "game/gameState.h"

RunState run;
FrameClock frameClock;
GameOptions gameOptions;
InputState input;
Session session;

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

