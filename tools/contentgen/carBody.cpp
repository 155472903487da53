// A car body: a loft of cross-section rings along the car's length, closed by the front and rear
// faces, with wheel arches cut into the sides, plus mirrors, exhaust pipes, spoilers and scoops.
//
// Each ring runs up the right side from the middle of the underside to the middle of the roof
// (12 points); the left side is its mirror. Points 7 to 11 lie on the bonnet or boot lid where there
// is no cabin and rise to the roof where there is: the cabin curve (0 to 1) blends the two, so the
// windscreen and the rear window are the stretches where it climbs.
#include "carShapes.h"

#include <algorithm>
#include <array>

namespace {

constexpr int ringPoints = 12;
constexpr float archRadius = 0.68f;
constexpr float archCentreY = -0.38f;   // model frame, between the race (-0.40) and garage (-0.36) hubs
constexpr float fasciaDepth = 0.13f;    // how far the front and rear faces reach along the body

using Ring = std::array<Vec3, ringPoints>;

struct Materials {
    int paint, front, rear, glass, trim, chrome, lamp;
};

float archTop(const CarShape& s, float x) {
    float top = -1e9f;
    for (float axle : {s.frontAxle, s.rearAxle}) {
        const float dx = x - axle;
        if (std::abs(dx) < archRadius)
            top = std::max(top, archCentreY + std::sqrt(archRadius * archRadius - dx * dx));
    }
    return top;
}

float cabinAt(const CarShape& s, float x) { return std::clamp(s.cabin(x), 0.0f, 1.0f); }

Ring ringAt(const CarShape& s, float x) {
    const float hw = s.halfWidth(x), yb = s.bottom(x), belt = s.belt(x), deck = s.deck(x);
    const float roof = s.roof(x), rhw = s.roofHalfWidth(x), c = cabinAt(s, x);
    Ring r;
    r[0] = {x, yb, 0.0f};
    r[1] = {x, yb, hw - 0.22f};
    r[2] = {x, yb + 0.09f, hw - 0.04f};
    r[3] = {x, yb + 0.30f, hw};
    r[4] = {x, belt - 0.12f, hw - 0.02f};
    r[5] = {x, belt, hw - 0.06f};
    r[6] = {x, belt + 0.035f, hw - 0.13f};
    const float fractions[5] = {0.80f, 0.60f, 0.40f, 0.20f, 0.0f};
    const Ring::value_type edge = r[6];
    const Vec3 cabinPoints[5] = {{x, belt + 0.07f, hw - 0.22f},
                                 {x, roof - 0.10f, rhw},
                                 {x, roof - 0.035f, rhw - 0.09f},
                                 {x, roof - 0.008f, rhw * 0.5f},
                                 {x, roof, 0.0f}};
    for (int k = 0; k < 5; ++k) {
        const float f = fractions[k];
        const Vec3 onDeck{x, edge.y + (deck - edge.y) * (1.0f - f * f), edge.z * f};
        r[size_t(7 + k)] = lerp(onDeck, cabinPoints[k], c);
    }
    // Wheel arches: the lower side follows the arch, and the underside edge tucks in behind it.
    const float arch = archTop(s, x);
    if (arch > yb) {
        for (int k = 1; k <= 4; ++k)
            r[size_t(k)].y = std::max(r[size_t(k)].y, arch);
        r[1].z = lerpf(r[1].z, 0.80f, std::clamp((arch - yb) / 0.15f, 0.0f, 1.0f));
    }
    // The last rings at each end are drawn in a little, rounding the edges of the front and rear faces.
    if (x >= s.xFront - 1e-4f || x <= s.xRear + 1e-4f) {
        const float mid = (yb + deck) * 0.5f;
        for (auto& p : r) {
            p.z *= 0.965f;
            p.y = mid + (p.y - mid) * 0.94f;
        }
    }
    return r;
}

std::vector<float> stations(const CarShape& s) {
    std::vector<float> xs;
    for (float x = s.xRear; x <= s.xFront; x += 0.42f)
        xs.push_back(x);
    for (float d : {0.0f, 0.04f, 0.13f, 0.25f}) {
        xs.push_back(s.xFront - d);
        xs.push_back(s.xRear + d);
    }
    for (float axle : {s.frontAxle, s.rearAxle})
        for (int i = -4; i <= 4; ++i)
            xs.push_back(axle + archRadius * std::sin(1.5707963f * float(i) / 4.0f));
    for (float x : {s.sideGlassRear, s.pillarFrom, s.pillarTo, s.rearGlassFrom, s.rearGlassTo})
        xs.push_back(x);
    // Where the cabin curve starts and stops climbing, so the glass edges fall on rings.
    float last = cabinAt(s, s.xRear);
    for (float x = s.xRear; x <= s.xFront; x += 0.01f) {
        const float c = cabinAt(s, x);
        if ((c > 0.001f) != (last > 0.001f) || (c > 0.999f) != (last > 0.999f))
            xs.push_back(x);
        last = c;
    }
    std::vector<float> kept;
    std::sort(xs.begin(), xs.end());
    for (float x : xs) {
        if (x < s.xRear - 1e-4f || x > s.xFront + 1e-4f)
            continue;
        if (!kept.empty() && x - kept.back() < 0.06f) {
            // Keep the ends exactly.
            if (std::abs(x - s.xFront) < 1e-4f)
                kept.back() = x;
            continue;
        }
        kept.push_back(x);
    }
    return kept;
}

struct Mapping {
    const CarShape* s;
    float length() const { return s->xFront - s->xRear; }
    // Paint: the picture's upper third is the car seen from above, the middle third its right
    // side and the lower third its left side.
    Uv top(Vec3 p) const { return {(p.x - s->xRear) / length(), (1.35f - p.z) / 2.7f / 3.0f}; }
    Uv side(Vec3 p) const {
        return {(p.x - s->xRear) / length(), (p.z < 0.0f ? 2.0f : 1.0f) / 3.0f + (1.15f - p.y) / 1.85f / 3.0f};
    }
    // Front and rear faces: the picture as seen standing in front of (behind) the car.
    Uv front(Vec3 p) const { return {0.5f - p.z / 2.7f, (0.75f - p.y) / 1.45f}; }
    Uv rear(Vec3 p) const { return {0.5f + p.z / 2.7f, (0.75f - p.y) / 1.45f}; }
};

Vec3 mirrored(Vec3 p) { return {p.x, p.y, -p.z}; }

// Adds a quad on the right side and its mirror on the left, both facing out.
void mirroredQuad(MeshBuilder& mesh, int material, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Uv ta, Uv tb, Uv tc, Uv td,
                  Uv ma, Uv mb, Uv mc, Uv md) {
    mesh.quad(material, a, b, c, d, ta, tb, tc, td);
    mesh.quad(material, mirrored(a), mirrored(d), mirrored(c), mirrored(b), ma, md, mc, mb);
}

void loft(MeshBuilder& mesh, const CarShape& s, const Materials& m) {
    const Mapping map{&s};
    const std::vector<float> xs = stations(s);
    std::vector<Ring> rings;
    for (float x : xs)
        rings.push_back(ringAt(s, x));
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const float x0 = xs[i], x1 = xs[i + 1], xm = (x0 + x1) * 0.5f;
        const float c0 = cabinAt(s, x0), c1 = cabinAt(s, x1);
        const bool fasciaFront = x0 >= s.xFront - fasciaDepth - 1e-3f;
        const bool fasciaRear = x1 <= s.xRear + fasciaDepth + 1e-3f;
        const bool ramp = std::abs(c1 - c0) > 1e-4f && std::max(c0, c1) > 0.02f;
        for (int k = 0; k + 1 < ringPoints; ++k) {
            const Vec3 a = rings[i][size_t(k)], b = rings[i + 1][size_t(k)];
            const Vec3 c = rings[i + 1][size_t(k + 1)], d = rings[i][size_t(k + 1)];
            int material = m.paint;
            bool sideView = k <= 5;
            if (k <= 1)
                material = m.trim;
            else if (k <= 5 && fasciaFront)
                material = m.front;
            else if (k <= 5 && fasciaRear)
                material = m.rear;
            else if (k == 7 && std::min(c0, c1) > 0.02f && xm > s.sideGlassRear) {
                const bool pillar = xm > s.pillarFrom && xm < s.pillarTo;
                material = pillar ? m.trim : m.glass;
                sideView = true;
            } else if (k >= 9 && ramp) {
                if (xm > 0.0f || (xm > s.rearGlassFrom && xm < s.rearGlassTo))
                    material = m.glass;
            }
            auto uv = [&](Vec3 p) {
                if (material == m.front)
                    return map.front(p);
                if (material == m.rear)
                    return map.rear(p);
                return sideView ? map.side(p) : map.top(p);
            };
            mirroredQuad(mesh, material, a, b, c, d, uv(a), uv(b), uv(c), uv(d), uv(mirrored(a)), uv(mirrored(b)),
                         uv(mirrored(c)), uv(mirrored(d)));
        }
    }
    // The front and rear faces: fans over the end rings.
    for (int end = 0; end < 2; ++end) {
        const Ring& r = end == 0 ? rings.back() : rings.front();
        const int material = end == 0 ? m.front : m.rear;
        const Vec3 outward{end == 0 ? 1.0f : -1.0f, 0.0f, 0.0f};
        std::vector<Vec3> loop(r.begin(), r.end());
        for (int k = ringPoints - 2; k >= 1; --k)
            loop.push_back(mirrored(r[size_t(k)]));
        Vec3 centre{};
        for (const Vec3& p : loop)
            centre = centre + p;
        centre = centre * (1.0f / float(loop.size()));
        centre.x += outward.x * 0.02f;
        auto uv = [&](Vec3 p) { return end == 0 ? map.front(p) : map.rear(p); };
        for (size_t k = 0; k < loop.size(); ++k) {
            const Vec3 p = loop[k], q = loop[(k + 1) % loop.size()];
            mesh.triangleFacing(material, centre, p, q, uv(centre), uv(p), uv(q), outward);
        }
    }
}

