// Wrong way: the player's car measured against the direction of the AI path near it.
#include "race/wrongWay.h"

#include "game/gameState.h"
#include "physics/physics.h"
#include "race/aiPath.h"
#include "race/race.h"

#include <algorithm>

namespace {

// Squared distance from p to the segment a..b, seen from above (y ignored).
float flatSegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab{b.x - a.x, 0.0f, b.z - a.z};
    const Vec3 ap{p.x - a.x, 0.0f, p.z - a.z};
    const float lengthSq = dot(ab, ab);
    const float t = lengthSq > 0.0f ? std::clamp(dot(ap, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const Vec3 off = ap - ab * t;
    return dot(off, off);
}

Vec3 pointAt(const AiPathPoint* points, int count, int i) {
    const AiPathPoint& p = points[((i % count) + count) % count];
    return {p.x, p.y, p.z};
}

}  // namespace

bool movingAgainstPath(const AiPathPoint* points, int count, int nextPoint, const Vec3& position,
                       const Vec3& velocity) {
    if (count <= 1)
        return false;
    const Vec3 travel{velocity.x, 0.0f, velocity.z};
    const float speed = vecLength(travel);
    if (!(speed > wrongWayWalkingPace))
        return false;
    Vec3 direction;
    float nearest = -1.0f;
    // Segments from three points before the next point to the one after it.
    for (int i = nextPoint - 4; i <= nextPoint; ++i) {
        const Vec3 a = pointAt(points, count, i), b = pointAt(points, count, i + 1);
        const Vec3 along{b.x - a.x, 0.0f, b.z - a.z};
        if (vecLength(along) == 0.0f)
            continue;
        const float d = flatSegmentDistanceSq(position, a, b);
        if (nearest < 0.0f || d < nearest) {
            nearest = d;
            direction = unitVector(along);
        }
    }
    if (nearest < 0.0f)
        return false;
    // cos 120 degrees
    return dot(travel, direction) / speed < -0.5f;
}

void advanceWrongWay(WrongWayWatch& watch, bool against, float seconds) {
    watch.againstSeconds = against ? watch.againstSeconds + seconds : 0.0f;
    watch.shown = watch.againstSeconds > wrongWaySeconds;
}

void updateWrongWay() {
    const RaceCar& player = raceSession.cars[0];
    const bool racing = player.body && !raceSession.countdownActive && !raceSession.raceFinished;
    const bool against = racing && movingAgainstPath(aiPath, aiPathCount, player.lapWaypoint, bodyPosition(player.body),
                                                     bodyVelocity(player.body));
    // frameFactor 1 is 10 ms.
    advanceWrongWay(raceSession.wrongWay, against, 0.01f * frameClock.frameFactor);
}
