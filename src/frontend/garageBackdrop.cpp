// The showroom behind every menu screen: the garage, lit by the lighting program with the
// garage's own lamps and turning slowly with the menu clock, captured into screenTexture and
// post-processed.
#include "frontend/menuLocal.h"

#include "assets/assets.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"

#include <GL/gl.h>

#include <cmath>

MeshModel* garageModel = nullptr;

void loadGarageModels() {
    garageModel = new Ms3dModel;
    garageModel->load("base/garage/garage.ms3d");
    garageModel->loadTextures();
    // The garage's lamps light the menus until a race brings its own street lights.
    garageLightModel = new Ms3dModel;
    garageLightModel->load("base/garage/light.ms3d");
    garageLightModel->flattenTriangles();
    buildLightTable(*garageLightModel);
}

void drawGarageBackdrop() {
    viewDirection = Vec3{0.0f, 0.0f, -1.0f};
    cameraPoint = Vec3{0.0f, -0.5f, -9.5f};
    const float tilt = 5.0f * float(std::sin(0.017 * double(menuClock))) + 5.0f;
    const float turn = 0.7f * menuClock - 160.0f;

    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);

    useProgram(lightProgram);
    selectLights(LightViewer{{cameraPoint.x, cameraPoint.y, cameraPoint.z}, {0.0f, 0.0f, -1.0f}});
    setMaterialUniforms(0.0f);

    glPushMatrix();
    glLoadIdentity();
    captureObjectLights();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(cameraPoint.x, cameraPoint.y, cameraPoint.z);
    glRotatef(tilt, 1.0f, 0.0f, 0.0f);
    glRotatef(turn, 0.0f, 1.0f, 0.0f);
    uploadObjectLights();
    if (garageModel)
        garageModel->draw();
    glPopMatrix();

    useProgram(0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    int width = 0, height = 0;
    if (resolutionSize(resolutionIndex, width, height))
        copyFrameToScreenTexture(width, height);
    postProcess(3, 0);
    postProcess(3, 1);
    postProcess(2, 1);
    postProcess(2, 2);
}
