// The generator's checks of its own maps: start grids, AI paths, closure and circuit shape.
#include "cityMap.h"
#include "cityPaths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>

namespace {
// Formats one error message with up to four numbers, each passed as a double, so the pattern may
// use only %g-style conversions, at most four of them. Unused arguments are ignored, and snprintf
// cuts output longer than 255 characters.
std::string format(const char* fmt, double a = 0, double b = 0, double c = 0, double d = 0) {
    char line[256];
    std::snprintf(line, sizeof line, fmt, a, b, c, d);
    return line;
}

// A point counts as in the corridor if any one of its rectangles contains it. An empty corridor
// contains nothing.
bool inCorridor(const Circuit& circuit, float x, float z) {
    for (const Rect& r : circuit.corridor)
        if (r.contains(x, z))
            return true;
    return false;
}

// The drivable area is the corridor minus every pocket behind a bend's barriers and every plaza's
// island or rim pocket. The corridor test runs first because it is the cheapest way to reject a
// point.
bool onCircuitRoad(const Circuit& circuit, float x, float z) {
    if (!inCorridor(circuit, x, z))
        return false;
    for (const Bend& bend : circuit.bends)
        if (bend.behind(x, z))
            return false;
    for (const Plaza& plaza : circuit.plazas)
        if (plaza.behind(x, z))
            return false;
    return true;
}

// Where a car's centre may be: inside the corridor with its half width to spare all round.
bool carFits(const Circuit& circuit, float x, float z) {
    if (!onCircuitRoad(circuit, x, z))
        return false;
    // Samples 16 points on the circle of radius carHalfWidth, 0.3926991 (pi / 8) apart, and each
    // must be on the road. Stretches between the samples are not tested.
    for (int k = 0; k < 16; ++k) {
        const float a = float(k) * 0.3926991f;
        if (!onCircuitRoad(circuit, x + carHalfWidth * std::cos(a), z + carHalfWidth * std::sin(a)))
            return false;
    }
    return true;
}

// Drops the height so the point can be used on the ground plane.
Vec2 flat(const GenPathPoint& p) { return {float(p.x), float(p.z)}; }
}

// Möller–Trumbore ray test against every triangle. It returns the smallest t >= 0, in multiples of
// d (a distance when d has length 1), or -1 when nothing is hit. With material < 0 all triangles
// count. skipMaterial false tests only that material, and true tests everything else.
float castRay(const std::vector<CityMesh::Triangle>& triangles, int material, bool skipMaterial, Vec3 o, Vec3 d) {
    float best = -1.0f;
    for (const CityMesh::Triangle& tri : triangles) {
        if (material >= 0 && ((tri.material == material) == skipMaterial))
            continue;
        const Vec3 e1{tri.p[1].x - tri.p[0].x, tri.p[1].y - tri.p[0].y, tri.p[1].z - tri.p[0].z};
        const Vec3 e2{tri.p[2].x - tri.p[0].x, tri.p[2].y - tri.p[0].y, tri.p[2].z - tri.p[0].z};
        const Vec3 p{d.y * e2.z - d.z * e2.y, d.z * e2.x - d.x * e2.z, d.x * e2.y - d.y * e2.x};
        const float det = e1.x * p.x + e1.y * p.y + e1.z * p.z;
        // A near-zero determinant means the ray runs parallel to the triangle's plane, so there is
        // no single hit.
        if (std::fabs(det) < 1e-9f)
            continue;
        const float inv = 1.0f / det;
        const Vec3 s{o.x - tri.p[0].x, o.y - tri.p[0].y, o.z - tri.p[0].z};
        const float u = (s.x * p.x + s.y * p.y + s.z * p.z) * inv;
        if (u < 0 || u > 1)
            continue;
        const Vec3 q{s.y * e1.z - s.z * e1.y, s.z * e1.x - s.x * e1.z, s.x * e1.y - s.y * e1.x};
        const float v = (d.x * q.x + d.y * q.y + d.z * q.z) * inv;
        if (v < 0 || u + v > 1)
            continue;
        const float t = (e2.x * q.x + e2.y * q.y + e2.z * q.z) * inv;
        // The sign of det is never checked, so both faces of a triangle are hit. Only hits behind
        // the origin are dropped.
        if (t >= 0 && (best < 0 || t < best))
            best = t;
    }
    return best;
}

