// The buildings: an unbroken row of facades along both sides of every street, of varied width,
// depth and height, with a neon sign or a roof box here and there.
#include "cityGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
const Vec2 downtown{-250.0f, 150.0f};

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

void buildCityBase(CityBase& city) {
    resetCityRaster(city.road);
    rasterStreets(city.road);
    Lots lots{city.road};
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
            int front = 12 + rng.below(24);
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
            int depth = 14 + rng.below(22);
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
            // Towers gather downtown, round the middle of the city; low blocks towards its edges.
            const float dx = (b.rect.x0 + b.rect.x1) / 2 - downtown.x, dz = (b.rect.z0 + b.rect.z1) / 2 - downtown.z;
            const float closeness = std::exp(-(dx * dx + dz * dz) / (2.0f * 260.0f * 260.0f));
            const float u = float(rng.uniform());
            b.height = 10.0f + 70.0f * std::pow(u, 2.8f - 1.8f * closeness);
            b.style = rng.below(4);
            const float p = float(rng.uniform());
            b.prop = p < 0.1f ? 1 : (p < 0.25f ? 2 : 0);
            b.shops = rng.uniform() < 0.55;
            city.buildings.push_back(b);
            lots.cells.fill(b.rect, 2);
            t += front;
        }
    }
}

void addBuildings(CityMesh& visual, const CityMaterials& materials, const std::vector<Building>& buildings) {
    Rng rng(0xB0F);
    for (const Building& b : buildings) {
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
        visual.addQuad(materials.roof, {{b.rect.x0, top, b.rect.z0}, b.rect.x0 / 16, b.rect.z0 / 16},
                       {{b.rect.x1, top, b.rect.z0}, b.rect.x1 / 16, b.rect.z0 / 16},
                       {{b.rect.x1, top, b.rect.z1}, b.rect.x1 / 16, b.rect.z1 / 16},
                       {{b.rect.x0, top, b.rect.z1}, b.rect.x0 / 16, b.rect.z1 / 16}, {0, 1, 0});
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
        } else if (b.prop == 2 && std::min(w, d) > 8) {
            const float cx = (b.rect.x0 + b.rect.x1) / 2 + float(rng.range(-1.5, 1.5));
            const float cz = (b.rect.z0 + b.rect.z1) / 2 + float(rng.range(-1.5, 1.5));
            addBox(visual, materials.metal, {cx - 2.5f, cz - 1.8f, cx + 2.5f, cz + 1.8f}, top, top + 2.5f, 4.0f);
        }
    }
}
