// The night sky of a race: a dark dome with two layers of drifting clouds, the band of distant
// city silhouettes around the horizon, and the box of sky faces seen only in the paint reflection.
#include "render/render.h"

#include "assets/assets.h"
#include "game/gameState.h"

#include <GL/gl.h>
#include <GL/glu.h>

float skyScroll = 0.0f;

namespace {

GLUquadric* skyQuadric() {
    static GLUquadric* quadric = nullptr;
    if (!quadric) {
        quadric = gluNewQuadric();
        gluQuadricNormals(quadric, GLU_SMOOTH);
        gluQuadricTexture(quadric, GL_TRUE);
    }
    return quadric;
}

}  // namespace

void drawSky() {
    glDisable(GL_CULL_FACE);

    // Flattened spheres: the dome hangs low over the city.
    glScalef(1.0f, 0.14f, 1.0f);
    glPushMatrix();
    glMatrixMode(GL_TEXTURE);
    glTranslatef(skyScroll, 0.0f, 0.0f);

    glDisable(GL_TEXTURE_2D);
    glColor4f(0.05f, 0.05f, 0.05f, 1.0f);
    gluSphere(skyQuadric(), 14500.0, 16, 16);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glColor4f(0.1f, 0.1f, 0.15f, 0.5f);
    glBindTexture(GL_TEXTURE_2D, bmpTexture(BmpSlot::Clouds));
    gluSphere(skyQuadric(), 14000.0, 16, 16);

    glTranslatef(50.0f * skyScroll, 0.0f, 10.0f * skyScroll);
    gluSphere(skyQuadric(), 12800.0, 16, 16);

    glDisable(GL_BLEND);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glScalef(1.0f, 7.142857f, 1.0f);
    glEnable(GL_CULL_FACE);

    drawSkylineBand();
}

void drawSkylineBand() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, tgaTextureName(TgaSlot::SkylineBand));
    // Each wall is wound so that its side facing the middle of the box survives the culling of
    // front faces: clockwise as seen from inside.
    const float lo = -20.0f, hi = 380.0f, e = 2500.0f;
    glBegin(GL_QUADS);
    // z = -e, seen from inside (looking towards -z): x runs right to left... wound clockwise.
    glTexCoord2f(0, 0); glVertex3f(-e, lo, -e);
    glTexCoord2f(0, 1); glVertex3f(-e, hi, -e);
    glTexCoord2f(2, 1); glVertex3f(e, hi, -e);
    glTexCoord2f(2, 0); glVertex3f(e, lo, -e);
    // x = e
    glTexCoord2f(0, 0); glVertex3f(e, lo, -e);
    glTexCoord2f(0, 1); glVertex3f(e, hi, -e);
    glTexCoord2f(2, 1); glVertex3f(e, hi, e);
    glTexCoord2f(2, 0); glVertex3f(e, lo, e);
    // z = e
    glTexCoord2f(0, 0); glVertex3f(e, lo, e);
    glTexCoord2f(0, 1); glVertex3f(e, hi, e);
    glTexCoord2f(2, 1); glVertex3f(-e, hi, e);
    glTexCoord2f(2, 0); glVertex3f(-e, lo, e);
    // x = -e
    glTexCoord2f(0, 0); glVertex3f(-e, lo, e);
    glTexCoord2f(0, 1); glVertex3f(-e, hi, e);
    glTexCoord2f(2, 1); glVertex3f(-e, hi, -e);
    glTexCoord2f(2, 0); glVertex3f(-e, lo, -e);
    glEnd();
    glDisable(GL_BLEND);
}

void drawReflectionSkyBox() {
    glEnable(GL_TEXTURE_2D);
    const float x = 4000.0f, z = 4000.0f, lo = -1000.0f, hi = 2000.0f;
    auto face = [](unsigned texture, const float corners[4][3]) {
        glBindTexture(GL_TEXTURE_2D, texture);
        static const float uv[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        glBegin(GL_QUADS);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2fv(uv[i]);
            glVertex3fv(corners[i]);
        }
        glEnd();
    };
    // Each face is wound clockwise as seen from inside the box.
    const float back[4][3] = {{-x, lo, -z}, {-x, hi, -z}, {x, hi, -z}, {x, lo, -z}};
    const float front[4][3] = {{x, lo, z}, {x, hi, z}, {-x, hi, z}, {-x, lo, z}};
    const float top[4][3] = {{-x, hi, -z}, {-x, hi, z}, {x, hi, z}, {x, hi, -z}};
    const float left[4][3] = {{-x, lo, z}, {-x, hi, z}, {-x, hi, -z}, {-x, lo, -z}};
    const float right[4][3] = {{x, lo, -z}, {x, hi, -z}, {x, hi, z}, {x, lo, z}};
    face(bmpTexture(BmpSlot::SkyBoxBack), back);
    face(bmpTexture(BmpSlot::SkyBoxFront), front);
    face(bmpTexture(BmpSlot::SkyBoxTop), top);
    face(bmpTexture(BmpSlot::SkyBoxLeft), left);
    face(bmpTexture(BmpSlot::SkyBoxRight), right);
}