bool checkPathShape(const Circuit& circuit, const std::vector<GenPathPoint>& path, std::string& error) {
    if (path.size() < 40 || path.size() > 150) {
        error = format("the AI path has %g points, not 40 to 150", double(path.size()));
        return false;
    }
    for (size_t i = 0; i < path.size(); ++i) {
        const GenPathPoint& a = path[i];
        // The index wraps, so the closing leg from the last point back to point 0 is checked as
        // well.
        const GenPathPoint& b = path[(i + 1) % path.size()];
        const float dx = float(b.x - a.x), dy = float(b.y - a.y), dz = float(b.z - a.z);
        const float gap = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (gap > 25.0f || gap < 1.0f) {
            error = format("AI path points %g and %g lie %g apart (1 to 25 allowed)", double(i),
                           double((i + 1) % path.size()), gap);
            return false;
        }
        if (!carFits(circuit, float(a.x), float(a.z))) {
            error = format("AI path point %g at (%g, %g) is not on the road", double(i), a.x, a.z);
            return false;
        }
        // The path's height must match where the body of a car resting on the ground sits, within
        // 0.6.
        const float body = groundHeight(float(a.x), float(a.z)) + bodyAboveGround;
        if (std::fabs(float(a.y) - body) > 0.6f) {
            error = format("AI path point %g has height %g, the road's cars are at %g", double(i), a.y, body);
            return false;
        }
    }
    // Point 0 must lie 10 to 30 ahead of the grid in +x and within 2 of the grid's middle line at
    // start.z + 6.75. For example, with the start at (100, y, 50) the middle is z = 56.75, and a
    // point at (120, 57) gives ahead 20 and lateral 0.25, so it passes.
    const float ahead = float(path[0].x) - circuit.start.x;
    const float lateral = float(path[0].z) - (circuit.start.z + 6.75f);
    if (ahead < 10.0f || ahead > 30.0f || std::fabs(lateral) > 2.0f) {
        error = format("AI path point 0 stands %g ahead of the grid and %g beside its middle (10 to 30 ahead wanted)",
                       ahead, lateral);
        return false;
    }
    return true;
}

bool pathPointPassable(const Circuit& circuit, const GenPathPoint& previous, const GenPathPoint& point,
                       const GenPathPoint& next) {
    constexpr float cell = 0.5f;
    const Vec2 a = flat(previous), b = flat(point), c = flat(next);
    // The body rides about 0.82 above the road: what is left of the 15 units across the ground.
    const float dy = std::fabs(float(point.y) - (groundHeight(b.x, b.z) + bodyAboveGround));
    // This is the horizontal radius of a sphere of passRadius cut at height difference dy. With dy
    // = 0 it is passRadius - 0.05. Taking off 0.05 shrinks the circle slightly, so cells on its
    // rim still count as drivable.
    const float radius = std::sqrt(std::max(0.0f, passRadius * passRadius - dy * dy)) - 0.05f;
    // The stretch from the previous point to the next: the corridor of the two legs between them.
    const Rect local[2] = {{std::min(a.x, b.x) - roadHalfWidth, std::min(a.z, b.z) - roadHalfWidth,
                            std::max(a.x, b.x) + roadHalfWidth, std::max(a.z, b.z) + roadHalfWidth},
                           {std::min(b.x, c.x) - roadHalfWidth, std::min(b.z, c.z) - roadHalfWidth,
                            std::max(b.x, c.x) + roadHalfWidth, std::max(b.z, c.z) + roadHalfWidth}};
    // The grid covers the bounding box of both leg rectangles in 0.5-unit cells. Legs a = (0, 0),
    // b = (20, 0), c = (20, 20) give a box 20 + 2 * roadHalfWidth wide, split into ceil of that
    // width divided by 0.5 columns.
    const float x0 = std::min(local[0].x0, local[1].x0), z0 = std::min(local[0].z0, local[1].z0);
    const int w = int(std::ceil((std::max(local[0].x1, local[1].x1) - x0) / cell));
    const int h = int(std::ceil((std::max(local[0].z1, local[1].z1) - z0) / cell));
    // Lengths are clamped to at least 1 so that coincident points never divide by zero. The
    // direction is then shorter than a unit.
    const float abLen = std::max(1.0f, std::hypot(b.x - a.x, b.z - a.z));
    const float bcLen = std::max(1.0f, std::hypot(c.x - b.x, c.z - b.z));
    const Vec2 inDir{(b.x - a.x) / abLen, (b.z - a.z) / abLen}, outDir{(c.x - b.x) / bcLen, (c.z - b.z) / bcLen};
    // Flood the places a car may be, outside the point's circle, from the line across the road
    // at the previous point; reaching the line across the road at the next point means a car can
    // go by without passing. States: 0 blocked, 1 open, 2 reached.
    std::vector<uint8_t> state(size_t(w) * size_t(h), 0);
    std::deque<int> queue;
    for (int jz = 0; jz < h; ++jz)
        for (int ix = 0; ix < w; ++ix) {
            const float x = x0 + (float(ix) + 0.5f) * cell, z = z0 + (float(jz) + 0.5f) * cell;
            // A cell is open only if it is inside one of the two leg rectangles, outside the
            // point's circle, and a whole car fits there.
            if (!(local[0].contains(x, z) || local[1].contains(x, z)) || std::hypot(x - b.x, z - b.z) < radius ||
                !carFits(circuit, x, z))
                continue;
            state[size_t(jz) * size_t(w) + size_t(ix)] = 1;
            // The seeds are cells whose projection along inDir from the previous point lies within
            // half a cell. This forms a band one cell thick across the road there.
            if (std::fabs((x - a.x) * inDir.x + (z - a.z) * inDir.z) <= cell * 0.51f) {
                state[size_t(jz) * size_t(w) + size_t(ix)] = 2;
                queue.push_back(jz * w + ix);
            }
        }
    // Breadth-first flood over the four neighbours of each cell. Every open cell is queued at most
    // once, because it is marked 2 when queued.
    while (!queue.empty()) {
        const int index = queue.front();
        queue.pop_front();
        const int ix = index % w, jz = index / w;
        const float x = x0 + (float(ix) + 0.5f) * cell, z = z0 + (float(jz) + 0.5f) * cell;
        // The cell lies in the band through the next point, across outDir. A car has got round the
        // point's circle.
        if (std::fabs((x - c.x) * outDir.x + (z - c.z) * outDir.z) <= cell * 0.51f)
            return false;
        const int next4[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : next4) {
            const int nx = ix + d[0], nz = jz + d[1];
            if (nx < 0 || nz < 0 || nx >= w || nz >= h)
                continue;
            uint8_t& s = state[size_t(nz) * size_t(w) + size_t(nx)];
            if (s == 1) {
                s = 2;
                queue.push_back(nz * w + nx);
            }
        }
    }
    // No open route joins the two bands, so every car passing this stretch comes within the
    // circle.
    return true;
}

