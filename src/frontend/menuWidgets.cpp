// The menu's drawing pieces: textured quads, the common decoration of a screen, the buttons of
// the menu column, the tuning packet icon and the performance bar.
#include "frontend/menuLocal.h"

#include "assets/assets.h"
#include "game/gameState.h"
#include "render/render.h"

#include <GL/gl.h>

#include <cmath>

void bindTgaTexture(TgaSlot slot) { glBindTexture(GL_TEXTURE_2D, tgaTextureName(slot)); }

void bindBmpTexture(BmpSlot slot) { glBindTexture(GL_TEXTURE_2D, bmpTexture(slot)); }

void drawQuad(float x0, float y0, float x1, float y1, float s1, float t1) {
    // Clockwise as seen, so that it survives the culling of front faces.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(x0, y0);
    glTexCoord2f(0.0f, t1);   glVertex2f(x0, y1);
    glTexCoord2f(s1, t1);     glVertex2f(x1, y1);
    glTexCoord2f(s1, 0.0f);   glVertex2f(x1, y0);
    glEnd();
}

void drawScreenDecoration(bool withPanel, bool withBanner, float artworkOffset) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The overlay's own alpha decides how much of the showroom shows through.
    bindTgaTexture(TgaSlot::ScreenOverlay);
    drawQuad(0, 0, 800, 600);

    glColor4f(1.0f, 1.0f, 1.0f, screenAlpha);
    glPushMatrix();
    glScalef(screenZoom, screenZoom, 1.0f);
    if (withPanel) {
        bindTgaTexture(TgaSlot::Panel);
        drawQuad(50, 62, 550, 562);
    }
    if (withBanner) {
        bindTgaTexture(TgaSlot::Banner);
        drawQuad(0, 0, 600, 200);
    }
    bindTgaTexture(TgaSlot::TitleArtwork);
    drawQuad(400, artworkOffset, 800, artworkOffset + 300);
    glPopMatrix();

    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    textAlpha = screenAlpha;
}

void drawMenuButton(bool hovered, int index) {
    animateButtonGlow(hovered, index);
    const float glow = index >= 0 && index < hoverFlagCount ? buttonGlow[index] : 0.0f;
    glTranslatef(120.0f, -25.0f, 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bindTgaTexture(TgaSlot::Button);
    glColor4f(1.0f, 1.0f, 1.0f, screenAlpha);
    drawQuad(-120, 0, 120, 60);
    bindTgaTexture(TgaSlot::ButtonHighlight);
    glColor4f(1.0f, 1.0f, 1.0f, screenAlpha * glow);
    drawQuad(-120, 0, 120, 60);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glTranslatef(-120.0f, 25.0f, 0.0f);
}

void menuColumnButton(float rowHeight, const char* caption, int flag) {
    glTranslatef(550.0f, rowHeight, 0.0f);
    drawMenuButton(flag >= 0 && flag < hoverFlagCount && input.hoverFlags[flag], flag);
    glTranslatef(-550.0f, -rowHeight, 0.0f);
    printSmall(615, int(rowHeight), 1, "%s", caption);
}

void drawPacketIcon(bool hovered, int index, int offer) {
    animateButtonGlow(hovered, index);
    const float glow = index >= 0 && index < hoverFlagCount ? buttonGlow[index] : 0.0f;
    const float pulse = offer == 1 ? float(std::sin(0.5 * double(run.menuClock))) : 0.0f;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (offer == 0)
        glColor4f(0.5f, 0.1f, 0.1f, screenAlpha);
    else if (offer == 1)
        glColor4f(1.0f, 1.0f, 1.0f, screenAlpha);
    else
        glColor4f(0.5f, 0.5f, 0.5f, screenAlpha);
    const float s = 1.0f + 0.05f * pulse + 0.1f * glow;
    glScalef(s, s, 1.0f);
    bindTgaTexture(TgaSlot::PacketIcon);
    drawQuad(-40, -40, 40, 40);
    glScalef(1.0f / s, 1.0f / s, 1.0f);
    if (offer == 0 || offer == 2) {
        glColor4f(1.0f, 1.0f, 1.0f, screenAlpha);
        glTranslatef(30.0f, 30.0f, 0.0f);
        bindTgaTexture(offer == 0 ? TgaSlot::LockedBadge : TgaSlot::BoughtBadge);
        drawQuad(-15, -15, 15, 15);
        glTranslatef(-30.0f, -30.0f, 0.0f);
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void drawStatBar(float value) {
    bindBmpTexture(BmpSlot::StatBarStrip);
    drawQuad(0, 4, 350, 11);
    // The bar shows 0.4 to 1.0; at 0.4 or below there is no fill.
    const float fill = (value - 0.4f) * 582.0f;
    if (fill > 1.0f) {
        bindBmpTexture(BmpSlot::StatBarFill);
        drawQuad(1, 5, fill, 10, (value - 0.4f) * 1.65f, 1.0f);
    }
}
