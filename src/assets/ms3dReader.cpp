// MilkShape 3D reader: header, vertices, triangles, groups and materials of a rigid model.
// Every count is held against the bytes left and every index against its array, so a truncated
// or damaged file is refused instead of read past its end.
#include "assets/assets.h"

#include "common/byteReader.h"
#include "common/fileIo.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Fixed record sizes in the file: a vertex is flags 1, three floats 12, bone 1 and reference count
// 1, 15 bytes; a triangle is flags 2, three indices 6, three normals 36, s 12, t 12 and two group
// bytes, 70; a material is name 32, four colours 64, two floats 8, mode 1 and two 128-byte names,
// 361.
constexpr size_t vertexBytes = 15;
constexpr size_t triangleBytes = 70;
constexpr size_t groupFixedBytes = 1 + 32 + 2;   // flags, name, triangle count
constexpr size_t materialBytes = 361;
constexpr size_t textureNameBytes = 128;

// Prints the reason on standard error and returns false, so each check can end load with one
// return.
bool refuse(const char* path, const char* what) {
    std::fprintf(stderr, "Model %s: %s\n", path, what);
    return false;
}

}

// Reads the blocks in file order: vertices, triangles, groups, materials. It starts with clear()
// so a reused model holds nothing from before, and each failure after an allocation calls clear()
// again, leaving an empty model and false.
bool Ms3dModel::load(const char* path) {
    clear();
    if (!path)
        return false;
    std::vector<uint8_t> file;
    if (!readWholeFile(gamePath(path), file))
        return refuse(path, "cannot be read");
    ByteReader in(file.data(), file.size());

    char magic[10];
    int32_t version = 0;
    if (!in.bytes(magic, sizeof magic) || std::memcmp(magic, "MS3D000000", sizeof magic) != 0)
        return refuse(path, "not a MilkShape 3D file");
    if (!in.i32(version))
        return refuse(path, "truncated header");
    if (version != 3 && version != 4)
        return refuse(path, "version is not 3 or 4");

    // Each block's count is held against the bytes left before anything is allocated.
    uint16_t count = 0;
    if (!in.u16(count) || !in.has(size_t(count) * vertexBytes))
        return refuse(path, "vertex block runs past the end of the file");
    vertices = new MeshVertex[count];
    vertexCount = count;
    // The fields read in these loops go unchecked because has() above covered the whole block.
    for (int32_t i = 0; i < vertexCount; ++i) {
        MeshVertex& vertex = vertices[i];
        in.skip(1);   // flags
        in.f32(vertex.position[0]);
        in.f32(vertex.position[1]);
        in.f32(vertex.position[2]);
        in.i8(vertex.boneId);
        in.skip(1);   // reference count
    }

    if (!in.u16(count) || !in.has(size_t(count) * triangleBytes)) {
        clear();
        return refuse(path, "triangle block runs past the end of the file");
    }
    triangles = new MeshTriangle[count];
    triangleCount = count;
    for (int32_t i = 0; i < triangleCount; ++i) {
        MeshTriangle& triangle = triangles[i];
        in.skip(2);   // flags
        for (uint32_t& index : triangle.vertexIndices) {
            uint16_t v = 0;
            in.u16(v);
            index = v;
        }
        for (auto& normal : triangle.normals)
            for (float& value : normal)
                in.f32(value);
        for (float& s : triangle.s)
            in.f32(s);
        for (float& t : triangle.t) {
            in.f32(t);
            // The file's t is flipped: a stored 0.25 becomes 0.75.
            t = 1.0f - t;
        }
        in.skip(2);   // smoothing group, group index
        // Checked after the whole record is read; clear() then frees both the vertices and the
        // triangles, as triangleCount is already set.
        for (uint32_t index : triangle.vertexIndices)
            if (index >= uint32_t(vertexCount)) {
                clear();
                return refuse(path, "triangle with a vertex index beyond the vertices");
            }
    }

    if (!in.u16(count) || !in.has(size_t(count) * groupFixedBytes)) {
        clear();
        return refuse(path, "group block runs past the end of the file");
    }
    groups = new MeshGroup[count];
    for (int32_t g = 0; g < count; ++g) {
        MeshGroup& group = groups[g];
        uint16_t groupTriangles = 0;
        int8_t material = -1;
        in.skip(1 + 32);   // flags, name
        // Needs the indices, two bytes each, and the one material byte after them: 10 triangles
        // need 21 bytes.
        if (!in.u16(groupTriangles) || !in.has(size_t(groupTriangles) * 2 + 1)) {
            clear();
            return refuse(path, "group runs past the end of the file");
        }
        group.triangleIndices = new uint32_t[groupTriangles];
        group.triangleCount = groupTriangles;
        group.materialIndex = -1;
        ++groupCount;   // from here on the group is the model's to release
        for (int32_t i = 0; i < group.triangleCount; ++i) {
            uint16_t t = 0;
            in.u16(t);
            // Checked as each index is read, so flattenTriangles can index triangles with it
            // directly.
            if (t >= triangleCount) {
                clear();
                return refuse(path, "group with a triangle index beyond the triangles");
            }
            group.triangleIndices[i] = t;
        }
        // A signed byte; -1 stays as no material and passes the check below, and drawing shows
        // such a group untextured.
        in.i8(material);
        group.materialIndex = material;
    }

    if (!in.u16(count) || !in.has(size_t(count) * materialBytes)) {
        clear();
        return refuse(path, "material block runs past the end of the file");
    }
    materials = new MeshMaterial[count];
    for (int32_t m = 0; m < count; ++m) {
        MeshMaterial& material = materials[m];
        in.skip(32);   // name
        for (float* colour : {material.ambient, material.diffuse, material.specular, material.emissive})
            for (int k = 0; k < 4; ++k)
                in.f32(colour[k]);
        in.f32(material.shininess);
        in.f32(material.transparency);
        in.skip(1);   // mode
        const char* name = reinterpret_cast<const char*>(in.data + in.at);
        // A name with no terminator within 128 bytes is cut at 128; the bytes lie inside the block
        // has() covered.
        const size_t length = strnlen(name, textureNameBytes);
        material.textureFile = new char[length + 1];
        std::memcpy(material.textureFile, name, length);
        material.textureFile[length] = '\0';
        material.texture = 0;
        // Counted only once its textureFile exists, so clear() deletes only allocated names.
        ++materialCount;
        in.skip(textureNameBytes);
        in.skip(textureNameBytes);   // alpha map
    }
    // Groups come before materials in the file, so their indices can only be checked once every
    // material is read.
    for (int32_t g = 0; g < groupCount; ++g)
        if (groups[g].materialIndex >= materialCount) {
            clear();
            return refuse(path, "group with a material index beyond the materials");
        }
    // Joints, animation and comments may follow: a rigid model has no use for them.
    return true;
}
