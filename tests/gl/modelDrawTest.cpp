// Drawing a model from its compiled groups: each group with its own material's texture or none,
// the texturing state given back afterwards, no visible group lost to the view-volume test, the
// nearest-first order, the city's lean lighting programs giving the full program's picture, and
// the city's depth pass leaving the picture and the depth as they were without it.
#include "assets/assets.h"
#include "platform/platform.h"
#include "render/glFunctions.h"
#include "render/render.h"
#include "render/renderLocal.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A model built in memory: one square per group, each square of two triangles in the plane z = 0.
class SquaresModel : public MeshModel {
public:
    struct Square {
        float x0, y0, x1, y1;
        int material;   // -1: none
        float z = 0.0f;
        float zPerX = 0.0f;   // tilt: z grows by this much per unit of x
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
                vertices[g * 4 + c] = MeshVertex{0, {corners[c][0], corners[c][1], q.z + q.zPerX * corners[c][0]}};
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
    [](const auto& testCase) { return std::string(testCase.param.name); });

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
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The city through the lean copies of the lighting program looks exactly as through the full
// program: three squares, two of them each under its own dim lamp (slots 2 and 4, so the lean
// copies get them in other slots), one lamp without colour and one that reaches nothing, the
// fixed light and the ambient on. Run from the run folder, where base/shaders lies.
TEST_F(ModelDraw, CityThroughLeanProgramsAsThroughTheFullOne) {
    ASSERT_TRUE(buildShaderPrograms());
    ASSERT_NE(cityLightPrograms[0], 0u);
    const GLuint whiteTexture = flatTexture(255, 255, 255);
    SquaresModel city({{-1, -1, -0.5f, 1, 0}, {-0.2f, -1, 0.2f, 1, 0}, {0.5f, -1, 1, 1, 0}}, {whiteTexture});
    glEnable(GL_TEXTURE_2D);
    useProgram(lightProgram);
    setLightUniformInt(LightUniform::Decal, 0);
    setLightUniformInt(LightUniform::Decal2, 1);
    setMaterialUniforms(0.2f);
    setLightUniform(LightUniform::RefInt, 0.0f);
    const float lamps[4][7] = {// position, colour, with each lamp pointing at the squares (-z)
                               {0.0f, 0.0f, 0.1f, 0.0f, 0.0f, 0.0f},
                               {-0.75f, 0.0f, 0.1f, 0.12f, 0.05f, 0.02f},
                               {0.0f, 500.0f, 0.1f, 0.1f, 0.1f, 0.1f},
                               {0.75f, 0.0f, 0.1f, 0.02f, 0.05f, 0.12f}};
    const LightUniform slots[4][4] = {
        {LightUniform::LightPos, LightUniform::LightColor, LightUniform::LightOri, LightUniform::LightFocus},
        {LightUniform::Light2Pos, LightUniform::Light2Color, LightUniform::Light2Ori, LightUniform::Light2Focus},
        {LightUniform::Light3Pos, LightUniform::Light3Color, LightUniform::Light3Ori, LightUniform::Light3Focus},
        {LightUniform::Light4Pos, LightUniform::Light4Color, LightUniform::Light4Ori, LightUniform::Light4Focus}};
    for (int i = 0; i < 4; ++i) {
        setLightUniform(slots[i][0], lamps[i][0], lamps[i][1], lamps[i][2], 1.0f);
        setLightUniform(slots[i][1], lamps[i][3], lamps[i][4], lamps[i][5], 1.0f);
        glUniform3fArb(lightUniforms[int(slots[i][2])], 0.0f, 0.0f, -1.0f);
        setLightUniformInt(slots[i][3], 5);
    }
    setLightUniform(LightUniform::Light5Pos, 0.0f, 0.0f, 600.0f, 1.0f);
    setLightUniform(LightUniform::Light5Color, 0.1f, 0.1f, 0.1f, 1.0f);
    glUniform3fArb(lightUniforms[int(LightUniform::CameraOri)], 0.0f, 0.0f, 10.0f);

    auto picture = [] {
        std::vector<GLubyte> pixels(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    city.drawNearestFirst();
    const std::vector<GLubyte> full = picture();
    glClear(GL_COLOR_BUFFER_BIT);
    drawCityModel(city);
    const std::vector<GLubyte> lean = picture();
    GLint bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(GLuint(bound), lightProgram) << "the full program is bound again";
    useProgram(0);

    const auto at = [](const std::vector<GLubyte>& p, int x, int y) { return std::vector<int>{p[(y * 64 + x) * 4], p[(y * 64 + x) * 4 + 1], p[(y * 64 + x) * 4 + 2]}; };
    EXPECT_GT(at(full, 8, 32)[0], at(full, 32, 32)[0] + 20) << "the left lamp lights its square, warm";
    EXPECT_GT(at(full, 56, 32)[2], at(full, 32, 32)[2] + 20) << "the right lamp lights its square, cold";
    int differing = 0;
    for (size_t i = 0; i < full.size(); ++i)
        differing += std::abs(int(full[i]) - int(lean[i])) > 1 ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// The city's depth pass changes nothing in the picture or the depth buffer, only the work: two
// tilted squares that cross each other (at the crossing line the depth of both programs decides
// pixel by pixel), a square hidden behind both, and two groups in one plane where the one drawn
// last shows, as the depth test passes equal depths. A depth pass whose depths differ by a hair
// from the lit drawing's loses pixels along the crossing or in the shared plane.
TEST_F(ModelDraw, CityDepthPassKeepsPictureAndDepth) {
    ASSERT_TRUE(buildShaderPrograms());
    ASSERT_NE(cityDepthProgram, 0u);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.1, 0.1, -0.1, 0.1, 0.2, 50.0);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0.0f, 0.0f, -2.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFogf(GL_FOG_DENSITY, 0.0f);   // the program fogs by gl_Fog whether fog is on or not
    glEnable(GL_TEXTURE_2D);
    // Red and green cross at x = 0.3; blue lies behind both; yellow shares green's plane and is
    // drawn after it (the same box distance keeps the model's order).
    SquaresModel city({{-1.0f, -1.0f, 1.0f, 0.6f, 0, -0.5f, 0.5f},
                       {-1.0f, -0.6f, 1.0f, 1.0f, 1, -0.2f, -0.5f},
                       {-1.0f, -1.0f, 1.0f, 1.0f, 2, -1.5f},
                       {-1.0f, -0.6f, 1.0f, 1.0f, 3, -0.2f, -0.5f}},
                      {flatTexture(255, 0, 0), flatTexture(0, 255, 0), flatTexture(0, 0, 255),
                       flatTexture(255, 255, 0)});
    useProgram(lightProgram);
    setLightUniformInt(LightUniform::Decal, 0);
    setMaterialUniforms(1.0f);
    setLightUniform(LightUniform::MatAmbient, 1.0f, 1.0f, 1.0f, 1.0f);
    setLightUniform(LightUniform::RefInt, 0.0f);

    struct Drawn {
        std::vector<GLubyte> colour;
        std::vector<GLuint> depth;
    };
    const auto draw = [&](bool depthPass) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (depthPass)
            drawCityDepth(city);
        drawCityModel(city);
        Drawn drawn{std::vector<GLubyte>(64 * 64 * 4), std::vector<GLuint>(64 * 64)};
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, drawn.colour.data());
        glReadPixels(0, 0, 64, 64, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, drawn.depth.data());
        return drawn;
    };
    const Drawn without = draw(false);
    const Drawn with = draw(true);
    GLint bound = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &bound);
    EXPECT_EQ(GLuint(bound), lightProgram) << "the full program is bound again";
    GLboolean colourWrites[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
    EXPECT_TRUE(colourWrites[0] && colourWrites[1] && colourWrites[2] && colourWrites[3]);
    useProgram(0);
    glDisable(GL_DEPTH_TEST);
    glFogf(GL_FOG_DENSITY, 1.0f);

    // The scene shows what it is meant to: both crossing squares, yellow over green, no blue.
    int red = 0, yellow = 0, blue = 0, green = 0;
    for (size_t i = 0; i < without.colour.size(); i += 4) {
        const GLubyte* p = &without.colour[i];
        red += p[0] > 128 && p[1] < 128 ? 1 : 0;
        yellow += p[0] > 128 && p[1] > 128 ? 1 : 0;
        green += p[0] < 128 && p[1] > 128 ? 1 : 0;
        blue += p[2] > 128 ? 1 : 0;
    }
    EXPECT_GT(red, 200);
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(green, 0) << "the later group in the same plane shows";
    EXPECT_EQ(blue, 0) << "the square behind is hidden";

    int colourDiffers = 0, depthDiffers = 0;
    for (size_t i = 0; i < without.colour.size(); ++i)
        colourDiffers += without.colour[i] != with.colour[i] ? 1 : 0;
    for (size_t i = 0; i < without.depth.size(); ++i)
        depthDiffers += without.depth[i] != with.depth[i] ? 1 : 0;
    EXPECT_EQ(colourDiffers, 0);
    EXPECT_EQ(depthDiffers, 0);
}

}  // namespace
