// The start-position table: the career's rows, the shared rows and the extra maps' rows.
#include "race/startPositions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
struct StartCase {
    int map;
    float x, y, z;
};

// The career and quick-race rows, one case per map number.
const StartCase careerRows[] = {
    {1, -235, -8.0f, -273}, {2, -195, -7.6f, 493}, {3, -369, -6.2f, 552}, {4, -436, -7.2f, 193},
    {5, -59, -6.5f, 305},   {6, -235, -8.0f, -273}, {7, -514, -7.0f, -247}, {8, -195, -7.6f, 493},
    {9, -436, -7.2f, 193},  {10, -223, -6.9f, 95},  {11, -235, -8.0f, -273}, {12, -514, -7.0f, -247},
    {13, -436, -7.2f, 193}, {14, -223, -6.9f, 95},  {15, -59, -6.5f, 305},
};

class CareerStartRow : public ::testing::TestWithParam<StartCase> {};

TEST_P(CareerStartRow, MatchesTheTable) {
    const StartCase& row = GetParam();
    float x = 0, y = 0, z = 0;
    ASSERT_TRUE(startPosition(row.map, x, y, z));
    EXPECT_FLOAT_EQ(x, row.x);
    EXPECT_FLOAT_EQ(y, row.y);
    EXPECT_FLOAT_EQ(z, row.z);
}

INSTANTIATE_TEST_SUITE_P(Maps1To15, CareerStartRow, ::testing::ValuesIn(careerRows));

TEST(StartPosition, OutOfRangeMapsHaveNoRowAndLeaveTheValues) {
    for (int map : {-1, 0, 21, 100}) {
        float x = 1, y = 2, z = 3;
        EXPECT_FALSE(startPosition(map, x, y, z)) << map;
        EXPECT_EQ(x, 1);
        EXPECT_EQ(y, 2);
        EXPECT_EQ(z, 3);
    }
}

// Maps 16 to 20 start on stretches of their own, at the city's heights, far enough apart that
// no two grids overlap.
TEST(StartPosition, ExtraMapsHaveTheirOwnGrids) {
    for (int a = 16; a <= startPositionMaps; ++a) {
        float ax, ay, az;
        ASSERT_TRUE(startPosition(a, ax, ay, az));
        EXPECT_GE(ay, -8.0f) << a;
        EXPECT_LE(ay, -6.2f) << a;
        for (int b = 1; b <= startPositionMaps; ++b) {
            if (b == a)
                continue;
            float bx, by, bz;
            ASSERT_TRUE(startPosition(b, bx, by, bz));
            const bool apart = std::fabs(ax - bx) > 100.0f || std::fabs(az - bz) > 25.0f;
            EXPECT_TRUE(apart) << "maps " << a << " and " << b;
        }
    }
}
}
