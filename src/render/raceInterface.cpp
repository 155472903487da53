// The race interface's pictures: the finished frame put on the screen, the speedometer, the turn
// arrow, the top bar and the nitro gauge, drawn in the 800 x 600 virtual screen.
//
// Front faces are culled everywhere, so every quad here is wound clockwise as seen on screen.
#include "render/raceInterfaceLocal.h"
#include "render/draw2d.h"
#include "render/render.h"

#include "game/gameState.h"
#include "race/race.h"

#include "assets/assets.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>


namespace {

// A textured quad from (x0, y0) to (x1, y1), texture 0..1, clockwise on screen.
void screenQuad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(x0, y0);
    glTexCoord2f(0.0f, 1.0f); glVertex2f(x0, y1);
    glTexCoord2f(1.0f, 1.0f); glVertex2f(x1, y1);
    glTexCoord2f(1.0f, 0.0f); glVertex2f(x1, y0);
    glEnd();
}

// A dial layer pair: the mask multiplies what lies below (white keeps it, black cuts it out),
// then the light layer is added.
void maskedLayers(unsigned mask, unsigned light, float x0, float y0, float x1, float y1) {
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glBindTexture(GL_TEXTURE_2D, mask);
    screenQuad(x0, y0, x1, y1);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, light);
    screenQuad(x0, y0, x1, y1);
}

}

float speedometerNeedleAngle(float rpm) {
    const float sweep = std::clamp((rpm - 1000.0f) * 0.035f, 0.0f, 243.0f);
    return 152.5f - sweep;
}

float stepArrowAngle(float angle, float turn, float frameFactor) {
    const float target = std::clamp(57.296f * turn, -90.0f, 90.0f);
    // Both tests run: the arrow chases its target by one step and jitters by it once there.
    if (target < angle)
        angle -= 1.5f * frameFactor;
    if (angle < target)
        angle += 1.5f * frameFactor;
    return angle;
}

TurnArrowView turnArrowView(const Vec3& previous, const Vec3& current, const Vec3& next, const Vec3& velocity,
                            const Vec3& position) {
    const Vec3 in = unitVector(current - previous);
    const Vec3 out = unitVector(next - current);
    const Vec3 travel = unitVector(velocity);
    TurnArrowView view;
    view.turn = headingDifference(in, out);
    const Vec3 away = position - current;
    view.alpha = (30000.0f - dot(away, away)) * 0.0000333f;
    view.alongPath = std::fabs(headingDifference(in, travel)) * 57.296f < 45.0f;
    return view;
}

void drawInterfaceComposite() {
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Two flat layers over everything: the depth buffer has no say, and testing it costs time.
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glDisable(GL_DEPTH_TEST);
    // The finished frame is still in the frame buffer except in the lower-left corner that the
    // post-processing passes drew into, so only that corner is put back from screenTexture (a
    // window-sized copy, drawn back pixel for pixel). That saves a whole-screen layer.
    int screenWidth = 0, screenHeight = 0;
    layerScreenSize(screenWidth, screenHeight);
    const float s = std::min(1.0f, float(gameOptions.postTexWidth) / float(std::max(screenWidth, 1)));
    const float t = std::min(1.0f, float(gameOptions.postTexHeight) / float(std::max(screenHeight, 1)));
    glBindTexture(GL_TEXTURE_2D, screenTexture);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, t);    glVertex2f(0.0f, 600.0f * t);
    glTexCoord2f(s, t);       glVertex2f(800.0f * s, 600.0f * t);
    glTexCoord2f(s, 0.0f);    glVertex2f(800.0f * s, 0.0f);
    glEnd();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, postTexture);
    screenQuad(0.0f, 0.0f, 800.0f, 600.0f);
    glDisable(GL_BLEND);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    // The two layers cover the whole window; the interface drawn next keeps the virtual screen's
    // shape (centred in desktop full screen).
    glLoadIdentity();
    orthoVirtualScreen();
}

void drawSpeedometer(float rpm) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTranslatef(6.0f, -6.0f, 0.0f);
    maskedLayers(bmpTexture(BmpSlot::DialMask), bmpTexture(BmpSlot::DialLayer), 600.0f, 0.0f, 800.0f, 200.0f);
    glTranslatef(-6.0f, 6.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);

    const float angle = speedometerNeedleAngle(rpm);
    glTranslatef(706.0f, 94.0f, 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    maskedLayers(bmpTexture(BmpSlot::NeedleMask), bmpTexture(BmpSlot::NeedleLayer), -11.0f, -6.0f, 11.0f, 104.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glRotatef(-angle, 0.0f, 0.0f, 1.0f);
    glTranslatef(-706.0f, -94.0f, 0.0f);
}

void drawTurnArrow(float turn, float alpha, float pulse) {
    glTranslatef(400.0f, 542.0f, 0.0f);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // At a sharp bend the arrow pulses in size.
    const float grow = std::fabs(turn) > 0.785f ? 8.0f * std::sin(0.05f * pulse) : 1.0f;
    const float red = std::fabs(0.637f * turn);
    glColor4f(red, alpha - red, 0.0f, alpha);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, bmpTexture(BmpSlot::TurnArrow));
    glRotatef(raceSession.arrowAngle, 0.0f, 0.0f, 1.0f);
    screenQuad(-45.0f - grow, -45.0f - grow, 45.0f + grow, 45.0f + grow);
    glRotatef(-raceSession.arrowAngle, 0.0f, 0.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glTranslatef(-400.0f, -542.0f, 0.0f);
}

void drawTopBar() {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    maskedLayers(bmpTexture(BmpSlot::TopBarMask), bmpTexture(BmpSlot::TopBarLayer), 0.0f, 474.0f, 800.0f, 602.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void drawNitroGauge(float nitro) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTranslatef(-12.0f, 0.0f, 0.0f);
    const float level = std::min(0.01f * nitro, 1.0f);
    const float top = 200.0f * level;
    // The fill is cut at the level, its picture with it; the frame goes over it.
    glBindTexture(GL_TEXTURE_2D, tgaTextureName(TgaSlot::NitroFill));
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);  glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, level); glVertex2f(0.0f, top);
    glTexCoord2f(1.0f, level); glVertex2f(200.0f, top);
    glTexCoord2f(1.0f, 0.0f);  glVertex2f(200.0f, 0.0f);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, tgaTextureName(TgaSlot::NitroFrame));
    screenQuad(0.0f, 0.0f, 200.0f, 200.0f);
    glTranslatef(12.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void driftTextStyle(float driftScore, float& alpha, unsigned& color) {
    alpha = std::min(driftScore / 5.0f, 1.0f);
    color = 0;
    if (driftScore > 25.0f)
        color = 2;
    if (driftScore > 50.0f)
        color = 1;
}

void drawInterfaceTexts(float hudSpeed, float driftScore, int lap, int laps) {
    printLarge(737, 32, 1, "%2i", int(hudSpeed * 10.5f));
    printSmall(742, 12, 1, "km/h");
    if (driftScore > 0.05f) {
        driftTextStyle(driftScore, textAlpha, textColor);
        printLarge(330, 380, 1, "Drift +%2i", int(driftScore));
        textAlpha = 1.0f;
        textColor = 0;
    }
    printLarge(60, 566, 1, "Lap ");
    printLarge(60, 566, 0, "    %1i", lap < 2 ? 1 : lap);
    printLarge(60, 566, 0, "      /%1i", laps);
}

void drawPlaceText(int place) {
    printLarge(610, 566, 1, "Place");
    printLarge(610, 566, 0, "      %1i", place);
    printLarge(610, 566, 0, "       /%1i", 4);
}
