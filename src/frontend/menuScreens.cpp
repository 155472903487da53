// The screens outside the career: main menu, quit question, "Racing Series", pause and options.
#include "frontend/menuLocal.h"

#include "common/resolutions.h"
#include "game/gameState.h"
#include "render/draw2d.h"
#include "render/render.h"

#include <algorithm>
#include <cmath>

void drawMainMenu() {
    // The main menu cross-fades its own overlay with the other screens' one.
    unlit2d();
    depthTest2d(false);
    blend2d(Blend2d::Alpha);
    color2d(1.0f, 1.0f, 1.0f, menuAnimation.screenAlpha);
    bindTgaPicture(TgaSlot::MainMenuOverlay);
    quad2d(0, 0, 800, 600);
    color2d(1.0f, 1.0f, 1.0f, 1.0f - menuAnimation.screenAlpha);
    bindTgaPicture(TgaSlot::ScreenOverlay);
    quad2d(0, 0, 800, 600);
    color2d(1.0f, 1.0f, 1.0f, menuAnimation.screenAlpha);
    pushOrigin2d();
    scale2d(menuAnimation.screenZoom, menuAnimation.screenZoom);
    bindTgaPicture(TgaSlot::TitleArtwork);
    quad2d(400, 0, 800, 300);
    popOrigin2d();
    color2d(1.0f, 1.0f, 1.0f, 1.0f);
    blend2d(Blend2d::Off);

    textAlpha = menuAnimation.screenAlpha;
    menuColumnButtons(mainMenuItems::column);
    textAlpha = 1.0f;
}

void drawQuitConfirm() {
    drawScreenDecoration(false, true, -90.0f);
    printLarge(120, 45, 1, "Do you really want to quit?");
    menuColumnButtons(quitItems::column);
    textAlpha = 1.0f;
}

void drawRacingSeries() {
    drawScreenDecoration(false, true, -60.0f);
    printLarge(50, 45, 1, "    Racing Series");
    menuColumnButtons(seriesItems::column);
    textAlpha = 1.0f;
}

void drawPauseMenu() {
    drawScreenDecoration(false, true, -60.0f);
    printLarge(165, 45, 1, "Pause");
    menuColumnButtons(pauseItems::column);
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

// A setting's line: its label, and its value `valueOffset` to the right of the label's start.
void printSetting(const MenuItem& line, const char* label, int valueOffset, const char* value) {
    const int x = settingTextX(line.rect), y = settingTextY(line.rect);
    // The line the keyboard highlights has no button to light: a marker before its label.
    if (const MenuItem* lit = keyHighlightedItem(); lit && lit->rect == line.rect && session.shownState == session.gameState)
        printSmall(line.rect.left, y, 1, ">");
    printSmall(x, y, 1, "%s", label);
    printSmall(x + valueOffset, y, 1, "%s", value);
}
} // namespace

void drawOptionsScreen() {
    drawScreenDecoration(true, true, -90.0f);
    printLarge(250, 500, 1, "Options");
    menuColumnButtons(optionsItems::column);
    if (gameOptions.optionsApplied) {
        // Blinks down to transparent once a cycle: alpha above 1 acts as 1.
        textAlpha = std::min(float(std::sin(0.7 * double(run.menuClock)) + 1.0), 1.0f);
        printSmall(75, 70, 1, "Changes will be applied after");
        printSmall(75, 45, 1, " reload of the game.");
    }
    textAlpha = menuAnimation.screenAlpha;
    printSetting(optionsItems::resolution, "Display resolution", 205, resolutionText(gameOptions.pendingResolution));
    printSetting(optionsItems::colorDepth, "Color depth", 210, bitsText(gameOptions.colorBits, 16, 32));
    printSetting(optionsItems::depthBuffer, "Depth buffer", 210, bitsText(gameOptions.depthBits, 16, 24));
    printSetting(optionsItems::sound, "Sound", 210, yesNo(gameOptions.soundOn));
    printSetting(optionsItems::music, "Music", 210, yesNo(gameOptions.musicOn));
    textAlpha = 1.0f;
}
