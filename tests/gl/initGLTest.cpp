// The GL initialisation with the real shader files and with broken ones, and the per-object
// light transform the lighting program relies on.
#include "platform/platform.h"
#include "render/render.h"
#include "race/streetLights.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path shaderFolder = fs::path(__FILE__).parent_path() / "../../data/shaders";

struct Box {
    std::string text, title;
    unsigned flags;
};
std::vector<Box> boxes;

int recordBox(const char* text, const char* title, unsigned flags) {
    boxes.push_back(Box{text, title, flags});
    return IDOK;
}

// A context on a small window, and a working folder holding base/shaders: the real files, with
// one of them replaced or removed as a case needs.
class InitGL : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("initGL", 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
    }
    static void TearDownTestSuite() {
        destroyGLContext();
        destroyWindow();
    }
    void SetUp() override {
        boxes.clear();
        setMessageBoxHandler(recordBox);
        gameOptions.screenWidth = 800;
        gameOptions.screenHeight = 600;
        gameOptions.postTexWidth = gameOptions.postTexHeight = 256;
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("quelvane-initgl-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "base/shaders");
        for (const auto& entry : fs::directory_iterator(shaderFolder))
            fs::copy_file(entry.path(), folder / "base/shaders" / entry.path().filename());
        fs::current_path(folder);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(folder);
        setMessageBoxHandler(nullptr);
    }
    void replaceShader(const char* name, const std::string& text) {
        std::ofstream(folder / "base/shaders" / name, std::ios::trunc) << text;
    }
    fs::path previous, folder;
};

TEST_F(InitGL, SucceedsWithTheRealShaderFiles) {
    session.gameState = GameState::Race;
    ASSERT_TRUE(initGL());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(session.gameState, GameState::MainMenu);
    EXPECT_NE(lightProgram, 0u);
    EXPECT_NE(blurProgram, 0u);
    EXPECT_NE(hdrProgram, 0u);
    // Every uniform the renderer feeds is found, except "cameraPos", which it never sets.
    for (int u = 0; u < int(LightUniform::LightUniformCount); ++u) {
        if (u != int(LightUniform::CameraPos)) {
            EXPECT_GE(lightUniforms[u], 0) << "uniform " << u;
        }
    }
    for (unsigned texture : {screenTexture, postTexture, glowTexture, reflectionTexture})
        EXPECT_TRUE(glIsTexture(texture));
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, screenTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 800);
    GLint cull = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    EXPECT_EQ(cull, GL_FRONT);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

struct BrokenFile {
    const char* name;
    const char* text;      // null: the file is missing; "/": a folder stands in its place
    bool linkBox;          // a link failure shows its log; every other failure ends the start quietly
    const char* failure;   // what initGLFailure says
    bool compilerLine;     // ... followed by the compiler's first line
};

class InitGLBroken : public InitGL, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(InitGLBroken, FailsTheStartNamingTheFile) {
    const BrokenFile& file = GetParam();
    if (!file.text)
        fs::remove(folder / "base/shaders" / file.name);
    else if (std::string(file.text) == "/") {
        fs::remove(folder / "base/shaders" / file.name);
        fs::create_directory(folder / "base/shaders" / file.name);
    } else
        replaceShader(file.name, file.text);
    EXPECT_FALSE(initGL());
    const std::string expected = file.failure;
    if (file.compilerLine) {
        EXPECT_TRUE(initGLFailure.starts_with(expected)) << initGLFailure;
        EXPECT_GT(initGLFailure.size(), expected.size() + 5) << "the compiler's first line follows";
        EXPECT_EQ(initGLFailure.find('\n'), std::string::npos) << "only the first line: " << initGLFailure;
    } else {
        EXPECT_EQ(initGLFailure, expected);
    }
    if (file.linkBox) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Error linking shaders...");
        EXPECT_EQ(boxes[0].flags, MB_OK);
        EXPECT_TRUE(boxes[0].text.starts_with(expected + ":\n")) << boxes[0].text;
        EXPECT_GT(boxes[0].text.size(), expected.size() + 2) << "the box shows the link log";
    } else {
        EXPECT_TRUE(boxes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shaders, InitGLBroken,
    ::testing::Values(
        BrokenFile{"LightPS.glsl", "void main() { gl_FragColor = vec4(1.0) }\n", false,
                   "base/shaders/LightPS.glsl did not compile: ", true},
        BrokenFile{"BlurVS.glsl", "void main() { undeclared = 1.0; }\n", false, "base/shaders/BlurVS.glsl did not compile: ", true},
        BrokenFile{"HDRPS.glsl", "#version 110\nvoid notMain() {}\n", true,
                   "base/shaders/HDRVS.glsl and base/shaders/HDRPS.glsl did not link", false},
        BrokenFile{"LightVS.glsl", nullptr, false, "base/shaders/LightVS.glsl is missing", false},
        BrokenFile{"HDRPS.glsl", nullptr, false, "base/shaders/HDRPS.glsl is missing", false},
        BrokenFile{"BlurPS.glsl", "/", false, "base/shaders/BlurPS.glsl cannot be read", false}));

TEST_F(InitGL, ASuccessLeavesNoFailureBehind) {
    fs::remove(folder / "base/shaders/LightVS.glsl");
    EXPECT_FALSE(initGL());
    fs::copy_file(shaderFolder / "LightVS.glsl", folder / "base/shaders/LightVS.glsl");
    EXPECT_TRUE(initGL());
    EXPECT_EQ(initGLFailure, "");
}

// The slots as the light selection leaves them: lamps at distinct places with tilted cones.
void placeLights() {
    const float positions[5][3] = {{10, 7, 0}, {0, 7, 20}, {-30, 6, -5}, {4, 8, 4}, {600, 600, 0}};
    const float directions[4][3] = {{0, -1, 0}, {0.6f, -0.8f, 0}, {0, -0.8f, 0.6f}, {-0.6f, -0.8f, 0}};
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 3; ++k)
            sceneLights.shaderLights[i].position[k] = positions[i][k];
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            sceneLights.shaderLights[i].orientation[k] = directions[i][k];
}

