// What the menu's own files share: quads, the decoration, the buttons and the screens.
#pragma once

#include "frontend/frontend.h"

// Binds a picture of the Targa or BMP table; an entry that did not load binds no texture.
void bindTgaTexture(TgaSlot slot);
void bindBmpTexture(BmpSlot slot);
// An axis-aligned quad in the current matrices, texture (0, 0) at its lower left and (s1, t1)
// at its upper right, wound to survive the culling of front faces.
void drawQuad(float x0, float y0, float x1, float y1, float s1 = 1.0f, float t1 = 1.0f);

// The overlay, panel, banner and title artwork of every screen but the main menu; leaves the text
// alpha at screenAlpha for the screen's texts (the screen sets it back to 1 when done).
void drawScreenDecoration(bool withPanel, bool withBanner, float artworkOffset);
// A button of the menu column at row height `rowHeight` with its caption and hover flag.
void menuColumnButton(float rowHeight, const char* caption, int flag);

// Row heights of the menu column, rows A to E.
constexpr float rowA = 150.0f, rowB = 120.0f, rowC = 90.0f, rowD = 60.0f, rowE = 30.0f;

// The screens.
void drawMainMenu();
void drawQuitConfirm();
void drawRacingSeries();
void drawPauseMenu();
void drawOptionsScreen();
void drawGarageScreen();
void drawTuningScreen();
void drawRaceChoiceScreen();
