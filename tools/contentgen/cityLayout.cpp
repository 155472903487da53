// The city's street plan, the twenty circuits through it and the ground's height field.
#include "cityLayout.h"
#include "cityBridge.h"
#include "cityMap.h"

#include "race/startPositions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Streets: columns run along z at a fixed x, rows along x at a fixed z. Rows that would lie too
// close together stop at a column and continue one block over (staggered junctions), which keeps
// every start grid on a straight stretch with no side street under it. A ring of long roads runs
// round the old grid: the harbour front in the south, the park boulevard in the east, the north
// road and the west road.
const Street streets[] = {
    // columns (x, from z, to z)
    {-720, -330, -720, 600},
    {-660, -330, -660, 600},
    {-575, -330, -575, 559},
    {-490, -50, -490, 600},
    {-400, -266, -400, 150},
    {-315, -266, -315, 500},
    {-240, 102, -240, 600},
    {-88, -330, -88, 559},
    {-20, -266, -20, 200},
    {55, -330, 55, 600},
    {150, -330, 150, 559},
    {210, -330, 210, 600},
    // rows (z, from x, to x)
    {-720, -330, 210, -330},
    {-400, -266, 150, -266},
    {-660, -240, -400, -240},
    {-400, -170, 210, -170},
    {-720, -50, 150, -50},
    {-660, 30, 55, 30},
    {-315, 102, 210, 102},
    {-660, 150, -315, 150},
    {-720, 200, 150, 200},
    {-660, 280, -88, 280},
    {-88, 312, 210, 312},
    {-720, 380, 150, 380},
    {-240, 450, 210, 450},
    {-315, 500, -88, 500},
    {-660, 559, 150, 559},
    {-720, 600, 210, 600},
};

// A corner of a circuit: the junction and the radius its centre line turns on (junctionRadius
// for a corner taken inside the junction; more for a curve cut into the block, which the
// generator narrows where the block is too small).
enum class Shape { Round, Diagonal };
struct CornerRow {
    int x, z, radius;
    Shape shape = Shape::Round;   // a wide corner cut straight across the block at 45 degrees
};

struct CircuitRow {
    int map;
    std::vector<CornerRow> corners;   // in driving order, the start on the last leg
};

