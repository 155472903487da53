// What the menu's own files share: the decoration, the buttons and the screens.
#pragma once

#include "frontend/frontend.h"
#include "frontend/menuLayout.h"

// The overlay, panel, banner and title artwork of every screen but the main menu; leaves the text
// alpha at screenAlpha for the screen's texts (the screen sets it back to 1 when done).
void drawScreenDecoration(bool withPanel, bool withBanner, float artworkOffset);
// A button of the menu column with its caption, lit by its hover flag.
void menuColumnButton(const MenuItem& item);
// Every button of a screen's column, in order.
void menuColumnButtons(std::span<const MenuItem> column);

// The screens.
void drawMainMenu();
void drawQuitConfirm();
void drawRacingSeries();
void drawPauseMenu();
void drawOptionsScreen();
void drawGarageScreen();
void drawTuningScreen();
void drawRaceChoiceScreen();

// The career's rules beside the design's items of the garage, tuning and city-map screens
// (careerInfo.cpp), drawn after the screen; nothing on the other screens.
void drawCareerInfo(GameState screen);
