// The city's street plan, the twenty circuits through it and the ground's height field.
#include "cityLayout.h"
#include "cityMap.h"

#include "race/startPositions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Streets: columns run along z at a fixed x, rows along x at a fixed z. Rows that would lie too
// close together stop at a column and continue one block over (staggered junctions), which keeps
// every start grid on a straight stretch with no side street under it.
const Street streets[] = {
    // columns (x, from z, to z)
    {-660, -240, -660, 559},
    {-575, -240, -575, 559},
    {-490, -50, -490, 559},
    {-400, -266, -400, 150},
    {-315, -266, -315, 500},
    {-240, 102, -240, 559},
    {-88, -266, -88, 559},
    {-20, -266, -20, 200},
    {55, -266, 55, 559},
    {150, -266, 150, 559},
    // rows (z, from x, to x)
    {-400, -266, 150, -266},
    {-660, -240, -400, -240},
    {-400, -170, 150, -170},
    {-660, -50, 150, -50},
    {-660, 30, 55, 30},
    {-315, 102, 150, 102},
    {-660, 150, -315, 150},
    {-660, 200, 150, 200},
    {-660, 280, -88, 280},
    {-88, 312, 150, 312},
    {-660, 380, 150, 380},
    {-240, 450, 150, 450},
    {-315, 500, -88, 500},
    {-660, 559, 150, 559},
};

struct CircuitRow {
    int map;
    std::vector<std::pair<int, int>> corners;   // in driving order, the start on the last leg
};

// Circuit N runs through the world point under race marker N (see cityMap.h).
const CircuitRow circuitRows[cityMaps] = {
    {1, {{-88, -266}, {-88, 30}, {-400, 30}, {-400, -266}}},
    {2, {{-88, 500}, {-88, 200}, {55, 200}, {55, 559}, {-240, 559}, {-240, 500}}},
    {3, {{-88, 559}, {-88, 280}, {-490, 280}, {-490, 559}}},
    {4, {{-315, 200}, {-315, -266}, {-400, -266}, {-400, -50}, {-660, -50}, {-660, 200}}},
    {5, {{55, 312}, {55, 200}, {-575, 200}, {-575, 280}, {-88, 280}, {-88, 312}}},
    {6, {{55, -266}, {55, 102}, {-88, 102}, {-88, -50}, {-315, -50}, {-315, -266}}},
    {7, {{-400, -240}, {-400, 150}, {-575, 150}, {-575, -50}, {-660, -50}, {-660, -240}}},
    {8, {{-88, 500}, {-88, 30}, {-315, 30}, {-315, 500}}},
    {9, {{-240, 200}, {-240, 102}, {-88, 102}, {-88, -170}, {-400, -170}, {-400, 150}, {-490, 150}, {-490, 200}}},
    {10, {{-88, 102}, {-88, 280}, {-575, 280}, {-575, 150}, {-315, 150}, {-315, 102}}},
    {11, {{-20, -266}, {-20, 30}, {-315, 30}, {-315, 150}, {-400, 150}, {-400, -266}}},
    {12, {{-400, -240}, {-400, -266}, {-315, -266}, {-315, 30}, {-575, 30}, {-575, -240}}},
    {13, {{-88, 200}, {-88, 450}, {-240, 450}, {-240, 559}, {-575, 559}, {-575, 200}}},
    {14, {{55, 102}, {55, -50}, {-400, -50}, {-400, 150}, {-315, 150}, {-315, 102}}},
    {15, {{55, 312}, {55, 559}, {-240, 559}, {-240, 280}, {-88, 280}, {-88, 312}}},
    {16, {{-88, -170}, {-88, -266}, {150, -266}, {150, -50}, {-400, -50}, {-400, -170}}},
    {17, {{-240, 380}, {-240, 559}, {-660, 559}, {-660, 380}}},
    {18, {{150, 450}, {150, 102}, {-20, 102}, {-20, 200}, {-240, 200}, {-240, 450}}},
    {19, {{-88, 200}, {-88, 380}, {-575, 380}, {-575, 200}}},
    {20, {{150, 559}, {150, 102}, {-88, 102}, {-88, 559}}},
};

// Ground levels of the height field: the road under each start grid of maps 1 to 15 lies
// 0.8 below its start height. Between them the field blends by inverse squared distance, which is
// flat at each level and has no extremes of its own.
struct HeightAnchor {
    float x, z, y;
};

const std::vector<HeightAnchor>& heightAnchors() {
    static std::vector<HeightAnchor> anchors = [] {
        std::vector<HeightAnchor> list;
        for (int map = 1; map <= 15; ++map) {
            float x, y, z;
            startPosition(map, x, y, z);
            const HeightAnchor anchor{x, z + 6.75f, y - 0.8f};
            bool known = false;
            for (const HeightAnchor& a : list)
                known = known || (a.x == anchor.x && a.z == anchor.z);
            if (!known)
                list.push_back(anchor);
        }
        return list;
    }();
    return anchors;
}

