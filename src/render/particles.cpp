// Particle emitters: a fixed pool per effect file, advanced in whole steps and drawn as
// camera-facing sprites around a point given at draw time.
#include "render/render.h"

#include "race/race.h"
#include "render/effectFile.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

ParticleEmitter fireEmitters[4];
ParticleEmitter smokeEmitters[4];
ParticleEmitter dustEmitters[4];

namespace {

// A non-negative random integer, as the C generator gives it (initGL seeds it).
int randomInt() { return std::rand(); }

}

bool ParticleEmitter::load(const char* path) {
    clear();
    EffectSettings settings;
    if (!readEffectFile(path, settings))
        return false;   // an empty pool: nothing respawns, nothing draws
    count = settings.count;
    maxSize = settings.maxSize;
    for (int axis = 0; axis < 3; ++axis) {
        acceleration[axis] = settings.acceleration[axis];
        velocityScale[axis] = settings.velocityScale[axis];
        spreadRange[axis] = settings.spreadRange[axis];
        spreadOffset[axis] = settings.spreadOffset[axis];
    }
    lifeScale = settings.lifeScale;
    decayRange = settings.decayRange;
    decayDivisor = settings.decayDivisor;
    decayBase = settings.decayBase;
    sizeGrowth = settings.sizeGrowth;
    startSize = settings.startSize;
    speedDecay = settings.speedDecay;
    startLife = settings.startLife;
    blendMode = settings.blendMode;

    const size_t n = size_t(count);
    alive.assign(n, 1);
    life.assign(n, 0.0f);
    lifeDecay.resize(n);
    for (float& decay : lifeDecay)
        decay = float(randomInt() % decayRange) / decayDivisor + decayBase;
    for (int axis = 0; axis < 3; ++axis) {
        position[axis].assign(n, 0.0f);
        velocity[axis].assign(n, 0.0f);
    }
    size.assign(n, startSize);
    speedFactor.assign(n, startLife);
    color[0] = color[1] = color[2] = 1.0f;
    return true;
}

void ParticleEmitter::clear() {
    count = 0;
    alive.clear();
    life.clear();
    lifeDecay.clear();
    for (int axis = 0; axis < 3; ++axis) {
        position[axis].clear();
        velocity[axis].clear();
    }
    size.clear();
    speedFactor.clear();
}

int ParticleEmitter::stepsFor(float frameFactor) {
    // The integer part of the frame factor, at most 5, plus one: a long frame runs more steps
    // instead of larger ones.
    int whole = frameFactor > 0.0f ? int(frameFactor) : 0;
    if (whole > 5)
        whole = 5;
    return whole + 1;
}

void ParticleEmitter::update(float frameFactor, float baseX, float baseY, float baseZ) {
    const float base[3] = {baseX, baseY, baseZ};
    const int steps = stepsFor(frameFactor);
    for (int i = 0; i < count; ++i) {
        if (!alive[size_t(i)])
            continue;
        for (int step = 0; step < steps; ++step) {
            for (int axis = 0; axis < 3; ++axis)
                velocity[axis][i] += acceleration[axis];
            if (speedFactor[i] > 0.0f)
                speedFactor[i] -= speedDecay;
            for (int axis = 0; axis < 3; ++axis)
                position[axis][i] += velocity[axis][i] * velocityScale[axis] * speedFactor[i];
            life[i] -= lifeDecay[i] * lifeScale;
            if (size[i] < maxSize)
                size[i] += sizeGrowth;
            if (life[i] < 0.0f && emitting) {
                life[i] = startLife;
                lifeDecay[i] = float(randomInt() % decayRange) / decayDivisor + decayBase;
                for (int axis = 0; axis < 3; ++axis) {
                    position[axis][i] = 0.0f;
                    velocity[axis][i] = float(randomInt() % spreadRange[axis]) - spreadOffset[axis] + base[axis];
                }
                size[i] = startSize;
                speedFactor[i] = 1.0f;
            }
        }
    }
}

void ParticleEmitter::draw(float originX, float originY, float originZ, float eyeX, float eyeY, float eyeZ,
                           unsigned texture) const {
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, blendMode == 1 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (int i = 0; i < count; ++i) {
        // Dead particles (life below 0) would draw with no alpha: skip their fill.
        if (!alive[size_t(i)] || life[i] <= 0.0f)
            continue;
        glColor4f(color[0], color[1], color[2], life[i]);
        const double p[3] = {double(originX) + position[0][i], double(originY) + position[1][i],
                             double(originZ) + position[2][i]};
        double n[3] = {eyeX - p[0], eyeY - p[1], eyeZ - p[2]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (length > 0.0) {
            n[0] /= length;
            n[1] /= length;
            n[2] /= length;
        }
        // r = n x (0, 1, 0), u = n x r; neither is normalised, so a sprite seen from above narrows.
        const double r[3] = {-n[2], 0.0, n[0]};
        const double u[3] = {n[1] * r[2] - n[2] * r[1], n[2] * r[0] - n[0] * r[2], n[0] * r[1] - n[1] * r[0]};
        const double s = size[i];
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(1.0f, 0.0f); glVertex3d(p[0] - s * u[0], p[1] - s * u[1], p[2] - s * u[2]);
        glTexCoord2f(0.0f, 0.0f); glVertex3d(p[0] + s * r[0], p[1] + s * r[1], p[2] + s * r[2]);
        glTexCoord2f(1.0f, 1.0f); glVertex3d(p[0] - s * r[0], p[1] - s * r[1], p[2] - s * r[2]);
        glTexCoord2f(0.0f, 1.0f); glVertex3d(p[0] + s * u[0], p[1] + s * u[1], p[2] + s * u[2]);
        glEnd();
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

namespace {

// A car's emitter control starts as its emitter was loaded: emitting, with the file's start life
// and colour. The drivers change the player's controls and the opponents' dust and fire every
// tick; the opponents' smoke keeps these for good.
void startControl(const ParticleEmitter& emitter, EmitterControl& control) {
    control.emitting = emitter.emitting;
    control.startLife = emitter.startLife;
    for (int c = 0; c < 3; ++c)
        control.color[c] = emitter.color[c];
}

} // namespace

void loadCarEmitters() {
    for (int i = 0; i < 4; ++i) {
        fireEmitters[i].load("base/effects/firepipe.eff");
        startControl(fireEmitters[i], raceSession.fireEmitterControl[i]);
    }
    for (int i = 0; i < 4; ++i) {
        smokeEmitters[i].load("base/effects/smokepipe.eff");
        startControl(smokeEmitters[i], raceSession.smokeEmitterControl[i]);
    }
    for (int i = 0; i < 4; ++i) {
        dustEmitters[i].load("base/effects/dust.eff");
        startControl(dustEmitters[i], raceSession.dustEmitterControl[i]);
    }
}
