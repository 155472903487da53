// The park boulevard's bridge: a road that rises and falls gently with no step a car feels, leaves
// every start grid at its level, has no building in its canal, and is closed on both sides.
#include "cityBridge.h"
#include "cityGeometry.h"
#include "cityPaths.h"

#include "race/startPositions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The collision road is drawn in flat pieces of up to 10 units: along the centre line, the slope
// of each 10-unit chord stays within the grade and changes little from one chord to the next.
TEST(Bridge, RisesAndFallsWithABoundedGradeAndNoStep) {
    const BridgeSite& b = cityBridge();
    constexpr float chord = 10.0f;
    float highest = 0, steepest = 0, lastSlope = 0, sharpest = 0, steepestRoad = 0;
    for (float z = b.z0 - 40.0f; z + chord <= b.z1 + 40.0f; z += 1.0f) {
        // The road itself, the ground's own slope included, stays under the city's 2 %.
        steepestRoad = std::max(steepestRoad, std::fabs(groundHeight(b.axisX, z + chord) - groundHeight(b.axisX, z)) / chord);
        const float rise0 = groundHeight(b.axisX, z) - levelGroundHeight(b.axisX, z);
        const float rise1 = groundHeight(b.axisX, z + chord) - levelGroundHeight(b.axisX, z + chord);
        const float slope = (rise1 - rise0) / chord;
        steepest = std::max(steepest, std::fabs(slope));
        if (z > b.z0 - 40.0f)
            sharpest = std::max(sharpest, std::fabs(slope - lastSlope) * chord);   // per chord length
        lastSlope = slope;
        highest = std::max(highest, rise0);
    }
    EXPECT_LE(steepest, b.grade + 1e-4f);
    EXPECT_LT(steepestRoad, 0.02f);
    // Between neighbouring 10-unit pieces the slope turns by at most 0.03 (under 2 degrees).
    EXPECT_LE(sharpest, 0.031f);
    // High enough to be a bridge: the deck stands well above the canal's water.
    EXPECT_GT(highest, 1.2f);
    EXPECT_GT(highest + b.waterDrop, 5.0f);
    EXPECT_NEAR(highest, b.top(), 0.01f);
    // Level road at the feet and beyond: the junctions at both ends stay flat.
    for (float z : {b.z0 - 30.0f, b.z0, b.z1, b.z1 + 30.0f})
        EXPECT_EQ(bridgeRise(b.axisX, z), 0.0f) << "z = " << z;
}

// Across the street the road is level from wall to wall (the walls, lamps and markings follow it),
// and beyond the walls the park and the canal's banks keep the level ground.
TEST(Bridge, RisesOnTheStreetsWidthOnly) {
    const BridgeSite& b = cityBridge();
    const float crest = (b.z0 + b.z1) / 2;
    for (float z : {b.z0 + 20.0f, crest, b.z1 - 20.0f}) {
        const float centre = bridgeRise(b.axisX, z);
        EXPECT_GT(centre, 0.2f);
        for (float dx : {-roadHalfWidth, -9.0f, 9.0f, roadHalfWidth})
            EXPECT_EQ(bridgeRise(b.axisX + dx, z), centre) << "across " << dx << " at z = " << z;
        for (float dx : {-roadHalfWidth - b.parapetWidth, roadHalfWidth + b.parapetWidth, -40.0f, 40.0f})
            EXPECT_EQ(bridgeRise(b.axisX + dx, z), 0.0f) << "beyond the walls " << dx << " at z = " << z;
    }
}

// Every map's grid and the road round it (20 units every way) lie off the bridge: the heights of
// the start table stand.
TEST(Bridge, LeavesEveryStartGridAtItsLevel) {
    for (int map = 1; map <= cityMaps; ++map) {
        float x, y, z;
        ASSERT_TRUE(startPosition(map, x, y, z));
        for (float dx = -20.0f; dx <= 20.0f; dx += 2.0f)
            for (float dz = -20.0f; dz <= 13.5f + 20.0f; dz += 2.0f)
                ASSERT_EQ(bridgeRise(x + dx, z + dz), 0.0f) << "map " << map << " at (" << x + dx << ", " << z + dz << ")";
    }
}

bool overlaps(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.z0 < b.z1 && b.z0 < a.z1; }

