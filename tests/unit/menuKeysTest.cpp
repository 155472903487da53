// The menus by keyboard, without a window: the key messages go through the window procedure as
// the platform delivers them, and every item a key clicks must do what the mouse's click does.
#include "frontend/frontend.h"
#include "frontend/menuLayout.h"
#include "platform/platform.h"
#include "race/race.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

class MenuKeys : public ::testing::Test {
protected:
    void SetUp() override {
        for (bool& k : input.keys)
            k = false;
        for (bool& f : input.hoverFlags)
            f = false;
        input.keyLatch = false;
        input.menuKeyboard = false;
        input.menuHighlight = 0;
        input.menuKeyScreen = GameState::Race;
        input.escapeSwallowed = false;
        input.mouseX = 10;   // on no item of any screen
        input.mouseY = 10;
        session.gameState = session.shownState = GameState::MainMenu;
        session.careerRace = session.resultsPending = false;
        run.quitRequested = false;
        run.startupLoading = false;
        gameOptions.resolutionIndex = 1;
        resetCareerRecord();
        session.playerCar = 0;
        session.raceNumber = 1;
    }
    // The other tests of this program share the input: leave it led by the pointer.
    void TearDown() override {
        input.menuKeyboard = false;
        input.escapeSwallowed = false;
        for (bool& k : input.keys)
            k = false;
    }
    static void keyDown(int vk, bool repeat = false) { windowProc(WM_KEYDOWN, uintptr_t(vk), repeat ? KEY_REPEAT_BIT : 0); }
    static void keyUp(int vk) { windowProc(WM_KEYUP, uintptr_t(vk), 0); }
    static void tap(const std::vector<int>& keys) {
        for (int vk : keys) {
            keyDown(vk);
            keyUp(vk);
        }
    }
    static void moveTo(int x, int y) { windowProc(WM_MOUSEMOVE, 0, makeLParam(unsigned(x), unsigned(y))); }
    static int litFlag() {
        int lit = -1;
        for (int f = 0; f < hoverFlagCount; ++f)
            if (input.hoverFlags[f]) {
                if (lit >= 0)
                    return -2;   // more than one
                lit = f;
            }
        return lit;
    }
};

// ---- Escape on every screen --------------------------------------------------------------------

struct EscapeCase {
    const char* name;
    GameState from;
    GameState to;
};

