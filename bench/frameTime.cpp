// Frame-time benchmark (not a test): loads map 1 with the real data in a real window and renders
// race frames while the player drives, then reports the median and 95th percentile of the whole
// frame and the median of each part: reflection pass, main pass, and post-processing with the
// race interface. Run it from the run folder under an X server, for example
//   cd build/run && xvfb-run -a -s "-screen 0 800x600x24" ../bench/frame_time 1 300
// Arguments: resolution index (0 = 640 x 480, 1 = 800 x 600), number of frames.
#include "assets/assets.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"
#include "frontend/frontend.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    resolutionIndex = argc > 1 ? std::atoi(argv[1]) : 1;
    const int frames = argc > 2 ? std::max(20, std::atoi(argv[2])) : 300;
    int width = 0, height = 0;
    if (!resolutionSize(resolutionIndex, width, height))
        return 2;
    screenWidth = width;
    screenHeight = height;
    postTexWidth = postTexHeight = 256;
    depthBits = 24;
    if (!CreateGameWindow("Quelvane", width, height, 32, false))
        return 1;
    loadBmpTextureTable();
    loadCarModels();
    std::string failed;
    if (!loadRaceWorld(1, failed)) {
        std::fprintf(stderr, "map 1 does not load: %s\n", failed.c_str());
        return 1;
    }
    if (visualModel)
        visualModel->loadTextures();
    resetRaceValues();
    startupLoading = false;
    gameState = Race;
    countdownActive = false;
    frameFactor = 1.67f;   // the simulation's usual step at about 60 frames a second
    keys[VK_UP] = true;

    std::vector<double> whole, reflection, mainPass, post;
    const int warmUp = 10;   // display lists and shader variants are built in the first frames
    for (int f = 0; f < frames + warmUp; ++f) {
        WindowMessage message;
        while (peekMessage(message)) {
        }
        const Clock::time_point start = Clock::now();
        ResizeScene(width, height);
        renderReflection(true);
        glFinish();
        const Clock::time_point reflected = Clock::now();
        clearFrame();
        drawRaceMainPass();
        glFinish();
        const Clock::time_point drawn = Clock::now();
        finishRacePicture();
        swapBuffers();
        glFinish();
        const Clock::time_point finished = Clock::now();
        raceTick();
        if (f < warmUp)
            continue;
        whole.push_back(millisecondsBetween(start, finished));
        reflection.push_back(millisecondsBetween(start, reflected));
        mainPass.push_back(millisecondsBetween(reflected, drawn));
        post.push_back(millisecondsBetween(drawn, finished));
    }
    std::printf("%d x %d, %d frames of map 1: median %.1f ms, 95th percentile %.1f ms\n", width, height, frames,
                percentile(whole, 0.5), percentile(whole, 0.95));
    std::printf("  medians: reflection pass %.1f ms, main pass %.1f ms, post-processing and interface %.1f ms\n",
                percentile(reflection, 0.5), percentile(mainPass, 0.5), percentile(post, 0.5));
    return 0;
}
