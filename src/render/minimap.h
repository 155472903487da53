// The race interface's minimap: the circuit as the AI path's closed line in a small transparent
// panel, with the four cars as dots. A race aid beside the design's interface; M toggles it
// (run.showMinimap).
#pragma once

#include "common/axes.h"

struct AiPathPoint;

// The panel in the 800 x 600 virtual screen (y up): the free space on the right, under the place
// plate and above the speedometer.
constexpr float minimapLeft = 652.0f, minimapBottom = 222.0f, minimapRight = 792.0f, minimapTop = 362.0f;

// How world points land in the panel: north up (world -z is up on the screen, +x to the right,
// as seen from above), the path's extent fitted inside the panel with a margin, its proportions
// kept, centred.
struct MinimapFit {
    float scale = 0.0f;          // screen units per map unit
    float centreX = 0.0f;        // world point at the panel's centre (x, z)
    float centreZ = 0.0f;
};
MinimapFit fitMinimap(const AiPathPoint* points, int count);
// The screen point of world `p` (its height ignored), kept inside the panel's margin: a car far off
// the circuit stays at the panel's edge.
void minimapScreenPoint(const MinimapFit& fit, const Vec3& p, float& x, float& y);

// The dots' colours (RGB 0..1): the player's yellow with a dark ring, then opponents 1..3.
extern const float minimapCarColors[4][3];

// The panel, the path and a dot for every car whose `present` is set (car 0 the player's, drawn
// last, largest). Nothing for a path of fewer than two points. Sets its own projection and leaves
// the GL state as it found it.
void drawMinimap(const AiPathPoint* points, int count, const Vec3 cars[4], const bool present[4]);
// The race frame's minimap: the race's path and cars, when run.showMinimap is set.
void drawRaceMinimap();
