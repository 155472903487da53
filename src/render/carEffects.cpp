// The particle effects of the four race cars: wheel dust at the four wheels, exhaust smoke and
// fire at the two pipes, updated once per race frame before the scene and drawn in it.
#include "render/render.h"

#include "assets/assets.h"
#include "common/axes.h"
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/race.h"

namespace {

// Exhaust pipe of the right-hand side (negative z is the left pipe), in the car's own frame, by
// the car's family (car type mod 4).
constexpr Vec3 pipePoints[4] = {
    {-3.18f, -0.15f, 0.9f},
    {-3.51f, -0.3f, 0.72f},
    {-3.22f, -0.14f, 0.63f},
    {-3.34f, -0.41f, 0.71f},
};

void applyControl(ParticleEmitter& emitter, const EmitterControl& control) {
    emitter.emitting = control.emitting;
    emitter.startLife = control.startLife;
    emitter.color[0] = control.color[0];
    emitter.color[1] = control.color[1];
    emitter.color[2] = control.color[2];
}

void drawAt(const ParticleEmitter& emitter, const Vec3& point, unsigned texture) {
    emitter.draw(point.x, point.y, point.z, cameraView.spriteEye.x, cameraView.spriteEye.y, cameraView.spriteEye.z, texture);
}

}

void updateCarEffects() {
    for (int i = 0; i < raceCarCount; ++i) {
        const RaceCar& car = raceSession.cars[i];
        if (!car.body)
            continue;   // no race: nothing to emit from
        ParticleEmitter& dust = dustEmitters[i];
        ParticleEmitter& fire = fireEmitters[i];
        ParticleEmitter& smoke = smokeEmitters[i];
        applyControl(dust, raceSession.dustEmitterControl[i]);
        applyControl(fire, raceSession.fireEmitterControl[i]);
        applyControl(smoke, raceSession.smokeEmitterControl[i]);

        // Dust trails against the direction of travel; a car at rest gets only the spread.
        const Vec3 dustBase = unitVector(-bodyVelocity(car.body)) * 100.0f;
        dust.update(frameClock.frameFactor, dustBase.x, dustBase.y, dustBase.z);
        // Exhaust blows out backwards, also during the countdown.
        const Vec3 exhaustBase = -unitVector(bodyRotation(car.body).axis(0)) * 120.0f;
        fire.update(frameClock.frameFactor, exhaustBase.x, exhaustBase.y, exhaustBase.z);
        smoke.update(frameClock.frameFactor, exhaustBase.x, exhaustBase.y, exhaustBase.z);
    }
}

void drawCarEffects() {
    const unsigned dustTexture = tgaTextureName(TgaSlot::SmokeSprite);
    const unsigned fireTexture = tgaTextureName(TgaSlot::FireSprite);
    for (int i = 0; i < raceCarCount; ++i) {
        const RaceCar& car = raceSession.cars[i];
        if (!car.body)
            continue;   // no race: nothing to draw at
        const Vec3 wheels[4] = {{2.0f, -car.wheelDrop[0], -1.1f},
                                {2.0f, -car.wheelDrop[1], 1.1f},
                                {-2.0f, -car.wheelDrop[2], 1.1f},
                                {-2.0f, -car.wheelDrop[3], -1.1f}};
        for (const Vec3& wheel : wheels)
            if (!raceSession.countdownActive)
                drawAt(dustEmitters[i], transformPoint(car.body, wheel), dustTexture);

        const Vec3 pipe = pipePoints[((car.carType % 4) + 4) % 4];
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 point = transformPoint(car.body, {pipe.x, pipe.y, pipe.z * side});
            drawAt(smokeEmitters[i], point, dustTexture);
            drawAt(fireEmitters[i], point, fireTexture);
        }
    }
}
