// The main loop's own keys: Escape pauses a race, C steps the camera, F toggles the counter, and
// the latch lets a held key act once.
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "race/race.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Resets the shared globals that runLoopKeys reads and writes, so each test starts mid-race with
// camera 0, the counter off and the latch clear.
class LoopKeys : public ::testing::Test {
protected:
    void SetUp() override {
        for (bool& k : input.keys)
            k = false;
        input.keyLatch = false;
        run.cameraMode = 0;
        run.showFps = false;
        session.gameState = GameState::Race;
        session.shownState = GameState::Race;
        // stateFade starts at 1 so the Escape test can see a pause set it to 0.
        session.stateFade = 1.0f;
        raceSession.countdownActive = false;
        raceSession.raceFinished = false;
    }
    // Models one frame: it clears every key, holds only the listed ones, then runs the loop's keys
    // once, so any key left out of the list counts as released.
    void press(std::initializer_list<int> down) {
        for (bool& k : input.keys)
            k = false;
        for (int key : down)
            input.keys[key] = true;
        runLoopKeys();
    }
};

// Three frames with F held toggle the counter only once, from off to on; the empty frame frees the
// latch, so the next F toggles it back off.
TEST_F(LoopKeys, HeldFTogglesTheCounterOnceUntilReleased) {
    press({'F'});
    press({'F'});
    press({'F'});
    EXPECT_TRUE(run.showFps);
    press({});
    press({'F'});
    EXPECT_FALSE(run.showFps);
}

TEST_F(LoopKeys, AnyHeldLatchKeyKeepsTheLatch) {
    // R held while C is tapped twice: the camera changes only once.
    press({'R', 'C'});
    press({'R'});
    press({'R', 'C'});
    EXPECT_EQ(run.cameraMode, 1);
    press({});
    press({'C'});
    EXPECT_EQ(run.cameraMode, 0);   // 1 + 1 wraps to 0
}

// A frame holding only arrows frees the latch that C set, so the second C steps the camera again:
// 0 to 1, then 1 to 0.
TEST_F(LoopKeys, ArrowKeysDoNotHoldTheLatch) {
    press({'C'});
    press({VK_UP, VK_LEFT});
    press({'C'});
    EXPECT_EQ(run.cameraMode, 0);
}

// Outside a race, C neither changes the camera nor sets the latch.
TEST_F(LoopKeys, CameraKeyActsOnlyInARace) {
    session.gameState = GameState::MainMenu;
    press({'C'});
    EXPECT_EQ(run.cameraMode, 0);
    EXPECT_FALSE(input.keyLatch);
}

struct EscapeCase {
    GameState state;
    bool countdown;
    bool finished;
    bool pauses;
};

class EscapeKey : public LoopKeys, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeKey, PausesOnlyARunningRace) {
    const EscapeCase& c = GetParam();
    session.gameState = c.state;
    session.shownState = c.state;
    raceSession.countdownActive = c.countdown;
    raceSession.raceFinished = c.finished;
    press({VK_ESCAPE});
    // A pause is expected to set shownState at once and zero stateFade.
    EXPECT_EQ(session.gameState, c.pauses ? GameState::Pause : c.state);
    if (c.pauses) {
        EXPECT_EQ(session.shownState, GameState::Pause);
        EXPECT_EQ(session.stateFade, 0.0f);
    }
    // Held on: nothing more happens, the state is no longer Race.
    press({VK_ESCAPE});
    EXPECT_EQ(session.gameState, c.pauses ? GameState::Pause : c.state);
}

// Only a Race with no countdown and no finish pauses; a countdown, a finished race or a menu
// screen leaves the state as it was.
INSTANTIATE_TEST_SUITE_P(Cases, EscapeKey,
                         ::testing::Values(EscapeCase{GameState::Race, false, false, true},
                                           EscapeCase{GameState::Race, true, false, false},
                                           EscapeCase{GameState::Race, false, true, false},
                                           EscapeCase{GameState::MainMenu, false, false, false},
                                           EscapeCase{GameState::Options, false, false, false}));

} // namespace
