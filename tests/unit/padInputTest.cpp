// Gamepads without a window: controller messages through the window procedure to the key state,
// the menu presses with their auto-repeat, and a pad pulled out of a race.
#include "platform/platform.h"
#include "race/race.h"
#include "shell/keyBindings.h"
#include "shell/padInput.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

void resetInput() {
    std::memset(input.keys, 0, sizeof input.keys);
    std::memset(input.keyboardKeys, 0, sizeof input.keyboardKeys);
    std::memset(input.padKeys, 0, sizeof input.padKeys);
    gamepads = Gamepads{};
    keyBindings = defaultKeyBindings();
}

void padButton(int slot, PadButton b, bool down) {
    windowProc(WM_PADBUTTON, uintptr_t(b) | (uintptr_t(slot) << 16), down ? 1 : 0);
}
void padAxis(int slot, PadAxis a, int value) { windowProc(WM_PADAXIS, uintptr_t(a) | (uintptr_t(slot) << 16), value); }

class Pads : public ::testing::Test {
protected:
    void SetUp() override {
        resetInput();
        run.startupLoading = false;
        session.gameState = GameState::Race;
        raceSession.countdownActive = false;
        raceSession.raceFinished = false;
        windowProc(WM_PADADDED, 0, 0);
    }
    void TearDown() override { resetInput(); }
};

// One pad message on a pad at rest, in a race, and the key it holds.
struct RaceCase {
    const char* what;
    bool isAxis;
    int which;   // PadButton or PadAxis
    int value;   // axis value, or 1 for a button press
    int held;    // the key held, 0 none
};

class PadRaceKeys : public Pads, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(PadRaceKeys, HoldTheDrivingKeysUntilReleased) {
    const RaceCase& c = GetParam();
    if (c.isAxis)
        padAxis(0, PadAxis(c.which), c.value);
    else
        padButton(0, PadButton(c.which), true);
    for (int vk = 0; vk < 256; ++vk) {
        const bool expected = c.held != 0 && vk == c.held;
        EXPECT_EQ(input.keys[vk], expected) << c.what << ": key " << vk;
    }
    if (c.isAxis)
        padAxis(0, PadAxis(c.which), 0);
    else
        padButton(0, PadButton(c.which), false);
    for (int vk = 0; vk < 256; ++vk)
        EXPECT_FALSE(input.keys[vk]) << c.what << " released: key " << vk;
}

std::string caseName(const ::testing::TestParamInfo<RaceCase>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PadRaceKeys,
    ::testing::Values(RaceCase{"stick left", true, int(PadAxis::LeftX), -9831, VK_LEFT},
                      RaceCase{"stick left in the dead zone", true, int(PadAxis::LeftX), -9830, 0},
                      RaceCase{"stick right", true, int(PadAxis::LeftX), 32767, VK_RIGHT},
                      RaceCase{"stick up (no meaning in a race)", true, int(PadAxis::LeftY), -32768, 0},
                      RaceCase{"d-pad left", false, int(PadButton::DpadLeft), 1, VK_LEFT},
                      RaceCase{"d-pad right", false, int(PadButton::DpadRight), 1, VK_RIGHT},
                      RaceCase{"right trigger", true, int(PadAxis::RightTrigger), 9831, VK_UP},
                      RaceCase{"right trigger barely", true, int(PadAxis::RightTrigger), 9830, 0},
                      RaceCase{"A", false, int(PadButton::A), 1, VK_UP},
                      RaceCase{"left trigger", true, int(PadAxis::LeftTrigger), 32767, VK_DOWN},
                      RaceCase{"B", false, int(PadButton::B), 1, VK_DOWN},
                      RaceCase{"X", false, int(PadButton::X), 1, VK_SPACE},
                      RaceCase{"Y", false, int(PadButton::Y), 1, 'C'},
                      RaceCase{"Start", false, int(PadButton::Start), 1, VK_ESCAPE},
                      RaceCase{"Back", false, int(PadButton::Back), 1, 'R'},
                      RaceCase{"right stick", true, int(PadAxis::RightX), 32767, 0}),
    caseName);

