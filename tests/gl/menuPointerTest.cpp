// The menu pointer in a real window that does not sit at the screen's corner: the X server moves
// the pointer, the motion reaches the window procedure in window pixels, and a whole menu frame
// keeps the cursor and the highlight where that message put them.
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "shell/shell.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool, ...) would break its headers.
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace {

class MovedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        gameOptions.depthBits = 24;
        gameOptions.postTexWidth = 256;   // as the game sets them before it makes its window
        gameOptions.postTexHeight = 256;
        gameOptions.resolutionIndex = 0;   // 640 x 480: window pixels x 1.25 are menu units
        gameOptions.screenWidth = 640;
        gameOptions.screenHeight = 480;
        ASSERT_TRUE(CreateGameWindow("Quelvane", 640, 480, 32, false));
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        pumpFor(200);
        moveWindow(100, 80, 640, 480);
        pumpFor(200);
    }
    void TearDown() override {
        if (display)
            XCloseDisplay(display);
        DestroyGameWindow();
    }
    // Hands every message that arrives within `ms` to the window procedure; true if a motion came.
    static bool pumpFor(int ms) {
        bool moved = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            WindowMessage m;
            while (peekMessage(m)) {
                moved = moved || m.message == WM_MOUSEMOVE;
                dispatchMessage(m);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return moved;
    }
    Display* display = nullptr;
};

TEST_F(MovedWindow, MotionAndMenuFrameKeepTheWindowPosition) {
    // (480, 357) in the window is (600, 446) on the menu screen: "Racing Series".
    const Window root = DefaultRootWindow(display);
    XWarpPointer(display, None, root, 0, 0, 0, 0, 100 + 480, 80 + 357);
    XSync(display, False);
    Window rootReturn = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    ASSERT_TRUE(XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &mask));
    ASSERT_NE(child, 0u) << "the pointer is not over the game's window";
    int inX = 0, inY = 0;
    Window inChild = 0;
    XTranslateCoordinates(display, root, child, rootX, rootY, &inX, &inY, &inChild);
    ASSERT_EQ(inX, 480) << "the window is not where it was moved to";
    ASSERT_EQ(inY, 357);

    ASSERT_TRUE(pumpFor(500)) << "no motion message";
    EXPECT_EQ(input.mouseX, 600);
    EXPECT_EQ(input.mouseY, 446);
    EXPECT_TRUE(input.hoverFlags[0]);

    runMenuFrame();
    EXPECT_EQ(input.mouseX, 600) << "the frame moved the cursor away from the pointer";
    EXPECT_EQ(input.mouseY, 446);
    EXPECT_TRUE(input.hoverFlags[0]);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
