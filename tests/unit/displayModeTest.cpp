// The command line's display flags, the centred 800 x 600 area of desktop full screen, and the
// mouse's way into it through the window procedure.
#include "common/virtualScreen.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/commandLine.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CommandLineCase {
    std::vector<const char*> arguments;   // after the program's name
    CommandLine::Action action;
    DisplayMode mode;
    const char* unknown;
};

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTable, ReadsTheFlagsInOrder) {
    const CommandLineCase& c = GetParam();
    std::vector<const char*> argv{"quelvane"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    argv.push_back(nullptr);
    const CommandLine line = parseCommandLine(int(argv.size()) - 1, argv.data());
    EXPECT_EQ(line.action, c.action);
    if (c.action == CommandLine::Action::Run) {
        EXPECT_EQ(line.displayMode, c.mode);
    }
    EXPECT_EQ(line.unknownArgument, c.unknown);
}

using A = CommandLine::Action;
using M = DisplayMode;
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineTable,
    ::testing::Values(CommandLineCase{{}, A::Run, M::FullScreen, ""},
                      CommandLineCase{{"--windowed"}, A::Run, M::Windowed, ""},
                      CommandLineCase{{"--desktop"}, A::Run, M::Desktop, ""},
                      CommandLineCase{{"--fullscreen"}, A::Run, M::FullScreen, ""},
                      // Repeated and conflicting flags: the last one counts.
                      CommandLineCase{{"--desktop", "--windowed"}, A::Run, M::Windowed, ""},
                      CommandLineCase{{"--windowed", "--fullscreen"}, A::Run, M::FullScreen, ""},
                      CommandLineCase{{"--desktop", "--desktop"}, A::Run, M::Desktop, ""},
                      CommandLineCase{{"--help"}, A::Help, M::FullScreen, ""},
                      CommandLineCase{{"--windowed", "--help", "--bogus"}, A::Help, M::FullScreen, ""},
                      // Anything else is named: a near miss, a single dash, a bare word, an empty one.
                      CommandLineCase{{"--window"}, A::Error, M::FullScreen, "--window"},
                      CommandLineCase{{"--desktop", "-w"}, A::Error, M::FullScreen, "-w"},
                      CommandLineCase{{"--DESKTOP"}, A::Error, M::FullScreen, "--DESKTOP"},
                      CommandLineCase{{"800x600"}, A::Error, M::FullScreen, "800x600"},
                      CommandLineCase{{""}, A::Error, M::FullScreen, ""},
                      CommandLineCase{{"--bogus", "--help"}, A::Error, M::FullScreen, "--bogus"}));

TEST(CommandLineUsage, NamesEveryFlag) {
    const std::string usage = commandLineUsage();
    for (const char* flag : {"--fullscreen", "--windowed", "--desktop", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

struct AreaCase {
    int windowWidth, windowHeight;
    VirtualScreenArea area;
};

class CentredArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(CentredArea, KeepsTheShapeAndCentres) {
    const AreaCase& c = GetParam();
    const VirtualScreenArea a = centredVirtualScreen(c.windowWidth, c.windowHeight);
    EXPECT_EQ(a.x, c.area.x);
    EXPECT_EQ(a.y, c.area.y);
    EXPECT_EQ(a.width, c.area.width);
    EXPECT_EQ(a.height, c.area.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, CentredArea,
                         ::testing::Values(AreaCase{800, 600, {0, 0, 800, 600}},        // the virtual screen itself
                                           AreaCase{1280, 720, {160, 0, 960, 720}},     // wide: bars left and right
                                           AreaCase{1920, 1080, {240, 0, 1440, 1080}},
                                           AreaCase{1280, 1024, {0, 32, 1280, 960}},    // tall: bars top and bottom
                                           AreaCase{1366, 768, {171, 0, 1024, 768}},    // odd margin: the extra pixel right
                                           AreaCase{1, 1, {0, 0, 1, 1}}));

TEST(CentredArea, MouseAndProjectionAgree) {
    // 1280 x 720: virtual 800 x 600 on pixels 160..1119, scale 1.2.
    const VirtualScreenArea a = centredVirtualScreen(1280, 720);
    struct Point {
        int wx, wy, vx, vy;
    };
    for (const Point p : {Point{160, 0, 0, 0}, Point{1119, 719, 799, 599}, Point{880, 572, 600, 476}, Point{159, 10, -1, 8},
                          Point{1120, 10, 800, 8}, Point{0, 0, -134, 0}})
    {
        int vx = 0, vy = 0;
        windowToVirtualScreen(a, 720, p.wx, p.wy, vx, vy);
        EXPECT_EQ(vx, p.vx) << p.wx << "," << p.wy;
        EXPECT_EQ(vy, p.vy) << p.wx << "," << p.wy;
    }
    // The projection puts virtual x 0 and 800 on the area's edges and the window's edges beyond.
    const VirtualScreenBounds b = virtualScreenBounds(a, 1280, 720);
    EXPECT_NEAR(b.left, -160.0 / 1.2, 1e-9);
    EXPECT_NEAR(b.right, 800.0 + 160.0 / 1.2, 1e-9);
    EXPECT_DOUBLE_EQ(b.bottom, 0.0);
    EXPECT_DOUBLE_EQ(b.top, 600.0);
    const VirtualScreenBounds whole = virtualScreenBounds(centredVirtualScreen(800, 600), 800, 600);
    EXPECT_DOUBLE_EQ(whole.right, 800.0);
    EXPECT_DOUBLE_EQ(whole.top, 600.0);
}

// The window procedure's mouse in desktop full screen goes through the centred area; the other
// modes keep the resolution's own scale, whatever the desktop's size.
class DesktopMouse : public ::testing::Test {
protected:
    void SetUp() override {
        saved = run;
        gameOptions.resolutionIndex = 1;
        session.gameState = GameState::MainMenu;
        run.startupLoading = false;
    }
    void TearDown() override { run = saved; }
    RunState saved;
};

TEST_F(DesktopMouse, MapsThroughTheModeOfTheRun) {
    run.desktopWidth = 1280;
    run.desktopHeight = 720;
    run.displayMode = DisplayMode::Desktop;
    windowProc(WM_MOUSEMOVE, 0, makeLParam(880, 572));
    EXPECT_EQ(input.mouseX, 600);
    EXPECT_EQ(input.mouseY, 476);
    windowProc(WM_MOUSEMOVE, 0, makeLParam(100, 30));   // left of the menus
    EXPECT_LT(input.mouseX, 0);
    EXPECT_EQ(input.mouseY, 25);

    for (DisplayMode mode : {DisplayMode::FullScreen, DisplayMode::Windowed}) {
        run.displayMode = mode;
        windowProc(WM_MOUSEMOVE, 0, makeLParam(880, 572));
        EXPECT_EQ(input.mouseX, 880);
        EXPECT_EQ(input.mouseY, 572);
    }
}

TEST_F(DesktopMouse, DrawingSizeFollowsTheMode) {
    run.desktopWidth = 1280;
    run.desktopHeight = 720;
    gameOptions.resolutionIndex = 0;
    int w = 0, h = 0;
    run.displayMode = DisplayMode::Desktop;
    ASSERT_TRUE(drawingSize(w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    run.displayMode = DisplayMode::Windowed;
    ASSERT_TRUE(drawingSize(w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    VirtualScreenArea area;
    EXPECT_FALSE(centredVirtualScreenArea(area));
}

}  // namespace
