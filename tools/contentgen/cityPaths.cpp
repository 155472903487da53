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
    std::vector<GenPathPoint> path;
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        const Vec2 a = keys[k], b = keys[k + 1];
        const float len = std::fabs(b.x - a.x) + std::fabs(b.z - a.z);
        const int pieces = std::max(1, int(std::ceil(len / pathSpacing - 1e-4f)));
        for (int m = 0; m < pieces; ++m) {
            const float x = a.x + (b.x - a.x) * float(m) / float(pieces);
            const float z = a.z + (b.z - a.z) * float(m) / float(pieces);
            GenPathPoint p;
            p.x = int32_t(std::lround(x));
            p.z = int32_t(std::lround(z));
            p.y = int32_t(std::lround(groundHeight(float(p.x), float(p.z)) + bodyAboveGround));
            path.push_back(p);
        }
    }
    return path;
}
