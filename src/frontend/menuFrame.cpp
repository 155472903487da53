// The menu frame: the showroom behind every screen, the screen change, the shown screen and the
// cursor, in the 800 x 600 virtual screen.
#include "frontend/menuLocal.h"

#include "game/gameState.h"
#include "render/render.h"

#include <GL/gl.h>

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
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    bindTgaTexture(TgaSlot::Cursor);
    // The picture hangs down and to the right from the hot spot.
    const float x = float(input.mouseX), y = float(600 - input.mouseY);
    drawQuad(x, y - 20.0f, x + 20.0f, y);
}

} // namespace

void runMenuFrame() {
    run.menuClock += 0.2f * frameClock.frameFactor;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawGarageBackdrop();

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, screenTexture);
    drawQuad(0, 0, 800, 600);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, postTexture);
    drawQuad(0, 0, 800, 600);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);

    animateScreenChange();
    drawShownScreen();

    // The pointer is where the last mouse message put it; the hover test runs again each frame
    // so that a screen which changed without a message (the pause menu, the end of the results)
    // lights the item under it at once.
    updateHoverFlags();
    drawCursor();

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
