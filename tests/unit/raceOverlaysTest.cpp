// The start countdown's clock and pictures, the results' clock and lines, and the menu's fade.
#include "frontend/frontend.h"
#include "race/race.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The expected result of countdownPicture at time t; an empty texture means the call returns false
// and draws nothing.
struct PictureCase {
    float t;
    std::optional<BmpSlot> texture;   // none: no picture
    float left, width, alpha;
};

class CountdownPictures : public ::testing::TestWithParam<PictureCase> {};

// Every picture is 128 high with its bottom at 236; the left edge and width are the case's own.
TEST_P(CountdownPictures, ShowTheirPictureInsideTheirSecond) {
    const PictureCase& c = GetParam();
    CountdownPicture p{};
    const bool shown = countdownPicture(c.t, p);
    ASSERT_EQ(shown, c.texture.has_value());
    if (!shown)
        return;
    EXPECT_EQ(p.texture, *c.texture);
    EXPECT_FLOAT_EQ(p.left, c.left);
    EXPECT_FLOAT_EQ(p.bottom, 236.0f);
    EXPECT_FLOAT_EQ(p.width, c.width);
    EXPECT_FLOAT_EQ(p.height, 128.0f);
    EXPECT_NEAR(p.alpha, c.alpha, 1e-5f);
}

constexpr auto none = std::nullopt;
constexpr BmpSlot go = BmpSlot::CountdownGo, one = BmpSlot::Countdown1, two = BmpSlot::Countdown2,
                  three = BmpSlot::Countdown3;
// Each number shows in the second after it, with alpha equal to the part past the whole second
// (3.25 gives 0.25), and whole seconds show nothing; go fades in over 6-7 and out over 7-8, and
// 272 + 256/2 = 336 + 128/2 = 400 keeps both sizes centred.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownPictures,
                         ::testing::Values(PictureCase{0.5f, none, 0, 0, 0}, PictureCase{3.0f, none, 0, 0, 0},
                                           PictureCase{3.25f, three, 336, 128, 0.25f}, PictureCase{4.0f, none, 0, 0, 0},
                                           PictureCase{4.5f, two, 336, 128, 0.5f}, PictureCase{5.9f, one, 336, 128, 0.9f},
                                           PictureCase{6.5f, go, 272, 256, 0.5f}, PictureCase{7.0f, go, 272, 256, 1.0f},
                                           PictureCase{7.75f, go, 272, 256, 0.25f}, PictureCase{8.0f, none, 0, 0, 0},
                                           PictureCase{9.0f, none, 0, 0, 0}));

// raceSession and frameClock are shared globals, so each test starts from a reset timer and a
// frame factor of 1.
class Countdown : public ::testing::Test {
protected:
    void SetUp() override {
        raceSession.raceTimer = 0.0f;
        raceSession.countdownActive = true;
        raceSession.raceFinished = false;
        frameClock.frameFactor = 1.0f;
    }
};

// At 100 frames a second, countdownActive turns false after about 6 seconds (600 frames), while
// countdownRuns stays true until about 10 seconds and the timer is then back at 0; the 2000-frame
// cap stops a loop that never ends.
TEST_F(Countdown, ReleasesTheCarsAfterSixSecondsAndEndsAfterTen) {
    int frames = 0;
    while (raceSession.countdownActive && frames < 2000) {
        ASSERT_TRUE(countdownRuns());
        advanceStartCountdown();
        ++frames;
    }
    EXPECT_NEAR(frames, 600, 2);   // 100 frames a second at frameFactor 1
    while (countdownRuns() && frames < 2000) {
        advanceStartCountdown();
        ++frames;
    }
    EXPECT_NEAR(frames, 1000, 2);
    EXPECT_EQ(raceSession.raceTimer, 0.0f);
    EXPECT_FALSE(raceSession.countdownActive);
}

// A factor of 10 does not move the clock at all, while 9.4 moves it by 9.4 / 100 = 0.094 seconds.
TEST_F(Countdown, StandsStillAtATenthOfASecondPerFrame) {
    frameClock.frameFactor = 10.0f;
    for (int i = 0; i < 50; ++i)
        advanceStartCountdown();
    EXPECT_EQ(raceSession.raceTimer, 0.0f);
    EXPECT_TRUE(raceSession.countdownActive);
    frameClock.frameFactor = 9.4f;
    advanceStartCountdown();
    EXPECT_NEAR(raceSession.raceTimer, 0.094f, 1e-6f);
}

// A finished race stops countdownRuns even when the timer is inside the countdown.
TEST_F(Countdown, DoesNotRunOnceTheRaceIsFinished) {
    raceSession.raceTimer = 2.0f;
    raceSession.raceFinished = true;
    EXPECT_FALSE(countdownRuns());
}

// At 0.12 seconds a frame, 10 / 0.12 = 83.3, so 83 calls return false before one returns true;
// unlike the countdown, a factor of 12 still moves this clock.
TEST(Results, ClockEndsTheResultsAfterTenSecondsWhateverTheFrameTime) {
    raceSession.raceTimer = 0.0f;
    frameClock.frameFactor = 12.0f;   // slower than the countdown allows: the results still go on
    int frames = 0;
    while (!advanceResultsClock())
        ++frames;
    EXPECT_EQ(frames, 83);
}

