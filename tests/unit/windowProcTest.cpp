// The window procedure without a window: keys, close, system commands, menu clicks and hovers,
// and the options mapping around them.
#include "common/resolutions.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class WindowProc : public ::testing::Test {
protected:
    void SetUp() override {
        for (bool& k : keys)
            k = false;
        for (bool& f : hoverFlags)
            f = false;
        gameState = MainMenu;
        quitRequested = false;
        startupLoading = false;
        resetCareerRecord();
        playerCar = 0;
        raceNumber = 1;
        resolutionIndex = 1;
        mouseX = 0;
        mouseY = 0;
        drainMessages();
    }
    static void drainMessages() {
        WindowMessage m;
        while (peekMessage(m)) {
        }
    }
    // A click and a pointer move as the platform delivers them: the window position in the message.
    static void clickAt(int x, int y) { windowProc(WM_LBUTTONDOWN, 0, makeLParam(unsigned(x), unsigned(y))); }
    static void moveTo(int x, int y) { windowProc(WM_MOUSEMOVE, 0, makeLParam(unsigned(x), unsigned(y))); }
};

TEST_F(WindowProc, KeysSetAndClearTheirFlags) {
    windowProc(WM_KEYDOWN, VK_UP, 0);
    windowProc(WM_KEYDOWN, VK_UP, 0);   // auto-repeat
    EXPECT_TRUE(keys[VK_UP]);
    windowProc(WM_KEYUP, VK_UP, 0);
    EXPECT_FALSE(keys[VK_UP]);
    EXPECT_EQ(windowProc(WM_KEYDOWN, 4096, 0), 0);   // out of range: ignored, no write
}

TEST_F(WindowProc, CloseQueuesTheQuitMessageWithExitCodeZero) {
    EXPECT_EQ(windowProc(WM_CLOSE, 0, 0), 0);
    WindowMessage m;
    ASSERT_TRUE(peekMessage(m));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 0u);
}

