// The circuits' AI paths.
#include "cityPaths.h"

#include <algorithm>
#include <cmath>

std::vector<GenPathPoint> buildAiPath(const Circuit& circuit) {
    const size_t n = circuit.corners.size();
    const Vec2 first{circuit.start.x + pointZeroAhead, circuit.corners[n - 1].z};
    std::vector<Vec2> keys{first};
    for (const Vec2& c : circuit.corners)
        keys.push_back(c);
    keys.push_back(first);
    std::vector<Vec2> line;
    std::vector<size_t> cornerPoints;   // index in `line` of each corner, in the corners' order
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        const Vec2 a = keys[k], b = keys[k + 1];
        const float len = std::fabs(b.x - a.x) + std::fabs(b.z - a.z);
        const int pieces = std::max(1, int(std::ceil(len / pathSpacing - 1e-4f)));
        if (k > 0)
            cornerPoints.push_back(line.size());
        for (int m = 0; m < pieces; ++m)
            line.push_back({std::round(a.x + (b.x - a.x) * float(m) / float(pieces)),
                            std::round(a.z + (b.z - a.z) * float(m) / float(pieces))});
    }
    // Next to each corner, the points move towards the outside of the turn: before it away from
    // the road out, after it away from the road in. Point 0, the corners and points next to two
    // corners (on a short leg between them) stay on the centre line.
    const size_t count = line.size();
    std::vector<Vec2> shift(count, Vec2{0, 0});
    std::vector<int> claims(count, 0);
    for (size_t c = 0; c < cornerPoints.size(); ++c) {
        const Vec2 corner = circuit.corners[c];
        const Vec2 previous = circuit.corners[(c + n - 1) % n], next = circuit.corners[(c + 1) % n];
        const float inLen = std::fabs(corner.x - previous.x) + std::fabs(corner.z - previous.z);
        const float outLen = std::fabs(next.x - corner.x) + std::fabs(next.z - corner.z);
        const Vec2 u{(corner.x - previous.x) / inLen, (corner.z - previous.z) / inLen};
        const Vec2 w{(next.x - corner.x) / outLen, (next.z - corner.z) / outLen};
        for (int side : {-1, 1})
            for (size_t step = 1; step <= 5; ++step) {
                const size_t i = side < 0 ? (cornerPoints[c] + count - step) % count : (cornerPoints[c] + step) % count;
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
        if (i != 0 && !corner && claims[i] == 1)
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
