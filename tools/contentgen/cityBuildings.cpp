// The buildings: an unbroken row of facades along both sides of every street, of varied width,
// depth and height, with a neon sign or a roof box here and there, each in its district's
// character: towers and neon downtown, low brick houses in the old quarter, warehouses by the
// harbour, flats uptown and trees in the park. The harbour's water and cranes stand out from afar,
// and so does the downtown tower with its crown of signs.
#include "cityBridge.h"
#include "cityGeometry.h"

#include "cityMap.h"

#include <algorithm>
#include <cmath>

namespace {
const Vec2 towerSite{-165.0f, 240.0f};     // the tallest tower, in the middle of downtown
constexpr float quayZ = -341.0f;           // the harbour front's outer edge; water beyond it
constexpr float waterDrop = 2.5f;          // the water below the quay

// How a district builds along its streets: frontage and depth ranges (units), height as
// lowest + span * u^shape for a uniform u, facade styles and how often a building has a neon
// sign, a roof box or shop fronts.
struct DistrictLook {
    int frontMin, frontSpan, depthMin, depthSpan;
    float lowest, span, shape;
    int styles[2];
    float neon, roofBox, shops;
};

DistrictLook lookOf(District d) {
    switch (d) {
    case District::Downtown:
        return {14, 22, 16, 20, 22.0f, 58.0f, 0.9f, {1, 3}, 0.3f, 0.12f, 0.55f};
    case District::OldQuarter:
        return {8, 9, 12, 10, 10.0f, 10.0f, 1.5f, {4, 4}, 0.06f, 0.0f, 0.8f};
    case District::Harbour:
        return {30, 30, 22, 18, 10.0f, 8.0f, 1.0f, {5, 5}, 0.0f, 0.35f, 0.0f};
    case District::Uptown:
        return {12, 18, 14, 20, 16.0f, 30.0f, 1.2f, {0, 2}, 0.1f, 0.15f, 0.4f};
    case District::Park:
        break;
    }
    return {12, 14, 14, 20, 0.0f, 0.0f, 1.0f, {0, 0}, 0.0f, 0.0f, 0.0f};
}

// Occupancy of the city square: streets and buildings already placed, and everything outside.
struct Lots {
    Raster cells;
    bool taken(int i, int j) const { return !cells.inside(i, j) || cells.at(i, j) != 0; }
};

// The building rectangle of `front` units along the facade from `t` and `depth` units behind it.
Rect lotRect(const BoundarySegment& s, int t, int front, int depth) {
    const float len = std::fabs(s.b.x - s.a.x) + std::fabs(s.b.z - s.a.z);
    const float ux = (s.b.x - s.a.x) / len, uz = (s.b.z - s.a.z) / len;
    const float ax = s.a.x + ux * float(t), az = s.a.z + uz * float(t);
    const float bx = ax + ux * float(front) + s.outward.x * float(depth);
    const float bz = az + uz * float(front) + s.outward.z * float(depth);
    return {std::min(ax, bx), std::min(az, bz), std::max(ax, bx), std::max(az, bz)};
}

bool lotFree(const Lots& lots, const Rect& r) {
    for (int z = int(r.z0); z < int(r.z1); ++z)
        for (int x = int(r.x0); x < int(r.x1); ++x)
            if (lots.taken(x - lots.cells.minX, z - lots.cells.minZ))
                return false;
    return true;
}
}

namespace {
// Walls no camera in a street can see are left out: a wall against a neighbour at least as tall,
// and a wall of a low building (20 or less) that faces only the inside of its block, which the
// buildings in front hide. Towers keep theirs: they rise above the roofs around them.
void hideWalls(CityBase& city) {
    const Raster& road = city.road;
    std::vector<int> owner(size_t(road.width) * size_t(road.height), -1);
    for (size_t b = 0; b < city.buildings.size(); ++b) {
        const Rect& r = city.buildings[b].rect;
        for (int z = int(r.z0); z < int(r.z1); ++z)
            for (int x = int(r.x0); x < int(r.x1); ++x)
                if (road.inside(x - road.minX, z - road.minZ))
                    owner[size_t(z - road.minZ) * size_t(road.width) + size_t(x - road.minX)] = int(b);
    }
    for (size_t b = 0; b < city.buildings.size(); ++b) {
        Building& building = city.buildings[b];
        building.hidden = 0;
        if (building.park)
            continue;
        const Rect& r = building.rect;
        for (int k = 0; k < 4; ++k) {
            // The cells just outside wall k, one per unit along it.
            const bool alongX = k % 2 == 0;
            const int fixed = k == 0 ? int(r.z0) - 1 : (k == 1 ? int(r.x1) : (k == 2 ? int(r.z1) : int(r.x0) - 1));
            const int from = alongX ? int(r.x0) : int(r.z0), to = alongX ? int(r.x1) : int(r.z1);
            bool seen = false;
            for (int a = from; a < to && !seen; ++a) {
                const int i = (alongX ? a : fixed) - road.minX, j = (alongX ? fixed : a) - road.minZ;
                if (!road.inside(i, j)) {
                    seen = true;   // the edge of the city, seen from the streets along it
                    break;
                }
                if (road.at(i, j) != 0) {
                    seen = true;
                    break;
                }
                const int o = owner[size_t(j) * size_t(road.width) + size_t(i)];
                if (o < 0)
                    seen = building.height > 20.0f;
                else
                    seen = city.buildings[size_t(o)].park || city.buildings[size_t(o)].height < building.height;
            }
            if (!seen)
                building.hidden = uint8_t(building.hidden | (1 << k));
        }
    }
}
}