TEST_F(WindowProc, ScreenSaverAndMonitorPowerAreRefused) {
    EXPECT_EQ(windowProc(WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(windowProc(WM_SYSCOMMAND, SC_MONITORPOWER, 2), 0);
}

struct ColumnEdge {
    int x;
    bool hits;
};

class MenuColumnEdges : public WindowProc, public ::testing::WithParamInterface<ColumnEdge> {};

TEST_P(MenuColumnEdges, OnlyTheInclusiveRangeHits) {
    clickAt(GetParam().x, 536);   // "Quit", row D
    EXPECT_EQ(gameState, GetParam().hits ? int(QuitConfirm) : int(MainMenu));
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuColumnEdges,
                         ::testing::Values(ColumnEdge{555, false}, ColumnEdge{556, true}, ColumnEdge{789, true},
                                           ColumnEdge{790, false}));

// The button under the click counts, not where the last motion left the pointer: a click can
// come without a motion before it.
struct ClickWhere {
    int resolution;
    int x, y;   // window pixels of "Quit", row D
};

class ClickPosition : public WindowProc, public ::testing::WithParamInterface<ClickWhere> {};

TEST_P(ClickPosition, TheMessagesPositionChoosesTheButton) {
    resolutionIndex = GetParam().resolution;
    mouseX = 600;
    mouseY = 446;   // "Racing Series", where the last motion left the pointer
    clickAt(GetParam().x, GetParam().y);
    EXPECT_EQ(gameState, QuitConfirm);
    EXPECT_EQ(mouseY, 536);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickPosition,
                         ::testing::Values(ClickWhere{1, 600, 536}, ClickWhere{0, 480, 429}, ClickWhere{4, 1200, 1072}));

TEST_F(WindowProc, QuitScreenYesRequestsTheQuitAndNoGoesBack) {
    clickAt(600, 536);
    ASSERT_EQ(gameState, QuitConfirm);
    clickAt(600, 566);   // "No", row E
    EXPECT_EQ(gameState, MainMenu);
    EXPECT_FALSE(quitRequested);
    clickAt(600, 536);
    clickAt(600, 536);   // "Yes", row D
    EXPECT_TRUE(quitRequested);
}

TEST_F(WindowProc, ClicksClearTheHoverFlags) {
    moveTo(600, 446);
    EXPECT_TRUE(hoverFlags[0]);   // "Racing Series" lit
    clickAt(600, 446);
    EXPECT_EQ(gameState, RacingSeries);
    // The click cleared the flags; the hover update after it uses the new screen's rectangles.
    EXPECT_FALSE(hoverFlags[0]);
    EXPECT_FALSE(hoverFlags[1]);
}

TEST_F(WindowProc, CarChoiceStopsAtALockedCar) {
    gameState = Garage;
    carUnlocked[4] = false;
    carUnlocked[5] = true;   // beyond the locked car 4: unreachable
    for (int i = 0; i < 6; ++i)
        clickAt(600, 446);   // "Car >"
    EXPECT_EQ(playerCar, 3);
    clickAt(600, 476);       // "< Car"
    EXPECT_EQ(playerCar, 2);
}

TEST_F(WindowProc, LockedCarCannotRaceAndIsDroppedOnLeaving) {
    gameState = Garage;
    playerCar = 6;   // shown, but locked
    clickAt(600, 536);   // "Select race"
    EXPECT_EQ(gameState, Garage);
    clickAt(600, 566);   // "Back"
    EXPECT_EQ(gameState, MainMenu);
    EXPECT_EQ(playerCar, 0);
}

TEST_F(WindowProc, APacketClickBuysOnlyWhatIsOnOffer) {
    gameState = Tuning;
    playerCar = 2;
    computePacketOffer(playerCar);   // 350 money: packet 1 alone
    clickAt(305, 180);               // packet 2
    EXPECT_EQ(money, 350);
    clickAt(121, 229);               // packet 1, at its rectangle's corner
    EXPECT_EQ(money, 0);
    EXPECT_EQ(packetBought[2][0], 1);
    EXPECT_EQ(packetBought[0][0], 0);
    EXPECT_EQ(gameState, Tuning);
}

TEST_F(WindowProc, RaceChoiceStaysWithinTheOpenRaces) {
    gameState = SelectRace;
    openRaces = 3;
    for (int i = 0; i < 5; ++i)
        clickAt(600, 446);   // "Race >"
    EXPECT_EQ(raceNumber, 3);
    for (int i = 0; i < 5; ++i)
        clickAt(600, 506);   // "< Race"
    EXPECT_EQ(raceNumber, 1);
}

TEST_F(WindowProc, OptionTogglesChangeTheirValues) {
    gameState = Options;
    colorBits = 32;
    depthBits = 24;
    soundOn = true;
    musicOn = true;
    optionsApplied = false;
    clickAt(300, 195);
    clickAt(300, 245);
    clickAt(300, 345);
    clickAt(300, 395);
    EXPECT_EQ(colorBits, 16);
    EXPECT_EQ(depthBits, 16);
    EXPECT_FALSE(soundOn);
    EXPECT_FALSE(musicOn);
    clickAt(600, 536);   // "Apply"
    EXPECT_TRUE(optionsApplied);
    clickAt(600, 566);   // "Back"
    EXPECT_EQ(gameState, MainMenu);
}

struct HoverCase {
    int state;
    int x, y;
    int flag;
};

class HoverTable : public WindowProc, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTable, LightsTheItemUnderTheCursor) {
    const HoverCase& c = GetParam();
    gameState = c.state;
    moveTo(c.x, c.y);
    for (int f = 0; f < 7; ++f)
        EXPECT_EQ(hoverFlags[f], f == c.flag) << "flag " << f;
    // Moving away clears it again.
    moveTo(10, 10);
    EXPECT_FALSE(hoverFlags[c.flag]);
}

INSTANTIATE_TEST_SUITE_P(Cases, HoverTable,
                         ::testing::Values(HoverCase{MainMenu, 600, 476, 1}, HoverCase{QuitConfirm, 600, 566, 4},
                                           HoverCase{Tuning, 300, 300, 5}, HoverCase{Tuning, 600, 566, 0},
                                           HoverCase{RacingSeries, 700, 506, 1}, HoverCase{Garage, 600, 566, 0},
                                           HoverCase{Pause, 600, 536, 2}, HoverCase{SelectRace, 789, 459, 0},
                                           HoverCase{Options, 600, 536, 0}));

// The hover is tested on the motion message itself: a pointer that jumps from one item straight
// onto another lights the new item and clears the old one before any frame is drawn.
struct JumpCase {
    int resolution;
    int fromX, fromY;   // window pixels of "Racing Series", row A (flag 0)
    int toX, toY;       // window pixels of "Quit", row D (flag 3)
};

class HoverJump : public WindowProc, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(HoverJump, TheMotionMessageMovesTheHighlight) {
    const JumpCase& c = GetParam();
    resolutionIndex = c.resolution;
    moveTo(c.fromX, c.fromY);
    ASSERT_TRUE(hoverFlags[0]);
    moveTo(c.toX, c.toY);
    EXPECT_TRUE(hoverFlags[3]);
    EXPECT_FALSE(hoverFlags[0]);
    EXPECT_EQ(mouseX, 600);   // the cursor is drawn where the highlight is
    EXPECT_EQ(mouseY, 536);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, HoverJump,
                         ::testing::Values(JumpCase{1, 600, 446, 600, 536}, JumpCase{0, 480, 357, 480, 429},
                                           JumpCase{4, 1200, 892, 1200, 1072}));

// Wherever the window sits on the screen (moved by the player, or set in by a window manager's
// frame), the messages carry window pixels, and the drawn cursor, the hover and the click take that
// one position: after a motion onto an item and a menu frame, a click at the same place acts on
// the item that is lit, and the cursor does not move.
struct SameItemCase {
    int state;
    int resolution;
    int x, y;   // window pixels
    int flag;   // the item's hover flag
    int after;  // the state its click leads to
};

class MotionThenClick : public WindowProc, public ::testing::WithParamInterface<SameItemCase> {};

TEST_P(MotionThenClick, TheLitItemIsTheOneThatActs) {
    const SameItemCase& c = GetParam();
    gameState = c.state;
    resolutionIndex = c.resolution;
    moveTo(c.x, c.y);
    updateHoverFlags();   // as every menu frame does before it draws the cursor at (mouseX, mouseY)
    for (int f = 0; f < hoverFlagCount; ++f)
        EXPECT_EQ(hoverFlags[f], f == c.flag) << "flag " << f;
    const int cursorX = mouseX, cursorY = mouseY;
    clickAt(c.x, c.y);
    EXPECT_EQ(gameState, c.after);
    EXPECT_EQ(mouseX, cursorX);
    EXPECT_EQ(mouseY, cursorY);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MotionThenClick,
    ::testing::Values(SameItemCase{MainMenu, 1, 600, 536, 3, QuitConfirm},      // "Quit"
                      SameItemCase{MainMenu, 0, 480, 429, 3, QuitConfirm},      // 640 x 480: (600, 536)
                      SameItemCase{RacingSeries, 4, 1200, 1132, 3, MainMenu},   // "Back" at (600, 566)
                      SameItemCase{Garage, 2, 770, 650, 3, Tuning},             // "Tuning" at (600, 507)
                      SameItemCase{Options, 3, 960, 896, 4, MainMenu}));        // "Back" at (600, 560)

TEST_F(WindowProc, NoHoverUpdateInARace) {
    gameState = Race;
    moveTo(600, 446);
    for (bool f : hoverFlags)
        EXPECT_FALSE(f);
}

struct PauseQuitCase {
    bool career;
    int state;
    int car;
    int race;
};

class PauseQuit : public WindowProc, public ::testing::WithParamInterface<PauseQuitCase> {};

TEST_P(PauseQuit, LeavesTheRaceForTheGarageOrTheMainMenu) {
    const PauseQuitCase& c = GetParam();
    gameState = Pause;
    careerRace = c.career;
    resultsPending = c.career;
    playerCar = 3;
    raceNumber = 5;
    clickAt(600, 566);   // "Quit", row E
    EXPECT_EQ(gameState, c.state);
    EXPECT_EQ(playerCar, c.car);
    EXPECT_EQ(raceNumber, c.race);
    EXPECT_FALSE(careerRace);
    EXPECT_FALSE(resultsPending);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseQuit,
                         ::testing::Values(PauseQuitCase{true, Garage, 3, 5}, PauseQuitCase{false, MainMenu, 0, 1}));

TEST_F(WindowProc, ContinueReturnsToTheRaceAndFadesItsMusicIn) {
    gameState = Pause;
    raceMusicRestart = false;
    musicGain = 0.7f;
    hoverFlags[1] = true;
    clickAt(600, 506);   // "Continue", row C
    EXPECT_EQ(gameState, Race);
    EXPECT_TRUE(raceMusicRestart);
    EXPECT_FLOAT_EQ(musicGain, -1.5f);
    EXPECT_FALSE(hoverFlags[1]);
}

// ---- Options mapping ---------------------------------------------------------------------------

bool only1024(int w, int h) { return w == 1024 && h == 768; }
bool lowTwo(int w, int) { return w <= 800; }
bool none(int, int) { return false; }

TEST(ResolutionStep, StepsOverSupportedModesOnly) {
    const struct {
        bool (*supported)(int, int);
        int from;
        int expected;
        int width;
    } cases[] = {
        {lowTwo, 0, 1, 800},       // 640 -> 800
        {lowTwo, 1, 0, 640},       // 800 -> (1024, 1280, 1600 missing) -> 640
        {only1024, 3, 2, 1024},    // wraps round to the one supported mode
        {only1024, 2, 2, 1024},    // the only mode steps onto itself
    };
    for (const auto& c : cases) {
        pendingResolution = c.from;
        screenWidth = 0;
        stepResolution(c.supported);
        EXPECT_EQ(pendingResolution, c.expected) << "from " << c.from;
        EXPECT_EQ(screenWidth, c.width) << "from " << c.from;
    }
    pendingResolution = 3;
    screenWidth = 1280;
    stepResolution(none);   // a display with none of the five: the choice stays
    EXPECT_EQ(pendingResolution, 3);
    EXPECT_EQ(screenWidth, 1280);
}

class OptionsAtStartup : public ::testing::Test {
protected:
    void SetUp() override {
        old = fs::current_path();
        folder = fs::temp_directory_path() / ("quelvane-options-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "base");
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(old);
        fs::remove_all(folder);
    }
    void writeIndex(int32_t index) {
        std::ofstream out("base/menu.inf", std::ios::binary);
        const int32_t values[6] = {index, 16, 16, 0, 1, 99};
        out.write(reinterpret_cast<const char*>(values), sizeof values);
    }
    fs::path old, folder;
};

TEST_F(OptionsAtStartup, IndexMapsToTheScreenSizeAndBadIndexFallsBackTo800x600) {
    const struct {
        int32_t stored;
        int index, width, height;
    } cases[] = {{0, 0, 640, 480}, {4, 4, 1600, 1200}, {7, 1, 800, 600}, {-1, 1, 800, 600}};
    for (const auto& c : cases) {
        writeIndex(c.stored);
        applyOptionsAtStartup();
        EXPECT_EQ(resolutionIndex, c.index) << c.stored;
        EXPECT_EQ(screenWidth, c.width) << c.stored;
        EXPECT_EQ(screenHeight, c.height) << c.stored;
        EXPECT_EQ(colorBits, 16);
        EXPECT_FALSE(soundOn);
        EXPECT_EQ(optionsSpare, 99);
    }
}

// The options file's reader and the resolution table must agree on the index range: an index the
// reader keeps has a size, and that size's width leads back to the same index when it is saved.
TEST_F(OptionsAtStartup, EveryIndexTheOptionsFileKeepsIsInTheResolutionTable) {
    for (int32_t stored = -1; stored <= displayResolutionCount; ++stored) {
        writeIndex(stored);
        const bool kept = readOptionsFile().resolutionIndex == stored;
        EXPECT_EQ(kept, stored >= 0 && stored < displayResolutionCount) << stored;
        int width = 0, height = 0;
        EXPECT_EQ(resolutionSize(stored, width, height), kept) << stored;
        if (kept) {
            EXPECT_EQ(resolutionIndexForWidth(width), stored) << width;
        }
    }
}

TEST_F(OptionsAtStartup, ShutdownSavesTheChosenResolutionOnlyAfterApply) {
    for (bool applied : {false, true}) {
        writeIndex(1);
        applyOptionsAtStartup();
        screenWidth = 1024;   // chosen on the options screen
        screenHeight = 768;
        optionsApplied = applied;
        saveOptionsAtShutdown();
        const OptionsRecord saved = readOptionsFile();
        EXPECT_EQ(saved.resolutionIndex, applied ? 2 : 1);
        EXPECT_EQ(saved.colorBits, 16);
        EXPECT_EQ(saved.spare, 99);
    }
    optionsApplied = false;
}

TEST(MenuMouse, ScalesByTheActiveResolution) {
    const struct {
        int index, x, y, vx, vy;
    } cases[] = {{0, 639, 479, 798, 598}, {1, 555, 12, 555, 12}, {2, 1023, 767, 797, 598},
                 {3, 1279, 1023, 799, 639}, {4, 1599, 1199, 799, 599}};
    for (const auto& c : cases) {
        int vx = -1, vy = -1;
        ASSERT_TRUE(scaleMouseToVirtual(c.index, c.x, c.y, vx, vy));
        EXPECT_EQ(vx, c.vx) << c.index;
        EXPECT_EQ(vy, c.vy) << c.index;
    }
    int vx = 5, vy = 6;
    EXPECT_FALSE(scaleMouseToVirtual(5, 100, 100, vx, vy));
    EXPECT_EQ(vx, 5);
    EXPECT_EQ(vy, 6);
}

} // namespace

namespace {

class Activation : public ::testing::Test {
protected:
    void SetUp() override {
        windowActive = true;
        startupLoading = false;
        musicOn = true;
        musicGain = 0.7f;
        menuMusicRestart = raceMusicRestart = false;
        gameState = MainMenu;
    }
    static void activate(unsigned how, bool minimised) {
        windowProc(WM_ACTIVATE, uintptr_t(how) | (uintptr_t(minimised ? 1 : 0) << 16), 0);
    }
};

TEST_F(Activation, LosingTheWindowStopsDrawingAndRestartsTheMusicFadeLater) {
    activate(WA_INACTIVE, false);
    EXPECT_FALSE(windowActive);
    EXPECT_TRUE(menuMusicRestart);
    EXPECT_FALSE(raceMusicRestart);
    EXPECT_EQ(musicGain, -1.5f);

    musicGain = 0.2f;
    menuMusicRestart = false;
    activate(WA_ACTIVE, false);
    EXPECT_TRUE(windowActive);
    EXPECT_TRUE(menuMusicRestart);
    EXPECT_EQ(musicGain, -1.5f);
}

TEST_F(Activation, AMinimisedWindowCountsAsInactive) {
    activate(WA_ACTIVE, true);
    EXPECT_FALSE(windowActive);
}

TEST_F(Activation, InARaceTheRaceMusicIsTheOneRestarted) {
    gameState = Race;
    activate(WA_INACTIVE, false);
    EXPECT_TRUE(raceMusicRestart);
    EXPECT_FALSE(menuMusicRestart);
}

TEST_F(Activation, NoMusicChangesDuringStartUpOrWithMusicOff) {
    startupLoading = true;
    activate(WA_ACTIVE, false);
    EXPECT_TRUE(windowActive);
    EXPECT_FALSE(menuMusicRestart);
    EXPECT_EQ(musicGain, 0.7f);

    startupLoading = false;
    musicOn = false;
    activate(WA_INACTIVE, false);
    EXPECT_FALSE(windowActive);
    EXPECT_FALSE(menuMusicRestart);
    EXPECT_EQ(musicGain, 0.7f);
}

} // namespace
