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

// Each leg keeps the width of the street or lane it runs along, the start grid stands on a whole
// street, and where a lane meets a street the outer walls meet flush: the wider road does not
// poke out beyond the lane's wall (a notch a car could catch on), and no leg stops short of the
// other's outer wall (a step).
TEST_P(CircuitOfMap, LegsKeepTheirWidthAndMeetFlushAtCorners) {
    Circuit circuit;
    ASSERT_TRUE(buildCircuit(GetParam(), circuit));
    const size_t n = circuit.corners.size();
    ASSERT_EQ(circuit.halfWidths.size(), n);
    EXPECT_EQ(circuit.halfWidths[n - 1], roadHalfWidth) << "the start grid's leg";
    auto inCorridor = [&](Vec2 p) {
        for (const Rect& r : circuit.corridor)
            if (r.contains(p.x, p.z))
                return true;
        return false;
    };
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = circuit.corners[i], b = circuit.corners[(i + 1) % n];
        const Rect& r = circuit.corridor[i];
        const float across = a.x == b.x ? r.x1 - r.x0 : r.z1 - r.z0;
        EXPECT_FLOAT_EQ(across, 2 * circuit.halfWidths[i]) << "leg " << i;
        bool onStreet = false;
        for (const Street& s : cityStreets()) {
            const bool column = s.x0 == s.x1;
            const bool along = column ? a.x == b.x && float(s.x0) == a.x && std::min(a.z, b.z) >= float(s.z0) &&
                                            std::max(a.z, b.z) <= float(s.z1)
                                      : a.z == b.z && float(s.z0) == a.z && std::min(a.x, b.x) >= float(s.x0) &&
                                            std::max(a.x, b.x) <= float(s.x1);
            if (along) {
                onStreet = true;
                EXPECT_EQ(circuit.halfWidths[i], s.halfWidth) << "leg " << i;
            }
        }
        EXPECT_TRUE(onStreet) << "leg " << i;
    }
    // A corner at a roundabout opens into its square instead (the roundabout's own tests).
    auto atPlaza = [&](Vec2 c) {
        for (const Plaza& plaza : circuit.plazas)
            if (plaza.centre.x == c.x && plaza.centre.z == c.z)
                return true;
        return false;
    };
    for (size_t i = 0; i < n; ++i) {
        if (circuit.radii[i] > junctionRadius || atPlaza(circuit.corners[i]))
            continue;
        const Vec2 p = circuit.corners[(i + n - 1) % n], c = circuit.corners[i], q = circuit.corners[(i + 1) % n];
        const float hIn = circuit.halfWidths[(i + n - 1) % n], hOut = circuit.halfWidths[i];
        const float inLen = std::hypot(c.x - p.x, c.z - p.z), outLen = std::hypot(q.x - c.x, q.z - c.z);
        const Vec2 u{(c.x - p.x) / inLen, (c.z - p.z) / inLen}, w{(q.x - c.x) / outLen, (q.z - c.z) / outLen};
        auto at = [&](float along, float side) { return Vec2{c.x + u.x * along + w.x * side, c.z + u.z * along + w.z * side}; };
        // Just inside the outer walls' corner, just beyond each of the two outer walls.
        EXPECT_TRUE(inCorridor(at(hOut - 0.5f, -hIn + 0.5f))) << "corner " << i << " of map " << GetParam();
        EXPECT_FALSE(inCorridor(at(hOut + 0.5f, -hIn + 0.5f))) << "corner " << i << " of map " << GetParam();
        EXPECT_FALSE(inCorridor(at(hOut - 0.5f, -hIn - 0.5f))) << "corner " << i << " of map " << GetParam();
        for (float side = -hIn + 0.5f; side < 0; side += 1.0f)
            EXPECT_TRUE(inCorridor(at(hOut - 0.5f, side))) << "corner " << i << " of map " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, CircuitOfMap, ::testing::Range(1, cityMaps + 1));

// A street that ends on another reaches exactly to that street's far wall, whatever their widths:
// a lane ending on a street covers the street's whole width (no hole left in the road between
// them), a street ending on a lane stops at the lane's far wall (no stub of road into the block).
TEST(StreetCorridors, EndAtTheFarWallOfTheStreetAcross) {
    const std::vector<Street>& streets = cityStreets();
    const std::vector<Rect> rects = streetCorridors();
    ASSERT_EQ(rects.size(), streets.size());
    int lanes = 0;
    for (size_t k = 0; k < streets.size(); ++k) {
        const Street& s = streets[k];
        const bool row = s.z0 == s.z1;
        lanes += s.halfWidth < roadHalfWidth;
        EXPECT_FLOAT_EQ(row ? rects[k].z1 - rects[k].z0 : rects[k].x1 - rects[k].x0, 2 * s.halfWidth) << k;
        for (int end = 0; end < 2; ++end) {
            const int ex = end == 0 ? s.x0 : s.x1, ez = end == 0 ? s.z0 : s.z1;
            float across = 0;
            for (const Street& o : streets) {
                const bool through = row ? o.x0 == o.x1 && o.x0 == ex && ez >= o.z0 && ez <= o.z1
                                         : o.z0 == o.z1 && o.z0 == ez && ex >= o.x0 && ex <= o.x1;
                if (through)
                    across = std::max(across, o.halfWidth);
            }
            if (across == 0)
                continue;
            const float reach = row ? (end == 0 ? float(ex) - rects[k].x0 : rects[k].x1 - float(ex))
                                    : (end == 0 ? float(ez) - rects[k].z0 : rects[k].z1 - float(ez));
            EXPECT_FLOAT_EQ(reach, across) << "street " << k << " at (" << ex << ", " << ez << ")";
        }
    }
    EXPECT_GT(lanes, 0);
}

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
