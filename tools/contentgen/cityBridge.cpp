// The park boulevard's bridge over the canal: the rise of its road, and what is seen of it: the
// canal's water and quay walls, the parapets with a handrail along both ramps, the deck and its
// girders over the water, the grass banks beside the ramps and two lit steel arches over the span
// that mark it from afar.
#include "cityBridge.h"
#include "cityGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

float BridgeSite::top() const {
    const float half = (z1 - z0) / 2, foot = grade / bend;
    return grade * grade / bend + grade * (half - 2 * foot);
}

// Each ramp: a curve of constant `bend` from level road up to the full grade, a straight at the
// grade, and a curve of the same `bend` over into the crest, which the two ramps share.
float BridgeSite::riseAt(float z) const {
    const float d = std::min(z - z0, z1 - z);   // from the nearer foot
    if (d <= 0)
        return 0;
    const float half = (z1 - z0) / 2, foot = grade / bend, straight = half - 2 * foot;
    if (d < foot)
        return bend * d * d / 2;
    if (d < foot + straight)
        return grade * grade / (2 * bend) + grade * (d - foot);
    const float e = half - d;
    return top() - bend * e * e / 2;
}

std::vector<Rect> BridgeSite::grounds() const {
    const float west = axisX - roadHalfWidth, east = axisX + roadHalfWidth;
    return {{west - parapetWidth - bankWidth, z0, west, z1}, {east, z0, cityMaxX, z1}, canal};
}

const BridgeSite& cityBridge() {
    static const BridgeSite site;
    return site;
}

float bridgeRise(float x, float z) {
    const BridgeSite& b = cityBridge();
    if (std::fabs(x - b.axisX) > roadHalfWidth || z <= b.z0 || z >= b.z1)
        return 0;
    return b.riseAt(z);
}