TEST_F(Pads, KeyboardAndPadReleaseOnlyTheirOwnHold) {
    windowProc(WM_KEYDOWN, 'W', 0);                  // the keyboard's throttle, bound
    padAxis(0, PadAxis::RightTrigger, 32767);        // the pad's
    EXPECT_TRUE(input.keys[VK_UP]);
    padAxis(0, PadAxis::RightTrigger, 0);
    EXPECT_TRUE(input.keys[VK_UP]);                  // W still held
    padButton(0, PadButton::A, true);
    windowProc(WM_KEYUP, 'W', 0);
    EXPECT_TRUE(input.keys[VK_UP]);                  // A still held
    padButton(0, PadButton::A, false);
    EXPECT_FALSE(input.keys[VK_UP]);
    EXPECT_FALSE(input.keys['W']);
}

TEST_F(Pads, TwoPadsHoldTogetherAndAPadPulledOutReleasesEverythingItHeld) {
    windowProc(WM_PADADDED, 1, 0);
    windowProc(WM_KEYDOWN, VK_LEFT, 0);
    padButton(0, PadButton::X, true);
    padAxis(0, PadAxis::LeftX, -32768);
    padButton(1, PadButton::X, true);
    padAxis(1, PadAxis::RightTrigger, 32767);
    windowProc(WM_PADREMOVED, 1, 0);
    EXPECT_FALSE(input.keys[VK_UP]);
    EXPECT_TRUE(input.keys[VK_SPACE]);               // pad 0 still holds its X
    windowProc(WM_PADREMOVED, 0, 0);
    EXPECT_FALSE(input.keys[VK_SPACE]);
    EXPECT_TRUE(input.keys[VK_LEFT]);                // the keyboard's Left stays
    EXPECT_EQ(session.gameState, GameState::Pause);  // the last pad went
}

TEST_F(Pads, OutsideARaceThePadHoldsNoKeys) {
    padButton(0, PadButton::A, true);
    ASSERT_TRUE(input.keys[VK_UP]);
    session.gameState = GameState::MainMenu;         // the race ended with A held
    updatePads(0);
    EXPECT_FALSE(input.keys[VK_UP]);
    EXPECT_FALSE(input.keys[VK_RETURN]);             // menu presses hold no key either
    padButton(0, PadButton::A, false);
    padButton(0, PadButton::A, true);
    EXPECT_FALSE(input.keys[VK_RETURN]);
    EXPECT_FALSE(input.keyboardKeys[VK_RETURN]);
}

// Pulling out the last pad: when the race pauses.
struct LostPadCase {
    const char* what;
    bool countdown, finished;
    GameState state;
    bool secondPad;
    GameState right;       // just after
    GameState later;       // after the countdown is over (when it was on)
};

class LostPad : public Pads, public ::testing::WithParamInterface<LostPadCase> {};

TEST_P(LostPad, PausesTheRaceAsSoonAsItMay) {
    const LostPadCase& c = GetParam();
    raceSession.countdownActive = c.countdown;
    raceSession.raceFinished = c.finished;
    session.gameState = c.state;
    if (c.secondPad)
        windowProc(WM_PADADDED, 2, 0);
    windowProc(WM_PADREMOVED, 0, 0);
    EXPECT_EQ(session.gameState, c.right) << c.what;
    updatePads(100);
    EXPECT_EQ(session.gameState, c.right) << c.what;
    raceSession.countdownActive = false;
    updatePads(200);
    EXPECT_EQ(session.gameState, c.later) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LostPad,
    ::testing::Values(
        LostPadCase{"racing", false, false, GameState::Race, false, GameState::Pause, GameState::Pause},
        LostPadCase{"countdown", true, false, GameState::Race, false, GameState::Race, GameState::Pause},
        LostPadCase{"finished", false, true, GameState::Race, false, GameState::Race, GameState::Race},
        LostPadCase{"another pad left", false, false, GameState::Race, true, GameState::Race, GameState::Race},
        LostPadCase{"in a menu", false, false, GameState::MainMenu, false, GameState::MainMenu, GameState::MainMenu}));

TEST_F(Pads, APendingPauseEndsWithTheRaceOrWhenAPadComesBack) {
    for (int way = 0; way < 3; ++way) {
        session.gameState = GameState::Race;
        raceSession.countdownActive = true;
        raceSession.raceFinished = false;
        windowProc(WM_PADADDED, 0, 0);
        windowProc(WM_PADREMOVED, 0, 0);
        ASSERT_TRUE(gamepads.pausePending);
        if (way == 0)
            windowProc(WM_PADADDED, 3, 0);          // a pad is back
        else if (way == 1)
            session.gameState = GameState::MainMenu;   // the race was left
        else
            raceSession.raceFinished = true;        // (not before the countdown, but the rule holds)
        raceSession.countdownActive = false;
        updatePads(0);
        EXPECT_NE(session.gameState, GameState::Pause) << "way " << way;
        EXPECT_FALSE(gamepads.pausePending) << "way " << way;
        windowProc(WM_PADREMOVED, 3, 0);
    }
}

