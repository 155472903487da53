// MilkShape 3D writer (version 4): header, vertices, triangles, groups and materials, the blocks
// the game's model reader takes; no joints or animation follow.
#include "formats.h"

#include <algorithm>
#include <cstdio>

namespace {

// Prints the path, the reason and the offending index to stderr, then always returns false, so
// each check below can return its result directly.
bool refuse(const std::string& path, const char* what, size_t index = 0) {
    std::fprintf(stderr, "contentgen: %s: %s (%zu)\n", path.c_str(), what, index);
    return false;
}

// Checks everything the file's fixed-size fields cannot hold, so that a bad model fails the
// build instead of writing a file the game would misread.
bool checkModel(const std::string& path, const GenModel& model) {
    // Counts are written as 16-bit fields below, so anything past 65535 would wrap and the game
    // would read a shorter list.
    if (model.vertices.size() > 65535)
        return refuse(path, "more than 65535 vertices", model.vertices.size());
    if (model.triangles.size() > 65535)
        return refuse(path, "more than 65535 triangles", model.triangles.size());
    if (model.groups.size() > 65535)
        return refuse(path, "more than 65535 groups", model.groups.size());
    if (model.materials.size() > 127)
        return refuse(path, "more than 127 materials", model.materials.size());
    // Every vertex index must be below the vertex count, because writeMs3d indexes its per-vertex
    // reference counts with these values unchecked.
    for (size_t i = 0; i < model.triangles.size(); ++i)
        for (uint16_t v : model.triangles[i].v)
            if (v >= model.vertices.size())
                return refuse(path, "triangle with a vertex index out of range", i);
    for (size_t g = 0; g < model.groups.size(); ++g) {
        const GenGroup& group = model.groups[g];
        // Names go into the 32-byte text field written below, which allows at most 31 characters.
        if (group.name.size() > 31)
            return refuse(path, "group name longer than 31 characters", g);
        if (group.triangles.size() > 65535)
            return refuse(path, "group with more than 65535 triangles", g);
        // -1 is allowed and means no material; it is written as the single byte 255 further down.
        if (group.material < -1 || group.material >= int(model.materials.size()))
            return refuse(path, "group with a material index out of range", g);
        // This guards groupOf in writeMs3d, which is indexed by these triangle numbers without a
        // further check.
        for (uint16_t t : group.triangles)
            if (t >= model.triangles.size())
                return refuse(path, "group with a triangle index out of range", g);
    }
    for (size_t m = 0; m < model.materials.size(); ++m) {
        if (model.materials[m].name.size() > 31)
            return refuse(path, "material name longer than 31 characters", m);
        if (model.materials[m].texture.size() > 127)
            return refuse(path, "texture path longer than 127 characters", m);
    }
    return true;
}

}

bool writeMs3d(const std::string& path, const GenModel& model) {
    if (!checkModel(path, model))
        return false;

    // The editor's bookkeeping: how many triangles use each vertex (saturating at 255), and the
    // first group that holds each triangle (0 when none does).
    std::vector<uint32_t> references(model.vertices.size(), 0);
    // A vertex is counted once for each corner that names it. For example, a vertex shared by 300
    // triangles counts 300 and is written as 255.
    for (const GenTriangle& triangle : model.triangles)
        for (uint16_t v : triangle.v)
            ++references[v];
    // When several groups list the same triangle, the lowest group index wins. -1 marks a triangle
    // in no group; the clamp on that byte later writes it as 0, and group 300 would be written as
    // 255.
    std::vector<int> groupOf(model.triangles.size(), -1);
    for (size_t g = 0; g < model.groups.size(); ++g)
        for (uint16_t t : model.groups[g].triangles)
            if (groupOf[t] < 0)
                groupOf[t] = int(g);

    ByteWriter out;
    // The 10-byte magic is followed by the version number as a 32-bit integer.
    out.raw("MS3D000000", 10);
    out.i32(4);

    out.u16(uint16_t(model.vertices.size()));
    for (size_t i = 0; i < model.vertices.size(); ++i) {
        const GenVertex& vertex = model.vertices[i];
        out.u8(0);   // flags
        out.f32(vertex.x);
        out.f32(vertex.y);
        out.f32(vertex.z);
        // The bone id is truncated to one byte.
        out.u8(uint8_t(vertex.boneId));
        out.u8(uint8_t(std::min<uint32_t>(references[i], 255)));
    }

    out.u16(uint16_t(model.triangles.size()));
    for (size_t i = 0; i < model.triangles.size(); ++i) {
        const GenTriangle& triangle = model.triangles[i];
        out.u16(0);   // flags
        for (uint16_t v : triangle.v)
            out.u16(v);
        // Each corner's normal is written as three floats, corner by corner, in the same order as
        // the vertex indices.
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                out.f32(triangle.normal[c][k]);
        for (float s : triangle.s)
            out.f32(s);
        for (float t : triangle.t)
            out.f32(t);
        out.u8(1);   // smoothing group
        out.u8(uint8_t(std::clamp(groupOf[i], 0, 255)));   // one byte: saturates
    }

    // The triangle count of each group and each of its triangle indices take 16 bits, which
    // checkModel's limits guarantee will fit.
    out.u16(uint16_t(model.groups.size()));
    for (const GenGroup& group : model.groups) {
        out.u8(0);   // flags
        out.text(group.name.c_str(), 32);
        out.u16(uint16_t(group.triangles.size()));
        for (uint16_t t : group.triangles)
            out.u16(t);
        out.u8(uint8_t(group.material));
    }

    out.u16(uint16_t(model.materials.size()));
    for (const GenMaterial& material : model.materials) {
        out.text(material.name.c_str(), 32);
        for (const float* colour : {material.ambient, material.diffuse, material.specular, material.emissive})
            for (int k = 0; k < 4; ++k)
                out.f32(colour[k]);
        out.f32(material.shininess);
        out.f32(material.transparency);
        out.u8(0);   // mode
        out.text(material.texture.c_str(), 128);
        out.text("", 128);   // alpha map
    }
    // The file is written only after every check has passed, so a refused model leaves no file
    // behind from this call.
    return writeBytes(path, out.bytes.data(), out.bytes.size());
}
