// The main loop's own keys: Escape pauses a race, C steps the camera, F toggles the counter, and
// the latch lets a held key act once.
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "race/race.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

class LoopKeys : public ::testing::Test {
protected:
    void SetUp() override {
        for (bool& k : keys)
            k = false;
        keyLatch = false;
        cameraMode = 0;
        showFps = false;
        gameState = Race;
        shownState = Race;
        stateFade = 1.0f;
        countdownActive = false;
        raceFinished = false;
    }
    void press(std::initializer_list<int> down) {
        for (bool& k : keys)
            k = false;
        for (int key : down)
            keys[key] = true;
        runLoopKeys();
    }
};

TEST_F(LoopKeys, HeldFTogglesTheCounterOnceUntilReleased) {
    press({'F'});
    press({'F'});
    press({'F'});
    EXPECT_TRUE(showFps);
    press({});
    press({'F'});
    EXPECT_FALSE(showFps);
}

TEST_F(LoopKeys, AnyHeldLatchKeyKeepsTheLatch) {
    // R held while C is tapped twice: the camera changes only once.
    press({'R', 'C'});
    press({'R'});
    press({'R', 'C'});
    EXPECT_EQ(cameraMode, 1);
    press({});
    press({'C'});
    EXPECT_EQ(cameraMode, 0);   // 1 + 1 wraps to 0
}

TEST_F(LoopKeys, ArrowKeysDoNotHoldTheLatch) {
    press({'C'});
    press({VK_UP, VK_LEFT});
    press({'C'});
    EXPECT_EQ(cameraMode, 0);
}

TEST_F(LoopKeys, CameraKeyActsOnlyInARace) {
    gameState = MainMenu;
    press({'C'});
    EXPECT_EQ(cameraMode, 0);
    EXPECT_FALSE(keyLatch);
}

struct EscapeCase {
    int state;
    bool countdown;
    bool finished;
    bool pauses;
};

class EscapeKey : public LoopKeys, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeKey, PausesOnlyARunningRace) {
    const EscapeCase& c = GetParam();
    gameState = c.state;
    shownState = c.state;
    countdownActive = c.countdown;
    raceFinished = c.finished;
    press({VK_ESCAPE});
    EXPECT_EQ(gameState, c.pauses ? int(Pause) : c.state);
    if (c.pauses) {
        EXPECT_EQ(shownState, Pause);
        EXPECT_EQ(stateFade, 0.0f);
    }
    // Held on: nothing more happens, the state is no longer Race.
    press({VK_ESCAPE});
    EXPECT_EQ(gameState, c.pauses ? int(Pause) : c.state);
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeKey,
                         ::testing::Values(EscapeCase{Race, false, false, true},
                                           EscapeCase{Race, true, false, false},
                                           EscapeCase{Race, false, true, false},
                                           EscapeCase{MainMenu, false, false, false},
                                           EscapeCase{Options, false, false, false}));

} // namespace