class EscapeOnScreen : public MenuKeys, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeOnScreen, ClicksTheScreensWayBack) {
    const EscapeCase& c = GetParam();
    session.gameState = session.shownState = c.from;
    run.raceMusicRestart = false;
    run.musicGain = 0.7f;
    keyDown(VK_ESCAPE);
    EXPECT_EQ(session.gameState, c.to);
    EXPECT_FALSE(run.quitRequested);
    // "Continue" restarts the race music; no other screen touches it.
    const bool resumed = c.from == GameState::Pause;
    EXPECT_EQ(run.raceMusicRestart, resumed);
    EXPECT_FLOAT_EQ(run.musicGain, resumed ? -1.5f : 0.7f);
    EXPECT_EQ(input.escapeSwallowed, resumed);
    // Held on, the key repeats: nothing more happens.
    keyDown(VK_ESCAPE, true);
    EXPECT_EQ(session.gameState, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EscapeOnScreen,
    ::testing::Values(EscapeCase{"mainMenu", GameState::MainMenu, GameState::QuitConfirm},
                      EscapeCase{"quitQuestion", GameState::QuitConfirm, GameState::MainMenu},
                      EscapeCase{"racingSeries", GameState::RacingSeries, GameState::MainMenu},
                      EscapeCase{"garage", GameState::Garage, GameState::MainMenu},
                      EscapeCase{"tuning", GameState::Tuning, GameState::Garage},
                      EscapeCase{"raceChoice", GameState::SelectRace, GameState::Garage},
                      EscapeCase{"options", GameState::Options, GameState::MainMenu},
                      EscapeCase{"pause", GameState::Pause, GameState::Race},
                      // In the race Escape is the loop's (pauseRace), not the menus'.
                      EscapeCase{"race", GameState::Race, GameState::Race}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MenuKeys, AnEscapeThatContinuedDoesNotPauseAgainUntilReleased) {
    session.gameState = session.shownState = GameState::Pause;
    raceSession.countdownActive = false;
    raceSession.raceFinished = false;
    keyDown(VK_ESCAPE);
    ASSERT_EQ(session.gameState, GameState::Race);
    for (int frame = 0; frame < 3; ++frame)
        runLoopKeys();   // still held
    EXPECT_EQ(session.gameState, GameState::Race);
    keyUp(VK_ESCAPE);
    runLoopKeys();
    keyDown(VK_ESCAPE);   // a new press in the race is the loop's pause again
    runLoopKeys();
    EXPECT_EQ(session.gameState, GameState::Pause);
}

// A key pressed and released between two frames (a quick tap on a slow machine): both messages
// arrive before the loop's keys run, and the tap still acts, once.
struct TapCase {
    const char* name;
    GameState from;
    int key;
    GameState to;
    int cameraMode;
    bool minimap;
};

class TapBetweenFrames : public MenuKeys, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapBetweenFrames, ActsOnce) {
    const TapCase& c = GetParam();
    session.gameState = session.shownState = c.from;
    raceSession.countdownActive = false;
    raceSession.raceFinished = false;
    run.cameraMode = 0;
    run.showMinimap = true;
    for (bool& pressed : input.keysPressed)
        pressed = false;
    tap({c.key});
    runLoopKeys();
    EXPECT_EQ(session.gameState, c.to);
    EXPECT_EQ(run.cameraMode, c.cameraMode);
    EXPECT_EQ(run.showMinimap, c.minimap);
    // Nothing is left over for the next pass.
    runLoopKeys();
    EXPECT_EQ(session.gameState, c.to);
    EXPECT_EQ(run.cameraMode, c.cameraMode);
    EXPECT_EQ(run.showMinimap, c.minimap);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TapBetweenFrames,
    ::testing::Values(TapCase{"escapePausesTheRace", GameState::Race, VK_ESCAPE, GameState::Pause, 0, true},
                      TapCase{"escapeContinuesAndStaysInTheRace", GameState::Pause, VK_ESCAPE, GameState::Race, 0, true},
                      TapCase{"cameraKey", GameState::Race, 'C', GameState::Race, 1, true},
                      TapCase{"minimapKey", GameState::Race, 'M', GameState::Race, 0, false},
                      TapCase{"cameraKeyInAMenu", GameState::MainMenu, 'C', GameState::MainMenu, 0, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- What each key does on each screen ---------------------------------------------------------

struct NavigationCase {
    const char* name;
    GameState screen;
    int highlight;
    bool shown;   // keyboard mode, or the pointer on the lit item
    MenuKey key;
    int highlightAfter;
    int click;    // -1: none
};

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, MovesTheHighlightOrChoosesTheClick) {
    const NavigationCase& c = GetParam();
    const MenuKeyOrder* order = menuKeyOrder(c.screen);
    ASSERT_NE(order, nullptr);
    const MenuKeyResult r = menuKeyResult(*order, c.highlight, c.shown, c.key);
    EXPECT_EQ(r.highlight, c.highlightAfter);
    EXPECT_EQ(r.click, c.click);
}

using K = MenuKey;
using S = GameState;
INSTANTIATE_TEST_SUITE_P(
    Screens, Navigation,
    ::testing::Values(
        // A column: Up and Down step and wrap round; Left and Right do nothing.
        NavigationCase{"mainDown", S::MainMenu, 0, true, K::Down, 1, -1},
        NavigationCase{"mainDownWraps", S::MainMenu, 3, true, K::Down, 0, -1},
        NavigationCase{"mainUpWraps", S::MainMenu, 0, true, K::Up, 3, -1},
        NavigationCase{"mainRightNothing", S::MainMenu, 2, true, K::Right, 2, -1},
        // The first arrow while the pointer leads elsewhere only shows where the highlight is.
        NavigationCase{"hiddenFirstShown", S::MainMenu, 0, false, K::Down, 0, -1},
        NavigationCase{"enterClicksLit", S::MainMenu, 2, true, K::Activate, 2, 2},
        NavigationCase{"enterWhileHidden", S::MainMenu, 0, false, K::Activate, 0, 0},
        NavigationCase{"mainEscapeIsQuit", S::MainMenu, 1, true, K::Back, 1, 3},
        NavigationCase{"quitEscapeIsNo", S::QuitConfirm, 0, true, K::Back, 0, 1},
        NavigationCase{"pauseEscapeIsContinue", S::Pause, 2, true, K::Back, 2, 0},
        // Garage and race choice: Left and Right are the "<" and ">" items, the highlight stays.
        NavigationCase{"garageLeft", S::Garage, 2, true, K::Left, 2, 1},
        NavigationCase{"garageRight", S::Garage, 3, false, K::Right, 3, 0},
        NavigationCase{"raceLeft", S::SelectRace, 2, true, K::Left, 2, 1},
        NavigationCase{"raceRight", S::SelectRace, 3, true, K::Right, 3, 0},
        // Tuning: the packets in two rows of three, then Back.
        NavigationCase{"packetRight", S::Tuning, 0, true, K::Right, 1, -1},
        NavigationCase{"packetRightStopsAtRowEnd", S::Tuning, 2, true, K::Right, 2, -1},
        NavigationCase{"packetLeftStopsAtRowStart", S::Tuning, 3, true, K::Left, 3, -1},
        NavigationCase{"packetLeft", S::Tuning, 5, true, K::Left, 4, -1},
        NavigationCase{"packetDownARow", S::Tuning, 1, true, K::Down, 4, -1},
        NavigationCase{"lastRowDownToBack", S::Tuning, 4, true, K::Down, 6, -1},
        NavigationCase{"backUpToLastRow", S::Tuning, 6, true, K::Up, 5, -1},
        NavigationCase{"packetUpARow", S::Tuning, 5, true, K::Up, 2, -1},
        NavigationCase{"topRowUpWrapsToBack", S::Tuning, 1, true, K::Up, 6, -1},
        NavigationCase{"backDownWrapsToTop", S::Tuning, 6, true, K::Down, 0, -1},
        NavigationCase{"backSidewaysNothing", S::Tuning, 6, true, K::Left, 6, -1},
        NavigationCase{"hiddenPacketStays", S::Tuning, 0, false, K::Right, 0, -1},
        // Options: the five setting lines, Apply, Back; Left and Right change the lit setting.
        NavigationCase{"settingDown", S::Options, 4, true, K::Down, 5, -1},
        NavigationCase{"settingRight", S::Options, 0, true, K::Right, 0, 0},
        NavigationCase{"settingLeft", S::Options, 3, true, K::Left, 3, 3},
        NavigationCase{"applySidewaysNothing", S::Options, 5, true, K::Right, 5, -1},
        NavigationCase{"hiddenSettingUnchanged", S::Options, 1, false, K::Left, 1, -1},
        NavigationCase{"optionsEscapeIsBack", S::Options, 2, true, K::Back, 2, 6}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MenuKeyOrders, EveryMenuScreenHasOneAndItsItemsAreInRange) {
    for (GameState s : {S::MainMenu, S::QuitConfirm, S::RacingSeries, S::Garage, S::Tuning, S::SelectRace, S::Pause,
                        S::Options}) {
        const MenuKeyOrder* order = menuKeyOrder(s);
        ASSERT_NE(order, nullptr) << int(s);
        const int n = int(order->items.size());
        EXPECT_GT(n, 0);
        EXPECT_TRUE(order->start >= 0 && order->start < n) << int(s);
        EXPECT_TRUE(order->escape >= 0 && order->escape < n) << int(s);
        EXPECT_LT(order->left, n);
        EXPECT_LT(order->right, n);
        EXPECT_LE(order->leading, n);
        // Every item's centre is its own: the click a key makes cannot land on another item.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j) {
                    const Rect& r = order->items[std::size_t(i)].rect;
                    EXPECT_FALSE(order->items[std::size_t(j)].rect.contains(r.centreX(), r.centreY())) << int(s) << " " << i;
                }
    }
    EXPECT_EQ(menuKeyOrder(S::Race), nullptr);
}

// ---- Keys through the window procedure: the same clicks as the mouse's --------------------------

struct KeyPathCase {
    const char* name;
    GameState screen;
    std::vector<int> keys;
    GameState after;
};

class KeyPath : public MenuKeys, public ::testing::WithParamInterface<KeyPathCase> {};

TEST_P(KeyPath, LeadsWhereTheClickLeads) {
    const KeyPathCase& c = GetParam();
    session.gameState = session.shownState = c.screen;
    tap(c.keys);
    EXPECT_EQ(session.gameState, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, KeyPath,
    ::testing::Values(KeyPathCase{"enterOnFirst", S::MainMenu, {VK_RETURN}, S::RacingSeries},
                      KeyPathCase{"spaceOnFirst", S::MainMenu, {VK_SPACE}, S::RacingSeries},
                      KeyPathCase{"downToOptions", S::MainMenu, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, S::Options},
                      KeyPathCase{"upWrapsToQuit", S::MainMenu, {VK_DOWN, VK_UP, VK_RETURN}, S::QuitConfirm},
                      KeyPathCase{"quitStartsOnNo", S::QuitConfirm, {VK_RETURN}, S::MainMenu},
                      KeyPathCase{"loadGame", S::RacingSeries, {VK_DOWN, VK_DOWN, VK_RETURN}, S::Garage},
                      KeyPathCase{"garageTuning", S::Garage, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, S::Tuning},
                      KeyPathCase{"garageSelectRace", S::Garage, {VK_UP, VK_UP, VK_UP, VK_RETURN}, S::SelectRace},
                      KeyPathCase{"tuningBack", S::Tuning, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, S::Garage},
                      KeyPathCase{"raceChoiceBack", S::SelectRace, {VK_UP, VK_UP, VK_RETURN}, S::Garage},
                      KeyPathCase{"optionsBack", S::Options, {VK_UP, VK_UP, VK_RETURN}, S::MainMenu},
                      KeyPathCase{"pauseContinue", S::Pause, {VK_SPACE}, S::Race},
                      // A screen change keeps the keyboard's lead: the new screen starts on its first item,
                      // shown at once, so two steps down reach "Back". ("New game" is left out: it
                      // writes the career file.)
                      KeyPathCase{"twoScreens", S::MainMenu, {VK_RETURN, VK_DOWN, VK_DOWN, VK_RETURN},
                                  S::MainMenu}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MenuKeys, TheYesOfTheQuitQuestionEndsTheGame) {
    session.gameState = GameState::QuitConfirm;
    tap({VK_DOWN, VK_UP, VK_RETURN});   // shown on "No", up to "Yes"
    EXPECT_TRUE(run.quitRequested);
}

TEST_F(MenuKeys, CarAndRaceChoiceFollowLeftAndRightWithTheirLimits) {
    session.gameState = GameState::Garage;
    career.carUnlocked[4] = false;
    career.carUnlocked[5] = true;
    for (int i = 0; i < 6; ++i)
        keyDown(VK_RIGHT, i > 0);   // held: the arrow repeats
    EXPECT_EQ(session.playerCar, 3);
    tap({VK_LEFT});
    EXPECT_EQ(session.playerCar, 2);

    session.gameState = GameState::SelectRace;
    career.openRaces = 3;
    for (int i = 0; i < 5; ++i)
        tap({VK_RIGHT});
    EXPECT_EQ(session.raceNumber, 3);
    for (int i = 0; i < 5; ++i)
        tap({VK_LEFT});
    EXPECT_EQ(session.raceNumber, 1);
}

TEST_F(MenuKeys, EnterBuysOnlyAPacketOnOffer) {
    session.gameState = GameState::Tuning;
    session.playerCar = 2;
    computePacketOffer(session.playerCar);   // 350 money: packet 1 alone
    tap({VK_RIGHT, VK_RIGHT, VK_RETURN});     // shown on packet 1, then packet 2: not on offer
    EXPECT_EQ(career.money, 350);
    tap({VK_LEFT, VK_SPACE});                 // packet 1
    EXPECT_EQ(career.money, 0);
    EXPECT_EQ(career.packetBought[2][0], 1);
    keyDown(VK_RETURN, true);                 // a held Enter buys nothing more (and could not)
    EXPECT_EQ(session.gameState, GameState::Tuning);
}

TEST_F(MenuKeys, LeftAndRightChangeTheLitSetting) {
    session.gameState = GameState::Options;
    gameOptions.colorBits = 32;
    gameOptions.soundOn = true;
    gameOptions.musicOn = false;
    tap({VK_DOWN, VK_DOWN, VK_RIGHT});   // shown on "Display resolution", down to "Color depth"
    EXPECT_EQ(gameOptions.colorBits, 16);
    tap({VK_LEFT});
    EXPECT_EQ(gameOptions.colorBits, 32);
    tap({VK_DOWN, VK_DOWN, VK_RETURN});   // "Sound": Enter clicks a line as well
    EXPECT_FALSE(gameOptions.soundOn);
    tap({VK_DOWN, VK_DOWN, VK_RIGHT});    // "Apply": Left and Right do nothing there
    EXPECT_FALSE(gameOptions.optionsApplied);
    EXPECT_EQ(session.gameState, GameState::Options);
    gameOptions.soundOn = true;
}

TEST_F(MenuKeys, OnlyAnArrowFirstPressedOnTheScreenRepeats) {
    // The throttle held from the race into the garage: its auto-repeat leaves the menu alone.
    session.gameState = GameState::Race;
    keyDown(VK_UP);
    session.gameState = GameState::Garage;
    for (int i = 0; i < 3; ++i)
        keyDown(VK_UP, true);
    EXPECT_FALSE(input.menuKeyboard);
    EXPECT_EQ(litFlag(), -1);
    // Pressed afresh, the arrow shows the highlight and its repeat steps on.
    keyDown(VK_DOWN);
    keyDown(VK_DOWN, true);
    keyDown(VK_DOWN, true);
    EXPECT_EQ(litFlag(), 3);   // "Car >", "< Car", "Tuning"
}

TEST_F(MenuKeys, KeysOutsideTheMenusAndDuringStartUpDoNothing) {
    run.startupLoading = true;
    tap({VK_RETURN, VK_ESCAPE});
    EXPECT_EQ(session.gameState, GameState::MainMenu);
    EXPECT_FALSE(input.menuKeyboard);
    run.startupLoading = false;
    tap({'Q', VK_TAB});   // keys no binding gives a menu meaning
    EXPECT_EQ(session.gameState, GameState::MainMenu);
    EXPECT_FALSE(input.menuKeyboard);
}

// ---- The highlight and the pointer -------------------------------------------------------------

TEST_F(MenuKeys, TheHighlightLightsItsItemUntilThePointerMoves) {
    tap({VK_DOWN});   // shows "Racing Series"
    EXPECT_EQ(litFlag(), 0);
    tap({VK_DOWN, VK_DOWN});
    EXPECT_EQ(litFlag(), 2);   // "Options"
    // The menu frame's own hover update keeps it, and so does a motion to the same place.
    updateHoverFlags();
    moveTo(10, 10);
    EXPECT_EQ(litFlag(), 2);
    // The pointer moves onto "Quit": it leads at once, from the motion message itself.
    moveTo(600, 536);
    EXPECT_FALSE(input.menuKeyboard);
    EXPECT_EQ(litFlag(), 3);
    // The keys go on from the item under the pointer.
    tap({VK_DOWN});
    EXPECT_TRUE(input.menuKeyboard);
    EXPECT_EQ(litFlag(), 0);   // round to "Racing Series"
    // The pointer off every item: it leads, nothing is lit.
    moveTo(20, 20);
    EXPECT_EQ(litFlag(), -1);
}

TEST_F(MenuKeys, ANewScreenStartsOnItsFirstItemAndAClickGivesThePointerTheLead) {
    tap({VK_RETURN});   // "Racing Series" (the click clears the flags; the new screen lights its own)
    ASSERT_EQ(session.gameState, GameState::RacingSeries);
    EXPECT_EQ(litFlag(), 1);   // "New game"
    tap({VK_ESCAPE, VK_ESCAPE});   // main menu, then the quit question
    ASSERT_EQ(session.gameState, GameState::QuitConfirm);
    EXPECT_EQ(litFlag(), 4);   // "No"
    // A click where the pointer stands, without a motion: the pointer leads again.
    windowProc(WM_LBUTTONDOWN, 0, makeLParam(10, 10));
    EXPECT_FALSE(input.menuKeyboard);
    EXPECT_EQ(litFlag(), -1);
    // A menu left for a race and entered again starts afresh.
    session.gameState = GameState::Pause;
    tap({VK_DOWN, VK_DOWN});   // shown on "Continue", down to "Restart"
    session.gameState = GameState::Race;
    updateHoverFlags();
    session.gameState = GameState::Pause;
    updateHoverFlags();
    EXPECT_EQ(litFlag(), 1);   // "Continue"
}

} // namespace
