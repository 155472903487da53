// Drawing a model from its compiled groups: each group with its own material's texture or none,
// the texturing state given back afterwards, no visible group lost to the view-volume test, and
// the nearest-first order.
#include "assets/assets.h"
#include "platform/platform.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

intptr_t ignoreMessages(unsigned, uintptr_t, intptr_t) { return 0; }

// A model built in memory: one square per group, each square of two triangles in the plane z = 0.
class SquaresModel : public MeshModel {
public:
    struct Square {
        float x0, y0, x1, y1;
        int material;   // -1: none
        float z = 0.0f;
    };
    SquaresModel(const std::vector<Square>& squares, const std::vector<GLuint>& textures) {
        materialCount = int32_t(textures.size());
        materials = new MeshMaterial[materialCount];
        for (int m = 0; m < materialCount; ++m) {
            std::memset(&materials[m], 0, sizeof materials[m]);
            materials[m].texture = textures[m];
            materials[m].textureFile = new char[1]{'\0'};
        }
        groupCount = int32_t(squares.size());
        groups = new MeshGroup[groupCount];
        vertexCount = groupCount * 4;
        vertices = new MeshVertex[vertexCount];
        triangleCount = groupCount * 2;
        triangles = new MeshTriangle[triangleCount];
        for (int g = 0; g < groupCount; ++g) {
            const Square& q = squares[g];
            const float corners[4][2] = {{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}};
            for (int c = 0; c < 4; ++c)
                vertices[g * 4 + c] = MeshVertex{0, {corners[c][0], corners[c][1], q.z}};
            const int corner[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (int t = 0; t < 2; ++t) {
                MeshTriangle& tri = triangles[g * 2 + t];
                for (int c = 0; c < 3; ++c) {
                    tri.vertexIndices[c] = uint32_t(g * 4 + corner[t][c]);
                    tri.normals[c][0] = 0, tri.normals[c][1] = 0, tri.normals[c][2] = 1;
                    tri.s[c] = 0.5f;
                    tri.t[c] = 0.5f;
                }
            }
            groups[g].materialIndex = q.material;
            groups[g].triangleCount = 2;
            groups[g].triangleIndices = new uint32_t[2]{uint32_t(g * 2), uint32_t(g * 2 + 1)};
        }
    }
    bool load(const char*) override { return false; }
};

class ModelDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("models", 64, 64, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
    }
    static void TearDownTestSuite() {
        destroyGLContext();
        destroyWindow();
    }
    void SetUp() override {
        glViewport(0, 0, 64, 64);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        glColor4f(1, 1, 1, 1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    static GLuint flatTexture(GLubyte r, GLubyte g, GLubyte b) {
        const GLubyte pixels[4 * 3] = {r, g, b, r, g, b, r, g, b, r, g, b};
        GLuint name;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
        glBindTexture(GL_TEXTURE_2D, 0);
        return name;
    }
    // The pixel at window (x, y) as 0..255 RGB.
    static std::vector<int> pixel(int x, int y) {
        GLubyte p[4];
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
};

const std::vector<int> redPixel{255, 0, 0}, whitePixel{255, 255, 255}, blackPixel{0, 0, 0};

TEST_F(ModelDraw, EachGroupTakesItsOwnTextureOrNone) {
    for (bool texturingBefore : {true, false}) {
        glClear(GL_COLOR_BUFFER_BIT);
        const GLuint red = flatTexture(255, 0, 0);   // the model owns it from here
        // Left: the red texture; middle: no material; right: a material without a texture.
        SquaresModel model({{-1, -1, -0.4f, 1, 0}, {-0.3f, -1, 0.3f, 1, -1}, {0.4f, -1, 1, 1, 1}}, {red, 0});
        if (texturingBefore)
            glEnable(GL_TEXTURE_2D);
        else
            glDisable(GL_TEXTURE_2D);
        model.draw();
        EXPECT_EQ(pixel(8, 32), redPixel) << "texturing before: " << texturingBefore;
        EXPECT_EQ(pixel(32, 32), whitePixel) << "a group without material is drawn untextured";
        EXPECT_EQ(pixel(56, 32), whitePixel) << "a material without texture is drawn untextured";
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), texturingBefore) << "texturing is given back";
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << "models are drawn from both sides and leave culling off";
        glEnable(GL_CULL_FACE);
    }
}

TEST_F(ModelDraw, DrawnAgainFromItsCompiledGroups) {
    SquaresModel model({{-1, -1, 1, 1, 0}}, {flatTexture(255, 0, 0)});
    glEnable(GL_TEXTURE_2D);
    model.draw();
    EXPECT_NE(model.displayList, 0u);
    glClear(GL_COLOR_BUFFER_BIT);
    model.draw();
    EXPECT_EQ(pixel(32, 32), redPixel);
}

struct ViewCase {
    const char* name;
    float square[4];        // x0, y0, x1, y1 of the one group
    float shift[2];         // model-view translation
    bool perspective;       // a perspective view 2 units back instead of the orthographic one
    std::vector<int> atCentre;
};

class ModelDrawView : public ModelDraw, public ::testing::WithParamInterface<ViewCase> {};

// Groups are skipped only when they lie wholly outside the view, in whatever view is set.
TEST_P(ModelDrawView, VisibleGroupsAreDrawn) {
    const ViewCase& c = GetParam();
    if (c.perspective) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.1, 0.1, -0.1, 0.1, 0.2, 50.0);
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(0, 0, -2);
    }
    glTranslatef(c.shift[0], c.shift[1], 0);
    SquaresModel model({{c.square[0], c.square[1], c.square[2], c.square[3], -1}}, {});
    model.draw();
    EXPECT_EQ(pixel(32, 32), c.atCentre);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ModelDrawView,
    ::testing::Values(ViewCase{"inside", {-0.5f, -0.5f, 0.5f, 0.5f}, {0, 0}, false, whitePixel},
                      ViewCase{"largerThanTheView", {-50, -50, 50, 50}, {0, 0}, false, whitePixel},
                      ViewCase{"outsideButMovedIn", {9.5f, -0.5f, 10.5f, 0.5f}, {-10, 0}, false, whitePixel},
                      ViewCase{"insideButMovedOut", {-0.5f, -0.5f, 0.5f, 0.5f}, {10, 0}, false, blackPixel},
                      ViewCase{"perspectiveInside", {-0.5f, -0.5f, 0.5f, 0.5f}, {0, 0}, true, whitePixel},
                      ViewCase{"perspectiveMovedIn", {29.5f, -0.5f, 30.5f, 0.5f}, {-30, 0}, true, whitePixel}),
    [](const auto& info) { return std::string(info.param.name); });

