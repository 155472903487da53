// The landmark on every roundabout's island: grass inside the island's barrier and an obelisk on
// a plinth, with a neon band and a glowing tip that mark the square from across the city.
#include "cityGeometry.h"

#include <cmath>

namespace {
constexpr float grassLift = 0.35f;     // the island's grass above the road, behind its kerb
constexpr float plinthHalf = 4.5f, plinthHeight = 2.5f;
constexpr float shaftFoot = 2.6f, shaftTop = 1.6f, shaftHeight = 38.0f;   // half widths, height over the road
constexpr float tipHeight = 4.0f;      // of the glowing pyramid on top

MeshCorner at(float x, float y, float z, float s, float t) { return {{x, y, z}, s, t}; }
}

void addPlazaLandmarks(CityMesh& visual, const CityMaterials& materials) {
    for (const Plaza& plaza : cityPlazas()) {
        const Vec2 c = plaza.centre;
        const float g = groundHeight(c.x, c.z);
        // Grass: a fan inside the barrier's concrete block (0.8 deep), counter-clockwise from above.
        constexpr int fan = 24;
        const float r = islandRadius - 0.8f;
        for (int k = 0; k < fan; ++k) {
            const float a0 = 6.2831853f * float(k) / float(fan), a1 = 6.2831853f * float(k + 1) / float(fan);
            const float x0 = c.x + r * std::cos(a0), z0 = c.z + r * std::sin(a0);
            const float x1 = c.x + r * std::cos(a1), z1 = c.z + r * std::sin(a1);
            visual.addTriangle(materials.grass, at(c.x, g + grassLift, c.z, c.x / 8, c.z / 8),
                               at(x1, groundHeight(x1, z1) + grassLift, z1, x1 / 8, z1 / 8),
                               at(x0, groundHeight(x0, z0) + grassLift, z0, x0 / 8, z0 / 8), {0, 1, 0});
        }
        addBox(visual, materials.pavement, {c.x - plinthHalf, c.z - plinthHalf, c.x + plinthHalf, c.z + plinthHalf},
               g - 0.2f, g + plinthHeight, 4.0f);
        // The shaft narrows from the plinth to the tip: four faces of stone.
        const float y0 = g + plinthHeight, y1 = g + shaftHeight;
        const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            const int m = (k + 1) % 4;
            const Vec3 normal{sx[k] == sx[m] ? sx[k] : 0.0f, 0.05f, sz[k] == sz[m] ? sz[k] : 0.0f};
            visual.addQuad(materials.pavement, at(c.x + sx[k] * shaftFoot, y0, c.z + sz[k] * shaftFoot, 0, 0),
                           at(c.x + sx[m] * shaftFoot, y0, c.z + sz[m] * shaftFoot, 1.3f, 0),
                           at(c.x + sx[m] * shaftTop, y1, c.z + sz[m] * shaftTop, 1.0f, 9.0f),
                           at(c.x + sx[k] * shaftTop, y1, c.z + sz[k] * shaftTop, 0.3f, 9.0f), normal);
            // A strip of lit glass up each edge of the face, so that the shaft's outline shows
            // from down the streets at night, not only its bands.
            const Vec3 off{normal.x * 0.05f, 0, normal.z * 0.05f};
            auto corner = [&](int i, float half, float y) {
                return Vec3{c.x + sx[i] * half + off.x, y, c.z + sz[i] * half + off.z};
            };
            auto toward = [&](Vec3 a, Vec3 b, float by) {
                const float len = std::hypot(b.x - a.x, b.z - a.z);
                return Vec3{a.x + (b.x - a.x) * by / len, a.y, a.z + (b.z - a.z) * by / len};
            };
            constexpr float stripWidth = 0.35f;
            const Vec3 kFoot = corner(k, shaftFoot, y0), mFoot = corner(m, shaftFoot, y0);
            const Vec3 kTop = corner(k, shaftTop, y1), mTop = corner(m, shaftTop, y1);
            visual.addQuad(materials.lampHead, {kFoot, 0, 0}, {toward(kFoot, mFoot, stripWidth), 1, 0},
                           {toward(kTop, mTop, stripWidth), 1, 1}, {kTop, 0, 1}, normal);
            visual.addQuad(materials.lampHead, {toward(mFoot, kFoot, stripWidth), 0, 0}, {mFoot, 1, 0}, {mTop, 1, 1},
                           {toward(mTop, kTop, stripWidth), 0, 1}, normal);
            // The tip glows like a lamp head: a pyramid of the lamps' lit glass.
            visual.addTriangle(materials.lampHead, at(c.x + sx[k] * shaftTop, y1, c.z + sz[k] * shaftTop, 0, 0),
                               at(c.x + sx[m] * shaftTop, y1, c.z + sz[m] * shaftTop, 1, 0),
                               at(c.x, y1 + tipHeight, c.z, 0.5f, 1), normal);
        }
        // Two neon bands round the shaft, the upper one high enough to be seen over the roofs
        // nearby: pink like the cranes' lights, and the downtown signs' second colour below.
        auto bandAt = [&](int sign, float bottom, float top) {
            const float f = (bottom - y0) / (y1 - y0);
            const float half = shaftFoot + (shaftTop - shaftFoot) * f + 0.15f;
            addBox(visual, materials.sign[sign], {c.x - half, c.z - half, c.x + half, c.z + half}, bottom, top, 2.0f,
                   false);
        };
        bandAt(0, y1 - 10.0f, y1 - 7.0f);
        bandAt(1, y0 + 6.0f, y0 + 7.5f);
    }
}
