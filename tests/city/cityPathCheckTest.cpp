// The passability check of AI paths on small hand-made corridors, the path builder, and the ray
// cast that the grid and closure checks rely on.
#include "cityLayout.h"
#include "cityPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// A rectangle 600 x 300 with junction corners, the grid on its southern side heading +x.
Circuit junctionRectangle() {
    Circuit circuit;
    circuit.start = {-100.0f, -7.0f, -6.75f};
    circuit.corners = {{300, 0}, {300, 300}, {-300, 300}, {-300, 0}};
    circuit.radii.assign(4, junctionRadius);
    return circuit;
}

// Junction corners have a point on the junction's middle; a wide corner's points follow its
// curve, the centre line's circle round the bend's centre, with none left on the junction.
TEST(AiPath, StartsAheadOfTheGridStopsOnJunctionsAndFollowsCurves) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(1, circuit));
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0].x, int32_t(circuit.start.x + pointZeroAhead));
    ASSERT_EQ(circuit.bends.size(), circuit.corners.size());
    for (size_t i = 0; i < circuit.corners.size(); ++i) {
        const Vec2 c = circuit.corners[i];
        const Bend& bend = circuit.bends[i];
        int onJunction = 0, onCurve = 0;
        for (const GenPathPoint& p : path) {
            onJunction += float(p.x) == c.x && float(p.z) == c.z;
            const float fromCentre = std::hypot(float(p.x) - bend.centre.x, float(p.z) - bend.centre.z);
            const bool inSquare = (float(p.x) - bend.centre.x) * (bend.outerCorner.x - float(p.x)) > 0 &&
                                  (float(p.z) - bend.centre.z) * (bend.outerCorner.z - float(p.z)) > 0;
            if (inSquare && std::fabs(fromCentre - circuit.radii[i]) < 1.0f)
                ++onCurve;
        }
        if (circuit.radii[i] > junctionRadius) {
            EXPECT_EQ(onJunction, 0) << "corner (" << c.x << ", " << c.z << ")";
            EXPECT_GE(onCurve, 3) << "corner (" << c.x << ", " << c.z << ")";
        } else {
            EXPECT_EQ(onJunction, 1) << "corner (" << c.x << ", " << c.z << ")";
        }
    }
}

// Round a rectangle with long sides: the point before each corner sits wideLine towards the
// outside of the turn on the road in, the point after it wideLine towards the outside on the road
// out, and the points in the middle of a side on the centre line.
TEST(AiPath, ComesIntoEachCornerWideAndLeavesItWide) {
    const Circuit circuit = junctionRectangle();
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

// Two curves that meet with no straight between them (an S-bend: map 2 jogs from (150, 312) to
// (210, 312) on two curves of radius 30) share one point, and the path has no two points on top
// of each other anywhere.
TEST(AiPath, RunsThroughAnSBendWithoutDoublePoints) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(2, circuit));
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    std::string error;
    EXPECT_TRUE(checkPathShape(circuit, path, error)) << error;
    bool throughTheMiddle = false;
    for (const GenPathPoint& p : path)
        throughTheMiddle = throughTheMiddle || (p.x == 180 && p.z == 312);
    EXPECT_TRUE(throughTheMiddle) << "the point where the two curves meet";
}

// Map 18 crosses downtown on two diagonal corners in a row, (55, 102) and (-88, 102): the points
// between each one's kinks lie on its middle (11 inside the outer barrier, within the rounding to
// whole units), a few of them to steer by, none on the junction behind the barrier, and every one
// can be passed by a car that keeps inside the barriers.
TEST(AiPath, RunsDownTheMiddleOfADiagonalCorner) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(18, circuit));
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    std::string error;
    EXPECT_TRUE(checkPathPassable(circuit, path, error)) << error;
    int diagonals = 0;
    for (const Bend& bend : circuit.bends) {
        if (!bend.diagonal)
            continue;
        ++diagonals;
        int onMiddle = 0;
        for (const GenPathPoint& p : path) {
            const float x = float(p.x), z = float(p.z);
            EXPECT_FALSE(x == bend.corner.x && z == bend.corner.z) << "a point on the junction";
            const bool inSquare = (x - bend.centre.x) * (bend.outerCorner.x - x) > 0 &&
                                  (z - bend.centre.z) * (bend.outerCorner.z - z) > 0;
            if (inSquare && std::fabs(bend.reach(x, z) - (bend.radius - roadHalfWidth)) < 1.0f)
                ++onMiddle;
        }
        EXPECT_GE(onMiddle, 5) << "diagonal at (" << bend.corner.x << ", " << bend.corner.z << ")";
    }
    EXPECT_EQ(diagonals, 2);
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

// The same rectangle with its northern side a lane, walls 8 either side of z = 300 and flush with
// the streets' outer walls at its ends: the points next to the lane's corners move towards their
// outside as on a street, and every point still keeps a car clear of the lane's walls and cannot
// be driven past.
TEST(AiPath, KeepsItsPointsClearOfALanesWalls) {
    Circuit circuit = junctionRectangle();
    const float w = roadHalfWidth, l = laneHalfWidth;
    circuit.halfWidths = {w, l, w, w};
    circuit.corridor = {{300 - w, 0 - w, 300 + w, 300 + l},
                        {-300 - w, 300 - l, 300 + w, 300 + l},
                        {-300 - w, 0 - w, -300 + w, 300 + l},
                        {-300 - w, 0 - w, 300 + w, 0 + w}};
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    std::string error;
    EXPECT_TRUE(checkPathShape(circuit, path, error)) << error;
    EXPECT_TRUE(checkPathPassable(circuit, path, error)) << error;
    int onLane = 0, wide = 0;
    for (const GenPathPoint& p : path)
        if (p.z > 300 - l && p.x > -300 + w && p.x < 300 - w) {
            ++onLane;
            EXPECT_LE(std::abs(p.z - 300), int(l - carHalfWidth)) << "at x " << p.x;
            wide += p.z != 300;
        }
    EXPECT_GE(onLane, 20);
    EXPECT_GE(wide, 2);
}

TEST(CastRay, HitsATriangleFromAboveAndMissesBesideIt) {
    const CityMesh::Triangle tri{{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, 0};
    const std::vector<CityMesh::Triangle> list{tri};
    EXPECT_NEAR(castRay(list, -1, false, {2, 5, 2}, {0, -1, 0}), 5.0f, 1e-5f);
    EXPECT_LT(castRay(list, -1, false, {8, 5, 8}, {0, -1, 0}), 0.0f);
    EXPECT_LT(castRay(list, 0, true, {2, 5, 2}, {0, -1, 0}), 0.0f);   // the only material skipped
}
}
