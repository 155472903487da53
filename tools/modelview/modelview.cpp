// modelview <run folder> <picture folder>: pictures of the generated cars and the garage for people
// to look at. Reads the written files with the game's own model reader, places body and wheels as
// the game does, and draws them with fixed-function lighting into PNG files. Not part of the game.
#include "assets/assets.h"
#include "platform/platform.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int width = 1024, height = 768;
constexpr float axleScale = 0.77f / 1.67f;
// frontAxle and rearAxle of the car table, types 0 to 11 (the numbers the game places the wheels by).
constexpr float frontAxle[12] = {4.95f, 5.00f, 5.00f, 5.00f, 4.95f, 5.00f, 5.00f, 5.00f, 4.95f, 5.00f, 5.00f, 5.00f};
constexpr float rearAxle[12] = {4.55f, 4.65f, 4.30f, 4.25f, 4.55f, 4.65f, 4.30f, 4.25f, 4.55f, 4.65f, 4.30f, 4.25f};

intptr_t windowProcedure(unsigned message, uintptr_t wParam, intptr_t lParam) {
    return defWindowProc(message, wParam, lParam);
}

// Draws every group with its material's texture, like the game's model drawing.
void drawModel(const MeshModel& model) {
    for (int32_t g = 0; g < model.groupCount; ++g) {
        const MeshGroup& group = model.groups[g];
        const int32_t m = group.materialIndex;
        const bool textured = m >= 0 && m < model.materialCount && model.materials[m].texture != 0;
        if (textured) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, model.materials[m].texture);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        // Emissive materials (light panels, lamps) glow on their own.
        const float* e = m >= 0 && m < model.materialCount ? model.materials[m].emissive : nullptr;
        const float glow[4] = {e ? e[0] : 0.0f, e ? e[1] : 0.0f, e ? e[2] : 0.0f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, glow);
        glBegin(GL_TRIANGLES);
        for (int32_t i = 0; i < group.triangleCount; ++i) {
            const MeshTriangle& t = model.triangles[group.triangleIndices[i]];
            for (int c = 0; c < 3; ++c) {
                glNormal3fv(t.normals[c]);
                glTexCoord2f(t.s[c], t.t[c]);
                glVertex3fv(model.vertices[t.vertexIndices[c]].position);
            }
        }
        glEnd();
    }
    const float none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
}

struct Car {
    std::unique_ptr<Ms3dModel> body, wheel;
};

// The car in its own frame: body 0.15 above the origin, wheels at the axles with `hubY`, the left
// wheels turned 180 degrees about x. `bodyLift` is 0.15 in a race and 0 in the garage.
void drawCar(const Car& car, int type, float hubY, float bodyLift) {
    const float s = axleScale;
    const struct {
        float x, z;
        bool left;
    } wheels[4] = {{-rearAxle[type] * s, 1.18f, false}, {-rearAxle[type] * s, -1.18f, true},
                   {frontAxle[type] * s, 1.18f, false}, {frontAxle[type] * s, -1.18f, true}};
    for (const auto& w : wheels) {
        glPushMatrix();
        glTranslatef(w.x, hubY, w.z);
        if (w.left)
            glRotatef(-180.0f, 1, 0, 0);
        drawModel(*car.wheel);
        glPopMatrix();
    }
    glPushMatrix();
    glTranslatef(0, bodyLift, 0);
    drawModel(*car.body);
    glPopMatrix();
}

bool savePicture(const std::string& path) {
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Half size with a 2 x 2 box filter: smoother edges than the frame buffer has.
    const int w = width / 2, h = height / 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += rgba[(size_t(height - 1 - (2 * y + dy)) * width + size_t(2 * x + dx)) * 4 + size_t(c)];
                data[y * stride + x * 4 + (2 - c)] = (unsigned char)(sum / 4);
            }
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "modelview: cannot write %s\n", path.c_str());
    return ok;
}

void setLight(GLenum light, float x, float y, float z, float w, float r, float g, float b) {
    const float position[4] = {x, y, z, w}, colour[4] = {r, g, b, 1}, none[4] = {0, 0, 0, 1};
    glEnable(light);
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_DIFFUSE, colour);
    glLightfv(light, GL_SPECULAR, none);
    glLightfv(light, GL_AMBIENT, none);
}

void beginFrame(float fieldOfView, float r, float g, float b) {
    glViewport(0, 0, width, height);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, double(width) / height, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);   // as the game draws models
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(1, 1, 1, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    for (int i = 0; i < 8; ++i)
        glDisable(GLenum(GL_LIGHT0 + i));
}