// Nearest first: with the depth test off the group drawn last shows, which must be the one
// farthest from the eye (the eye is where the model-view matrix puts the origin); groups at the
// same distance keep the model's order. Both squares cover the centre.
struct OrderCase {
    const char* name;
    float redZ, greenZ;   // red is the model's first group, green its second
    float eyeShift;       // model-view translation along z
    std::vector<int> atCentre;
};
class ModelDrawOrder : public ModelDraw, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ModelDrawOrder, FarthestGroupLast) {
    const OrderCase& c = GetParam();
    glEnable(GL_TEXTURE_2D);
    glTranslatef(0, 0, c.eyeShift);
    SquaresModel model({{-0.5f, -0.5f, 0.5f, 0.5f, 0, c.redZ}, {-0.6f, -0.6f, 0.6f, 0.6f, 1, c.greenZ}},
                       {flatTexture(255, 0, 0), flatTexture(0, 255, 0)});
    model.drawNearestFirst();
    EXPECT_EQ(pixel(32, 32), c.atCentre);
    EXPECT_EQ(pixel(32 + 18, 32), (std::vector<int>{0, 255, 0})) << "the larger green square's rim";
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ModelDrawOrder,
    ::testing::Values(OrderCase{"firstGroupFarther", -0.8f, -0.2f, 0.0f, redPixel},
                      OrderCase{"secondGroupFarther", -0.2f, -0.8f, 0.0f, std::vector<int>{0, 255, 0}},
                      OrderCase{"eyeMovedPastBoth", -0.8f, -0.2f, 0.9f, std::vector<int>{0, 255, 0}},
                      OrderCase{"sameDistanceKeepsModelOrder", -0.5f, -0.5f, 0.0f, std::vector<int>{0, 255, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
