// Frame timing: how frameFactor follows the frame time, and when fps is renewed.
#include "platform/platform.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

class FrameTiming : public ::testing::Test {
protected:
    void SetUp() override {
        frameClock.frameCounter = 0;
        frameClock.fpsFirstTime = frameClock.fpsLastTime = 0.0f;
        frameClock.fps = 0.0f;
        frameClock.frameDelta = 0.0f;
        frameClock.previousFrameTime = 0.0f;
        frameClock.frameFactor = 0.0f;
        clock = 0.0;
    }
    // Runs frames of the given durations (ms) and returns frameFactor after each.
    std::vector<float> run(const std::vector<double>& durations) {
        std::vector<float> factors;
        for (double d : durations) {
            clock += d;
            updateFrameTiming(clock);
            factors.push_back(frameClock.frameFactor);
        }
        return factors;
    }
    double clock = 0.0;
};

struct FactorCase {
    const char* name;
    float startFactor;
    std::vector<double> durations;   // ms per frame
    std::vector<float> expected;     // frameFactor after each frame
};

class FrameFactorSteps : public FrameTiming, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(FrameFactorSteps, FollowsTheFrameTime) {
    const FactorCase& c = GetParam();
    frameClock.frameFactor = c.startFactor;
    const std::vector<float> got = run(c.durations);
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.expected[i], 1e-4f) << c.name << ", frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameFactorSteps,
    ::testing::Values(
        // 10 ms frames from a standing start climb by 0.1 per frame.
        FactorCase{"climb", 0.0f, {10, 10, 10}, {0.1f, 0.2f, 0.3f}},
        // A sudden 200 ms frame (a load) moves it by only 0.1.
        FactorCase{"long frame", 1.0f, {200}, {1.1f}},
        // Longer frames than the factor: one step up per frame, no overshoot past the target.
        FactorCase{"settle", 0.95f, {10, 10}, {0.95f, 0.95f}},
        // Shorter frames: one step down per frame.
        FactorCase{"fall", 2.0f, {10, 10}, {1.9f, 1.8f}},
        // Frames under 1 ms set the factor directly to the small value.
        FactorCase{"sub-millisecond", 3.0f, {0.5, 0.2}, {0.05f, 0.02f}}),
    [](const auto& testCase) {
        std::string n = testCase.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST_F(FrameTiming, FpsIsRenewedOnEveryTenthFrame) {
    // Ten frames of 20 ms: the first frame of the group is at 20 ms, the tenth at 200 ms.
    for (int i = 1; i <= 9; ++i) {
        run({20});
        EXPECT_EQ(frameClock.fps, 0.0f) << "frame " << i;
    }
    run({20});
    EXPECT_NEAR(frameClock.fps, 10.0f / 0.18f, 0.01f);
    EXPECT_EQ(frameClock.frameCounter, 0);

    // The next group: 10 ms frames; fps keeps the old value until the group is complete.
    for (int i = 0; i < 9; ++i)
        run({10});
    EXPECT_NEAR(frameClock.fps, 10.0f / 0.18f, 0.01f);
    run({10});
    EXPECT_NEAR(frameClock.fps, 10.0f / 0.09f, 0.05f);
}

TEST_F(FrameTiming, FrameDeltaIsInUnitsOfHundredMilliseconds) {
    run({50});
    EXPECT_NEAR(frameClock.frameDelta, 0.5f, 1e-5f);
    EXPECT_NEAR(frameClock.previousFrameTime, 0.5f, 1e-5f);
}

TEST(FrameTimer, MillisecondClockStandsInWithoutAHighResolutionCounter) {
    for (bool disabled : {false, true}) {
        setHighResolutionTimerDisabled(disabled);
        timerStart();
        const double first = timerMilliseconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const double second = timerMilliseconds();
        EXPECT_GE(first, 0.0) << "disabled=" << disabled;
        EXPECT_GE(second - first, 25.0) << "disabled=" << disabled;
        if (disabled) {
            // The millisecond clock gives whole milliseconds.
            EXPECT_EQ(second, double(int64_t(second)));
        }
    }
    setHighResolutionTimerDisabled(false);
}

} // namespace