// A box from `lo` to `hi` with one material, mapped by its side and top views.
void box(MeshBuilder& mesh, int material, Vec3 lo, Vec3 hi, const Mapping& map, int frontMaterial = -1,
         int backMaterial = -1) {
    const Vec3 centre = (lo + hi) * 0.5f;
    const Vec3 v[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                       {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
    for (int f = 0; f < 6; ++f) {
        const Vec3 a = v[faces[f][0]], b = v[faces[f][1]], c = v[faces[f][2]], d = v[faces[f][3]];
        const Vec3 mid = (a + c) * 0.5f;
        const int mat = (f == 5 && frontMaterial >= 0) ? frontMaterial : (f == 4 && backMaterial >= 0) ? backMaterial : material;
        auto uv = [&](Vec3 p) { return f == 3 ? map.top(p) : map.side(p); };
        mesh.triangleFacing(mat, a, b, c, uv(a), uv(b), uv(c), mid - centre);
        mesh.triangleFacing(mat, a, c, d, uv(a), uv(c), uv(d), mid - centre);
    }
}

// A tube along x from x0 to x1 around (y, z), open at x0, closed at x1 by a dark recessed end.
void pipe(MeshBuilder& mesh, const Materials& m, float x0, float x1, float y, float z, float radius) {
    constexpr int sides = 10;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * float(i) / sides, a1 = 6.2831853f * float(i + 1) / sides;
        const Vec3 r0{0, std::cos(a0), std::sin(a0)}, r1{0, std::cos(a1), std::sin(a1)};
        const Vec3 c0{x0, y, z}, c1{x1, y, z};
        const Uv u0{float(i) / sides, 0}, u1{float(i + 1) / sides, 1};
        mesh.triangleFacing(m.chrome, c0 + r0 * radius, c1 + r0 * radius, c1 + r1 * radius, u0, {u0.s, 1}, u1, r0 + r1);
        mesh.triangleFacing(m.chrome, c0 + r0 * radius, c1 + r1 * radius, c0 + r1 * radius, u0, u1, {u1.s, 0}, r0 + r1);
        // Rolled lip and the dark inside.
        const Vec3 in{x1 + 0.03f, y, z};
        mesh.triangleFacing(m.chrome, c1 + r0 * radius, c1 + r1 * radius, in + r1 * (radius * 0.75f), u0, u1, u1, {-1, 0, 0});
        mesh.triangleFacing(m.chrome, c1 + r0 * radius, in + r1 * (radius * 0.75f), in + r0 * (radius * 0.75f), u0, u1, u0, {-1, 0, 0});
        mesh.triangleFacing(m.trim, in, in + r0 * (radius * 0.75f), in + r1 * (radius * 0.75f), {0.5f, 0.5f}, u0, u1, {-1, 0, 0});
    }
}

void details(MeshBuilder& mesh, const CarShape& s, const Materials& m) {
    const Mapping map{&s};
    // Exhaust pipes, ending exactly at the points where the game draws the exhaust flames.
    const float pipeRadius = s.family == 3 ? 0.085f : 0.07f;
    for (float side : {1.0f, -1.0f})
        pipe(mesh, m, s.xRear + 0.35f, s.pipe.x, s.pipe.y, s.pipe.z * side, pipeRadius);

    // Door mirrors just behind the base of the windscreen.
    float cowl = s.xFront;
    for (float x = 0.0f; x < s.xFront; x += 0.01f)
        if (cabinAt(s, x) > 0.001f)
            cowl = x;
    const float mx = cowl - 0.30f, belt = s.belt(mx), hw = s.halfWidth(mx);
    for (float side : {1.0f, -1.0f}) {
        const float zIn = (hw - 0.16f) * side, zOut = (hw + 0.03f) * side;
        box(mesh, m.paint, {mx - 0.07f, belt + 0.10f, std::min(zIn, zOut)}, {mx + 0.06f, belt + 0.21f, std::max(zIn, zOut)},
            map, -1, m.trim);
    }

    const float tail = s.xRear;
    if (s.family == 3) {
        // Bonnet scoop.
        const float y = s.deck(1.4f);
        box(mesh, m.paint, {0.95f, y - 0.05f, -0.32f}, {1.85f, y + 0.07f + 0.02f * float(s.tier), 0.32f}, map, m.trim);
    }
    if (s.tier == 1) {
        if (s.family == 2) {   // roof spoiler over the tailgate
            const float y = s.roof(-2.6f);
            box(mesh, m.paint, {-2.95f, y - 0.04f, -0.85f}, {-2.5f, y + 0.01f, 0.85f}, map);
        } else {               // lip on the boot lid
            const float y = s.deck(tail + 0.3f);
            box(mesh, m.paint, {tail + 0.12f, y - 0.03f, -1.0f}, {tail + 0.34f, y + 0.06f, 1.0f}, map);
        }
    }
    if (s.tier == 2) {
        if (s.family == 2) {
            const float y = s.roof(-2.6f);
            box(mesh, m.paint, {-3.05f, y - 0.03f, -0.92f}, {-2.45f, y + 0.02f, 0.92f}, map);
            for (float side : {1.0f, -1.0f})
                box(mesh, m.trim, {-3.0f, y - 0.12f, side * 0.92f - 0.03f}, {-2.55f, y + 0.05f, side * 0.92f + 0.03f}, map);
        } else {   // rear wing on two struts, with end plates
            const float y = s.deck(tail + 0.35f);
            const float wingY = y + 0.26f;
            box(mesh, m.paint, {tail + 0.08f, wingY, -1.12f}, {tail + 0.52f, wingY + 0.05f, 1.12f}, map);
            for (float side : {1.0f, -1.0f}) {
                box(mesh, m.trim, {tail + 0.25f, y - 0.02f, side * 0.72f - 0.03f}, {tail + 0.40f, wingY, side * 0.72f + 0.03f}, map);
                box(mesh, m.trim, {tail + 0.04f, wingY - 0.10f, side * 1.14f - 0.02f}, {tail + 0.56f, wingY + 0.12f, side * 1.14f + 0.02f},
                    map);
            }
        }
    }
}

}

GenModel buildCarBody(int type, const CarShape& shape, const CarTextureNames& names) {
    const CarStyle& style = carStyles[type];
    MeshBuilder mesh;
    const float white[3] = {1, 1, 1};
    const float paint[3] = {style.paint.r, style.paint.g, style.paint.b};
    Materials m{};
    m.paint = mesh.material("paint", names.paint, paint);
    m.front = mesh.material("front", names.front, white);
    m.rear = mesh.material("rear", names.rear, white);
    m.glass = mesh.material("glass", names.glass, white);
    m.trim = mesh.material("trim", names.trim, white);
    m.chrome = mesh.material("chrome", names.chrome, white);
    m.lamp = m.front;
    loft(mesh, shape, m);
    details(mesh, shape, m);
    return mesh.build(38.0f);
}
