// The rounded barriers on the outside of the circuits' corners: where they stand, what they keep
// out of the road, and the corner world handed to the physics test.
#include "bendWorld.h"
#include "cityGeometry.h"
#include "cityLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class RoundedCorners : public ::testing::TestWithParam<int> {};

// Every corner gets its barrier, on a quarter circle (or a diagonal) touching the outer walls of
// the road in and the road out (a street's or a lane's), and the road round the bend stays about
// as wide as the narrower of the two: at a junction corner up to the building's corner inside, at
// a wide corner up to its inner barrier, which touches the inner walls of the two roads at the
// same reach from the same centre.
TEST_P(RoundedCorners, EveryCornerHasABarrierThatKeepsTheRoadWide) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(GetParam(), circuit));
    const size_t n = circuit.corners.size();
    // A corner at a roundabout has none: the square's corner barriers and its island take its place.
    auto atPlaza = [&](Vec2 c) {
        for (const Plaza& plaza : circuit.plazas)
            if (plaza.centre.x == c.x && plaza.centre.z == c.z)
                return true;
        return false;
    };
    size_t plazaCorners = 0;
    for (const Vec2& c : circuit.corners)
        plazaCorners += atPlaza(c);
    ASSERT_EQ(circuit.bends.size(), n - plazaCorners);
    ASSERT_EQ(circuit.radii.size(), n);
    ASSERT_EQ(circuit.halfWidths.size(), n);
    for (size_t i = 0, next = 0; i < n; ++i) {
        const Vec2 p = circuit.corners[(i + n - 1) % n], c = circuit.corners[i], q = circuit.corners[(i + 1) % n];
        if (atPlaza(c))
            continue;
        const Bend& bend = circuit.bends[next++];
        const float hIn = circuit.halfWidths[(i + n - 1) % n], hOut = circuit.halfWidths[i];
        const float inLen = std::hypot(c.x - p.x, c.z - p.z), outLen = std::hypot(q.x - c.x, q.z - c.z);
        const Vec2 u{(c.x - p.x) / inLen, (c.z - p.z) / inLen}, w{(q.x - c.x) / outLen, (q.z - c.z) / outLen};
        const Vec2 inner{c.x - u.x * hOut + w.x * hIn, c.z - u.z * hOut + w.z * hIn};
        const bool wide = circuit.radii[i] > junctionRadius;
        if (wide) {
            EXPECT_EQ(hIn, roadHalfWidth) << "a curve cut next to a lane, corner " << i;
            EXPECT_EQ(hOut, roadHalfWidth) << "a curve cut next to a lane, corner " << i;
            if (!bend.diagonal) {
                EXPECT_NEAR(bend.radius, circuit.radii[i] + roadHalfWidth, 0.01f) << "corner " << i;
            }
        } else {
            EXPECT_NEAR(bend.radius, junctionBendRadius(hIn, hOut), 0.01f) << "corner " << i;
        }
        ASSERT_GE(bend.barrier.size(), 5u);
        // Starts on the outer wall of the road in, ends on the outer wall of the road out.
        const Vec2 first = bend.barrier.front(), last = bend.barrier.back();
        EXPECT_NEAR((first.x - c.x) * w.x + (first.z - c.z) * w.z, -hIn, 0.01f) << "corner " << i;
        EXPECT_NEAR((last.x - c.x) * u.x + (last.z - c.z) * u.z, hOut, 0.01f) << "corner " << i;
        if (wide) {
            ASSERT_GE(bend.inner.size(), 3u) << "corner " << i;
            EXPECT_NEAR(bend.innerRadius, bend.radius - 2 * roadHalfWidth, 0.01f);
            const Vec2 in0 = bend.inner.front(), in1 = bend.inner.back();
            EXPECT_NEAR((in0.x - c.x) * w.x + (in0.z - c.z) * w.z, roadHalfWidth, 0.01f) << "corner " << i;
            EXPECT_NEAR((in1.x - c.x) * u.x + (in1.z - c.z) * u.z, -roadHalfWidth, 0.01f) << "corner " << i;
            for (const Vec2& b : bend.inner)
                EXPECT_NEAR(bend.reach(b.x, b.z), bend.innerRadius, 0.01f);
        } else {
            EXPECT_TRUE(bend.inner.empty()) << "corner " << i;
        }
        float narrowest = 1e9f;
        for (const Vec2& b : bend.barrier) {
            const float fromCentre = bend.reach(b.x, b.z);
            EXPECT_NEAR(fromCentre, bend.radius, 0.01f);
            narrowest = std::min(narrowest, wide ? fromCentre - bend.innerRadius : std::hypot(b.x - inner.x, b.z - inner.z));
        }
        // 20 of a street's 22, 14.4 of a lane's 16.
        EXPECT_GE(narrowest, 0.9f * 2 * std::min(hIn, hOut)) << "corner " << i << " of map " << GetParam();
        // The middle of the road round the bend is road.
        const float mid = bend.diagonal ? bend.radius - roadHalfWidth : circuit.radii[i];
        const float dx = c.x + u.x * hOut - w.x * hIn - bend.centre.x;
        const float dz = c.z + u.z * hOut - w.z * hIn - bend.centre.z;
        const float dl = std::hypot(dx, dz);
        EXPECT_FALSE(bend.behind(bend.centre.x + dx / dl * mid, bend.centre.z + dz / dl * mid)) << "corner " << i;
        if (!wide) {
            EXPECT_FALSE(bend.behind(c.x, c.z)) << "the junction's middle, corner " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, RoundedCorners, ::testing::Range(1, cityMaps + 1));

// The pockets behind the barriers, in the square from the centre of a corner's circles out to
// where its outer walls meet and, for a wide corner, in to where its inner walls meet.
struct PocketCase {
    int map, corner;
    float x, z;
    bool behind;
};
class BendPocket : public ::testing::TestWithParam<PocketCase> {};

TEST_P(BendPocket, IsOutsideTheOuterCircleOrInsideTheInnerOne) {
    const PocketCase& c = GetParam();
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(c.map, circuit));
    ASSERT_GT(circuit.bends.size(), size_t(c.corner));
    EXPECT_EQ(circuit.bends[size_t(c.corner)].behind(c.x, c.z), c.behind) << "(" << c.x << ", " << c.z << ")";
}

