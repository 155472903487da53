// Formula-level pieces of the car and the drivers, checked against worked examples.
#include "race/race.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One case for headingDifference: two vectors and the signed angle expected from the first to the
// second, in radians.
struct HeadingCase {
    const char* name;
    Vec3 a, b;
    float expected;
};

class HeadingDifference : public ::testing::TestWithParam<HeadingCase> {};

// The tolerance of 1e-4 absorbs float rounding in the angle; the cases below fix the sign: a turn
// from +x towards -z counts as positive.
TEST_P(HeadingDifference, SignedAngleAboutTheVertical) {
    const HeadingCase& c = GetParam();
    EXPECT_NEAR(headingDifference(c.a, c.b), c.expected, 1e-4f);
}

// Pi to float precision, used only to build the expected angles of the cases.
constexpr float pi = 3.14159265f;

// The wrap cases ask for the short way across the -x direction, about 0.2 rad rather than nearly 2
// pi; a zero vector on either side gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingDifference,
    ::testing::Values(
        HeadingCase{"same", {1, 0, 0}, {3, 0, 0}, 0.0f},
        HeadingCase{"leftIsPositive", {1, 0, 0}, {0, 0, -1}, pi / 2},
        HeadingCase{"rightIsNegative", {1, 0, 0}, {0, 0, 1}, -pi / 2},
        // From just right of -x to just left of it: the short way round, not nearly a full turn.
        HeadingCase{"wrapsPositive", {-1, 0, 0.1f}, {-1, 0, -0.1f}, -2 * std::atan(0.1f)},
        HeadingCase{"wrapsNegative", {-1, 0, -0.1f}, {-1, 0, 0.1f}, 2 * std::atan(0.1f)},
        HeadingCase{"zeroFirst", {0, 0, 0}, {1, 0, 1}, 0.0f},
        HeadingCase{"zeroSecond", {0, 0, 1}, {0, 0, 0}, 0.0f},
        // Heights shorten the horizontal part (the length is three-dimensional).
        HeadingCase{"steepVector", {1, 0, 0}, {0, 1, -0.0f}, pi / 2},
        // |x| / |v| rounding past 1 must not turn a valid angle into 0.
        HeadingCase{"roundingAtTheAxis", {0, 0, -1}, {0.1f, 0, 0}, -pi / 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct GearCase {
    float speed;
    int gear;
    float force;
};

class GearBands : public ::testing::TestWithParam<GearCase> {};

// Each case checks the gear chosen for a speed and the force factor of that gear together.
TEST_P(GearBands, BandAndForceBySpeed) {
    const GearCase& c = GetParam();
    EXPECT_EQ(gearForSpeed(c.speed), c.gear);
    EXPECT_EQ(gearForceFactor(c.gear), c.force);
}

// The bands close at their upper edge: 9 is still gear 1 and 9.0001 is gear 2. Speed 0 alone gives
// gear 0 with no force, and 40 stays in gear 5 at 60, with nothing above it.
INSTANTIATE_TEST_SUITE_P(Boundaries, GearBands,
                         ::testing::Values(GearCase{0.0f, 0, 0.0f}, GearCase{0.001f, 1, 140.0f},
                                           GearCase{9.0f, 1, 140.0f}, GearCase{9.0001f, 2, 120.0f},
                                           GearCase{12.9f, 2, 120.0f}, GearCase{12.91f, 3, 100.0f},
                                           GearCase{18.0f, 3, 100.0f}, GearCase{18.01f, 4, 80.0f},
                                           GearCase{22.0f, 4, 80.0f}, GearCase{22.01f, 5, 60.0f},
                                           GearCase{40.0f, 5, 60.0f}));

// At speed 10, gear 0 gives 1000 and reverse (-1) gives the same target as first gear; the higher
// the gear, the lower the target.
TEST(EngineSpeed, TargetByGear) {
    EXPECT_FLOAT_EQ(targetRpmFor(0, 10.0f), 1000.0f);
    EXPECT_FLOAT_EQ(targetRpmFor(1, 10.0f), 8777.0f);
    EXPECT_FLOAT_EQ(targetRpmFor(-1, 10.0f), 8777.0f);
    EXPECT_FLOAT_EQ(targetRpmFor(2, 10.0f), 6426.0f);
    EXPECT_FLOAT_EQ(targetRpmFor(3, 10.0f), 4888.0f);
    EXPECT_FLOAT_EQ(targetRpmFor(4, 10.0f), 4182.0f);
    EXPECT_FLOAT_EQ(targetRpmFor(5, 10.0f), 3727.0f);
}

struct ForceCase {
    const char* name;
    float input;
    float expected;
};

// Tyre force by slip speed: the cases fit 150 x slip, so 0.25 gives 75, held at 150 from a slip of
// 1 upwards (7 still gives 150).
class TyreForce : public ::testing::TestWithParam<ForceCase> {};
TEST_P(TyreForce, BySlipSpeed) { EXPECT_NEAR(tyreForceMagnitude(GetParam().input), GetParam().expected, 1e-3f); }
INSTANTIATE_TEST_SUITE_P(Examples, TyreForce,
                         ::testing::Values(ForceCase{"none", 0.0f, 0.0f}, ForceCase{"quarter", 0.25f, 75.0f},
                                           ForceCase{"one", 1.0f, 150.0f}, ForceCase{"fast", 7.0f, 150.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The same input is read here as the car's speed, with the drive force fixed at 100.
class DriveForceAtSpeed : public ::testing::TestWithParam<ForceCase> {};
// A drive force of 100 at the given speed.
TEST_P(DriveForceAtSpeed, FallsAboveTwentyFive) {
    EXPECT_NEAR(rearWheelDriveForce(100.0f, GetParam().input), GetParam().expected, 1e-3f);
}
// Up to 25 the force is kept whole; beyond it the three points fit 100 - 50 x (speed - 25): 27
// gives 0 and 30 gives -150, a push backwards.
INSTANTIATE_TEST_SUITE_P(Examples, DriveForceAtSpeed,
                         ::testing::Values(ForceCase{"slow", 10.0f, 100.0f}, ForceCase{"atLimit", 25.0f, 100.0f},
                                           ForceCase{"twentySeven", 27.0f, 0.0f},
                                           ForceCase{"thirty", 30.0f, -150.0f}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct GripCase {
    float speed, steer, ff;
    float front, rear, rearRaw;
};
class Grip : public ::testing::TestWithParam<GripCase> {};
TEST_P(Grip, FactorsAndFrameScaling) {
    const GripCase& c = GetParam();
    const GripFactors g = gripFactors(c.speed, c.steer, c.ff);
    EXPECT_NEAR(g.front, c.front, 1e-4f);
    EXPECT_NEAR(g.rear, c.rear, 1e-4f);
    EXPECT_NEAR(g.rearRaw, c.rearRaw, 1e-4f);
}
// Worked example: speed 4 and steer 0.5 give 1 - 0.18 x 2 x 2 x 0.5 = 0.64 on both axles. At ff 6,
// q = min(0.3, 0.25) = 0.25, so the grip of 1 becomes 1 / 1.25 = 0.8, while rearRaw keeps the
// unscaled 1.
INSTANTIATE_TEST_SUITE_P(
    Examples, Grip,
    ::testing::Values(GripCase{25.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                      // Full lock at 25: 1 - 0.18 x 10 x 0.7 = -0.26, held at the floors.
                      GripCase{25.0f, 0.7f, 1.0f, 0.6f, 0.35f, 0.35f},
                      GripCase{4.0f, 0.5f, 1.0f, 0.64f, 0.64f, 0.64f},
                      // 60 frames a second: q = 0.0835.
                      GripCase{25.0f, 0.7f, 1.67f, 0.6f / 1.0835f, 0.35f / 1.0835f, 0.35f},
                      // q is at most 0.25.
                      GripCase{0.0f, 0.0f, 6.0f, 0.8f, 0.8f, 1.0f}));

struct CrashCase {
    float momentum;
    int band;
};
class CrashBands : public ::testing::TestWithParam<CrashCase> {};
TEST_P(CrashBands, SoundByAngularMomentum) { EXPECT_EQ(crashBand(GetParam().momentum), GetParam().band); }
// Band edges: above 600 up to 1100 is band 0, up to 1400 band 1, up to 2000 band 2, up to 30000
// band 3; 600 or less and above 30000 give -1, no sound.
INSTANTIATE_TEST_SUITE_P(Boundaries, CrashBands,
                         ::testing::Values(CrashCase{600.0f, -1}, CrashCase{600.5f, 0}, CrashCase{1100.0f, 0},
                                           CrashCase{1100.5f, 1}, CrashCase{1400.0f, 1}, CrashCase{1400.5f, 2},
                                           CrashCase{2000.0f, 2}, CrashCase{2000.5f, 3},
                                           CrashCase{30000.0f, 3}, CrashCase{30001.0f, -1}));

}  // namespace