// (x, z) turned by `degrees` about y, as glRotate turns it.
void turnAboutY(float degrees, const float in[3], float out[3]) {
    const double a = degrees * M_PI / 180.0;
    out[0] = float(std::cos(a) * in[0] + std::sin(a) * in[2]);
    out[1] = in[1];
    out[2] = float(-std::sin(a) * in[0] + std::cos(a) * in[2]);
}

struct Placement {
    const char* name;
    float turn;         // degrees about y
    float offset[3];    // translation, applied before the turn
};

class ObjectLightsTest : public InitGL, public ::testing::WithParamInterface<Placement> {};

TEST_P(ObjectLightsTest, LightsArriveInTheObjectsCoordinates) {
    const Placement& placement = GetParam();
    placeLights();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(placement.offset[0], placement.offset[1], placement.offset[2]);
    glRotatef(placement.turn, 0, 1, 0);
    captureObjectLights();
    glPopMatrix();

    // The object's coordinates: undo the translation, then turn the other way.
    for (int i = 0; i < 5; ++i) {
        float shifted[3], expected[3];
        for (int k = 0; k < 3; ++k)
            shifted[k] = sceneLights.shaderLights[i].position[k] - placement.offset[k];
        turnAboutY(-placement.turn, shifted, expected);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(objectLights.positions[i][k], expected[k], 1e-3) << placement.name << " light " << i << " axis " << k;
    }
    for (int i = 0; i < 4; ++i) {
        float expected[3];
        turnAboutY(-placement.turn, sceneLights.shaderLights[i].orientation, expected);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(objectLights.directions[i][k], expected[k], 1e-5) << placement.name << " direction " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, ObjectLightsTest,
                         ::testing::Values(Placement{"identity", 0, {0, 0, 0}},
                                           Placement{"turned90", 90, {0, 0, 0}},
                                           Placement{"turnedAndMoved", 90, {25, -7, 40}},
                                           Placement{"turnedBack", -135, {-3, 1, 2}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(InitGL, ACarTurnedBy90SeesTheLightsTurnedByMinus90) {
    // A car turned by 90 degrees about y faces world -z, so its right side (+z in its own frame)
    // looks along world +x: a light out there is at +z for the car, and the camera at world +z
    // is behind it.
    placeLights();
    sceneLights.shaderLights[0].position[0] = 10, sceneLights.shaderLights[0].position[1] = 0, sceneLights.shaderLights[0].position[2] = 0;
    sceneLights.shaderLights[1].orientation[0] = 1, sceneLights.shaderLights[1].orientation[1] = 0, sceneLights.shaderLights[1].orientation[2] = 0;
    const float m[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};   // rotate +90 about y
    const float camera[3] = {0, 0, 8};
    transformObjectLights(m, camera);
    EXPECT_NEAR(objectLights.positions[0][0], 0, 1e-5);
    EXPECT_NEAR(objectLights.positions[0][2], 10, 1e-5);
    EXPECT_NEAR(objectLights.directions[1][0], 0, 1e-5);
    EXPECT_NEAR(objectLights.directions[1][2], 1, 1e-5);
    EXPECT_NEAR(objectLights.camera[0], -8, 1e-5);
    EXPECT_NEAR(objectLights.camera[2], 0, 1e-5);
}

}  // namespace
