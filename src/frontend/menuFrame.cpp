// The menu frame: the showroom behind every screen, the screen change, the shown screen and the
// cursor, in the 800 x 600 virtual screen.
#include "frontend/menuLocal.h"

#include "game/gameState.h"
#include "render/draw2d.h"
#include "render/render.h"

namespace {

void drawShownScreen() {
    switch (session.shownState) {
    case GameState::MainMenu: drawMainMenu(); break;
    case GameState::QuitConfirm: drawQuitConfirm(); break;
    case GameState::RacingSeries: drawRacingSeries(); break;
    case GameState::Pause: drawPauseMenu(); break;
    case GameState::Options: drawOptionsScreen(); break;
    case GameState::Garage: drawGarageScreen(); break;
    case GameState::Tuning: drawTuningScreen(); break;
    case GameState::SelectRace: drawRaceChoiceScreen(); break;
    default: break;   // no screen: the showroom and the cursor alone
    }
}

void drawCursor() {
    blend2d(Blend2d::Alpha);
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    bindTgaPicture(TgaSlot::Cursor);
    // The picture hangs down and to the right from the hot spot.
    const float x = float(input.mouseX), y = float(600 - input.mouseY);
    quad2d(x, y - 20.0f, x + 20.0f, y);
}

} // namespace

void runMenuFrame() {
    run.menuClock += 0.2f * frameClock.frameFactor;
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    drawGarageBackdrop();

    beginScreen2d();
    unlit2d();
    texturing2d(true);
    // The showroom's picture, then its glow added over it.
    bindTexture2d(screenTexture);
    windowQuad2d();
    blend2d(Blend2d::Add);
    bindTexture2d(postTexture);
    windowQuad2d();
    blend2d(Blend2d::Off);
    depthTest2d(false);

    animateScreenChange();
    drawShownScreen();
    drawCareerInfo(session.shownState);

    // The pointer is where the last mouse message put it; the hover test runs again each frame
    // so that a screen which changed without a message (the pause menu, the end of the results)
    // lights the item under it at once.
    updateHoverFlags();
    drawCursor();

    depthTest2d(true);
    blend2d(Blend2d::Off);
    endScreen2d();
}