// Only places 1 to 4 have a line; 0 and 5 give nullptr.
TEST(Results, PlaceLines) {
    EXPECT_STREQ(placeText(1), "You won the first place!!!");
    EXPECT_STREQ(placeText(2), "You have taken the second place!");
    EXPECT_STREQ(placeText(3), "You have taken the third place!");
    EXPECT_STREQ(placeText(4), "You have taken the fourth place.");
    EXPECT_EQ(placeText(0), nullptr);
    EXPECT_EQ(placeText(5), nullptr);
}

// ---- Screen change -----------------------------------------------------------------------------

class ScreenFade : public ::testing::Test {
protected:
    // gameState is the screen asked for and shownState the one drawn; a fade of 1 means fully
    // shown.
    void SetUp() override {
        frameClock.frameFactor = 1.0f;
        session.gameState = GameState::MainMenu;
        session.shownState = GameState::MainMenu;
        session.stateFade = 1.0f;
    }
    // Counts calls until the drawn screen changes, capped at 1000 so a fade that never ends fails
    // instead of hanging.
    int framesUntilShown(GameState state) {
        int frames = 0;
        while (session.shownState != state && frames < 1000) {
            animateScreenChange();
            ++frames;
        }
        return frames;
    }
};

// At 0.05 per frame the old screen goes from 1 to 0 in 20 frames, and the switch frame already
// reaches 0.05; 19 more frames bring it to 1, with alpha 1 - cos(fade x 1.5707) and zoom 1.
TEST_F(ScreenFade, OldScreenFadesOutInTwentyFramesAndTheNewOneStartsInTheSwitchFrame) {
    session.gameState = GameState::Options;
    EXPECT_EQ(framesUntilShown(GameState::Options), 20);
    EXPECT_NEAR(session.stateFade, 0.05f, 1e-5f);   // the switch frame already fades in
    for (int i = 0; i < 19; ++i)
        animateScreenChange();
    EXPECT_FLOAT_EQ(session.stateFade, 1.0f);
    EXPECT_NEAR(menuAnimation.screenAlpha, 1.0f - std::cos(1.5707f), 1e-5f);
    EXPECT_FLOAT_EQ(menuAnimation.screenZoom, 1.0f);
}

// Halfway through the fade-out the old screen is still drawn, with zoom 1.025.
TEST_F(ScreenFade, AlphaAndZoomFollowTheFade) {
    session.gameState = GameState::Garage;
    for (int i = 0; i < 10; ++i)
        animateScreenChange();
    EXPECT_NEAR(session.stateFade, 0.5f, 1e-5f);
    EXPECT_NEAR(menuAnimation.screenAlpha, 1.0 - std::cos(0.5 * 1.5707), 1e-5);
    EXPECT_NEAR(menuAnimation.screenZoom, 1.025f, 1e-5f);
    EXPECT_EQ(session.shownState, GameState::MainMenu);
}

TEST_F(ScreenFade, GoingBackBeforeTheSwitchTurnsTheFadeRound) {
    session.gameState = GameState::Options;
    for (int i = 0; i < 5; ++i)
        animateScreenChange();
    session.gameState = GameState::MainMenu;
    animateScreenChange();
    EXPECT_EQ(session.shownState, GameState::MainMenu);
    EXPECT_NEAR(session.stateFade, 0.8f, 1e-5f);
}

// A second request during the fade leaves the drawn screen on the last one asked for.
TEST_F(ScreenFade, TwoClicksWithinTheFadeShowOnlyTheLast) {
    session.gameState = GameState::RacingSeries;
    animateScreenChange();
    session.gameState = GameState::Garage;
    framesUntilShown(GameState::Garage);
    EXPECT_EQ(session.shownState, GameState::Garage);
}

// Arriving with a fade of 0 switches on the very first call, and that frame already fades in to
// 0.05.
TEST_F(ScreenFade, TheFirstMenuFrameSwitchesAtOnce) {
    session.shownState = GameState::Race;
    session.stateFade = 0.0f;
    animateScreenChange();
    EXPECT_EQ(session.shownState, GameState::MainMenu);
    EXPECT_NEAR(session.stateFade, 0.05f, 1e-6f);
}

// At frame factor 1 the glow reaches 1 after 13 calls and falls back to 0 after about 50.
TEST(ButtonGlow, RisesInThirteenFramesAndFallsInFifty) {
    frameClock.frameFactor = 1.0f;
    menuAnimation.buttonGlow[3] = 0.0f;
    int up = 0;
    while (menuAnimation.buttonGlow[3] < 1.0f) {
        animateButtonGlow(true, 3);
        ++up;
    }
    EXPECT_EQ(up, 13);
    int down = 0;
    while (menuAnimation.buttonGlow[3] > 0.0f) {
        animateButtonGlow(false, 3);
        ++down;
    }
    EXPECT_NEAR(down, 50, 1);
    animateButtonGlow(true, 99);   // outside the flags: ignored
}

} // namespace
