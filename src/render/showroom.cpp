// The showroom behind every menu screen: the garage and the chosen car, lit by the lighting
// program with the garage's own lamps and turning slowly with the menu clock, captured into
// screenTexture and post-processed.
#include "render/render.h"

#include "assets/assets.h"
#include "game/gameState.h"
#include "race/race.h"
#include "race/streetLights.h"

#include <GL/gl.h>

#include <cmath>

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

namespace {

// A wheel's placement in the showroom: no suspension drop, steering or spin.
void placeWheel(int order, float frontX, float rearX) {
    switch (order) {
    case 0: glTranslatef(rearX, -0.36f, 1.18f); break;
    case 1: glTranslatef(rearX, -0.36f, -1.18f); glRotatef(-180.0f, 1.0f, 0.0f, 0.0f); break;
    case 2: glTranslatef(frontX, -0.36f, 1.18f); break;
    default: glTranslatef(frontX, -0.36f, -1.18f); glRotatef(-180.0f, 1.0f, 0.0f, 0.0f); break;
    }
}

void applyShowroomView(float tilt, float turn) {
    glTranslatef(cameraView.cameraPoint.x, cameraView.cameraPoint.y, cameraView.cameraPoint.z);
    glRotatef(tilt, 1.0f, 0.0f, 0.0f);
    glRotatef(turn, 0.0f, 1.0f, 0.0f);
}

} // namespace

void drawGarageBackdrop() {
    cameraView.viewDirection = Vec3{0.0f, 0.0f, -1.0f};
    cameraView.cameraPoint = Vec3{0.0f, -0.5f, -9.5f};
    const float tilt = 5.0f * float(std::sin(0.017 * double(run.menuClock))) + 5.0f;
    const float turn = 0.7f * run.menuClock - 160.0f;

    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    renderReflection(false);

    useProgram(lightProgram);
    selectLights(LightViewer{{cameraView.cameraPoint.x, cameraView.cameraPoint.y, cameraView.cameraPoint.z}, {0.0f, 0.0f, -1.0f}});
    uploadLightSelection();
    setMaterialUniforms(0.0f);

    glPushMatrix();
    glLoadIdentity();
    captureObjectLights();
    glPopMatrix();

    const bool carKnown = session.playerCar >= 0 && session.playerCar < carModelTypes;
    glPushMatrix();
    applyShowroomView(tilt, turn);
    uploadObjectLights();
    if (garageModel)
        garageModel->draw();
    // The body reflects the showroom's picture of the reflection pass.
    selectTextureUnit(1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, reflectionTexture);
    selectTextureUnit(0);
    glEnable(GL_TEXTURE_2D);
    setLightUniform(LightUniform::RefInt, 1.0f);
    if (carKnown && carModels[session.playerCar].bodyModel)
        carModels[session.playerCar].bodyModel->draw();
    selectTextureUnit(1);
    glDisable(GL_TEXTURE_2D);
    selectTextureUnit(0);
    setLightUniform(LightUniform::RefInt, 0.0f);
    glPopMatrix();

    if (carKnown && carModels[session.playerCar].wheelModel) {
        const float s = 0.77f / 1.67f;
        const float frontX = carTable[session.playerCar].frontAxle * s, rearX = -carTable[session.playerCar].rearAxle * s;
        for (int order = 0; order < 4; ++order) {
            glPushMatrix();
            glLoadIdentity();
            placeWheel(order, frontX, rearX);
            captureObjectLights();
            glPopMatrix();
            glPushMatrix();
            applyShowroomView(tilt, turn);
            placeWheel(order, frontX, rearX);
            uploadObjectLights();
            carModels[session.playerCar].wheelModel->draw();
            glPopMatrix();
        }
    }

    useProgram(0);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    int width = 0, height = 0;
    if (drawingSize(width, height))
        copyFrameToScreenTexture(width, height);
    postProcess(3, 0);
    postProcess(3, 1);
    postProcess(2, 1);
    postProcess(2, 2);
}
