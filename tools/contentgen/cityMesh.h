// Builds the city's models: triangles sorted into ground tiles and, within a tile, one group per
// material, with shared vertex positions.
#pragma once

#include "cityLayout.h"
#include "contentgen.h"

#include <array>
#include <string>
#include <vector>

struct MeshCorner {
    Vec3 p;
    float s, t;   // texture coordinates, t = 0 at the image's bottom row
};

class CityMesh {
public:
    // tileSize 0 puts everything in one tile.
    explicit CityMesh(float tileSize);

    int addMaterial(const GenMaterial& material);
    void addTriangle(int material, const MeshCorner& a, const MeshCorner& b, const MeshCorner& c, Vec3 normal);
    // A quad a-b-c-d around its edge, as two triangles.
    void addQuad(int material, const MeshCorner& a, const MeshCorner& b, const MeshCorner& c, const MeshCorner& d,
                 Vec3 normal);

    size_t triangleCount() const { return triangles.size(); }

    // The model, tiles in row order (z, then x), materials in the order they were added. False
    // (with a message naming `what`) if it exceeds what the file format can hold.
    bool build(GenModel& model, const std::string& what) const;

    // World-space corners of every triangle, for the generator's own checks.
    struct Triangle {
        Vec3 p[3];
        int material;
    };
    const std::vector<Triangle>& allTriangles() const { return triangles; }

private:
    float tileSize;
    std::vector<GenMaterial> materials;
    std::vector<Triangle> triangles;
    std::vector<std::array<float, 6>> uvs;   // s0 t0 s1 t1 s2 t2 per triangle
    std::vector<Vec3> normals;
};
