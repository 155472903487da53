// The MilkShape 3D writer against the file layout the game reads, byte by byte.
#include "assets/assets.h"
#include "formats.h"
#include "writerTestSupport.h"

namespace {

// Two triangles over four vertices; group "road" has the material, group "bare" none.
GenModel twoTriangleModel() {
    // Vertex 0 and vertex 2 are each used by both triangles, and vertices 1 and 3 by one each.
    // This gives the reference counts {2, 1, 2, 1} checked below.
    GenModel model;
    model.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 2, 1, 3}};
    // In field order: vertex indices, three per-vertex normals, s coordinates and t coordinates.
    // The t values are written to the file unflipped.
    GenTriangle a{{0, 1, 2}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {0, 1, 1}, {0, 0, 0.25f}};
    GenTriangle b{{0, 2, 3}, {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}};
    model.triangles = {a, b};
    // Each group lists its name, material index (-1 for none) and triangle indices: "road" holds
    // triangle 0 with material 0, and "bare" holds triangle 1 with no material.
    model.groups = {{"road", 0, {0}}, {"bare", -1, {1}}};
    GenMaterial material;
    material.name = "asphalt";
    material.emissive[0] = 0.75f;
    material.shininess = 8.0f;
    material.texture = "base/textures/city/asphalt.bmp";
    model.materials = {material};
    return model;
}

// Walks a file in the order of its blocks.
struct Cursor {
    // This holds a reference, so the vector must outlive the cursor. Reading past the end throws
    // std::out_of_range through b.at().
    const std::vector<uint8_t>& b;
    size_t at = 0;
    uint8_t u8() { return b.at(at++); }
    // Each reader advances the position first, then decodes at the old position.
    uint16_t u16() { at += 2; return le16(b, at - 2); }
    int32_t i32() { at += 4; return sle32(b, at - 4); }
    float f32() { at += 4; return lef32(b, at - 4); }
    // This consumes exactly n bytes of a fixed-width field and returns the text up to the first
    // NUL, or all n bytes if none is found.
    std::string text(size_t n) {
        std::string s(reinterpret_cast<const char*>(&b.at(at)), n);
        at += n;
        return s.substr(0, s.find('\0'));
    }
};

class Ms3dWriterTest : public ScratchFolder {};

