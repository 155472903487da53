// The MilkShape 3D reader on files built byte by byte and on real files of other programs:
// versions, the flipped t coordinate, groups without material, trailing blocks, the flat list.
#include "assets/assets.h"
#include "readerFiles.h"

#include <memory>

namespace {

// Each load writes the bytes to m.ms3d in the test's folder, replacing the previous file. It loads
// them into the one model the fixture keeps, so a second load in a test meets what the first one
// left.
class ModelReader : public ReaderFolder {
protected:
    std::unique_ptr<Ms3dModel> model = std::make_unique<Ms3dModel>();

    bool loadBytes(const std::vector<uint8_t>& bytes) { return model->load(write("m.ms3d", bytes).c_str()); }
};

struct VersionCase {
    int32_t version;
    bool accepted;
};

class ModelVersion : public ModelReader, public ::testing::WithParamInterface<VersionCase> {};

// Only the version field of smallModel changes. An accepted file must yield its 4 vertices and 2
// groups, and a refused one zero counts.
TEST_P(ModelVersion, OnlyVersionsThreeAndFourLoad) {
    TestModel m = smallModel();
    m.version = GetParam().version;
    EXPECT_EQ(loadBytes(ms3dBytes(m)), GetParam().accepted);
    EXPECT_EQ(model->vertexCount, GetParam().accepted ? 4 : 0);
    EXPECT_EQ(model->groupCount, GetParam().accepted ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, ModelVersion,
                         ::testing::Values(VersionCase{3, true}, VersionCase{4, true}, VersionCase{2, false},
                                           VersionCase{5, false}, VersionCase{-1, false}),
                         [](const auto& testCase) {
                             // Test names may hold only letters, digits and underscores, so the
                             // case for -1 cannot carry its minus sign and is named v99 instead.
                             std::string name = "v";
                             name += std::to_string(testCase.param.version < 0 ? 99 : testCase.param.version);
                             return name;
                         });

// Expected values trace smallModel. Vertex 3 is (0, 2, 3). Triangle 0 has indices 0, 1, 2, s
// values 0, 1, 1 and t values 0, 0, 0.25; the reader stores t as 1 - t, giving 1, 1 and 0.75. Its
// normal is (0, 0, 1) at every corner. Material 1 has emissive (1, 0.5, 0, 1) and the builder's
// fixed shininess of 10.
TEST_F(ModelReader, KeepsEveryFieldTheGameUsesWithTFlipped) {
    ASSERT_TRUE(loadBytes(ms3dBytes(smallModel())));
    ASSERT_EQ(model->vertexCount, 4);
    ASSERT_EQ(model->triangleCount, 2);
    ASSERT_EQ(model->groupCount, 2);
    ASSERT_EQ(model->materialCount, 2);

    EXPECT_FLOAT_EQ(model->vertices[3].position[1], 2.0f);
    EXPECT_FLOAT_EQ(model->vertices[3].position[2], 3.0f);
    // The builder writes 0xFF as each vertex's bone byte, which is read as the signed value -1.
    EXPECT_EQ(model->vertices[3].boneId, -1);

    const MeshTriangle& t = model->triangles[0];
    EXPECT_EQ(t.vertexIndices[2], 2u);
    EXPECT_FLOAT_EQ(t.s[1], 1.0f);
    EXPECT_FLOAT_EQ(t.t[0], 1.0f);    // 0 in the file
    EXPECT_FLOAT_EQ(t.t[2], 0.75f);   // 0.25 in the file
    EXPECT_FLOAT_EQ(t.normals[1][2], 1.0f);

    EXPECT_EQ(model->groups[0].materialIndex, 1);
    ASSERT_EQ(model->groups[1].triangleCount, 2);
    EXPECT_EQ(model->groups[1].triangleIndices[1], 1u);
    EXPECT_EQ(model->groups[1].materialIndex, -1) << "the byte 0xFF is no material";

    EXPECT_FLOAT_EQ(model->materials[1].emissive[1], 0.5f);
    EXPECT_FLOAT_EQ(model->materials[1].shininess, 10.0f);
    EXPECT_STREQ(model->materials[1].textureFile, "base/textures/b.tga");
    // Loading leaves the texture handle at 0 even though a texture name is present.
    EXPECT_EQ(model->materials[1].texture, 0u);
}

TEST_F(ModelReader, IgnoresWhateverFollowsTheMaterials) {
    std::vector<uint8_t> bytes = ms3dBytes(smallModel());
    // Joints and animation of an animated model: here just bytes the reader must not care about.
    for (int i = 0; i < 3000; ++i)
        bytes.push_back(uint8_t(i * 7));
    // The reader must stop after the last material, so the 3000 extra bytes leave the material
    // list as written.
    ASSERT_TRUE(loadBytes(bytes));
    EXPECT_EQ(model->materialCount, 2);
    EXPECT_STREQ(model->materials[0].textureFile, "base/textures/a.bmp");
}

// The 128-byte field holds no zero byte, so the reader must end the name itself. The loaded text
// has to be exactly the 128 letters, with nothing from the following field appended.
TEST_F(ModelReader, TextureNameFillingAllItsBytesIsCutAtThem) {
    TestModel m = smallModel();
    m.materials[0].texture = std::string(128, 'x');   // no terminator in the file
    ASSERT_TRUE(loadBytes(ms3dBytes(m)));
    EXPECT_EQ(std::string(model->materials[0].textureFile), std::string(128, 'x'));
}

// The failed second load must clear what the first one loaded, counts and material array alike. It
// must also raise no message box, since recordMessage would have recorded one.
TEST_F(ModelReader, MissingFileAndASecondLoadLeaveNothingOfTheFirst) {
    ASSERT_TRUE(loadBytes(ms3dBytes(smallModel())));
    EXPECT_FALSE(model->load((folder / "absent.ms3d").string().c_str()));
    EXPECT_EQ(model->vertexCount, 0);
    EXPECT_EQ(model->groupCount, 0);
    EXPECT_EQ(model->materials, nullptr);
    EXPECT_TRUE(messages().empty()) << "a missing model is not shown to the player";
}

// Flattening runs only when called, and groups are walked in order. Flat entry 0 is group 0's
// triangle 1, with corners at vertices 0, 2, 3, so corner 2 has z = 3 and the normal is (1, 0, 0).
// Entry 1 is group 1's first triangle, triangle 0, whose flipped t at corner 2 is 0.75. Triangle 1
// sits in both groups, so 2 triangles give 3 entries.
TEST_F(ModelReader, FlattensGroupsInOrderAndAgainTheSame) {
    ASSERT_TRUE(loadBytes(ms3dBytes(smallModel())));
    EXPECT_TRUE(model->flatTriangles.empty()) << "only the light models pay for the flat list";
    ASSERT_TRUE(model->flattenTriangles());
    ASSERT_EQ(model->flatTriangles.size(), 3u);
    // Group 0 holds triangle 1; group 1 holds triangles 0 and 1.
    EXPECT_EQ(model->flatTriangles[0].materialIndex, 1);
    EXPECT_FLOAT_EQ(model->flatTriangles[0].corners[2].position[2], 3.0f);   // vertex 3
    EXPECT_FLOAT_EQ(model->flatTriangles[0].corners[0].normal[0], 1.0f);
    EXPECT_EQ(model->flatTriangles[1].materialIndex, -1);
    EXPECT_FLOAT_EQ(model->flatTriangles[1].corners[2].t, 0.75f);
    EXPECT_FLOAT_EQ(model->flatTriangles[1].corners[1].s, 1.0f);
    // A second flatten must rebuild the list rather than append to it: the size stays 3 and entry
    // 1 matches byte for byte.
    const FlatTriangle first = model->flatTriangles[1];
    ASSERT_TRUE(model->flattenTriangles());
    EXPECT_EQ(model->flatTriangles.size(), 3u);
    EXPECT_EQ(std::memcmp(&first, &model->flatTriangles[1], sizeof first), 0);
}

struct FlatCase {
    int triangles;
    bool fits;
};

class FlatLimit : public ModelReader, public ::testing::WithParamInterface<FlatCase> {};

// The group repeats triangle 1, so every flat entry ends at vertex 3 with z = 3. 5000 entries fit,
// while 5001 must be refused with the list left empty. An empty group gives an empty list that
// still counts as fitting.
TEST_P(FlatLimit, LightTableHoldsFiveThousandTriangles) {
    TestModel m = smallModel();
    // One group that names the same triangle over and over: a big list from a small file.
    m.groups = {{0, std::vector<uint16_t>(size_t(GetParam().triangles), 1)}};
    ASSERT_TRUE(loadBytes(ms3dBytes(m)));
    EXPECT_EQ(model->flattenTriangles(), GetParam().fits);
    EXPECT_EQ(model->flatTriangles.size(), size_t(GetParam().fits ? GetParam().triangles : 0));
    if (GetParam().fits && GetParam().triangles > 0) {
        EXPECT_FLOAT_EQ(model->flatTriangles[GetParam().triangles - 1].corners[2].position[2], 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FlatLimit, ::testing::Values(FlatCase{0, true}, FlatCase{5000, true}, FlatCase{5001, false}),
                         [](const auto& testCase) {
                             std::string name = "n";
                             name += std::to_string(testCase.param.triangles);
                             return name;
                         });

struct TextureNameCase {
    const char* name;
    bool tga;
};

class TextureNameRule : public ::testing::TestWithParam<TextureNameCase> {};

// The cases pin the rule as a case-sensitive search for .tga anywhere in the name. A.TGA and a
// bare tga fail, while paint.tga.bmp and x.tgax pass.
TEST_P(TextureNameRule, TargaWhenTheNameHoldsDotTgaAnywhere) {
    EXPECT_EQ(isTgaTextureName(GetParam().name), GetParam().tga);
}

INSTANTIATE_TEST_SUITE_P(Names, TextureNameRule,
                         ::testing::Values(TextureNameCase{"base/textures/a.tga", true},
                                           TextureNameCase{"base/textures/A.TGA", false},
                                           TextureNameCase{"paint.tga.bmp", true}, TextureNameCase{"a.bmp", false},
                                           TextureNameCase{"tga", false}, TextureNameCase{"x.tgax", true},
                                           TextureNameCase{"", false}));

// Real files written by MilkShape 3D and other tools. Wuson holds texture coordinates but no
// material block entries: its one group has none.
struct CorpusModel {
    const char* file;
    bool groupsWithoutMaterial;
};

class CorpusModelFile : public ::testing::TestWithParam<CorpusModel> {};

// Skips rather than fails when the corpus file is absent. Each group's material index must be
// below the material count, which -1 meets, and each triangle index must lie inside the triangle
// array. The group sizes must add up to the triangle count.
TEST_P(CorpusModelFile, LoadsWithEveryIndexInsideItsArray) {
    const std::filesystem::path path = corpusFolder() / GetParam().file;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no corpus at " << path;
    Ms3dModel model;
    ASSERT_TRUE(model.load(path.string().c_str()));
    EXPECT_GT(model.vertexCount, 0);
    EXPECT_GT(model.triangleCount, 0);
    EXPECT_GT(model.groupCount, 0);
    // allWithout starts true and turns false at the first group with a material; the result is
    // compared with the case's expectation.
    bool anyWithout = false, allWithout = true;
    int grouped = 0;
    for (int32_t g = 0; g < model.groupCount; ++g) {
        const MeshGroup& group = model.groups[g];
        anyWithout |= group.materialIndex == -1;
        allWithout &= group.materialIndex == -1;
        EXPECT_LT(group.materialIndex, model.materialCount);
        for (int32_t i = 0; i < group.triangleCount; ++i)
            ASSERT_LT(group.triangleIndices[i], uint32_t(model.triangleCount));
        grouped += group.triangleCount;
    }
    EXPECT_EQ(grouped, model.triangleCount) << "every triangle in one group";
    EXPECT_EQ(allWithout, GetParam().groupsWithoutMaterial);
    if (!GetParam().groupsWithoutMaterial) {
        EXPECT_GT(model.materialCount, 0);
        EXPECT_FALSE(anyWithout);
    }
    // Texture coordinates of these files lie in 0..1, so the flipped t does too.
    for (int32_t i = 0; i < model.triangleCount; ++i)
        for (int c = 0; c < 3; ++c) {
            // Vertex indices must lie inside the vertex array, and t may stray 0.01 either side of
            // 0..1.
            ASSERT_LT(model.triangles[i].vertexIndices[c], uint32_t(model.vertexCount));
            ASSERT_GE(model.triangles[i].t[c], -0.01f);
            ASSERT_LE(model.triangles[i].t[c], 1.01f);
        }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusModelFile,
                         ::testing::Values(CorpusModel{"Wuson.ms3d", true}, CorpusModel{"jeep1.ms3d", false},
                                           CorpusModel{"twospheres.ms3d", true},
                                           CorpusModel{"twospheres_withmats.ms3d", false}),
                         [](const auto& testCase) {
                             // The case name is the file name up to its first dot, such as
                             // twospheres_withmats.
                             std::string n = testCase.param.file;
                             return n.substr(0, n.find('.'));
                         });

}