void buildCityBase(CityBase& city) {
    resetCityRaster(city.road);
    rasterStreets(city.road);
    Lots lots{city.road};
    // Nothing is built on the water.
    for (int j = 0; j < lots.cells.height; ++j)
        for (int i = 0; i < lots.cells.width; ++i)
            if (float(lots.cells.minZ + j) < quayZ)
                lots.cells.set(i, j, 3);
    // Nor in the canal, on the banks beside the bridge's ramps or on its parapets.
    for (const Rect& r : cityBridge().grounds())
        lots.cells.fill(r, 3);
    Raster none;
    const std::vector<BoundarySegment> facades = regionBoundary(city.road, none);
    Rng rng(0xC17E);
    city.buildings.clear();
    for (const BoundarySegment& s : facades) {
        const int len = int(std::lround(std::fabs(s.b.x - s.a.x) + std::fabs(s.b.z - s.a.z)));
        int t = 0;
        while (t < len) {
            if (!lotFree(lots, lotRect(s, t, 1, 1))) {
                ++t;
                continue;
            }
            const Rect probe = lotRect(s, t, 1, 1);
            const District district = districtAt((probe.x0 + probe.x1) / 2, (probe.z0 + probe.z1) / 2);
            const DistrictLook look = lookOf(district);
            int front = look.frontMin + rng.below(look.frontSpan);
            int runLeft = 1;
            while (t + runLeft < len && runLeft < front && lotFree(lots, lotRect(s, t + runLeft, 1, 1)))
                ++runLeft;
            front = std::min(front, runLeft);
            // Avoid slivers: a short remainder joins this building.
            if (len - (t + front) < 6 && t + front < len) {
                int extra = front;
                while (t + extra < len && lotFree(lots, lotRect(s, t + extra, 1, 1)))
                    ++extra;
                front = extra;
            }
            int depth = look.depthMin + rng.below(look.depthSpan);
            int fit = 0;
            while (fit < depth && lotFree(lots, lotRect(s, t, front, fit + 1)))
                ++fit;
            if (fit == 0) {
                ++t;
                continue;
            }
            Building b;
            b.rect = lotRect(s, t, front, fit);
            b.facadeNormal = s.outward;
            const float g[4] = {groundHeight(b.rect.x0, b.rect.z0), groundHeight(b.rect.x1, b.rect.z0),
                                groundHeight(b.rect.x1, b.rect.z1), groundHeight(b.rect.x0, b.rect.z1)};
            b.base = *std::min_element(g, g + 4) - 1.0f;
            b.ground = groundHeight((b.rect.x0 + b.rect.x1) / 2, (b.rect.z0 + b.rect.z1) / 2);
            const float u = float(rng.uniform());
            b.height = std::clamp(look.lowest + look.span * std::pow(u, look.shape), 10.0f, 80.0f);
            b.style = look.styles[rng.below(2)];
            const float p = float(rng.uniform());
            b.prop = p < look.neon ? 1 : (p < look.neon + look.roofBox ? 2 : 0);
            b.shops = rng.uniform() < double(look.shops);
            b.park = district == District::Park;
            city.buildings.push_back(b);
            lots.cells.fill(b.rect, 2);
            t += front;
        }
    }
    // The landmark tower: the downtown building nearest the site, raised to the full 80 and
    // crowned with signs on all four sides.
    Building* tower = nullptr;
    float nearest = 1e9f;
    for (Building& b : city.buildings) {
        const float dx = (b.rect.x0 + b.rect.x1) / 2 - towerSite.x, dz = (b.rect.z0 + b.rect.z1) / 2 - towerSite.z;
        const float d = dx * dx + dz * dz;
        if (!b.park && std::min(b.rect.x1 - b.rect.x0, b.rect.z1 - b.rect.z0) >= 14.0f && d < nearest) {
            nearest = d;
            tower = &b;
        }
    }
    if (tower) {
        tower->height = 80.0f;
        tower->prop = 3;
        tower->style = 1;
    }
    hideWalls(city);
}

