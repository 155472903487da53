// Walls and barriers round a circuit's region: a collision wall along its outline, and across the
// mouth of every street that leaves it a barrier, in the collision model and visible.
#include "cityGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A street running east with a side street leaving north from its middle (as in the region
// boundary test), its corner at (x, z) of the city: near the middle, and far out towards each
// edge, where the coordinates are large.
struct Placement {
    const char* name;
    float x, z;
};

class WallsAndBarriers : public ::testing::TestWithParam<Placement> {};

TEST_P(WallsAndBarriers, WallTheOutlineAndCloseTheSideStreet) {
    const float x = GetParam().x, z = GetParam().z;
    Raster region, road;
    region.reset(int(x), int(z), 60, 60);
    road.reset(int(x), int(z), 60, 60);
    region.fill({x + 5, z + 5, x + 55, z + 27}, 1);
    road.fill({x + 5, z + 5, x + 55, z + 27}, 1);
    road.fill({x + 19, z + 27, x + 41, z + 55}, 1);
    const std::vector<BoundarySegment> boundary = regionBoundary(region, road);

    CityMesh collision(0.0f);
    GenMaterial plain;
    plain.name = "wall";
    const int wall = collision.addMaterial(plain);
    plain.name = "barrier";
    const int barrier = collision.addMaterial(plain);
    CityMesh visual(128.0f);
    const CityMaterials materials = addCityMaterials(visual);
    addWallsAndBarriers(collision, wall, barrier, visual, materials, boundary);

    // The mouth of the side street: z + 27, from x + 19 to x + 41.
    const float mouthZ = z + 27;
    auto onMouth = [&](const Vec3& p) {
        return std::fabs(p.z - mouthZ) < 0.01f && p.x > x + 19 - 0.01f && p.x < x + 41 + 0.01f;
    };
    int walls = 0, barriers = 0;
    for (const CityMesh::Triangle& t : collision.allTriangles()) {
        const bool mouth = onMouth(t.p[0]) && onMouth(t.p[1]) && onMouth(t.p[2]);
        if (t.material == barrier) {
            ++barriers;
            EXPECT_TRUE(mouth) << "a collision barrier away from the side street's mouth";
        } else {
            ASSERT_EQ(t.material, wall);
            ++walls;
            EXPECT_FALSE(mouth) << "a wall across the side street's mouth";
        }
    }
    EXPECT_GT(walls, 0);
    EXPECT_GT(barriers, 0);

    // The barrier is seen: striped blocks at the mouth, and whatever stands behind it (a skip)
    // stands in the side street, outside the circuit.
    int seen = 0;
    for (const CityMesh::Triangle& t : visual.allTriangles()) {
        if (t.material == materials.barrier) {
            ++seen;
            for (const Vec3& p : t.p)
                EXPECT_NEAR(p.z, mouthZ, 1.5f) << "a barrier's look away from the mouth";
        }
        if (t.material == materials.metal) {
            for (const Vec3& p : t.p)
                EXPECT_GT(p.z, mouthZ) << "a skip inside the circuit";
        }
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Placements, WallsAndBarriers,
                         ::testing::Values(Placement{"middle", -20, -30}, Placement{"southWest", -460, -410},
                                           Placement{"northEast", 400, 350}),
                         [](const ::testing::TestParamInfo<Placement>& testCase) { return testCase.param.name; });

}  // namespace