// Circuit N runs through the world point under race marker N (see cityMap.h). The career's
// circuits (1 to 15) get harder: early ones sweep round wide curves on the ring roads, later ones
// wind through the old grid with more and tighter corners, hairpins and chicanes, and races 9 to
// 15 through the old quarter's lanes, where the walls stand 16 apart instead of 22. Some of the
// others cut big block corners on a diagonal avenue.
const CircuitRow circuitRows[cityMaps] = {
    {1, {{55, -266, 30}, {55, -330, 30}, {210, -330, 45}, {210, 102, 45}, {-315, 102, 30}, {-315, -50, 30},
         {-400, -50, 30}, {-400, -266, 15}}},
    {2, {{-88, 500, 30}, {-88, 200, 30}, {150, 200, 30}, {150, 312, 30}, {210, 312, 30}, {210, 600, 45},
         {-490, 600, 45}, {-490, 380, 30}, {-315, 380, 30}, {-315, 500, 15}}},
    {3, {{-88, 559, 30}, {-88, 312, 30}, {150, 312, 45}, {150, -50, 45}, {-88, -50, 30}, {-88, 30, 30},
         {-490, 30, 30}, {-490, 559, 30}}},
    {4, {{-315, 200, 30}, {-315, -170, 30}, {-400, -170, 30}, {-400, -240, 15}, {-660, -240, 30}, {-660, -330, 30},
         {-720, -330, 30}, {-720, -50, 30}, {-490, -50, 30}, {-490, 200, 30}}},
    {5, {{210, 312, 45}, {210, 600, 45}, {-660, 600, 45}, {-660, 280, 30}, {-490, 280, 30}, {-490, 380, 30},
         {-315, 380, 30}, {-315, 280, 30}, {-88, 280, 15}, {-88, 312, 15}}},
    {6, {{55, -266, 30}, {55, 102, 30}, {150, 102, 30}, {150, 200, 30}, {-240, 200, 30}, {-240, 102, 15},
         {-315, 102, 15}, {-315, 30, 15}, {-400, 30, 15}, {-400, -266, 15}}},
    {7, {{-400, -240, 15}, {-400, 150, 15}, {-490, 150, 15}, {-490, 380, 15}, {-720, 380, 45}, {-720, -330, 45},
         {-575, -330, 30}, {-575, -240, 30}}},
    {8, {{-88, 500, 30}, {-88, -170, 30}, {55, -170, 15}, {55, 102, 15}, {210, 102, 30}, {210, 450, 30},
         {150, 450, 15}, {150, 559, 15}, {-240, 559, 30}, {-240, 500, 15}}},
    {9, {{-240, 200, 15}, {-240, 102, 15}, {-20, 102, 15}, {-20, -170, 15}, {-400, -170, 15}, {-400, 90, 15},
         {-617, 90, 15}, {-617, 150, 15}, {-490, 150, 15}, {-490, 200, 15}}},
    {10, {{55, 102, 15}, {55, 312, 15}, {-88, 312, 15}, {-88, 450, 15}, {-240, 450, 15}, {-240, 380, 15},
          {-575, 380, 15}, {-575, 240, 15}, {-532, 240, 15}, {-532, 90, 15}, {-400, 90, 15}, {-400, 150, 15},
          {-315, 150, 15}, {-315, 102, 15}}},
    {11, {{-20, -266, 15}, {-20, -170, 15}, {150, -170, 15}, {150, 102, 15}, {-240, 102, 15}, {-240, 200, 15},
          {-315, 200, 15}, {-315, 150, 15}, {-532, 150, 15}, {-532, 90, 15}, {-400, 90, 15}, {-400, -266, 15}}},
    {12, {{-400, -240, 15}, {-400, -266, 15}, {-88, -266, 15}, {-88, -170, 15}, {-315, -170, 15}, {-315, 30, 15},
          {-400, 30, 15}, {-400, 90, 15}, {-532, 90, 15}, {-532, 150, 15}, {-617, 150, 15}, {-617, 30, 15},
          {-660, 30, 15}, {-660, -240, 15}}},
    {13, {{-315, 200, 15}, {-315, 280, 15}, {-240, 280, 15}, {-240, 450, 15}, {-88, 450, 15}, {-88, 500, 15},
          {-240, 500, 15}, {-240, 559, 15}, {-532, 559, 15}, {-532, 470, 15}, {-617, 470, 15}, {-617, 380, 15},
          {-660, 380, 15}, {-660, 240, 15}, {-617, 240, 15}, {-617, 200, 15}}},
    {14, {{-88, 102, 15}, {-88, -50, 15}, {55, -50, 15}, {55, -170, 15}, {-20, -170, 15}, {-20, -266, 15},
          {-315, -266, 15}, {-315, -170, 15}, {-400, -170, 15}, {-400, 90, 15}, {-617, 90, 15}, {-617, 150, 15},
          {-315, 150, 15}, {-315, 102, 15}}},
    {15, {{55, 312, 15}, {55, 200, 15}, {-20, 200, 15}, {-20, 102, 15}, {-88, 102, 15}, {-88, 30, 15},
          {-532, 30, 15}, {-532, 150, 15}, {-617, 150, 15}, {-617, 240, 15}, {-532, 240, 15}, {-532, 280, 15},
          {-88, 280, 15}, {-88, 312, 15}}},
    {16, {{-20, -170, 30}, {-20, -266, 30}, {150, -266, 30}, {150, -330, 30}, {-720, -330, 60}, {-720, -50, 45},
          {-400, -50, 60, Shape::Diagonal}, {-400, -170, 30}}},
    {17, {{-240, 380, 30}, {-240, 600, 45}, {-720, 600, 60}, {-720, -50, 45}, {-575, -50, 30}, {-575, 380, 30}}},
    {18, {{210, 450, 45}, {210, -330, 45}, {55, -330, 30}, {55, 102, 60, Shape::Diagonal},
          {-88, 102, 55, Shape::Diagonal}, {-88, 450, 30}}},
    {19, {{-88, 200, 30}, {-88, 559, 30}, {-575, 559, 30}, {-575, -50, 60, Shape::Diagonal}, {-315, -50, 30},
          {-315, 200, 30}}},
    {20, {{150, 559, 30}, {150, 312, 30}, {210, 312, 30}, {210, -330, 45}, {-88, -330, 50, Shape::Diagonal},
          {-88, 559, 15}}},
};

// The roundabouts: junctions with four streets, none within plazaHalf + roadHalfWidth of them
// but the two that cross there, and no block corner cut into their squares. Every circuit that
// comes to one goes round its island.
const Vec2 plazaCentres[] = {{-88, 200}};

bool atPlaza(Vec2 p) {
    for (const Vec2& c : plazaCentres)
        if (c.x == p.x && c.z == p.z)
            return true;
    return false;
}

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

// The old quarter's lanes: narrow streets through its blocks, each from one street to another, so
// that a circuit can wind through the quarter in short legs with a corner at each end. They keep
// clear of the corners cut for the wide curves round them.
const Street lanes[] = {
    // from z = 30 to z = 280: a row across three blocks at z = 90, another across two at z = 240,
    // and two columns crossing both and the streets between
    {-660, 90, -400, 90, laneHalfWidth},
    {-617, 30, -617, 280, laneHalfWidth},
    {-532, 30, -532, 280, laneHalfWidth},
    {-660, 240, -490, 240, laneHalfWidth},
    // between z = 380 and z = 559
    {-660, 470, -490, 470, laneHalfWidth},
    {-617, 380, -617, 559, laneHalfWidth},
    {-532, 380, -532, 559, laneHalfWidth},
};

