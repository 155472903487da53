// The frame timer: the high-resolution counter, or the millisecond clock where there is none.
#include "platform/platform.h"
#include "shell/shell.h"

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
