// The screens outside the career: main menu, quit question, "Racing Series", pause and options.
#include "frontend/menuLocal.h"

#include "common/resolutions.h"
#include "game/gameState.h"
#include "render/render.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

void drawMainMenu() {
    // The main menu cross-fades its own overlay with the other screens' one.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, screenAlpha);
    bindTgaTexture(TgaSlot::MainMenuOverlay);
    drawQuad(0, 0, 800, 600);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f - screenAlpha);
    bindTgaTexture(TgaSlot::ScreenOverlay);
    drawQuad(0, 0, 800, 600);
    glColor4f(1.0f, 1.0f, 1.0f, screenAlpha);
    glPushMatrix();
    glScalef(screenZoom, screenZoom, 1.0f);
    bindTgaTexture(TgaSlot::TitleArtwork);
    drawQuad(400, 0, 800, 300);
    glPopMatrix();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);

    textAlpha = screenAlpha;
    menuColumnButton(rowA, "Racing Series", 0);
    menuColumnButton(rowB, "Quick Race", 1);
    menuColumnButton(rowC, "Options", 2);
    menuColumnButton(rowD, "Quit", 3);
    textAlpha = 1.0f;
}

void drawQuitConfirm() {
    drawScreenDecoration(false, true, -90.0f);
    printLarge(120, 45, 1, "Do you really want to quit?");
    menuColumnButton(rowD, "Yes", 0);
    menuColumnButton(rowE, "No", 4);
    textAlpha = 1.0f;
}

void drawRacingSeries() {
    drawScreenDecoration(false, true, -60.0f);
    printLarge(50, 45, 1, "    Racing Series");
    menuColumnButton(rowC, "New game", 1);
    menuColumnButton(rowD, "Load game", 2);
    menuColumnButton(rowE, "Back", 3);
    textAlpha = 1.0f;
}

void drawPauseMenu() {
    drawScreenDecoration(false, true, -60.0f);
    printLarge(165, 45, 1, "Pause");
    menuColumnButton(rowC, "Continue", 1);
    menuColumnButton(rowD, "Restart", 2);
    menuColumnButton(rowE, "Quit", 3);
    textAlpha = 1.0f;
}

namespace {
const char* resolutionText(int index) {
    return index >= 0 && index < displayResolutionCount ? displayResolutions[index].label : "";
}
const char* bitsText(int bits, int low, int high) {
    if (bits == low)
        return low == 16 ? "16 bit" : "";
    if (bits == high)
        return high == 32 ? "32 bit" : "24 bit";
    return "";   // a value the options file should not hold shows no value
}
const char* yesNo(bool on) { return on ? "Yes" : "No"; }
} // namespace

void drawOptionsScreen() {
    drawScreenDecoration(true, true, -90.0f);
    printLarge(250, 500, 1, "Options");
    menuColumnButton(rowD, "Apply", 0);
    menuColumnButton(rowE, "Back", 4);
    if (gameOptions.optionsApplied) {
        // Blinks down to transparent once a cycle: alpha above 1 acts as 1.
        textAlpha = std::min(float(std::sin(0.7 * double(run.menuClock)) + 1.0), 1.0f);
        printSmall(75, 70, 1, "Changes will be applied after");
        printSmall(75, 45, 1, " reload of the game.");
    }
    textAlpha = screenAlpha;
    printSmall(150, 450, 1, "Display resolution");
    printSmall(355, 450, 1, "%s", resolutionText(gameOptions.pendingResolution));
    printSmall(150, 400, 1, "Color depth");
    printSmall(360, 400, 1, "%s", bitsText(gameOptions.colorBits, 16, 32));
    printSmall(150, 350, 1, "Depth buffer");
    printSmall(360, 350, 1, "%s", bitsText(gameOptions.depthBits, 16, 24));
    printSmall(150, 250, 1, "Sound");
    printSmall(360, 250, 1, "%s", yesNo(gameOptions.soundOn));
    printSmall(150, 200, 1, "Music");
    printSmall(360, 200, 1, "%s", yesNo(gameOptions.musicOn));
    textAlpha = 1.0f;
}