// A car on its own: a studio floor at the ground under the wheels, three lights.
void carPicture(const Car& car, int type, const char* view, float eyeX, float eyeY, float eyeZ, const std::string& folder) {
    beginFrame(30.0f, 0.30f, 0.32f, 0.36f);
    const float ambient[4] = {0.30f, 0.30f, 0.32f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    gluLookAt(eyeX, eyeY, eyeZ, 0, 0.1, 0, 0, 1, 0);
    setLight(GL_LIGHT0, 0.5f, 1.0f, 0.6f, 0, 0.85f, 0.85f, 0.82f);
    setLight(GL_LIGHT1, -0.6f, 0.4f, -0.5f, 0, 0.30f, 0.32f, 0.38f);
    setLight(GL_LIGHT2, 0.0f, -0.3f, 1.0f, 0, 0.15f, 0.15f, 0.15f);
    // Ground 0.82 below the body's origin, where the physics rests the car.
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.45f, 0.46f, 0.48f);
    glBegin(GL_QUADS);
    glNormal3f(0, 1, 0);
    glVertex3f(-20, -0.82f, -20);
    glVertex3f(-20, -0.82f, 20);
    glVertex3f(20, -0.82f, 20);
    glVertex3f(20, -0.82f, -20);
    glEnd();
    glColor3f(1, 1, 1);
    drawCar(car, type, 0.57f - 0.82f, 0.15f);
    char name[64];
    std::snprintf(name, sizeof name, "/car%02d_%s.png", type + 1, view);
    savePicture(folder + name);
}

// The menu's showroom: camera, tilt and turn as the menus set them, lit by the garage's lamps.
void garagePicture(const MeshModel& garage, const MeshModel& lights, const Car& car, int type, float menuClock,
                   const std::string& file) {
    beginFrame(35.0f, 0, 0, 0);
    const float ambient[4] = {0.12f, 0.12f, 0.14f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const float tilt = 5.0f * std::sin(0.017f * menuClock) + 5.0f, turn = 0.7f * menuClock - 160.0f;
    glTranslatef(0, -0.5f, -9.5f);
    glRotatef(tilt, 1, 0, 0);
    glRotatef(turn, 0, 1, 0);
    // Each lamp triangle is a light at its centre, in its material's emissive colour.
    for (int32_t i = 0; i < lights.triangleCount && i < 6; ++i) {
        const MeshTriangle& t = lights.triangles[i];
        float p[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                p[k] += lights.vertices[t.vertexIndices[c]].position[k] / 3.0f;
        int32_t material = 0;
        for (int32_t g = 0; g < lights.groupCount; ++g)
            for (int32_t j = 0; j < lights.groups[g].triangleCount; ++j)
                if (lights.groups[g].triangleIndices[j] == uint32_t(i))
                    material = lights.groups[g].materialIndex;
        const float* e = lights.materials[material].emissive;
        const GLenum light = GLenum(GL_LIGHT0 + i);
        setLight(light, p[0], p[1], p[2], 1, e[0], e[1], e[2]);
        glLightf(light, GL_QUADRATIC_ATTENUATION, 0.012f);
    }
    drawModel(garage);
    drawModel(lights);
    drawCar(car, type, -0.36f, 0.0f);
    savePicture(file);
}

}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <run folder> <picture folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[2][0] == '/' ? argv[2] : std::string(getcwd(nullptr, 0)) + "/" + argv[2];
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "modelview: cannot enter %s\n", argv[1]);
        return 1;
    }
    if (!platformInit() || !createWindow("modelview", width, height, 32, 24, WindowStyle::Overlapped, windowProcedure) ||
        !createGLContext() || !makeGLContextCurrent()) {
        std::fprintf(stderr, "modelview: no GL context\n");
        return 1;
    }
    showWindow();
    std::vector<Car> cars(12);
    for (int type = 0; type < 12; ++type) {
        const std::string dir = "base/cars/" + std::to_string(type + 1) + "/";
        cars[size_t(type)].body = std::make_unique<Ms3dModel>();
        cars[size_t(type)].wheel = std::make_unique<Ms3dModel>();
        if (!cars[size_t(type)].body->load((dir + "car.ms3d").c_str()) || !cars[size_t(type)].wheel->load((dir + "wheel.ms3d").c_str()))
            return 1;
        cars[size_t(type)].body->loadTextures();
        cars[size_t(type)].wheel->loadTextures();
        std::printf("car %2d: body %d triangles, wheel %d triangles\n", type + 1, cars[size_t(type)].body->triangleCount,
                    cars[size_t(type)].wheel->triangleCount);
    }
    for (int type = 0; type < 12; ++type) {
        carPicture(cars[size_t(type)], type, "side", 0.0f, 0.5f, -13.5f, folder);   // the left side, with the turned wheels
        carPicture(cars[size_t(type)], type, "front34", 8.0f, 3.2f, 8.8f, folder);
        carPicture(cars[size_t(type)], type, "rear34", -8.8f, 3.0f, 7.4f, folder);
    }
    Ms3dModel garage, lights;
    if (!garage.load("base/garage/garage.ms3d") || !lights.load("base/garage/light.ms3d"))
        return 1;
    garage.loadTextures();
    std::printf("garage: %d triangles, %d lights\n", garage.triangleCount, lights.triangleCount);
    const struct {
        int type;
        float clock;
    } shots[] = {{0, 40.0f}, {3, 140.0f}, {9, 260.0f}, {11, 380.0f}};
    for (const auto& shot : shots) {
        char name[64];
        std::snprintf(name, sizeof name, "/garage_car%02d.png", shot.type + 1);
        garagePicture(garage, lights, cars[size_t(shot.type)], shot.type, shot.clock, folder + name);
    }
    for (auto& car : cars) {
        car.body.reset();
        car.wheel.reset();
    }
    garage.clear();
    destroyGLContext();
    destroyWindow();
    platformShutdown();
    return 0;
}
