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
        for (bool& k : input.keys)
            k = false;
        for (bool& f : input.hoverFlags)
            f = false;
        session.gameState = GameState::MainMenu;
        run.quitRequested = false;
        run.startupLoading = false;
        resetCareerRecord();
        session.playerCar = 0;
        session.raceNumber = 1;
        gameOptions.resolutionIndex = 1;
        input.mouseX = 0;
        input.mouseY = 0;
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
    EXPECT_TRUE(input.keys[VK_UP]);
    windowProc(WM_KEYUP, VK_UP, 0);
    EXPECT_FALSE(input.keys[VK_UP]);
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
    EXPECT_EQ(session.gameState, GetParam().hits ? GameState::QuitConfirm : GameState::MainMenu);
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
    gameOptions.resolutionIndex = GetParam().resolution;
    input.mouseX = 600;
    input.mouseY = 446;   // "Racing Series", where the last motion left the pointer
    clickAt(GetParam().x, GetParam().y);
    EXPECT_EQ(session.gameState, GameState::QuitConfirm);
    EXPECT_EQ(input.mouseY, 536);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickPosition,
                         ::testing::Values(ClickWhere{1, 600, 536}, ClickWhere{0, 480, 429}, ClickWhere{4, 1200, 1072}));

TEST_F(WindowProc, QuitScreenYesRequestsTheQuitAndNoGoesBack) {
    clickAt(600, 536);
    ASSERT_EQ(session.gameState, GameState::QuitConfirm);
    clickAt(600, 566);   // "No", row E
    EXPECT_EQ(session.gameState, GameState::MainMenu);
    EXPECT_FALSE(run.quitRequested);
    clickAt(600, 536);
    clickAt(600, 536);   // "Yes", row D
    EXPECT_TRUE(run.quitRequested);
}

TEST_F(WindowProc, ClicksClearTheHoverFlags) {
    moveTo(600, 446);
    EXPECT_TRUE(input.hoverFlags[0]);   // "Racing Series" lit
    clickAt(600, 446);
    EXPECT_EQ(session.gameState, GameState::RacingSeries);
    // The click cleared the flags; the hover update after it uses the new screen's rectangles.
    EXPECT_FALSE(input.hoverFlags[0]);
    EXPECT_FALSE(input.hoverFlags[1]);
}

TEST_F(WindowProc, CarChoiceStopsAtALockedCar) {
    session.gameState = GameState::Garage;
    career.carUnlocked[4] = false;
    career.carUnlocked[5] = true;   // beyond the locked car 4: unreachable
    for (int i = 0; i < 6; ++i)
        clickAt(600, 446);   // "Car >"
    EXPECT_EQ(session.playerCar, 3);
    clickAt(600, 476);       // "< Car"
    EXPECT_EQ(session.playerCar, 2);
}

TEST_F(WindowProc, LockedCarCannotRaceAndIsDroppedOnLeaving) {
    session.gameState = GameState::Garage;
    session.playerCar = 6;   // shown, but locked
    clickAt(600, 536);   // "Select race"
    EXPECT_EQ(session.gameState, GameState::Garage);
    clickAt(600, 566);   // "Back"
    EXPECT_EQ(session.gameState, GameState::MainMenu);
    EXPECT_EQ(session.playerCar, 0);
}

TEST_F(WindowProc, APacketClickBuysOnlyWhatIsOnOffer) {
    session.gameState = GameState::Tuning;
    session.playerCar = 2;
    computePacketOffer(session.playerCar);   // 350 money: packet 1 alone
    clickAt(305, 180);               // packet 2
    EXPECT_EQ(career.money, 350);
    clickAt(121, 229);               // packet 1, at its rectangle's corner
    EXPECT_EQ(career.money, 0);
    EXPECT_EQ(career.packetBought[2][0], 1);
    EXPECT_EQ(career.packetBought[0][0], 0);
    EXPECT_EQ(session.gameState, GameState::Tuning);
}

TEST_F(WindowProc, RaceChoiceStaysWithinTheOpenRaces) {
    session.gameState = GameState::SelectRace;
    career.openRaces = 3;
    for (int i = 0; i < 5; ++i)
        clickAt(600, 446);   // "Race >"
    EXPECT_EQ(session.raceNumber, 3);
    for (int i = 0; i < 5; ++i)
        clickAt(600, 506);   // "< Race"
    EXPECT_EQ(session.raceNumber, 1);
}

TEST_F(WindowProc, OptionTogglesChangeTheirValues) {
    session.gameState = GameState::Options;
    gameOptions.colorBits = 32;
    gameOptions.depthBits = 24;
    gameOptions.soundOn = true;
    gameOptions.musicOn = true;
    gameOptions.optionsApplied = false;
    clickAt(300, 195);
    clickAt(300, 245);
    clickAt(300, 345);
    clickAt(300, 395);
    EXPECT_EQ(gameOptions.colorBits, 16);
    EXPECT_EQ(gameOptions.depthBits, 16);
    EXPECT_FALSE(gameOptions.soundOn);
    EXPECT_FALSE(gameOptions.musicOn);
    clickAt(600, 536);   // "Apply"
    EXPECT_TRUE(gameOptions.optionsApplied);
    clickAt(600, 566);   // "Back"
    EXPECT_EQ(session.gameState, GameState::MainMenu);
}