TEST_F(Ms3dWriterTest, WritesEveryBlockInTheGameLayout) {
    const GenModel model = twoTriangleModel();
    ASSERT_TRUE(writeMs3d(file("m.ms3d"), model));
    const std::vector<uint8_t> bytes = readWholeFile(file("m.ms3d"));
    Cursor c{bytes};

    // The 10-byte identifier and 32-bit version 4 make the 14-byte header assumed by later
    // offsets.
    EXPECT_EQ(c.text(10), "MS3D000000");
    EXPECT_EQ(c.i32(), 4);

    // Each vertex takes 15 bytes: flags (1), three floats (12), bone id (1) and reference count
    // (1).
    ASSERT_EQ(c.u16(), 4);
    const uint8_t expectedReferences[4] = {2, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.u8(), 0) << "flags of vertex " << i;
        EXPECT_EQ(c.f32(), model.vertices[i].x);
        EXPECT_EQ(c.f32(), model.vertices[i].y);
        EXPECT_EQ(c.f32(), model.vertices[i].z);
        EXPECT_EQ(int8_t(c.u8()), model.vertices[i].boneId);
        EXPECT_EQ(c.u8(), expectedReferences[i]) << "triangles using vertex " << i;
    }

    // Each triangle takes 70 bytes: flags 2, indices 6, nine normal floats 36, s 12, t 12,
    // smoothing group 1, group 1.
    ASSERT_EQ(c.u16(), 2);
    for (int i = 0; i < 2; ++i) {
        const GenTriangle& t = model.triangles[i];
        const size_t start = c.at;
        EXPECT_EQ(c.u16(), 0);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.u16(), t.v[k]);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(c.f32(), t.normal[k / 3][k % 3]) << "normal float " << k;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.f32(), t.s[k]);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.f32(), t.t[k]) << "t is stored as given";
        c.u8();   // smoothing group
        // Each triangle's group byte equals its index here, because triangle 0 is in group 0 and
        // triangle 1 in group 1.
        EXPECT_EQ(c.u8(), i) << "group of triangle " << i;
        EXPECT_EQ(c.at - start, 70u);
    }

    // Each group is flags (1), a 32-byte name, a 16-bit triangle count with 16-bit indices, and a
    // signed material byte.
    ASSERT_EQ(c.u16(), 2);
    for (const GenGroup& group : model.groups) {
        EXPECT_EQ(c.u8(), 0);
        EXPECT_EQ(c.text(32), group.name);
        ASSERT_EQ(c.u16(), group.triangles.size());
        for (uint16_t t : group.triangles)
            EXPECT_EQ(c.u16(), t);
        EXPECT_EQ(int8_t(c.u8()), group.material);
    }

    ASSERT_EQ(c.u16(), 1);
    // A material is 361 bytes: name 32, sixteen colour floats 64, shininess 4, the float read as
    // 1.0 4, mode 1, and two 128-byte paths.
    const size_t start = c.at;
    EXPECT_EQ(c.text(32), "asphalt");
    for (int k = 0; k < 16; ++k)
        c.f32();
    // Emissive red is the first float after three four-float colours: offset 32 + 48 = 80 from the
    // material's start.
    EXPECT_EQ(lef32(bytes, start + 32 + 12 * 4), 0.75f) << "emissive red";
    EXPECT_EQ(c.f32(), 8.0f);
    EXPECT_EQ(c.f32(), 1.0f);
    c.u8();   // mode
    EXPECT_EQ(c.text(128), "base/textures/city/asphalt.bmp");
    EXPECT_EQ(c.text(128), "");
    EXPECT_EQ(c.at - start, 361u);
    // The file ends right after the materials, with no further blocks.
    EXPECT_EQ(c.at, bytes.size()) << "nothing follows the materials";
}

TEST_F(Ms3dWriterTest, GamesReaderReadsEveryFieldBack) {
    const GenModel model = twoTriangleModel();
    ASSERT_TRUE(writeMs3d(file("m.ms3d"), model));
    Ms3dModel read;
    ASSERT_TRUE(read.load(file("m.ms3d").c_str()));
    ASSERT_EQ(read.vertexCount, 4);
    ASSERT_EQ(read.triangleCount, 2);
    ASSERT_EQ(read.groupCount, 2);
    ASSERT_EQ(read.materialCount, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.vertices[i].position[0], model.vertices[size_t(i)].x);
        EXPECT_EQ(read.vertices[i].position[1], model.vertices[size_t(i)].y);
        EXPECT_EQ(read.vertices[i].position[2], model.vertices[size_t(i)].z);
        EXPECT_EQ(read.vertices[i].boneId, model.vertices[size_t(i)].boneId);
    }
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 3; ++c) {
            const GenTriangle& want = model.triangles[size_t(i)];
            EXPECT_EQ(read.triangles[i].vertexIndices[c], want.v[c]);
            EXPECT_EQ(read.triangles[i].s[c], want.s[c]);
            // The game's loader stores 1 - t, so the written 0.25 reads back as 0.75.
            EXPECT_EQ(read.triangles[i].t[c], 1.0f - want.t[c]) << "t is flipped on reading";
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(read.triangles[i].normals[c][k], want.normal[c][k]);
        }
    EXPECT_EQ(read.groups[0].materialIndex, 0);
    EXPECT_EQ(read.groups[1].materialIndex, -1);
    ASSERT_EQ(read.groups[1].triangleCount, 1);
    EXPECT_EQ(read.groups[1].triangleIndices[0], 1u);
    EXPECT_EQ(read.materials[0].emissive[0], 0.75f);
    EXPECT_EQ(read.materials[0].shininess, 8.0f);
    EXPECT_STREQ(read.materials[0].textureFile, "base/textures/city/asphalt.bmp");
}

