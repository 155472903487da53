// The model object: construction, release, material textures and the flat triangle list.
#include "assets/assets.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Nulls and zero counts let clear() run on a fresh model with no deletes and no GL call.
MeshModel::MeshModel()
    : groupCount(0), groups(nullptr), materialCount(0), materials(nullptr), triangleCount(0), triangles(nullptr),
      vertexCount(0), vertices(nullptr), displayList(0), groupBounds(nullptr) {}

MeshModel::~MeshModel() { clear(); }

// Frees everything load and draw made and returns to the constructed state, so the object can be
// loaded again. Each loop is bounded by its count, so the counts must cover only allocated
// entries; GL is called only for a nonzero texture name or display list.
void MeshModel::clear() {
    for (int32_t g = 0; g < groupCount; ++g)
        delete[] groups[g].triangleIndices;
    for (int32_t m = 0; m < materialCount; ++m) {
        // Only a model given its textures under a GL context holds names to delete.
        if (materials[m].texture != 0) {
            const GLuint name = materials[m].texture;
            glDeleteTextures(1, &name);
        }
        delete[] materials[m].textureFile;
    }
    // Deletes the groupCount consecutive lists starting at displayList, so this runs before the
    // counts are zeroed below.
    if (displayList != 0)
        glDeleteLists(displayList, groupCount);
    delete[] groupBounds;
    groupBounds = nullptr;
    delete[] groups;
    delete[] materials;
    delete[] triangles;
    delete[] vertices;
    groups = nullptr;
    materials = nullptr;
    triangles = nullptr;
    vertices = nullptr;
    groupCount = materialCount = triangleCount = vertexCount = 0;
    flatTriangles = std::vector<FlatTriangle>();   // frees the storage; vector::clear would keep it
    displayList = 0;
}

// Deletes any name held from an earlier call before loading again; an empty file name leaves 0,
// which drawing shows untextured.
void MeshModel::loadTextures() {
    for (int32_t m = 0; m < materialCount; ++m) {
        MeshMaterial& material = materials[m];
        if (material.texture != 0) {
            const GLuint old = material.texture;
            glDeleteTextures(1, &old);
        }
        if (material.textureFile[0] == '\0')
            material.texture = 0;
        else if (isTgaTextureName(material.textureFile))
            material.texture = loadTgaTexture(material.textureFile);
        else
            material.texture = loadBmpTexture(material.textureFile);
    }
}

// Lays every group's triangles out in group order, each corner with its own position, texture
// coordinates and normal: groups of 2 and 3 triangles give 5, group 0's first. Each index must be
// in range, as load ensures.
bool MeshModel::flattenTriangles() {
    // Summed in 64 bits so many groups cannot overflow before the limit check.
    int64_t total = 0;
    for (int32_t g = 0; g < groupCount; ++g)
        total += groups[g].triangleCount;
    if (total > maxFlatTriangles) {
        std::fprintf(stderr, "Model has %lld triangles, more than the %d a light model may hold\n",
                     static_cast<long long>(total), maxFlatTriangles);
        flatTriangles = std::vector<FlatTriangle>();
        return false;
    }
    flatTriangles.resize(size_t(total));
    size_t n = 0;
    for (int32_t g = 0; g < groupCount; ++g) {
        const MeshGroup& group = groups[g];
        for (int32_t i = 0; i < group.triangleCount; ++i) {
            const MeshTriangle& triangle = triangles[group.triangleIndices[i]];
            FlatTriangle& flat = flatTriangles[n++];
            flat.materialIndex = group.materialIndex;
            for (int c = 0; c < 3; ++c) {
                FlatCorner& corner = flat.corners[c];
                std::memcpy(corner.position, vertices[triangle.vertexIndices[c]].position, sizeof corner.position);
                corner.s = triangle.s[c];
                corner.t = triangle.t[c];
                std::memcpy(corner.normal, triangle.normals[c], sizeof corner.normal);
            }
        }
    }
    return true;
}
