// The three particle effects of a car: exhaust fire, exhaust smoke and wheel dust.
//
// How the emitter reads these numbers: it runs one to six steps a frame (about 100 to 200 a
// second). At respawn a particle's velocity per axis is (random mod spreadRange) − spreadOffset
// plus the emitter's base velocity (120 units against the car's heading for the exhaust, 100
// against its direction of travel for the dust); each step it moves by velocity × velocityScale ×
// its speed factor, which starts at 1 and falls by speedDecay. Its life (also its alpha) starts
// at startLife and falls by ((random mod decayRange) / decayDivisor + decayBase) × lifeScale.
// Sizes are the sprite's half-width in map units. The car code overrides startLife of the fire
// (engine speed) and the dust (how hard the tyres slide) every frame.
#include "formats.h"

namespace {

// A short flame: lives of 12 to 20 steps carry it one to two units behind the pipe. Additive, so
// the driver's green tint at nitro (and its start life by engine speed) shows directly.
GenEffect exhaustFire() {
    GenEffect e;
    e.count = 32;
    e.maxSize = 0.6f;
    e.velocityScale[0] = e.velocityScale[1] = e.velocityScale[2] = 0.0011f;   // 0.13 units a step backwards
    e.spreadRange[0] = e.spreadRange[1] = e.spreadRange[2] = 21;
    e.spreadOffset[0] = e.spreadOffset[1] = e.spreadOffset[2] = 10.0f;
    e.lifeScale = 1.0f;
    e.decayRange = 30;
    e.decayDivisor = 1000.0f;
    e.decayBase = 0.05f;
    e.sizeGrowth = 0.02f;
    e.startSize = 0.2f;
    e.speedDecay = 0.035f;
    e.startLife = 0.6f;
    e.blendMode = 1;        // additive: fire brightens what lies behind it
    return e;
}

// The driver respawns smoke at full life, so it stays a light haze by dying young (40 to 65
// steps) and small: a puff that rises a little behind the pipe.
GenEffect exhaustSmoke() {
    GenEffect e;
    e.count = 24;
    e.maxSize = 1.0f;
    e.acceleration[1] = 0.3f;   // warm smoke rises
    e.velocityScale[0] = e.velocityScale[1] = e.velocityScale[2] = 0.0003f;
    e.spreadRange[0] = e.spreadRange[1] = e.spreadRange[2] = 31;
    e.spreadOffset[0] = e.spreadOffset[1] = e.spreadOffset[2] = 15.0f;
    e.lifeScale = 1.0f;
    e.decayRange = 20;
    e.decayDivisor = 2000.0f;
    e.decayBase = 0.015f;
    e.sizeGrowth = 0.018f;
    e.startSize = 0.2f;
    e.speedDecay = 0.01f;
    e.startLife = 0.35f;
    e.blendMode = 0;
    return e;
}

// Thrown up behind a sliding wheel and left hanging: lives of 60 to 115 steps at full skid.
// The pool is drawn at all four wheels, so it stays small: large sprites near the camera cost
// more fill than the rest of the frame.
GenEffect wheelDust() {
    GenEffect e;
    e.count = 24;
    e.maxSize = 1.3f;
    e.acceleration[1] = -0.05f;
    e.velocityScale[0] = e.velocityScale[1] = e.velocityScale[2] = 0.0005f;
    e.spreadRange[0] = 41, e.spreadRange[1] = 31, e.spreadRange[2] = 41;
    e.spreadOffset[0] = 20.0f, e.spreadOffset[1] = 0.0f, e.spreadOffset[2] = 20.0f;   // thrown up, never down
    e.lifeScale = 1.0f;
    e.decayRange = 30;
    e.decayDivisor = 5000.0f;
    e.decayBase = 0.007f;
    e.sizeGrowth = 0.02f;
    e.startSize = 0.35f;
    e.speedDecay = 0.008f;
    e.startLife = 0.5f;
    e.blendMode = 0;
    return e;
}

bool writeEffects(const ContentContext& context) {
    return writeEffect(context.base + "/effects/firepipe.eff", exhaustFire()) &&
           writeEffect(context.base + "/effects/smokepipe.eff", exhaustSmoke()) &&
           writeEffect(context.base + "/effects/dust.eff", wheelDust());
}

ContentSection effects("00-effects", writeEffects);

}
