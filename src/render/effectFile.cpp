// The particle-effect file reader.
#include "render/effectFile.h"

#include "common/byteReader.h"
#include "common/fileIo.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// 24 fields of 4 bytes make 96 bytes. A longer file passes, and its bytes past the 96th are never
// read.
constexpr size_t effectBytes = 24 * 4;

bool refuse(const char* path, const char* what) {
    std::fprintf(stderr, "Effect %s: %s\n", path, what);
    return false;
}

}

bool readEffectFile(const char* path, EffectSettings& settings) {
    // Cleared first so that every false return leaves zero-initialised settings, never a half-read
    // file.
    settings = EffectSettings{};
    if (!path)
        return false;
    std::vector<uint8_t> file;
    if (!readWholeFile(gamePath(path), file))
        return refuse(path, "cannot be read");
    if (file.size() < effectBytes)
        return refuse(path, "shorter than its 24 fields");
    ByteReader in(file.data(), file.size());
    // Fields go into a local copy in file order: count, the skipped field, maxSize, three times
    // three values, and so on to blendMode as the 24th. The caller's settings get them only after
    // every check has passed.
    EffectSettings s{};
    in.i32(s.count);
    in.skip(4);   // an older blend mode, replaced by the last field
    in.f32(s.maxSize);
    for (float& v : s.acceleration)
        in.f32(v);
    for (float& v : s.velocityScale)
        in.f32(v);
    in.f32(s.lifeScale);
    for (int32_t& v : s.spreadRange)
        in.i32(v);
    for (float& v : s.spreadOffset)
        in.f32(v);
    in.i32(s.decayRange);
    in.f32(s.decayDivisor);
    in.f32(s.decayBase);
    in.f32(s.sizeGrowth);
    in.f32(s.startSize);
    in.f32(s.speedDecay);
    in.f32(s.startLife);
    in.i32(s.blendMode);

    // A count of 0 would give an empty pool. Counts above maxEffectParticles, or negative ones
    // from a bad file, are refused.
    if (s.count <= 0 || s.count > maxEffectParticles)
        return refuse(path, "particle count out of range");
    // Both are the right-hand side of a remainder.
    if (s.spreadRange[0] <= 0 || s.spreadRange[1] <= 0 || s.spreadRange[2] <= 0 || s.decayRange <= 0)
        return refuse(path, "random range of 0 or less");
    if (s.decayDivisor == 0.0f)
        return refuse(path, "life decrement divisor of 0");
    // Only the float fields can hold a NaN or an infinity, so the integer fields are left out of
    // this test.
    const float floats[] = {s.maxSize, s.acceleration[0], s.acceleration[1], s.acceleration[2], s.velocityScale[0],
                            s.velocityScale[1], s.velocityScale[2], s.lifeScale, s.spreadOffset[0], s.spreadOffset[1],
                            s.spreadOffset[2], s.decayDivisor, s.decayBase, s.sizeGrowth, s.startSize, s.speedDecay,
                            s.startLife};
    for (float v : floats)
        if (!std::isfinite(v))
            return refuse(path, "a value that is not a finite number");
    settings = s;
    return true;
}
