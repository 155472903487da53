// hudview <run folder> <picture folder>: pictures of the race interface and the car effects, drawn
// with the game's own text, interface and particle code over the generated textures, for people
// to judge the art. Not part of the game.
//   hud-<name>.png      the interface at 800 x 600 with fixed values over a backdrop
//   effects-<name>.png  exhaust fire, nitro flame, smoke and wheel dust from a chase view
#include "assets/assets.h"
#include "framePicture.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/raceInterfaceLocal.h"
#include "render/render.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int width = 800, height = 600;

intptr_t windowProcedure(unsigned message, uintptr_t wParam, intptr_t lParam) {
    return defWindowProc(message, wParam, lParam);
}

bool savePicture(const std::string& path) { return saveFramePicture(path, width, height); }

// The game's fixed state as initGL leaves it.
void fixedState() {
    glViewport(0, 0, width, height);
    glCullFace(GL_FRONT);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 0);
}

struct HudValues {
    const char* name;
    float rpm, nitro, hudSpeed, driftScore, turn, arrowAlpha;
    int lap, place;
};

// The interface over `backdrop` (as the finished frame) in the order the race frame draws it.
void hudPicture(const HudValues& v, unsigned backdrop, unsigned darkness, const std::string& folder) {
    fixedState();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    screenTexture = backdrop;
    postTexture = darkness;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    drawInterfaceComposite();
    glMatrixMode(GL_MODELVIEW);
    drawSpeedometer(v.rpm);
    raceSession.arrowAngle = float(v.turn * 57.296);
    drawTurnArrow(v.turn, v.arrowAlpha, 20.0f);
    drawTopBar();
    drawNitroGauge(v.nitro);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_BLEND);
    drawInterfaceTexts(v.hudSpeed, v.driftScore, v.lap, 4);
    drawPlaceText(v.place);
    glDisable(GL_BLEND);
    savePicture(folder + "/hud-" + v.name + ".png");
}

// A street-coloured floor and a dark box standing in for a car, so the effects have something
// to sit on; the car faces +x with its exhaust at x = -3.2.
void drawStandIn() {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glColor3f(0.09f, 0.09f, 0.1f);
    glBegin(GL_QUADS);
    glVertex3f(-60, -0.8f, -30); glVertex3f(60, -0.8f, -30); glVertex3f(60, -0.8f, 30); glVertex3f(-60, -0.8f, 30);
    glEnd();
    glColor3f(0.2f, 0.22f, 0.3f);
    const float x0 = -3.3f, x1 = 3.3f, y0 = -0.5f, y1 = 0.9f, z0 = -1.3f, z1 = 1.3f;
    glBegin(GL_QUADS);
    glVertex3f(x0, y1, z0); glVertex3f(x1, y1, z0); glVertex3f(x1, y1, z1); glVertex3f(x0, y1, z1);
    glVertex3f(x0, y0, z0); glVertex3f(x0, y1, z0); glVertex3f(x0, y1, z1); glVertex3f(x0, y0, z1);
    glVertex3f(x0, y0, z1); glVertex3f(x1, y0, z1); glVertex3f(x1, y1, z1); glVertex3f(x0, y1, z1);
    glVertex3f(x0, y0, z0); glVertex3f(x1, y0, z0); glVertex3f(x1, y1, z0); glVertex3f(x0, y1, z0);
    glEnd();
    glEnable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glColor3f(1, 1, 1);
}

struct EffectScene {
    const char* name;
    float speed;       // the car's speed along +x, map units/s (the dust's base velocity follows it)
    float fireLife;    // what the player's driver sets: (rpm - 4000) x 0.00025, or 1 with nitro
    bool nitro;
    float dustLife;    // skid level
};

