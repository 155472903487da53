// Where the sounds are heard from, on OpenAL Soft's null device: a race frame's chase camera takes
// the listener along behind the player's car and moves the cars' sounds to their cars, and the
// menu sounds shown after a race are placed within full loudness of the listener the race left,
// which stands still there.
#include "audio/audio.h"
#include "physics/physics.h"
#include "race/race.h"
#include "shell/shell.h"
#include "nullAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

Vec3 sourcePosition(const Sound& sound) {
    Vec3 p;
    alGetSource3f(sound.source, AL_POSITION, &p.x, &p.y, &p.z);
    return p;
}

Vec3 sourceVelocity(const Sound& sound) {
    Vec3 v;
    alGetSource3f(sound.source, AL_VELOCITY, &v.x, &v.y, &v.z);
    return v;
}

Vec3 listenerPosition() {
    Vec3 p;
    alGetListener3f(AL_POSITION, &p.x, &p.y, &p.z);
    return p;
}

float distance(const Vec3& a, const Vec3& b) {
    const Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(dot(d, d));
}

// Full loudness: the inverse-distance model attenuates only beyond the reference distance.
float referenceDistance(const Sound& sound) {
    float r = 0.0f;
    alGetSourcef(sound.source, AL_REFERENCE_DISTANCE, &r);
    return r;
}

void expectNear(const Vec3& got, const Vec3& want, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// The player's car and one opponent far from the world's origin, both moving; the effect sounds
// loaded (silent: there are no sound files here) on the game's own sources.
class RaceListener : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(audio.open()) << "OpenAL Soft's null device";
        loadEffectSounds();
        setInverseDistanceModel();
    }
    static void TearDownTestSuite() {
        destroyEffectSounds();
        audio.close();
    }
    void SetUp() override {
        physics = createPhysicsWorld(PhysicsSizeInfo{}, {0.0f, 0.0f, 0.0f});
        createCarBody(raceSession.cars[0], physics, playerAt);
        createCarBody(raceSession.cars[1], physics, opponentAt);
        setBodyVelocity(raceSession.cars[0].body, playerVelocity);
        setBodyVelocity(raceSession.cars[1].body, {0.0f, 0.0f, 8.0f});
        resetChaseCamera();
        raceSession.raceFinished = false;
        connectListenerToCamera();
    }
    void TearDown() override {
        placeListener = nullptr;
        destroyPhysicsWorld(physics);
        for (RaceCar& car : raceSession.cars)
            car.body = nullptr;
    }
    // Race frames of the camera until it has swung round behind the moving car.
    static void runCamera(int frames) {
        for (int i = 0; i < frames; ++i)
            runChaseCameraMaths(0, 1.0f);
    }

    static constexpr Vec3 playerAt{640.0f, 12.0f, -410.0f};
    static constexpr Vec3 opponentAt{652.0f, 12.0f, -400.0f};
    static constexpr Vec3 playerVelocity{30.0f, 0.0f, 40.0f};   // 50 units/s along (0.6, 0, 0.8)
    static NullAudio audio;
    PhysicsWorld* physics = nullptr;
};

NullAudio RaceListener::audio;

TEST_F(RaceListener, FollowsTheCameraBehindThePlayersCar) {
    runCamera(1500);
    const Vec3 car = bodyPosition(raceSession.cars[0].body);
    const Vec3 ear = listenerPosition();
    // Twelve units back along the direction of travel and five up (the camera's easing leaves a
    // gap of up to 0.01 in each component of its direction).
    expectNear(ear, {car.x - 12.0f * 0.6f, car.y + 5.0f, car.z - 12.0f * 0.8f}, "listener position", 0.15f);

    Vec3 velocity;
    alGetListener3f(AL_VELOCITY, &velocity.x, &velocity.y, &velocity.z);
    expectNear(velocity, {15.0f, 0.0f, 20.0f}, "listener velocity, shortened to 25");

    float orientation[6] = {};
    alGetListenerfv(AL_ORIENTATION, orientation);
    const Vec3 at{orientation[0], orientation[1], orientation[2]};
    expectNear(at, unitVector({27.0f * 0.6f, -5.0f, 27.0f * 0.8f}), "looking ahead and down", 0.01f);
    expectNear({orientation[3], orientation[4], orientation[5]}, {0.0f, 1.0f, 0.0f}, "up");
}

TEST_F(RaceListener, CarSoundsSitOnTheirCarsWithinFullLoudness) {
    runCamera(600);
    const Vec3 player = bodyPosition(raceSession.cars[0].body);
    const Vec3 opponent = bodyPosition(raceSession.cars[1].body);
    const Vec3 ear = listenerPosition();
    for (const Sound* sound : {&soundEngine1, &soundEnginePass, &soundGear, &soundNitro, &soundWind}) {
        expectNear(sourcePosition(*sound), player, "a sound of the player's car");
        expectNear(sourceVelocity(*sound), {15.0f, 0.0f, 20.0f}, "its velocity, shortened to 25");
        EXPECT_LT(distance(sourcePosition(*sound), ear), referenceDistance(*sound));
    }
    expectNear(sourcePosition(soundEngine2), opponent, "the opponent's engine");
    expectNear(sourceVelocity(soundEngine2), {0.0f, 0.0f, 8.0f}, "the opponent's engine velocity");
}

TEST_F(RaceListener, MenuSoundsAfterARaceAreHeardAtFullLoudness) {
    // A race left soon after its countdown (the camera nearly round behind the car), and one long after.
    for (int frames : {300, 2000}) {
        runCamera(frames);
        placeMenuSounds();
        const Vec3 ear = listenerPosition();
        ASSERT_GT(distance(ear, {}), 100.0f) << "the listener went with the race";
        for (const Sound* sound : {&soundMenuClick, &soundMenuHover}) {
            EXPECT_LT(distance(sourcePosition(*sound), ear), referenceDistance(*sound)) << frames << " frames";
            expectNear(sourceVelocity(*sound), {}, "menu sounds stand still");
        }
        Vec3 velocity;
        alGetListener3f(AL_VELOCITY, &velocity.x, &velocity.y, &velocity.z);
        expectNear(velocity, {}, "the listener stands still in the menus (no pitch shift on the clicks)");
    }
}

}  // namespace