struct HoverCase {
    GameState state;
    int x, y;
    int flag;
};

class HoverTable : public WindowProc, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTable, LightsTheItemUnderTheCursor) {
    const HoverCase& c = GetParam();
    session.gameState = c.state;
    moveTo(c.x, c.y);
    for (int f = 0; f < 7; ++f)
        EXPECT_EQ(input.hoverFlags[f], f == c.flag) << "flag " << f;
    // Moving away clears it again.
    moveTo(10, 10);
    EXPECT_FALSE(input.hoverFlags[c.flag]);
}

INSTANTIATE_TEST_SUITE_P(Cases, HoverTable,
                         ::testing::Values(HoverCase{GameState::MainMenu, 600, 476, 1}, HoverCase{GameState::QuitConfirm, 600, 566, 4},
                                           HoverCase{GameState::Tuning, 300, 300, 5}, HoverCase{GameState::Tuning, 600, 566, 0},
                                           HoverCase{GameState::RacingSeries, 700, 506, 1}, HoverCase{GameState::Garage, 600, 566, 0},
                                           HoverCase{GameState::Pause, 600, 536, 2}, HoverCase{GameState::SelectRace, 789, 459, 0},
                                           HoverCase{GameState::Options, 600, 536, 0}));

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
    gameOptions.resolutionIndex = c.resolution;
    moveTo(c.fromX, c.fromY);
    ASSERT_TRUE(input.hoverFlags[0]);
    moveTo(c.toX, c.toY);
    EXPECT_TRUE(input.hoverFlags[3]);
    EXPECT_FALSE(input.hoverFlags[0]);
    EXPECT_EQ(input.mouseX, 600);   // the cursor is drawn where the highlight is
    EXPECT_EQ(input.mouseY, 536);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, HoverJump,
                         ::testing::Values(JumpCase{1, 600, 446, 600, 536}, JumpCase{0, 480, 357, 480, 429},
                                           JumpCase{4, 1200, 892, 1200, 1072}));

// Wherever the window sits on the screen (moved by the player, or set in by a window manager's
// frame), the messages carry window pixels, and the drawn cursor, the hover and the click take that
// one position: after a motion onto an item and a menu frame, a click at the same place acts on
// the item that is lit, and the cursor does not move.
struct SameItemCase {
    GameState state;
    int resolution;
    int x, y;   // window pixels
    int flag;   // the item's hover flag
    GameState after;  // the state its click leads to
};

class MotionThenClick : public WindowProc, public ::testing::WithParamInterface<SameItemCase> {};

TEST_P(MotionThenClick, TheLitItemIsTheOneThatActs) {
    const SameItemCase& c = GetParam();
    session.gameState = c.state;
    gameOptions.resolutionIndex = c.resolution;
    moveTo(c.x, c.y);
    updateHoverFlags();   // as every menu frame does before it draws the cursor at (mouseX, mouseY)
    for (int f = 0; f < hoverFlagCount; ++f)
        EXPECT_EQ(input.hoverFlags[f], f == c.flag) << "flag " << f;
    const int cursorX = input.mouseX, cursorY = input.mouseY;
    clickAt(c.x, c.y);
    EXPECT_EQ(session.gameState, c.after);
    EXPECT_EQ(input.mouseX, cursorX);
    EXPECT_EQ(input.mouseY, cursorY);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MotionThenClick,
    ::testing::Values(SameItemCase{GameState::MainMenu, 1, 600, 536, 3, GameState::QuitConfirm},      // "Quit"
                      SameItemCase{GameState::MainMenu, 0, 480, 429, 3, GameState::QuitConfirm},      // 640 x 480: (600, 536)
                      SameItemCase{GameState::RacingSeries, 4, 1200, 1132, 3, GameState::MainMenu},   // "Back" at (600, 566)
                      SameItemCase{GameState::Garage, 2, 770, 650, 3, GameState::Tuning},             // "Tuning" at (600, 507)
                      SameItemCase{GameState::Options, 3, 960, 896, 4, GameState::MainMenu}));        // "Back" at (600, 560)

TEST_F(WindowProc, NoHoverUpdateInARace) {
    session.gameState = GameState::Race;
    moveTo(600, 446);
    for (bool f : input.hoverFlags)
        EXPECT_FALSE(f);
}

struct PauseQuitCase {
    bool career;
    GameState state;
    int car;
    int race;
};

class PauseQuit : public WindowProc, public ::testing::WithParamInterface<PauseQuitCase> {};

