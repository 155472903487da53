// Road surfaces (visual and collision), the circuit's walls and the barriers across side streets.
#include "cityGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Sorted, unique cut lines along one axis from the rectangles' edges, and the pavement lines 2
// units inside them when asked.
std::vector<float> cutLines(const std::vector<Rect>& rects, bool alongX, bool pavementLines) {
    std::vector<float> lines;
    for (const Rect& r : rects) {
        const float lo = alongX ? r.x0 : r.z0, hi = alongX ? r.x1 : r.z1;
        lines.push_back(lo);
        lines.push_back(hi);
        if (pavementLines) {
            lines.push_back(lo + pavementWidth);
            lines.push_back(hi - pavementWidth);
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

MeshCorner corner(float x, float z, float s, float t) { return {{x, groundHeight(x, z), z}, s, t}; }

// Summed-area table of a raster, to ask whether a whole rectangle of cells is road.
struct CellSums {
    const Raster& raster;
    std::vector<uint32_t> sums;
    explicit CellSums(const Raster& r) : raster(r), sums(size_t(r.width + 1) * size_t(r.height + 1), 0) {
        for (int j = 0; j < r.height; ++j)
            for (int i = 0; i < r.width; ++i)
                sums[size_t(j + 1) * size_t(r.width + 1) + size_t(i + 1)] =
                    (r.at(i, j) ? 1u : 0u) + sums[size_t(j) * size_t(r.width + 1) + size_t(i + 1)] +
                    sums[size_t(j + 1) * size_t(r.width + 1) + size_t(i)] - sums[size_t(j) * size_t(r.width + 1) + size_t(i)];
    }
    // True when every cell of the world rectangle is set (outside the raster counts as unset).
    bool full(float x0, float z0, float x1, float z1) const {
        const int i0 = int(x0) - raster.minX, i1 = int(x1) - raster.minX;
        const int j0 = int(z0) - raster.minZ, j1 = int(z1) - raster.minZ;
        if (i0 < 0 || j0 < 0 || i1 > raster.width || j1 > raster.height)
            return false;
        const size_t w = size_t(raster.width + 1);
        const uint32_t n = sums[size_t(j1) * w + size_t(i1)] - sums[size_t(j0) * w + size_t(i1)] -
                           sums[size_t(j1) * w + size_t(i0)] + sums[size_t(j0) * w + size_t(i0)];
        return n == uint32_t((i1 - i0) * (j1 - j0));
    }
};

bool cellSet(const Raster& raster, float x, float z) {
    return raster.at(int(std::floor(x)) - raster.minX, int(std::floor(z)) - raster.minZ) != 0;
}
}

void addRoadSurface(CityMesh& visual, const CityMaterials& materials, const Raster& road) {
    const std::vector<Rect> rects = streetCorridors();
    const std::vector<float> xs = cutLines(rects, true, true), zs = cutLines(rects, false, true);
    const CellSums sums(road);
    const std::vector<Street>& streets = cityStreets();
    for (size_t j = 0; j + 1 < zs.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const float x0 = xs[i], x1 = xs[i + 1], z0 = zs[j], z1 = zs[j + 1];
            const float cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
            if (!cellSet(road, cx, cz))
                continue;
            const bool asphalt = sums.full(x0 - pavementWidth, z0 - pavementWidth, x1 + pavementWidth, z1 + pavementWidth);
            // The street (row or column) whose corridor holds the cell; at junctions both do.
            int row = -1, column = -1;
            for (size_t k = 0; k < streets.size(); ++k) {
                if (!rects[k].contains(cx, cz))
                    continue;
                if (streets[k].z0 == streets[k].z1)
                    row = int(k);
                else
                    column = int(k);
            }
            int material = materials.pavement;
            if (asphalt)
                material = (row >= 0) != (column >= 0) ? materials.roadLines : materials.asphalt;
            const float segment = 10.0f;
            const int nx = std::max(1, int(std::ceil((x1 - x0) / segment - 1e-4f)));
            const int nz = std::max(1, int(std::ceil((z1 - z0) / segment - 1e-4f)));
            for (int b = 0; b < nz; ++b)
                for (int a = 0; a < nx; ++a) {
                    const float qx0 = x0 + (x1 - x0) * a / nx, qx1 = x0 + (x1 - x0) * (a + 1) / nx;
                    const float qz0 = z0 + (z1 - z0) * b / nz, qz1 = z0 + (z1 - z0) * (b + 1) / nz;
                    auto uv = [&](float x, float z) -> std::pair<float, float> {
                        if (material == materials.pavement)
                            return {x / 4.0f, z / 4.0f};
                        if (material == materials.asphalt)
                            return {x / roadRepeat, z / roadRepeat};
                        if (row >= 0)
                            return {x / roadRepeat, (z - (float(streets[size_t(row)].z0) - 9.0f)) / 18.0f};
                        return {z / roadRepeat, (x - (float(streets[size_t(column)].x0) - 9.0f)) / 18.0f};
                    };
                    auto c = [&](float x, float z) {
                        const auto [s, t] = uv(x, z);
                        return corner(x, z, s, t);
                    };
                    visual.addQuad(material, c(qx0, qz0), c(qx1, qz0), c(qx1, qz1), c(qx0, qz1), {0, 1, 0});
                }
        }
}

void addCollisionRoad(CityMesh& collision, int material, const Circuit& circuit, const Raster& circuitRaster) {
    const std::vector<float> xs = cutLines(circuit.corridor, true, false), zs = cutLines(circuit.corridor, false, false);
    for (size_t j = 0; j + 1 < zs.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const float x0 = xs[i], x1 = xs[i + 1], z0 = zs[j], z1 = zs[j + 1];
            if (!cellSet(circuitRaster, (x0 + x1) / 2, (z0 + z1) / 2))
                continue;
            const int nx = std::max(1, int(std::ceil((x1 - x0) / 10.0f - 1e-4f)));
            const int nz = std::max(1, int(std::ceil((z1 - z0) / 10.0f - 1e-4f)));
            for (int b = 0; b < nz; ++b)
                for (int a = 0; a < nx; ++a) {
                    const float qx0 = x0 + (x1 - x0) * a / nx, qx1 = x0 + (x1 - x0) * (a + 1) / nx;
                    const float qz0 = z0 + (z1 - z0) * b / nz, qz1 = z0 + (z1 - z0) * (b + 1) / nz;
                    collision.addQuad(material, corner(qx0, qz0, 0, 0), corner(qx1, qz0, 0, 0), corner(qx1, qz1, 0, 0),
                                      corner(qx0, qz1, 0, 0), {0, 1, 0});
                }
        }
}

namespace {
// Collision walls reach far below the road and are cut into narrow pieces: each piece is two
// triangles, and a car's body that meets the diagonal edge between them is pushed along that
// edge's normal. On a wide, low piece the diagonal lies flat and a car that hit it sideways at
// speed was thrown up and over onto its side; on a tall, narrow one it stands nearly upright.
constexpr float wallBelow = 20.0f, wallAbove = 5.0f;          // collision wall, around the road
constexpr float wallPiece = 5.0f;                               // longest piece along the ground
// Higher than a car can climb when it hits the barrier nose first at full speed: at 2.5 a car
// braking into one pitched up over it and fell out of the city.
constexpr float barrierAbove = 4.0f;                           // collision barrier
constexpr float blockHeight = 1.1f, blockDepth = 0.8f;        // visible concrete block

// A collision wall from a to b facing `inward`, in pieces of at most wallPiece along the ground.
void addCollisionWall(CityMesh& collision, int material, Vec2 a, Vec2 b, Vec3 inward, float above) {
    const float len = std::hypot(b.x - a.x, b.z - a.z);
    const int n = std::max(1, int(std::ceil(len / wallPiece - 1e-4f)));
    for (int k = 0; k < n; ++k) {
        const float ax = a.x + (b.x - a.x) * k / n, az = a.z + (b.z - a.z) * k / n;
        const float bx = a.x + (b.x - a.x) * (k + 1) / n, bz = a.z + (b.z - a.z) * (k + 1) / n;
        const float ga = groundHeight(ax, az), gb = groundHeight(bx, bz);
        collision.addQuad(material, {{ax, ga - wallBelow, az}, 0, 0}, {{bx, gb - wallBelow, bz}, 0, 0},
                          {{bx, gb + above, bz}, 0, 0}, {{ax, ga + above, az}, 0, 0}, inward);
    }
}

// The visible barrier from a to b: a striped concrete block just outside the line and a striped
// board above it up to the height of the collision barrier. `u0` is where the stripes start.
void addBarrierLook(CityMesh& visual, const CityMaterials& materials, Vec2 a, Vec2 b, Vec2 outward, float u0) {
    const float len = std::hypot(b.x - a.x, b.z - a.z);
    const Vec3 inward{-outward.x, 0, -outward.z};
    const float ga = groundHeight(a.x, a.z), gb = groundHeight(b.x, b.z);
    const Vec3 out{outward.x * blockDepth, 0, outward.z * blockDepth};
    const float u1 = u0 + len / 4.0f;
    auto at = [](Vec2 p, Vec3 offset, float y) { return Vec3{p.x + offset.x, y, p.z + offset.z}; };
    const Vec3 zero{0, 0, 0}, half{out.x / 2, 0, out.z / 2};
    visual.addQuad(materials.barrier, {at(a, zero, ga - 0.3f), u0, 0.5f}, {at(b, zero, gb - 0.3f), u1, 0.5f},
                   {at(b, zero, gb + blockHeight), u1, 1.0f}, {at(a, zero, ga + blockHeight), u0, 1.0f}, inward);
    visual.addQuad(materials.barrier, {at(a, zero, ga + blockHeight), u0, 0}, {at(b, zero, gb + blockHeight), u1, 0},
                   {at(b, out, gb + blockHeight), u1, 0.1f}, {at(a, out, ga + blockHeight), u0, 0.1f}, {0, 1, 0});
    visual.addQuad(materials.barrier, {at(a, out, ga - 0.3f), u0, 0}, {at(b, out, gb - 0.3f), u1, 0},
                   {at(b, out, gb + blockHeight), u1, 0.45f}, {at(a, out, ga + blockHeight), u0, 0.45f},
                   {outward.x, 0, outward.z});
    visual.addQuad(materials.barrier, {at(a, half, ga + blockHeight), u0, 0.55f},
                   {at(b, half, gb + blockHeight), u1, 0.55f}, {at(b, half, gb + barrierAbove), u1, 0.95f},
                   {at(a, half, ga + barrierAbove), u0, 0.95f}, inward);
}
}

void addWallsAndBarriers(CityMesh& collision, int wallMaterial, int barrierMaterial, CityMesh& visual,
                         const CityMaterials& materials, const std::vector<BoundarySegment>& boundary) {
    for (const BoundarySegment& s : boundary) {
        const float len = std::fabs(s.b.x - s.a.x) + std::fabs(s.b.z - s.a.z);
        const Vec3 inward{-s.outward.x, 0, -s.outward.z};
        addCollisionWall(collision, s.open ? barrierMaterial : wallMaterial, s.a, s.b, inward,
                         s.open ? barrierAbove : wallAbove);
        if (!s.open)
            continue;
        addBarrierLook(visual, materials, s.a, s.b, s.outward, 0.0f);
        // Behind every other barrier (by its position, the same on every map) a skip. Unsigned:
        // the products overflow for most positions.
        const unsigned hash = (unsigned(int(s.a.x)) * 73856093u) ^ (unsigned(int(s.a.z)) * 19349663u);
        if ((hash & 2) != 0 && len > 12.0f) {
            const float t = (hash & 4) != 0 ? 0.3f : 0.7f;
            const float cx = s.a.x + (s.b.x - s.a.x) * t + s.outward.x * 5.0f;
            const float cz = s.a.z + (s.b.z - s.a.z) * t + s.outward.z * 5.0f;
            const float hx = s.outward.x != 0 ? 1.0f : 2.0f, hz = s.outward.x != 0 ? 2.0f : 1.0f;
            const float g = groundHeight(cx, cz);
            addBox(visual, materials.metal, {cx - hx, cz - hz, cx + hx, cz + hz}, g - 0.2f, g + 1.7f, 4.0f);
        }
    }
}

void addBendBarriers(CityMesh& collision, int barrierMaterial, CityMesh& visual, const CityMaterials& materials,
                     const std::vector<Bend>& bends) {
    for (const Bend& bend : bends) {
        float u = 0.0f;
        for (size_t k = 0; k + 1 < bend.barrier.size(); ++k) {
            const Vec2 a = bend.barrier[k], b = bend.barrier[k + 1];
            // Outward: away from the circle's centre, through the middle of the piece.
            const float mx = (a.x + b.x) * 0.5f - bend.centre.x, mz = (a.z + b.z) * 0.5f - bend.centre.z;
            const float ml = std::hypot(mx, mz);
            const Vec2 outward{mx / ml, mz / ml};
            addCollisionWall(collision, barrierMaterial, a, b, {-outward.x, 0, -outward.z}, barrierAbove);
            addBarrierLook(visual, materials, a, b, outward, u);
            u += std::hypot(b.x - a.x, b.z - a.z) / 4.0f;
        }
    }
}

void addBox(CityMesh& mesh, int material, const Rect& r, float bottom, float top, float repeat) {
    const float h = (top - bottom) / repeat;
    const Vec2 c[4] = {{r.x0, r.z0}, {r.x1, r.z0}, {r.x1, r.z1}, {r.x0, r.z1}};
    const Vec3 normals[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
    float s = 0;
    for (int k = 0; k < 4; ++k) {
        const Vec2 a = c[k], b = c[(k + 1) % 4];
        const float len = (std::fabs(b.x - a.x) + std::fabs(b.z - a.z)) / repeat;
        mesh.addQuad(material, {{a.x, bottom, a.z}, s, 0}, {{b.x, bottom, b.z}, s + len, 0}, {{b.x, top, b.z}, s + len, h},
                     {{a.x, top, a.z}, s, h}, normals[k]);
        s += len;
    }
    mesh.addQuad(material, {{r.x0, top, r.z0}, r.x0 / repeat, r.z0 / repeat}, {{r.x1, top, r.z0}, r.x1 / repeat, r.z0 / repeat},
                 {{r.x1, top, r.z1}, r.x1 / repeat, r.z1 / repeat}, {{r.x0, top, r.z1}, r.x0 / repeat, r.z1 / repeat},
                 {0, 1, 0});
}
