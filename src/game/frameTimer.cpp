// The frame timer (the high-resolution counter, or the millisecond clock where there is none)
// and the frame clock's step.
#include "game/gameState.h"

#include "platform/platform.h"

#include <cmath>

namespace {
uint64_t startCount = 0;
double secondsPerTick = 0.0;
bool useCounter = false;
}

void timerStart() {
    startCount = 0;
    secondsPerTick = 0.0;
    const uint64_t frequency = performanceFrequency();
    useCounter = frequency != 0;
    if (useCounter) {
        startCount = performanceCounter();
        secondsPerTick = 1.0 / double(frequency);
    } else {
        startCount = millisecondClock();
        secondsPerTick = 0.001;
    }
}

double timerMilliseconds() {
    const uint64_t now = useCounter ? performanceCounter() : uint64_t(millisecondClock());
    // One factor: ticks × (seconds per tick × 1000) keeps whole milliseconds whole on the
    // millisecond clock (36 × 0.001 × 1000 would give 36.000000000000007).
    return double(int64_t(now - startCount)) * (secondsPerTick * 1000.0);
}

void updateFrameTiming(double milliseconds) {
    // fps divides ten frames by the time from the first to the tenth frame of each group.
    ++frameClock.frameCounter;
    if (frameClock.frameCounter == 1)
        frameClock.fpsFirstTime = float(milliseconds / 1000.0);
    if (frameClock.frameCounter == 10) {
        frameClock.fpsLastTime = float(milliseconds / 1000.0);
        frameClock.fps = 10.0f / (frameClock.fpsLastTime - frameClock.fpsFirstTime);
        frameClock.frameCounter = 0;
    }

    const float now = float(milliseconds * 0.01);
    frameClock.frameDelta = std::fabs(now - frameClock.previousFrameTime);
    frameClock.previousFrameTime = now;

    // frameFactor walks towards the last frame's time by 0.1 per frame, so one long frame
    // (a load) is not taken as a long step; frames under 1 ms set it at once.
    const float target = frameClock.frameDelta * 10.0f;
    if (frameClock.frameFactor < target)
        frameClock.frameFactor += 0.1f;
    if (target < frameClock.frameFactor)
        frameClock.frameFactor -= 0.1f;
    if (target < 0.1f)
        frameClock.frameFactor = target;
}