const std::vector<Street>& allStreets() {
    static const std::vector<Street> list = [] {
        std::vector<Street> all(std::begin(streets), std::end(streets));
        all.insert(all.end(), std::begin(lanes), std::end(lanes));
        return all;
    }();
    return list;
}

// The street that the leg from a to b runs along, or none.
const Street* streetUnder(Vec2 a, Vec2 b) {
    for (const Street& s : allStreets()) {
        if (a.x == b.x && s.x0 == s.x1 && float(s.x0) == a.x && std::min(a.z, b.z) >= float(s.z0) &&
            std::max(a.z, b.z) <= float(s.z1))
            return &s;
        if (a.z == b.z && s.z0 == s.z1 && float(s.z0) == a.z && std::min(a.x, b.x) >= float(s.x0) &&
            std::max(a.x, b.x) <= float(s.x1))
            return &s;
    }
    return nullptr;
}

// The rectangle of a straight piece of road from a to b with its walls `half` either side, reaching
// `beforeA` beyond a and `afterB` beyond b (the half width of the road across each end).
Rect legRect(Vec2 a, Vec2 b, float half, float beforeA, float afterB) {
    const bool alongX = a.z == b.z;
    const float lo = alongX ? std::min(a.x, b.x) : std::min(a.z, b.z), hi = alongX ? std::max(a.x, b.x) : std::max(a.z, b.z);
    const bool aFirst = alongX ? a.x <= b.x : a.z <= b.z;
    const float reachLo = aFirst ? beforeA : afterB, reachHi = aFirst ? afterB : beforeA;
    if (alongX)
        return {lo - reachLo, a.z - half, hi + reachHi, a.z + half};
    return {a.x - half, lo - reachLo, a.x + half, hi + reachHi};
}

// The axes of corner `corner`: c the junction, u the direction of the road in, w of the road out.
struct CornerAxes {
    Vec2 c, u, w;
    Vec2 world(float along, float across) const {
        return {c.x + u.x * along + w.x * across, c.z + u.z * along + w.z * across};
    }
};

CornerAxes cornerAxes(const std::vector<Vec2>& corners, size_t corner) {
    const size_t n = corners.size();
    const Vec2 p = corners[(corner + n - 1) % n], c = corners[corner], q = corners[(corner + 1) % n];
    const float inLen = std::fabs(c.x - p.x) + std::fabs(c.z - p.z), outLen = std::fabs(q.x - c.x) + std::fabs(q.z - c.z);
    return {c, {(c.x - p.x) / inLen, (c.z - p.z) / inLen}, {(q.x - c.x) / outLen, (q.z - c.z) / outLen}};
}

float legLength(const std::vector<Vec2>& corners, size_t leg) {
    const Vec2 a = corners[leg], b = corners[(leg + 1) % corners.size()];
    return std::fabs(b.x - a.x) + std::fabs(b.z - a.z);
}

Rect boxOf(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)}; }

bool overlaps(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.z0 < b.z1 && b.z0 < a.z1; }

// The corner of the block cut away for a wide corner of radius r: from the circles' centre to
// where the inner walls meet.
Rect cutCorner(const CornerAxes& axes, float r) {
    return boxOf(axes.world(-r, r), axes.world(-roadHalfWidth, roadHalfWidth));
}

// The widest radius up to `wanted` (in steps of 5) that the corner's block and legs allow: the
// cut corner stays clear of every other street, the curve ends before the next one begins, and
// round the start the grid keeps its straight road.
float fitRadius(const Circuit& circuit, size_t corner, float wanted, const std::vector<float>& radii) {
    const size_t n = circuit.corners.size();
    const CornerAxes axes = cornerAxes(circuit.corners, corner);
    const float inLen = legLength(circuit.corners, (corner + n - 1) % n), outLen = legLength(circuit.corners, corner);
    std::vector<Rect> others = streetCorridors();
    for (const Vec2& c : plazaCentres)
        others.push_back({c.x - plazaHalf, c.z - plazaHalf, c.x + plazaHalf, c.z + plazaHalf});
    // A roundabout's square (and the path point before it) takes the place of a neighbour's curve.
    auto reachOf = [&](size_t k) { return atPlaza(circuit.corners[k]) ? plazaHalf + 5.0f : radii[k]; };
    for (float r = wanted; r > junctionRadius; r -= 5.0f) {
        if (r + reachOf((corner + n - 1) % n) > inLen || r + reachOf((corner + 1) % n) > outLen)
            continue;
        const Rect cut = cutCorner(axes, r);
        bool clear = true;
        for (const Rect& street : others)
            clear = clear && !overlaps(cut, street);
        if (!clear)
            continue;
        // The last corner's curve ends behind the grid's last car; the first corner's outer
        // barrier reaches the grid's lanes (9.75 either side of its middle) 80 units ahead.
        if (corner == n - 1 && axes.c.x + r > circuit.start.x - 4.3f)
            continue;
        const float reach = r + roadHalfWidth, lane = r + 9.75f;
        // A diagonal's outer barrier (along - across = 2 * roadHalfWidth * sqrt 2 - roadHalfWidth
        // - r in the corner's axes) meets the lane at across = 9.75 - roadHalfWidth.
        const bool diagonal = !circuit.diagonal.empty() && circuit.diagonal[corner];
        const float meets = diagonal ? roadHalfWidth * (2.0f * 1.41421356f - 1.0f) - 9.75f
                                     : std::sqrt(reach * reach - lane * lane);
        if (corner == 0 && axes.c.x - r + meets < circuit.start.x + 81.0f)
            continue;
        return r;
    }
    return junctionRadius;
}

