// The particle-effect file: exactly 24 little-endian 4-byte fields, no header. The emitters read
// their settings from it.
#pragma once

#include <cstdint>

// Pools larger than this are not effects the game draws.
constexpr int32_t maxEffectParticles = 100000;

struct EffectSettings {
    int32_t count;             // particles in the pool, 1..maxEffectParticles
    float maxSize;             // particles grow until this size
    float acceleration[3];     // added to the velocity every step
    float velocityScale[3];    // per axis, velocity to movement
    float lifeScale;           // factor on each particle's life decrement
    int32_t spreadRange[3];    // modulus of the random part of the respawn velocity, at least 1
    float spreadOffset[3];     // subtracted from the random part
    int32_t decayRange;        // modulus of the random life decrement, at least 1
    float decayDivisor;        // divisor of the random life decrement, not 0
    float decayBase;           // added to the random life decrement
    float sizeGrowth;          // size increase per step
    float startSize;           // size at (re)spawn
    float speedDecay;          // decrease of the speed factor per step
    float startLife;           // life at respawn; also the first speed factor
    int32_t blendMode;         // 1: additive; anything else: alpha blending
};

// Reads an effect file. The second field is skipped: the last one gives the blend mode. False for
// a missing or short file, a count or range the emitter cannot use, a zero divisor or a value that
// is not a finite number, after one line on standard error naming the file.
bool readEffectFile(const char* path, EffectSettings& settings);