TEST_P(PauseQuit, LeavesTheRaceForTheGarageOrTheMainMenu) {
    const PauseQuitCase& c = GetParam();
    session.gameState = GameState::Pause;
    session.careerRace = c.career;
    session.resultsPending = c.career;
    session.playerCar = 3;
    session.raceNumber = 5;
    clickAt(600, 566);   // "Quit", row E
    EXPECT_EQ(session.gameState, c.state);
    EXPECT_EQ(session.playerCar, c.car);
    EXPECT_EQ(session.raceNumber, c.race);
    EXPECT_FALSE(session.careerRace);
    EXPECT_FALSE(session.resultsPending);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseQuit,
                         ::testing::Values(PauseQuitCase{true, GameState::Garage, 3, 5}, PauseQuitCase{false, GameState::MainMenu, 0, 1}));

TEST_F(WindowProc, ContinueReturnsToTheRaceAndFadesItsMusicIn) {
    session.gameState = GameState::Pause;
    run.raceMusicRestart = false;
    run.musicGain = 0.7f;
    input.hoverFlags[1] = true;
    clickAt(600, 506);   // "Continue", row C
    EXPECT_EQ(session.gameState, GameState::Race);
    EXPECT_TRUE(run.raceMusicRestart);
    EXPECT_FLOAT_EQ(run.musicGain, -1.5f);
    EXPECT_FALSE(input.hoverFlags[1]);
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
        gameOptions.pendingResolution = c.from;
        gameOptions.screenWidth = 0;
        stepResolution(c.supported);
        EXPECT_EQ(gameOptions.pendingResolution, c.expected) << "from " << c.from;
        EXPECT_EQ(gameOptions.screenWidth, c.width) << "from " << c.from;
    }
    gameOptions.pendingResolution = 3;
    gameOptions.screenWidth = 1280;
    stepResolution(none);   // a display with none of the five: the choice stays
    EXPECT_EQ(gameOptions.pendingResolution, 3);
    EXPECT_EQ(gameOptions.screenWidth, 1280);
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
        EXPECT_EQ(gameOptions.resolutionIndex, c.index) << c.stored;
        EXPECT_EQ(gameOptions.screenWidth, c.width) << c.stored;
        EXPECT_EQ(gameOptions.screenHeight, c.height) << c.stored;
        EXPECT_EQ(gameOptions.colorBits, 16);
        EXPECT_FALSE(gameOptions.soundOn);
        EXPECT_EQ(gameOptions.optionsSpare, 99);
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
        gameOptions.screenWidth = 1024;   // chosen on the options screen
        gameOptions.screenHeight = 768;
        gameOptions.optionsApplied = applied;
        saveOptionsAtShutdown();
        const OptionsRecord saved = readOptionsFile();
        EXPECT_EQ(saved.resolutionIndex, applied ? 2 : 1);
        EXPECT_EQ(saved.colorBits, 16);
        EXPECT_EQ(saved.spare, 99);
    }
    gameOptions.optionsApplied = false;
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
        run.windowActive = true;
        run.startupLoading = false;
        gameOptions.musicOn = true;
        run.musicGain = 0.7f;
        run.menuMusicRestart = run.raceMusicRestart = false;
        session.gameState = GameState::MainMenu;
    }
    static void activate(unsigned how, bool minimised) {
        windowProc(WM_ACTIVATE, uintptr_t(how) | (uintptr_t(minimised ? 1 : 0) << 16), 0);
    }
};

TEST_F(Activation, LosingTheWindowStopsDrawingAndRestartsTheMusicFadeLater) {
    activate(WA_INACTIVE, false);
    EXPECT_FALSE(run.windowActive);
    EXPECT_TRUE(run.menuMusicRestart);
    EXPECT_FALSE(run.raceMusicRestart);
    EXPECT_EQ(run.musicGain, -1.5f);

    run.musicGain = 0.2f;
    run.menuMusicRestart = false;
    activate(WA_ACTIVE, false);
    EXPECT_TRUE(run.windowActive);
    EXPECT_TRUE(run.menuMusicRestart);
    EXPECT_EQ(run.musicGain, -1.5f);
}

TEST_F(Activation, AMinimisedWindowCountsAsInactive) {
    activate(WA_ACTIVE, true);
    EXPECT_FALSE(run.windowActive);
}

TEST_F(Activation, InARaceTheRaceMusicIsTheOneRestarted) {
    session.gameState = GameState::Race;
    activate(WA_INACTIVE, false);
    EXPECT_TRUE(run.raceMusicRestart);
    EXPECT_FALSE(run.menuMusicRestart);
}

TEST_F(Activation, NoMusicChangesDuringStartUpOrWithMusicOff) {
    run.startupLoading = true;
    activate(WA_ACTIVE, false);
    EXPECT_TRUE(run.windowActive);
    EXPECT_FALSE(run.menuMusicRestart);
    EXPECT_EQ(run.musicGain, 0.7f);

    run.startupLoading = false;
    gameOptions.musicOn = false;
    activate(WA_INACTIVE, false);
    EXPECT_FALSE(run.windowActive);
    EXPECT_FALSE(run.menuMusicRestart);
    EXPECT_EQ(run.musicGain, 0.7f);
}

} // namespace
