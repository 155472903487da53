// The start-position table: one row per map, shared by the race set-up and the content generator.
#include "race/startPositions.h"

namespace {
struct StartRow {
    float x, y, z;
};

// Maps sharing a row (1/6/11, 2/8, 4/9/13, 5/15, 7/12, 10/14) start on the same stretch of road
// but drive different circuits.
const StartRow startRows[startPositionMaps] = {
    {-235.0f, -8.0f, -273.0f},  // 1
    {-195.0f, -7.6f, 493.0f},   // 2
    {-369.0f, -6.2f, 552.0f},   // 3
    {-436.0f, -7.2f, 193.0f},   // 4
    {-59.0f, -6.5f, 305.0f},    // 5
    {-235.0f, -8.0f, -273.0f},  // 6
    {-514.0f, -7.0f, -247.0f},  // 7
    {-195.0f, -7.6f, 493.0f},   // 8
    {-436.0f, -7.2f, 193.0f},   // 9
    {-223.0f, -6.9f, 95.0f},    // 10
    {-235.0f, -8.0f, -273.0f},  // 11
    {-514.0f, -7.0f, -247.0f},  // 12
    {-436.0f, -7.2f, 193.0f},   // 13
    {-223.0f, -6.9f, 95.0f},    // 14
    {-59.0f, -6.5f, 305.0f},    // 15
    {-300.0f, -7.6f, -177.0f},  // 16
    {-470.0f, -6.9f, 373.0f},   // 17
    {-40.0f, -6.9f, 443.0f},    // 18
    {-230.0f, -6.9f, 193.0f},   // 19
    {-70.0f, -7.2f, 552.0f},    // 20
};
}

bool startPosition(int map, float& x, float& y, float& z) {
    if (map < 1 || map > startPositionMaps)
        return false;
    const StartRow& row = startRows[map - 1];
    x = row.x;
    y = row.y;
    z = row.z;
    return true;
}