// An empty model gives the 14-byte header followed by four zero 16-bit counts: 22 bytes in all.
TEST_F(Ms3dWriterTest, AnEmptyModelIsFourZeroCounts) {
    ASSERT_TRUE(writeMs3d(file("empty.ms3d"), GenModel{}));
    const std::vector<uint8_t> bytes = readWholeFile(file("empty.ms3d"));
    ASSERT_EQ(bytes.size(), 14u + 4 * 2);
    for (size_t at = 14; at < bytes.size(); ++at)
        EXPECT_EQ(bytes[at], 0);
}

// A named way to break the sample model. Captureless lambdas convert to the function pointer.
struct BadModel {
    const char* what;
    void (*spoil)(GenModel&);
};
void PrintTo(const BadModel& bad, std::ostream* out) { *out << bad.what; }

class Ms3dRefusalTest : public ScratchFolder, public ::testing::WithParamInterface<BadModel> {};

// A refused model must leave no file behind, not even a partial one.
TEST_P(Ms3dRefusalTest, RefusesWhatTheFileCannotHold) {
    GenModel model = twoTriangleModel();
    GetParam().spoil(model);
    EXPECT_FALSE(writeMs3d(file("bad.ms3d"), model));
    EXPECT_FALSE(std::filesystem::exists(file("bad.ms3d")));
}

// Index 4 points past the four vertices, triangle 2 past the two triangles, and material 1 past
// the single material; -2 is below the "none" value -1. Names of 32 and paths of 128 characters
// leave no room for a terminator, 65536 vertices overflow the 16-bit count, and 128 materials are
// also refused.
const BadModel badModels[] = {
    {"vertexIndex", [](GenModel& m) { m.triangles[1].v[2] = 4; }},
    {"groupTriangle", [](GenModel& m) { m.groups[0].triangles.push_back(2); }},
    {"materialIndex", [](GenModel& m) { m.groups[1].material = 1; }},
    {"negativeMaterial", [](GenModel& m) { m.groups[1].material = -2; }},
    {"groupName", [](GenModel& m) { m.groups[0].name = std::string(32, 'g'); }},
    {"materialName", [](GenModel& m) { m.materials[0].name = std::string(32, 'm'); }},
    {"texturePath", [](GenModel& m) { m.materials[0].texture = std::string(128, 't'); }},
    {"tooManyVertices", [](GenModel& m) { m.vertices.resize(65536); }},
    {"tooManyMaterials", [](GenModel& m) { m.materials.resize(128); }},
};
// Each case is named by its `what` string.
INSTANTIATE_TEST_SUITE_P(Cases, Ms3dRefusalTest, ::testing::ValuesIn(badModels),
                         [](const auto& testCase) { return std::string(testCase.param.what); });

// At 31 and 127 characters, the name and path fill their 32- and 128-byte fields exactly,
// including the NUL.
TEST_F(Ms3dWriterTest, LongestNamesFitWithTheirTerminator) {
    GenModel model = twoTriangleModel();
    model.groups[0].name = std::string(31, 'g');
    model.materials[0].texture = std::string(127, 't');
    ASSERT_TRUE(writeMs3d(file("long.ms3d"), model));
    const std::vector<uint8_t> bytes = readWholeFile(file("long.ms3d"));
    // Group 0 starts after the header 14, vertex count 2, four vertices 60, triangle count 2, two
    // triangles 140 and group count 2: 260. Its name starts at 261 and its terminator sits at 292.
    const size_t group0 = 14 + 2 + 4 * 15 + 2 + 2 * 70 + 2;
    EXPECT_EQ(bytes[group0 + 1 + 31], 0) << "group name terminator";
    // The texture and alpha-map paths, 128 bytes each, are the file's last 256 bytes.
    const size_t texture = bytes.size() - 256;
    EXPECT_EQ(bytes[texture + 127], 0) << "texture path terminator";
}

}