// The bend at corner c, reached from p and left towards q. A car that comes into the junction too
// fast slides round the barrier into the new road instead of meeting a wall head on. False where
// another leg of the circuit runs through the pocket behind the barrier.
bool makeBend(const Circuit& circuit, size_t corner, Bend& bend) {
    const size_t n = circuit.corners.size();
    const CornerAxes axes = cornerAxes(circuit.corners, corner);
    const float r = circuit.radii[corner];
    const float hIn = circuit.halfWidths[(corner + n - 1) % n], hOut = circuit.halfWidths[corner];
    // In the corner's own axes (along u, across w) the outer walls are u = hOut and w = -hIn, the
    // inner ones u = -hOut and w = hIn. A wide corner joins two streets (hIn = hOut): its circles
    // are concentric with the centre line's. At a junction corner the barrier's circle touches
    // both outer walls, whatever their widths.
    bend.radius = r > junctionRadius ? r + roadHalfWidth : junctionBendRadius(hIn, hOut);
    const float along = r > junctionRadius ? -r : hOut - bend.radius, across = r > junctionRadius ? r : bend.radius - hIn;
    bend.centre = axes.world(along, across);
    bend.corner = axes.c;
    bend.in = axes.u;
    bend.out = axes.w;
    bend.diagonal = r > junctionRadius && !circuit.diagonal.empty() && circuit.diagonal[corner];
    bend.outerCorner = axes.world(hOut, -hIn);
    bend.innerCorner = axes.world(-hOut, hIn);
    const Vec2 start = axes.world(along, -hIn), end = axes.world(hOut, across);
    const Rect pocket{std::min({start.x, end.x, bend.outerCorner.x}), std::min({start.z, end.z, bend.outerCorner.z}),
                      std::max({start.x, end.x, bend.outerCorner.x}), std::max({start.z, end.z, bend.outerCorner.z})};
    for (size_t leg = 0; leg < n; ++leg) {
        if (leg == (corner + n - 1) % n || leg == corner)
            continue;
        if (overlaps(pocket, circuit.corridor[leg]))
            return false;
    }
    bend.barrier.clear();
    bend.inner.clear();
    bend.innerRadius = 0;
    if (bend.diagonal) {
        // In the corner's axes the inner barrier is the line along - across = -r - roadHalfWidth
        // from (-r, roadHalfWidth) to (-roadHalfWidth, r); the outer one lies 2 * roadHalfWidth
        // further out along the normal (1, -1) / sqrt 2, between the two outer walls. Pieces of
        // about 5 units outside, 4 inside, as on a round corner.
        constexpr float root2 = 1.41421356f;
        bend.innerRadius = (r - roadHalfWidth) / root2;
        bend.radius = bend.innerRadius + 2.0f * roadHalfWidth;
        const float shift = 2.0f * roadHalfWidth * root2;   // of along - across, barrier to barrier
        auto line = [&](std::vector<Vec2>& points, Vec2 a, Vec2 b, float piece) {
            const Vec2 wa = axes.world(a.x, a.z), wb = axes.world(b.x, b.z);
            const int pieces = std::max(4, int(std::ceil(std::hypot(wb.x - wa.x, wb.z - wa.z) / piece)));
            for (int k = 0; k <= pieces; ++k) {
                const float t = float(k) / float(pieces);
                points.push_back({wa.x + (wb.x - wa.x) * t, wa.z + (wb.z - wa.z) * t});
            }
        };
        line(bend.barrier, {-r - 2.0f * roadHalfWidth + shift, -roadHalfWidth},
             {roadHalfWidth, r + 2.0f * roadHalfWidth - shift}, 5.0f);
        line(bend.inner, {-r, roadHalfWidth}, {-roadHalfWidth, r}, 4.0f);
        return true;
    }
    // A junction corner keeps its eight pieces; the barrier of a wider one is cut into pieces of
    // about 5 units, the inner one into pieces of about 4.
    const int pieces = r <= junctionRadius ? 8 : int(std::ceil(bend.radius * 1.5707963f / 5.0f));
    for (int k = 0; k <= pieces; ++k) {
        const float t = 1.5707963f * float(k) / float(pieces);
        bend.barrier.push_back(axes.world(along + bend.radius * std::sin(t), across - bend.radius * std::cos(t)));
    }
    if (r > junctionRadius) {
        bend.innerRadius = r - roadHalfWidth;
        const int innerPieces = std::max(4, int(std::ceil(bend.innerRadius * 1.5707963f / 4.0f)));
        for (int k = 0; k <= innerPieces; ++k) {
            const float t = 1.5707963f * float(k) / float(innerPieces);
            bend.inner.push_back(axes.world(-r + bend.innerRadius * std::sin(t), r - bend.innerRadius * std::cos(t)));
        }
    }
    return true;
}