namespace {
Vec2 rectCentre(const Rect& r) { return {(r.x0 + r.x1) / 2, (r.z0 + r.z1) / 2}; }

// A dark conifer: a four-sided pyramid without a base (4 triangles).
void addTree(CityMesh& visual, const CityMaterials& materials, Vec2 p, float ground, float size, float height) {
    const float tiers[1][3] = {{ground + 1.0f, ground + height, size}};
    for (const auto& tier : tiers) {
        const float y0 = tier[0], y1 = tier[1], r = tier[2];
        const Vec2 c[4] = {{p.x - r, p.z - r}, {p.x + r, p.z - r}, {p.x + r, p.z + r}, {p.x - r, p.z + r}};
        for (int k = 0; k < 4; ++k) {
            const Vec2 a = c[k], b = c[(k + 1) % 4];
            const float nx = (a.z - b.z), nz = (b.x - a.x);   // outward for this winding
            const float nl = std::hypot(nx, nz);
            visual.addTriangle(materials.leaves, {{a.x, y0, a.z}, 0, 0}, {{b.x, y0, b.z}, 1, 0}, {{p.x, y1, p.z}, 0.5f, 1},
                               {-nx / nl * 0.8f, 0.6f, -nz / nl * 0.8f});
        }
    }
}

// A lot of the park: grass over the lot, a clipped hedge along the street (where the circuit's
// wall stands) and trees, one every 11 units along the street and a row further in.
void addParkLot(CityMesh& visual, const CityMaterials& materials, const Building& b, Rng& rng) {
    const Rect& r = b.rect;
    const float g = b.ground;
    visual.addQuad(materials.grass, {{r.x0, groundHeight(r.x0, r.z0) + 0.05f, r.z0}, r.x0 / 8, r.z0 / 8},
                   {{r.x1, groundHeight(r.x1, r.z0) + 0.05f, r.z0}, r.x1 / 8, r.z0 / 8},
                   {{r.x1, groundHeight(r.x1, r.z1) + 0.05f, r.z1}, r.x1 / 8, r.z1 / 8},
                   {{r.x0, groundHeight(r.x0, r.z1) + 0.05f, r.z1}, r.x0 / 8, r.z1 / 8}, {0, 1, 0});
    const Vec2 n = b.facadeNormal;   // from the street into the lot
    const bool alongX = n.x == 0;
    const float front = n.x > 0 ? r.x0 : (n.x < 0 ? r.x1 : (n.z > 0 ? r.z0 : r.z1));
    const float depth = alongX ? r.z1 - r.z0 : r.x1 - r.x0;
    const float lo = alongX ? r.x0 : r.z0, hi = alongX ? r.x1 : r.z1;
    auto rectAt = [&](float a0, float a1, float d0, float d1) {
        const float f0 = front + (alongX ? n.z : n.x) * d0, f1 = front + (alongX ? n.z : n.x) * d1;
        return alongX ? Rect{a0, std::min(f0, f1), a1, std::max(f0, f1)} : Rect{std::min(f0, f1), a0, std::max(f0, f1), a1};
    };
    // The hedge: its face to the street and its top (nothing else of it can be seen).
    const float f0 = front, f1 = front + (alongX ? n.z : n.x) * 1.4f;
    auto at = [&](float a, float d, float y) {
        return alongX ? MeshCorner{{a, y, d}, a / 3.0f, y / 3.0f} : MeshCorner{{d, y, a}, a / 3.0f, y / 3.0f};
    };
    const float top = g + 1.3f, bottom = g - 0.5f;
    // Counter-clockwise seen from the street: the winding flips with the side the lot lies on.
    const bool flip = (alongX ? n.z : -n.x) < 0;
    const float l0 = flip ? hi : lo, l1 = flip ? lo : hi;
    visual.addQuad(materials.leaves, at(l0, f0, bottom), at(l1, f0, bottom), at(l1, f0, top), at(l0, f0, top),
                   {alongX ? 0.0f : -n.x, 0, alongX ? -n.z : 0.0f});
    visual.addQuad(materials.leaves, at(l0, f0, top), at(l1, f0, top), at(l1, f1, top), at(l0, f1, top), {0, 1, 0});
    for (float a = lo + 6.0f; a + 4.0f < hi; a += 16.0f) {
        const float in = 5.0f + float(rng.range(0.0, std::max(0.0, double(depth) - 9.0)));
        const float size = 2.4f + float(rng.range(0.0, 1.2));
        const float height = 8.0f + float(rng.range(0.0, 4.0));
        const Vec2 p = rectCentre(rectAt(a, a, in, in));
        addTree(visual, materials, p, g, size, height);
    }
}
}

