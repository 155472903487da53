// The circuits' AI paths.
#include "cityPaths.h"

#include <algorithm>
#include <cmath>

namespace {
// The centre line as key points in driving order, from point 0 round to point 0 again: the
// junction of each junction corner, and along each wider corner points on its curve (or its
// diagonal) no more than arcStep apart, and round the island of every roundabout it comes to.
// `junctions` gets the key index and corner index of each junction corner, `fixed` marks the keys
// on curves, diagonals and rings.
constexpr float arcStep = 10.0f;

// The roundabout at p, if the circuit drives round one there.
const Plaza* plazaAt(const Circuit& circuit, Vec2 p) {
    for (const Plaza& plaza : circuit.plazas)
        if (plaza.centre.x == p.x && plaza.centre.z == p.z)
            return &plaza;
    return nullptr;
}

Vec2 direction(Vec2 a, Vec2 b) {
    const float len = std::hypot(b.x - a.x, b.z - a.z);
    return {(b.x - a.x) / len, (b.z - a.z) / len};
}

// Keys round every roundabout that the straight from a to b runs through, in order along it.
void addRingsBetween(const Circuit& circuit, Vec2 a, Vec2 b, std::vector<Vec2>& keys, std::vector<bool>& fixed) {
    const Vec2 u = direction(a, b);
    const float len = std::hypot(b.x - a.x, b.z - a.z);
    std::vector<std::pair<float, const Plaza*>> on;
    for (const Plaza& plaza : circuit.plazas) {
        const float t = (plaza.centre.x - a.x) * u.x + (plaza.centre.z - a.z) * u.z;
        const float off = (plaza.centre.x - a.x) * u.z - (plaza.centre.z - a.z) * u.x;
        if (std::fabs(off) < 0.5f && t > 0.5f && t < len - 0.5f)
            on.push_back({t, &plaza});
    }
    std::sort(on.begin(), on.end());
    for (const auto& [t, plaza] : on)
        for (const Vec2& key : plazaRing(*plaza, u, u, arcStep)) {
            keys.push_back(key);
            fixed.push_back(true);
        }
}

std::vector<Vec2> centreKeys(const Circuit& circuit, std::vector<std::pair<size_t, size_t>>& junctions,
                             std::vector<bool>& fixed) {
    const size_t n = circuit.corners.size();
    const Vec2 first{circuit.start.x + pointZeroAhead, circuit.corners[n - 1].z};
    std::vector<Vec2> keys{first};
    fixed.assign(1, false);
    for (size_t c = 0; c < n; ++c) {
        const Vec2 previous = c == 0 ? first : circuit.corners[c - 1];
        addRingsBetween(circuit, previous, circuit.corners[c], keys, fixed);
        if (const Plaza* plaza = plazaAt(circuit, circuit.corners[c])) {
            const Vec2 in = direction(circuit.corners[(c + n - 1) % n], circuit.corners[c]);
            for (const Vec2& key : plazaRing(*plaza, in, direction(circuit.corners[c], circuit.corners[(c + 1) % n]),
                                             arcStep)) {
                keys.push_back(key);
                fixed.push_back(true);
            }
            continue;
        }
        const float r = circuit.radii.empty() ? junctionRadius : circuit.radii[c];
        if (r <= junctionRadius) {
            junctions.push_back({keys.size(), c});
            keys.push_back(circuit.corners[c]);
            fixed.push_back(false);
            continue;
        }
        for (const Vec2& key : cornerCentreLine(circuit, c, arcStep)) {
            // Two curves that meet (an S-bend) share the point where one ends and the next begins.
            if (std::hypot(key.x - keys.back().x, key.z - keys.back().z) < 1.0f)
                continue;
            keys.push_back(key);
            fixed.push_back(true);
        }
    }
    addRingsBetween(circuit, circuit.corners[n - 1], first, keys, fixed);
    keys.push_back(first);
    fixed.push_back(false);
    return keys;
}
}