// The circuit of `map` from the table with its corners' radii fitted to the city, before its
// corridor and bends are built.
bool fitCorners(int map, Circuit& circuit);

}

void Raster::fill(const Rect& r, uint8_t v) {
    const int i0 = int(std::floor(r.x0)) - minX, i1 = int(std::ceil(r.x1)) - minX;
    const int j0 = int(std::floor(r.z0)) - minZ, j1 = int(std::ceil(r.z1)) - minZ;
    for (int j = std::max(j0, 0); j < std::min(j1, height); ++j)
        for (int i = std::max(i0, 0); i < std::min(i1, width); ++i)
            cells[size_t(j) * size_t(width) + size_t(i)] = v;
}

const std::vector<Street>& cityStreets() { return allStreets(); }

float junctionBendRadius(float inHalf, float outHalf) {
    // Next to a lane, twice the wider road's half width: the road round the corner is then as
    // wide as the lane all the way (between two lanes the circle is centred on the building's
    // corner inside, a quarter of a disc).
    if (inHalf < roadHalfWidth || outHalf < roadHalfWidth)
        return 2.0f * std::max(inHalf, outHalf);
    return bendRadius;
}

std::vector<Rect> streetCorridors() {
    std::vector<Rect> rects;
    const std::vector<Street>& all = allStreets();
    // How far a street reaches beyond its end p: to the far wall of the street across it there.
    auto reach = [&](const Street& s, Vec2 p) {
        const bool row = s.z0 == s.z1;
        float half = 0;
        for (const Street& o : all) {
            const bool otherRow = o.z0 == o.z1;
            if (otherRow == row)
                continue;
            const bool through = otherRow ? float(o.z0) == p.z && p.x >= float(o.x0) && p.x <= float(o.x1)
                                          : float(o.x0) == p.x && p.z >= float(o.z0) && p.z <= float(o.z1);
            if (through)
                half = std::max(half, o.halfWidth);
        }
        return half > 0 ? half : s.halfWidth;
    };
    for (const Street& s : all) {
        const Vec2 a{float(s.x0), float(s.z0)}, b{float(s.x1), float(s.z1)};
        rects.push_back(legRect(a, b, s.halfWidth, reach(s, a), reach(s, b)));
    }
    return rects;
}

void resetCityRaster(Raster& raster) {
    raster.reset(int(cityMinX), int(cityMinZ), int(cityMaxX - cityMinX), int(cityMaxZ - cityMinZ));
}

void rasterStreets(Raster& raster) {
    for (const Rect& r : streetCorridors())
        raster.fill(r, 1);
    for (const Rect& r : cityCorners())
        raster.fill(r, 1);
}

