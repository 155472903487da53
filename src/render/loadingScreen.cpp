// The start-up screens shown while the game loads.
#include "render/draw2d.h"
#include "render/render.h"

#include "assets/assets.h"

#include <GL/gl.h>

static void drawFullScreenQuad() {
    // Clockwise as seen, so it survives the culling of front faces.
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(0.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f); glVertex2f(0.0f, 600.0f);
    glTexCoord2f(1.0f, 1.0f); glVertex2f(800.0f, 600.0f);
    glTexCoord2f(1.0f, 0.0f); glVertex2f(800.0f, 0.0f);
    glEnd();
}

void drawLoadingScreen(int mode) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    orthoVirtualScreen();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // Without the start-up pictures (texture 0) the quad is drawn untextured.
    const unsigned splashTexture = startTexture(StartSlot::Splash);
    const unsigned loadingTexture = startTexture(StartSlot::Loading);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, mode == 0 ? splashTexture : loadingTexture);
    drawFullScreenQuad();
    if (mode == 1) {
        glEnable(GL_BLEND);
        printSmall(695, 24, 0, "Loading...");
        glDisable(GL_BLEND);
    }

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