namespace {
constexpr float parapetAbove = 1.1f;      // the parapet's top above the road
constexpr float railAbove = 1.55f;        // the handrail's top above the road
constexpr float deckDepth = 1.6f;         // the deck's underside below the road
constexpr float girderDepth = 2.4f;       // the girders' bottom below the road
constexpr float archRise = 13.0f;         // the arches' crown above the parapets
constexpr float archReach = 18.0f;        // the arches' feet beyond the canal's banks
constexpr float piece = 5.0f;             // longest piece along the street

// A vertical face from ground point p to q facing the horizontal `normal`, from heights pb to pt at
// p and qb to qt at q; t runs from t0 at the bottom to t1 at the top, s along the face.
void face(CityMesh& mesh, int material, Vec2 p, Vec2 q, float pb, float pt, float qb, float qt, Vec2 normal, float s0,
          float s1, float t0, float t1) {
    // Wound like the sides of addBox: from p to q along (-normal.z, normal.x).
    if ((q.x - p.x) * -normal.z + (q.z - p.z) * normal.x < 0) {
        std::swap(p, q);
        std::swap(pb, qb);
        std::swap(pt, qt);
        std::swap(s0, s1);
    }
    mesh.addQuad(material, {{p.x, pb, p.z}, s0, t0}, {{q.x, qb, q.z}, s1, t0}, {{q.x, qt, q.z}, s1, t1},
                 {{p.x, pt, p.z}, s0, t1}, {normal.x, 0, normal.z});
}

// A horizontal quad over x0..x1, z0..z1 at height y0 (z0 side) and y1 (z1 side), facing up or down.
void level(CityMesh& mesh, int material, float x0, float z0, float x1, float z1, float y0, float y1, bool up,
           float repeat) {
    const MeshCorner a{{x0, y0, z0}, x0 / repeat, z0 / repeat}, b{{x1, y0, z0}, x1 / repeat, z0 / repeat},
        c{{x1, y1, z1}, x1 / repeat, z1 / repeat}, d{{x0, y1, z1}, x0 / repeat, z1 / repeat};
    if (up)
        mesh.addQuad(material, a, b, c, d, {0, 1, 0});
    else
        mesh.addQuad(material, a, d, c, b, {0, -1, 0});
}

// Cut lines along the street from z0 to z1: the canal's banks and at most every `piece` units.
std::vector<float> pieceLines(const BridgeSite& b, float from, float to) {
    std::vector<float> marks{from};
    for (float edge : {b.canal.z0, b.canal.z1, to}) {
        if (edge <= marks.back() || edge > to)
            continue;
        const float start = marks.back();
        const int n = std::max(1, int(std::ceil((edge - start) / piece - 1e-4f)));
        for (int k = 1; k <= n; ++k)
            marks.push_back(start + (edge - start) * float(k) / float(n));
    }
    return marks;
}

float road(const BridgeSite& b, float z) { return levelGroundHeight(b.axisX, z) + b.riseAt(z); }

bool overWater(const BridgeSite& b, float z0, float z1) {
    const float mid = (z0 + z1) / 2;
    return mid > b.canal.z0 && mid < b.canal.z1;
}

// A dark conifer as in the park: a four-sided pyramid without a base.
void addConifer(CityMesh& visual, const CityMaterials& materials, Vec2 p, float size, float height) {
    const float ground = levelGroundHeight(p.x, p.z);
    const Vec2 c[4] = {{p.x - size, p.z - size}, {p.x + size, p.z - size}, {p.x + size, p.z + size}, {p.x - size, p.z + size}};
    for (int k = 0; k < 4; ++k) {
        const Vec2 a = c[k], q = c[(k + 1) % 4];
        const float nx = a.z - q.z, nz = q.x - a.x, nl = std::hypot(nx, nz);
        visual.addTriangle(materials.leaves, {{a.x, ground + 1.0f, a.z}, 0, 0}, {{q.x, ground + 1.0f, q.z}, 1, 0},
                           {{p.x, ground + height, p.z}, 0.5f, 1}, {-nx / nl * 0.8f, 0.6f, -nz / nl * 0.8f});
    }
}

void addCanal(CityMesh& visual, const CityMaterials& materials, const BridgeSite& b) {
    const Rect& c = b.canal;
    const float water = levelGroundHeight(b.axisX, (c.z0 + c.z1) / 2) - b.waterDrop;
    // The water, in pieces that keep to the city's tiles.
    const float cuts[] = {c.x0, b.axisX - roadHalfWidth, b.axisX + roadHalfWidth, c.x1};
    for (int k = 0; k < 3; ++k)
        level(visual, materials.water, cuts[k], c.z0, cuts[k + 1], c.z1, water, water, true, 32.0f);
    // The quay walls along both banks (under the deck the bridge's abutments stand in front of
    // them) and across the canal's west end, from the water to a kerb above the level ground.
    const float west = b.axisX - roadHalfWidth - b.parapetWidth, east = b.axisX + roadHalfWidth + b.parapetWidth;
    for (const auto& [x0, x1] : {std::pair{c.x0, west}, std::pair{east, c.x1}})
        for (float x = x0; x < x1; x += 16.0f) {
            const float xe = std::min(x + 16.0f, x1);
            for (const auto& [z, nz] : {std::pair{c.z0, 1.0f}, std::pair{c.z1, -1.0f}})
                face(visual, materials.barrier, {x, z}, {xe, z}, water, levelGroundHeight(x, z) + 0.6f, water,
                     levelGroundHeight(xe, z) + 0.6f, {0, nz}, x / 4.0f, xe / 4.0f, 0.55f, 0.95f);
        }
    face(visual, materials.barrier, {c.x0, c.z0}, {c.x0, c.z1}, water, levelGroundHeight(c.x0, c.z0) + 0.6f, water,
         levelGroundHeight(c.x0, c.z1) + 0.6f, {1, 0}, 0, (c.z1 - c.z0) / 4.0f, 0.55f, 0.95f);
    // A handrail over the west end, where the next street passes the water.
    const float rx = c.x0 + 0.3f;
    for (float nx : {1.0f, -1.0f})
        face(visual, materials.metal, {rx, c.z0}, {rx, c.z1}, levelGroundHeight(rx, c.z0) + 1.0f,
             levelGroundHeight(rx, c.z0) + 1.2f, levelGroundHeight(rx, c.z1) + 1.0f, levelGroundHeight(rx, c.z1) + 1.2f,
             {nx, 0}, 0, (c.z1 - c.z0) / 4.0f, 0, 0.05f);
    // The abutments: the ramps' ends facing the water, from the water to the deck.
    for (const auto& [z, nz] : {std::pair{c.z0, 1.0f}, std::pair{c.z1, -1.0f}}) {
        const float deck = road(b, z) - deckDepth;
        face(visual, materials.barrier, {west, z}, {east, z}, water, deck, water, deck, {0, nz}, 0, (east - west) / 4.0f,
             0.55f, 0.95f);
    }
}

// The parapets on both sides, along the whole rise: a concrete wall whose outer face is the ramp's
// retaining wall (down to the level ground) or the deck's edge girder (over the water), with a
// steel handrail on top.
void addParapets(CityMesh& visual, const CityMaterials& materials, const BridgeSite& b) {
    const std::vector<float> marks = pieceLines(b, b.z0, b.z1);
    for (float side : {-1.0f, 1.0f}) {
        const float inner = b.axisX + side * roadHalfWidth, outer = inner + side * b.parapetWidth;
        const float middle = (inner + outer) / 2;
        const Vec2 in{-side, 0}, out{side, 0};
        for (size_t k = 0; k + 1 < marks.size(); ++k) {
            const float z0 = marks[k], z1 = marks[k + 1];
            const float r0 = road(b, z0), r1 = road(b, z1);
            const bool span = overWater(b, z0, z1);
            const float s0 = z0 / 4.0f, s1 = z1 / 4.0f;
            face(visual, materials.barrier, {inner, z0}, {inner, z1}, r0 - 0.2f, r0 + parapetAbove, r1 - 0.2f,
                 r1 + parapetAbove, in, s0, s1, 0.55f, 0.95f);
            const float low0 = span ? r0 - girderDepth : levelGroundHeight(outer, z0) - 0.5f;
            const float low1 = span ? r1 - girderDepth : levelGroundHeight(outer, z1) - 0.5f;
            face(visual, materials.barrier, {outer, z0}, {outer, z1}, low0, r0 + parapetAbove, low1, r1 + parapetAbove,
                 out, s0, s1, 0.55f, 0.95f);
            // The top, in the plain concrete of the barrier's texture.
            const float x0 = std::min(inner, outer), x1 = std::max(inner, outer);
            visual.addQuad(materials.barrier, {{x0, r0 + parapetAbove, z0}, s0, 0.6f}, {{x1, r0 + parapetAbove, z0}, s0, 0.65f},
                           {{x1, r1 + parapetAbove, z1}, s1, 0.65f}, {{x0, r1 + parapetAbove, z1}, s1, 0.6f}, {0, 1, 0});
            // The handrail: a steel band on short posts, seen from the road and from the park.
            for (const Vec2& n : {in, out}) {
                const float x = middle + n.x * 0.08f;
                face(visual, materials.metal, {x, z0}, {x, z1}, r0 + railAbove - 0.2f, r0 + railAbove, r1 + railAbove - 0.2f,
                     r1 + railAbove, n, s0, s1, 0, 0.05f);
            }
            face(visual, materials.metal, {middle, z0}, {middle, z0 + 0.15f}, r0 + parapetAbove, r0 + railAbove,
                 r0 + parapetAbove, r0 + railAbove, in, 0, 0.04f, 0, 0.1f);
        }
    }
    // The ends of the retaining walls at the ramps' feet are level with the road: nothing to close.
}

// Under the deck over the water: its underside and four girders along it.
void addDeck(CityMesh& visual, const CityMaterials& materials, const BridgeSite& b) {
    const float west = b.axisX - roadHalfWidth - b.parapetWidth, east = b.axisX + roadHalfWidth + b.parapetWidth;
    const std::vector<float> marks = pieceLines(b, b.canal.z0, b.canal.z1);
    for (size_t k = 0; k + 1 < marks.size(); ++k) {
        const float z0 = marks[k], z1 = marks[k + 1];
        const float d0 = road(b, z0) - deckDepth, d1 = road(b, z1) - deckDepth;
        level(visual, materials.metal, west, z0, east, z1, d0, d1, false, 4.0f);
        for (float x : {west + 0.75f, b.axisX - 5.5f, b.axisX + 5.5f, east - 0.75f}) {
            const float g0 = d0 - (girderDepth - deckDepth), g1 = d1 - (girderDepth - deckDepth);
            for (float nx : {-1.0f, 1.0f})
                face(visual, materials.metal, {x + nx * 0.4f, z0}, {x + nx * 0.4f, z1}, g0, d0, g1, d1, {nx, 0}, z0 / 4.0f,
                     z1 / 4.0f, 0, 0.2f);
            level(visual, materials.metal, x - 0.4f, z0, x + 0.4f, z1, g0, g1, false, 4.0f);
        }
    }
}

// Two steel arches over the span, one on each parapet, tied across the road near their crowns,
// with hangers down to the parapets and a band of lights along the upper half of each side, which
// draws the arches' outline from across the city.
void addArches(CityMesh& visual, const CityMaterials& materials, const BridgeSite& b) {
    const float za = b.canal.z0 - archReach, zb = b.canal.z1 + archReach;
    const float mid = (za + zb) / 2, halfSpan = (zb - za) / 2;
    auto archY = [&](float z) {
        const float u = (z - mid) / halfSpan;
        return road(b, z) + parapetAbove + archRise * (1 - u * u);
    };
    constexpr int pieces = 16;
    // One texel inside the first glowing bar of the cyan sign texture: the band shines on its own.
    constexpr float neonS = 0.43f, neonT = 0.137f;
    constexpr float half = 0.45f;   // half the arch's width and depth
    for (float side : {-1.0f, 1.0f}) {
        const float x = b.axisX + side * (roadHalfWidth + b.parapetWidth / 2);
        for (int k = 0; k < pieces; ++k) {
            const float z0 = za + (zb - za) * float(k) / pieces, z1 = za + (zb - za) * float(k + 1) / pieces;
            const float y0 = archY(z0), y1 = archY(z1);
            for (float nx : {-1.0f, 1.0f}) {
                const float fx = x + nx * half;
                face(visual, materials.metal, {fx, z0}, {fx, z1}, y0 - half, y0, y1 - half, y1, {nx, 0}, z0 / 4.0f,
                     z1 / 4.0f, 0, 0.2f);
                face(visual, materials.sign[1], {fx, z0}, {fx, z1}, y0, y0 + half, y1, y1 + half, {nx, 0}, neonS, neonS,
                     neonT, neonT);
            }
            level(visual, materials.metal, x - half, z0, x + half, z1, y0 + half, y1 + half, true, 4.0f);
            level(visual, materials.metal, x - half, z0, x + half, z1, y0 - half, y1 - half, false, 4.0f);
        }
        // Hangers from the arch down to the parapet, over the water and the ramps' last stretch.
        for (float z = za + 6.0f; z < zb - 3.0f; z += 6.0f) {
            const float bottom = road(b, z) + parapetAbove, top = archY(z) - half;
            for (float nx : {-1.0f, 1.0f})
                face(visual, materials.metal, {x + nx * 0.12f, z - 0.12f}, {x + nx * 0.12f, z + 0.12f}, bottom, top, bottom,
                     top, {nx, 0}, 0, 0.06f, 0, (top - bottom) / 4.0f);
        }
    }
    // Cross ties between the crowns, high above the road.
    const float west = b.axisX - roadHalfWidth - b.parapetWidth / 2, east = b.axisX + roadHalfWidth + b.parapetWidth / 2;
    for (float z : {mid - 8.0f, mid, mid + 8.0f}) {
        const float y = archY(z) - 0.2f;
        const Rect r{west, z - 0.35f, east, z + 0.35f};
        addBox(visual, materials.metal, r, y - 0.7f, y, 4.0f);
        // The underside, seen from the road.
        level(visual, materials.metal, r.x0, r.z0, r.x1, r.z1, y - 0.7f, y - 0.7f, false, 4.0f);
    }
}

// The level grass beside the ramps, between the retaining walls and the park, with a row of
// conifers on each side.
void addBanks(CityMesh& visual, const CityMaterials& materials, const BridgeSite& b) {
    const std::vector<Rect> grounds = b.grounds();
    for (size_t g = 0; g < 2; ++g) {
        Rect r = grounds[g];
        if (g == 0)
            r.x1 -= b.parapetWidth;
        else
            r.x0 += b.parapetWidth;
        for (const auto& [from, to] : {std::pair{r.z0, b.canal.z0}, std::pair{b.canal.z1, r.z1}}) {
            const int n = std::max(1, int(std::ceil((to - from) / 10.0f - 1e-4f)));
            for (int k = 0; k < n; ++k) {
                const float z0 = from + (to - from) * float(k) / float(n), z1 = from + (to - from) * float(k + 1) / float(n);
                const float x0 = r.x0, x1 = r.x1;
                const MeshCorner c[4] = {{{x0, levelGroundHeight(x0, z0) + 0.05f, z0}, x0 / 8, z0 / 8},
                                         {{x1, levelGroundHeight(x1, z0) + 0.05f, z0}, x1 / 8, z0 / 8},
                                         {{x1, levelGroundHeight(x1, z1) + 0.05f, z1}, x1 / 8, z1 / 8},
                                         {{x0, levelGroundHeight(x0, z1) + 0.05f, z1}, x0 / 8, z1 / 8}};
                visual.addQuad(materials.grass, c[0], c[1], c[2], c[3], {0, 1, 0});
            }
            const float treeX = g == 0 ? r.x0 + 4.0f : r.x0 + 9.0f;
            for (float z = from + 7.0f; z + 5.0f < to; z += 15.0f)
                addConifer(visual, materials, {treeX, z}, 2.6f, 9.0f + std::fmod(std::fabs(z), 3.0f));
        }
    }
}
}

void addBridge(CityMesh& visual, const CityMaterials& materials) {
    const BridgeSite& b = cityBridge();
    addCanal(visual, materials, b);
    addBanks(visual, materials, b);
    addParapets(visual, materials, b);
    addDeck(visual, materials, b);
    addArches(visual, materials, b);
}
