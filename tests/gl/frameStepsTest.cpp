// Steps of the frame that only show on the screen, each read back from what it drew: the
// frame-rate counter, the showroom's reflection for the car on the turntable, the filtered shrink
// that feeds the bloom, every car's exhaust from the first frame, and a whole race frame whose
// passes each leave their picture. Runs in the run folder, on the generated data.
#include "assets/assets.h"
#include "frontend/frontend.h"
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/glFunctions.h"
#include "render/render.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"
#include "gameWindowFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

class FrameSteps : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(openGameWindow("frame steps")); }
    static void TearDownTestSuite() { closeGameWindow(); }
    void SetUp() override {
        glViewport(0, 0, 800, 600);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // RGB of the frame buffer's rectangle (x, y from the bottom left).
    static std::vector<uint8_t> readPixels(int x, int y, int w, int h) {
        std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    static std::vector<uint8_t> readTexture(unsigned texture) {
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    static void blacken(unsigned texture) {
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        const std::vector<uint8_t> black(size_t(w) * size_t(h) * 4, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
    }
    // The share of pixels that are not black (any channel above 8).
    static double litShare(const std::vector<uint8_t>& rgb) {
        size_t lit = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            lit += rgb[i] > 8 || rgb[i + 1] > 8 || rgb[i + 2] > 8;
        return rgb.empty() ? 0.0 : double(lit) / double(rgb.size() / 3);
    }
};

TEST_F(FrameSteps, TheFrameRateCounterShowsInRedWhileTheLatchIsOn) {
    frameClock.fps = 57.0f;
    for (bool shown : {false, true}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        run.showFps = shown;
        finishFrame();
        // "FPS:57" from (670, 500) of the 800 x 600 screen.
        const std::vector<uint8_t> rgb = readPixels(665, 490, 120, 36);
        int red = 0, other = 0;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            if (rgb[i] > 150 && rgb[i + 1] < 80 && rgb[i + 2] < 80)
                ++red;
            else if (rgb[i + 1] > 80)
                ++other;
        }
        if (shown) {
            EXPECT_GT(red, 60) << "the counter's letters";
            EXPECT_EQ(other, 0) << "only red letters";
        } else {
            EXPECT_EQ(red, 0);
        }
    }
    run.showFps = false;
    EXPECT_EQ(textColor, 0u) << "the interface's white text comes back";
}

TEST_F(FrameSteps, TheShrinkIntoTheBloomCornerIsFiltered) {
    // Columns one pixel wide, white and black in turn: the 256 x 256 corner samples about three
    // of them per pixel. Filtered it shows their mix, point-sampled only the two extremes.
    std::vector<uint8_t> stripes(800 * 600 * 4);
    for (size_t y = 0; y < 600; ++y)
        for (size_t x = 0; x < 800; ++x)
            for (size_t c = 0; c < 4; ++c)
                stripes[(y * 800 + x) * 4 + c] = x % 2 == 0 ? 255 : 0;
    glBindTexture(GL_TEXTURE_2D, screenTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, stripes.data());
    blacken(glowTexture);

    postProcess(3, 0);

    const std::vector<uint8_t> row = readPixels(0, 128, 256, 1);
    std::set<int> levels;
    for (size_t i = 0; i < row.size(); i += 3)
        levels.insert(row[i] / 8);
    EXPECT_GT(levels.size(), 6u) << "the corner shows only " << levels.size() << " levels of grey";

    // And the picture is drawn back pixel for pixel again afterwards, unfiltered.
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, screenTexture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST);
}

TEST_F(FrameSteps, TheShowroomGivesTheCarItsReflection) {
    if (!garageModel)
        loadGarageModels();
    ASSERT_NE(garageModel, nullptr);
    blacken(reflectionTexture);
    const int car = session.playerCar;
    session.playerCar = -1;   // the garage alone: the car does not draw itself into its reflection
    run.menuClock = 40.0f;
    // The pass lights the garage with the lamps the showroom chose in the frame before.
    drawGarageBackdrop();
    drawGarageBackdrop();
    session.playerCar = car;
    const double lit = litShare(readTexture(reflectionTexture));
    EXPECT_GT(lit, 0.3) << "the reflection shows the garage on " << lit * 100 << " % of its pixels";
}

TEST_F(FrameSteps, EveryCarSmokesFromItsFirstFrame) {
    PhysicsWorld* physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < raceCarCount; ++i) {
        raceSession.cars[i].body = createRigidBody(physics);
        setBodyPosition(raceSession.cars[i].body, {0.0f, 0.0f, 5.0f * float(i)});
        // As the emitters come from their files: emitting, with the file's start life.
        EXPECT_TRUE(raceSession.smokeEmitterControl[i].emitting) << "car " << i;
        EXPECT_GT(raceSession.smokeEmitterControl[i].startLife, 0.0f) << "car " << i;
    }
    raceSession.countdownActive = true;
    cameraView.spriteEye = {-20.0f, 5.0f, 0.0f};
    for (int frame = 0; frame < 20; ++frame) {
        updateCarEffects();
        drawCarEffects();
    }
    for (int i = 0; i < raceCarCount; ++i) {
        const ParticleEmitter& smoke = smokeEmitters[i];
        int live = 0;
        for (int p = 0; p < smoke.count; ++p)
            live += smoke.alive[size_t(p)] && smoke.life[size_t(p)] > 0.0f;
        EXPECT_TRUE(smoke.emitting) << "car " << i;
        EXPECT_GT(live, 0) << "car " << i << " has no smoke";
        raceSession.cars[i].body = nullptr;
    }
    destroyPhysicsWorld(physics);
}

TEST_F(FrameSteps, ARaceFrameLeavesThePictureOfEveryPass) {
    if (!garageModel)
        loadGarageModels();
    loadBmpTextureTable();
    loadCarModels();
    run.startupLoading = false;
    session.gameState = GameState::Race;
    session.careerRace = false;
    session.playerCar = 2;
    session.playerPower = 0.5f;
    ASSERT_TRUE(loadRace(1));
    for (unsigned texture : {reflectionTexture, screenTexture, postTexture})
        blacken(texture);

    drawFrame();

    EXPECT_GT(litShare(readTexture(reflectionTexture)), 0.2) << "the reflection pass";
    EXPECT_GT(litShare(readTexture(screenTexture)), 0.5) << "the picture copied for post-processing";
    EXPECT_GT(litShare(readTexture(postTexture)), 0.03) << "the bloom's corner (of a night street)";
    // The interface put the picture back on the screen, and the counter's place is the HUD's.
    EXPECT_GT(litShare(readPixels(0, 0, 800, 600)), 0.5) << "the finished frame";
    unloadRace();
    session.gameState = GameState::MainMenu;
}

} // namespace