// Each point is checked with its wrapped neighbours, and only the first failure is reported.
bool checkPathPassable(const Circuit& circuit, const std::vector<GenPathPoint>& path, std::string& error) {
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i)
        if (!pathPointPassable(circuit, path[(i + n - 1) % n], path[i], path[(i + 1) % n])) {
            error = format("a car can drive from AI path point %g to the next but one without coming within 15 of "
                           "point %g at (%g, %g)",
                           double((i + n - 1) % n), double(i), path[i].x, path[i].z);
            return false;
        }
    return true;
}

bool checkStartGrid(const Circuit& circuit, const std::vector<CityMesh::Triangle>& collision, int road,
                    std::string& error) {
    const Vec3 s = circuit.start;
    const Vec3 down{0, -1, 0};
    for (int k = 0; k < 4; ++k) {
        const float z = s.z + 4.5f * float(k);
        // The ray starts 5 above the start height and tests only road triangles. The road must lie
        // 0.6 to 1.0 below the start: a hit at t = 5.8 gives drop 0.8. A miss gives t = -1, which
        // becomes drop -1 and fails.
        const float t = castRay(collision, road, false, {s.x, s.y + 5.0f, z}, down);
        const float drop = t < 0 ? -1.0f : t - 5.0f;
        if (drop < 0.6f || drop > 1.0f) {
            error = format("car %g of the grid at (%g, %g) stands %g above the road (0.8 +- 0.2 wanted)", k, s.x, z, drop);
            return false;
        }
    }
    // Lanes: the cars' centres and the grid's outer edges, from behind the last car's tail to 80
    // units ahead of the grid.
    const float lanes[6] = {s.z - 3.0f, s.z, s.z + 4.5f, s.z + 9.0f, s.z + 13.5f, s.z + 16.5f};
    for (float z : lanes) {
        // Each lane is sampled every 2 units, from 3.3 behind the start to 80 ahead, and each
        // sample needs road beneath it.
        for (float x = s.x - 3.3f; x <= s.x + 80.0f; x += 2.0f)
            if (castRay(collision, road, false, {x, s.y + 5.0f, z}, down) < 0) {
                error = format("no road under (%g, %g) on the start grid's stretch", x, z);
                return false;
            }
        const float ground = groundHeight(s.x, z);
        // A level ray along +x, 0.6 above the ground at the start, tests only non-road triangles.
        // A hit before 83.3 means an obstacle within 80 ahead of the start line. The ground height
        // is taken only at s.x.
        const float hit = castRay(collision, road, true, {s.x - 3.3f, ground + 0.6f, z}, {1, 0, 0});
        if (hit >= 0 && hit < 83.3f) {
            error = format("a wall or barrier stands %g ahead of the grid at z = %g", hit - 3.3f, z);
            return false;
        }
    }
    return true;
}

