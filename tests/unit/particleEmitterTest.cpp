// Particle emitters without a window: the effect file's layout, files that must be refused, and
// the update's whole steps, respawning, fading and motion.
#include "render/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The 24 fields of an effect file, in file order.
struct EffectFields {
    // The defaults make every later trace exact: a spread range of 1 gives a random part of 0, and
    // decay range 1 with divisor 1 and base 0.1 gives each particle a life loss of exactly 0.1 per
    // step.
    int32_t count = 4;
    int32_t oldBlendMode = 0;
    float maxSize = 1.0f;
    float acceleration[3] = {0, 0, 0};
    float velocityScale[3] = {1, 1, 1};
    float lifeScale = 1.0f;
    int32_t spreadRange[3] = {1, 1, 1};
    float spreadOffset[3] = {0, 0, 0};
    int32_t decayRange = 1;
    float decayDivisor = 1.0f;
    float decayBase = 0.1f;
    float sizeGrowth = 0.0f;
    float startSize = 0.5f;
    float speedDecay = 0.0f;
    float startLife = 1.0f;
    int32_t blendMode = 0;
};

// Writes the four bytes least significant first, so 0x01020304 becomes 04 03 02 01; shifting the
// value as uint32_t keeps negative counts such as -5 well defined.
void putInt(std::vector<unsigned char>& bytes, int32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}
// memcpy copies the float's bit pattern into an int without breaking aliasing rules, so floats go
// through the same little-endian writer as ints.
void putFloat(std::vector<unsigned char>& bytes, float v) {
    int32_t bits;
    std::memcpy(&bits, &v, 4);
    putInt(bytes, bits);
}
// Twenty-four 4-byte fields give a 96-byte file; the order here must match EffectFields and the
// file format, since the load test checks each field at its place.
std::vector<unsigned char> bytesOf(const EffectFields& f) {
    std::vector<unsigned char> b;
    putInt(b, f.count);
    putInt(b, f.oldBlendMode);
    putFloat(b, f.maxSize);
    for (float v : f.acceleration) putFloat(b, v);
    for (float v : f.velocityScale) putFloat(b, v);
    putFloat(b, f.lifeScale);
    for (int32_t v : f.spreadRange) putInt(b, v);
    for (float v : f.spreadOffset) putFloat(b, v);
    putInt(b, f.decayRange);
    putFloat(b, f.decayDivisor);
    putFloat(b, f.decayBase);
    putFloat(b, f.sizeGrowth);
    putFloat(b, f.startSize);
    putFloat(b, f.speedDecay);
    putFloat(b, f.startLife);
    putInt(b, f.blendMode);
    return b;
}

