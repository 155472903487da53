// Writes base/cars/1 .. 12 (car.ms3d and wheel.ms3d) with their textures, and checks that every car
// fits the physics: the outline, the wheel size and track, the arches and the exhaust pipes.
#include "carShapes.h"
#include "formats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

// The bounds start inverted, so the first vertex sets both ends. For a model with no vertices, lo
// stays above hi.
struct Bounds {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

Bounds boundsOf(const GenModel& model) {
    Bounds b;
    for (const GenVertex& v : model.vertices) {
        b.lo = {std::min(b.lo.x, v.x), std::min(b.lo.y, v.y), std::min(b.lo.z, v.z)};
        b.hi = {std::max(b.hi.x, v.x), std::max(b.hi.y, v.y), std::max(b.hi.z, v.z)};
    }
    return b;
}

// It always returns false, so checks can report and bail out in one `return fail(...)`.
bool fail(const std::string& what) {
    std::fprintf(stderr, "contentgen: cars: %s\n", what.c_str());
    return false;
}

// Materials with no texture are skipped. Any other name must start with "base/". Those 5
// characters are swapped for context.base, so "base/a/b.png" is looked for at context.base +
// "/a/b.png".
bool texturesExist(const ContentContext& context, const GenModel& model, const std::string& name) {
    for (const GenMaterial& m : model.materials) {
        if (m.texture.empty())
            continue;
        if (m.texture.rfind("base/", 0) != 0 || !std::filesystem::exists(context.base + "/" + m.texture.substr(5)))
            return fail(name + ": material " + m.name + " names a missing texture " + m.texture);
    }
    return true;
}

// Vertices are in model coordinates, so y values get bodyModelLift added before they are compared
// with the body-frame limits. The half width uses whichever side reaches further.
bool checkBody(int type, const GenModel& body, const CarShape& shape) {
    const std::string name = "car " + std::to_string(type + 1);
    const int triangles = int(body.triangles.size());
    if (triangles < 300 || triangles > bodyTriangleBudget)
        return fail(name + ": " + std::to_string(triangles) + " triangles, outside 300.." + std::to_string(bodyTriangleBudget));
    const Bounds b = boundsOf(body);
    const float lift = bodyModelLift;
    if (b.lo.x < bodyMinX || b.hi.x > bodyMaxX || b.hi.x - b.lo.x < 6.2f || b.lo.y + lift < bodyMinY ||
        b.hi.y + lift > bodyMaxY || std::max(-b.lo.z, b.hi.z) > bodyMaxHalfWidth) {
        char text[200];
        std::snprintf(text, sizeof text, "%s: outline x %.2f..%.2f, y %.2f..%.2f (body frame), |z| %.2f is out of bounds",
                      name.c_str(), b.lo.x, b.hi.x, b.lo.y + lift, b.hi.y + lift, std::max(-b.lo.z, b.hi.z));
        return fail(text);
    }
    // No part of the body may reach into a wheel at rest: the arches must be cut.
    const float hubY = wheelCentreY - lift;
    for (const GenVertex& v : body.vertices)
        for (float axle : {shape.frontAxle, shape.rearAxle}) {
            const float dx = v.x - axle, dy = v.y - hubY;
            // A vertex counts as inside a wheel only if it is within 0.2 of the track plane on
            // either side and, in x and y, within wheelRadius + 0.02 of either axle's hub.
            if (std::abs(std::abs(v.z) - wheelTrack) < 0.2f && dx * dx + dy * dy < (wheelRadius + 0.02f) * (wheelRadius + 0.02f))
                return fail(name + ": the body reaches into a wheel at x " + std::to_string(v.x));
        }
    // The exhaust pipes end where the game draws the exhaust fire.
    for (float side : {1.0f, -1.0f}) {
        bool found = false;
        for (const GenVertex& v : body.vertices)
            found |= std::abs(v.x - shape.pipe.x) < 0.005f && std::abs(v.y - shape.pipe.y) < 0.1f &&
                     std::abs(v.z - side * shape.pipe.z) < 0.1f;
        if (!found)
            return fail(name + ": no exhaust pipe ends at the exhaust point");
    }
    return true;
}

bool checkWheel(int type, const GenModel& wheel, const CarShape& shape) {
    const std::string name = "wheel " + std::to_string(type + 1);
    const int triangles = int(wheel.triangles.size());
    if (triangles < 100 || triangles > wheelTriangleBudget)
        return fail(name + ": " + std::to_string(triangles) + " triangles, outside 100.." + std::to_string(wheelTriangleBudget));
    float radius = 0.0f;
    for (const GenVertex& v : wheel.vertices)
        radius = std::max(radius, std::sqrt(v.x * v.x + v.y * v.y));
    // The tyre profile's widest radius is 0.57, which falls within this range.
    if (radius < 0.55f || radius > 0.60f)
        return fail(name + ": radius " + std::to_string(radius) + " is outside 0.55..0.60");
    const Bounds b = boundsOf(wheel);
    // The rim face is on +z; turned about x for the left side, the same face points out there.
    if (b.hi.z > 0.15f || b.lo.z < -0.35f || std::abs(b.lo.x + b.hi.x) > 0.01f || std::abs(b.lo.y + b.hi.y) > 0.01f)
        return fail(name + ": not centred on its hub with the rim face on +z");
    // Only the front axle's half width is tested, and the same wheel model serves both axles.
    if (wheelTrack + b.hi.z > shape.halfWidth(shape.frontAxle) + 0.02f)
        return fail(name + ": the tyre stands out of the body's side");
    return true;
}

// Shared textures are written once. Each type then starts from a fresh copy of those names, so
// textures added for one car don't carry over to the next. Both models are checked before anything
// is written, so a car that fails its checks writes no models. The texture-existence check runs
// after writing, though, so a failure there leaves that car's models on disk. The first failure of
// any kind stops the remaining types.
bool writeCars(const ContentContext& context) {
    CarTextureNames shared;
    if (!writeSharedCarTextures(context, shared))
        return false;
    for (int type = 0; type < carTypeCount; ++type) {
        const CarShape shape = carShape(type);
        CarTextureNames names = shared;
        if (!writeCarTextures(context, type, shape, names))
            return false;
        const GenModel body = buildCarBody(type, shape, names);
        const GenModel wheel = buildWheel(type, names);
        const std::string folder = context.base + "/cars/" + std::to_string(type + 1) + "/";
        if (!checkBody(type, body, shape) || !checkWheel(type, wheel, shape))
            return false;
        if (!writeMs3d(folder + "car.ms3d", body) || !writeMs3d(folder + "wheel.ms3d", wheel))
            return false;
        if (!texturesExist(context, body, "car " + std::to_string(type + 1)) ||
            !texturesExist(context, wheel, "wheel " + std::to_string(type + 1)))
            return false;
        std::printf("contentgen: car %2d (%s): body %zu triangles, wheel %zu triangles\n", type + 1,
                    carStyles[type].name, body.triangles.size(), wheel.triangles.size());
    }
    return true;
}

// This is a namespace-scope object, so it is constructed before main runs. It ties the name "cars"
// to writeCars.
ContentSection carsSection("cars", writeCars);

}
