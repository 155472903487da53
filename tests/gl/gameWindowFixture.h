// The game's window at 800 x 600 with its GL context and the GL initialisation, for GL tests that
// draw whole frames; message boxes are answered at once.
#pragma once

#include "glTestSupport.h"

#include "game/gameState.h"
#include "platform/platform.h"
#include "render/render.h"

#include <gtest/gtest.h>

inline int answerGameWindowBox(const char*, const char*, unsigned) { return IDOK; }

// Opens the window (titled `title`) and runs initGL with sound and music off. Run it in the run
// folder, beside base/.
inline ::testing::AssertionResult openGameWindow(const char* title) {
    setMessageBoxHandler(answerGameWindowBox);
    if (!platformInit())
        return ::testing::AssertionFailure() << "no platform";
    if (!createWindow(title, 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages))
        return ::testing::AssertionFailure() << "no window";
    if (!createGLContext())
        return ::testing::AssertionFailure() << "no GL context";
    gameOptions.resolutionIndex = 1;
    gameOptions.screenWidth = 800;
    gameOptions.screenHeight = 600;
    gameOptions.postTexWidth = gameOptions.postTexHeight = 256;
    gameOptions.musicOn = gameOptions.soundOn = false;
    if (!initGL())
        return ::testing::AssertionFailure() << "initGL failed: the GL tests run in the run folder, beside base/";
    return ::testing::AssertionSuccess();
}

inline void closeGameWindow() {
    deleteFonts();
    destroyGLContext();
    destroyWindow();
    setMessageBoxHandler(nullptr);
}
