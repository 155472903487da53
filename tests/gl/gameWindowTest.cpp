// The game's window and context in a real X server: creation, the refused full-screen mode and
// its question, and the projection that every frame re-applies.
#include "platform/platform.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/shell.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One message box the game asked for, kept so a test can check its words, title and buttons after
// the call returns.
struct Box {
    std::string text, title;
    unsigned flags;
};
// Shared by every test in this file and emptied in each SetUp, so a test sees only the boxes of
// its own run.
std::vector<Box> boxes;
// The reply a yes/no question gets; SetUp puts it back to IDYES, and only the test that wants a
// refusal sets IDNO.
int answer = IDYES;

// The low four bits of the flags hold the button set, so the icon bits are masked off first:
// MB_YESNO | MB_ICONEXCLAMATION gets `answer`, while an MB_OK box of any icon gets IDOK.
int recordBox(const char* text, const char* title, unsigned flags) {
    boxes.push_back(Box{text, title, flags});
    return (flags & 0xF) == MB_YESNO ? answer : IDOK;
}

class GameWindow : public ::testing::Test {
protected:
    // Resets what window creation and the tests change: gameState starts as Race so a test can see
    // creation turn it into MainMenu, and playerSpeed starts at 0 so a race projection begins at
    // its standing width.
    void SetUp() override {
        boxes.clear();
        answer = IDYES;
        setMessageBoxHandler(recordBox);
        gameOptions.depthBits = 24;
        session.gameState = GameState::Race;
        raceSession.playerSpeed = 0.0f;
        gameOptions.screenWidth = 800;
        gameOptions.screenHeight = 600;
    }
    // Each test creates its own window, so it is destroyed here even when the test failed halfway.
    void TearDown() override {
        DestroyGameWindow();
        setMessageBoxHandler(nullptr);
    }
    // Reads the projection matrix as GL stores it, column by column: index 5 is the y scale, and
    // index 0 is the x scale.
    static double projection(int index) {
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        return m[index];
    }
    // The vertical field of view, in degrees, of the current perspective projection.
    static double fieldOfView() { return 2.0 * std::atan(1.0 / projection(5)) * 180.0 / M_PI; }
};

// 800 x 600 is a mode the virtual screen offers, so full screen goes ahead without asking
// anything.
TEST_F(GameWindow, FullScreenAtAnOfferedModeNeedsNoQuestion) {
    ASSERT_TRUE(CreateGameWindow("Quelvane", 800, 600, 32, true));
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(run.fullscreen);
    EXPECT_EQ(session.gameState, GameState::MainMenu);
    for (unsigned texture : {screenTexture, postTexture, glowTexture, reflectionTexture})
        EXPECT_TRUE(glIsTexture(texture)) << texture;
    GLint depth = 0, stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 1);
}

// 1024 x 768 is not offered: the game asks once, and after a yes the window keeps the requested
// size, as the viewport shows.
TEST_F(GameWindow, RefusedModeAnsweredYesRunsInAWindow) {
    ASSERT_TRUE(CreateGameWindow("Quelvane", 1024, 768, 32, true));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Display");
    EXPECT_EQ(boxes[0].text, "The Requested Display Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?");
    EXPECT_EQ(boxes[0].flags, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_FALSE(run.fullscreen);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
}

// After a no, a second box announces the close, creation returns false and no window is left.
TEST_F(GameWindow, RefusedModeAnsweredNoClosesTheProgram) {
    answer = IDNO;
    EXPECT_FALSE(CreateGameWindow("Quelvane", 1600, 1200, 32, true));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].title, "ERROR");
    EXPECT_EQ(boxes[1].text, "Program Will Now Close.");
    EXPECT_EQ(boxes[1].flags, MB_OK | MB_ICONSTOP);
    EXPECT_FALSE(windowExists());
}

