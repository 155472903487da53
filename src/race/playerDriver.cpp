// The player's driving: the controls to throttle, brake, reverse, nitro and steering, with the
// automatic gearbox, the car's sounds, the drift meter and the particle emitters.
#include "audio/sound.h"
#include "game/gameState.h"
#include "physics/physics.h"
#include "race/race.h"

#include <algorithm>
#include <cmath>

namespace {

// Starts the sound only when it is not already playing and sound is on, so calling it on every
// tick a control is held never restarts it.
void playIfIdle(Sound& sound) {
    if (!sound.isPlaying() && gameOptions.soundOn)
        sound.play();
}

}  // namespace

// Works in a fixed order: speeds and nitro, the engine sound, one pedal branch (throttle over
// brake over none) that sets driveForce, steering, skid, drift and emitters; the countdown and the
// finish then override the controls, and passPathPoint runs last.
void drivePlayer(RaceCar& car, const DriverControls& controls, float ff) {
    PhysicsBody* body = car.body;
    const Vec3 v = bodyVelocity(body);
    const Vec3 forwardAxis = bodyRotation(body).axis(0);
    const bool forward = movingAlong(forwardAxis, v);
    raceSession.playerSpeed = std::sqrt(dot(v, v));
    raceSession.hudSpeed = vecLength(v);
    // Gears, skid, wind and exhaust all read the HUD speed.
    const float s = raceSession.hudSpeed;
    const float power = session.playerPower * 1.15f;

    // Nitro: a tick that starts with any nitro left still burns at 1.5.
    float m = 1.0f;
    // Example: with 0.05 nitro at ff 1, the tick still burns at 1.5, the tank drops to -0.07, and
    // the second check clamps it to 0 and stops the sound.
    if (controls.nitro) {
        if (car.nitro > 0.0f) {
            car.nitro -= 0.12f * ff;
            m = 1.5f;
            playIfIdle(soundNitro);
        }
        if (car.nitro <= 0.0f) {
            car.nitro = 0.0f;
            if (soundNitro.isPlaying() && gameOptions.soundOn)
                soundNitro.stop();
        }
    } else if (soundNitro.isPlaying() && gameOptions.soundOn) {
        soundNitro.stop();
    }

    followEngineSpeed(car, s, ff);

    soundEngine1.setGain(raceSession.engineLoadMix);
    soundEnginePass.setGain(1.0f - raceSession.engineLoadMix);
    const float pitch = enginePitch(car.rpm);
    soundEngine1.setPitch(pitch);
    soundEnginePass.setPitch(pitch);

    // The gear shown lags one tick: it takes the nextGear chosen on the previous throttle tick. At
    // s = 0 gearForSpeed gives 0 and driveForce keeps its previous value.
    if (controls.throttle) {
        // Throttle, whatever the brake does.
        car.reverseEngaged = false;
        car.brakeHeldLast = false;
        if (car.gear != car.nextGear) {
            playIfIdle(soundGear);
            car.gear = car.nextGear;
        }
        raceSession.engineLoadMix = std::min(raceSession.engineLoadMix + 0.02f * ff, 1.0f);
        const int band = gearForSpeed(s);
        if (band > 0) {
            car.driveForce = gearForceFactor(band) * power * m;
            car.nextGear = band;
        }
    } else if (controls.brake) {
        car.brakeHeldLast = true;
        // With sound off the gear is not updated on this path.
        if (car.gear != car.nextGear && gameOptions.soundOn) {
            playIfIdle(soundGear);
            car.gear = car.nextGear;
        }
        if (car.nextGear == -1)
            raceSession.engineLoadMix = std::min(raceSession.engineLoadMix + 0.02f * ff, 1.0f);
        else
            raceSession.engineLoadMix = std::max(raceSession.engineLoadMix - 0.02f * ff, 0.0f);
        // The brake force is set first; an engaged reverse then replaces it between 0 and 9
        // units/s, or adds 0.1 x ff to it outside that range.
        car.driveForce = brakingForce(forward, std::sqrt(dot(v, v)), 100.0f);
        if (car.reverseEngaged) {
            car.nextGear = -1;
            if (s > 0.0f && s <= 9.0f)
                car.driveForce = -140.0f * power * m;
            else
                car.driveForce += 0.1f * ff;
        } else {
            // Braking forward screeches: at 4 units/s the skid level is raised to at least (4 - 1)
            // x 0.2 = 0.6.
            raceSession.skidLevel = std::max(raceSession.skidLevel, std::clamp((s - 1.0f) * 0.2f, 0.0f, 1.0f));
        }
    } else {
        // Releasing the brake at a crawl engages reverse for the next brake.
        if (car.brakeHeldLast && s < 1.0f)
            car.reverseEngaged = true;
        raceSession.engineLoadMix = std::max(raceSession.engineLoadMix - 0.02f * ff, 0.0f);
        car.driveForce = 0.0f;
    }

    if (controls.left) {
        car.steerAngle = std::min(car.steerAngle + 0.05f * ff, 0.7f);
    } else if (controls.right) {
        car.steerAngle = std::max(car.steerAngle - 0.05f * ff, -0.7f);
    } else {
        // The wheels return to centre by 7.5% of the angle per unit of ff: 0.7 becomes 0.6475
        // after one step, and the snap below 0.02 ends the decay.
        car.steerAngle -= 0.075f * car.steerAngle * ff;
        if (std::fabs(car.steerAngle) < 0.02f)
            car.steerAngle = 0.0f;
    }

    const Vec3 position = bodyPosition(body);
    // The velocity handed to the skid sound is limited to length 25.
    const Vec3 soundVelocity = clampLength(v, 25.0f);
    soundSkid.setPositionVelocity(position.x, position.y, position.z, soundVelocity.x, soundVelocity.y,
                                  soundVelocity.z);
    // Skid rises 0.01 and falls 0.0125 per unit of ff.
    if (car.rearGripRaw < 0.75f && s > 5.4f)
        raceSession.skidLevel += 0.01f * ff;
    else
        raceSession.skidLevel -= 0.0125f * ff;
    raceSession.skidLevel = std::clamp(raceSession.skidLevel, 0.0f, 1.0f);
    soundSkid.setGain(raceSession.skidLevel);

    // Wind stays silent up to about 15.2 units/s and is at full gain from about 30.3.
    if (soundWind.isPlaying() && gameOptions.soundOn)
        soundWind.setGain(std::clamp(0.066f * s - 1.0f, 0.0f, 1.0f));

    // Drift meter: sliding refills the nitro; the running score vanishes when the drift ends.
    advanceDriftLevel(raceSession.driftLevel, car, s, ff);
    // Each unit of drift above 1 refills nitro by 0.1 per unit of ff: a level of 3 adds 0.2,
    // capped at 100.
    if (raceSession.driftLevel > 1.0f) {
        if (car.nitro < 100.0f)
            car.nitro = std::min(car.nitro + (raceSession.driftLevel - 1.0f) * 0.1f * ff, 100.0f);
        raceSession.driftScore += (raceSession.driftLevel - 1.0f) * 0.1f * ff;
    } else {
        raceSession.driftScore = 0.0f;
    }

    EmitterControl& dust = raceSession.dustEmitterControl[0];
    dust.startLife = raceSession.skidLevel;
    dust.emitting = raceSession.skidLevel > 0.01f;
    EmitterControl& fire = raceSession.fireEmitterControl[0];
    // Flame length grows with rpm: 0 at 4000, 0.5 at 6000, 1 from 8000 up.
    float exhaust = std::clamp((car.rpm - 4000.0f) * 0.00025f, 0.0f, 1.0f);
    fire.color[0] = fire.color[1] = fire.color[2] = 1.0f;
    // While nitro burns (m is 1.5) the flame is green and at full length whatever the rpm.
    if (m > 1.0f) {
        fire.color[0] = 0.0f;
        fire.color[2] = 0.0f;
        exhaust = 1.0f;
    }
    fire.startLife = exhaust;
    fire.emitting = true;
    raceSession.smokeEmitterControl[0].startLife = 1.0f;
    raceSession.smokeEmitterControl[0].emitting = true;

    // After the controls, so the countdown hold wins over them.
    if (raceSession.countdownActive)
        holdOnGrid(car);

    if (raceSession.raceFinished) {
        // Roll to a stop turning left, whatever the controls.
        const float s2 = std::sqrt(dot(v, v));
        // Moving forward the car brakes with 100, scaled by sqrt(speed) below 1 unit/s; moving
        // backward only a token push, while the steering is held fully left.
        if (forward)
            car.driveForce = s2 >= 1.0f ? -100.0f : -100.0f * std::sqrt(s2);
        else
            car.driveForce = s2 >= 1.0f ? 1.0f : std::sqrt(s2);
        car.steerAngle = 0.7f;
    }

    passPathPoint(car);
}
