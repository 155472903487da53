// The race interface's minimap under Mesa: the panel in its corner, the circuit north up, the
// player's dot where the car is, and M (latched) hiding and showing it.
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "render/minimap.h"
#include "shell/shell.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

namespace {

class Minimap : public ::testing::Test {
protected:
    static PhysicsWorld* physics;

    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("minimap", 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
        physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, 0.0f, 0.0f});
    }
    static void TearDownTestSuite() {
        destroyPhysicsWorld(physics);
        destroyGLContext();
        destroyWindow();
    }

    void SetUp() override {
        glViewport(0, 0, 800, 600);
        glCullFace(GL_FRONT);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // A 100 x 100 square circuit from the origin to (100, 100): the panel's 120 x 120 inside
        // its margin shows it at 1.2 screen units per map unit, its centre (50, 50) at the
        // panel's centre (722, 292).
        const float corners[4][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        for (int i = 0; i < 4; ++i)
            aiPath[i] = {corners[i][0], 0, corners[i][1], 0, 0};
        aiPathCount = 4;
        for (int i = 0; i < 2; ++i)
            raceSession.cars[i].body = createRigidBody(physics);
        // The player north-east of the centre (x up, z down: world -z is up on the screen), an
        // opponent south-west.
        setBodyPosition(raceSession.cars[0].body, {75, 0, 25});
        setBodyPosition(raceSession.cars[1].body, {25, 0, 75});
        run.showMinimap = true;
        session.gameState = GameState::Race;
        for (bool& k : input.keys)
            k = false;
        input.keyLatch = false;
    }
    void TearDown() override {
        for (RaceCar& car : raceSession.cars)
            car.body = nullptr;
        aiPathCount = 0;
        run.showMinimap = true;
    }

    static std::array<int, 3> pixel(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    static bool yellow(const std::array<int, 3>& p) { return p[0] > 200 && p[1] > 200 && p[2] < 80; }
    static bool reddish(const std::array<int, 3>& p) { return p[0] > 200 && p[1] < 120 && p[2] < 120; }
    static bool white(const std::array<int, 3>& p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }
    // The glass panel darkens the white screen to about half, evenly.
    static bool glass(const std::array<int, 3>& p) {
        return p[0] > 100 && p[0] < 180 && p[0] == p[1] && p[1] == p[2];
    }

    static void pressOnly(int key) {
        for (bool& k : input.keys)
            k = false;
        if (key)
            input.keys[key] = true;
        runLoopKeys();
    }
};
PhysicsWorld* Minimap::physics = nullptr;

TEST_F(Minimap, ThePanelShowsTheCircuitAndTheCarsWhereTheyAre) {
    drawRaceMinimap();
    EXPECT_TRUE(yellow(pixel(752, 322))) << "the player's dot at (722 + 25 x 1.2, 292 + 25 x 1.2)";
    EXPECT_TRUE(reddish(pixel(692, 262))) << "opponent 1's dot at (722 - 30, 292 - 30)";
    EXPECT_TRUE(glass(pixel(722, 292))) << "the panel's inside";
    EXPECT_FALSE(glass(pixel(662, 292))) << "the circuit's west side at x = 722 - 60";
    EXPECT_TRUE(glass(pixel(656, 292))) << "the panel's margin beside the line";
    EXPECT_TRUE(white(pixel(648, 292))) << "left of the panel";
    EXPECT_TRUE(white(pixel(722, 366))) << "above the panel";
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE) && glIsEnabled(GL_TEXTURE_2D) && !glIsEnabled(GL_BLEND))
        << "the GL state is put back";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Minimap, TheMKeyHidesAndShowsItOncePerPress) {
    pressOnly('M');
    pressOnly('M');   // still held: no second toggle
    EXPECT_FALSE(run.showMinimap);
    drawRaceMinimap();
    EXPECT_TRUE(white(pixel(752, 322))) << "no dot";
    EXPECT_TRUE(white(pixel(722, 292))) << "no panel";

    pressOnly(0);
    pressOnly('M');
    EXPECT_TRUE(run.showMinimap);
    drawRaceMinimap();
    EXPECT_TRUE(yellow(pixel(752, 322)));
}

TEST_F(Minimap, TheMKeyActsOnlyInARace) {
    session.gameState = GameState::MainMenu;
    pressOnly('M');
    EXPECT_TRUE(run.showMinimap);
}

TEST_F(Minimap, ACarFarOffTheCircuitStaysInsideThePanel) {
    setBodyPosition(raceSession.cars[0].body, {5000, 0, 50});
    drawRaceMinimap();
    EXPECT_TRUE(yellow(pixel(782, 292))) << "at the panel's right margin";
    EXPECT_TRUE(white(pixel(797, 292)));
}

}  // namespace