bool checkClosed(const std::vector<GenPathPoint>& path, const std::vector<CityMesh::Triangle>& collision, int road,
                 std::string& error) {
    for (size_t i = 0; i < path.size(); ++i) {
        // Rays start 1 above the ground at each path point.
        const Vec3 o{float(path[i].x), groundHeight(float(path[i].x), float(path[i].z)) + 1.0f, float(path[i].z)};
        for (int k = 0; k < 16; ++k) {
            // Sixteen directions, pi / 8 apart and turned 0.1 radian off the axes.
            const float a = float(k) * 0.3926991f + 0.1f;
            const Vec3 d{std::cos(a), 0, std::sin(a)};
            float hit = castRay(collision, road, true, o, d);
            // Over the bridge's crest a level ray passes above the walls where the road has come
            // down again: follow the road in hops instead, each from 1 above it.
            for (float travelled = 0; (hit < 0 || hit > 600.0f) && travelled < 600.0f; travelled += 20.0f) {
                const float x = o.x + d.x * travelled, z = o.z + d.z * travelled;
                const float step = castRay(collision, road, true, {x, groundHeight(x, z) + 1.0f, z}, d);
                if (step >= 0 && step <= 20.0f)
                    hit = travelled + step;
            }
            if (hit < 0 || hit > 600.0f) {
                error = format("from AI path point %g at (%g, %g) a car could drive off the world towards %g degrees",
                               double(i), o.x, o.z, a * 57.29578);
                return false;
            }
        }
    }
    return true;
}

bool checkCircuitShape(const Circuit& circuit, std::string& error) {
    if (circuit.length < 1500.0f || circuit.length > 2800.0f) {
        error = format("the circuit is %g long (1500 to 2800 wanted)", circuit.length);
        return false;
    }
    const size_t n = circuit.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = circuit.corners[i], b = circuit.corners[(i + 1) % n];
        // Legs are axis-aligned, so the sum of the two differences is the leg's length.
        const float len = std::fabs(b.x - a.x) + std::fabs(b.z - a.z);
        // Samples every 5 units along the leg, on its centre line and 9 to either side. The side
        // offset goes on the axis across the leg.
        for (float t = 0; t <= len; t += 5.0f)
            for (float side = -9.0f; side <= 9.0f; side += 9.0f) {
                const float x = a.x + (b.x - a.x) * t / len + (a.x == b.x ? side : 0);
                const float z = a.z + (b.z - a.z) * t / len + (a.z == b.z ? side : 0);
                // Central differences over ±1 give the rise per unit, and 0.02 is a 2% grade.
                const float gx = (groundHeight(x + 1, z) - groundHeight(x - 1, z)) / 2;
                const float gz = (groundHeight(x, z + 1) - groundHeight(x, z - 1)) / 2;
                const float slope = std::sqrt(gx * gx + gz * gz);
                // The ground is gentle everywhere, the bridge's ramps included.
                if (slope >= 0.02f) {
                    error = format("the road at (%g, %g) rises %g %%", x, z, slope * 100);
                    return false;
                }
            }
    }
    // Only maps up to 15 have race markers. The array index map - 1 assumes map is at least 1.
    if (circuit.map <= 15) {
        const PicturePoint marker = raceMarkers[circuit.map - 1];
        const WorldPoint w = pictureToWorld(marker.x, marker.y);
        // All four points 0.5 around the marker must be in the corridor, though not necessarily in
        // the same rectangle.
        if (!inCorridor(circuit, w.x - 0.5f, w.z) || !inCorridor(circuit, w.x + 0.5f, w.z) ||
            !inCorridor(circuit, w.x, w.z - 0.5f) || !inCorridor(circuit, w.x, w.z + 0.5f)) {
            error = format("the marker's world point (%g, %g) is not on the circuit", w.x, w.z);
            return false;
        }
    }
    return true;
}
