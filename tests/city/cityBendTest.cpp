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

// Every corner gets its barrier, on a quarter circle touching the outer walls of the road in and
// the road out, and the road round the bend stays about as wide as a street.
TEST_P(RoundedCorners, EveryCornerHasABarrierThatKeepsTheRoadWide) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(GetParam(), circuit));
    const size_t n = circuit.corners.size();
    ASSERT_EQ(circuit.bends.size(), n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = circuit.corners[(i + n - 1) % n], c = circuit.corners[i], q = circuit.corners[(i + 1) % n];
        const Bend& bend = circuit.bends[i];
        const float inLen = std::hypot(c.x - p.x, c.z - p.z), outLen = std::hypot(q.x - c.x, q.z - c.z);
        const Vec2 u{(c.x - p.x) / inLen, (c.z - p.z) / inLen}, w{(q.x - c.x) / outLen, (q.z - c.z) / outLen};
        const Vec2 inner{c.x - u.x * roadHalfWidth + w.x * roadHalfWidth, c.z - u.z * roadHalfWidth + w.z * roadHalfWidth};
        ASSERT_GE(bend.barrier.size(), 5u);
        // Starts on the outer wall of the road in, ends on the outer wall of the road out.
        const Vec2 first = bend.barrier.front(), last = bend.barrier.back();
        EXPECT_NEAR((first.x - c.x) * w.x + (first.z - c.z) * w.z, -roadHalfWidth, 0.01f) << "corner " << i;
        EXPECT_NEAR((last.x - c.x) * u.x + (last.z - c.z) * u.z, roadHalfWidth, 0.01f) << "corner " << i;
        float narrowest = 1e9f;
        for (const Vec2& b : bend.barrier) {
            EXPECT_NEAR(std::hypot(b.x - bend.centre.x, b.z - bend.centre.z), bendRadius, 0.01f);
            narrowest = std::min(narrowest, std::hypot(b.x - inner.x, b.z - inner.z));
        }
        EXPECT_GE(narrowest, 20.0f) << "corner " << i << " of map " << GetParam();
        EXPECT_FALSE(bend.behind(c.x, c.z)) << "the corner's own middle is road";
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, RoundedCorners, ::testing::Range(1, cityMaps + 1));

// The pocket behind a barrier: map 1's first corner at (-88, -266), reached heading +x and left
// heading +z; the outer walls meet at (-77, -277).
struct PocketCase {
    float x, z;
    bool behind;
};
class BendPocket : public ::testing::TestWithParam<PocketCase> {};

TEST_P(BendPocket, IsTheSquareCornerOutsideTheCircle) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(1, circuit));
    ASSERT_FALSE(circuit.bends.empty());
    const PocketCase& c = GetParam();
    EXPECT_EQ(circuit.bends[0].behind(c.x, c.z), c.behind) << "(" << c.x << ", " << c.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Points, BendPocket,
                         ::testing::Values(PocketCase{-78, -276, true},    // next to the walls' corner
                                           PocketCase{-82, -272, true},    // just behind the middle of the arc
                                           PocketCase{-86, -268, false},   // just in front of it
                                           PocketCase{-88, -266, false},   // the junction's middle
                                           PocketCase{-99, -276, false},   // road in, by its outer wall
                                           PocketCase{-70, -280, false})); // beyond the walls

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
