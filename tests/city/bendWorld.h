// A corner of a generated circuit with its rounded barrier, as plain triangles for a physics world
// (the generator's and the game's vector types cannot meet in one file).
#pragma once

#include <cstdint>
#include <vector>

struct BendCorner {
    std::vector<float> vertices;       // x, y, z per vertex
    std::vector<int32_t> triangles;    // three vertex indices per triangle
    float corner[2];                   // the corner's x, z
    float along[2], across[2];         // unit directions of the road in and of the road out
    float ground;                      // road height at the corner
};

// Map `map`'s corner `index`: flat road around it at the corner's height and the barrier built
// the way the generator builds it for the collision model.
BendCorner generatedBendCorner(int map, int index);
