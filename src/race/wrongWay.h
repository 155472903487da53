// Wrong way: whether the player's car has been driving against the path long enough for the
// race interface to say so. A race aid beside the design's rules; nothing else reads it.
#pragma once

#include "common/axes.h"

struct AiPathPoint;

// What the wrong-way rule keeps between frames; one per race, in the race session.
struct WrongWayWatch {
    float againstSeconds = 0.0f;   // how long the car has moved against the path without a break
    bool shown = false;            // the interface shows "WRONG WAY"
};

// Faster than this (map units/s, about 5 km/h: hudSpeed x 10.5 is km/h) the car is more than
// walking; at or below it, a car rolling back at a wall or turning on the spot never counts.
constexpr float wrongWayWalkingPace = 0.5f;
// How long the car must move against the path before the sign shows, seconds.
constexpr float wrongWaySeconds = 1.0f;

// Whether a car at `position` moving with `velocity` travels against the path. The path's
// direction is taken from the segment (point i to point i + 1, the last point leading to the
// first) nearest the car, seen from above, among the segments around `nextPoint` (the car's next
// path point to pass): from three points behind it to the one after it, so a car that turned round
// and drove back past its last passed point is still measured against the path it is on. Against
// means faster than the walking pace and more than 120 degrees from the segment's direction, seen
// from above; across the road (sideways) is not against. False for an empty path.
bool movingAgainstPath(const AiPathPoint* points, int count, int nextPoint, const Vec3& position,
                       const Vec3& velocity);

// The watch after `seconds` more of moving (`against`) or not: the time runs on while against and
// starts again from 0 at the first moment that is not; the sign shows once it passes
// wrongWaySeconds.
void advanceWrongWay(WrongWayWatch& watch, bool against, float seconds);

// The race frame's step: the player's car against the race's path, for the frame's time. Nothing
// counts (and the sign goes) while the countdown holds the cars, after the finish, or without a
// car body.
void updateWrongWay();