void addLandmarks(CityMesh& visual, const CityMaterials& materials) {
    // The water: south of the quay to the edge of the city, in tiles of 128 so that it is culled
    // like the rest of the city.
    const float y = groundHeight(-250.0f, quayZ) - waterDrop;
    for (float x = cityMinX; x < cityMaxX; x += 128.0f) {
        const float x1 = std::min(x + 128.0f, cityMaxX);
        visual.addQuad(materials.water, {{x, y, cityMinZ}, x / 32, cityMinZ / 32}, {{x1, y, cityMinZ}, x1 / 32, cityMinZ / 32},
                       {{x1, y, quayZ}, x1 / 32, quayZ / 32}, {{x, y, quayZ}, x / 32, quayZ / 32}, {0, 1, 0});
    }
    // The quay's edge: a concrete kerb along the harbour front, its face down to the water.
    for (float x = cityMinX; x < cityMaxX; x += 32.0f) {
        const float x1 = std::min(x + 32.0f, cityMaxX);
        const float g0 = groundHeight(x, quayZ), g1 = groundHeight(x1, quayZ);
        visual.addQuad(materials.barrier, {{x, y, quayZ}, 0, 0.5f}, {{x1, y, quayZ}, 8, 0.5f}, {{x1, g1 + 0.6f, quayZ}, 8, 0.6f},
                       {{x, g0 + 0.6f, quayZ}, 0, 0.6f}, {0, 0, -1});
    }
    // Cranes along the quay: a tall tower on four legs over the water's edge and a long jib over
    // the road, with a warning light at the tip.
    for (float x = -690.0f; x < 200.0f; x += 150.0f) {
        const float z = quayZ - 10.0f, g = groundHeight(x, quayZ);
        const float top = g + 48.0f;
        addBox(visual, materials.metal, {x - 1.5f, z - 1.5f, x + 1.5f, z + 1.5f}, y, top, 4.0f);
        addBox(visual, materials.metal, {x - 3.0f, z - 3.0f, x + 3.0f, z + 3.0f}, top, top + 4.0f, 4.0f);
        addBox(visual, materials.metal, {x - 1.0f, z - 16.0f, x + 1.0f, z + 44.0f}, top + 4.0f, top + 6.0f, 4.0f);
        addBox(visual, materials.sign[0], {x - 0.8f, z + 42.0f, x + 0.8f, z + 44.0f}, top + 6.0f, top + 7.5f, 2.0f);
    }
}

