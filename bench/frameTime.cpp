// Frame-time benchmark (not a test): loads map 1 with the real data in a real window and renders
// race frames while the player drives, then reports the median and 95th percentile of the whole
// frame and the median of each part: reflection pass, main pass, and post-processing with the
// race interface (the parts from a run of their own, as timing them holds the frame up). Run it from the run folder under an X server, for example
//   cd build/run && xvfb-run -a -s "-screen 0 800x600x24" ../bench/frame_time 1 300
// Arguments: resolution index (0 = 640 x 480, 1 = 800 x 600), number of frames, and optionally a
// file name: the last frame is then saved there as a binary PPM picture, to compare the picture
// before and after a change. Besides the wall time it reports the process's CPU time per frame
// (all threads, the rasteriser's included), which other work on the machine disturbs less.
#include "assets/assets.h"
#include "platform/platform.h"
#include "race/race.h"
#include "race/streetLights.h"
#include "render/render.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"
#include "frontend/frontend.h"

#include <GL/gl.h>
#include <sys/resource.h>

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

double processCpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1000.0 +
           (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1000.0;
}

// The back buffer as a binary PPM, top row first.
bool savePicture(const char* path, int width, int height) {
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (int y = height - 1; y >= 0; --y)
        std::fwrite(pixels.data() + size_t(y) * size_t(width) * 3, 1, size_t(width) * 3, file);
    return std::fclose(file) == 0;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    gameOptions.resolutionIndex = argc > 1 ? std::atoi(argv[1]) : 1;
    const int frames = argc > 2 ? std::max(20, std::atoi(argv[2])) : 300;
    const char* picturePath = argc > 3 ? argv[3] : nullptr;
    int width = 0, height = 0;
    if (!resolutionSize(gameOptions.resolutionIndex, width, height))
        return 2;
    gameOptions.screenWidth = width;
    gameOptions.screenHeight = height;
    gameOptions.postTexWidth = gameOptions.postTexHeight = 256;
    gameOptions.depthBits = 24;
    if (!CreateGameWindow("Quelvane", width, height, 32, false))
        return 1;
    loadBmpTextureTable();
    loadCarModels();
    // The opponents' cars come from rand(): a fixed seed gives the same race, and the same last
    // frame, on every run.
    std::srand(1);
    std::string failed;
    if (!loadRaceWorld(1, failed)) {
        std::fprintf(stderr, "map 1 does not load: %s\n", failed.c_str());
        return 1;
    }
    if (raceSession.visualModel)
        raceSession.visualModel->loadTextures();
    run.startupLoading = false;
    session.gameState = GameState::Race;
    raceSession.countdownActive = false;
    frameClock.frameFactor = 1.67f;   // the simulation's usual step at about 60 frames a second
    raceSession.playerControls.throttle = true;

    // Two runs over the same race: the first times each part, with the rasteriser drained between
    // the parts; the second times whole frames as the game draws them, without those waits, so
    // that the drawing of one part can overlap the rasterising of the one before.
    std::vector<double> whole, reflection, mainPass, post;
    std::vector<double> reflectionCpu, mainPassCpu, postCpu;
    double cpuStart = 0.0;
    const int warmUp = 10;   // display lists and shader variants are built in the first frames
    for (int f = 0; f < frames + warmUp; ++f) {
        WindowMessage message;
        while (peekMessage(message)) {
        }
        const Clock::time_point start = Clock::now();
        const double cpuAtStart = processCpuMilliseconds();
        // The race frame's steps in the shell's order, timed in three parts.
        ResizeScene(width, height);
        renderReflection(true);
        glFinish();
        const Clock::time_point reflected = Clock::now();
        const double cpuReflected = processCpuMilliseconds();
        clearFrame();
        runChaseCameraMaths(run.cameraMode, frameClock.frameFactor);
        selectLights(raceLightViewer());
        updateCarEffects();
        advanceRaceAnimations();
        drawRaceMainPass();
        glFinish();
        const Clock::time_point drawn = Clock::now();
        const double cpuDrawn = processCpuMilliseconds();
        finishRacePicture();
        rankCars();
        drawRaceInterface();
        swapBuffers();
        glFinish();
        const Clock::time_point finished = Clock::now();
        const double cpuFinished = processCpuMilliseconds();
        raceTick();
        if (f < warmUp)
            continue;
        reflection.push_back(millisecondsBetween(start, reflected));
        mainPass.push_back(millisecondsBetween(reflected, drawn));
        post.push_back(millisecondsBetween(drawn, finished));
        reflectionCpu.push_back(cpuReflected - cpuAtStart);
        mainPassCpu.push_back(cpuDrawn - cpuReflected);
        postCpu.push_back(cpuFinished - cpuDrawn);
    }
    cpuStart = processCpuMilliseconds();
    for (int f = 0; f < frames; ++f) {
        WindowMessage message;
        while (peekMessage(message)) {
        }
        const Clock::time_point start = Clock::now();
        runRaceFrame(true);
        if (picturePath && f == frames - 1 && !savePicture(picturePath, width, height))
            std::fprintf(stderr, "cannot write %s\n", picturePath);
        swapBuffers();
        glFinish();
        whole.push_back(millisecondsBetween(start, Clock::now()));
    }
    const double cpuPerFrame = (processCpuMilliseconds() - cpuStart) / frames;
    std::printf("%d x %d, %d frames of map 1: median %.1f ms, 95th percentile %.1f ms\n", width, height, frames,
                percentile(whole, 0.5), percentile(whole, 0.95));
    std::printf("  parts timed on their own (medians): reflection pass %.1f ms, main pass %.1f ms, "
                "post-processing and interface %.1f ms\n",
                percentile(reflection, 0.5), percentile(mainPass, 0.5), percentile(post, 0.5));
    std::printf("  CPU time per frame (all threads, with the simulation): %.1f ms; medians of the parts: reflection "
                "pass %.1f ms, main pass %.1f ms, post-processing and interface %.1f ms\n",
                cpuPerFrame, percentile(reflectionCpu, 0.5), percentile(mainPassCpu, 0.5), percentile(postCpu, 0.5));
    return 0;
}