// Map 10's first corner is a junction corner at (55, 102), reached heading +x and left heading
// +z; the outer walls meet at (66, 91). Map 1's first corner sweeps round a circle of radius 30
// centred at (25, -296): reached heading +x at (55, -266), left heading -z; the outer walls meet
// at (66, -255), the inner ones at (44, -277). Map 15's seventh corner leaves a street for a lane:
// reached heading -x on z = 30 (walls 11 either side), left heading +z along the lane x = -532
// (walls 8 either side); the outer walls meet at (-540, 19) and the barrier, of radius 22, runs
// from (-518, 19) round to (-540, 41) about a centre at (-518, 41).
INSTANTIATE_TEST_SUITE_P(Points, BendPocket,
                         ::testing::Values(PocketCase{10, 0, 65, 92, true},     // next to the walls' corner
                                           PocketCase{10, 0, 61, 96, true},     // just behind the middle of the arc
                                           PocketCase{10, 0, 57, 100, false},   // just in front of it
                                           PocketCase{10, 0, 55, 102, false},   // the junction's middle
                                           PocketCase{10, 0, 44, 92, false},    // road in, by its outer wall
                                           PocketCase{10, 0, 73, 88, false},    // beyond the walls
                                           PocketCase{1, 0, 28, -293, true},    // by the circles' centre
                                           PocketCase{1, 0, 43, -278, false},   // the inner walls' corner
                                           PocketCase{1, 0, 46, -275, false},   // the middle of the curve
                                           PocketCase{1, 0, 52, -269, false},   // inside the outer barrier
                                           PocketCase{1, 0, 58, -263, true},    // just behind it
                                           PocketCase{1, 0, 64, -257, true},    // by the outer walls' corner
                                           PocketCase{15, 6, -539, 20, true},   // by the outer walls' corner
                                           PocketCase{15, 6, -532, 20, true},   // behind the arc, beside the junction
                                           PocketCase{15, 6, -526, 22, false},  // just in front of the arc
                                           PocketCase{15, 6, -532, 30, false},  // the junction's middle
                                           PocketCase{15, 6, -512, 20, false},  // road in, by its outer wall
                                           PocketCase{15, 6, -539, 45, false},  // the lane, by its outer wall
                                           PocketCase{15, 6, -541, 18, false}));   // beyond the walls