District districtAt(float x, float z) {
    if (z < -200.0f)
        return District::Harbour;
    if (x > 100.0f)
        return District::Park;
    if (x < -450.0f)
        return District::OldQuarter;
    if (z > 420.0f)
        return District::Uptown;
    return District::Downtown;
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

namespace {
bool fitCorners(int map, Circuit& circuit) {
    const CircuitRow& row = circuitRows[map - 1];
    circuit = Circuit();
    circuit.map = map;
    startPosition(map, circuit.start.x, circuit.start.y, circuit.start.z);
    for (const CornerRow& c : row.corners) {
        circuit.corners.push_back({float(c.x), float(c.z)});
        circuit.radii.push_back(std::max(junctionRadius, float(c.radius)));
        circuit.diagonal.push_back(c.shape == Shape::Diagonal);
    }
    const size_t n = circuit.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = circuit.corners[i], b = circuit.corners[(i + 1) % n];
        const Street* street = (a.x != b.x && a.z != b.z) ? nullptr : streetUnder(a, b);
        if (street == nullptr) {
            std::fprintf(stderr, "city: map %d: leg %zu from (%g, %g) to (%g, %g) does not follow a street\n", map, i,
                         a.x, a.z, b.x, b.z);
            return false;
        }
        const Vec2 p = circuit.corners[(i + n - 1) % n];
        const bool turns = (p.x == a.x) != (a.x == b.x);
        if (!turns) {
            std::fprintf(stderr, "city: map %d: corner %zu at (%g, %g) does not turn\n", map, i, a.x, a.z);
            return false;
        }
        circuit.halfWidths.push_back(street->halfWidth);
    }
    // A corner next to a lane is taken inside its junction: no curve is cut for it.
    for (size_t i = 0; i < n; ++i)
        if (circuit.halfWidths[i] < roadHalfWidth || circuit.halfWidths[(i + n - 1) % n] < roadHalfWidth)
            circuit.radii[i] = junctionRadius;
    for (size_t i = 0; i < n; ++i)
        if (atPlaza(circuit.corners[i]))
            circuit.radii[i] = junctionRadius;
    for (size_t i = 0; i < n; ++i)
        if (circuit.radii[i] > junctionRadius)
            circuit.radii[i] = fitRadius(circuit, i, circuit.radii[i], circuit.radii);
    return true;
}
}

std::vector<Rect> curveApproaches(const Circuit& circuit) {
    std::vector<Rect> boxes;
    const size_t n = circuit.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const float r = circuit.radii[i];
        if (r <= junctionRadius)
            continue;
        const CornerAxes axes = cornerAxes(circuit.corners, i);
        const float hIn = circuit.halfWidths[(i + n - 1) % n], hOut = circuit.halfWidths[i];
        // A curve leaves the straight r before the junction, a diagonal's middle at its set back.
        const bool diagonal = !circuit.diagonal.empty() && circuit.diagonal[i];
        const float leave = diagonal ? diagonalSetBack(r) : r;
        boxes.push_back(boxOf(axes.world(-leave, -hIn), axes.world(hOut, leave)));
    }
    return boxes;
}

const std::vector<Rect>& cityCorners() {
    static const std::vector<Rect> list = [] {
        std::vector<Rect> cuts;
        for (int map = 1; map <= cityMaps; ++map) {
            Circuit circuit;
            if (!fitCorners(map, circuit))
                continue;
            for (size_t i = 0; i < circuit.corners.size(); ++i)
                if (circuit.radii[i] > junctionRadius)
                    cuts.push_back(cutCorner(cornerAxes(circuit.corners, i), circuit.radii[i]));
        }
        // Circuits that turn the same way at one junction share its cut; keep the widest.
        std::vector<Rect> kept;
        for (size_t i = 0; i < cuts.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < cuts.size() && !inside; ++j) {
                const Rect &a = cuts[i], &b = cuts[j];
                const bool within = a.x0 >= b.x0 && a.x1 <= b.x1 && a.z0 >= b.z0 && a.z1 <= b.z1;
                const bool same = a.x0 == b.x0 && a.x1 == b.x1 && a.z0 == b.z0 && a.z1 == b.z1;
                inside = within && (!same || j < i);
            }
            if (!inside)
                kept.push_back(cuts[i]);
        }
        // A roundabout's square outside the two streets that cross in it: four corners of blocks.
        for (const Vec2& c : plazaCentres)
            for (int sx : {-1, 1})
                for (int sz : {-1, 1})
                    kept.push_back(boxOf({c.x + float(sx) * roadHalfWidth, c.z + float(sz) * roadHalfWidth},
                                         {c.x + float(sx) * plazaHalf, c.z + float(sz) * plazaHalf}));
        return kept;
    }();
    return list;
}

