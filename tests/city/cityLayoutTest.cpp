// The city's layout: the picture mapping, the markers on their circuits, the start grids on the
// height field, and the boundary between a circuit and the streets it closes off.
#include "cityLayout.h"
#include "cityMap.h"
#include "cityPaths.h"

#include "race/startPositions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
TEST(CityPicture, MapsTheCitySquareOntoThePictureRectangle) {
    struct Corner {
        float x, z, px, py;
    };
    // +x runs to the left of the picture, +z up it.
    const Corner corners[] = {
        {cityMaxX, cityMinZ, 35, 50},
        {cityMinX, cityMinZ, 547, 50},
        {cityMaxX, cityMaxZ, 35, 562},
        {cityMinX, cityMaxZ, 547, 562},
    };
    for (const Corner& c : corners) {
        const PicturePoint p = worldToPicture(c.x, c.z);
        EXPECT_FLOAT_EQ(p.x, c.px);
        EXPECT_FLOAT_EQ(p.y, c.py);
        const WorldPoint w = pictureToWorld(c.px, c.py);
        EXPECT_FLOAT_EQ(w.x, c.x);
        EXPECT_FLOAT_EQ(w.z, c.z);
    }
}

TEST(CityPicture, EveryStartGridLiesInsideThePicture) {
    for (int map = 1; map <= startPositionMaps; ++map) {
        float x, y, z;
        ASSERT_TRUE(startPosition(map, x, y, z));
        const PicturePoint p = worldToPicture(x, z + 6.75f);
        EXPECT_GT(p.x, 35 + 20) << map;
        EXPECT_LT(p.x, 547 - 20) << map;
        EXPECT_GT(p.y, 50 + 20) << map;
        EXPECT_LT(p.y, 562 - 20) << map;
    }
}

class CircuitOfRace : public ::testing::TestWithParam<int> {};

// The race-choice screen marks race N at its marker: circuit N must run under it.
TEST_P(CircuitOfRace, RunsUnderItsRaceMarker) {
    const int map = GetParam();
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(map, circuit));
    const PicturePoint marker = raceMarkers[map - 1];
    const WorldPoint w = pictureToWorld(marker.x, marker.y);
    bool onRoad = false;
    for (const Rect& r : circuit.corridor)
        onRoad = onRoad || r.contains(w.x, w.z);
    EXPECT_TRUE(onRoad) << "marker " << map << " at world (" << w.x << ", " << w.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Races1To15, CircuitOfRace, ::testing::Range(1, 16));

class CircuitOfMap : public ::testing::TestWithParam<int> {};

TEST_P(CircuitOfMap, PassesTheGeneratorsShapeAndPathChecks) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(GetParam(), circuit));
    std::string error;
    EXPECT_TRUE(checkCircuitShape(circuit, error)) << error;
    const std::vector<GenPathPoint> path = buildAiPath(circuit);
    EXPECT_TRUE(checkPathShape(circuit, path, error)) << error;
    EXPECT_TRUE(checkPathPassable(circuit, path, error)) << error;
}

// The ground under each grid of the table lies 0.8 +- 0.2 below the start height, for all four cars.
TEST_P(CircuitOfMap, GroundUnderTheGridIsAtTheStartLevel) {
    float x, y, z;
    ASSERT_TRUE(startPosition(GetParam(), x, y, z));
    for (int k = 0; k < 4; ++k) {
        const float drop = y - groundHeight(x, z + 4.5f * float(k));
        EXPECT_NEAR(drop, 0.8f, 0.2f) << "car " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, CircuitOfMap, ::testing::Range(1, cityMaps + 1));

TEST(CircuitTable, TwoMapsSharingAStartDriveDifferentCircuits) {
    for (int a = 1; a <= cityMaps; ++a)
        for (int b = a + 1; b <= cityMaps; ++b) {
            Circuit ca, cb;
            ASSERT_TRUE(buildCircuit(a, ca));
            ASSERT_TRUE(buildCircuit(b, cb));
            if (ca.start.x != cb.start.x || ca.start.z != cb.start.z)
                continue;
            bool same = ca.corners.size() == cb.corners.size();
            for (size_t i = 0; same && i < ca.corners.size(); ++i)
                same = ca.corners[i].x == cb.corners[i].x && ca.corners[i].z == cb.corners[i].z;
            EXPECT_FALSE(same) << "maps " << a << " and " << b;
        }
}

// A street running east with a side street leaving north from its middle: the circuit's region
// is the east-west street only, so the mouth of the side street is open (a barrier) and the
// rest of its outline is wall.
TEST(RegionBoundary, MarksTheMouthOfASideStreetOpen) {
    Raster region, road;
    region.reset(0, 0, 60, 60);
    road.reset(0, 0, 60, 60);
    region.fill({5, 5, 55, 27}, 1);
    road.fill({5, 5, 55, 27}, 1);
    road.fill({19, 27, 41, 55}, 1);
    const std::vector<BoundarySegment> boundary = regionBoundary(region, road);
    int open = 0;
    float wall = 0;
    for (const BoundarySegment& s : boundary) {
        const float len = std::fabs(s.b.x - s.a.x) + std::fabs(s.b.z - s.a.z);
        if (s.open) {
            ++open;
            EXPECT_FLOAT_EQ(len, 22.0f);
            EXPECT_FLOAT_EQ(s.a.z, 27.0f);
            EXPECT_FLOAT_EQ(s.outward.z, 1.0f);
        } else {
            wall += len;
        }
    }
    EXPECT_EQ(open, 1);
    EXPECT_FLOAT_EQ(wall, 2 * 50 + 2 * 22 - 22);
}
}
