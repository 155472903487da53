// The cars' particle effects under Mesa: exhaust and dust appear where a turned car has its pipes
// and wheels, dust stays hidden during the countdown while the exhaust goes on, and the drawing
// leaves the fixed state behind.
#include "assets/assets.h"
#include "frontend/frontend.h"
#include "physics/physics.h"
#include "platform/platform.h"
#include "race/race.h"
#include "render/render.h"
#include "shell/shell.h"
#include "glTestSupport.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An effect whose particles stay on their draw point at full life and a fixed size.
void writeStillEffect(const std::string& path, int32_t blendMode) {
    // Each value is written byte by byte, low byte first, so the file is little-endian on any
    // host. Floats go out as their raw bit patterns.
    std::vector<unsigned char> bytes;
    auto putInt = [&](int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    };
    auto putFloat = [&](float v) {
        int32_t bits;
        std::memcpy(&bits, &v, 4);
        putInt(bits);
    };
    // The field order follows the comments; only the trailing blend mode differs between the two
    // files.
    putInt(6);                              // count
    putInt(0);                              // older blend mode
    putFloat(0.4f);                         // maxSize
    for (int i = 0; i < 3; ++i) putFloat(0);   // acceleration
    // Zero velocity scale and acceleration keep every particle on its emission point, so
    // brightness can be probed at known spots.
    for (int i = 0; i < 3; ++i) putFloat(0);   // velocityScale: particles do not move
    putFloat(1.0f);                         // lifeScale
    for (int i = 0; i < 3; ++i) putInt(1);     // spreadRange
    for (int i = 0; i < 3; ++i) putFloat(0);   // spreadOffset
    putInt(1);                              // decayRange
    putFloat(1.0f);                         // decayDivisor
    putFloat(0.0001f);                      // decayBase
    putFloat(0.0f);                         // sizeGrowth
    putFloat(0.4f);                         // startSize
    putFloat(0.0f);                         // speedDecay
    putFloat(1.0f);                         // startLife
    putInt(blendMode);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class CarEffects : public ::testing::Test {
protected:
    static GLuint white;
    static PhysicsWorld* physics;
    static std::filesystem::path folder;

    // The window and GL context must exist before any GL call. They, the white texture, the effect
    // files and the physics world are shared by every test in the suite.
    static void SetUpTestSuite() {
        ASSERT_TRUE(platformInit());
        ASSERT_TRUE(createWindow("effects", 800, 600, 32, 24, WindowStyle::Overlapped, ignoreMessages));
        ASSERT_TRUE(createGLContext());
        // This zero array only sets the size of `opaque`: 4 * 4 * 4 = 64 bytes of 255, a 4x4
        // opaque white texture.
        const uint8_t pixels[4 * 4 * 4] = {};
        std::vector<uint8_t> opaque(sizeof pixels, 255);
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaque.data());
        folder = std::filesystem::temp_directory_path() / "quelvane-car-effects";
        std::filesystem::create_directories(folder);
        writeStillEffect((folder / "additive.eff").string(), 1);
        writeStillEffect((folder / "blended.eff").string(), 0);
        // One world for the whole suite; each test's car body is created in it by turnedCar.
        physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, 0.0f, 0.0f});
    }
    // Car bodies are cleared before the world is destroyed, and the GL context before its window.
    static void TearDownTestSuite() {
        for (RaceCar& car : raceSession.cars)
            car.body = nullptr;
        destroyPhysicsWorld(physics);
        std::filesystem::remove_all(folder);
        destroyGLContext();
        destroyWindow();
    }

    void SetUp() override {
        // This seeds std::rand with a fixed value, so any use of it repeats from run to run.
        std::srand(3);
        // Every car's emitters reload from the still-effect files: fire additive, smoke and dust
        // blended. Their controls are reset and no car has a body.
        for (int i = 0; i < raceCarCount; ++i) {
            fireEmitters[i].load((folder / "additive.eff").string().c_str());
            smokeEmitters[i].load((folder / "blended.eff").string().c_str());
            dustEmitters[i].load((folder / "blended.eff").string().c_str());
            raceSession.fireEmitterControl[i] = raceSession.smokeEmitterControl[i] = raceSession.dustEmitterControl[i] = EmitterControl{};
            raceSession.cars[i].body = nullptr;
        }
        // Both sprite slots use the white texture, so any particle shows bright against the black
        // clear.
        tgaTexture(TgaSlot::SmokeSprite).id = white;
        tgaTexture(TgaSlot::FireSprite).id = white;
        frameClock.frameFactor = 1.0f;
        // The countdown is off unless a test turns it on; TearDown sets it back to true.
        raceSession.countdownActive = false;

        glViewport(0, 0, 800, 600);
        // Culling, depth test and depth writes are on beforehand, so the first test can check the
        // effects leave them that way.
        glCullFace(GL_FRONT);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(60.0, 800.0 / 600.0, 0.1, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Looking along -x from the side; sprites face this eye.
        cameraView.spriteEye = {14.0f, 1.0f, 0.0f};
        gluLookAt(cameraView.spriteEye.x, cameraView.spriteEye.y, cameraView.spriteEye.z, 0, 0, 0, 0, 1, 0);
    }
    void TearDown() override {
        for (RaceCar& car : raceSession.cars)
            car.body = nullptr;
        tgaTexture(TgaSlot::SmokeSprite).id = tgaTexture(TgaSlot::FireSprite).id = TgaTexture::notLoaded;
        raceSession.countdownActive = true;
    }

    // The player's car at the origin, turned a quarter to the left: forward is -z, right is +x.
    RaceCar& turnedCar(int carType) {
        RaceCar& car = raceSession.cars[0];
        // Each call creates a new body in the shared world. TearDown only clears the pointer.
        car.body = createRigidBody(physics);
        setBodyPosition(car.body, {0, 0, 0});
        setBodyRotation(car.body, rotationAboutY(1.5707963f));
        car.carType = carType;
        // All four wheels drop 0.8, which is why the wheel probes sit at y = -0.8 unless a test
        // changes one.
        for (float& drop : car.wheelDrop)
            drop = 0.8f;
        return car;
    }

    // Brightness of the screen at the projection of a world point.
    static int brightnessAt(const Vec3& world) {
        // The current matrices project the point to window coordinates, whose origin is
        // bottom-left like glReadPixels. The maximum of R, G and B is returned.
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble x, y, z;
        gluProject(world.x, world.y, world.z, model, projection, viewport, &x, &y, &z);
        uint8_t p[4] = {};
        glReadPixels(GLint(x), GLint(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return std::max({int(p[0]), int(p[1]), int(p[2])});
    }
};
// Definitions of the suite's shared static members.
GLuint CarEffects::white = 0;
PhysicsWorld* CarEffects::physics = nullptr;
std::filesystem::path CarEffects::folder;

// Pipe and wheel points of a car turned so that its forward is -z: local (x, y, z) lands on
// world (z, y, -x).
Vec3 turned(const Vec3& local) { return {local.z, local.y, -local.x}; }

// The left pipe's local (-3.18, -0.15, -0.9) becomes world (-0.9, -0.15, 3.18), behind a car
// facing -z.
TEST_F(CarEffects, ExhaustFireSitsAtBothPipesBehindTheCar) {
    turnedCar(0);
    raceSession.fireEmitterControl[0] = {1.0f, true, {1, 1, 1}};
    updateCarEffects();
    drawCarEffects();
    EXPECT_GT(brightnessAt(turned({-3.18f, -0.15f, -0.9f})), 200) << "left pipe";
    EXPECT_GT(brightnessAt(turned({-3.18f, -0.15f, 0.9f})), 200) << "right pipe";
    EXPECT_EQ(brightnessAt(turned({3.18f, -0.15f, 0.0f})), 0) << "nothing at the car's front";
    // Only the fire emitter is active, so the front-left wheel probe must stay dark.
    EXPECT_EQ(brightnessAt(turned({2.0f, -0.8f, -1.1f})), 0) << "no dust while the tyres grip";
    // After drawing: culling stays on, blending is off, depth writes are on, and no GL error is
    // pending.
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(CarEffects, PipesFollowTheCarFamily) {
    // The muscle family's pipes stand 3.34 behind the centre, 0.41 down.
    turnedCar(7);
    // Here the smoke emitter is enabled instead of fire, at car type 7's pipe point.
    raceSession.smokeEmitterControl[0] = {1.0f, true, {1, 1, 1}};
    updateCarEffects();
    drawCarEffects();
    EXPECT_GT(brightnessAt(turned({-3.34f, -0.41f, 0.71f})), 200);
    EXPECT_EQ(brightnessAt(turned({-3.34f, 0.5f, 0.71f})), 0) << "family 0's pipe height";
}

// Whether the countdown runs, and whether dust is then expected at the wheels.
struct DustCase {
    bool countdown;
    bool dustShown;
};
class CarDust : public CarEffects, public ::testing::WithParamInterface<DustCase> {};

TEST_P(CarDust, AtTheFourWheelsExceptDuringTheCountdown) {
    RaceCar& car = turnedCar(0);
    // Wheels 0 and 3 get drops of 0.7 and 0.9, matching the probes' y of -0.7 and -0.9, so dust
    // must follow each wheel's own drop.
    car.wheelDrop[0] = 0.7f;
    car.wheelDrop[3] = 0.9f;
    raceSession.countdownActive = GetParam().countdown;
    raceSession.dustEmitterControl[0] = {1.0f, true, {1, 1, 1}};
    raceSession.fireEmitterControl[0] = {1.0f, true, {1, 1, 1}};
    updateCarEffects();
    drawCarEffects();
    // Wheel 0, local (2, -0.7, -1.1), becomes world (-1.1, -0.7, -2).
    const Vec3 wheels[4] = {{2.0f, -0.7f, -1.1f}, {2.0f, -0.8f, 1.1f}, {-2.0f, -0.8f, 1.1f}, {-2.0f, -0.9f, -1.1f}};
    for (const Vec3& wheel : wheels) {
        const int seen = brightnessAt(turned(wheel));
        if (GetParam().dustShown)
            EXPECT_GT(seen, 200) << "wheel at " << wheel.x << ", " << wheel.z;
        else
            EXPECT_EQ(seen, 0) << "wheel at " << wheel.x << ", " << wheel.z;
    }
    EXPECT_GT(brightnessAt(turned({-3.18f, -0.15f, 0.9f})), 200) << "the exhaust runs during the countdown too";
}
// Dust shows without the countdown and is hidden during it.
INSTANTIATE_TEST_SUITE_P(Countdown, CarDust, ::testing::Values(DustCase{false, true}, DustCase{true, false}));

// turnedCar is not called, so SetUp leaves every car without a body; even an active fire emitter
// must draw nothing at the pipe or the origin.
TEST_F(CarEffects, CarsWithoutABodyDrawNothing) {
    raceSession.fireEmitterControl[0] = {1.0f, true, {1, 1, 1}};
    updateCarEffects();
    drawCarEffects();
    EXPECT_EQ(brightnessAt(turned({-3.18f, -0.15f, 0.9f})), 0);
    EXPECT_EQ(brightnessAt({0, 0, 0}), 0);
}

}
