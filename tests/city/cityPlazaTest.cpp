// The roundabout: what its island and corner barriers keep off the road, the island's barrier as
// the collision model gets it, and the computer drivers' line round the island on each circuit
// that comes to it.
#include "cityGeometry.h"
#include "cityLayout.h"
#include "cityPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Plaza& firstPlaza() {
    EXPECT_FALSE(cityPlazas().empty());
    return cityPlazas().front();
}

// Points round the roundabout at (-88, 200), by their offset from its middle.
struct PlazaPoint {
    float dx, dz;
    bool behind;
};
class PlazaPocket : public ::testing::TestWithParam<PlazaPoint> {};

TEST_P(PlazaPocket, IsTheIslandOrASquareCornerBehindItsBarrier) {
    const PlazaPoint& p = GetParam();
    const Plaza& plaza = firstPlaza();
    EXPECT_EQ(plaza.behind(plaza.centre.x + p.dx, plaza.centre.z + p.dz), p.behind) << "(" << p.dx << ", " << p.dz << ")";
}

INSTANTIATE_TEST_SUITE_P(Points, PlazaPocket,
                         ::testing::Values(PlazaPoint{0, 0, true},        // the middle of the island
                                           PlazaPoint{14, 0, true},       // just inside its barrier
                                           PlazaPoint{0, -16, false},     // just outside it
                                           PlazaPoint{-30, 0, false},     // the ring
                                           PlazaPoint{21, 21, false},     // the ring, towards a corner
                                           PlazaPoint{31, -31, false},    // inside a corner barrier
                                           PlazaPoint{34, 34, true},      // behind it
                                           PlazaPoint{-39, -39, true},    // in the square's corner
                                           PlazaPoint{39, 10, false},     // a street's mouth
                                           PlazaPoint{-10, 39, false}));  // another

// The island's barrier as the collision model gets it: a closed ring of short pieces that every
// ray from the ring towards the middle meets at the barrier, whichever way it comes from.
TEST(PlazaIsland, ItsBarrierClosesTheMiddleOfTheSquare) {
    const Plaza& plaza = firstPlaza();
    ASSERT_GE(plaza.island.size(), 13u);
    EXPECT_FLOAT_EQ(plaza.island.front().x, plaza.island.back().x);
    EXPECT_FLOAT_EQ(plaza.island.front().z, plaza.island.back().z);
    CityMesh collision(0.0f), visual(0.0f);
    GenMaterial plain;
    const int barrier = collision.addMaterial(plain);
    const CityMaterials materials = addCityMaterials(visual);
    addIslandBarriers(collision, barrier, visual, materials, {plaza});
    const std::vector<CityMesh::Triangle> triangles = collision.allTriangles();
    const float y = groundHeight(plaza.centre.x, plaza.centre.z) + bodyAboveGround;
    for (int k = 0; k < 36; ++k) {
        const float a = 6.2831853f * (float(k) + 0.3f) / 36.0f;
        const Vec3 from{plaza.centre.x + ringRadius * std::cos(a), y, plaza.centre.z + ringRadius * std::sin(a)};
        const float hit = castRay(triangles, -1, false, from, {-std::cos(a), 0, -std::sin(a)});
        EXPECT_NEAR(hit, ringRadius - islandRadius, 0.3f) << "from angle " << a;
    }
}

// Each circuit through the roundabout: the points in its square go clockwise round the island
// (the angle round the middle falls from one to the next), keep a car's width off the island and
// inside the corner barriers, and turn it by what the circuit wants there: a quarter for a right
// turn, half for straight on.
struct RingCase {
    int map;
    int quarters;   // of a turn round the island
};
class PlazaRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(PlazaRing, GoesClockwiseRoundTheIslandOnTheRoad) {
    const RingCase& c = GetParam();
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(c.map, circuit));
    ASSERT_EQ(circuit.plazas.size(), 1u);
    const Plaza& plaza = circuit.plazas.front();
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    std::vector<float> angles;
    for (const GenPathPoint& p : path) {
        const float dx = float(p.x) - plaza.centre.x, dz = float(p.z) - plaza.centre.z;
        if (!plaza.square().contains(float(p.x), float(p.z)))
            continue;
        const float reach = std::hypot(dx, dz);
        EXPECT_GE(reach, islandRadius + carHalfWidth + 2.0f) << "(" << p.x << ", " << p.z << ")";
        EXPECT_LE(reach, plazaRimRadius - carHalfWidth - 2.0f) << "(" << p.x << ", " << p.z << ")";
        EXPECT_FALSE(plaza.behind(float(p.x), float(p.z)));
        angles.push_back(std::atan2(dz, dx));
    }
    ASSERT_GE(angles.size(), 3u);
    float turned = 0.0f;
    for (size_t k = 0; k + 1 < angles.size(); ++k) {
        float step = angles[k + 1] - angles[k];
        step -= 6.2831853f * std::round(step / 6.2831853f);
        EXPECT_LT(step, 0.0f) << "point " << k << " of the ring";
        turned -= step;
    }
    // The ring leaves 0.45 rad at each end to bend onto it and off it.
    EXPECT_NEAR(turned, float(c.quarters) * 1.5707963f - 0.9f, 0.15f);
}

INSTANTIATE_TEST_SUITE_P(Maps, PlazaRing,
                         ::testing::Values(RingCase{2, 1}, RingCase{6, 2}, RingCase{8, 2}, RingCase{18, 2},
                                           RingCase{19, 1}, RingCase{20, 2}));

}  // namespace
