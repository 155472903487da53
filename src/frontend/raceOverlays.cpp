// The two overlays of a race frame: the start countdown's pictures and the results' lines.
#include "frontend/menuLocal.h"

#include "game/gameState.h"
#include "race/race.h"
#include "render/render.h"
#include "race/streetLights.h"

#include <GL/gl.h>

namespace {

void beginOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void endOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

void drawStartCountdown() {
    beginOverlay();
    glDisable(GL_LIGHTING);
    CountdownPicture picture{};
    if (countdownPicture(raceSession.raceTimer, picture)) {
        // The pictures brighten what lies under them.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glColor4f(1.0f, 1.0f, 1.0f, picture.alpha);
        bindBmpTexture(picture.texture);
        drawQuad(picture.left, picture.bottom, picture.left + picture.width, picture.bottom + picture.height);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glDisable(GL_BLEND);
    }
    endOverlay();
}

void drawRaceResults() {
    if (raceSession.raceTimer > 1.0f) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        // The place is read anew every frame: a car still rolling may change it.
        if (const char* line = placeText(raceSession.playerPlace))
            printLarge(200, 290, 1, "%s", line);
        if (newCarUnlocked)
            printLarge(200, 250, 1, "Open a new car!!!");
    }
}
