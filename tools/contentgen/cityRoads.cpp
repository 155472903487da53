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

bool cellSet(const Raster& raster, float x, float z) {
    return raster.at(int(std::floor(x)) - raster.minX, int(std::floor(z)) - raster.minZ) != 0;
}
}

void addRoadSurface(CityMesh& visual, const CityMaterials& materials, const Raster& road,
                    const std::vector<Rect>& unmarked) {
    const std::vector<Rect> rects = streetCorridors();
    const std::vector<Street>& streets = cityStreets();
    const std::vector<Rect>& corners = cityCorners();
    constexpr float segment = 10.0f;
    // Each street is drawn as three strips along it (pavement, the asphalt between, pavement), cut where other streets and cut corners meet it and at most every 10 units.
    // Rows draw the junctions; columns leave them out. A pavement piece with road beyond its
    // outer edge (the mouth of a side street) is asphalt, and so is the middle of a junction.
    for (size_t k = 0; k < streets.size(); ++k) {
        const bool row = streets[k].z0 == streets[k].z1;
        const Rect& r = rects[k];
        const float a0 = row ? r.x0 : r.z0, a1 = row ? r.x1 : r.z1, c0 = row ? r.z0 : r.x0, c1 = row ? r.z1 : r.x1;
        const float centre = (c0 + c1) / 2;
        // The lane texture spans the asphalt between the pavements: 18 units on a street, 12 in a lane.
        const float asphaltHalf = (c1 - c0) / 2 - pavementWidth;
        std::vector<float> cuts{a0, a1};
        auto addCuts = [&](const Rect& o) {
            const float oa0 = row ? o.x0 : o.z0, oa1 = row ? o.x1 : o.z1, oc0 = row ? o.z0 : o.x0, oc1 = row ? o.z1 : o.x1;
            if (oc0 > c1 || oc1 < c0 || oa1 < a0 || oa0 > a1)
                return;
            for (float a : {oa0, oa1})
                if (a > a0 && a < a1)
                    cuts.push_back(a);
        };
        for (size_t o = 0; o < rects.size(); ++o)
            if (o != k)
                addCuts(rects[o]);
        for (const Rect& o : corners)
            addCuts(o);
        for (const Rect& o : unmarked)
            addCuts(o);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        auto inCrossing = [&](float a) {
            // A roundabout's square is plain asphalt, with no lane markings across its ring.
            for (const Plaza& plaza : cityPlazas())
                if (plaza.square().contains(row ? a : centre, row ? centre : a))
                    return true;
            for (size_t o = 0; o < rects.size(); ++o) {
                const bool otherRow = streets[o].z0 == streets[o].z1;
                if (o != k && otherRow != row && (row ? rects[o].contains(a, centre) : rects[o].contains(centre, a)))
                    return true;
            }
            return false;
        };
        auto inRow = [&](float a) {
            for (size_t o = 0; o < rects.size(); ++o)
                if (streets[o].z0 == streets[o].z1 && rects[o].contains(centre, a))
                    return true;
            return false;
        };
        auto point = [&](float a, float c) { return row ? Vec2{a, c} : Vec2{c, a}; };
        const float strips[4] = {c0, c0 + pavementWidth, c1 - pavementWidth, c1};
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const float mid = (cuts[i] + cuts[i + 1]) / 2;
            if (!row && inRow(mid))
                continue;
            const bool junction = inCrossing(mid);
            const int pieces = std::max(1, int(std::ceil((cuts[i + 1] - cuts[i]) / segment - 1e-4f)));
            for (int strip = 0; strip < 3; ++strip) {
                // No lane markings where the circuit's corner leads off the straight.
                bool plain = junction;
                for (const Rect& o : unmarked) {
                    const Vec2 p = point(mid, centre);
                    plain = plain || o.contains(p.x, p.z);
                }
                int material = plain ? materials.asphalt : materials.roadLines;
                if (strip != 1) {
                    // One unit beyond the pavement's outer edge: road there is a mouth.
                    const float beyond = strip == 0 ? c0 - 1.0f : c1 + 1.0f;
                    const Vec2 p = point(mid, beyond);
                    material = cellSet(road, p.x, p.z) ? materials.asphalt : materials.pavement;
                }
                for (int m = 0; m < pieces; ++m) {
                    const float q0 = cuts[i] + (cuts[i + 1] - cuts[i]) * float(m) / float(pieces);
                    const float q1 = cuts[i] + (cuts[i + 1] - cuts[i]) * float(m + 1) / float(pieces);
                    auto c = [&](float a, float across) {
                        const Vec2 p = point(a, across);
                        if (material == materials.pavement)
                            return corner(p.x, p.z, p.x / 4.0f, p.z / 4.0f);
                        if (material == materials.asphalt)
                            return corner(p.x, p.z, p.x / roadRepeat, p.z / roadRepeat);
                        return corner(p.x, p.z, a / roadRepeat, (across - (centre - asphaltHalf)) / (2 * asphaltHalf));
                    };
                    const float s0 = strips[strip], s1 = strips[strip + 1];
                    // Counter-clockwise seen from above in x, z whichever way the street runs.
                    if (row)
                        visual.addQuad(material, c(q0, s0), c(q1, s0), c(q1, s1), c(q0, s1), {0, 1, 0});
                    else
                        visual.addQuad(material, c(q0, s0), c(q0, s1), c(q1, s1), c(q1, s0), {0, 1, 0});
                }
            }
        }
    }
    // The cut corners of blocks: plain asphalt.
    for (const Rect& r : corners) {
        const int nx = std::max(1, int(std::ceil((r.x1 - r.x0) / segment - 1e-4f)));
        const int nz = std::max(1, int(std::ceil((r.z1 - r.z0) / segment - 1e-4f)));
        for (int b = 0; b < nz; ++b)
            for (int a = 0; a < nx; ++a) {
                const float x0 = r.x0 + (r.x1 - r.x0) * float(a) / float(nx), x1 = r.x0 + (r.x1 - r.x0) * float(a + 1) / float(nx);
                const float z0 = r.z0 + (r.z1 - r.z0) * float(b) / float(nz), z1 = r.z0 + (r.z1 - r.z0) * float(b + 1) / float(nz);
                auto c = [&](float x, float z) { return corner(x, z, x / roadRepeat, z / roadRepeat); };
                visual.addQuad(materials.asphalt, c(x0, z0), c(x1, z0), c(x1, z1), c(x0, z1), {0, 1, 0});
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
        // The outer barrier faces the centre, the inner one faces away from it.
        for (const auto* arc : {&bend.barrier, &bend.inner}) {
            const float away = arc == &bend.barrier ? 1.0f : -1.0f;
            float u = 0.0f;
            for (size_t k = 0; k + 1 < arc->size(); ++k) {
                const Vec2 a = (*arc)[k], b = (*arc)[k + 1];
                // Outward, off the road: at the middle of the piece, from the centre or towards it.
                const Vec2 off = bend.outward((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f);
                const Vec2 outward{away * off.x, away * off.z};
                addCollisionWall(collision, barrierMaterial, a, b, {-outward.x, 0, -outward.z}, barrierAbove);
                addBarrierLook(visual, materials, a, b, outward, u);
                u += std::hypot(b.x - a.x, b.z - a.z) / 4.0f;
            }
        }
    }
}

void addIslandBarriers(CityMesh& collision, int barrierMaterial, CityMesh& visual, const CityMaterials& materials,
                       const std::vector<Plaza>& plazas) {
    for (const Plaza& plaza : plazas) {
        float u = 0.0f;
        for (size_t k = 0; k + 1 < plaza.island.size(); ++k) {
            const Vec2 a = plaza.island[k], b = plaza.island[k + 1];
            // Off the road is towards the island's middle.
            const float mx = (a.x + b.x) * 0.5f - plaza.centre.x, mz = (a.z + b.z) * 0.5f - plaza.centre.z;
            const float ml = std::hypot(mx, mz);
            const Vec2 outward{-mx / ml, -mz / ml};
            addCollisionWall(collision, barrierMaterial, a, b, {-outward.x, 0, -outward.z}, barrierAbove);
            addBarrierLook(visual, materials, a, b, outward, u);
            u += std::hypot(b.x - a.x, b.z - a.z) / 4.0f;
        }
    }
}

namespace {
// The lane markings of a diagonal corner: the 18 units of asphalt between the pavements along
// the diagonal, the ends mitred on the bisectors of its two kinks so that they meet the
// markings of the road in and the road out. Cut into pieces of at most 10 units along it.
void addDiagonalMarkings(CityMesh& visual, const CityMaterials& materials, const Bend& bend, float lift) {
    constexpr float root2 = 1.41421356f;
    // The corner's radius from its inner barrier's reach, (r - roadHalfWidth) / sqrt 2.
    const float e = diagonalSetBack(bend.innerRadius * root2 + roadHalfWidth);
    auto axes = [&](float along, float across) {
        return Vec2{bend.corner.x + bend.in.x * along + bend.out.x * across,
                    bend.corner.z + bend.in.z * along + bend.out.z * across};
    };
    // At offset o towards the outside, the road in's line across = -o meets the diagonal's
    // parallel at along = -e + o (sqrt 2 - 1), the road out's along = o at across = e + o (1 - sqrt 2).
    const Vec2 outer0 = axes(-e + 9.0f * (root2 - 1.0f), -9.0f), outer1 = axes(9.0f, e + 9.0f * (1.0f - root2));
    const Vec2 inner0 = axes(-e - 9.0f * (root2 - 1.0f), 9.0f), inner1 = axes(-9.0f, e - 9.0f * (1.0f - root2));
    const Vec2 start = axes(-e, 0.0f);
    const Vec2 dir{(bend.in.x + bend.out.x) / root2, (bend.in.z + bend.out.z) / root2};
    const int pieces = std::max(2, int(std::ceil(e * root2 / 10.0f - 1e-4f)));
    auto at = [&](Vec2 a, Vec2 b, int k, float t) {
        const float f = float(k) / float(pieces);
        const float x = a.x + (b.x - a.x) * f, z = a.z + (b.z - a.z) * f;
        // Along the diagonal from the start of its middle: an affine mapping, so no warp.
        const float s = ((x - start.x) * dir.x + (z - start.z) * dir.z) / roadRepeat;
        return MeshCorner{{x, groundHeight(x, z) + lift, z}, s, t};
    };
    // Counter-clockwise seen from above whichever way the corner turns.
    const bool left = bend.in.x * bend.out.z - bend.in.z * bend.out.x > 0;
    for (int k = 0; k < pieces; ++k) {
        if (left)
            visual.addQuad(materials.roadLines, at(outer0, outer1, k, 1), at(outer0, outer1, k + 1, 1),
                           at(inner0, inner1, k + 1, 0), at(inner0, inner1, k, 0), {0, 1, 0});
        else
            visual.addQuad(materials.roadLines, at(inner0, inner1, k, 0), at(inner0, inner1, k + 1, 0),
                           at(outer0, outer1, k + 1, 1), at(outer0, outer1, k, 1), {0, 1, 0});
    }
}
}

void addCurveMarkings(CityMesh& visual, const CityMaterials& materials, const std::vector<Bend>& bends) {
    // A hair above the asphalt of the junction and the cut corner, so that the depth test keeps it.
    constexpr float lift = 0.03f;
    for (const Bend& bend : bends) {
        if (bend.innerRadius <= 0)
            continue;
        if (bend.diagonal) {
            addDiagonalMarkings(visual, materials, bend, lift);
            continue;
        }
        const float middle = bend.radius - roadHalfWidth;
        const float r0 = middle - 9.0f, r1 = middle + 9.0f;   // the asphalt between the pavements
        const Vec2 a = bend.barrier.front(), b = bend.barrier.back();
        const Vec2 da{(a.x - bend.centre.x) / bend.radius, (a.z - bend.centre.z) / bend.radius};
        const Vec2 db{(b.x - bend.centre.x) / bend.radius, (b.z - bend.centre.z) / bend.radius};
        const float length = middle * 1.5707963f;
        const int pieces = std::max(4, int(std::ceil(length / 5.0f)));
        auto at = [&](int k, float r, float t) {
            const float angle = 1.5707963f * float(k) / float(pieces);
            const float x = bend.centre.x + (da.x * std::cos(angle) + db.x * std::sin(angle)) * r;
            const float z = bend.centre.z + (da.z * std::cos(angle) + db.z * std::sin(angle)) * r;
            return MeshCorner{{x, groundHeight(x, z) + lift, z}, length * float(k) / float(pieces) / roadRepeat, t};
        };
        // Wound like the flat road: counter-clockwise seen from above whichever way the curve turns.
        const float turn = da.x * db.z - da.z * db.x;
        for (int k = 0; k < pieces; ++k) {
            if (turn > 0)
                visual.addQuad(materials.roadLines, at(k, r1, 1), at(k + 1, r1, 1), at(k + 1, r0, 0), at(k, r0, 0), {0, 1, 0});
            else
                visual.addQuad(materials.roadLines, at(k, r0, 0), at(k + 1, r0, 0), at(k + 1, r1, 1), at(k, r1, 1), {0, 1, 0});
        }
    }
}

void addBox(CityMesh& mesh, int material, const Rect& r, float bottom, float top, float repeat, bool lid) {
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
    if (!lid)
        return;
    mesh.addQuad(material, {{r.x0, top, r.z0}, r.x0 / repeat, r.z0 / repeat}, {{r.x1, top, r.z0}, r.x1 / repeat, r.z0 / repeat},
                 {{r.x1, top, r.z1}, r.x1 / repeat, r.z1 / repeat}, {{r.x0, top, r.z1}, r.x0 / repeat, r.z1 / repeat},
                 {0, 1, 0});
}
