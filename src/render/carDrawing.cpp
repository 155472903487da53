// The twelve cars' models and the four race cars: each a body and four wheels placed by the
// physics body's transform, lit in their own coordinates, the body with the city's reflection.
#include "render/render.h"

#include "assets/assets.h"
#include "physics/physics.h"
#include "race/race.h"

#include <GL/gl.h>

#include <cstdio>

CarModelSet carModels[carModelTypes];

namespace {

// Wheel placement: the table's axle values are in a longer car's units.
constexpr float axleScale = 0.77f / 1.67f;
// Radians to degrees as the wheels have always been turned (not 57.2958).
constexpr float steerDegrees = 57.324f;

// The car's placement as a column-major GL matrix: rotation columns, then the position.
void carMatrix(const RaceCar& car, float m[16]) {
    const Mat3 r = bodyRotation(car.body);
    const Vec3 p = bodyPosition(car.body);
    const Vec3* axes = r.col;
    for (int c = 0; c < 3; ++c) {
        m[c * 4 + 0] = axes[c].x;
        m[c * 4 + 1] = axes[c].y;
        m[c * 4 + 2] = axes[c].z;
        m[c * 4 + 3] = 0.0f;
    }
    m[12] = p.x;
    m[13] = p.y;
    m[14] = p.z;
    m[15] = 1.0f;
}

struct WheelPlacement {
    int wheel;
    bool front;
    float side;      // +1.18 right, -1.18 left
};
// The order the wheels are drawn in: rear right, rear left, front right, front left.
constexpr WheelPlacement wheelOrder[4] = {{2, false, 1.18f}, {3, false, -1.18f}, {0, true, 1.18f}, {1, true, -1.18f}};

void placeWheel(const RaceCar& car, const CarTableRow& row, const WheelPlacement& w) {
    const float x = w.front ? row.frontAxle * axleScale : -row.rearAxle * axleScale;
    glTranslatef(x, 0.57f - car.wheelDrop[w.wheel], w.side);
    if (w.front)
        glRotatef(car.steerAngle * steerDegrees, 0.0f, 1.0f, 0.0f);
    glRotatef(car.wheelSpin[w.wheel], 0.0f, 0.0f, 1.0f);
    // Left wheels are the same model turned over, so the rim faces outward on both sides.
    if (w.side < 0.0f)
        glRotatef(-180.0f, 1.0f, 0.0f, 0.0f);
}

// (a) the lights in the object's coordinates, then (b) the object drawn under the view.
template <typename Place>
void drawPlaced(MeshModel* model, const float carM[16], Place place) {
    glPushMatrix();
    glLoadIdentity();
    glMultMatrixf(carM);
    place();
    captureObjectLights();
    glPopMatrix();

    glPushMatrix();
    glMultMatrixf(carM);
    place();
    uploadObjectLights();
    if (model)
        model->draw();
    glPopMatrix();
}

}  // namespace

void loadCarModels() {
    char path[64];
    for (int k = 0; k < carModelTypes; ++k) {
        carModels[k].bodyModel = new Ms3dModel;
        std::snprintf(path, sizeof path, "base/cars/%d/car.ms3d", k + 1);
        carModels[k].bodyModel->load(path);
        carModels[k].bodyModel->loadTextures();
        carModels[k].wheelModel = new Ms3dModel;
        std::snprintf(path, sizeof path, "base/cars/%d/wheel.ms3d", k + 1);
        carModels[k].wheelModel->load(path);
        carModels[k].wheelModel->loadTextures();
    }
}

void drawCars() {
    for (int i = 0; i < raceCarCount; ++i) {
        const RaceCar& car = raceSession.cars[i];
        if (!car.body || car.carType < 0 || car.carType >= carModelTypes)
            continue;
        const CarModelSet& models = carModels[car.carType];
        const CarTableRow& row = carTable[car.carType];
        float m[16];
        carMatrix(car, m);

        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        for (const WheelPlacement& w : wheelOrder)
            drawPlaced(models.wheelModel, m, [&] { placeWheel(car, row, w); });

        selectTextureUnit(1);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, reflectionTexture);
        selectTextureUnit(0);
        glEnable(GL_TEXTURE_2D);
        setLightUniform(LightUniform::RefInt, 1.0f);
        drawPlaced(models.bodyModel, m, [] { glTranslatef(0.0f, 0.15f, 0.0f); });

        selectTextureUnit(1);
        glDisable(GL_TEXTURE_2D);
        selectTextureUnit(0);
        glEnable(GL_TEXTURE_2D);
        setLightUniform(LightUniform::RefInt, 0.0f);
    }
}