// Map 18's fourth corner (55, 102) is a diagonal of radius 60: reached heading +z, left heading
// -x. In its axes (along +z from the junction, across -x) the inner barrier is along - across =
// -71, the outer one along - across = -71 + 22 sqrt 2 (about -39.9); the centre is (-5, 42), the
// outer walls meet at (66, 113), the inner ones at (44, 91).
INSTANTIATE_TEST_SUITE_P(Diagonal, BendPocket,
                         ::testing::Values(PocketCase{18, 3, 55, 102, true},    // the junction's middle
                                           PocketCase{18, 3, 65, 40, false},    // road in, by its outer wall
                                           PocketCase{18, 3, 65, 60, true},     // ... where the barrier cut across
                                           PocketCase{18, 3, 35, 81, false},    // just inside the outer barrier
                                           PocketCase{18, 3, 35, 84, true},     // just behind it
                                           PocketCase{18, 3, 27, 74, false},    // the middle of the diagonal
                                           PocketCase{18, 3, 25, 63, false},    // just inside the inner barrier
                                           PocketCase{18, 3, 25, 59, true},     // just behind it
                                           PocketCase{18, 3, 0, 45, true},      // by the centre
                                           PocketCase{18, 3, 55, 30, false}));  // road in, before the cut

// A diagonal corner: both barriers are straight, at 45 degrees to the road in and the road out,
// parallel and 22 units apart, the inner one from the inner wall of the road in (at the corner's
// radius before the junction) to the inner wall of the road out (at the radius after it). The
// road's middle along it is long enough to read as an avenue. Several circuits have one.
TEST(DiagonalCorners, RunStraightAcrossTheBlockBetweenParallelBarriers) {
    int maps = 0;
    for (int map = 1; map <= cityMaps; ++map) {
        Circuit circuit;
        ASSERT_TRUE(buildCircuit(map, circuit));
        bool any = false;
        for (size_t i = 0; i < circuit.corners.size(); ++i) {
            const auto found = std::find_if(circuit.bends.begin(), circuit.bends.end(), [&](const Bend& b) {
                return b.corner.x == circuit.corners[i].x && b.corner.z == circuit.corners[i].z;
            });
            if (found == circuit.bends.end() || !found->diagonal)
                continue;
            const Bend& bend = *found;
            any = true;
            const float r = circuit.radii[i];
            const Vec2 u = bend.in, w = bend.out, c = bend.corner;
            auto along = [&](Vec2 p) { return (p.x - c.x) * u.x + (p.z - c.z) * u.z; };
            auto across = [&](Vec2 p) { return (p.x - c.x) * w.x + (p.z - c.z) * w.z; };
            for (const auto* line : {&bend.barrier, &bend.inner}) {
                ASSERT_GE(line->size(), 3u);
                for (const Vec2& p : *line)   // along - across is constant: 45 degrees to both roads
                    EXPECT_NEAR(along(p) - across(p), along(line->front()) - across(line->front()), 0.01f)
                        << "map " << map << " corner " << i;
            }
            // Parallel, 22 apart: the difference of along - across is 22 sqrt 2.
            EXPECT_NEAR((along(bend.barrier[1]) - across(bend.barrier[1])) - (along(bend.inner[1]) - across(bend.inner[1])),
                        2 * roadHalfWidth * std::sqrt(2.0f), 0.01f);
            EXPECT_NEAR(along(bend.inner.front()), -r, 0.01f);
            EXPECT_NEAR(across(bend.inner.back()), r, 0.01f);
            EXPECT_NEAR(across(bend.barrier.front()), -roadHalfWidth, 0.01f);
            EXPECT_NEAR(along(bend.barrier.back()), roadHalfWidth, 0.01f);
            // The middle of the road, 11 inside the outer barrier, from the road in to the road out.
            const float middle = (along(bend.inner[1]) - across(bend.inner[1])) + roadHalfWidth * std::sqrt(2.0f);
            EXPECT_GE(-middle * std::sqrt(2.0f), 60.0f) << "map " << map << " corner " << i;
        }
        maps += any;
    }
    EXPECT_GE(maps, 3);
}

}  // namespace