// Parameterised test names hold a slash.
std::string safeName(std::string name) {
    // Replaces each '/' so the test name stays a single folder name, e.g. "GivesAnEmptyPool/Short"
    // becomes "GivesAnEmptyPool_Short".
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

class ParticleEmitterTest : public ::testing::Test {
protected:
    std::filesystem::path folder;

    void SetUp() override {
        // The random seed and the test's own name give each test its own folder, so effect files
        // of different tests never mix.
        folder = std::filesystem::temp_directory_path() /
                 ("quelvane-particles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  safeName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        // Seeds std::rand the same way before every test, so the random spreads and decays repeat
        // from run to run.
        std::srand(7);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The ofstream is a temporary that closes at the end of the statement, so the bytes are on
    // disk before load reads the returned path.
    std::string write(const std::vector<unsigned char>& bytes, const char* name = "effect.eff") {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    // Uses EXPECT_TRUE because an ASSERT cannot stand in a function that returns a value; a failed
    // load still returns the emitter for the checks that follow.
    ParticleEmitter loaded(const EffectFields& fields) {
        ParticleEmitter emitter;
        EXPECT_TRUE(emitter.load(write(bytesOf(fields)).c_str()));
        return emitter;
    }
};

// Each field gets a distinct value so that a field read from the wrong place in the file shows up
// as a wrong value.
TEST_F(ParticleEmitterTest, LoadReadsEveryFieldInFileOrderAndFillsThePool) {
    EffectFields f;
    f.count = 3;
    f.maxSize = 2.5f;
    f.acceleration[0] = 0.1f, f.acceleration[1] = 0.2f, f.acceleration[2] = 0.3f;
    f.velocityScale[0] = 4, f.velocityScale[1] = 5, f.velocityScale[2] = 6;
    f.lifeScale = 0.75f;
    f.spreadRange[0] = 7, f.spreadRange[1] = 8, f.spreadRange[2] = 9;
    f.spreadOffset[0] = 1.5f, f.spreadOffset[1] = 2.5f, f.spreadOffset[2] = 3.5f;
    f.decayRange = 10;
    f.decayDivisor = 100.0f;
    f.decayBase = 0.02f;
    f.sizeGrowth = 0.03f;
    f.startSize = 0.4f;
    f.speedDecay = 0.05f;
    f.startLife = 0.8f;
    f.blendMode = 1;
    const ParticleEmitter e = loaded(f);

    EXPECT_EQ(e.count, 3);
    EXPECT_FLOAT_EQ(e.maxSize, 2.5f);
    EXPECT_FLOAT_EQ(e.acceleration[2], 0.3f);
    EXPECT_FLOAT_EQ(e.velocityScale[1], 5.0f);
    EXPECT_FLOAT_EQ(e.lifeScale, 0.75f);
    EXPECT_EQ(e.spreadRange[2], 9);
    EXPECT_FLOAT_EQ(e.spreadOffset[0], 1.5f);
    EXPECT_EQ(e.decayRange, 10);
    EXPECT_FLOAT_EQ(e.decayDivisor, 100.0f);
    EXPECT_FLOAT_EQ(e.decayBase, 0.02f);
    EXPECT_FLOAT_EQ(e.sizeGrowth, 0.03f);
    EXPECT_FLOAT_EQ(e.startSize, 0.4f);
    EXPECT_FLOAT_EQ(e.speedDecay, 0.05f);
    EXPECT_FLOAT_EQ(e.startLife, 0.8f);
    EXPECT_EQ(e.blendMode, 1);
    EXPECT_TRUE(e.emitting);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.alive[i], 1);
        EXPECT_EQ(e.life[i], 0.0f);
        // (random mod 10) / 100 + 0.02: one of 0.02, 0.03, ..., 0.11.
        EXPECT_GE(e.lifeDecay[i], 0.02f - 1e-6f);
        EXPECT_LE(e.lifeDecay[i], 0.11f + 1e-6f);
        // The random part is a whole number, so (decay - base) x divisor must be whole: a decay of
        // 0.05 gives 3.
        const float steps = (e.lifeDecay[i] - 0.02f) * 100.0f;
        EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        EXPECT_EQ(e.size[i], 0.4f);
        EXPECT_EQ(e.speedFactor[i], 0.8f);   // the first speed factor is the start life
        EXPECT_EQ(e.position[1][i], 0.0f);
        EXPECT_EQ(e.velocity[2][i], 0.0f);
    }
    EXPECT_EQ(e.color[0], 1.0f);
}

// The last field decides the blend mode, whatever the second says.
struct BlendCase {
    // Each case gives the second field, the last field and the blend mode expected after load.
    int32_t second, last, expected;
};
class EffectBlendModeTest : public ParticleEmitterTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(EffectBlendModeTest, LastFieldWins) {
    EffectFields f;
    f.oldBlendMode = GetParam().second;
    f.blendMode = GetParam().last;
    EXPECT_EQ(loaded(f).blendMode, GetParam().expected);
}
// The case {1, 0, 0} shows that a nonzero second field does not override a zero last field.
INSTANTIATE_TEST_SUITE_P(Fields, EffectBlendModeTest,
                         ::testing::Values(BlendCase{0, 1, 1}, BlendCase{1, 0, 0}, BlendCase{1, 2, 2}));

// Files outside the format give an empty pool instead of a crash or a read past the file.
struct BadEffectCase {
    // Name used for the generated test name.
    const char* name;
    // Either edits the fields or fills the bytes directly; leaving the bytes empty means bytesOf
    // is applied to the edited fields.
    void (*spoil)(EffectFields&, std::vector<unsigned char>&);
};
class BadEffectFileTest : public ParticleEmitterTest, public ::testing::WithParamInterface<BadEffectCase> {};

TEST_P(BadEffectFileTest, GivesAnEmptyPool) {
    EffectFields f;
    std::vector<unsigned char> bytes;
    GetParam().spoil(f, bytes);
    if (bytes.empty())
        bytes = bytesOf(f);
    ParticleEmitter emitter;
    // A good pool is loaded first, so the checks below show that a refused file clears an existing
    // pool instead of leaving the old one.
    ASSERT_TRUE(emitter.load(write(bytesOf(EffectFields{})).c_str()));   // a pool from before
    EXPECT_FALSE(emitter.load(write(bytes, "bad.eff").c_str()));
    EXPECT_EQ(emitter.count, 0);
    EXPECT_TRUE(emitter.alive.empty());
    emitter.update(1.0f, 0, 0, 0);   // an empty pool updates without touching anything
}
// Short cuts the 96 bytes to 92 and drops the last field; the zero cases give a decay range, a
// spread range or a divisor of 0, the values that serve as modulus or divisor for the random
// parts.
INSTANTIATE_TEST_SUITE_P(
    Files, BadEffectFileTest,
    ::testing::Values(
        BadEffectCase{"Short", [](EffectFields& f, std::vector<unsigned char>& b) { b = bytesOf(f); b.resize(92); }},
        BadEffectCase{"NoParticles", [](EffectFields& f, std::vector<unsigned char>&) { f.count = 0; }},
        BadEffectCase{"HugeCount", [](EffectFields& f, std::vector<unsigned char>&) { f.count = 0x7FFFFFFF; }},
        BadEffectCase{"ZeroDecayRange", [](EffectFields& f, std::vector<unsigned char>&) { f.decayRange = 0; }},
        BadEffectCase{"ZeroSpreadOnZ", [](EffectFields& f, std::vector<unsigned char>&) { f.spreadRange[2] = 0; }},
        BadEffectCase{"ZeroDivisor", [](EffectFields& f, std::vector<unsigned char>&) { f.decayDivisor = 0.0f; }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A missing path and a null path are both refused with load returning false.
TEST_F(ParticleEmitterTest, MissingFileGivesAnEmptyPool) {
    ParticleEmitter emitter;
    EXPECT_FALSE(emitter.load((folder / "absent.eff").string().c_str()));
    EXPECT_EQ(emitter.count, 0);
    EXPECT_FALSE(emitter.load(nullptr));
}

// Whole steps: the integer part of the frame factor, at most 5, plus one. Seen through the
// life of a pool that does not respawn and loses exactly 0.1 per step.
struct StepCase {
    // Frame factor passed to update and the number of whole steps it must produce.
    float frameFactor;
    int steps;
};
class ParticleStepTest : public ParticleEmitterTest, public ::testing::WithParamInterface<StepCase> {};

// With emitting off nothing respawns, so life ends at -0.1 x steps: 7.3 is capped at 5, plus one
// makes 6 steps, giving -0.6, while 0 and -2 still run one step.
TEST_P(ParticleStepTest, RunsWholeSteps) {
    ParticleEmitter e = loaded(EffectFields{});
    e.emitting = false;
    e.update(GetParam().frameFactor, 0, 0, 0);
    for (int i = 0; i < e.count; ++i)
        EXPECT_NEAR(e.life[i], -0.1f * float(GetParam().steps), 1e-5f);
    // The static stepsFor must agree with the steps that update really ran.
    EXPECT_EQ(ParticleEmitter::stepsFor(GetParam().frameFactor), GetParam().steps);
}
INSTANTIATE_TEST_SUITE_P(FrameFactors, ParticleStepTest,
                         ::testing::Values(StepCase{0.5f, 1}, StepCase{1.0f, 2}, StepCase{1.99f, 2},
                                           StepCase{7.3f, 6}, StepCase{5.0f, 6}, StepCase{0.0f, 1},
                                           StepCase{-2.0f, 1}));

// Load leaves life at 0, so the first step drops it below 0 and respawns every particle with life
// 0.7, size 0.25 despite the growth of 0.1, and speed factor 1.
TEST_F(ParticleEmitterTest, FirstUpdateRespawnsEveryParticleWithTheBaseVelocity) {
    EffectFields f;
    f.spreadOffset[0] = 2.0f, f.spreadOffset[1] = -1.0f, f.spreadOffset[2] = 0.5f;
    f.startLife = 0.7f;
    f.startSize = 0.25f;
    f.sizeGrowth = 0.1f;
    ParticleEmitter e = loaded(f);
    e.update(0.5f, 10.0f, 20.0f, 30.0f);
    for (int i = 0; i < e.count; ++i) {
        EXPECT_EQ(e.life[i], 0.7f);
        EXPECT_EQ(e.size[i], 0.25f);
        EXPECT_EQ(e.speedFactor[i], 1.0f);
        EXPECT_EQ(e.position[0][i], 0.0f);
        // spread range 1: the random part is 0, so the velocity is base - offset.
        EXPECT_EQ(e.velocity[0][i], 8.0f);
        EXPECT_EQ(e.velocity[1][i], 21.0f);
        EXPECT_EQ(e.velocity[2][i], 29.5f);
    }
}

// With a zero base velocity, x is (random mod 41) - 20, in -20 to 20, and y is random mod 31, in 0
// to 30.
TEST_F(ParticleEmitterTest, StandingCarGetsOnlyTheRandomSpread) {
    EffectFields f;
    f.count = 64;
    f.spreadRange[0] = 41, f.spreadRange[1] = 31, f.spreadRange[2] = 41;
    f.spreadOffset[0] = 20.0f, f.spreadOffset[1] = 0.0f, f.spreadOffset[2] = 20.0f;
    ParticleEmitter e = loaded(f);
    e.update(0.5f, 0, 0, 0);
    bool spread = false;
    for (int i = 0; i < e.count; ++i) {
        EXPECT_GE(e.velocity[0][i], -20.0f);
        EXPECT_LE(e.velocity[0][i], 20.0f);
        EXPECT_GE(e.velocity[1][i], 0.0f);
        EXPECT_LE(e.velocity[1][i], 30.0f);
        EXPECT_EQ(e.velocity[1][i], std::round(e.velocity[1][i]));   // whole random numbers
        // Set as soon as any particle's x velocity differs from particle 0's.
        spread = spread || e.velocity[0][i] != e.velocity[0][0];
    }
    EXPECT_TRUE(spread) << "every particle got the same velocity";
}

// The slowest decay is 0.01; 200 updates of two steps each take life from 1 to 1 - 400 x 0.01 =
// -3, so every particle is below 0 while alive stays 1 and the acceleration keeps lifting y.
TEST_F(ParticleEmitterTest, PoolThatStopsEmittingFadesOutAndKeepsMoving) {
    EffectFields f;
    f.acceleration[1] = 0.5f;
    f.velocityScale[0] = f.velocityScale[1] = f.velocityScale[2] = 0.1f;
    f.decayRange = 5;
    f.decayDivisor = 100.0f;
    f.decayBase = 0.01f;
    ParticleEmitter e = loaded(f);
    e.update(0.5f, 0, 0, 0);   // everything respawns with life 1
    e.emitting = false;
    for (int frame = 0; frame < 200; ++frame)
        e.update(1.0f, 0, 0, 0);
    for (int i = 0; i < e.count; ++i) {
        EXPECT_LT(e.life[i], 0.0f) << "particle " << i << " respawned or never faded";
        EXPECT_EQ(e.alive[i], 1);
        EXPECT_GT(e.position[1][i], 0.0f) << "a dead particle stopped moving";
    }
    // Once emitting returns, the dead particles come back at the next update.
    e.emitting = true;
    // Turning emitting back on respawns every faded particle to the start life of 1 in a single
    // update.
    e.update(0.5f, 0, 0, 0);
    for (int i = 0; i < e.count; ++i)
        EXPECT_EQ(e.life[i], 1.0f);
}

TEST_F(ParticleEmitterTest, StepOrderOfAccelerationSpeedFactorMotionAndGrowth) {
    EffectFields f;
    f.count = 1;
    f.acceleration[1] = 1.0f;
    f.velocityScale[0] = 1.0f, f.velocityScale[1] = 2.0f, f.velocityScale[2] = 0.5f;
    f.speedDecay = 0.25f;
    f.decayBase = -0.1f;    // life grows: no respawn disturbs the motion
    f.startLife = 1.0f;     // first speed factor
    f.startSize = 0.5f;
    f.maxSize = 0.6f;
    f.sizeGrowth = 0.2f;
    ParticleEmitter e = loaded(f);
    // Life starts at 0 from load and rises by 0.1 each step to 0.2, so this update never respawns,
    // and the speed factor starts from the loaded start life of 1.
    e.update(1.0f, 0, 0, 0);   // two steps
    // Step 1: v = 1, speed factor 0.75, y += 1 x 2 x 0.75; step 2: v = 2, factor 0.5, y += 2.
    EXPECT_FLOAT_EQ(e.velocity[1][0], 2.0f);
    EXPECT_FLOAT_EQ(e.speedFactor[0], 0.5f);
    EXPECT_FLOAT_EQ(e.position[1][0], 3.5f);
    EXPECT_FLOAT_EQ(e.position[0][0], 0.0f);
    // Grows while below the maximum, so it can end above it, then stops.
    EXPECT_FLOAT_EQ(e.size[0], 0.7f);
    EXPECT_FLOAT_EQ(e.life[0], 0.2f);
    // The speed factor stops falling once it is no longer above 0.
    e.update(5.0f, 0, 0, 0);
    EXPECT_FLOAT_EQ(e.speedFactor[0], 0.0f);
}

}
