// The window procedure: keys, activation, size, close, system commands and menu clicks.
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "platform/platform.h"
#include "render/render.h"
#include "shell/keyBindings.h"
#include "shell/padInput.h"
#include "shell/shell.h"

// Losing the window pauses the music and gives the desktop its display mode back; regaining it
// fades the music in afresh and switches the display to the game's resolution again. A run
// started --windowed or --desktop never switches the display's mode nor moves the window.
static void handleActivation(uintptr_t wParam) {
    const bool active = loWord(wParam) != WA_INACTIVE && hiWord(wParam) == 0;
    if (active) {
        run.windowActive = true;
        if (gameOptions.musicOn && !run.startupLoading) {
            if (session.gameState == GameState::Race) {
                run.raceMusicRestart = true;
                raceMusic.play();
            } else {
                run.menuMusicRestart = true;
                menuMusic.play();
            }
            run.musicGain = -1.5f;
        }
        if (run.displayMode == DisplayMode::FullScreen) {
            changeDisplayMode(gameOptions.screenWidth, gameOptions.screenHeight, gameOptions.colorBits);
            moveWindow(0, 0, gameOptions.screenWidth, gameOptions.screenHeight);
        }
    } else {
        run.windowActive = false;
        if (gameOptions.musicOn) {
            MusicStream& music = session.gameState == GameState::Race ? raceMusic : menuMusic;
            (session.gameState == GameState::Race ? run.raceMusicRestart : run.menuMusicRestart) = true;
            music.setGain(0.0f);
            music.stopAndRewind();
            run.musicGain = -1.5f;
        }
        if (run.displayMode == DisplayMode::FullScreen)
            restoreDisplayMode();
    }
}

// A mouse message's position: the pointer in window pixels (signed, as a captured pointer outside
// the window gives negative values), scaled to the menus' virtual screen. The drawn cursor, the
// hover test and the click all use this one position, so what is lit is what a click there does,
// wherever the window sits on the screen (and in desktop full screen, wherever the menus lie).
static void takeMousePosition(intptr_t lParam) {
    const int x = int16_t(loWord(uintptr_t(lParam)));
    const int y = int16_t(hiWord(uintptr_t(lParam)));
    mouseToVirtual(x, y, input.mouseX, input.mouseY);
}

intptr_t windowProc(unsigned message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WM_ACTIVATE:
        handleActivation(wParam);
        return 0;
    case WM_SIZE:
        ResizeScene(int(loWord(uintptr_t(lParam))), int(hiWord(uintptr_t(lParam))));
        return 0;
    case WM_CLOSE:
        postQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if (wParam < 256) {
            // A physical key acts as the key its binding names; a pad's menu press is one already.
            const int vk = (lParam & KEY_FROM_PAD_BIT) ? int(wParam) : int(keyBindings.actsAs[wParam]);
            if (!(lParam & KEY_FROM_PAD_BIT)) {
                input.keyboardKeys[wParam] = message == WM_KEYDOWN;
                refreshInputKeys();
            }
            if (message == WM_KEYDOWN && session.gameState != GameState::Race)
                handleMenuKey(vk, (lParam & KEY_REPEAT_BIT) != 0);
        }
        return 0;
    case WM_PADADDED:
    case WM_PADREMOVED:
    case WM_PADBUTTON:
    case WM_PADAXIS:
        handlePadMessage(message, wParam, lParam, millisecondClock());
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER)
            return 0;
        break;
    case WM_MOUSEMOVE:
        // The hover update below lights the item under the pointer at once, not a move later.
        takeMousePosition(lParam);
        break;
    case WM_LBUTTONDOWN:
        // The click acts where it happened, even when no motion came before it.
        takeMousePosition(lParam);
        handleMenuClick();
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return 0;
    default:
        break;
    }
    updateHoverFlags();
    return defWindowProc(message, wParam, lParam);
}