// ---- Menu presses ------------------------------------------------------------------------------

TEST(PadMenuKeys, ButtonsAndStickGiveTheMenuKeys) {
    const struct {
        bool isAxis;
        int which, value;
        int key;   // 0: none
    } cases[] = {
        {false, int(PadButton::DpadUp), 1, VK_UP},       {false, int(PadButton::DpadDown), 1, VK_DOWN},
        {false, int(PadButton::DpadLeft), 1, VK_LEFT},   {false, int(PadButton::DpadRight), 1, VK_RIGHT},
        {true, int(PadAxis::LeftY), -16385, VK_UP},       {true, int(PadAxis::LeftY), 16385, VK_DOWN},
        {true, int(PadAxis::LeftY), 16384, 0},            {true, int(PadAxis::LeftX), -32768, VK_LEFT},
        {true, int(PadAxis::LeftX), 20000, VK_RIGHT},     {false, int(PadButton::A), 1, VK_RETURN},
        {false, int(PadButton::B), 1, VK_ESCAPE},         {false, int(PadButton::Start), 1, VK_ESCAPE},
        {false, int(PadButton::X), 1, 0},                 {true, int(PadAxis::RightTrigger), 32767, 0},
    };
    for (const auto& c : cases) {
        PadState pads[maxPads];
        pads[1].connected = true;
        if (c.isAxis)
            pads[1].axes[c.which] = c.value;
        else
            pads[1].buttons[c.which] = true;
        bool keys[256];
        menuKeysOfPads(pads, keys);
        for (int vk = 0; vk < 256; ++vk)
            EXPECT_EQ(keys[vk], c.key != 0 && vk == c.key) << c.which << " " << c.value << ": key " << vk;
        pads[1].connected = false;   // a pad slot that is gone holds nothing
        menuKeysOfPads(pads, keys);
        EXPECT_FALSE(keys[c.key ? c.key : VK_UP]);
    }
}

// A sequence of held keys over time and the presses each turn gives.
TEST(PadMenuPresses, OnePressPerEdgeThenRepeatsWhileHeld) {
    const struct {
        uint32_t ms;
        bool inMenu;
        int held;            // the menu key held, 0 none
        int pressed;         // the key pressed this turn, 0 none
        bool repeat;
    } turns[] = {
        {0, true, 0, 0, false},
        {10, true, VK_DOWN, VK_DOWN, false},       // the edge
        {200, true, VK_DOWN, 0, false},
        {409, true, VK_DOWN, 0, false},
        {410, true, VK_DOWN, VK_DOWN, true},       // first repeat after 400 ms
        {529, true, VK_DOWN, 0, false},
        {530, true, VK_DOWN, VK_DOWN, true},       // then every 120 ms
        {2000, true, VK_DOWN, VK_DOWN, true},      // a long stall: one repeat, not a burst
        {2010, true, VK_DOWN, 0, false},
        {2100, true, 0, 0, false},
        {2200, false, VK_RETURN, 0, false},        // A goes down in the race...
        {2300, true, VK_RETURN, 0, false},         // ...and is held into the menu: nothing
        {3000, true, VK_RETURN, 0, false},         // not even a repeat
        {3100, true, 0, 0, false},
        {3200, true, VK_RETURN, VK_RETURN, false}, // pressed afresh in the menu
        {3300, false, VK_RETURN, 0, false},        // the menu became a race
        {3900, true, VK_RETURN, 0, false},         // and a menu again, A never let go
    };
    MenuPressTracker tracker;
    for (const auto& t : turns) {
        bool held[256] = {};
        if (t.held)
            held[t.held] = true;
        const std::vector<MenuPress> presses = trackMenuPresses(tracker, held, t.inMenu, t.ms);
        if (!t.pressed) {
            EXPECT_TRUE(presses.empty()) << "at " << t.ms;
        } else {
            ASSERT_EQ(presses.size(), 1u) << "at " << t.ms;
            EXPECT_EQ(presses[0].key, t.pressed) << "at " << t.ms;
            EXPECT_EQ(presses[0].repeat, t.repeat) << "at " << t.ms;
        }
    }
}

} // namespace