// Runs the car's three emitters for two seconds of 10 ms frames and draws them like the race.
void effectPicture(const EffectScene& scene, const std::string& folder) {
    ParticleEmitter& fire = fireEmitters[0];
    ParticleEmitter& smoke = smokeEmitters[0];
    ParticleEmitter& dust = dustEmitters[0];
    fire.startLife = scene.fireLife;
    fire.color[0] = scene.nitro ? 0.0f : 1.0f;
    fire.color[1] = 1.0f;
    fire.color[2] = scene.nitro ? 0.0f : 1.0f;
    fire.emitting = true;
    smoke.startLife = 1.0f;
    smoke.emitting = true;
    dust.startLife = scene.dustLife;
    dust.emitting = scene.dustLife > 0.01f;
    // Forward is +x; the exhaust blows backwards at 120, the dust trails against the motion.
    for (int frame = 0; frame < 200; ++frame) {
        dust.update(1.0f, scene.speed > 0 ? -100.0f : 0.0f, 0, 0);
        fire.update(1.0f, -120.0f, 0, 0);
        smoke.update(1.0f, -120.0f, 0, 0);
    }
    fixedState();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(80.0, double(width) / height, 0.1, 15000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const double eye[3] = {-9.0, 2.6, 3.6};
    gluLookAt(eye[0], eye[1], eye[2], 0, 0.3, 0, 0, 1, 0);
    const GLfloat fogColor[] = {0.07f, 0.07f, 0.07f, 0.55f};
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_DENSITY, 0.012f);
    drawStandIn();
    glEnable(GL_FOG);
    const unsigned smokeSprite = tgaTexture(TgaSlot::SmokeSprite).id, fireSprite = tgaTexture(TgaSlot::FireSprite).id;
    const float wheels[4][3] = {{2, -0.6f, -1.1f}, {2, -0.6f, 1.1f}, {-2, -0.6f, 1.1f}, {-2, -0.6f, -1.1f}};
    for (const auto& w : wheels)
        dust.draw(w[0], w[1], w[2], float(eye[0]), float(eye[1]), float(eye[2]), smokeSprite);
    for (float side : {-0.9f, 0.9f}) {
        smoke.draw(-3.18f, -0.15f, side, float(eye[0]), float(eye[1]), float(eye[2]), smokeSprite);
        fire.draw(-3.18f, -0.15f, side, float(eye[0]), float(eye[1]), float(eye[2]), fireSprite);
    }
    glDisable(GL_FOG);
    savePicture(folder + "/effects-" + scene.name + ".png");
}

unsigned solidTexture(uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t pixels[4 * 4 * 3] = {r, g, b, r, g, b, r, g, b, r, g, b, r, g, b, r, g, b, r, g, b, r, g, b,
                                       r, g, b, r, g, b, r, g, b, r, g, b, r, g, b, r, g, b, r, g, b, r, g, b};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    return name;
}

}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <run folder> <picture folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[2][0] == '/' ? argv[2] : std::string(getcwd(nullptr, 0)) + "/" + argv[2];
    if (chdir(argv[1]) != 0) {
        std::fprintf(stderr, "hudview: cannot enter %s\n", argv[1]);
        return 1;
    }
    if (!platformInit() || !createWindow("hudview", width, height, 32, 24, WindowStyle::Overlapped, windowProcedure) ||
        !createGLContext() || !makeGLContextCurrent()) {
        std::fprintf(stderr, "hudview: no GL context\n");
        return 1;
    }
    showWindow();
    std::srand(1);
    loadTgaTextureTable();
    if (!loadStartTextures() || !loadBmpTextureTable()) {
        std::fprintf(stderr, "hudview: the texture tables do not load\n");
        return 1;
    }
    buildFonts();
    loadCarEmitters();

    // The backdrop: a night street (the splash picture's lower half would do; the loading
    // picture is darker and busier, closer to a race frame).
    const unsigned backdrop = startTexture(StartSlot::Loading);
    const unsigned black = solidTexture(0, 0, 0);
    const unsigned street = solidTexture(150, 140, 130);
    const HudValues values[] = {
        {"start", 900, 100, 0, 0, 0.0f, 1.0f, 0, 1},
        {"straight", 5200, 64, 18.4f, 0, 0.05f, 0.9f, 2, 2},
        {"drift", 6100, 35, 12.0f, 30.0f, 0.6f, 0.8f, 3, 3},
        {"bend", 7500, 5, 24.0f, 62.0f, -1.2f, 1.0f, 4, 4},
        {"faint-drift", 4000, 80, 9.0f, 3.0f, 0.3f, 0.4f, 1, 1},
    };
    for (const HudValues& v : values)
        hudPicture(v, backdrop, black, folder);
    hudPicture({"bright", 3000, 50, 30.0f, 12.0f, 0.2f, 1.0f, 2, 1}, street, black, folder);

    const EffectScene scenes[] = {
        {"idle", 0.0f, 0.0f, false, 0.0f},
        {"exhaust", 20.0f, 0.6f, false, 0.0f},
        {"nitro", 30.0f, 1.0f, true, 0.0f},
        {"drift", 15.0f, 0.4f, false, 0.8f},
    };
    for (const EffectScene& scene : scenes)
        effectPicture(scene, folder);

    deleteFonts();
    destroyGLContext();
    destroyWindow();
    return 0;
}
