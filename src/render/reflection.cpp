// The off-screen pass that gives the car paint something to reflect, 256 x 256: in a race the city
// seen from the player's car back towards the camera, mirrored left to right; in the menus the
// garage around the turntable.
#include "render/render.h"

#include "assets/assets.h"
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/race.h"
#include "race/streetLights.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

MeshModel* garageModel = nullptr;

namespace {

constexpr int reflectionSize = 256;

void copyIntoReflectionTexture() {
    glBindTexture(GL_TEXTURE_2D, reflectionTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, reflectionSize, reflectionSize);
}

// The picture drawn back over itself with the texture mirrored, and copied again.
void mirrorReflection() {
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, reflectionSize, 0.0, reflectionSize, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    const float s = float(reflectionSize);
    // Clockwise as seen, so it survives the culling of front faces.
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f); glVertex2f(0.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f); glVertex2f(0.0f, s);
    glTexCoord2f(0.0f, 1.0f); glVertex2f(s, s);
    glTexCoord2f(0.0f, 0.0f); glVertex2f(s, 0.0f);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    copyIntoReflectionTexture();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void resizeForCurrentResolution() {
    int width = 0, height = 0;
    if (drawingSize(width, height))
        ResizeScene(width, height);
}

}  // namespace

void renderReflection(bool race) {
    glViewport(0, 0, reflectionSize, reflectionSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 0.01, 8000.0);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();

    if (race) {
        useProgram(lightProgram);
        const Vec3 from = raceSession.cars[0].body ? bodyPosition(raceSession.cars[0].body) : Vec3{};
        gluLookAt(from.x, from.y, from.z, cameraView.cameraPoint.x, cameraView.cameraPoint.y, cameraView.cameraPoint.z, 0.0, 1.0, 0.0);
        setLightUniform(LightUniform::AmbientColor, 0.2f, 0.2f, 0.2f, 1.0f);
        glPushMatrix();
        glLoadIdentity();
        captureObjectLights();
        glPopMatrix();
        uploadObjectLights();
        if (raceSession.visualModel)
            drawCityModel(*raceSession.visualModel);
        useProgram(0);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        drawReflectionSkyBox();
        glDisable(GL_LIGHTING);
        drawLightGlows();
    } else {
        // The garage from the turntable's centre, turning and rocking with the menu clock.
        useProgram(lightProgram);
        gluLookAt(0.0, 0.0, 0.0, cameraView.cameraPoint.x, cameraView.cameraPoint.y, cameraView.cameraPoint.z, 0.0, 1.0, 0.0);
        setLightUniform(LightUniform::AmbientColor, 0.2f, 0.2f, 0.2f, 1.0f);
        glPushMatrix();
        glLoadIdentity();
        captureObjectLights();
        glPopMatrix();
        glPushMatrix();
        const double t = double(run.menuClock);
        glRotatef(float(10.0 + 5.0 * std::sin(0.017 * t)), 1.0f, 0.0f, 0.0f);
        glRotatef(float(-60.0 * std::sin(0.01 * t)), 0.0f, 1.0f, 0.0f);
        uploadObjectLights();
        glDisable(GL_LIGHTING);
        if (garageModel)
            garageModel->draw();
        glPopMatrix();
        useProgram(0);
    }

    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    copyIntoReflectionTexture();
    if (race)
        mirrorReflection();
    resizeForCurrentResolution();
}
