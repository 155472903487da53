// The scene of a race frame, in its fixed order: cars, city, sky, particles, the checkpoint
// marker and the lamp glows, then the copy into screenTexture and the post-processing passes.
// Drawing only: the camera, the light selection and the particles were updated before.
#include "render/render.h"

#include "assets/assets.h"
#include "game/gameState.h"
#include "race/race.h"
#include "race/streetLights.h"

#include <GL/gl.h>
#include <GL/glu.h>

void drawRaceMainPass() {
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);

    useProgram(lightProgram);
    gluLookAt(cameraView.cameraEye.x, cameraView.cameraEye.y, cameraView.cameraEye.z, cameraView.cameraCentre.x, cameraView.cameraCentre.y, cameraView.cameraCentre.z, 0.0, 1.0, 0.0);
    const GLfloat light1[] = {200.0f, 600.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, light1);
    uploadLightSelection();
    setMaterialUniforms(0.2f);

    drawCars();

    glPushMatrix();
    glLoadIdentity();
    captureObjectLights();
    glPopMatrix();
    uploadObjectLights();
    if (raceSession.visualModel) {
        drawCityDepth(*raceSession.visualModel);
        drawCityModel(*raceSession.visualModel);
    }

    useProgram(0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    drawSky();

    glEnable(GL_FOG);
    glEnable(GL_CULL_FACE);
    drawCarEffects();

    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    drawCheckpointMarker();

    glEnable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    drawLightGlows();

    glEnable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
}

void finishRacePicture() {
    int width = gameOptions.screenWidth, height = gameOptions.screenHeight;
    drawingSize(width, height);
    copyFrameToScreenTexture(width, height);

    postProcess(3, 0);
    postProcess(3, 1);
    postProcess(2, 1);
    postProcess(2, 2);
}
