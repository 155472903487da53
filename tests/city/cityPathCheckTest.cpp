// The passability check of AI paths on small hand-made corridors, the path builder, and the ray
// cast that the grid and closure checks rely on.
#include "cityLayout.h"
#include "cityPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
GenPathPoint point(int x, int z) {
    GenPathPoint p;
    p.x = x;
    p.z = z;
    p.y = int32_t(std::lround(groundHeight(float(x), float(z)) + bodyAboveGround));
    return p;
}

// A right-angle corner: a street east along z = 0 from x = 0 to 100, then north along x = 100.
class CornerPath : public ::testing::Test {
protected:
    Circuit circuit;
    void SetUp() override {
        const float w = roadHalfWidth;
        circuit.corridor = {{0 - w, 0 - w, 100 + w, 0 + w}, {100 - w, 0 - w, 100 + w, 100 + w}};
    }
};

TEST_F(CornerPath, APointOnTheJunctionsMiddleCannotBeMissed) {
    EXPECT_TRUE(pathPointPassable(circuit, point(80, 0), point(100, 0), point(100, 20)));
}

TEST_F(CornerPath, APointBeforeTheJunctionCanBeMissedOnTheInside) {
    // A car cutting the inside of the corner stays more than 15 from a point 10 units back on the
    // outer half of the road.
    EXPECT_FALSE(pathPointPassable(circuit, point(70, 0), point(90, -6), point(100, 20)));
}

struct StraightCase {
    int lateral;    // the middle point's distance from the centre line
    bool passable;
};

class StraightPath : public ::testing::TestWithParam<StraightCase> {};

TEST_P(StraightPath, APointIsPassableOnlyNearTheMiddle) {
    const float w = roadHalfWidth;
    Circuit straight;
    straight.corridor = {{0 - w, -w, 200 + w, w}};
    const StraightCase& c = GetParam();
    EXPECT_EQ(pathPointPassable(straight, point(60, 0), point(80, c.lateral), point(100, 0)), c.passable);
}

// A car keeps 1.3 from the walls, so on a 22-wide road it can be 9.7 from the middle: a point
// up to about 5 off the middle is passed by every car, one 8 off is not.
INSTANTIATE_TEST_SUITE_P(Offsets, StraightPath,
                         ::testing::Values(StraightCase{0, true}, StraightCase{5, true}, StraightCase{-5, true},
                                           StraightCase{8, false}, StraightCase{-9, false}));

TEST(AiPath, StartsAheadOfTheGridAndStopsOnEveryCorner) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(1, circuit));
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0].x, int32_t(circuit.start.x + pointZeroAhead));
    for (const Vec2& c : circuit.corners) {
        bool found = false;
        for (const GenPathPoint& p : path)
            found = found || (float(p.x) == c.x && float(p.z) == c.z);
        EXPECT_TRUE(found) << "corner (" << c.x << ", " << c.z << ")";
    }
}

// Map 1 is a rectangle with long sides: the point before each corner sits wideLine towards the
// outside of the turn on the road in, the point after it wideLine towards the outside on the road
// out, and the points in the middle of a side on the centre line.
TEST(AiPath, ComesIntoEachCornerWideAndLeavesItWide) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(1, circuit));
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    const size_t n = circuit.corners.size(), count = path.size();
    for (size_t c = 0; c < n; ++c) {
        const Vec2 corner = circuit.corners[c], previous = circuit.corners[(c + n - 1) % n];
        const Vec2 next = circuit.corners[(c + 1) % n];
        size_t at = count;
        for (size_t i = 0; i < count; ++i)
            if (float(path[i].x) == corner.x && float(path[i].z) == corner.z)
                at = i;
        ASSERT_LT(at, count) << "corner " << c;
        const float inLen = std::hypot(corner.x - previous.x, corner.z - previous.z);
        const float outLen = std::hypot(next.x - corner.x, next.z - corner.z);
        const Vec2 u{(corner.x - previous.x) / inLen, (corner.z - previous.z) / inLen};
        const Vec2 w{(next.x - corner.x) / outLen, (next.z - corner.z) / outLen};
        const GenPathPoint before = path[(at + count - 1) % count], after = path[(at + 1) % count];
        // Across the road in, measured towards the road out; across the road out, measured
        // along the road in.
        EXPECT_FLOAT_EQ((float(before.x) - corner.x) * w.x + (float(before.z) - corner.z) * w.z, -wideLine) << c;
        EXPECT_FLOAT_EQ((float(after.x) - corner.x) * u.x + (float(after.z) - corner.z) * u.z, wideLine) << c;
        const GenPathPoint middle = path[(at + 5) % count];   // far along the road out
        EXPECT_FLOAT_EQ((float(middle.x) - corner.x) * u.x + (float(middle.z) - corner.z) * u.z, 0.0f) << c;
    }
}

// A short leg between two corners (map 12 jogs from (-400, -240) to (-400, -266)): its point is
// next to both corners and stays on the centre line.
TEST(AiPath, KeepsThePointOfAShortLegOnTheCentreLine) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(12, circuit));
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    bool found = false;
    for (const GenPathPoint& p : path)
        if (p.z < -240 && p.z > -266 && p.x > -420 && p.x < -380) {
            EXPECT_EQ(p.x, -400) << "at z " << p.z;
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(CastRay, HitsATriangleFromAboveAndMissesBesideIt) {
    const CityMesh::Triangle tri{{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, 0};
    const std::vector<CityMesh::Triangle> list{tri};
    EXPECT_NEAR(castRay(list, -1, false, {2, 5, 2}, {0, -1, 0}), 5.0f, 1e-5f);
    EXPECT_LT(castRay(list, -1, false, {8, 5, 8}, {0, -1, 0}), 0.0f);
    EXPECT_LT(castRay(list, 0, true, {2, 5, 2}, {0, -1, 0}), 0.0f);   // the only material skipped
}
}
