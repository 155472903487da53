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

TEST(CastRay, HitsATriangleFromAboveAndMissesBesideIt) {
    const CityMesh::Triangle tri{{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, 0};
    const std::vector<CityMesh::Triangle> list{tri};
    EXPECT_NEAR(castRay(list, -1, false, {2, 5, 2}, {0, -1, 0}), 5.0f, 1e-5f);
    EXPECT_LT(castRay(list, -1, false, {8, 5, 8}, {0, -1, 0}), 0.0f);
    EXPECT_LT(castRay(list, 0, true, {2, 5, 2}, {0, -1, 0}), 0.0f);   // the only material skipped
}
}