bool buildCircuit(int map, Circuit& circuit) {
    if (map < 1 || map > cityMaps)
        return false;
    if (!fitCorners(map, circuit))
        return false;
    const size_t n = circuit.corners.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = circuit.corners[i], b = circuit.corners[(i + 1) % n];
        circuit.corridor.push_back(
            legRect(a, b, circuit.halfWidths[i], circuit.halfWidths[(i + n - 1) % n], circuit.halfWidths[(i + 1) % n]));
        circuit.length += std::fabs(b.x - a.x) + std::fabs(b.z - a.z);
    }
    for (size_t i = 0; i < n; ++i)
        if (circuit.radii[i] > junctionRadius) {
            circuit.corridor.push_back(cutCorner(cornerAxes(circuit.corners, i), circuit.radii[i]));
            // The curve or the diagonal is shorter than the two straight pieces it replaces.
            if (circuit.diagonal[i])
                circuit.length -= (2.0f - 1.41421356f) * diagonalSetBack(circuit.radii[i]);
            else
                circuit.length -= (2.0f - 1.5707963f) * circuit.radii[i];
        }
    // Roundabouts the circuit comes to: their squares are road, and the ring round the island
    // takes the place of the straight road through the junction.
    for (const Plaza& plaza : cityPlazas()) {
        bool used = false;
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = circuit.corners[i], b = circuit.corners[(i + 1) % n], c = plaza.centre;
            const bool on = (a.x == b.x && a.x == c.x && c.z >= std::min(a.z, b.z) && c.z <= std::max(a.z, b.z)) ||
                            (a.z == b.z && a.z == c.z && c.x >= std::min(a.x, b.x) && c.x <= std::max(a.x, b.x));
            // Each pass is counted once: on the leg that leaves the junction or runs through it.
            if (!on || (b.x == c.x && b.z == c.z))
                continue;
            used = true;
            const Vec2 p = circuit.corners[(i + n - 1) % n];
            const bool turnsHere = a.x == c.x && a.z == c.z;
            const Vec2 from = turnsHere ? p : a;
            const float inLen = std::hypot(c.x - from.x, c.z - from.z), outLen = std::hypot(b.x - c.x, b.z - c.z);
            const std::vector<Vec2> ring = plazaRing(plaza, {(c.x - from.x) / inLen, (c.z - from.z) / inLen},
                                                     {(b.x - c.x) / outLen, (b.z - c.z) / outLen}, 10.0f);
            for (size_t k = 0; k + 1 < ring.size(); ++k)
                circuit.length += std::hypot(ring[k + 1].x - ring[k].x, ring[k + 1].z - ring[k].z);
            circuit.length -= 2.0f * plazaEntry;
        }
        if (used) {
            circuit.plazas.push_back(plaza);
            circuit.corridor.push_back(plaza.square());
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Bend bend;
        if (atPlaza(circuit.corners[i]))
            continue;
        if (makeBend(circuit, i, bend))
            circuit.bends.push_back(bend);
        else if (circuit.radii[i] > junctionRadius) {
            std::fprintf(stderr, "city: map %d: another leg runs behind the wide corner at (%g, %g)\n", map,
                         circuit.corners[i].x, circuit.corners[i].z);
            return false;
        }
    }
    // The grid stands on the last leg, heading +x, with room behind the last car and ahead; its
    // lanes (9.75 either side of its middle) need a whole street, never a lane.
    const Vec2 a = circuit.corners[n - 1], b = circuit.corners[0];
    if (circuit.halfWidths[n - 1] < roadHalfWidth) {
        std::fprintf(stderr, "city: map %d: the start grid stands on a lane\n", map);
        return false;
    }
    const float centre = circuit.start.z + 6.75f;
    if (a.z != b.z || b.x <= a.x || std::fabs(a.z - centre) > 1.5f || circuit.start.x - 8.0f < a.x) {
        std::fprintf(stderr, "city: map %d: the start (%g, %g) does not lie on the last leg heading +x\n", map,
                     circuit.start.x, circuit.start.z);
        return false;
    }
    return true;
}

float Bend::reach(float x, float z) const {
    const float dx = x - centre.x, dz = z - centre.z;
    if (!diagonal)
        return std::sqrt(dx * dx + dz * dz);
    return (dx * (in.x - out.x) + dz * (in.z - out.z)) / 1.41421356f;
}

Vec2 Bend::outward(float x, float z) const {
    if (diagonal)
        return {(in.x - out.x) / 1.41421356f, (in.z - out.z) / 1.41421356f};
    const float dx = x - centre.x, dz = z - centre.z;
    const float length = std::hypot(dx, dz);
    return {dx / length, dz / length};
}

bool Bend::behind(float x, float z) const {
    const float dx = x - centre.x, dz = z - centre.z;
    // Round corners compare squared distances, diagonal ones the reach along the normal.
    const float d2 = diagonal ? 0.0f : dx * dx + dz * dz, along = diagonal ? reach(x, z) : 0.0f;
    const bool insideInner = diagonal ? along < innerRadius : d2 < innerRadius * innerRadius;
    const bool insideOuter = diagonal ? along <= radius : d2 <= radius * radius;
    // The inner pocket is the square from the centre to the inner corner, inside the inner barrier.
    if (innerRadius > 0 && insideInner &&
        (x - centre.x) * (innerCorner.x - x) >= 0.0f && (z - centre.z) * (innerCorner.z - z) >= 0.0f)
        return true;
    if (insideOuter)
        return false;
    // The outer pocket is the square from the centre to the outer corner, outside the barrier.
    return (x - centre.x) * (outerCorner.x - x) >= 0.0f && (z - centre.z) * (outerCorner.z - z) >= 0.0f;
}