std::vector<GenPathPoint> buildAiPath(const Circuit& circuit) {
    const size_t n = circuit.corners.size();
    std::vector<std::pair<size_t, size_t>> junctionKeys;
    std::vector<bool> fixedKey;
    const std::vector<Vec2> keys = centreKeys(circuit, junctionKeys, fixedKey);
    // Straight pieces are cut into equal parts of at most `spacing`; a long circuit takes a wider
    // spacing (up to 24) so that its path keeps within 150 points.
    std::vector<Vec2> line;
    std::vector<bool> fixed;
    std::vector<size_t> cornerPoints;   // index in `line` of each junction corner
    std::vector<size_t> cornerOf;       // ... and which corner it is
    for (float spacing = pathSpacing; spacing <= 24.0f; spacing += 1.0f) {
        line.clear();
        fixed.clear();
        cornerPoints.clear();
        cornerOf.clear();
        size_t nextJunction = 0;
        for (size_t k = 0; k + 1 < keys.size(); ++k) {
            const Vec2 a = keys[k], b = keys[k + 1];
            if (nextJunction < junctionKeys.size() && junctionKeys[nextJunction].first == k) {
                cornerPoints.push_back(line.size());
                cornerOf.push_back(junctionKeys[nextJunction].second);
                ++nextJunction;
            }
            const float len = std::hypot(b.x - a.x, b.z - a.z);
            const int pieces = std::max(1, int(std::ceil(len / spacing - 1e-4f)));
            for (int m = 0; m < pieces; ++m) {
                line.push_back({std::round(a.x + (b.x - a.x) * float(m) / float(pieces)),
                                std::round(a.z + (b.z - a.z) * float(m) / float(pieces))});
                fixed.push_back(m == 0 && fixedKey[k]);
            }
        }
        if (line.size() <= 150)
            break;
    }
    // Next to each junction corner, the points move towards the outside of the turn: before it
    // away from the road out, after it away from the road in. Point 0, the corners, the points on
    // curves and points next to two corners (on a short leg between them) stay on the centre line.
    const size_t count = line.size();
    std::vector<Vec2> shift(count, Vec2{0, 0});
    std::vector<int> claims(count, 0);
    for (size_t j = 0; j < cornerPoints.size(); ++j) {
        const size_t c = cornerOf[j];
        const Vec2 corner = circuit.corners[c];
        const Vec2 previous = circuit.corners[(c + n - 1) % n], next = circuit.corners[(c + 1) % n];
        const float inLen = std::fabs(corner.x - previous.x) + std::fabs(corner.z - previous.z);
        const float outLen = std::fabs(next.x - corner.x) + std::fabs(next.z - corner.z);
        const Vec2 u{(corner.x - previous.x) / inLen, (corner.z - previous.z) / inLen};
        const Vec2 w{(next.x - corner.x) / outLen, (next.z - corner.z) / outLen};
        for (int side : {-1, 1})
            for (size_t step = 1; step <= 5; ++step) {
                const size_t i = side < 0 ? (cornerPoints[j] + count - step) % count : (cornerPoints[j] + step) % count;
                const Vec2 p = line[i];
                if (std::fabs(p.x - corner.x) + std::fabs(p.z - corner.z) > wideLineReach)
                    break;
                shift[i] = side < 0 ? Vec2{-w.x * wideLine, -w.z * wideLine} : Vec2{u.x * wideLine, u.z * wideLine};
                ++claims[i];
            }
    }
    std::vector<Vec2> wide = line;
    for (size_t i = 0; i < count; ++i) {
        const bool corner = std::find(cornerPoints.begin(), cornerPoints.end(), i) != cornerPoints.end();
        if (i != 0 && !corner && !fixed[i] && claims[i] == 1)
            wide[i] = {line[i].x + shift[i].x, line[i].z + shift[i].z};
    }
    std::vector<GenPathPoint> path;
    for (const Vec2& p : wide) {
        GenPathPoint point;
        point.x = int32_t(std::lround(p.x));
        point.z = int32_t(std::lround(p.z));
        point.y = int32_t(std::lround(groundHeight(float(point.x), float(point.z)) + bodyAboveGround));
        path.push_back(point);
    }
    return path;
}