// The city's own buildings (and park lots) keep out of the canal, off the grass banks beside the
// ramps and off the parapets; the canal itself cuts no street.
TEST(Bridge, NoBuildingStandsInTheCanalOrBesideTheRamps) {
    CityBase city;
    buildCityBase(city);
    ASSERT_FALSE(city.buildings.empty());
    const BridgeSite& b = cityBridge();
    const std::vector<Rect> grounds = b.grounds();
    int besideCanal = 0;
    for (const Building& building : city.buildings) {
        for (const Rect& g : grounds)
            ASSERT_FALSE(overlaps(building.rect, g))
                << "a building at (" << building.rect.x0 << ", " << building.rect.z0 << ") - (" << building.rect.x1 << ", "
                << building.rect.z1 << ")";
        const Rect& c = b.canal;
        if (building.rect.x1 > c.x0 && building.rect.x0 < c.x1 &&
            (std::fabs(building.rect.z1 - c.z0) < 0.01f || std::fabs(building.rect.z0 - c.z1) < 0.01f))
            ++besideCanal;
    }
    // The park's lots come up to the water's edge on both banks.
    EXPECT_GE(besideCanal, 2);
    // Only the bridge's own street crosses the water.
    for (const Rect& street : streetCorridors())
        if (overlaps(street, b.canal)) {
            EXPECT_TRUE(street.x0 < b.axisX && street.x1 > b.axisX && street.z0 < b.canal.z0 && street.z1 > b.canal.z1)
                << "the canal cuts the street at (" << street.x0 << ", " << street.z0 << ")";
        }
}

// The maps whose circuit drives over the crest: several, and on each the bridge's sides are walled
// in the collision model (a car on the bridge meets a wall whichever way it leaves the road, at
// the height of its body) and the parapets are seen along the whole rise.
TEST(Bridge, ParapetsCloseBothSidesOfEveryCircuitOverIt) {
    const BridgeSite& b = cityBridge();
    CityBase city;
    resetCityRaster(city.road);
    rasterStreets(city.road);
    CityMesh visual(128.0f);
    const CityMaterials materials = addCityMaterials(visual);
    addBridge(visual, materials);

    int maps = 0;
    for (int map = 1; map <= cityMaps; ++map) {
        Circuit circuit;
        ASSERT_TRUE(buildCircuit(map, circuit));
        bool over = false;
        for (const Rect& r : circuit.corridor)
            over = over || (r.contains(b.axisX, b.z0) && r.contains(b.axisX, b.z1));
        if (!over)
            continue;
        ++maps;
        Raster region;
        resetCityRaster(region);
        rasterCircuit(circuit, region);
        CityMesh collision(0.0f);
        GenMaterial plain;
        plain.name = "wall";
        const int wall = collision.addMaterial(plain);
        plain.name = "barrier";
        const int barrier = collision.addMaterial(plain);
        CityMesh unused(128.0f);
        const CityMaterials unusedMaterials = addCityMaterials(unused);
        addWallsAndBarriers(collision, wall, barrier, unused, unusedMaterials, regionBoundary(region, city.road));

        for (float z = b.z0 + 1.0f; z < b.z1; z += 2.5f) {
            const float road = groundHeight(b.axisX, z);
            for (float side : {-1.0f, 1.0f})
                for (float along : {-1.0f, 0.0f, 1.0f}) {
                    // Straight out, and at 45 degrees ahead and behind, from the road's middle
                    // while the wall it meets is the bridge's (beyond its feet the road goes on
                    // round a corner).
                    if (z + along * roadHalfWidth < b.z0 || z + along * roadHalfWidth > b.z1)
                        continue;
                    const float len = std::hypot(1.0f, along);
                    const Vec3 dir{side / len, 0, along / len};
                    for (float above : {0.3f, 1.0f, 2.0f}) {
                        const float hit = castRay(collision.allTriangles(), -1, false, {b.axisX, road + above, z}, dir);
                        ASSERT_GE(hit, 0.0f) << "map " << map << ": open side " << side << " at z = " << z;
                        EXPECT_LE(hit * std::fabs(dir.x), roadHalfWidth + 0.01f) << "map " << map << " at z = " << z;
                    }
                }
            // The parapet seen from the road: its face at the wall's line, up to above a car's door.
            for (float side : {-1.0f, 1.0f}) {
                const Vec3 from{b.axisX + side * 5.0f, road + 1.0f, z};
                const float hit = castRay(visual.allTriangles(), materials.barrier, false, from, {side, 0, 0});
                EXPECT_NEAR(hit, roadHalfWidth - 5.0f, 0.01f) << "no parapet on side " << side << " at z = " << z;
            }
        }
    }
    EXPECT_GE(maps, 3);
}

}  // namespace