bool onStreet(Vec2 a, Vec2 b) {
    for (const Street& s : streets) {
        if (a.x == b.x && s.x0 == s.x1 && float(s.x0) == a.x && std::min(a.z, b.z) >= float(s.z0) &&
            std::max(a.z, b.z) <= float(s.z1))
            return true;
        if (a.z == b.z && s.z0 == s.z1 && float(s.z0) == a.z && std::min(a.x, b.x) >= float(s.x0) &&
            std::max(a.x, b.x) <= float(s.x1))
            return true;
    }
    return false;
}

Rect legRect(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x) - roadHalfWidth, std::min(a.z, b.z) - roadHalfWidth, std::max(a.x, b.x) + roadHalfWidth,
            std::max(a.z, b.z) + roadHalfWidth};
}

// The bend at corner c, reached from p and left towards q. A car that comes into the junction too
// fast slides round the barrier into the new road instead of meeting a wall head on. False where
// another leg of the circuit runs through the pocket behind the barrier.
bool makeBend(const Circuit& circuit, size_t corner, Bend& bend) {
    const size_t n = circuit.corners.size();
    const Vec2 p = circuit.corners[(corner + n - 1) % n], c = circuit.corners[corner];
    const Vec2 q = circuit.corners[(corner + 1) % n];
    const float inLen = std::fabs(c.x - p.x) + std::fabs(c.z - p.z), outLen = std::fabs(q.x - c.x) + std::fabs(q.z - c.z);
    const Vec2 u{(c.x - p.x) / inLen, (c.z - p.z) / inLen}, w{(q.x - c.x) / outLen, (q.z - c.z) / outLen};
    // In the corner's own axes (along u, across w) the outer walls are u = roadHalfWidth and
    // w = -roadHalfWidth.
    auto world = [&](float along, float across) {
        return Vec2{c.x + u.x * along + w.x * across, c.z + u.z * along + w.z * across};
    };
    const float inside = roadHalfWidth - bendRadius;
    bend.centre = world(inside, -inside);
    bend.outerCorner = world(roadHalfWidth, -roadHalfWidth);
    const Vec2 start = world(inside, -roadHalfWidth), end = world(roadHalfWidth, -inside);
    const Rect pocket{std::min({start.x, end.x, bend.outerCorner.x}), std::min({start.z, end.z, bend.outerCorner.z}),
                      std::max({start.x, end.x, bend.outerCorner.x}), std::max({start.z, end.z, bend.outerCorner.z})};
    for (size_t leg = 0; leg < n; ++leg) {
        if (leg == (corner + n - 1) % n || leg == corner)
            continue;
        const Rect& r = circuit.corridor[leg];
        if (pocket.x0 < r.x1 && r.x0 < pocket.x1 && pocket.z0 < r.z1 && r.z0 < pocket.z1)
            return false;
    }
    constexpr int pieces = 8;
    bend.barrier.clear();
    for (int k = 0; k <= pieces; ++k) {
        const float t = 1.5707963f * float(k) / float(pieces);
        bend.barrier.push_back(world(inside + bendRadius * std::sin(t), -inside - bendRadius * std::cos(t)));
    }
    return true;
}

}

void Raster::fill(const Rect& r, uint8_t v) {
    const int i0 = int(std::floor(r.x0)) - minX, i1 = int(std::ceil(r.x1)) - minX;
    const int j0 = int(std::floor(r.z0)) - minZ, j1 = int(std::ceil(r.z1)) - minZ;
    for (int j = std::max(j0, 0); j < std::min(j1, height); ++j)
        for (int i = std::max(i0, 0); i < std::min(i1, width); ++i)
            cells[size_t(j) * size_t(width) + size_t(i)] = v;
}

const std::vector<Street>& cityStreets() {
    static const std::vector<Street> list(std::begin(streets), std::end(streets));
    return list;
}

std::vector<Rect> streetCorridors() {
    std::vector<Rect> rects;
    for (const Street& s : streets)
        rects.push_back(legRect({float(s.x0), float(s.z0)}, {float(s.x1), float(s.z1)}));
    return rects;
}

void resetCityRaster(Raster& raster) {
    raster.reset(int(cityMinX), int(cityMinZ), int(cityMaxX - cityMinX), int(cityMaxZ - cityMinZ));
}

void rasterStreets(Raster& raster) {
    for (const Rect& r : streetCorridors())
        raster.fill(r, 1);
}

void rasterCircuit(const Circuit& circuit, Raster& raster) {
    for (const Rect& r : circuit.corridor)
        raster.fill(r, 1);
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - p.x, ez = a.z + t * dz - p.z;
    return std::sqrt(ex * ex + ez * ez);
}