std::vector<Vec2> cornerCentreLine(const Circuit& circuit, size_t corner, float step) {
    const CornerAxes axes = cornerAxes(circuit.corners, corner);
    const float r = circuit.radii[corner];
    std::vector<Vec2> points;
    if (!circuit.diagonal.empty() && circuit.diagonal[corner]) {
        // From (-e, 0) on the road in to (0, e) on the road out, e the set back.
        const float e = diagonalSetBack(r);
        const int pieces = std::max(2, int(std::ceil(e * 1.41421356f / step - 1e-4f)));
        for (int m = 0; m <= pieces; ++m) {
            const float s = e * float(m) / float(pieces);
            points.push_back(axes.world(-e + s, s));
        }
        return points;
    }
    const int pieces = std::max(2, int(std::ceil(r * 1.5707963f / step - 1e-4f)));
    for (int m = 0; m <= pieces; ++m) {
        const float t = 1.5707963f * float(m) / float(pieces);
        points.push_back(axes.world(-r + r * std::sin(t), r - r * std::cos(t)));
    }
    return points;
}

const std::vector<Plaza>& cityPlazas() {
    static const std::vector<Plaza> list = [] {
        std::vector<Plaza> plazas;
        const float edge = std::sqrt(plazaRimRadius * plazaRimRadius - plazaHalf * plazaHalf);
        for (const Vec2& c : plazaCentres) {
            Plaza plaza;
            plaza.centre = c;
            // Each corner's barrier runs round the centre from the square's edge on one side of
            // the corner to its edge on the other, clear of the streets' mouths.
            for (int sx : {-1, 1})
                for (int sz : {-1, 1}) {
                    Bend rim;
                    rim.centre = c;
                    rim.corner = c;
                    rim.radius = plazaRimRadius;
                    rim.outerCorner = {c.x + float(sx) * plazaHalf, c.z + float(sz) * plazaHalf};
                    rim.innerCorner = c;
                    const float a0 = std::atan2(float(sz) * edge, float(sx) * plazaHalf);
                    const float a1 = std::atan2(float(sz) * plazaHalf, float(sx) * edge);
                    const int pieces = int(std::ceil(plazaRimRadius * std::fabs(a1 - a0) / 5.0f));
                    for (int k = 0; k <= pieces; ++k) {
                        const float a = a0 + (a1 - a0) * float(k) / float(pieces);
                        rim.barrier.push_back({c.x + plazaRimRadius * std::cos(a), c.z + plazaRimRadius * std::sin(a)});
                    }
                    plaza.rim.push_back(rim);
                }
            const int pieces = int(std::ceil(islandRadius * 6.2831853f / 4.0f));
            for (int k = 0; k <= pieces; ++k) {
                const float a = 6.2831853f * float(k % pieces) / float(pieces);
                plaza.island.push_back({c.x + islandRadius * std::cos(a), c.z + islandRadius * std::sin(a)});
            }
            plazas.push_back(plaza);
        }
        return plazas;
    }();
    return list;
}

bool Plaza::behind(float x, float z) const {
    const float dx = x - centre.x, dz = z - centre.z;
    if (dx * dx + dz * dz < islandRadius * islandRadius)
        return true;
    for (const Bend& b : rim)
        if (b.behind(x, z))
            return true;
    return false;
}

std::vector<Vec2> plazaRing(const Plaza& plaza, Vec2 in, Vec2 out, float step) {
    constexpr float twoPi = 6.2831853f;
    // Where the car comes in and where it leaves, as angles round the centre; clockwise (the
    // angle falling) from the one to the other: half round for straight on, a quarter for a
    // right turn, three quarters for a left turn. The ring starts and ends `lead` past them so
    // that the car bends onto it and off it gently.
    const float from = std::atan2(-in.z, -in.x), to = std::atan2(out.z, out.x);
    float span = from - to;
    while (span <= 0.0f)
        span += twoPi;
    while (span > twoPi)
        span -= twoPi;
    constexpr float lead = 0.45f;
    const float arc = span - 2.0f * lead;
    const int pieces = std::max(2, int(std::ceil(ringRadius * arc / step - 1e-4f)));
    const Vec2 c = plaza.centre;
    const float before = plazaEntry;
    std::vector<Vec2> points{{c.x - in.x * before, c.z - in.z * before}};
    for (int k = 0; k <= pieces; ++k) {
        const float a = from - lead - arc * float(k) / float(pieces);
        points.push_back({c.x + ringRadius * std::cos(a), c.z + ringRadius * std::sin(a)});
    }
    points.push_back({c.x + out.x * before, c.z + out.z * before});
    return points;
}

float levelGroundHeight(float x, float z) {
    double weightSum = 0, heightSum = 0;
    for (const HeightAnchor& a : heightAnchors()) {
        const double d2 = double(x - a.x) * (x - a.x) + double(z - a.z) * (z - a.z);
        const double w = 1.0 / (d2 + 1.0);
        weightSum += w;
        heightSum += w * a.y;
    }
    return float(heightSum / weightSum);
}

float groundHeight(float x, float z) { return levelGroundHeight(x, z) + bridgeRise(x, z); }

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
