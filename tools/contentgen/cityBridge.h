// The bridge of the park boulevard: the street (x = 210) rises on two ramps over a canal that
// runs from the park's edge west to the next street, and comes down again before the junctions at
// both ends. The rise is added to the ground's height field on the street's width only, so the
// road, its walls, lamps and markings follow it; the park beside the ramps stays level behind
// retaining walls with parapets on top.
#pragma once

#include "cityLayout.h"
#include "cityMap.h"

#include <vector>

struct BridgeSite {
    float axisX = 210.0f;               // centre line of the street it carries
    float z0 = -150.0f, z1 = 52.0f;     // the feet of the two ramps: level road beyond them
    // Steepest slope of a ramp, on top of the ground's own: the road stays under 2 % like the
    // rest of the city. (Steeper ramps were tried: at 1 in 20 the field, slowed on the climb,
    // bunched and collided; a car stopped on the ramp must pull away uphill, which the weakest
    // player's car in first gear only does below about 7.5 %.)
    float grade = 0.016f;
    float bend = 0.003f;                // change of slope per unit at the feet and over the crest
    Rect canal{161.0f, -64.0f, cityMaxX, -34.0f};   // the water, from the next street to the city's edge
    float waterDrop = 4.0f;             // the canal's water below the level ground
    float bankWidth = 11.0f;            // the level grass beside a ramp, west of the parapet
    float parapetWidth = 1.0f;          // outside the street's corridor
    // The crest's height above the level ground.
    float top() const;
    // The rise along the street at z: 0 beyond the feet, `top()` at the crest.
    float riseAt(float z) const;
    // The land the bridge keeps for itself: the parapets and the banks beside the ramps, west and
    // east of the street, and the canal. Nothing is built there.
    std::vector<Rect> grounds() const;
};

const BridgeSite& cityBridge();

// What the bridge adds to the level ground at (x, z): its rise on the street's width (walls and
// pavements included), nothing elsewhere.
float bridgeRise(float x, float z);
