// The race interface of a whole race frame under Mesa: every layer at its place on the screen
// when drawn in the frame's order, the turn arrow only while racing, the drift line's colour with
// the text state put back afterwards, the cars ranked on the way.
#include "assets/assets.h"
#include "frontend/frontend.h"
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "render/render.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class RaceInterface : public ::testing::Test {
protected:
    static GLuint white, black, clear;
    static PhysicsWorld* physics;

    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("race interface", 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
        white = solidTexture(255, 255, 255, 255);
        black = solidTexture(0, 0, 0, 255);
        clear = solidTexture(0, 0, 0, 0);
        buildFonts();
        physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, 0.0f, 0.0f});
    }
    static void TearDownTestSuite() {
        raceSession.cars[0].body = nullptr;
        destroyPhysicsWorld(physics);
        deleteFonts();
        destroyGLContext();
        destroyWindow();
    }

    void SetUp() override {
        glViewport(0, 0, 800, 600);
        glCullFace(GL_FRONT);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Only the arrow and the texts show: every other picture is an invisible pair (a white
        // mask that keeps the screen and a black layer that adds nothing).
        for (uint32_t& name : bmpTextures)
            name = white;
        bmpTexture(BmpSlot::DialLayer) = bmpTexture(BmpSlot::NeedleLayer) = bmpTexture(BmpSlot::TopBarLayer) = black;
        tgaTexture(TgaSlot::GlyphSheet).id = white;
        tgaTexture(TgaSlot::NitroFrame).id = tgaTexture(TgaSlot::NitroFill).id = clear;
        savedScreen = screenTexture;
        savedPost = postTexture;
        screenTexture = postTexture = black;

        // A straight path along +x; the player at rest before its next point.
        aiPath[0] = {-40, 0, 0, 0, 0};
        aiPath[1] = {0, 0, 0, 0, 0};
        aiPath[2] = {40, 0, 0, 0, 0};
        aiPathCount = 3;
        raceSession.cars[0].body = createRigidBody(physics);
        setBodyPosition(raceSession.cars[0].body, {-10, 0, 0});
        raceSession.cars[0].lapWaypoint = 1;
        raceSession.countdownActive = false;
        raceSession.raceFinished = false;
        raceSession.driftScore = 0;
        raceSession.arrowAngle = 0;
    }
    void TearDown() override {
        for (uint32_t& name : bmpTextures)
            name = 0;
        for (TgaSlot slot : {TgaSlot::GlyphSheet, TgaSlot::NitroFrame, TgaSlot::NitroFill})
            tgaTexture(slot).id = TgaTexture::notLoaded;
        screenTexture = savedScreen;
        postTexture = savedPost;
        raceSession.cars[0].body = nullptr;
        aiPathCount = 0;
        raceSession.countdownActive = true;
        raceSession.raceFinished = false;
        raceSession.driftScore = 0;
    }

    static int red(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return p[0];
    }
    static int green(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return p[1];
    }

    unsigned savedScreen = 0, savedPost = 0;
};
GLuint RaceInterface::white = 0, RaceInterface::black = 0, RaceInterface::clear = 0;

// One layer at a time shown in red (the others stay invisible, the arrow is hidden): drawn in the
// frame's order, after the layers before it have moved the matrices about, it must still cover
// its own place and nothing next to it. The sample points keep clear of the texts.
struct LayerCase {
    const char* name;
    uint32_t* texture;   // the layer's picture, made red for the case
    float nitro;
    int insideX, insideY, outsideX, outsideY;
};
void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }
class RaceInterfaceLayers : public RaceInterface, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(RaceInterfaceLayers, LandOnTheirPlace) {
    const LayerCase& c = GetParam();
    const GLuint redPicture = solidTexture(255, 0, 0, 255);
    *c.texture = redPicture;
    raceSession.countdownActive = true;
    raceSession.cars[0].nitro = c.nitro;
    drawRaceInterface();
    EXPECT_GT(red(c.insideX, c.insideY), 200) << c.name << " missing from its place";
    EXPECT_EQ(red(c.outsideX, c.outsideY), 0) << c.name << " spills past its place";
    raceSession.cars[0].nitro = 0;
    glDeleteTextures(1, &redPicture);
}
INSTANTIATE_TEST_SUITE_P(
    Layers, RaceInterfaceLayers,
    ::testing::Values(
        // The dial's light layer covers (606, -6)..(806, 194).
        LayerCase{"Dial", &bmpTexture(BmpSlot::DialLayer), 0, 640, 150, 600, 150},
        // The top bar's light layer covers (0, 474)..(800, 602).
        LayerCase{"TopBar", &bmpTexture(BmpSlot::TopBarLayer), 0, 300, 478, 300, 470},
        // The nitro gauge is shifted 12 to the left: its frame (-12, 0)..(188, 200), its fill
        // cut at the level.
        LayerCase{"NitroFrame", &tgaTexture(TgaSlot::NitroFrame).id, 0, 185, 195, 192, 100},
        LayerCase{"NitroFill", &tgaTexture(TgaSlot::NitroFill).id, 50, 100, 95, 100, 105}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
PhysicsWorld* RaceInterface::physics = nullptr;

struct ArrowCase {
    const char* name;
    bool countdown, finished, shown;
};
void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.name; }
class RaceInterfaceArrow : public RaceInterface, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(RaceInterfaceArrow, ShownOnlyWhileRacing) {
    raceSession.countdownActive = GetParam().countdown;
    raceSession.raceFinished = GetParam().finished;
    drawRaceInterface();
    if (GetParam().shown)
        EXPECT_GT(green(400, 542), 200);
    else
        EXPECT_EQ(green(400, 542), 0);
}
INSTANTIATE_TEST_SUITE_P(States, RaceInterfaceArrow,
                         ::testing::Values(ArrowCase{"Racing", false, false, true},
                                           ArrowCase{"Countdown", true, false, false},
                                           ArrowCase{"Finished", false, true, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RaceInterface, ArrowWithoutAPathIsSkipped) {
    aiPathCount = 0;
    drawRaceInterface();
    EXPECT_EQ(green(400, 542), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RaceInterface, DriftLineIsGreenAndTheTextStateIsPutBack) {
    raceSession.driftScore = 30.0f;
    drawRaceInterface();
    uint8_t p[4] = {};
    glReadPixels(335, 390, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_EQ(p[0], 0);
    EXPECT_GT(p[1], 200);
    EXPECT_FLOAT_EQ(textAlpha, 1.0f);
    EXPECT_EQ(textColor, 0u);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// The race frame ranks the cars before the interface: drawing only reads the race.
TEST_F(RaceInterface, DrawingLeavesTheRankingAlone) {
    for (int i = 0; i < raceCarCount; ++i)
        raceSession.cars[i].progress = i * 3;
    rankCars();
    const RankEntry first = raceSession.ranking[0];
    raceSession.cars[0].progress = 100;
    drawRaceInterface();
    EXPECT_EQ(raceSession.ranking[0].car, first.car);
    EXPECT_EQ(raceSession.ranking[0].progress, first.progress);
    for (RaceCar& car : raceSession.cars)
        car.progress = 0;
    rankCars();
}

}