bool buildCircuit(int map, Circuit& circuit) {
    if (map < 1 || map > cityMaps)
        return false;
    const CircuitRow& row = circuitRows[map - 1];
    circuit = Circuit();
    circuit.map = map;
    startPosition(map, circuit.start.x, circuit.start.y, circuit.start.z);
    for (const auto& [x, z] : row.corners)
        circuit.corners.push_back({float(x), float(z)});
    const size_t n = circuit.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = circuit.corners[i], b = circuit.corners[(i + 1) % n];
        if ((a.x != b.x && a.z != b.z) || !onStreet(a, b)) {
            std::fprintf(stderr, "city: map %d: leg %zu from (%g, %g) to (%g, %g) does not follow a street\n", map, i,
                         a.x, a.z, b.x, b.z);
            return false;
        }
        circuit.corridor.push_back(legRect(a, b));
        circuit.length += std::fabs(b.x - a.x) + std::fabs(b.z - a.z);
    }
    for (size_t i = 0; i < n; ++i) {
        Bend bend;
        if (makeBend(circuit, i, bend))
            circuit.bends.push_back(bend);
    }
    // The grid stands on the last leg, heading +x, with room behind the last car and ahead.
    const Vec2 a = circuit.corners[n - 1], b = circuit.corners[0];
    const float centre = circuit.start.z + 6.75f;
    if (a.z != b.z || b.x <= a.x || std::fabs(a.z - centre) > 1.5f || circuit.start.x - 8.0f < a.x) {
        std::fprintf(stderr, "city: map %d: the start (%g, %g) does not lie on the last leg heading +x\n", map,
                     circuit.start.x, circuit.start.z);
        return false;
    }
    return true;
}

bool Bend::behind(float x, float z) const {
    const float dx = x - centre.x, dz = z - centre.z;
    if (dx * dx + dz * dz <= bendRadius * bendRadius)
        return false;
    // The pocket is the square from the centre to the outer corner, outside the circle.
    return (x - centre.x) * (outerCorner.x - x) >= 0.0f && (z - centre.z) * (outerCorner.z - z) >= 0.0f;
}

float groundHeight(float x, float z) {
    double weightSum = 0, heightSum = 0;
    for (const HeightAnchor& a : heightAnchors()) {
        const double d2 = double(x - a.x) * (x - a.x) + double(z - a.z) * (z - a.z);
        const double w = 1.0 / (d2 + 1.0);
        weightSum += w;
        heightSum += w * a.y;
    }
    return float(heightSum / weightSum);
}

std::vector<BoundarySegment> regionBoundary(const Raster& region, const Raster& road) {
    std::vector<BoundarySegment> out;
    auto isRoad = [&](int i, int j) { return !road.cells.empty() && road.at(i, j) != 0; };
    // Lines of constant x: between cells (i - 1, j) and (i, j).
    for (int i = 0; i <= region.width; ++i) {
        int runStart = -1, runKind = 0;
        for (int j = 0; j <= region.height; ++j) {
            int kind = 0;
            if (j < region.height) {
                const bool left = region.at(i - 1, j) != 0, right = region.at(i, j) != 0;
                if (left != right) {
                    const bool open = left ? isRoad(i, j) : isRoad(i - 1, j);
                    kind = (left ? 1 : 2) + (open ? 2 : 0);
                }
            }
            if (kind != runKind) {
                if (runKind != 0) {
                    const float x = float(region.minX + i);
                    BoundarySegment s;
                    s.a = {x, float(region.minZ + runStart)};
                    s.b = {x, float(region.minZ + j)};
                    s.outward = {(runKind & 1) ? 1.0f : -1.0f, 0.0f};
                    s.open = runKind > 2;
                    out.push_back(s);
                }
                runStart = j;
                runKind = kind;
            }
        }
    }
    // Lines of constant z: between cells (i, j - 1) and (i, j).
    for (int j = 0; j <= region.height; ++j) {
        int runStart = -1, runKind = 0;
        for (int i = 0; i <= region.width; ++i) {
            int kind = 0;
            if (i < region.width) {
                const bool below = region.at(i, j - 1) != 0, above = region.at(i, j) != 0;
                if (below != above) {
                    const bool open = below ? isRoad(i, j) : isRoad(i, j - 1);
                    kind = (below ? 1 : 2) + (open ? 2 : 0);
                }
            }
            if (kind != runKind) {
                if (runKind != 0) {
                    const float z = float(region.minZ + j);
                    BoundarySegment s;
                    s.a = {float(region.minX + runStart), z};
                    s.b = {float(region.minX + i), z};
                    s.outward = {0.0f, (runKind & 1) ? 1.0f : -1.0f};
                    s.open = runKind > 2;
                    out.push_back(s);
                }
                runStart = i;
                runKind = kind;
            }
        }
    }
    return out;
}
