// The city's model builder: tiles, material groups and shared vertices.
#include "cityMesh.h"
#include "cityMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

CityMesh::CityMesh(float tile) : tileSize(tile) {}

int CityMesh::addMaterial(const GenMaterial& material) {
    materials.push_back(material);
    return int(materials.size()) - 1;
}

void CityMesh::addTriangle(int material, const MeshCorner& a, const MeshCorner& b, const MeshCorner& c, Vec3 normal) {
    Triangle tri;
    tri.p[0] = a.p;
    tri.p[1] = b.p;
    tri.p[2] = c.p;
    tri.material = material;
    triangles.push_back(tri);
    uvs.push_back({a.s, a.t, b.s, b.t, c.s, c.t});
    normals.push_back(normal);
}

void CityMesh::addQuad(int material, const MeshCorner& a, const MeshCorner& b, const MeshCorner& c,
                       const MeshCorner& d, Vec3 normal) {
    addTriangle(material, a, b, c, normal);
    addTriangle(material, a, c, d, normal);
}

// Resets the model first, so a false return leaves it partly filled.
bool CityMesh::build(GenModel& model, const std::string& what) const {
    model = GenModel();
    // A group stores its material as int8_t, so at most 127 materials (indices 0 to 126) fit.
    if (materials.size() > 127) {
        std::fprintf(stderr, "city: %s has %zu materials, more than a model holds\n", what.c_str(), materials.size());
        return false;
    }
    model.materials = materials;
    // The tile grid covers the picture's square, 1024 units each way: a tileSize of 100 gives
    // ceil(10.24) = 11 tiles across and 11 down.
    const int tilesX = tileSize > 0 ? int(std::ceil((cityMaxX - cityMinX) / tileSize)) : 1;
    const int tilesZ = tileSize > 0 ? int(std::ceil((cityMaxZ - cityMinZ) / tileSize)) : 1;
    // A triangle belongs to the tile under its centroid. Centroids outside the square are clamped
    // into the edge tiles, so every triangle lands in some tile.
    auto tileOf = [&](const Triangle& tri) {
        if (tileSize <= 0)
            return 0;
        const float cx = (tri.p[0].x + tri.p[1].x + tri.p[2].x) / 3.0f;
        const float cz = (tri.p[0].z + tri.p[1].z + tri.p[2].z) / 3.0f;
        const int tx = std::clamp(int(std::floor((cx - cityMinX) / tileSize)), 0, tilesX - 1);
        const int tz = std::clamp(int(std::floor((cz - cityMinZ) / tileSize)), 0, tilesZ - 1);
        return tz * tilesX + tx;
    };
    // Buckets of triangle indices by (tile, material), in that order.
    std::vector<std::vector<size_t>> buckets(size_t(tilesX * tilesZ) * materials.size());
    for (size_t i = 0; i < triangles.size(); ++i)
        buckets[size_t(tileOf(triangles[i])) * materials.size() + size_t(triangles[i].material)].push_back(i);

    // Vertices are shared across all groups by the exact bit pattern of their position, so -0 and
    // +0 count as different. Normals and texture coordinates stay per triangle corner and are not
    // merged.
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, uint16_t> vertexIndex;
    auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        return u;
    };
    for (size_t b = 0; b < buckets.size(); ++b) {
        if (buckets[b].empty())
            continue;
        GenGroup group;
        const size_t tile = b / materials.size(), material = b % materials.size();
        char name[32];
        std::snprintf(name, sizeof name, "t%zu_%s", tile, materials[material].name.c_str());
        group.name = name;
        group.material = int8_t(material);
        for (size_t index : buckets[b]) {
            const Triangle& tri = triangles[index];
            GenTriangle out;
            for (int c = 0; c < 3; ++c) {
                const auto key = std::make_tuple(bits(tri.p[c].x), bits(tri.p[c].y), bits(tri.p[c].z));
                auto found = vertexIndex.find(key);
                if (found == vertexIndex.end()) {
                    // Vertex indices are uint16_t. The check comes before a new vertex is added,
                    // so index 65535 is never used.
                    if (model.vertices.size() >= 65535) {
                        std::fprintf(stderr, "city: %s needs more than 65535 vertices\n", what.c_str());
                        return false;
                    }
                    found = vertexIndex.emplace(key, uint16_t(model.vertices.size())).first;
                    model.vertices.push_back({tri.p[c].x, tri.p[c].y, tri.p[c].z});
                }
                out.v[c] = found->second;
                out.normal[c][0] = normals[index].x;
                out.normal[c][1] = normals[index].y;
                out.normal[c][2] = normals[index].z;
                out.s[c] = uvs[index][size_t(c) * 2];
                out.t[c] = uvs[index][size_t(c) * 2 + 1];
            }
            // Groups refer to triangles by uint16_t indices into model.triangles, hence the same
            // limit.
            if (model.triangles.size() >= 65535) {
                std::fprintf(stderr, "city: %s needs more than 65535 triangles\n", what.c_str());
                return false;
            }
            // The group lists the triangle's position in the whole model, not within the group.
            group.triangles.push_back(uint16_t(model.triangles.size()));
            model.triangles.push_back(out);
        }
        model.groups.push_back(std::move(group));
    }
    return true;
}