BendCorner generatedBendCorner(int map, int index) {
    BendCorner world{};
    Circuit circuit;
    if (!buildCircuit(map, circuit) || index < 0 || size_t(index) >= circuit.bends.size())
        return world;
    const size_t n = circuit.corners.size();
    const Vec2 p = circuit.corners[(size_t(index) + n - 1) % n], c = circuit.corners[size_t(index)];
    const Vec2 q = circuit.corners[(size_t(index) + 1) % n];
    const float inLen = std::hypot(c.x - p.x, c.z - p.z), outLen = std::hypot(q.x - c.x, q.z - c.z);
    world.corner[0] = c.x;
    world.corner[1] = c.z;
    world.along[0] = (c.x - p.x) / inLen;
    world.along[1] = (c.z - p.z) / inLen;
    world.across[0] = (q.x - c.x) / outLen;
    world.across[1] = (q.z - c.z) / outLen;
    world.ground = groundHeight(c.x, c.z);

    CityMesh collision(0.0f), visual(0.0f);
    GenMaterial plain;
    const int barrier = collision.addMaterial(plain);
    const CityMaterials materials = addCityMaterials(visual);
    addBendBarriers(collision, barrier, visual, materials, {circuit.bends[size_t(index)]});
    auto addVertex = [&](float x, float y, float z) {
        world.vertices.insert(world.vertices.end(), {x, y, z});
        return int32_t(world.vertices.size() / 3 - 1);
    };
    for (const CityMesh::Triangle& t : collision.allTriangles()) {
        const int32_t a = addVertex(t.p[0].x, t.p[0].y, t.p[0].z), b = addVertex(t.p[1].x, t.p[1].y, t.p[1].z);
        const int32_t d = addVertex(t.p[2].x, t.p[2].y, t.p[2].z);
        world.triangles.insert(world.triangles.end(), {a, b, d});
    }
    // Flat road in cells of 10 units around the corner, at the corner's height.
    const int cells = 12;
    const float half = 60.0f;
    const int base = int(world.vertices.size() / 3);
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            addVertex(c.x - half + 2 * half * float(i) / cells, world.ground, c.z - half + 2 * half * float(j) / cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const int32_t a = base + i * (cells + 1) + j;
            world.triangles.insert(world.triangles.end(), {a, a + 1, a + cells + 2, a, a + cells + 2, a + cells + 1});
        }
    return world;
}

// Where a circuit's curve or diagonal leads off the straight, the straight street's lane markings
// stop, so that only the corner's own markings lead round it (with the street's running on, the
// two sets crossed each other at every wide corner). Elsewhere the streets keep their markings.
class CurveApproach : public ::testing::TestWithParam<int> {};

TEST_P(CurveApproach, CarriesNoStraightLaneMarkings) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(GetParam(), circuit));
    const std::vector<Rect> boxes = curveApproaches(circuit);
    ASSERT_FALSE(boxes.empty());
    Raster road;
    resetCityRaster(road);
    rasterStreets(road);
    CityMesh visual(0.0f);
    const CityMaterials materials = addCityMaterials(visual);
    addRoadSurface(visual, materials, road, boxes);
    std::vector<size_t> plainInside(boxes.size(), 0);
    size_t marked = 0;
    for (const CityMesh::Triangle& t : visual.allTriangles()) {
        const float x = (t.p[0].x + t.p[1].x + t.p[2].x) / 3, z = (t.p[0].z + t.p[1].z + t.p[2].z) / 3;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (!boxes[b].contains(x, z))
                continue;
            EXPECT_NE(t.material, materials.roadLines) << "lane markings at (" << x << ", " << z << ") on map " << GetParam();
            plainInside[b] += t.material == materials.asphalt;
        }
        marked += t.material == materials.roadLines;
    }
    EXPECT_GT(marked, 1000u);
    for (size_t b = 0; b < boxes.size(); ++b)
        EXPECT_GT(plainInside[b], 4u) << "corner box " << b << " of map " << GetParam();
}

// Round curves on the ring roads (1, 5), diagonal avenues (18, 20).
INSTANTIATE_TEST_SUITE_P(Maps, CurveApproach, ::testing::Values(1, 5, 18, 20));