void addBuildings(CityMesh& visual, const CityMaterials& materials, const std::vector<Building>& buildings) {
    Rng rng(0xB0F);
    for (const Building& b : buildings) {
        if (b.park) {
            addParkLot(visual, materials, b, rng);
            continue;
        }
        const float top = b.ground + b.height;
        // Walls: texture rows start at street level so the windows sit on the storeys.
        const Vec2 c[4] = {{b.rect.x0, b.rect.z0}, {b.rect.x1, b.rect.z0}, {b.rect.x1, b.rect.z1}, {b.rect.x0, b.rect.z1}};
        const Vec3 normals[4] = {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}};
        // Start each building at a different window of its texture, so neighbours of the same
        // style do not repeat one pattern of lit windows.
        float s = float(rng.below(8)) * 0.125f;
        const float lift = float(rng.below(8)) * 0.125f;
        const float t0 = (b.base - b.ground) / facadeRepeat + lift, t1 = b.height / facadeRepeat + lift;
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = c[k], q = c[(k + 1) % 4];
            const float len = (std::fabs(q.x - p.x) + std::fabs(q.z - p.z)) / facadeRepeat;
            if ((b.hidden & (1 << k)) == 0)
                visual.addQuad(materials.facade[b.style], {{p.x, b.base, p.z}, s, t0}, {{q.x, b.base, q.z}, s + len, t0},
                               {{q.x, top, q.z}, s + len, t1}, {{p.x, top, p.z}, s, t1}, normals[k]);
            s += len;
        }
        if (b.shops) {
            // Shop fronts at street level, just in front of the facade that faces the street.
            const Vec2 n = b.facadeNormal;
            const float fx = n.x != 0 ? (n.x > 0 ? b.rect.x0 : b.rect.x1) - n.x * 0.05f : 0;
            const float fz = n.z != 0 ? (n.z > 0 ? b.rect.z0 : b.rect.z1) - n.z * 0.05f : 0;
            const Vec2 p = n.x != 0 ? Vec2{fx, b.rect.z0} : Vec2{b.rect.x0, fz};
            const Vec2 q = n.x != 0 ? Vec2{fx, b.rect.z1} : Vec2{b.rect.x1, fz};
            const float along = (std::fabs(q.x - p.x) + std::fabs(q.z - p.z)) / 16.0f;
            const float s0 = float(rng.below(4)) * 0.25f;
            visual.addQuad(materials.shopFront, {{p.x, b.base, p.z}, s0, (b.base - b.ground) / 4.0f},
                           {{q.x, b.base, q.z}, s0 + along, (b.base - b.ground) / 4.0f},
                           {{q.x, b.ground + 4.0f, q.z}, s0 + along, 1.0f}, {{p.x, b.ground + 4.0f, p.z}, s0, 1.0f},
                           {-n.x, 0, -n.z});
        }
        // No roof: from the streets, 3.4 above the road, no roof of 10 or more can be seen.
        const float w = b.rect.x1 - b.rect.x0, d = b.rect.z1 - b.rect.z0;
        if (b.prop == 1 && std::min(w, d) > 8) {
            // A neon sign on the roof edge over the street, facing it.
            const Vec2 n = b.facadeNormal;
            const float along = n.x != 0 ? d : w;
            const float signWidth = std::min(along * 0.7f, 18.0f), signHeight = signWidth * 0.45f;
            const float cx = (b.rect.x0 + b.rect.x1) / 2, cz = (b.rect.z0 + b.rect.z1) / 2;
            const float fx = n.x != 0 ? (n.x > 0 ? b.rect.x0 : b.rect.x1) + n.x * 1.5f : cx;
            const float fz = n.z != 0 ? (n.z > 0 ? b.rect.z0 : b.rect.z1) + n.z * 1.5f : cz;
            const float ux = -n.z * signWidth / 2, uz = n.x * signWidth / 2;
            const int m = materials.sign[rng.below(2)];
            visual.addQuad(m, {{fx - ux, top + 0.5f, fz - uz}, 0, 0}, {{fx + ux, top + 0.5f, fz + uz}, 1, 0},
                           {{fx + ux, top + 0.5f + signHeight, fz + uz}, 1, 1},
                           {{fx - ux, top + 0.5f + signHeight, fz - uz}, 0, 1}, {-n.x, 0, -n.z});
        } else if (b.prop == 3) {
            // The tower's crown: a band of signs round the top, seen from every side of the city.
            const float y0 = top + 1.0f, y1 = top + 9.0f;
            const float x0 = b.rect.x0 - 0.5f, x1 = b.rect.x1 + 0.5f, z0 = b.rect.z0 - 0.5f, z1 = b.rect.z1 + 0.5f;
            const Vec2 ring[4] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
            for (int k = 0; k < 4; ++k) {
                const Vec2 p = ring[k], q = ring[(k + 1) % 4];
                visual.addQuad(materials.sign[k % 2], {{p.x, y0, p.z}, 0, 0}, {{q.x, y0, q.z}, 2, 0}, {{q.x, y1, q.z}, 2, 1},
                               {{p.x, y1, p.z}, 0, 1}, normals[k]);
            }
            const float cx = (b.rect.x0 + b.rect.x1) / 2, cz = (b.rect.z0 + b.rect.z1) / 2;
            addBox(visual, materials.lampPost, {cx - 0.6f, cz - 0.6f, cx + 0.6f, cz + 0.6f}, top, top + 22.0f, 4.0f);
            addBox(visual, materials.sign[0], {cx - 1.2f, cz - 1.2f, cx + 1.2f, cz + 1.2f}, top + 22.0f, top + 24.0f, 2.4f);
        } else if (b.prop == 2 && std::min(w, d) > 8) {
            const float cx = (b.rect.x0 + b.rect.x1) / 2 + float(rng.range(-1.5, 1.5));
            const float cz = (b.rect.z0 + b.rect.z1) / 2 + float(rng.range(-1.5, 1.5));
            addBox(visual, materials.metal, {cx - 2.5f, cz - 1.8f, cx + 2.5f, cz + 1.8f}, top, top + 2.5f, 4.0f);
        }
    }
}