// ResizeScene rebuilds the projection from the game state on every call, not only when the
// window's size changes.
TEST_F(GameWindow, ProjectionFollowsTheGameState) {
    ASSERT_TRUE(CreateGameWindow("Quelvane", 800, 600, 32, false));

    // Menus: 35 degrees.
    ResizeScene(800, 600);
    EXPECT_NEAR(fieldOfView(), 35.0, 1e-4);

    // A race widens the view with the player's speed: 80 standing, 90 at a speed of 20.
    session.gameState = GameState::Race;
    ResizeScene(800, 600);
    EXPECT_NEAR(fieldOfView(), 80.0, 1e-4);
    raceSession.playerSpeed = 20.0f;
    ResizeScene(800, 600);
    EXPECT_NEAR(fieldOfView(), 90.0, 1e-4);

    // Back in a menu the next frame's resize gives 35 again, without any size message.
    session.gameState = GameState::Pause;
    ResizeScene(800, 600);
    EXPECT_NEAR(fieldOfView(), 35.0, 1e-4);
}

TEST_F(GameWindow, ZeroHeightBecomesOne) {
    ASSERT_TRUE(CreateGameWindow("Quelvane", 800, 600, 32, false));
    // The viewport's height comes back as 1, and the aspect is taken from that 1.
    ResizeScene(640, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[3], 1);
    // Aspect 640 / 1: the x scale is the y scale divided by 640.
    EXPECT_NEAR(projection(0), projection(5) / 640.0, 1e-9);
}

// A shader file that stops the start: the player's last box names it and says what was wrong.
struct StartStopper {
    // The shader's file name inside base/shaders.
    const char* name;
    const char* text;       // null: the file is missing
    const char* boxStart;   // the box's text starts so, and is one line more than the game's own words
};

// Each case runs in a temporary folder named after the process id, holding a copy of the run
// folder's base/shaders, so one file can be broken without touching the real ones.
class GameWindowShader : public GameWindow, public ::testing::WithParamInterface<StartStopper> {
protected:
    void SetUp() override {
        GameWindow::SetUp();
        home = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() / ("quelvane-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "base");
        std::filesystem::copy(home / "base/shaders", folder / "base/shaders");
        std::filesystem::current_path(folder);
    }
    // The window is destroyed before the working folder is restored and the copy removed.
    void TearDown() override {
        GameWindow::TearDown();
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path home, folder;
};

// With no text the file is deleted, otherwise it is overwritten. Creation must fail, and the last
// box must hold exactly two lines, the second of them ending in a period.
TEST_P(GameWindowShader, InitializationFailedNamesTheFile) {
    const std::filesystem::path file = folder / "base/shaders" / GetParam().name;
    if (GetParam().text)
        std::ofstream(file, std::ios::trunc) << GetParam().text;
    else
        std::filesystem::remove(file);
    EXPECT_FALSE(CreateGameWindow("Quelvane", 800, 600, 32, false));
    ASSERT_FALSE(boxes.empty());
    const Box& last = boxes.back();
    EXPECT_EQ(last.title, "ERROR");
    EXPECT_EQ(last.flags, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(last.text.starts_with(GetParam().boxStart)) << last.text;
    EXPECT_TRUE(last.text.ends_with(".")) << last.text;
    EXPECT_EQ(std::count(last.text.begin(), last.text.end(), '\n'), 1) << last.text;
    EXPECT_FALSE(windowExists());
}

// Each case is named after whether it writes text into the file or removes the file.
INSTANTIATE_TEST_SUITE_P(
    Files, GameWindowShader,
    ::testing::Values(StartStopper{"LightVS.glsl", nullptr, "Initialization Failed.\nbase/shaders/LightVS.glsl is missing."},
                      StartStopper{"HDRPS.glsl", "void main() { gl_FragColor = vec4(1.0) }\n",
                                   "Initialization Failed.\nbase/shaders/HDRPS.glsl did not compile: "}),
    [](const auto& testCase) { return std::string(testCase.param.text ? "doesNotCompile" : "missing"); });

// The virtual screen is 800 x 600, and only that exact size is offered: one pixel more in height
// is already refused.
TEST(DisplayModes, TheVirtualScreenOffersItsOwnSizeOnly) {
    EXPECT_TRUE(IsDisplayModeAvailable(800, 600));
    EXPECT_FALSE(IsDisplayModeAvailable(1024, 768));
    EXPECT_FALSE(IsDisplayModeAvailable(800, 601));
}

} // namespace
