// The city picture of the race-choice screen: how world (x, z) maps onto it, and where the
// markers of races 1 to 15 stand. The city generator routes circuit N through the world point
// under marker N; the artist of the picture draws the city with the same mapping.
#pragma once

// The picture fills (35, 50) to (547, 562) of the 800 x 600 virtual screen, y counted upwards.
// It shows the square of the city from x = -769 to 255 and z = -390 to 634 at 2 map units per
// virtual pixel, seen from above and turned so that +z points up the screen and +x to the left
// (a rotation of the usual top-down view, not a mirror image).
constexpr float cityPictureLeft = 35.0f;
constexpr float cityPictureBottom = 50.0f;
constexpr float cityPictureSize = 512.0f;     // virtual pixels, both ways
constexpr float cityUnitsPerPixel = 2.0f;
constexpr float cityMinX = -769.0f;           // world square shown by the picture
constexpr float cityMaxX = 255.0f;
constexpr float cityMinZ = -390.0f;
constexpr float cityMaxZ = 634.0f;

struct PicturePoint {
    float x, y;   // virtual screen, y up
};

struct WorldPoint {
    float x, z;
};

constexpr PicturePoint worldToPicture(float x, float z) {
    return {cityPictureLeft + (cityMaxX - x) / cityUnitsPerPixel, cityPictureBottom + (z - cityMinZ) / cityUnitsPerPixel};
}

constexpr WorldPoint pictureToWorld(float px, float py) {
    return {cityMaxX - (px - cityPictureLeft) * cityUnitsPerPixel, cityMinZ + (py - cityPictureBottom) * cityUnitsPerPixel};
}

// The race-choice screen's marker of race N (1..15) at raceMarkers[N - 1], in virtual pixels.
constexpr PicturePoint raceMarkers[15] = {
    {365, 110}, {160, 347}, {210, 425}, {440, 220}, {430, 390},
    {135, 207}, {360, 250}, {203, 272}, {250, 160}, {450, 370},
    {360, 320}, {330, 260}, {240, 470}, {320, 320}, {230, 380},
};
