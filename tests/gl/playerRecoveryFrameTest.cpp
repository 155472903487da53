// The way back on the road in whole drawn race frames under Mesa, on map 1 of the generated data:
// the player's car turned onto its roof gets "Press R to get back on the road" on the screen after
// two seconds, and the R key, read from the keys as in the game, fades the picture to black and
// puts the car upright on the road at the last path point it passed. Runs in the run folder.
#include "assets/assets.h"
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/aiPath.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/raceLoading.h"
#include "shell/shell.h"
#include "gameWindowFixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

class RecoveryFrames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(openGameWindow("recovery frames")); }
    static void TearDownTestSuite() { closeGameWindow(); }

    // Drawn race frames for `seconds` of race clock with the keys `keys` held, as the game's
    // frame fills the controls; `each` sees the picture of every frame.
    template <typename Each>
    static void drawFrames(float seconds, const bool* keys, Each each) {
        const int frames = int(seconds / (0.01f * frameClock.frameFactor) + 0.5f);
        for (int i = 0; i < frames; ++i) {
            raceSession.playerControls = controlsFromKeys(keys);
            runRaceFrame(true);
            each();
        }
    }
    static std::vector<uint8_t> readPixels(int x, int y, int w, int h) {
        std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    // Pixels of the hint's text box that are text white, and the box's mean brightness (0..255).
    static void hintBoxPixels(int& white, double& mean) {
        int x0, y0, x1, y1;
        recoveryHintBox(0, x0, y0, x1, y1);
        const std::vector<uint8_t> rgb = readPixels(x0, y0, x1 - x0, y1 - y0);
        white = 0;
        double sum = 0.0;
        for (size_t i = 0; i < rgb.size(); i += 3) {
            white += rgb[i] > 200 && rgb[i + 1] > 200 && rgb[i + 2] > 200;
            sum += rgb[i] + rgb[i + 1] + rgb[i + 2];
        }
        mean = sum / double(rgb.size());
    }
    static double screenBrightness() {
        const std::vector<uint8_t> rgb = readPixels(0, 0, 800, 600);
        double sum = 0.0;
        for (uint8_t c : rgb)
            sum += c;
        return sum / double(rgb.size());
    }
};

TEST_F(RecoveryFrames, TheOverturnedCarIsOfferedTheKeyAndPutBackOnTheRoad) {
    loadBmpTextureTable();
    loadCarModels();
    run.startupLoading = false;
    session.gameState = GameState::Race;
    session.careerRace = false;
    session.playerCar = 2;
    session.playerPower = 0.5f;
    ASSERT_TRUE(loadRace(1));
    ASSERT_GT(aiPathCount, 4);
    // The race under way, the player past path point 2 and dropped onto its roof.
    raceSession.countdownActive = false;
    raceSession.raceTimer = 0.0f;
    frameClock.frameFactor = 5.0f;
    RaceCar& player = raceSession.cars[0];
    player.lapWaypoint = 3;
    player.progress = 3;
    Mat3 roof;
    roof.col[1] = {0.0f, -1.0f, 0.0f};
    roof.col[2] = {0.0f, 0.0f, -1.0f};
    setBodyRotation(player.body, roof);
    setBodyPosition(player.body, bodyPosition(player.body) + Vec3{0.0f, 1.5f, 0.0f});

    bool keys[256] = {};
    drawFrames(1.0f, keys, [] {});
    int whiteBefore = 0;
    double meanBefore = 0.0;
    hintBoxPixels(whiteBefore, meanBefore);
    drawFrames(1.3f, keys, [] {});
    ASSERT_FALSE(carOnWheels(bodyRotation(player.body))) << "the car still lies on its roof";
    ASSERT_TRUE(recoveryHintDue());
    int whiteHint = 0;
    double meanHint = 0.0;
    hintBoxPixels(whiteHint, meanHint);
    EXPECT_GT(whiteHint, whiteBefore + 300) << "the hint's white letters in their box";

    const double lit = screenBrightness();
    double darkest = lit;
    keys['R'] = true;
    drawFrames(0.6f, keys, [&darkest] { darkest = std::min(darkest, screenBrightness()); });
    keys['R'] = false;
    drawFrames(0.1f, keys, [] {});
    EXPECT_LT(darkest, 0.25 * lit) << "the picture faded towards black";
    EXPECT_GT(screenBrightness(), 0.5 * lit) << "and came back";

    const Vec3 p = bodyPosition(player.body);
    const AiPathPoint& at = aiPath[2];
    EXPECT_LT(std::hypot(p.x - at.x, p.z - at.z), 1.0f) << "on the last passed point";
    const Mat3 r = bodyRotation(player.body);
    EXPECT_GT(r.axis(1).y, 0.95f) << "upright";
    const Vec3 ahead = unitVector({aiPath[3].x - at.x, 0.0f, aiPath[3].z - at.z});
    EXPECT_GT(dot(r.axis(0), ahead), 0.95f) << "facing the next point";
    EXPECT_FALSE(recoveryHintDue());
    unloadRace();
    session.gameState = GameState::MainMenu;
}

}  // namespace
