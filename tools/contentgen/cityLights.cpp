// Street lamps along a circuit: the visible posts and the light model with one emissive triangle
// per lamp head, which the game turns into its street-light table.
#include "cityGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float headHeight = 7.0f;       // lamp head above the road
constexpr float postInset = 0.5f;        // post foot from the wall
constexpr float armReach = 2.6f;         // head from the post, over the road
const float sodium[3] = {1.0f, 0.55f, 0.18f};
const float coolWhite[3] = {0.72f, 0.82f, 1.0f};
}

namespace {
bool inPocket(const Circuit& circuit, float x, float z) {
    for (const Bend& bend : circuit.bends)
        if (bend.behind(x, z))
            return true;
    for (const Plaza& plaza : circuit.plazas)
        if (plaza.behind(x, z))
            return true;
    return false;
}
}

std::vector<Lamp> placeLamps(const std::vector<BoundarySegment>& boundary, const Circuit& circuit, float spacing) {
    std::vector<Lamp> lamps;
    // Along the outer barrier of every wide corner, lamps follow the curve or the diagonal: their
    // posts stand just behind it, their heads reach over the road towards the centre.
    for (const Bend& bend : circuit.bends) {
        if (bend.innerRadius <= 0)
            continue;
        if (bend.diagonal) {
            // Along the straight barrier, the heads reach over the road along its normal.
            const Vec2 a = bend.barrier.front(), b = bend.barrier.back();
            const Vec2 out = bend.outward(a.x, a.z);
            const int count = std::max(1, int(std::floor(std::hypot(b.x - a.x, b.z - a.z) / spacing)));
            for (int k = 0; k < count; ++k) {
                const float t = (float(k) + 0.5f) / float(count);
                const Vec2 p{a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
                Lamp lamp;
                lamp.inward = {-out.x, -out.z};
                lamp.foot = {p.x + out.x * 1.2f, 0, p.z + out.z * 1.2f};
                lamp.foot.y = groundHeight(lamp.foot.x, lamp.foot.z);
                lamp.head = {p.x - out.x * armReach, 0, p.z - out.z * armReach};
                lamp.head.y = groundHeight(lamp.head.x, lamp.head.z) + headHeight;
                lamp.white = true;
                lamps.push_back(lamp);
            }
            continue;
        }
        const float arc = bend.radius * 1.5707963f;
        const int count = std::max(1, int(std::floor(arc / spacing)));
        for (int k = 0; k < count; ++k) {
            const float t = (float(k) + 0.5f) / float(count);
            const Vec2 a = bend.barrier.front(), b = bend.barrier.back();
            // The point at fraction t of the quarter circle: from the centre towards a, turning to b.
            const float ax = a.x - bend.centre.x, az = a.z - bend.centre.z, bx = b.x - bend.centre.x, bz = b.z - bend.centre.z;
            const float angle = t * 1.5707963f;
            const float dx = (ax * std::cos(angle) + bx * std::sin(angle)) / bend.radius;
            const float dz = (az * std::cos(angle) + bz * std::sin(angle)) / bend.radius;
            Lamp lamp;
            lamp.inward = {-dx, -dz};
            lamp.foot = {bend.centre.x + dx * (bend.radius + 1.2f), 0, bend.centre.z + dz * (bend.radius + 1.2f)};
            lamp.foot.y = groundHeight(lamp.foot.x, lamp.foot.z);
            lamp.head = {lamp.foot.x + lamp.inward.x * (armReach + 1.2f), 0, lamp.foot.z + lamp.inward.z * (armReach + 1.2f)};
            lamp.head.y = groundHeight(lamp.head.x, lamp.head.z) + headHeight;
            lamp.white = true;
            lamps.push_back(lamp);
        }
    }
    // Round the island of a roundabout, posts just inside its barrier, heads over the ring.
    for (const Plaza& plaza : circuit.plazas)
        for (int k = 0; k < 6; ++k) {
            const float a = 6.2831853f * (float(k) + 0.5f) / 6.0f;
            const Vec2 out{std::cos(a), std::sin(a)};
            Lamp lamp;
            lamp.inward = out;   // from the island's barrier towards the road
            const float foot = islandRadius - 1.2f, head = islandRadius + armReach;
            lamp.foot = {plaza.centre.x + out.x * foot, 0, plaza.centre.z + out.z * foot};
            lamp.foot.y = groundHeight(lamp.foot.x, lamp.foot.z);
            lamp.head = {plaza.centre.x + out.x * head, 0, plaza.centre.z + out.z * head};
            lamp.head.y = groundHeight(lamp.head.x, lamp.head.z) + headHeight;
            lamp.white = true;
            lamps.push_back(lamp);
        }
    for (const BoundarySegment& s : boundary) {
        if (s.open)
            continue;
        const float len = std::fabs(s.b.x - s.a.x) + std::fabs(s.b.z - s.a.z);
        if (len < 8.0f)
            continue;
        const int count = std::max(1, int(std::floor((len - 4.0f) / spacing)));
        const float step = (len - 4.0f) / float(count);
        const float ux = (s.b.x - s.a.x) / len, uz = (s.b.z - s.a.z) / len;
        // Lamps on the two sides of a street are staggered by half a step.
        const float shift = (s.outward.x + s.outward.z) > 0 ? 0.5f : 0.0f;
        for (int k = 0; k < count; ++k) {
            const float t = 2.0f + step * (float(k) + 0.25f + shift * 0.5f);
            const float x = s.a.x + ux * t, z = s.a.z + uz * t;
            Lamp lamp;
            lamp.inward = {-s.outward.x, -s.outward.z};
            lamp.foot = {x + lamp.inward.x * postInset, 0, z + lamp.inward.z * postInset};
            lamp.foot.y = groundHeight(lamp.foot.x, lamp.foot.z);
            lamp.head = {lamp.foot.x + lamp.inward.x * armReach, 0, lamp.foot.z + lamp.inward.z * armReach};
            lamp.head.y = groundHeight(lamp.head.x, lamp.head.z) + headHeight;
            // Walls behind a corner's barriers are out of sight.
            if (inPocket(circuit, lamp.head.x, lamp.head.z) || inPocket(circuit, lamp.foot.x, lamp.foot.z))
                continue;
            // Junctions are lit cool white, the streets between them sodium orange.
            float nearest = 1e9f;
            for (const Vec2& c : circuit.corners)
                nearest = std::min(nearest, std::max(std::fabs(c.x - x), std::fabs(c.z - z)));
            lamp.white = nearest < 30.0f;
            lamps.push_back(lamp);
        }
    }
    return lamps;
}

void addLampPosts(CityMesh& visual, const CityMaterials& materials, const std::vector<Lamp>& lamps) {
    for (const Lamp& lamp : lamps) {
        const float r = 0.15f;
        const float top = lamp.head.y + 0.35f;
        addBox(visual, materials.lampPost, {lamp.foot.x - r, lamp.foot.z - r, lamp.foot.x + r, lamp.foot.z + r},
               lamp.foot.y - 0.2f, top, 2.0f, false);
        // The arm: a thin plate from the post's top out over the road, and the head's glass below
        // its end.
        const float sx = -lamp.inward.z * 0.1f, sz = lamp.inward.x * 0.1f;
        const Vec3 a{lamp.foot.x, top, lamp.foot.z}, b{lamp.head.x + lamp.inward.x * 0.4f, lamp.head.y + 0.3f,
                                                       lamp.head.z + lamp.inward.z * 0.4f};
        visual.addQuad(materials.lampPost, {{a.x, a.y - 0.15f, a.z}, 0, 0}, {{b.x, b.y - 0.15f, b.z}, 1, 0},
                       {{b.x, b.y + 0.1f, b.z}, 1, 0.1f}, {{a.x, a.y + 0.1f, a.z}, 0, 0.1f}, {sx * 10, 0, sz * 10});
        const float hx = -lamp.inward.z * 0.35f, hz = lamp.inward.x * 0.35f;
        const float fx = lamp.inward.x * 0.6f, fz = lamp.inward.z * 0.6f;
        const float y = lamp.head.y + 0.05f;
        visual.addQuad(materials.lampHead, {{lamp.head.x - fx - hx, y, lamp.head.z - fz - hz}, 0, 0},
                       {{lamp.head.x + fx - hx, y, lamp.head.z + fz - hz}, 1, 0},
                       {{lamp.head.x + fx + hx, y, lamp.head.z + fz + hz}, 1, 1},
                       {{lamp.head.x - fx + hx, y, lamp.head.z - fz + hz}, 0, 1}, {0, -1, 0});
        visual.addQuad(materials.lampPost, {{lamp.head.x - fx - hx, y + 0.25f, lamp.head.z - fz - hz}, 0, 0},
                       {{lamp.head.x + fx - hx, y + 0.25f, lamp.head.z + fz - hz}, 1, 0},
                       {{lamp.head.x + fx + hx, y + 0.25f, lamp.head.z + fz + hz}, 1, 1},
                       {{lamp.head.x - fx + hx, y + 0.25f, lamp.head.z - fz + hz}, 0, 1}, {0, 1, 0});
    }
}

void buildLightMesh(CityMesh& light, const std::vector<Lamp>& lamps) {
    GenMaterial orange, white;
    orange.name = "sodium";
    white.name = "coolwhite";
    for (int c = 0; c < 3; ++c) {
        orange.emissive[c] = sodium[c];
        orange.diffuse[c] = sodium[c];
        white.emissive[c] = coolWhite[c];
        white.diffuse[c] = coolWhite[c];
    }
    const int orangeIndex = light.addMaterial(orange), whiteIndex = light.addMaterial(white);
    for (const Lamp& lamp : lamps) {
        // A small flat triangle whose centroid is the head: the light's position.
        const Vec3 h = lamp.head;
        const float r = 0.3f;
        light.addTriangle(lamp.white ? whiteIndex : orangeIndex, {{h.x + r, h.y, h.z}, 0, 0},
                          {{h.x - r * 0.5f, h.y, h.z + r * 0.866f}, 1, 0}, {{h.x - r * 0.5f, h.y, h.z - r * 0.866f}, 0, 1},
                          {0, -1, 0});
    }
}
