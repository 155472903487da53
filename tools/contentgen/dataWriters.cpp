// Writers of the small binary data files: a map's AI path and a particle effect.
#include "formats.h"

#include <cstdio>

bool writeAiPath(const std::string& path, const std::vector<GenPathPoint>& points) {
    // The game keeps at most 150 points; a longer path would lose its end and no longer close.
    if (points.size() > 150) {
        std::fprintf(stderr, "contentgen: %s: %zu path points, at most 150 fit\n", path.c_str(), points.size());
        return false;
    }
    ByteWriter out;
    out.i32(int32_t(points.size()));
    for (const GenPathPoint& point : points) {
        out.i32(point.x);
        out.i32(point.y);
        out.i32(point.z);
        out.i32(point.w);
        out.i32(point.f);
    }
    return writeBytes(path, out.bytes.data(), out.bytes.size());
}

bool writeEffect(const std::string& path, const GenEffect& effect) {
    // The emitter divides by these moduli with integer remainders: zero would fault.
    const bool rangesOk = effect.spreadRange[0] > 0 && effect.spreadRange[1] > 0 && effect.spreadRange[2] > 0 &&
                          effect.decayRange > 0;
    if (effect.count <= 0 || !rangesOk || effect.decayDivisor == 0.0f) {
        std::fprintf(stderr, "contentgen: %s: effect needs a positive count, ranges and divisor\n", path.c_str());
        return false;
    }
    ByteWriter out;
    out.i32(effect.count);
    out.i32(effect.blendModeUnused);
    out.f32(effect.maxSize);
    for (float v : effect.acceleration)
        out.f32(v);
    for (float v : effect.velocityScale)
        out.f32(v);
    out.f32(effect.lifeScale);
    for (int32_t v : effect.spreadRange)
        out.i32(v);
    for (float v : effect.spreadOffset)
        out.f32(v);
    out.i32(effect.decayRange);
    out.f32(effect.decayDivisor);
    out.f32(effect.decayBase);
    out.f32(effect.sizeGrowth);
    out.f32(effect.startSize);
    out.f32(effect.speedDecay);
    out.f32(effect.startLife);
    out.i32(effect.blendMode);
    return writeBytes(path, out.bytes.data(), out.bytes.size());
}
